// Loading and saving the editor's data: real files over the POSIX file layer with
// its emulated sharing, and the copy's progress rule and failures through streams.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <numeric>

#include "tests/shared/file_io_contract.h"

namespace ostrel::file_io_contract {

namespace fs = std::filesystem;

Reasons SystemReasons() {
  platform::FileSystem& files = platform::Files();
  return {files.ErrorText(ENOENT), files.ErrorText(EISDIR), files.ErrorText(EBUSY),
          files.ErrorText(ENOENT), files.ErrorText(EACCES), files.ErrorText(EISDIR)};
}

const bool kCaseInsensitiveNames = false;
// Beyond 32-bit positions, whatever the machine has.
const std::vector<int64_t> kUnallocatableSizes = {int64_t{1} << 31, int64_t{1} << 40};

void MakeFolder(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }

void SetReadOnly(const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0444), 0); }

// Permissions no new file gets.
constexpr mode_t kKeptMode = 0640;

void SetKeptAttributes(const std::string& path) {
  ASSERT_EQ(::chmod(path.c_str(), kKeptMode), 0);
}

bool HasKeptAttributes(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 07777) == kKeptMode;
}

namespace {

// A memory stream that fails its transfers past a limit: Size claims more than
// Read delivers, or Write stops taking bytes.
class FailingStream : public TMemoryStream {
 public:
  int64_t claimedExtra = 0;
  int64_t writeLimit = INT64_MAX;

  int64_t Size() override { return TMemoryStream::Size() + claimedExtra; }
  int64_t Write(const void* buffer, int64_t count) override {
    int64_t room = std::max<int64_t>(0, writeLimit - Position());
    return TMemoryStream::Write(buffer, std::min(count, room));
  }
};

std::vector<int> EveryPercent() {
  std::vector<int> percents(101);
  std::iota(percents.begin(), percents.end(), 0);
  return percents;
}

TEST_F(FileIo, ProgressFollowsTheWholePercentInBothDirections) {
  const ProgressCase cases[] = {
      {0, {}},
      {1, {100}},
      {kChunk, {100}},
      {kChunk + 1, {0, 100}},
      // 12.5 and 62.5 go to the even neighbour, 37.5 too.
      {8 * kChunk, {0, 12, 25, 38, 50, 62, 75, 100}},
      {20 * kChunk, kTwentyChunkPercents},
      // Half-percent chunks: each whole percent once, whichever way its half went.
      {200 * kChunk, EveryPercent()},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<uint8_t> content = Pattern(static_cast<size_t>(c.size), 1);
    TMemoryStream source;
    source.WriteBuffer(content.data(), c.size);
    source.SetPosition(17 % (c.size + 1));  // a load reads from the start whatever the position
    progress_.clear();
    editor_.LoadFromStream(source);
    EXPECT_EQ(EditorBytes(editor_), content);
    std::vector<int> loaded = Percents();
    EXPECT_EQ(loaded, c.percents);

    TMemoryStream dest;
    std::vector<uint8_t> longer(static_cast<size_t>(c.size) + 100, 0xCC);
    dest.WriteBuffer(longer.data(), static_cast<int64_t>(longer.size()));
    progress_.clear();
    editor_.SaveToStream(dest);
    ASSERT_EQ(dest.Size(), c.size);
    EXPECT_TRUE(std::equal(content.begin(), content.end(), dest.Memory()));
    EXPECT_EQ(Percents(), loaded);
    for (const Progress& p : progress_) {
      EXPECT_EQ(p.kind, pkSave);
      EXPECT_EQ(p.name, "---");  // no file in hand: the document's name
    }
    ExpectCleanedUp();
  }
}

TEST_F(FileIo, CopiesBetweenAnyTwoStreamsFromTheSourcePosition) {
  std::vector<uint8_t> content = Pattern(3 * kChunk, 4);
  TMemoryStream source, dest;
  source.WriteBuffer(content.data(), static_cast<int64_t>(content.size()));
  source.SetPosition(kChunk / 2);
  editor_.NewFile("");
  editor_.CopyWithProgress(source, dest, pkSave);
  ASSERT_EQ(dest.Size(), static_cast<int64_t>(content.size()) - kChunk / 2);
  EXPECT_TRUE(std::equal(content.begin() + kChunk / 2, content.end(), dest.Memory()));
  EXPECT_EQ(Percents(), (std::vector<int>{0, 40, 100}));
  EXPECT_EQ(progress_[0].name, "Untitled");
}

TEST_F(FileIo, StreamFailuresLeaveTheDocumentAsItWas) {
  std::vector<uint8_t> content = Pattern(5 * kChunk, 2);
  FailingStream shortSource;
  shortSource.WriteBuffer(content.data(), 3 * kChunk + 10);
  shortSource.claimedExtra = content.size() - shortSource.CurrentSize();
  editor_.LoadFromFile(Make("doc.bin", content));
  editor_.ChangeByte(content[0], 0x31, "", 2, 0);
  const Document before = Snapshot();
  changes_ = 0;

  EXPECT_EQ(ErrorOf<EReadError>([&] { editor_.LoadFromStream(shortSource); }),
            "Stream read error");
  ExpectUnchanged(before);
  EXPECT_TRUE(editor_.IsByteModified(0));
  EXPECT_EQ(changes_, 0);
  ExpectCleanedUp();

  FailingStream refusingDest;
  refusingDest.writeLimit = 2 * kChunk + 5;
  EXPECT_EQ(ErrorOf<EWriteError>([&] { editor_.SaveToStream(refusingDest); }),
            "Stream write error");
  ExpectUnchanged(before);
  ExpectCleanedUp();
}

}  // namespace
}  // namespace ostrel::file_io_contract
