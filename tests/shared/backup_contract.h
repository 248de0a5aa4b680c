// The backup THexEditorEx makes before saving over its file, through the file
// layer of the build (POSIX with emulated sharing natively, Windows under Wine).
// A test program includes this once.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "hexeditor_ex/hex_editor_ex.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "tests/shared/fault_codes.h"
#include "tests/shared/temp_folders.h"
#include "vcl/exceptions.h"

namespace ostrel::backup_contract {

namespace fs = std::filesystem;
using platform::FileAccess, platform::FileShare, platform::FileCreate;
using testing_files::kDiskFull, testing_files::kWriteFault;

// Public: the case tables arrange through lambdas that take the fixture.
class Backup : public ::testing::Test {
 public:
  // Each test gets a folder named after it, with data.bin inside it and data.bin.bak as the backup
  // path the editor is expected to use.
  void SetUp() override {
    // A folder of this run's own: other builds run the same tests meanwhile.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = testing_files::MakeTempDir("backup-" + std::string(test->name()));
    ASSERT_FALSE(dir_.empty());
    file_ = Path("data.bin");
    backup_ = file_ + ".bak";
  }
  // The holder is released before the folder is removed, so no handle the fixture opened stays on
  // a file being deleted.
  void TearDown() override {
    holder_.reset();
    testing_files::RemoveTempDir(dir_.string());
  }
  // The folder emptied but for data.bin, loaded into a fresh editor.
  void Fresh() {
    // Fresh reuses TearDown to drop any held handle and the folder, then rebuilds it with data.bin
    // holding "on disk" and loads that into a new editor, so every table case starts alike.
    TearDown();
    fs::create_directories(dir_);
    Write(file_, "on disk");
    editor_ = std::make_unique<THexEditorEx>();
    editor_->LoadFromFile(file_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Write creates or truncates the file through the platform file layer rather than
  // std::filesystem, so the layer's sharing rules apply to the tests' own files too.
  static void Write(const std::string& path, const std::string& content) {
    auto file = platform::Files().Open(path, FileAccess::Write, FileShare::None,
                                       FileCreate::CreateAlways);
    ASSERT_TRUE(file) << path;
    file->Write(content.data(), static_cast<int64_t>(content.size()));
  }
  static std::string Read(const std::string& path) {
    auto file = platform::Files().Open(path, FileAccess::Read, FileShare::ReadWrite,
                                       FileCreate::OpenExisting);
    // A missing file reads as "(no file)", so before-and-after comparisons also cover a backup
    // that did not exist.
    if (!file) return "(no file)";
    std::string content(static_cast<size_t>(file->Size()), '\0');
    file->Read(content.data(), static_cast<int64_t>(content.size()));
    return content;
  }
  // The names in the folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.insert(entry.path().filename().string());
    return names;
  }
  void Edit() {
    // Appending "+new" marks the data modified; a save of unmodified data makes no backup, so most
    // cases need this first.
    editor_->AppendBuffer(reinterpret_cast<const uint8_t*>("+new"), 4);
    ASSERT_TRUE(editor_->Modified());
  }
  std::string Data() const {
    const THexEditorEx& editor = *editor_;
    const uint8_t* p = editor.DataPointer();
    // An editor without data gives a null pointer, which Data turns into an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(editor.DataSize()))
             : std::string();
  }
  static void MakeReadOnly(const std::string& path) {
    // Removing every write bit makes the file read-only for owner, group and others.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // Another program holding the file open, letting others read and write it.
  void Hold(const std::string& path) {
    // The handle opens for reading with ReadWrite sharing and stays in holder_ until TearDown, so
    // the file is in use for the whole save.
    holder_ = platform::Files().Open(path, FileAccess::Read, FileShare::ReadWrite,
                                     FileCreate::OpenExisting);
    ASSERT_TRUE(holder_) << path;
  }
  // SaveError returns the message of whatever Exception the save raises, or "(nothing raised)", so
  // a case checks the text without a try block of its own.
  std::string SaveError() {
    try {
      editor_->SaveToFile(editor_->FileName());
    } catch (const Exception& e) {
      return e.Message();
    }
    return "(nothing raised)";
  }

  fs::path dir_;
  std::string file_;
  std::string backup_;
  std::unique_ptr<THexEditorEx> editor_;
  std::unique_ptr<platform::FileHandle> holder_;
};

// Runs once with no backup and once with an old backup longer than the file, which must be
// replaced whole: the backup then reads back as exactly "on disk".
TEST_F(Backup, SavingOverTheLoadedFileKeepsItsOldContentsUnderTheBackupName) {
  for (bool oldBackup : {false, true}) {
    SCOPED_TRACE(oldBackup ? "an old backup is replaced" : "no backup yet");
    Fresh();
    if (oldBackup) Write(backup_, "an old backup, longer than the file");
    Edit();
    editor_->SaveToFile(file_);
    EXPECT_EQ(Read(file_), "on disk+new");
    EXPECT_EQ(Read(backup_), "on disk");
    EXPECT_EQ(Names(), (std::set<std::string>{"data.bin", "data.bin.bak"}));
    // Saved data is no longer modified: a second save keeps that backup.
    editor_->SaveToFile(file_);
    EXPECT_EQ(Read(backup_), "on disk");
  }
}

// Each case saves somewhere and expects only data.bin and the saved name in the folder; when that
// name is data.bin the set holds one entry.
TEST_F(Backup, NoBackupWithoutChangesOverAnExistingFileOrAnExtensionOfItsOwn) {
  struct Case {
    const char* name;
    std::function<void(Backup&)> arrange;
    const char* savedAs;  // relative to the folder
  };
  const Case cases[] = {
      {"another name", [](Backup& t) { t.Edit(); }, "other.bin"},
      {"unmodified data", [](Backup&) {}, "data.bin"},
      {"CreateBackup false", [](Backup& t) { t.Edit(); t.editor_->SetCreateBackup(false); },
       "data.bin"},
      {"no file on disk",
       [](Backup& t) { t.Edit(); ASSERT_TRUE(platform::Files().DeleteFile(t.file_)); },
       "data.bin"},
      {"empty extension", [](Backup& t) { t.Edit(); t.editor_->SetBackupExtension(""); },
       "data.bin"},
      {"an extension of dots and blanks",
       [](Backup& t) { t.Edit(); t.editor_->SetBackupExtension(". ."); }, "data.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.arrange(*this);
    // Data is taken after arrange, since arrange may append to the data.
    std::string expected = Data();
    editor_->SaveToFile(Path(c.savedAs));
    EXPECT_EQ(Read(Path(c.savedAs)), expected);
    EXPECT_EQ(Names(), (std::set<std::string>{"data.bin", c.savedAs}));
  }
}

TEST_F(Backup, FailuresStopTheSaveAndLeaveFileAndDataUnchanged) {
  struct Case {
    const char* name;
    std::function<void(Backup&)> arrange;
    std::string message;  // up to the system's reason
  };
  // The expected messages use backup_ and file_, which SetUp has filled before the test body
  // builds this table.
  const Case cases[] = {
      {"read-only old backup",
       [](Backup& t) { t.Write(t.backup_, "old"); t.MakeReadOnly(t.backup_); },
       "Cannot delete previous backup " + backup_ + ". ("},
      {"old backup held open",
       [](Backup& t) { t.Write(t.backup_, "old"); t.Hold(t.backup_); },
       "Cannot delete previous backup " + backup_ + ". ("},
      {"file held open", [](Backup& t) { t.Hold(t.file_); },
       "Cannot create backup " + backup_ + ". ("},
      // The base check comes first: a document that may not be overwritten.
      {"read-only file",
       [](Backup& t) { t.MakeReadOnly(t.file_); t.editor_->LoadFromFile(t.file_); t.Edit(); },
       "Cannot save readonly file " + file_ + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Edit();
    c.arrange(*this);
    // The data, folder names and backup are recorded before the save, so the checks below show the
    // failed save changed none of them.
    const std::string data = Data();
    const std::set<std::string> names = Names();
    const std::string backup = Read(backup_);

    std::string message = SaveError();

    EXPECT_EQ(message.substr(0, c.message.size()), c.message);
    // A message ending in "(" is followed by the system's reason; the checks require text after
    // it, a closing ")" and no full stop just before that parenthesis.
    if (c.message.back() == '(') {
      // The system's reason, without its own closing full stop.
      EXPECT_GT(message.size(), c.message.size() + 1);
      EXPECT_EQ(message.back(), ')');
      EXPECT_NE(message[message.size() - 2], '.');
    }
    EXPECT_EQ(Read(file_), "on disk");
    EXPECT_EQ(Read(backup_), backup);
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Data(), data);
    // The data stays modified after a failed save, so a later save still counts as one over
    // changed data and makes a backup.
    EXPECT_TRUE(editor_->Modified());
  }
}

TEST_F(Backup, ASaveThatBreaksOffChangesNothingAndCanBeRetried) {
  using Op = platform::FaultyFiles::Operation;
  struct Case {
    const char* name;
    std::function<void(Backup&, platform::FaultyFiles&)> arrange;
    std::function<std::string(Backup&)> message;
    bool needsOldBackup = false;
  };
  // reason gives the file layer's text for an error code, the text the editor's message is
  // expected to end with.
  auto reason = [](uint32_t code) { return platform::Files().ErrorText(code); };
  const Case cases[] = {
      {"cancelled from the progress handler",
       [](Backup& t, platform::FaultyFiles&) {
         // Setting cancel in the progress handler stops the save, which then raises "Operation
         // Cancelled".
         t.editor_->OnLoadSaveProgress = [](TObject*, THexProgressKind, const std::string&,
                                            uint8_t, bool& cancel) { cancel = true; };
       },
       [](Backup&) { return std::string("Operation Cancelled"); }},
      {"the disk is full after three bytes",
       [](Backup&, platform::FaultyFiles& f) { f.FailWritesAfter(3, kDiskFull); },
       [&](Backup& t) { return "Cannot write file \"" + t.file_ + "\". " + reason(kDiskFull); }},
      {"what was written cannot be flushed",
       [](Backup&, platform::FaultyFiles& f) { f.FailCall(Op::Flush, kWriteFault); },
       [&](Backup& t) { return "Cannot write file \"" + t.file_ + "\". " + reason(kWriteFault); }},
      {"the old backup cannot step aside",
       [](Backup&, platform::FaultyFiles& f) { f.FailCall(Op::Move, kWriteFault); },
       [&](Backup& t) {
         return "Cannot delete previous backup " + t.backup_ + ". (" + reason(kWriteFault) + ")";
       },
       true},
      {"the new file cannot take the file's place",
       [](Backup&, platform::FaultyFiles& f) { f.FailCall(Op::Replace, kWriteFault); },
       [&](Backup& t) {
         return "Cannot create backup " + t.backup_ + ". (" + reason(kWriteFault) + ")";
       }},
  };
  for (const Case& c : cases) {
    for (bool oldBackup : {true, false}) {
      // Moving the old backup aside needs an old backup, so that case runs only with one.
      if (c.needsOldBackup && !oldBackup) continue;
      SCOPED_TRACE(testing::Message() << c.name << (oldBackup ? ", with" : ", without")
                                      << " an old backup");
      Fresh();
      if (oldBackup) Write(backup_, "an old backup");
      Edit();
      const std::string data = Data();
      const std::set<std::string> names = Names();
      const std::string backup = Read(backup_);
      std::string message;
      {
        // The faulty file layer is in force only within this block, through the ScopedFiles
        // object; the checks and the retry below run outside it.
        platform::FaultyFiles files;
        platform::ScopedFiles faulty(files);
        c.arrange(*this, files);
        message = SaveError();
      }
      // Besides the exact message, the save must leave the names, file, backup, data, modified
      // state and undo history as they were.
      EXPECT_EQ(message, c.message(*this));
      EXPECT_EQ(Names(), names);
      EXPECT_EQ(Read(file_), "on disk");
      EXPECT_EQ(Read(backup_), backup);
      EXPECT_EQ(Data(), data);
      EXPECT_TRUE(editor_->Modified());
      EXPECT_TRUE(editor_->CanUndo());

      // The retry an author's script would make keeps the original as the backup.
      editor_->OnLoadSaveProgress = nullptr;
      editor_->SaveToFile(file_);
      EXPECT_EQ(Read(file_), "on disk+new");
      // After any failure the retry still backs up the original "on disk" content, not a partly
      // written file.
      EXPECT_EQ(Read(backup_), "on disk");
      EXPECT_EQ(Names(), (std::set<std::string>{"data.bin", "data.bin.bak"}));
    }
  }
}

}  // namespace ostrel::backup_contract
