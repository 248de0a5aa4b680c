// Saves and conversions onto a real full disk: a small tmpfs that full_disk.sh
// mounts for the run. A write that does not fit answers with the disk's own
// reason and leaves every file on the disk as it was (a new target is not left
// behind), the editor too; once there is room, the same save succeeds.
#include "platform/win32/windows_api.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "hexeditor_ex/hex_editor_ex.h"
#include "platform/file_system.h"
#include "plugin/conversions.h"
#include "plugin/host_interface.h"
#include "tests/shared/temp_folders.h"
#include "vcl/exceptions.h"

namespace ostrel {
namespace {

using testing_files::Fingerprint, testing_files::JoinPath, testing_files::MakeTempDir,
    testing_files::RemoveTempDir;

constexpr int64_t kKiB = 1024;
// What the filler leaves free on the disk: less than any write below needs.
constexpr int64_t kRoomLeft = 150 * kKiB;

// The host's variable store for the plug-in calls. SetUp clears it and seeds [Hex], and the tests
// read [LastError] and [Self] from it.
std::map<std::string, std::string> variables;

// Hands back a pointer into the stored string, which stays valid only until that entry is next
// assigned or the map is cleared. Through operator[], an unknown name is added as an empty string.
void OSTREL_REGISTER GetVariableOfTest(const char* name, char** slot) {
  *slot = variables[name].data();
}
void OSTREL_REGISTER SetVariableOfTest(const char* name, const char* value) {
  variables[name] = value;
}

// Gives content that is the same on every run and differs by seed, so each file's fingerprint is
// distinct. The i / 997 term shifts the pattern every 997 bytes. For seed 1 the first bytes are 1,
// 32, 63.
std::string Bytes(int64_t size, int seed) {
  std::string bytes(static_cast<size_t>(size), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + seed + i / 997);
  return bytes;
}

// Two uppercase digits per byte, high half first, so the text is twice as long: byte 0xC0 becomes
// "C0", and the 400 KiB source becomes 800 KiB of text.
std::string HexText(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

void Write(const std::string& path, const std::string& content) {
  // CREATE_ALWAYS truncates a file that is already there, so SetUp can rewrite every file from
  // scratch.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  // The handle is closed before the check, so a failed or short write still releases the file. The
  // assertion then ends only this helper.
  CloseHandle(file);
  ASSERT_TRUE(ok && written == content.size()) << path;
}

std::string Read(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  // A missing file reads as "(no file)", which compares unequal to any real content.
  if (file == INVALID_HANDLE_VALUE) return "(no file)";
  std::string content(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
  CloseHandle(file);
  return content;
}

// SetUp makes a files folder on the mounted disk and a sources folder off it. It writes the test
// files there and then fills the disk, leaving kRoomLeft free.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* disk = std::getenv("OSTREL_FULL_DISK");
    // Without the variable the whole test is skipped, and TearDown still runs with both folders
    // empty.
    if (!disk) GTEST_SKIP() << "runs through tests/wine/full_disk.sh, which mounts the disk";
    disk_ = JoinPath(disk, "files");
    // Clears anything left by an earlier run, because CreateDirectoryA fails on a folder that
    // already exists.
    RemoveTempDir(disk_);
    ASSERT_TRUE(CreateDirectoryA(disk_.c_str(), nullptr));
    // The sources live off the full disk, so only the target of each conversion competes for the
    // remaining room.
    sources_ = MakeTempDir("full-disk-sources");

    Write(Source("source.bin"), Bytes(400 * kKiB, 1));
    Write(Source("source.hex"), HexText(Bytes(400 * kKiB, 1)));
    Write(OnDisk("existing"), Bytes(100 * kKiB, 2));
    Write(OnDisk("self.bin"), Bytes(100 * kKiB, 3));
    Write(OnDisk("self.hex"), HexText(Bytes(200 * kKiB, 4)));
    Write(OnDisk("data.bin"), Bytes(100 * kKiB, 5));
    // A backup that already exists, 10 KiB, so the final successful save can be seen replacing it
    // with the 100 KiB original.
    Write(OnDisk("data.bin.bak"), Bytes(10 * kKiB, 6));
    ULARGE_INTEGER free;
    // Free space is measured after the other files are written, so the filler is sized against
    // what they already use.
    ASSERT_TRUE(GetDiskFreeSpaceExA(disk_.c_str(), &free, nullptr, nullptr));
    // QuadPart is unsigned; this check keeps free.QuadPart - kRoomLeft from wrapping around to a
    // huge size.
    ASSERT_GT(static_cast<int64_t>(free.QuadPart), kRoomLeft);
    Write(OnDisk("filler"), std::string(free.QuadPart - kRoomLeft, 'f'));

    variables.clear();
    // [Hex] holds the 800 KiB hex text of source.bin for TamloVarToFile.
    variables["[Hex]"] = HexText(Bytes(400 * kKiB, 1));
    HostGetVariable = GetVariableOfTest;
    HostSetVariable = SetVariableOfTest;
  }
  void TearDown() override {
    // The empty checks cover a SetUp that was skipped or stopped before the folders were made.
    ResetHostInterface();
    if (!disk_.empty()) RemoveTempDir(disk_);
    if (!sources_.empty()) RemoveTempDir(sources_);
  }

  std::string OnDisk(const std::string& name) const { return JoinPath(disk_, name); }
  std::string Source(const std::string& name) const { return JoinPath(sources_, name); }
  // Every file on the disk with a fingerprint of its contents.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    // Only the files folder is listed, and the filler is included. Comparing two of these maps
    // shows any file that changed, appeared or vanished.
    HANDLE search = FindFirstFileA(OnDisk("*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        files[found.cFileName] = Fingerprint(Read(OnDisk(found.cFileName)));
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
  }
  static std::string DiskFull(const std::string& target) {
    // Built from the platform's own text for ERROR_DISK_FULL, so the test does not depend on how
    // the system words it.
    return "Cannot write file \"" + target + "\". " + platform::Files().ErrorText(ERROR_DISK_FULL);
  }
  static bool Run(bool (*action)(ActionParameters), const std::string& first,
                  const std::string& second) {
    // The parameter array points into first and second, which the caller keeps alive for the call.
    const char* parameters[] = {first.c_str(), second.c_str()};
    return action(ActionParameters(parameters));
  }

  std::string disk_;
  std::string sources_;
};

TEST_F(FullDisk, ConversionsThatDoNotFitChangeNoFile) {
  struct Conversion {
    const char* name;
    bool (*action)(ActionParameters);
    std::string first;
    std::string target;
  };
  // Every output exceeds kRoomLeft (150 KiB). source.bin gives 800 KiB of hex, and each text
  // source gives 400 KiB. self.bin gives 200 KiB of hex, and self.hex gives 200 KiB of bytes.
  const Conversion conversions[] = {
      {"TamloFileToHex over a file", TamloFileToHex, Source("source.bin"), OnDisk("existing")},
      {"TamloFileToHex to a new file", TamloFileToHex, Source("source.bin"), OnDisk("new")},
      {"TamloFileToHex into itself", TamloFileToHex, OnDisk("self.bin"), OnDisk("self.bin")},
      {"TamloToFile over a file", TamloToFile, Source("source.hex"), OnDisk("existing")},
      {"TamloToFile to a new file", TamloToFile, Source("source.hex"), OnDisk("new")},
      {"TamloToFile into itself", TamloToFile, OnDisk("self.hex"), OnDisk("self.hex")},
      {"TamloVarToFile over a file", TamloVarToFile, "[Hex]", OnDisk("existing")},
      {"TamloVarToFile to a new file", TamloVarToFile, "[Hex]", OnDisk("new")},
  };
  // One snapshot serves every case. A stray "new" left by one conversion would therefore also fail
  // every later case.
  const auto files = Files();
  for (const Conversion& c : conversions) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Run(c.action, c.first, c.target));
    EXPECT_EQ(variables["[LastError]"], DiskFull(c.target));
    EXPECT_EQ(Files(), files);
  }
  // Reading from the full disk is not hindered.
  ASSERT_TRUE(Run(TamloFileToHexVar, OnDisk("self.bin"), "[Self]"));
  EXPECT_EQ(variables["[Self]"], HexText(Bytes(100 * kKiB, 3)));
}

TEST_F(FullDisk, SavesThatDoNotFitChangeNeitherFilesNorEditorAndSucceedOnceThereIsRoom) {
  const std::string original = Read(OnDisk("data.bin"));
  THexEditorEx editor;
  editor.LoadFromFile(OnDisk("data.bin"));
  // Appending 300 KiB makes the data 400 KiB, more than kRoomLeft, for each of the save targets.
  const std::string more = Bytes(300 * kKiB, 7);
  editor.AppendBuffer(reinterpret_cast<const uint8_t*>(more.data()),
                      static_cast<int32_t>(more.size()));
  const std::string data = original + more;
  auto editorData = [&] {
    return std::string(reinterpret_cast<const char*>(editor.DataPointer()),
                       static_cast<size_t>(editor.DataSize()));
  };
  ASSERT_EQ(editorData(), data);

  const auto files = Files();
  const struct {
    std::string target;
    bool makeCurrent;
  } saves[] = {{OnDisk("data.bin"), true}, {OnDisk("existing"), false}, {OnDisk("new"), true}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.target);
    // If the save does not throw, this text stays in place and the expectation below fails with a
    // readable message.
    std::string message = "(nothing raised)";
    try {
      editor.SaveToFile(save.target, save.makeCurrent);
    } catch (const Exception& e) {
      message = e.Message();
    }
    EXPECT_EQ(message, DiskFull(save.target));
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(editorData(), data);
    EXPECT_EQ(editor.FileName(), OnDisk("data.bin"));
    EXPECT_TRUE(editor.Modified());
    EXPECT_TRUE(editor.CanUndo());
  }

  // With room again, the save goes through and the original becomes the backup.
  ASSERT_TRUE(DeleteFileA(OnDisk("filler").c_str()));
  editor.SaveToFile(OnDisk("data.bin"), true);
  EXPECT_EQ(Read(OnDisk("data.bin")), data);
  EXPECT_EQ(Read(OnDisk("data.bin.bak")), original);
  EXPECT_FALSE(editor.Modified());
  // The snapshot held six files (existing, self.bin, self.hex, data.bin, data.bin.bak, filler).
  // Without the filler five must remain, so a leftover temporary file would keep the count at six.
  EXPECT_EQ(Files().size(), files.size() - 1);  // no temporary file remains
}

}  // namespace
}  // namespace ostrel
