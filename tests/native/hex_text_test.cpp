// The whole data as hex text without holding the text whole: written to a stream
// in pieces, and read from a moved text decoded in its own buffer. Each must give
// what the plain forms give, across piece sizes and whatever the mix of clean
// digit blocks and separators.
#include <random>
#include <string>

#include "hexeditor/hex_codec.h"
#include "tests/native/hex_editor_fixture.h"
#include "vcl/streams.h"

namespace ostrel::testing {
namespace {

// Runs of clean digits (long enough for the vector blocks) between separators and
// stray digits, so that pairs span separators and blocks start at odd offsets.
std::string MixedText(std::mt19937& random, size_t length) {
  static const char kDigits[] = "0123456789abcdefABCDEF";
  static const char kOthers[] = " \r\n-xG\x80\xff";
  std::string text;
  while (text.size() < length) {
    size_t run = random() % 3 == 0 ? random() % 5 : 16 + random() % 80;
    for (size_t i = 0; i < run; ++i) text += kDigits[random() % 22];
    text += kOthers[random() % 8];
    if (random() % 4 == 0) text += '\0';
  }
  return text;
}

Bytes Decoded(std::string_view text, bool swap) {
  Bytes bytes(text.size() / 2 + 1);
  size_t written = 0;
  portable::HexTextToBytes(text.data(), bytes.data(), text.size(), swap, written);
  bytes.resize(written);
  return bytes;
}

TEST_F(EditorTest, HexTextWrittenInPiecesIsTheWholeText) {
  constexpr int kPiece = 256 * 1024;
  for (int size : {0, 1, 17, kPiece - 1, kPiece, kPiece + 1, 2 * kPiece + 3}) {
    for (bool swap : {false, true}) {
      SCOPED_TRACE(::testing::Message() << size << " bytes, swap " << swap);
      SetData(editor, Sequence(size, size));
      editor.SetSwapNibbles(swap);
      TMemoryStream stream;
      stream.Write("head", 4);  // written from the stream's position on
      editor.WriteDataAsHexText(stream);
      const std::string text(reinterpret_cast<const char*>(stream.Memory()),
                             static_cast<size_t>(stream.Size()));
      EXPECT_EQ(text, "head" + editor.DataAsHexText());
    }
  }
}

TEST_F(EditorTest, AMovedHexTextDecodesInItsOwnBufferToTheSameBytes) {
  std::mt19937 random(2024);
  std::vector<std::string> texts = {"", "A", "0a1B\r\n", std::string(64, 'F') + "0", "A-B"};
  for (size_t length : {31u, 32u, 33u, 1000u, 70000u}) texts.push_back(MixedText(random, length));
  for (bool swap : {false, true}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(::testing::Message() << "swap " << swap << ", " << text.size() << " characters");
      SetData(editor, Sequence(40));
      editor.SetSwapNibbles(swap);
      std::string moved = text;
      editor.SetDataAsHexText(std::move(moved));
      EXPECT_EQ(DataOf(editor), Decoded(text, swap));
      EXPECT_EQ(editor.UndoDescription(), "Replace Selection");
      editor.Undo();
      EXPECT_EQ(DataOf(editor), Sequence(40));
    }
  }
}

}  // namespace
}  // namespace ostrel::testing
