// TFileStream and THandleStream over real files: modes, sharing, sizes and the
// exact error texts.
#include "vcl/file_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vcl/exceptions.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Every test gets a fresh folder made by mkdtemp under the system temp directory.
class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, which is why it gets the string's writable buffer.
    std::string pattern = (fs::temp_directory_path() / "ostrel-fstream-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // Owner rights are added to every entry first, so files a test made read-only do not block
  // remove_all.
  void TearDown() override {
    for (auto& entry : fs::recursive_directory_iterator(dir_)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string MakeFile(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
    return Path(name);
  }
  static std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

// The exception's class and text for a statement that must fail.
template <typename E, typename F>
std::string ErrorOf(F&& statement) {
  try {
    statement();
  } catch (const E& e) {
    return e.Message();
  }
  return "(nothing raised)";
}

// fmCreate truncates the existing, longer file to 0 before writing.
TEST_F(FileStreamTest, CreateTruncatesAndWrites) {
  std::string path = MakeFile("a.bin", "old content that is longer");
  {
    TFileStream file(path, fmCreate);
    EXPECT_EQ(file.Size(), 0);
    file.WriteBuffer("0123456789", 10);
    EXPECT_EQ(file.Position(), 10);
    EXPECT_EQ(file.FileName(), path);
  }
  EXPECT_EQ(Content(path), "0123456789");
}

TEST_F(FileStreamTest, ReadsSeeksAndSizes) {
  std::string path = MakeFile("a.bin", "0123456789");
  TFileStream file(path, fmOpenReadWrite | fmShareExclusive);
  char buffer[8] = {};
  // Seeking 3 back from the end of 10 bytes gives 7. Read then returns the 3 bytes left and, at
  // the end, 0. ReadBuffer demands the full count, so it raises.
  EXPECT_EQ(file.Seek(-3, soEnd), 7);
  EXPECT_EQ(file.Read(buffer, 8), 3);  // an end of file is no failure
  EXPECT_EQ(std::string(buffer, 3), "789");
  EXPECT_EQ(file.Read(buffer, 8), 0);
  EXPECT_EQ(ErrorOf<EReadError>([&] { file.ReadBuffer(buffer, 1); }), "Stream read error");

  // The position was 10. Shrinking the file to 4 moves it to the new end, 4.
  file.SetSize(4);
  EXPECT_EQ(file.Position(), 4);
  file.SetSize(6);  // extended with zeros
  EXPECT_EQ(file.Size(), 6);
  file.SetPosition(0);
  file.ReadBuffer(buffer, 6);
  EXPECT_EQ(std::string(buffer, 6), std::string("0123\0\0", 6));
}

// The held handle opens first, and the second open either succeeds or raises an EStreamError
// subclass. The content stays "abc" even where fmCreate was refused.
TEST_F(FileStreamTest, ModesDecideWhatOthersMayDo) {
  struct Case {
    uint16_t held;
    uint16_t second;
    bool opens;
  };
  const Case cases[] = {
      {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
      {fmOpenRead | fmShareDenyWrite, fmOpenWrite | fmShareDenyNone, false},
      {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareCompat, fmOpenRead | fmShareDenyNone, false},
      // A second handle must itself admit what the first one already does.
      {fmOpenReadWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, false},
      {fmOpenRead | fmShareDenyNone, fmCreate, false},
  };
  std::string path = MakeFile("shared.bin", "abc");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.held << " then " << c.second);
    // The held handle lives for the whole iteration and closes at its end, so each case starts
    // free.
    TFileStream held(path, c.held);
    bool opened = true;
    try {
      TFileStream second(path, c.second);
    } catch (const EStreamError&) {
      opened = false;
    }
    EXPECT_EQ(opened, c.opens);
  }
  EXPECT_EQ(Content(path), "abc");
}

TEST_F(FileStreamTest, FailedOpenAndCreateCarryTheSystemReason) {
  std::string missing = Path("missing.bin");
  std::string readOnly = MakeFile("ro.bin", "keep");
  ::chmod(readOnly.c_str(), 0444);
  std::string noFolder = Path("no/such/folder.bin");

  // The message is the file name in quotes followed by the system's text for the failure.
  EXPECT_EQ(ErrorOf<EFOpenError>([&] { TFileStream f(missing, fmOpenRead); }),
            "Cannot open file \"" + missing + "\". No such file or directory");
  EXPECT_EQ(ErrorOf<EFOpenError>([&] { TFileStream f(readOnly, fmOpenReadWrite); }),
            "Cannot open file \"" + readOnly + "\". Permission denied");
  EXPECT_EQ(ErrorOf<EFOpenError>([&] { TFileStream f(dir_.string(), fmOpenRead); }),
            "Cannot open file \"" + dir_.string() + "\". Is a directory");
  EXPECT_EQ(ErrorOf<EFCreateError>([&] { TFileStream f(readOnly, fmCreate); }),
            "Cannot create file \"" + readOnly + "\". Permission denied");
  EXPECT_EQ(ErrorOf<EFCreateError>([&] { TFileStream f(noFolder, fmCreate); }),
            "Cannot create file \"" + noFolder + "\". No such file or directory");
  // The refused create left the read-only file's content untouched, and the failed open did not
  // create the missing file.
  EXPECT_EQ(Content(readOnly), "keep");
  EXPECT_FALSE(fs::exists(missing));
}

// A transfer against the handle's access mode raises with the system reason, and SetSize on a
// read-only handle fails with "Invalid argument".
TEST_F(FileStreamTest, FailedTransfersCarryTheSystemReason) {
  std::string path = MakeFile("a.bin", "abc");
  char buffer[4];
  {
    TFileStream writeOnly(path, fmOpenWrite);
    EXPECT_EQ(ErrorOf<EReadError>([&] { writeOnly.Read(buffer, 3); }),
              "Cannot read file \"" + path + "\". Bad file descriptor");
  }
  {
    TFileStream readOnly(path, fmOpenRead);
    EXPECT_EQ(ErrorOf<EWriteError>([&] { readOnly.Write("x", 1); }),
              "Cannot write file \"" + path + "\". Bad file descriptor");
    EXPECT_EQ(ErrorOf<EWriteError>([&] { readOnly.SetSize(1); }),
              "Cannot write file \"" + path + "\". Invalid argument");
  }
  // /dev/full refuses every write for lack of space. This part runs only where that device exists.
  if (fs::exists("/dev/full")) {
    TFileStream full("/dev/full", fmOpenWrite);
    EXPECT_EQ(ErrorOf<EWriteError>([&] { full.WriteBuffer("x", 1); }),
              "Cannot write file \"/dev/full\". No space left on device");
  }
  // A stream over a handle of unknown origin names no file.
  THandleStream anonymous(platform::Files().Open(path, platform::FileAccess::Write,
                                                 platform::FileShare::ReadWrite,
                                                 platform::FileCreate::OpenExisting));
  // Without a file name, the message falls back to the generic stream text plus the reason.
  EXPECT_EQ(ErrorOf<EReadError>([&] { anonymous.Read(buffer, 3); }),
            "Stream read error. Bad file descriptor");
  // A null handle is refused at construction.
  EXPECT_EQ(ErrorOf<EStreamError>([&] { THandleStream(nullptr); }), "Invalid stream handle");
  EXPECT_EQ(Content(path), "abc");
}

// A file layer in whose folders every name is taken, as a name beside a device
// once was: the search for a temporary name gives up, and the replacement fails
// with that reason instead of searching for ever.
class EveryNameTaken final : public platform::FileSystem {
 public:
  // Every name is reported taken, and each question is counted in asked.
  bool FileExists(const std::string&) override {
    ++asked;
    return true;
  }
  // All other operations pass straight to the system file layer.
  bool IsNotFound(uint32_t code) const override { return inner_.IsNotFound(code); }
  std::unique_ptr<platform::FileHandle> Open(const std::string& path, platform::FileAccess access,
                                             platform::FileShare share,
                                             platform::FileCreate create) override {
    return inner_.Open(path, access, share, create);
  }
  bool MoveFile(const std::string& from, const std::string& to) override {
    return inner_.MoveFile(from, to);
  }
  bool ReplaceFile(const std::string& target, const std::string& replacement,
                   const std::string& backup) override {
    return inner_.ReplaceFile(target, replacement, backup);
  }
  bool DeleteFile(const std::string& path) override { return inner_.DeleteFile(path); }
  uint32_t LastError() const override { return inner_.LastError(); }
  std::string ErrorText(uint32_t code) const override { return inner_.ErrorText(code); }

  int asked = 0;

 private:
  platform::FileSystem& inner_ = platform::SystemFiles();
};

// The search for an unused name gives up after more than one and at most 1000 questions and
// returns an empty name. TReplacingFileStream then raises the create error with that text. The
// target keeps "old", and no temporary file is left beside it.
TEST_F(FileStreamTest, TheSearchForATemporaryNameIsBounded) {
  std::string target = MakeFile("target.bin", "old");
  EveryNameTaken files;
  platform::ScopedFiles scope(files);
  EXPECT_EQ(platform::UnusedNameBeside(files, target, ".tmp"), "");
  EXPECT_GT(files.asked, 1);
  EXPECT_LE(files.asked, 1000);
  EXPECT_EQ(ErrorOf<EFCreateError>([&] { TReplacingFileStream f(target); }),
            "Cannot create file \"" + target + "\". " + platform::kNoUnusedNameText);
  EXPECT_EQ(Content(target), "old");
  // Only target.bin remains in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace ostrel
