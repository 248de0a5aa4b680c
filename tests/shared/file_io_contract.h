// Loading and saving the editor's data through real files, checked against each
// file layer: POSIX with its emulated sharing natively, the Windows one under Wine.
// A test program includes this once and defines the hooks below for its platform.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "hexeditor/custom_hex_editor.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "tests/shared/fault_codes.h"
#include "tests/shared/temp_folders.h"
#include "vcl/exceptions.h"
#include "vcl/file_stream.h"
#include "vcl/streams.h"

namespace ostrel::file_io_contract {

using testing_files::JoinPath, testing_files::MakeTempDir, testing_files::RemoveTempDir;
using testing_files::kDiskFull, testing_files::kWriteFault;

using platform::FileAccess, platform::FileShare;

// The system's reasons, as the file layer words them.
struct Reasons {
  // Each reason is the file layer's own wording, placed verbatim in the editor's messages: a load
  // error puts it in parentheses after "Cannot open", and a create error puts it after the quoted
  // path.
  std::string notFound;      // a missing file
  std::string folder;        // a folder opened as a file
  std::string sharing;       // a file another handle holds without sharing
  std::string pathNotFound;  // a file in a missing folder
  std::string accessDenied;  // a write-protected file
  std::string folderCreate;  // a folder created as a file
};

// Hooks, defined by the test program.
Reasons SystemReasons();
// Whether the platform's file names ignore case. It decides which folder listing the exact-name
// overwrite test expects after saving to DATA.BIN.
extern const bool kCaseInsensitiveNames;
// Sizes whose memory cannot be had in this build.
extern const std::vector<int64_t> kUnallocatableSizes;
// Creates a folder at path, for the cases where a folder is opened or created as if it were a
// file.
void MakeFolder(const std::string& path);
void SetReadOnly(const std::string& path);  // the platform's read-only mark
// Marks the file with what a replacement must keep besides its contents (Windows:
// the hidden and system attributes; POSIX: unusual permissions), and tells
// whether a file carries that mark.
void SetKeptAttributes(const std::string& path);
// Read back after a save: a replaced marked file must still report true, and a newly created file
// must report false.
bool HasKeptAttributes(const std::string& path);

// The editor's copy chunk size, with one progress call per chunk. Sizes here are multiples or
// fractions of it, which fixes how many calls a copy makes.
constexpr int32_t kChunk = kCopyChunkSize;

// A source size and the percentages its copy reports.
struct ProgressCase {
  int64_t size;
  // The percents in call order, as Percents() collects them. A 0-byte source makes no call. The
  // 20-chunk list rises in steps of 5 up to 90 and then gives 100 where 95 would come. A one-chunk
  // save reports just 100, because its only call is the one before the last chunk.
  std::vector<int> percents;
};
// One call per chunk, 95 never: the call before the last chunk says 100.
inline const std::vector<int> kTwentyChunkPercents = {0,  5,  10, 15, 20, 25, 30, 35, 40, 45,
                                                      50, 55, 60, 65, 70, 75, 80, 85, 90, 100};

// A path that cannot be opened or created, and the system's reason.
struct FailureCase {
  std::string path;
  // The system's reason for this path, taken from Reasons; the expected message embeds it.
  std::string reason;
};

// One recorded call of the editor's load/save progress handler, filled in by the handler installed
// in SetUp.
struct Progress {
  THexProgressKind kind;
  std::string name;
  int percent;
  platform::CursorShape cursor;  // the editor's cursor during the call
};

// Counts the calls of the overwrite check.
class CountingEditor : public TCustomHexEditor {
 public:
  // Counts the call, then runs the base check, which can still refuse the save. Tests compare
  // overwriteChecks before and after a save to tell whether that save went through the check at
  // all.
  void BeforeOverwriteFile() override {
    ++overwriteChecks;
    TCustomHexEditor::BeforeOverwriteFile();
  }
  int overwriteChecks = 0;
};

// Deterministic test bytes: byte i is (i * 7 + seed + i / 251) mod 256. So seed 3 gives 3, 10, 17
// at i 0 to 2, and 225 at i 251 (1757 + 3 + 1 = 1761). The i / 251 term shifts the run by one
// every 251 bytes, so the 256-byte cycle of i * 7 does not repeat exactly.
inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed + i / 251);
  return bytes;
}

// A copy of the editor's whole data. A null DataPointer yields an empty vector instead of a range
// built from null.
inline std::vector<uint8_t> EditorBytes(TCustomHexEditor& editor) {
  const uint8_t* data = editor.DataPointer();
  return data ? std::vector<uint8_t>(data, data + editor.DataSize()) : std::vector<uint8_t>();
}

// A source that claims a size and holds nothing.
class ClaimingStream : public TStream {
 public:
  // Seeking from the end reports the claimed size, yet every Read returns 0 bytes. So a loader
  // that sizes its buffer from the stream has to allocate the full claimed amount before it can
  // read anything.
  explicit ClaimingStream(int64_t size) : size_(size) {}
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t) override { return 0; }
  // Computes the new position from the origin without clamping. soEnd counts from the claimed
  // size, so Seek(0, soEnd) returns size_.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    position_ = origin == soBeginning ? offset : origin == soCurrent ? position_ + offset
                                                                     : size_ + offset;
    return position_;
  }
  // Ignored, so the claimed size stays fixed whatever the reader does.
  void SetSize(int64_t) override {}

 private:
  int64_t size_;
  int64_t position_ = 0;
};

// Each test gets its own temporary folder named after it and an editor whose progress and change
// events are recorded. Helpers make, hold and read files through platform::Files() directly, not
// through the editor.
class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Records every progress call together with the cursor shown at that moment. It answers cancel
    // once more than cancelAfter_ calls have been made: with cancelAfter_ 0 the first call
    // cancels, with 3 the fourth.
    editor_.OnLoadSaveProgress = [this](TObject* sender, THexProgressKind kind,
                                        const std::string& name, uint8_t percent, bool& cancel) {
      EXPECT_EQ(sender, &editor_);
      // The test expects the editor to pass cancel in as false on every call; only this handler
      // sets it.
      EXPECT_FALSE(cancel);
      progress_.push_back({kind, name, percent, editor_.Cursor()});
      cancel = static_cast<int>(progress_.size()) > cancelAfter_;
    };
    // Counts change notifications. A failed or cancelled load must leave this at 0, and a
    // successful one must raise it above 0.
    editor_.OnChange = [this](TObject*) { ++changes_; };
  }
  void TearDown() override { RemoveTempDir(dir_); }

  std::string Path(const std::string& name) const { return JoinPath(dir_, name); }
  // Creates or truncates the file with no sharing and writes the content. If the open fails, the
  // test is marked failed but the path is still returned. The handle is destroyed on return.
  std::string Make(const std::string& name, const std::vector<uint8_t>& content) {
    std::string path = Path(name);
    auto file = platform::Files().Open(path, FileAccess::Write,
                                       FileShare::None, platform::FileCreate::CreateAlways);
    EXPECT_TRUE(file) << path;
    if (file) file->Write(content.data(), static_cast<int64_t>(content.size()));
    return path;
  }
  // Another handle on the file, as another program would hold it.
  static std::unique_ptr<platform::FileHandle> Hold(const std::string& path,
                                                    FileAccess access,
                                                    FileShare share) {
    // Uses OpenExisting, so a missing file gives null and is not created. Callers keep the result
    // alive for as long as the hold must last.
    return platform::Files().Open(path, access, share, platform::FileCreate::OpenExisting);
  }
  // The names in the test's folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    // Lists only the top level of the test folder. Tests compare this set before and after an
    // operation to catch a stray extra file.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  static std::vector<uint8_t> Content(const std::string& path) {
    // Full sharing lets this read a file that the editor or another holder still has open. A file
    // that cannot be opened reads as empty, the same as an empty file.
    auto file = Hold(path, FileAccess::Read, FileShare::ReadWrite);
    if (!file) return {};
    std::vector<uint8_t> content(static_cast<size_t>(file->Size()));
    file->Read(content.data(), static_cast<int64_t>(content.size()));
    return content;
  }

  // Data, an undo step, a marked byte and a selection: what a load or save must
  // reset or keep.
  void GiveHistory() {
    // Appends to whatever is already loaded, so calling this twice grows the data. The change at
    // byte 5 gives both an undo step and a marked byte. The ASSERTs stop a test whose later checks
    // would otherwise prove nothing.
    std::vector<uint8_t> bytes = Pattern(300, 0x11);
    editor_.AppendBuffer(bytes.data(), 300);
    editor_.ChangeByte(editor_.Data(5), 0xEE, "", editor_.RowOfPosition(5), 5);
    editor_.SetSelection(10, 10, 20);
    ASSERT_TRUE(editor_.CanUndo());
    ASSERT_TRUE(editor_.Modified());
    ASSERT_GT(editor_.ModifiedBytes().Size(), 0);
  }

  // The editor state that a failed or cancelled operation must keep. fileReadOnly is captured
  // here, but ExpectUnchanged does not compare it; tests that care compare it themselves.
  struct Document {
    std::vector<uint8_t> data;
    std::string fileName;
    bool modified;
    bool canUndo;
    bool canRedo;
    bool fileReadOnly;
  };
  Document Snapshot() {
    return {EditorBytes(editor_), editor_.FileName(), editor_.Modified(),
            editor_.CanUndo(), editor_.CanRedo(), editor_.FileReadOnly()};
  }
  void ExpectUnchanged(const Document& before) {
    EXPECT_EQ(EditorBytes(editor_), before.data);
    EXPECT_EQ(editor_.FileName(), before.fileName);
    EXPECT_EQ(editor_.Modified(), before.modified);
    EXPECT_EQ(editor_.CanUndo(), before.canUndo);
    EXPECT_EQ(editor_.CanRedo(), before.canRedo);
  }
  // What every load or save leaves, also a failed one.
  void ExpectCleanedUp() {
    // Checks that the progress name is cleared, the cursor is back to IBeam and nothing is left on
    // the cursor stack. It also checks that every recorded progress call saw the busy cursor,
    // whether the operation finished or threw.
    EXPECT_EQ(editor_.ProgressName(), "");
    EXPECT_EQ(editor_.Cursor(), platform::CursorShape::IBeam);
    EXPECT_EQ(editor_.CursorStackDepth(), 0u);
    for (const Progress& p : progress_) EXPECT_EQ(p.cursor, platform::CursorShape::HourGlass);
  }
  // Nothing holds the file any more: it opens without sharing.
  static void ExpectClosed(const std::string& path) {
    // An exclusive read-write open fails while any handle, the editor's included, still has the
    // file.
    EXPECT_TRUE(Hold(path, FileAccess::ReadWrite, FileShare::None)) << path;
  }
  // A fresh document state after a load, also a cancelled one.
  void ExpectLoadedState() {
    EXPECT_FALSE(editor_.Modified());
    EXPECT_FALSE(editor_.CanUndo());
    EXPECT_FALSE(editor_.CanRedo());
    EXPECT_EQ(editor_.ModifiedBytes().Size(), 0);
    EXPECT_EQ(editor_.SelAnchor(), -1);
    // Col 2, Row 2 is where a fresh load puts the caret in these tests, wherever it was before.
    EXPECT_EQ(editor_.Col(), 2);
    EXPECT_EQ(editor_.Row(), 2);
    EXPECT_GT(changes_, 0);
  }
  std::vector<int> Percents() const {
    std::vector<int> percents;
    for (const Progress& p : progress_) percents.push_back(p.percent);
    return percents;
  }

  // Runs statement and returns the Message() of an E it throws. Any other std::exception comes
  // back with a prefix, and a statement that throws nothing gives "(nothing raised)". A failing
  // EXPECT_EQ on the result therefore shows what really happened, and the test keeps running.
  // Exceptions not derived from std::exception still propagate.
  template <typename E, typename F>
  static std::string ErrorOf(F&& statement) {
    try {
      statement();
    } catch (const E& e) {
      return e.Message();
    } catch (const std::exception& e) {
      return std::string("(other exception) ") + e.what();
    }
    return "(nothing raised)";
  }

  std::string dir_;
  // Its state carries over from one loop iteration to the next within a test, and the loops rely
  // on that.
  CountingEditor editor_;
  std::vector<Progress> progress_;
  int cancelAfter_ = 1 << 30;  // the number of calls before the handler cancels
  // OnChange calls since the test last set this to 0.
  int changes_ = 0;
};

// Each size is loaded over a document that has been given history, so the load must also discard
// that history.
TEST_F(FileIo, LoadsWholeFilesAndStartsAFreshDocument) {
  const ProgressCase cases[] = {
      {0, {}},
      {100000, {0, 100}},  // the second chunk of 38560 bytes is the last
      {20 * kChunk, kTwentyChunkPercents},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.size);
    GiveHistory();
    std::vector<uint8_t> content = Pattern(static_cast<size_t>(c.size), 3);
    std::string path = Make("load.bin", content);
    // Cleared after GiveHistory and Make, so only the load's own calls are compared.
    progress_.clear();
    changes_ = 0;

    editor_.LoadFromFile(path);

    EXPECT_EQ(EditorBytes(editor_), content);
    EXPECT_EQ(editor_.FileName(), path);
    EXPECT_FALSE(editor_.FileReadOnly());
    EXPECT_EQ(Percents(), c.percents);
    for (const Progress& p : progress_) {
      EXPECT_EQ(p.kind, pkLoad);
      EXPECT_EQ(p.name, path);
    }
    ExpectLoadedState();
    ExpectCleanedUp();
    ExpectClosed(path);
  }
}

TEST_F(FileIo, FilesThatCannotBeReadChangeNothing) {
  const Reasons reasons = SystemReasons();
  std::string held = Make("held.bin", Pattern(10, 1));
  std::string folder = Path("folder");
  MakeFolder(folder);
  // An exclusive holder, so the editor's open is refused with the sharing reason.
  auto holder = Hold(held, FileAccess::ReadWrite, FileShare::None);
  ASSERT_TRUE(holder);
  const FailureCase cases[] = {
      {Path("missing.bin"), reasons.notFound},
      {folder, reasons.folder},
      {held, reasons.sharing},
  };
  GiveHistory();
  std::string loaded = Make("writable.bin", Pattern(5, 2));
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.path);
    // A writable file is reloaded each round, so FileReadOnly starts false and the check below can
    // see that a failed load keeps it.
    editor_.LoadFromFile(loaded);  // FileReadOnly false
    GiveHistory();
    Document before = Snapshot();
    changes_ = 0;
    // A load failure reads "Cannot open", the path and a full stop, then CRLF and the reason with
    // a full stop, in parentheses.
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { editor_.LoadFromFile(c.path); }),
              "Cannot open " + c.path + ".\r\n(" + c.reason + ".)");
    ExpectUnchanged(before);
    EXPECT_FALSE(editor_.FileReadOnly());  // still the document's file, which may be written
    EXPECT_EQ(changes_, 0);
    ExpectCleanedUp();
  }
}

TEST_F(FileIo, WriteProtectedOrSharedFilesLoadButAreNotSavedOver) {
  // Three ways a file can be readable but not writable: the platform's read-only mark, another
  // handle writing while sharing reading, and another handle reading while sharing both.
  enum class Guard { ReadOnlyMark, WriterAllowingReaders, ReaderAllowingAll };
  for (Guard guard :
       {Guard::ReadOnlyMark, Guard::WriterAllowingReaders, Guard::ReaderAllowingAll}) {
    SCOPED_TRACE(static_cast<int>(guard));
    std::vector<uint8_t> content = Pattern(1000, 9);
    std::string path = Make("file" + std::to_string(static_cast<int>(guard)) + ".bin", content);
    std::unique_ptr<platform::FileHandle> holder;
    if (guard == Guard::ReadOnlyMark) SetReadOnly(path);
    if (guard == Guard::WriterAllowingReaders) {
      holder = Hold(path, FileAccess::ReadWrite, FileShare::Read);
    } else if (guard == Guard::ReaderAllowingAll) {
      holder = Hold(path, FileAccess::Read, FileShare::ReadWrite);
    }
    // Only the read-only mark needs no holder; for the other two guards, a failed Hold would make
    // the case meaningless.
    ASSERT_TRUE(guard == Guard::ReadOnlyMark || holder);

    editor_.LoadFromFile(path);
    EXPECT_EQ(EditorBytes(editor_), content);
    // In each case the editor reads the file but marks the document as not to be written back.
    EXPECT_TRUE(editor_.FileReadOnly());
    editor_.ChangeByte(content[0], 0x5A, "", 2, 0);
    Document before = Snapshot();
    int checks = editor_.overwriteChecks;
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { editor_.SaveToFile(path, true); }),
              "Cannot save readonly file " + path + ".");
    // The save to the document's own file goes through the overwrite check once and is still
    // refused. The file keeps the content Make wrote.
    EXPECT_EQ(editor_.overwriteChecks, checks + 1);
    ExpectUnchanged(before);
    EXPECT_EQ(Content(path), content);
  }
}

TEST_F(FileIo, SavingMakesTheFileTheDocument) {
  GiveHistory();
  // Undo leaves a redo step, so the checks below show that a save clears redo as well as undo.
  editor_.Undo();
  ASSERT_TRUE(editor_.CanRedo());
  std::string path = Path("saved.bin");
  editor_.SaveToFile(path, true);

  EXPECT_EQ(Content(path), EditorBytes(editor_));
  EXPECT_EQ(editor_.FileName(), path);
  EXPECT_FALSE(editor_.Modified());
  EXPECT_FALSE(editor_.FileReadOnly());
  EXPECT_FALSE(editor_.CanUndo());
  EXPECT_FALSE(editor_.CanRedo());
  EXPECT_EQ(editor_.ModifiedBytes().Size(), 0);
  // Saving under a new name skipped the overwrite check; the second save, over the document's own
  // file, goes through it.
  EXPECT_EQ(editor_.overwriteChecks, 0);
  // The 300 bytes fit in one chunk, so the only progress call is the one before the last chunk,
  // which reports 100.
  ASSERT_EQ(progress_.size(), 1u);
  EXPECT_EQ(progress_[0].kind, pkSave);
  EXPECT_EQ(progress_[0].name, path);
  EXPECT_EQ(progress_[0].percent, 100);
  ExpectCleanedUp();
  ExpectClosed(path);

  // Its own file may now be saved over, after the check.
  editor_.ChangeByte(editor_.Data(0), 0x42, "", 2, 0);
  editor_.SaveToFile(path, true);
  EXPECT_EQ(editor_.overwriteChecks, 1);
  EXPECT_EQ(Content(path), EditorBytes(editor_));
  EXPECT_EQ(Content(path)[0], 0x42);
}

TEST_F(FileIo, SavingACopyKeepsTheDocument) {
  GiveHistory();
  Document before = Snapshot();
  std::string copy = Path("copy.bin");
  // With false the save writes a copy: the editor keeps its name, modified state, history and
  // marks.
  editor_.SaveToFile(copy, false);
  EXPECT_EQ(Content(copy), before.data);
  ExpectUnchanged(before);
  EXPECT_GT(editor_.ModifiedBytes().Size(), 0);
  ExpectCleanedUp();
}

TEST_F(FileIo, ANewDocumentIsNotSavedUnderItsOwnName) {
  // A new document is named "Untitled" and marked read-only. Saving under that bare name, which is
  // relative to the current folder, is refused and must not create the file.
  editor_.NewFile("");
  ASSERT_EQ(editor_.FileName(), "Untitled");
  bool existed = platform::Files().FileExists("Untitled");
  EXPECT_EQ(ErrorOf<EFOpenError>([&] { editor_.SaveToFile("Untitled", true); }),
            "Cannot save readonly file Untitled.");
  // Compared with what existed before, since the current folder is not the test's temporary one.
  EXPECT_EQ(platform::Files().FileExists("Untitled"), existed);
  EXPECT_EQ(editor_.FileName(), "Untitled");
  EXPECT_TRUE(editor_.FileReadOnly());

  std::string path = Path("named.bin");
  editor_.SaveToFile(path, true);
  EXPECT_TRUE(platform::Files().FileExists(path));
  EXPECT_EQ(editor_.FileName(), path);
  EXPECT_FALSE(editor_.FileReadOnly());
}

TEST_F(FileIo, OnlyTheExactNameIsCheckedBeforeOverwriting) {
  std::vector<uint8_t> content = Pattern(64, 4);
  std::string path = Make("data.bin", content);
  // A reader that shares everything makes the load mark the document read-only. The reader is
  // released before saving, so the save itself is not blocked.
  auto holder = Hold(path, FileAccess::Read, FileShare::ReadWrite);
  editor_.LoadFromFile(path);
  ASSERT_TRUE(editor_.FileReadOnly());
  holder.reset();
  editor_.ChangeByte(content[1], 0x99, "", 2, 1);

  std::string otherCase = Path("DATA.BIN");
  // DATA.BIN differs from the document's name only in case, so no overwrite check runs, and the
  // save goes ahead despite the read-only mark.
  editor_.SaveToFile(otherCase, true);
  EXPECT_EQ(editor_.overwriteChecks, 0);
  EXPECT_EQ(Content(otherCase), EditorBytes(editor_));
  // Where names ignore case, that was the read-only document's own file, and it
  // keeps the case of its name.
  if (kCaseInsensitiveNames) {
    EXPECT_EQ(Content(path), EditorBytes(editor_));
    EXPECT_EQ(Names(), (std::set<std::string>{"data.bin"}));
  } else {
    EXPECT_EQ(Content(path), content);
    EXPECT_EQ(Names(), (std::set<std::string>{"data.bin", "DATA.BIN"}));
  }
}

TEST_F(FileIo, AReplacedFileKeepsItsAttributesAndANewOneGetsTheNameAsWritten) {
  GiveHistory();
  std::string existing = Make("marked.bin", Pattern(10, 1));
  SetKeptAttributes(existing);
  ASSERT_TRUE(HasKeptAttributes(existing));
  // With false the save writes over an existing marked file without adopting it, and the marks
  // must survive the replacement.
  editor_.SaveToFile(existing, false);
  EXPECT_EQ(Content(existing), EditorBytes(editor_));
  EXPECT_TRUE(HasKeptAttributes(existing));

  // A name not present yet is created with exactly the letters given, mixed case included.
  editor_.SaveToFile(Path("New Name.Bin"), false);
  EXPECT_FALSE(HasKeptAttributes(Path("New Name.Bin")));
  EXPECT_EQ(Names(), (std::set<std::string>{"marked.bin", "New Name.Bin"}));
}

TEST_F(FileIo, TargetsThatCannotBeCreatedChangeNothing) {
  const Reasons reasons = SystemReasons();
  std::string readOnly = Make("ro.bin", Pattern(3, 5));
  SetReadOnly(readOnly);
  std::string held = Make("held.bin", Pattern(3, 6));
  std::string folder = Path("folder");
  MakeFolder(folder);
  // A reader sharing both reading and writing, yet a save to this file still fails with the
  // sharing reason.
  auto holder = Hold(held, FileAccess::Read, FileShare::ReadWrite);
  ASSERT_TRUE(holder);
  const FailureCase cases[] = {
      {JoinPath(Path("missing"), "x.bin"), reasons.pathNotFound},
      {readOnly, reasons.accessDenied},
      {held, reasons.sharing},
      {folder, reasons.folderCreate},
  };
  GiveHistory();
  Document before = Snapshot();
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<uint8_t> old = Content(c.path);
    // A create failure reads "Cannot create file", the path in double quotes, a full stop and the
    // reason. This differs from the load message.
    EXPECT_EQ(ErrorOf<EFCreateError>([&] { editor_.SaveToFile(c.path, true); }),
              "Cannot create file \"" + c.path + "\". " + c.reason);
    ExpectUnchanged(before);
    EXPECT_EQ(Content(c.path), old);
    ExpectCleanedUp();
  }
  // Every case fails before any data is copied, so no progress call was made.
  EXPECT_TRUE(progress_.empty());
}

TEST_F(FileIo, ACancelledLoadLeavesTheDocumentAsItWas) {
  // 25 chunks, larger than the 20-chunk second file, so a partly applied load would show in the
  // data.
  std::string first = Make("first.bin", std::vector<uint8_t>(25 * kChunk, 0xAA));
  editor_.LoadFromFile(first);
  GiveHistory();
  // The caret and selection are set after GiveHistory, so the checks can see that a cancelled load
  // does not move them to the fresh-load position.
  editor_.MoveCaret(9, 4);
  editor_.SetSelection(10, 10, 20);
  const Document before = Snapshot();
  const int64_t marks = editor_.ModifiedBytes().Size();
  std::vector<uint8_t> content = Pattern(20 * kChunk, 8);
  std::string path = Make("second.bin", content);
  // With cancelAfter_ N, the call before chunk N cancels: 0 cancels before any data, 19 before the
  // last of the 20 chunks.
  for (int copiedChunks : {0, 1, 3, 19}) {
    SCOPED_TRACE(copiedChunks);
    progress_.clear();
    changes_ = 0;
    cancelAfter_ = copiedChunks;  // the call before chunk N cancels
    EXPECT_EQ(ErrorOf<EHexException>([&] { editor_.LoadFromFile(path); }), "Operation Cancelled");
    ExpectUnchanged(before);
    EXPECT_EQ(editor_.FileReadOnly(), before.fileReadOnly);
    EXPECT_EQ(editor_.ModifiedBytes().Size(), marks);
    EXPECT_EQ(editor_.SelAnchor(), 10);
    EXPECT_EQ(editor_.Col(), 9);
    EXPECT_EQ(editor_.Row(), 4);
    EXPECT_EQ(changes_, 0);
    ExpectCleanedUp();
    ExpectClosed(path);
  }
  // The edits are still the document's: undone, they give the file back; saved,
  // they go into it.
  while (editor_.CanUndo()) editor_.Undo();
  EXPECT_EQ(EditorBytes(editor_), std::vector<uint8_t>(25 * kChunk, 0xAA));
  editor_.Redo();
  // Reset, or this save's progress calls would cancel it too.
  cancelAfter_ = 1 << 30;
  editor_.SaveToFile(first, true);
  EXPECT_EQ(Content(first), EditorBytes(editor_));
}

TEST_F(FileIo, CancellingASaveLeavesTheTargetAsItWas) {
  std::vector<uint8_t> content = Pattern(10 * kChunk, 6);
  std::string path = Make("doc.bin", content);
  editor_.LoadFromFile(path);
  editor_.ChangeByte(content[0], 0x77, "", 2, 0);
  // Twice the document's size, so a target that was partly overwritten, or cut to the document's
  // length, would differ from old.
  const std::vector<uint8_t> old = Pattern(20 * kChunk, 1);
  for (bool existing : {true, false}) {
    for (int copiedChunks : {0, 2}) {
      SCOPED_TRACE(testing::Message() << (existing ? "existing" : "new") << " target, "
                                      << copiedChunks << " chunks copied");
      std::string target = Path("target.bin");
      // Make truncates, so each round starts the existing target from old even after the previous
      // round's save.
      if (existing) Make("target.bin", old);
      const std::set<std::string> names = Names();
      Document before = Snapshot();
      cancelAfter_ = copiedChunks;
      progress_.clear();
      EXPECT_EQ(ErrorOf<EHexException>([&] { editor_.SaveToFile(target, true); }),
                "Operation Cancelled");
      // The same names as before: a cancelled save leaves no extra file, and for a new target it
      // creates none.
      EXPECT_EQ(Names(), names);
      if (existing) {
        EXPECT_EQ(Content(target), old);
      }
      ExpectUnchanged(before);
      EXPECT_FALSE(editor_.FileReadOnly());
      ExpectCleanedUp();
      if (existing) ExpectClosed(target);

      // Saved again without a cancel, the target holds the data.
      cancelAfter_ = 1 << 30;
      editor_.SaveToFile(target, false);
      EXPECT_EQ(Content(target), before.data);
      // Deleted so that the next round's new-target case really starts without it.
      ASSERT_TRUE(platform::Files().DeleteFile(target));
    }
  }
}

// How a save fails, through the failure-injecting file layer.
struct SaveFault {
  // A description shown in the test trace.
  const char* what;
  std::function<void(platform::FaultyFiles&)> arrange;
  std::string message;  // up to the system's reason; %s: the target
  // The system code the fault reports; the expected message ends in its text from ErrorText.
  uint32_t code;
};

// Six ways a save can fail: at a write, at sizing, at flushing, at creating the temporary file,
// and at putting the new file in place. The four write-stage faults expect the write message, the
// other two the create message.
std::vector<SaveFault> SaveFaults() {
  using Op = platform::FaultyFiles::Operation;
  const std::string writeError = "Cannot write file \"%s\". ";
  const std::string createError = "Cannot create file \"%s\". ";
  return {
      {"the disk is full after two chunks and a bit",
       [](platform::FaultyFiles& f) { f.FailWritesAfter(2 * kChunk + 100, kDiskFull); },
       writeError, kDiskFull},
      {"the drive fails at the first byte",
       [](platform::FaultyFiles& f) { f.FailWritesAfter(0, kWriteFault); }, writeError,
       kWriteFault},
      {"the file cannot be sized",
       [](platform::FaultyFiles& f) { f.FailCall(Op::SetSize, kDiskFull); }, writeError,
       kDiskFull},
      {"what was written cannot be flushed",
       [](platform::FaultyFiles& f) { f.FailCall(Op::Flush, kWriteFault); }, writeError,
       kWriteFault},
      {"the temporary file cannot be created",
       [](platform::FaultyFiles& f) { f.FailCall(Op::Create, kDiskFull); }, createError,
       kDiskFull},
      {"the new file cannot take the target's place",
       [](platform::FaultyFiles& f) {
         // Both the replace call and the move call fail, so the new file cannot be put in place
         // either way.
         f.FailCall(Op::Replace, kWriteFault);
         f.FailCall(Op::Move, kWriteFault);
       },
       createError, kWriteFault},
  };
}

TEST_F(FileIo, FailedSavesLeaveEveryFileAndTheDocumentAsTheyWere) {
  // Five chunks of content plus the 1000 bytes appended below, so the after-two-chunks fault
  // strikes in the middle of the copy.
  std::vector<uint8_t> content = Pattern(5 * kChunk, 2);
  // A third of a chunk, so a target that was only partly replaced would not read back as other.
  std::vector<uint8_t> other = Pattern(kChunk / 3, 9);
  std::string document = Make("doc.bin", content);
  Make("other.bin", other);
  editor_.LoadFromFile(document);
  editor_.AppendBuffer(content.data(), 1000);
  editor_.ChangeByte(content[0], 0x31, "", 2, 0);
  // The document's own file, another existing file and a new name; each fault is tried against all
  // three.
  const std::string targets[] = {document, Path("other.bin"), Path("new.bin")};
  for (const SaveFault& fault : SaveFaults()) {
    for (const std::string& target : targets) {
      SCOPED_TRACE(testing::Message() << fault.what << ", saving to " << target);
      const std::set<std::string> names = Names();
      Document before = Snapshot();
      std::string message;
      {
        // files and faulty are destroyed at the closing brace, before the message and the files
        // are checked.
        platform::FaultyFiles files;
        platform::ScopedFiles faulty(files);
        fault.arrange(files);
        message = ErrorOf<EStreamError>([&] { editor_.SaveToFile(target, true); });
      }
      // The expected message is the fault's prefix with %s replaced by the target, followed by the
      // system text for its code.
      EXPECT_EQ(message, Format(fault.message, target) + platform::Files().ErrorText(fault.code));
      EXPECT_EQ(Names(), names);
      EXPECT_EQ(Content(document), content);
      EXPECT_EQ(Content(Path("other.bin")), other);
      ExpectUnchanged(before);
      // The save was given up, so the edits are still undoable.
      EXPECT_TRUE(editor_.CanUndo());
      EXPECT_FALSE(editor_.FileReadOnly());
      ExpectCleanedUp();
      ExpectClosed(document);
    }
  }
  // Nothing was left in the way of a save that works.
  editor_.SaveToFile(document, true);
  EXPECT_EQ(Content(document), EditorBytes(editor_));
  EXPECT_EQ(Names(), (std::set<std::string>{"doc.bin", "other.bin"}));
}

TEST_F(FileIo, AReplacementThatIsNotCommittedLeavesNothingBehind) {
  GiveHistory();
  std::vector<uint8_t> old = Pattern(kChunk, 5);
  std::string target = Make("target.bin", old);
  const std::set<std::string> names = Names();
  {
    // Written completely, then given up (an exception between writing and
    // committing).
    TReplacingFileStream file(target);
    // The whole document is written through the replacing stream, yet the target still holds old
    // before any commit.
    editor_.SaveToStream(file);
    EXPECT_EQ(Content(target), old);
  }
  // Destroying the stream without a commit left no extra name behind.
  EXPECT_EQ(Names(), names);
  {
    platform::FaultyFiles files;
    platform::ScopedFiles faulty(files);
    // The disk fills after 100 bytes, so the write fails early through the same kind of stream.
    files.FailWritesAfter(100, kDiskFull);
    TReplacingFileStream file(target);
    EXPECT_EQ(ErrorOf<EWriteError>([&] { editor_.SaveToStream(file); }),
              "Cannot write file \"" + target + "\". " +
                  platform::Files().ErrorText(kDiskFull));
  }
  EXPECT_EQ(Names(), names);
  EXPECT_EQ(Content(target), old);
  ExpectClosed(target);
}

TEST_F(FileIo, SourcesTooLargeForMemoryLeaveTheEditorAsItWas) {
  GiveHistory();
  Document before = Snapshot();
  changes_ = 0;
  // Each size is claimed by a stream that holds no data, and the load must fail on memory before
  // it changes the editor.
  for (int64_t size : kUnallocatableSizes) {
    SCOPED_TRACE(size);
    ClaimingStream source(size);
    EXPECT_EQ(ErrorOf<EStreamError>([&] { editor_.LoadFromStream(source); }),
              "Out of memory while expanding memory stream");
    ExpectUnchanged(before);
    // The selection anchor from GiveHistory is kept as well.
    EXPECT_EQ(editor_.SelAnchor(), 10);
    EXPECT_EQ(changes_, 0);
    ExpectCleanedUp();
  }
  // A file beyond 32-bit positions (sparse: it takes no room on the disk).
  std::string huge = Make("huge.bin", {});
  {
    auto file = Hold(huge, FileAccess::ReadWrite, FileShare::None);
    // 2^31 bytes is one past the largest signed 32-bit value. Only the size is set; no data is
    // written.
    ASSERT_TRUE(file && file->SetSize(int64_t{1} << 31));
  }
  EXPECT_EQ(ErrorOf<EStreamError>([&] { editor_.LoadFromFile(huge); }),
            "Out of memory while expanding memory stream");
  ExpectUnchanged(before);
  EXPECT_EQ(changes_, 0);
  ExpectCleanedUp();
  // Both failures come before any chunk is copied, so no progress call was made.
  EXPECT_TRUE(progress_.empty());
}

}  // namespace ostrel::file_io_contract
