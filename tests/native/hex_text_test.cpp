// The whole data as hex text without holding the text whole: written to a stream
// in pieces, read from a stream in pieces, and read into an empty editor as a
// block that becomes its data. Each must give what the plain forms give, across
// piece sizes and whatever the mix of clean digit blocks and separators, and
// keep the undo and size rules of the write.
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

// The text as a stream positioned after a head that is not part of it.
void SetFromStream(TCustomHexEditor& e, std::string_view text) {
  TMemoryStream stream;
  stream.Write("0123", 4);
  stream.Write(text.data(), static_cast<int64_t>(text.size()));
  stream.SetPosition(4);
  e.SetDataAsHexText(stream);
}

TEST_F(EditorTest, HexTextReadFromAStreamDecodesToTheSameBytes) {
  constexpr size_t kPiece = 1 << 20;  // the stream is read a piece at a time
  std::mt19937 random(2024);
  std::vector<std::string> texts = {"", "A", "0a1B\r\n", std::string(64, 'F') + "0", "A-B"};
  for (size_t length : {31u, 1000u, 70000u}) texts.push_back(MixedText(random, length));
  // Pairs cut by the end of a piece, with and without separators around the cut.
  for (std::string tail : {"7", "-7", "7-8", "78"})
    texts.push_back(std::string(kPiece - 1, 'C') + tail + MixedText(random, kPiece + 9));
  for (bool swap : {false, true}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(::testing::Message() << "swap " << swap << ", " << text.size() << " characters");
      SetData(editor, Sequence(40));
      editor.SetSwapNibbles(swap);
      SetFromStream(editor, text);
      EXPECT_EQ(DataOf(editor), Decoded(text, swap));
      EXPECT_EQ(editor.UndoDescription(), "Replace Selection");
      editor.Undo();
      EXPECT_EQ(DataOf(editor), Sequence(40));
    }
  }
}

// What an edit leaves behind that a user or a program can see.
struct EditorState {
  Bytes data;
  int32_t selAnchor, selFirst, selLast, col, row;
  bool modified;
  int32_t undoCount;
  std::string undoDescription;
  bool canRedo;
  int changes;
  friend bool operator==(const EditorState&, const EditorState&) = default;
};

EditorState StateOf(TCustomHexEditor& e, int changes) {
  return {DataOf(e), e.SelAnchor(), e.SelFirst(), e.SelLast(), e.Col(), e.Row(), e.Modified(),
          e.UndoStorage().Count(), e.UndoDescription(), e.CanRedo(), changes};
}

void PrintTo(const EditorState& s, std::ostream* out) {
  *out << s.data.size() << " bytes, selection " << s.selAnchor << " " << s.selFirst << ".."
       << s.selLast << ", caret " << s.col << "," << s.row << ", modified " << s.modified
       << ", undo " << s.undoCount << " \"" << s.undoDescription << "\", redo " << s.canRedo
       << ", " << s.changes << " changes";
}

// Hex text written into an empty editor becomes its data without a copy; it
// must come to exactly what the write's rule says: the decoded bytes inserted
// at the caret by ReplaceSelection. The same edit is done both ways, in editors
// side by side, and compared after the edit, its undo and its redo.
TEST_F(EditorTest, HexTextIntoAnEmptyEditorIsTheInsertionOfItsBytes) {
  std::mt19937 random(7);
  std::vector<std::string> texts = {"", "A", "zz G7", "0a1B\r\n", "0a1B2", "A-B"};
  for (size_t length : {33u, 1000u, 70001u}) texts.push_back(MixedText(random, length));
  int changes = 0, referenceChanges = 0;
  platform::headless::RecordingWindow otherWindow;
  otherWindow.SetClientRect({0, 0, 800, 600});
  TCustomHexEditor reference;
  reference.AttachWindow(&otherWindow);
  editor.OnChange = [&](TObject*) { ++changes; };
  reference.OnChange = [&](TObject*) { ++referenceChanges; };
  for (const std::string& text : texts) {
    for (int variant = 0; variant < 8; ++variant) {
      const bool swap = variant & 1, enabled = variant & 2, streamed = variant & 4;
      SCOPED_TRACE(::testing::Message() << text.size() << " characters, swap " << swap
                                        << ", enabled " << enabled << ", streamed " << streamed);
      for (TCustomHexEditor* e : {&editor, &reference}) {
        SetData(*e, {});
        e->SetSwapNibbles(swap);
        e->SetEnabled(enabled);
      }
      changes = referenceChanges = 0;
      if (streamed) SetFromStream(editor, text);
      else editor.SetDataAsHexText(std::string_view(text));
      const Bytes bytes = Decoded(text, swap);
      reference.ReplaceSelection(bytes.data(), static_cast<int32_t>(bytes.size()));
      EXPECT_EQ(StateOf(editor, changes), StateOf(reference, referenceChanges));
      editor.Undo();
      reference.Undo();
      EXPECT_EQ(StateOf(editor, changes), StateOf(reference, referenceChanges));
      editor.Redo();
      reference.Redo();
      EXPECT_EQ(StateOf(editor, changes), StateOf(reference, referenceChanges));
    }
  }
  reference.AttachWindow(nullptr);
  editor.OnChange = nullptr;
}

struct HexTextWriteCase {
  const char* what;
  Bytes before;
  bool noSizeChange;
  const char* text;
  Bytes after;
  const char* undoDescription;  // null: refused, nothing recorded
};

// The write replaces everything, through the gate and the trimming of
// ReplaceSelection, whether the editor held data or not.
TEST_F(EditorTest, HexTextWriteKeepsTheUndoAndSizeRules) {
  const HexTextWriteCase cases[] = {
      {"empty: inserted", {}, false, "0a 1B2", {0x0A, 0x1B}, "Insert Buffer"},
      {"empty, no digits: no edit", {}, false, "zz G7", {}, nullptr},
      {"empty under NoSizeChange: refused", {}, true, "0a1B", {}, nullptr},
      {"data: replaced", Sequence(5), false, "AABB", {0xAA, 0xBB}, "Replace Selection"},
      {"data, by nothing", Sequence(2), false, "", {}, "Replace Selection"},
      {"NoSizeChange, shorter: overwrites the front", Sequence(5), true, "AA-BB",
       {0xAA, 0xBB, 2, 3, 4}, "Replace Selection"},
      {"NoSizeChange, longer: trimmed", Sequence(2), true, "AABBCC", {0xAA, 0xBB},
       "Replace Selection"},
      {"NoSizeChange, by nothing: refused", Sequence(2), true, "", Sequence(2), nullptr},
  };
  int changes = 0;
  editor.OnChange = [&](TObject*) { ++changes; };
  for (const HexTextWriteCase& c : cases) {
    for (bool streamed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", streamed " << streamed);
      SetData(editor, c.before);
      editor.SetNoSizeChange(c.noSizeChange);
      changes = 0;
      if (streamed) SetFromStream(editor, c.text);
      else editor.SetDataAsHexText(c.text);
      EXPECT_EQ(DataOf(editor), c.after);
      const bool recorded = c.undoDescription != nullptr;
      EXPECT_EQ(editor.UndoStorage().Count(), recorded ? 1 : 0);
      EXPECT_EQ(editor.Modified(), recorded);
      EXPECT_EQ(changes, recorded ? 1 : 0);
      if (!recorded) continue;
      EXPECT_EQ(editor.UndoDescription(), c.undoDescription);
      editor.Undo();
      EXPECT_EQ(DataOf(editor), c.before);
      EXPECT_FALSE(editor.Modified());
    }
  }
  editor.SetNoSizeChange(false);
  editor.OnChange = nullptr;
}

}  // namespace
}  // namespace ostrel::testing
