// What every file layer promises, checked against each of them: the POSIX one with
// its emulated sharing natively, the Windows one under Wine. A test program
// includes this once and defines the hooks below for its platform.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "tests/shared/temp_folders.h"

namespace ostrel::platform::contract {

using testing_files::JoinPath, testing_files::MakeTempDir, testing_files::RemoveTempDir;

// The platform's codes as LastError() reports them, so the same checks hold on each layer.
struct ErrorCodes {
  uint32_t notFound;
  uint32_t accessDenied;
  uint32_t sharingViolation;
  uint32_t alreadyExists;  // a move onto a name that is taken
  uint32_t fileExists;     // a new file under a name that is taken
  uint32_t folder;         // a folder taken for a file
};

// Hooks, defined by the test program.
extern const ErrorCodes kErrors;
void SetReadOnly(const std::string& path);  // the platform's read-only mark

// Each test gets a fresh temporary folder named after it and calls Files() directly.
class FileLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { RemoveTempDir(dir_); }

  std::string Path(const std::string& name) const { return JoinPath(dir_, name); }
  // Creates or truncates the file exclusively and writes the content; the handle is destroyed on
  // return.
  std::string Make(const std::string& name, const std::string& content) {
    std::string path = Path(name);
    auto file = Files().Open(path, FileAccess::Write, FileShare::None, FileCreate::CreateAlways);
    EXPECT_TRUE(file) << path;
    if (file) file->Write(content.data(), static_cast<int64_t>(content.size()));
    return path;
  }
  // Reads with full sharing. A file that cannot be opened reads as "<unreadable>", which tells a
  // missing file apart from an empty one.
  static std::string Content(const std::string& path) {
    auto file = Files().Open(path, FileAccess::Read, FileShare::ReadWrite, FileCreate::OpenExisting);
    if (!file) return "<unreadable>";
    std::string content(static_cast<size_t>(file->Size()), '\0');
    file->Read(content.data(), static_cast<int64_t>(content.size()));
    return content;
  }

  std::string dir_;
};

// A first handle opened with heldAccess and heldShare, a second open with access and share, and
// whether that second open succeeds.
struct SharingCase {
  const char* what;
  FileAccess heldAccess;
  FileShare heldShare;
  FileAccess access;
  FileShare share;
  bool opens;
};

TEST_F(FileLayer, SharingModesOfOpenHandlesDecideLaterOpens) {
  // In these cases a second open succeeds only if the holder's sharing allows its access and its
  // own sharing allows the holder's access. For example, a reader that shares only reading is
  // refused while a writer is already there.
  const SharingCase cases[] = {
      {"another program writes and lets readers in: an exclusive read/write open",
       FileAccess::Write, FileShare::Read, FileAccess::ReadWrite, FileShare::None, false},
      {"another program writes and lets readers in: a reader with full sharing",
       FileAccess::Write, FileShare::Read, FileAccess::Read, FileShare::ReadWrite, true},
      {"a writer sharing everything still keeps an exclusive open out", FileAccess::Write,
       FileShare::ReadWrite, FileAccess::ReadWrite, FileShare::None, false},
      {"an exclusive holder keeps readers out", FileAccess::ReadWrite, FileShare::None,
       FileAccess::Read, FileShare::ReadWrite, false},
      {"two readers sharing reading", FileAccess::Read, FileShare::Read, FileAccess::Read,
       FileShare::Read, true},
      {"a reader sharing only reading keeps writers out", FileAccess::Read, FileShare::Read,
       FileAccess::Write, FileShare::ReadWrite, false},
      {"a reader sharing everything lets writers in", FileAccess::Read, FileShare::ReadWrite,
       FileAccess::Write, FileShare::ReadWrite, true},
      {"a reader that refuses the writer already there", FileAccess::Write,
       FileShare::ReadWrite, FileAccess::Read, FileShare::Read, false},
  };
  std::string path = Make("shared.bin", "abc");
  for (const SharingCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto held = Files().Open(path, c.heldAccess, c.heldShare, FileCreate::OpenExisting);
    ASSERT_TRUE(held);
    auto second = Files().Open(path, c.access, c.share, FileCreate::OpenExisting);
    EXPECT_EQ(c.opens, second != nullptr);
    if (!second) {
      // Each refusal in the table is a sharing conflict and reports that code.
      EXPECT_EQ(Files().LastError(), kErrors.sharingViolation);
    }
    // The second handle is released first, then the holder, so nothing is left open for the next
    // case.
    second.reset();
    held.reset();
    // Closing the holder lifts its restriction.
    EXPECT_TRUE(Files().Open(path, c.access, FileShare::None, FileCreate::OpenExisting));
  }
}

// A CreateAlways open refused by a reader that shares only reading must not truncate the file.
// Once the reader is gone, the same open succeeds and empties it.
TEST_F(FileLayer, RefusedCreateLeavesTheContent) {
  std::string path = Make("keep.bin", "precious");
  auto held = Files().Open(path, FileAccess::Read, FileShare::Read, FileCreate::OpenExisting);
  ASSERT_TRUE(held);
  EXPECT_FALSE(Files().Open(path, FileAccess::ReadWrite, FileShare::None,
                            FileCreate::CreateAlways));
  held.reset();
  EXPECT_EQ(Content(path), "precious");
  EXPECT_TRUE(Files().Open(path, FileAccess::ReadWrite, FileShare::None,
                           FileCreate::CreateAlways));
  EXPECT_EQ(Content(path), "");
}

TEST_F(FileLayer, ReadOnlyFileOpensForReadingOnly) {
  std::string path = Make("ro.bin", "data");
  SetReadOnly(path);
  EXPECT_TRUE(Files().Open(path, FileAccess::Read, FileShare::ReadWrite, FileCreate::OpenExisting));
  for (FileAccess access : {FileAccess::ReadWrite, FileAccess::Write}) {
    // Both write accesses are refused with access denied, even though the sharing allows
    // everything.
    EXPECT_FALSE(Files().Open(path, access, FileShare::ReadWrite, FileCreate::OpenExisting));
    EXPECT_EQ(Files().LastError(), kErrors.accessDenied);
  }
  // Truncating and deleting are refused too, and the content stays.
  EXPECT_FALSE(Files().Open(path, FileAccess::Write, FileShare::None, FileCreate::CreateAlways));
  EXPECT_FALSE(Files().DeleteFile(path));
  EXPECT_EQ(Content(path), "data");
}

TEST_F(FileLayer, ExistenceOfFilesNotFoldersWithTheReasonWhyNot) {
  EXPECT_TRUE(Files().FileExists(Make("there", "")));
  // A folder is not a file: FileExists is false with the folder code, which is not a not-found
  // code.
  EXPECT_FALSE(Files().FileExists(dir_));
  EXPECT_EQ(Files().LastError(), kErrors.folder);
  EXPECT_FALSE(Files().IsNotFound(Files().LastError()));
  // A missing file and a file in a missing folder both count as not found.
  for (const std::string& missing : {Path("none"), JoinPath(Path("no folder"), "none")}) {
    EXPECT_FALSE(Files().FileExists(missing));
    EXPECT_TRUE(Files().IsNotFound(Files().LastError())) << missing;
  }
  EXPECT_FALSE(Files().Open(Path("none"), FileAccess::Read, FileShare::ReadWrite,
                            FileCreate::OpenExisting));
  EXPECT_EQ(Files().LastError(), kErrors.notFound);
  // Opening the folder as a file fails too; its code is not checked here.
  EXPECT_FALSE(Files().Open(dir_, FileAccess::Read, FileShare::ReadWrite,
                            FileCreate::OpenExisting));
}

TEST_F(FileLayer, HandleReadsWritesSeeksAndSizes) {
  std::string path = Path("new.bin");
  auto file = Files().Open(path, FileAccess::ReadWrite, FileShare::None, FileCreate::CreateAlways);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Write("0123456789", 10), 10);
  EXPECT_EQ(file->Size(), 10);
  // Seek returns the new position: 4 back from the end of 10 bytes is 6, so an 8-byte read gets
  // only the last 4.
  EXPECT_EQ(file->Seek(-4, SeekOrigin::End), 6);
  char buffer[8] = {};
  EXPECT_EQ(file->Read(buffer, 8), 4);  // short at the end of the file
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(file->Read(buffer, 8), 0);
  // A position before the start is refused with -1.
  EXPECT_EQ(file->Seek(-1, SeekOrigin::Begin), -1);

  // Shrinking to 3 moves the position from 10 back to 3. Growing to 5 then adds zero bytes, as the
  // final content shows.
  EXPECT_TRUE(file->SetSize(3));
  EXPECT_EQ(file->Seek(0, SeekOrigin::Current), 3);
  EXPECT_TRUE(file->SetSize(5));
  EXPECT_EQ(file->Size(), 5);
  file.reset();
  EXPECT_EQ(Content(path), std::string("012\0\0", 5));
}

TEST_F(FileLayer, MoveNeverReplacesAndNeitherMovesNorDeletesOpenFiles) {
  std::string a = Make("a", "A");
  std::string b = Make("b", "B");
  // Moving onto an existing name fails with its own code and leaves both files as they were.
  EXPECT_FALSE(Files().MoveFile(a, b));
  EXPECT_EQ(Files().LastError(), kErrors.alreadyExists);
  EXPECT_EQ(Content(a), "A");
  EXPECT_EQ(Content(b), "B");

  EXPECT_FALSE(Files().MoveFile(Path("none"), Path("c")));
  EXPECT_EQ(Files().LastError(), kErrors.notFound);

  {
    // Even a reader that shares everything blocks moving and deleting the file.
    auto held = Files().Open(a, FileAccess::Read, FileShare::ReadWrite, FileCreate::OpenExisting);
    EXPECT_FALSE(Files().MoveFile(a, Path("c")));
    EXPECT_EQ(Files().LastError(), kErrors.sharingViolation);
    EXPECT_FALSE(Files().DeleteFile(a));
    EXPECT_EQ(Files().LastError(), kErrors.sharingViolation);
  }
  EXPECT_TRUE(Files().MoveFile(a, Path("c")));
  EXPECT_EQ(Content(Path("c")), "A");
  EXPECT_FALSE(Files().FileExists(a));

  EXPECT_TRUE(Files().DeleteFile(b));
  EXPECT_FALSE(Files().FileExists(b));
  // Deleting a file that is already gone reports not found.
  EXPECT_FALSE(Files().DeleteFile(b));
  EXPECT_EQ(Files().LastError(), kErrors.notFound);
}

TEST_F(FileLayer, CreateNewRefusesANameThatIsTaken) {
  std::string taken = Make("taken", "kept");
  // CreateNew on a taken name fails without touching the file.
  EXPECT_FALSE(Files().Open(taken, FileAccess::ReadWrite, FileShare::None, FileCreate::CreateNew));
  EXPECT_EQ(Files().LastError(), kErrors.fileExists);
  EXPECT_EQ(Content(taken), "kept");

  auto file = Files().Open(Path("fresh"), FileAccess::ReadWrite, FileShare::None,
                           FileCreate::CreateNew);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Write("new", 3), 3);
  EXPECT_TRUE(file->Flush());
  file.reset();
  EXPECT_EQ(Content(Path("fresh")), "new");
}

TEST_F(FileLayer, ReplaceFilePutsTheReplacementInPlaceOrChangesNothing) {
  // The previous contents under the backup name, which may be taken already.
  for (const char* backup : {"", "backup", "taken backup"}) {
    SCOPED_TRACE(backup);
    std::string target = Make("target", "old");
    std::string replacement = Make("replacement", "new");
    // The taken-backup case puts a file under the backup name first, and the replace must
    // overwrite it with the old target.
    if (std::string(backup) == "taken backup") Make(backup, "an old backup");
    // An empty backup name asks for no backup.
    std::string backupPath = *backup ? Path(backup) : std::string();
    ASSERT_TRUE(Files().ReplaceFile(target, replacement, backupPath));
    EXPECT_EQ(Content(target), "new");
    EXPECT_FALSE(Files().FileExists(replacement));
    if (*backup) EXPECT_EQ(Content(backupPath), "old");
    if (*backup) ASSERT_TRUE(Files().DeleteFile(backupPath));
  }

  struct Refusal {
    const char* what;
    const char* held;  // the name another handle holds, if any
    bool readOnly;
    bool missingTarget;
    uint32_t code;
  };
  const Refusal refusals[] = {
      {"a read-only target", nullptr, true, false, kErrors.accessDenied},
      {"a target held open", "target", false, false, kErrors.sharingViolation},
      {"a replacement held open", "replacement", false, false, kErrors.sharingViolation},
      {"no target", nullptr, false, true, kErrors.notFound},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    // TearDown and SetUp give each refusal a fresh folder, so nothing from the previous case
    // remains.
    TearDown();
    SetUp();
    std::string target = Path("target");
    if (!r.missingTarget) Make("target", "old");
    std::string replacement = Make("replacement", "new");
    if (r.readOnly) SetReadOnly(target);
    std::unique_ptr<FileHandle> holder;
    if (r.held) {
      holder = Files().Open(Path(r.held), FileAccess::Read, FileShare::ReadWrite,
                            FileCreate::OpenExisting);
      ASSERT_TRUE(holder);
    }
    // Each refusal reports its own code and leaves the target, the replacement and the absence of
    // a backup as they were.
    EXPECT_FALSE(Files().ReplaceFile(target, replacement, Path("backup")));
    EXPECT_EQ(Files().LastError(), r.code);
    holder.reset();
    // With no target there is nothing to read, so Content's marker is expected.
    EXPECT_EQ(Content(target), r.missingTarget ? "<unreadable>" : "old");
    EXPECT_EQ(Content(replacement), "new");
    EXPECT_FALSE(Files().FileExists(Path("backup")));
  }
}

// Device names, which Windows opens as devices in any folder, are refused by every
// call before anything is opened, with a reason of their own; names that only
// look like them are files.
TEST_F(FileLayer, DeviceNamesAreRefusedByEveryCallWithTheirReason) {
  // Reserved names count as devices in any case and with extensions, trailing spaces or dots, a
  // colon or a drive prefix. Neighbours such as COM0, COM10 and NULL do not count, nor does a name
  // with a device only as a folder part.
  struct Name {
    std::string path;
    bool device;
  } names[] = {
      {"NUL", true},          {"nul", true},          {"NuL.txt", true},
      {"nul.tar.gz", true},   {"CON", true},          {"prn", true},
      {"AUX.dat", true},      {"COM1", true},         {"com9.hex", true},
      {"LPT1", true},         {"lpt9", true},         {"CONIN$", true},
      {"conout$", true},      {"NUL ", true},         {"NUL  .txt", true},
      {"COM1:", true},        {"C:NUL", true},        {"NUL.", true},
      {"COM0", false},        {"COM10", false},       {"LPT", false},
      {"NULL", false},        {"CONSOLE", false},     {"anul", false},
      {"nul_", false},        {"con.txt.d/x", false}, {"COM1x", false},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.path);
    EXPECT_EQ(IsDeviceName(n.path), n.device);
    EXPECT_EQ(IsDeviceName(Path(n.path)), n.device);
    // The verdict is the same for the bare name, the name inside the test folder and the name
    // after a backslash-separated folder.
    EXPECT_EQ(IsDeviceName("folder\\" + n.path), n.device);
  }
  const std::string file = Make("file", "data");
  for (const std::string device : {std::string("NUL"), Path("nul.txt"), Path("COM1")}) {
    SCOPED_TRACE(device);
    // Each refusal sets LastError to the layer's own device code.
    auto refused = [&] { return Files().LastError() == kDeviceNameCode; };
    EXPECT_FALSE(Files().FileExists(device));
    EXPECT_TRUE(refused());
    // That code does not count as not found.
    EXPECT_FALSE(Files().IsNotFound(Files().LastError()));
    for (FileCreate create :
         {FileCreate::OpenExisting, FileCreate::CreateAlways, FileCreate::CreateNew}) {
      EXPECT_FALSE(Files().Open(device, FileAccess::ReadWrite, FileShare::ReadWrite, create));
      EXPECT_TRUE(refused());
    }
    EXPECT_FALSE(Files().Open(device, FileAccess::Read, FileShare::ReadWrite,
                              FileCreate::OpenExisting));
    EXPECT_TRUE(refused());
    EXPECT_FALSE(Files().MoveFile(file, device));
    EXPECT_TRUE(refused());
    EXPECT_FALSE(Files().ReplaceFile(device, file, ""));
    EXPECT_TRUE(refused());
    // A device as the backup name is refused too, and file keeps its content.
    EXPECT_FALSE(Files().ReplaceFile(file, Make("other", "new"), device));
    EXPECT_TRUE(refused());
    EXPECT_FALSE(Files().DeleteFile(device));
    EXPECT_TRUE(refused());
    // The code has its own message text.
    EXPECT_EQ(Files().ErrorText(kDeviceNameCode), kDeviceNameText);
    EXPECT_EQ(Content(file), "data");
  }
  EXPECT_FALSE(Files().FileExists(Path("CONSOLE")));  // a file that could exist
  // A name that only looks like a device gets the ordinary not-found result.
  EXPECT_TRUE(Files().IsNotFound(Files().LastError()));
}

}  // namespace ostrel::platform::contract
