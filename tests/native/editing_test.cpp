// The editing operations, the whole data as hex text, and typing a character into
// the character pane.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

// Four distinct bytes, D0 to D3, so a test can see which of them landed where.
const uint8_t kFour[] = {0xD0, 0xD1, 0xD2, 0xD3};

class EditingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.OnChange = [this](TObject*) { ++changes; };
  }
  // Counts each OnChange call, so a test can check that a refused edit reports none and an
  // accepted one reports exactly one.
  int changes = 0;
};

TEST_F(EditingTest, EmptyDataTakesOnlyInsertionsAndAppends) {
  using Edit = std::function<void(TCustomHexEditor&)>;
  const std::pair<const char*, Edit> refused[] = {
      {"ChangeByte", [](TCustomHexEditor& e) { e.ChangeByte(0, 1, "", 2, 0); }},
      {"DeleteSelection", [](TCustomHexEditor& e) { e.DeleteSelection(); }},
      {"Delete", [](TCustomHexEditor& e) { e.DeleteChar(false); }},
      {"Backspace", [](TCustomHexEditor& e) { e.DeleteChar(true); }},
  };
  // Each refused edit starts from fresh empty data, so one case cannot leave state for the next;
  // none may change the size, mark the data modified, add an undo step or fire OnChange.
  for (const auto& [name, edit] : refused) {
    SCOPED_TRACE(name);
    SetData(editor, {});
    changes = 0;
    edit(editor);
    EXPECT_EQ(editor.DataSize(), 0);
    EXPECT_FALSE(editor.Modified());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(changes, 0);
  }
  // Inserting 2 bytes at 0 and then appending the other 2 builds D0..D3 from nothing, so growing
  // is the one way out of empty data.
  SetData(editor, {});
  editor.InsertBuffer(kFour, 2, 0);
  editor.AppendBuffer(kFour + 2, 2);
  EXPECT_EQ(DataOf(editor), Bytes(kFour, kFour + 4));
  SetData(editor, {});
  editor.ReplaceSelection(kFour, 3);  // inserts at the caret
  EXPECT_EQ(DataOf(editor), Bytes(kFour, kFour + 3));
}

TEST_F(EditingTest, NoSizeChangeRefusesSizeChangesAndTrimsReplacements) {
  using Edit = std::function<void(TCustomHexEditor&)>;
  const std::pair<const char*, Edit> refused[] = {
      {"InsertBuffer", [](TCustomHexEditor& e) { e.InsertBuffer(kFour, 4, 3); }},
      {"AppendBuffer", [](TCustomHexEditor& e) { e.AppendBuffer(kFour, 4); }},
      {"DeleteSelection", [](TCustomHexEditor& e) { e.DeleteSelection(); }},
      {"Delete", [](TCustomHexEditor& e) { e.DeleteChar(false); }},
      {"Backspace", [](TCustomHexEditor& e) { e.DeleteChar(true); }},
      {"replace by nothing", [](TCustomHexEditor& e) {
         // Replacing 3..5 by zero bytes would shrink the data, so under NoSizeChange it counts as
         // a size change too.
         e.SetSelStart(3);
         e.SetSelEnd(5);
         e.ReplaceSelection(kFour, 0);
       }},
  };
  for (const auto& [name, edit] : refused) {
    SCOPED_TRACE(name);
    SetData(editor, Sequence(20));
    editor.SetNoSizeChange(true);
    // The caret at 5 gives Delete and Backspace a byte to remove, so NoSizeChange is the only
    // reason nothing happens.
    editor.SetSelStart(5);
    edit(editor);
    EXPECT_EQ(DataOf(editor), Sequence(20));
    EXPECT_FALSE(editor.Modified());
    EXPECT_FALSE(editor.CanUndo());
    editor.SetNoSizeChange(false);
  }
  SetData(editor, Sequence(20));
  editor.SetNoSizeChange(true);
  editor.SetSelStart(9);
  editor.SetSelEnd(5);  // 5 bytes, 5 .. 9
  // Under NoSizeChange a shorter replacement overwrites only its own length: 5..7 become D0 D1 D2,
  // and 8 and 9 keep their bytes.
  editor.ReplaceSelection(kFour, 3);
  Bytes expected = Sequence(20);
  std::copy(kFour, kFour + 3, expected.begin() + 5);
  EXPECT_EQ(DataOf(editor), expected);
  const uint8_t seven[] = {1, 1, 1, 1, 1, 1, 1};
  editor.SetSelStart(10);
  editor.SetSelEnd(14);
  // A longer replacement is trimmed to the selection: 5 of the 7 bytes land on 10..14, and the
  // size stays 20.
  editor.ReplaceSelection(seven, 7);
  std::fill(expected.begin() + 10, expected.begin() + 15, 1);
  EXPECT_EQ(DataOf(editor), expected);
}

TEST_F(EditingTest, ChangeByteWritesMarksAndRepaintsItsCells) {
  SetData(editor, Sequence(40));
  // The old byte comes first, then the new one; both are 7 here, so there is no undo step and no
  // modified flag.
  editor.ChangeByte(7, 7, "", 2, 7);  // equal bytes: nothing
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.Modified());
  window.ClearRecords();
  changes = 0;
  editor.ChangeByte(20, 0x41, "", 3, 20);
  EXPECT_EQ(editor.Data(20), 0x41);
  EXPECT_TRUE(editor.IsByteModified(20));
  EXPECT_EQ(changes, 1);
  // Only cells in the passed row 3 are repainted, three rectangles in all.
  ASSERT_EQ(window.Invalidations().size(), 3u);
  EXPECT_EQ(window.Invalidations()[0].rect, editor.CellRect(10, 3));
  EXPECT_EQ(window.Invalidations()[1].rect, editor.CellRect(11, 3));
  EXPECT_EQ(window.Invalidations()[2].rect, editor.CellRect(39, 3));
  // Position 40 is one past the last of 40 bytes; the refused call adds no undo record, so the
  // count stays at the single one from position 20.
  EXPECT_THROW(editor.ChangeByte(0, 1, "", 2, 40), EHexException);
  EXPECT_EQ(editor.UndoStorage().Count(), 1);
}

TEST_F(EditingTest, InsertAppendAndReplaceLeaveSelectionAndCaret) {
  SetData(editor, Sequence(100));
  editor.InsertBuffer(kFour, 4, 10);
  // Inserting 4 bytes at 10 selects them, 10..13, anchored at 10, with the caret on the last
  // inserted byte.
  EXPECT_EQ(editor.SelAnchor(), 10);
  EXPECT_EQ(editor.SelFirst(), 10);
  EXPECT_EQ(editor.SelLast(), 13);
  EXPECT_EQ(editor.CaretPos(), 13);

  SetData(editor, Sequence(100));
  editor.AppendBuffer(kFour, 4);
  // Appending selects the new bytes 100..103 but puts the caret on the first of them.
  EXPECT_EQ(editor.SelFirst(), 100);
  EXPECT_EQ(editor.SelLast(), 103);
  EXPECT_EQ(editor.CaretPos(), 100);
  EXPECT_EQ(editor.UndoDescription(), "Append Buffer");

  SetData(editor, Sequence(100));
  editor.SetSelStart(5);
  editor.SetSelEnd(9);
  // Replacing the 5 bytes 5..9 by 2 leaves a size of 100 - 5 + 2 = 97, and the old byte 10 moves
  // to position 7; both new bytes stay selected, with the anchor and the caret on the last.
  editor.ReplaceSelection(kFour, 2);
  EXPECT_EQ(editor.SelFirst(), 5);
  EXPECT_EQ(editor.SelLast(), 6);
  EXPECT_EQ(editor.SelAnchor(), 6);
  EXPECT_EQ(editor.CaretPos(), 6);
  EXPECT_EQ(editor.DataSize(), 97);
  EXPECT_EQ(editor.Data(5), 0xD0);
  EXPECT_EQ(editor.Data(7), 10);
  EXPECT_EQ(editor.UndoDescription(), "Replace Selection");
}

TEST_F(EditingTest, DisabledInsertChangesDataButNotSelectionOrCaret) {
  SetData(editor, Sequence(30));
  editor.SetSelStart(3);
  editor.SetEnabled(false);
  changes = 0;
  // While disabled, the editor still inserts and fires OnChange once, but the selection stays
  // unset (anchor -1) and the caret remains at 3.
  editor.InsertBuffer(kFour, 4, 10);
  EXPECT_EQ(editor.DataSize(), 34);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(editor.SelAnchor(), -1);
  EXPECT_EQ(editor.CaretPos(), 3);
}

TEST_F(EditingTest, BackspaceAndDelete) {
  SetData(editor, Sequence(20));
  editor.SetSelStart(0);
  editor.DeleteChar(true);  // at position 0: nothing
  EXPECT_EQ(editor.DataSize(), 20);

  editor.SetSelStart(7);  // overwrite mode: removes byte 6, the caret goes onto 6
  editor.DeleteChar(true);
  EXPECT_EQ(editor.DataSize(), 19);
  EXPECT_EQ(editor.Data(6), 7);
  EXPECT_EQ(CaretCellPos(), 6);

  editor.DeleteChar(false);  // Delete removes the byte under the caret
  EXPECT_EQ(editor.Data(6), 8);
  EXPECT_EQ(editor.DataSize(), 18);

  SetData(editor, Sequence(32));
  editor.SetInsertMode(true);
  editor.MoveCaretToPosition(32, false);  // the append position
  editor.DeleteChar(true);
  EXPECT_EQ(editor.DataSize(), 31);
  EXPECT_EQ(CaretCellPos(), 31);  // the new append position
  EXPECT_EQ(editor.RowCount(), 4);

  // On the append position no byte lies under the caret: neither DeleteSelection
  // nor Delete removes anything there (Delete does not reach back like Backspace).
  editor.DeleteSelection();
  editor.DeleteChar(false);
  EXPECT_EQ(editor.DataSize(), 31);
  // Only the Backspace made an undo step; the two calls at the append position added none.
  EXPECT_EQ(editor.UndoStorage().Count(), 1);
  EXPECT_EQ(CaretCellPos(), 31);
}

TEST_F(EditingTest, ReadOnlyViewDoesNotStopPrograms) {
  SetData(editor, Sequence(8));
  editor.SetReadOnlyView(true);
  // A read-only view holds only for the user: all three program edits run, 8 + 1 - 1 leaves 8
  // bytes, and each one is an undo step.
  editor.ChangeByte(0, 9, "", 2, 0);
  editor.AppendBuffer(kFour, 1);
  editor.DeleteChar(false);
  EXPECT_EQ(editor.DataSize(), 8);
  EXPECT_EQ(editor.UndoStorage().Count(), 3);
}

TEST_F(EditingTest, HexTextReadAndWrite) {
  SetData(editor, {});
  EXPECT_EQ(editor.DataAsHexText(), "");
  // Reading ignores the case of the digits and skips the line break.
  editor.SetDataAsHexText("0a1B\r\n");
  EXPECT_EQ(DataOf(editor), (Bytes{0x0A, 0x1B}));
  editor.SetDataAsHexText("00 0A-FF");  // replaces everything
  EXPECT_EQ(DataOf(editor), (Bytes{0x00, 0x0A, 0xFF}));
  EXPECT_EQ(editor.DataAsHexText(), "000AFF");
  // SwapNibbles turns each byte's two digits round in both directions: 0A is written as A0, and
  // the text 21 is read as 0x12.
  editor.SetSwapNibbles(true);
  EXPECT_EQ(editor.DataAsHexText(), "00A0FF");
  editor.SetDataAsHexText("21");
  EXPECT_EQ(DataOf(editor), (Bytes{0x12}));
  EXPECT_EQ(editor.DataAsHexText(), "21");
  editor.SetSwapNibbles(false);
  editor.SetHexLowerCase(true);
  EXPECT_EQ(editor.DataAsHexText(), "12");
  EXPECT_EQ(std::string(editor.HexDigits(), 16), "0123456789abcdef");
  editor.SetDataAsHexText("");
  EXPECT_EQ(editor.DataSize(), 0);
  EXPECT_EQ(editor.UndoDescription(), "Replace Selection");
  editor.Undo();
  EXPECT_EQ(DataOf(editor), (Bytes{0x12}));
}

struct TypingCase {
  THexTranslationKind kind;
  bool oemCode;
  uint8_t typed;
  TTypedChar result;
  uint8_t byte;
};

TEST_F(EditingTest, TypingACharacterIntoAByte) {
  // Ignored is not Rejected: the control character 0x1F is ignored under tkAsIs, while 0xE9 under
  // tkASCII and 0x7F under tkBCD are rejected. The same 0xE9 gives 0x8E under tkMac, but 0x82 when
  // an Alt code is pending.
  const TypingCase cases[] = {
      {tkAsIs, false, 'A', TTypedChar::Accepted, 'A'},
      {tkAsIs, false, 0x1F, TTypedChar::Ignored, 0},
      {tkASCII, false, 0xE9, TTypedChar::Rejected, 0},
      {tkMac, false, 0xE9, TTypedChar::Accepted, 0x8E},
      {tkBCD, false, 'A', TTypedChar::Accepted, 0xC1},
      {tkBCD, false, 0x7F, TTypedChar::Rejected, 0},
      {tkMac, true, 0xE9, TTypedChar::Accepted, 0x82},  // an Alt code: ANSI to OEM whatever the kind
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << int(c.typed));
    editor.SetTranslation(c.kind);
    editor.SetOemCodePending(c.oemCode);
    uint8_t byte = 0;
    EXPECT_EQ(editor.TypedCharToByte(c.typed, byte), c.result);
    if (c.result == TTypedChar::Accepted) {
      EXPECT_EQ(byte, c.byte);
      EXPECT_FALSE(editor.OemCodePending());
    }
  }
  // Unlike the program edits above, a character typed into a read-only view is ignored.
  editor.SetReadOnlyView(true);
  uint8_t byte = 0;
  EXPECT_EQ(editor.TypedCharToByte('A', byte), TTypedChar::Ignored);
}

TEST_F(EditingTest, TranslationAndMaskCharRepaintWhenChanged) {
  window.ClearRecords();
  // These two calls cause no repaint, while switching the mask character to 0 below repaints the
  // whole window, and with mask 0 the byte 0x0A shows as itself.
  editor.SetTranslation(tkAsIs);
  editor.SetMaskChar('.');
  EXPECT_TRUE(window.Invalidations().empty());
  editor.SetMaskChar(0);
  EXPECT_TRUE(window.WholeInvalidated());
  EXPECT_EQ(editor.ByteToChar(0x0A), 0x0A);
  editor.SetMaskChar('.');
  EXPECT_EQ(editor.ByteToChar(0x0A), '.');
  // Under tkBCD, 0xC1 and 'A' map to each other in both directions.
  editor.SetTranslation(tkBCD);
  EXPECT_EQ(editor.ByteToChar(0xC1), 'A');
  EXPECT_EQ(editor.CharToByte('A'), 0xC1);
}

// ---- failed edits ----------------------------------------------------------------------------

// Everything a failed edit must leave as it was.
struct EditorState {
  Bytes data;
  bool modified;
  int32_t undoCount;
  int64_t undoSize;
  std::string undoDescription;
  bool canRedo;
  THexBookmarks bookmarks;
  int32_t selAnchor, selFirst, selLast;
  TGridCoord caret;
  std::vector<bool> marks;
  // The defaulted comparison takes every field, so one check covers the data, the history, the
  // bookmarks, the selection, the caret and the per-byte marks.
  friend bool operator==(const EditorState&, const EditorState&) = default;
};

EditorState StateOf(TCustomHexEditor& e) {
  std::vector<bool> marks;
  // One flag per byte, so a mark that a failed edit moves or loses shows up.
  for (int32_t i = 0; i < e.DataSize(); ++i) marks.push_back(e.IsByteModified(i));
  return {DataOf(e), e.Modified(), e.UndoStorage().Count(), e.UndoStorage().Size(),
          e.UndoDescription(), e.CanRedo(), e.Bookmarks(), e.SelAnchor(), e.SelFirst(),
          e.SelLast(), e.Current(), marks};
}

// Memory runs out for any block larger than the limit while it lives.
struct MemoryLimit {
  // The limit holds from construction to destruction, so it is lifted even when a failing check
  // leaves the scope; 0 lifts it.
  explicit MemoryLimit(int64_t bytes) { TMemoryStream::LimitBlocksForTesting(bytes); }
  ~MemoryLimit() { TMemoryStream::LimitBlocksForTesting(0); }
};

TEST_F(EditingTest, AnEditThatFailsLeavesEverythingAsItWas) {
  using Edit = std::function<void(TCustomHexEditor&, const Bytes&)>;
  const std::pair<const char*, Edit> edits[] = {
      {"InsertBuffer", [](TCustomHexEditor& e, const Bytes& b) {
         e.InsertBuffer(b.data(), static_cast<int32_t>(b.size()), 100);
       }},
      {"AppendBuffer", [](TCustomHexEditor& e, const Bytes& b) {
         e.AppendBuffer(b.data(), static_cast<int32_t>(b.size()));
       }},
      {"ReplaceSelection", [](TCustomHexEditor& e, const Bytes& b) {
         e.SetSelStart(10);
         e.SetSelEnd(19);
         e.ReplaceSelection(b.data(), static_cast<int32_t>(b.size()));
       }},
      {"ReplaceSelection without selection", [](TCustomHexEditor& e, const Bytes& b) {
         e.ResetSelection(true);
         e.ReplaceSelection(b.data(), static_cast<int32_t>(b.size()));
       }},
  };
  // 256 KiB are added to 64 KiB of data under a 128 KiB block limit, so each edit must fail for
  // lack of memory.
  const Bytes big(256 << 10, 0xEE);
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    // Some history with a redo step, bookmarks, marks and a selection.
    SetData(editor, Sequence(64 << 10));
    editor.ChangeByte(editor.Data(5), 0x55, "", editor.RowOfPosition(5), 5);
    editor.ChangeByte(editor.Data(6), 0x66, "", editor.RowOfPosition(6), 6);
    // Undoing the second change leaves a redo step, which the failed edit must also keep.
    editor.Undo();
    editor.ToggleBookmark(1, 3000, false);
    editor.ToggleBookmark(2, 20, true);
    editor.MoveCaretToPosition(40, false);
    EditorState before = StateOf(editor);
    {
      MemoryLimit limit(128 << 10);  // the data cannot grow by 256 KiB
      EXPECT_THROW(edit(editor, big), EStreamError);
    }
    EditorState after = StateOf(editor);
    after.selAnchor = before.selAnchor;  // the edit's own selection step is not part of it
    after.selFirst = before.selFirst;
    after.selLast = before.selLast;
    after.caret = before.caret;
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.undoCount, before.undoCount);
    EXPECT_EQ(after.bookmarks, before.bookmarks);
    // The next Undo takes back the edit before, not bytes that were never inserted.
    editor.Undo();
    // Byte 5 is back to 5 and the size is still 64 KiB, so the step undone was the 0x55 change.
    EXPECT_EQ(editor.Data(5), 5);
    EXPECT_EQ(editor.DataSize(), 64 << 10);
  }
}

TEST_F(EditingTest, AnEditTooLargeForTheDataLeavesEverythingAsItWas) {
  SetData(editor, Sequence(1000));
  editor.ChangeByte(editor.Data(5), 0x55, "", editor.RowOfPosition(5), 5);
  editor.ToggleBookmark(1, 500, false);
  EditorState before = StateOf(editor);
  const uint8_t byte = 1;
  // More than 2^31 - 1 bytes in all: refused before a byte of the buffer is read.
  const int32_t tooMany = 0x7FFFFFFF - 999;
  EXPECT_THROW(editor.InsertBuffer(&byte, tooMany, 0), EStreamError);
  EXPECT_THROW(editor.AppendBuffer(&byte, tooMany), EStreamError);
  EXPECT_TRUE(StateOf(editor) == before);
}

// A failed undo record (the bytes a replacement saves) costs nothing either: not
// the redo step, not the oldest records, not the description.
TEST_F(EditingTest, AnUndoRecordThatCannotBeHadLeavesTheHistory) {
  SetData(editor, Sequence(512 << 10));
  editor.SetMaxUndo(64);
  editor.ChangeByte(editor.Data(1), 0x11, "", 2, 1);
  editor.ChangeByte(editor.Data(2), 0x22, "", 2, 2);
  editor.ChangeByte(editor.Data(3), 0x33, "", 2, 3);
  editor.Undo();
  // Three changes with the last one undone give a redo step and a description, both of which the
  // failed replacement must keep.
  EditorState before = StateOf(editor);
  {
    MemoryLimit limit(128 << 10);
    editor.SetSelStart(1000);
    // Replacing 300 KiB by one byte shrinks the data, yet saving those 300 KiB for undo needs a
    // block beyond the 128 KiB limit, so the call throws.
    editor.SetSelEnd(1000 + (300 << 10));  // 300 KiB to save in the record
    const uint8_t byte = 7;
    EXPECT_THROW(editor.ReplaceSelection(&byte, 1), EStreamError);
  }
  EditorState after = StateOf(editor);
  after.selAnchor = before.selAnchor;
  after.selFirst = before.selFirst;
  after.selLast = before.selLast;
  after.caret = before.caret;
  EXPECT_TRUE(after == before);
  // The redo step survived: Redo puts 0x33 back at position 3.
  editor.Redo();
  EXPECT_EQ(editor.Data(3), 0x33);
}

// Delete and Backspace change the size like every other removal: marks from the
// removed position on are discarded, so no unchanged byte shows as changed.
TEST_F(EditingTest, DeleteAndBackspaceDiscardTheMarksFromTheRemovedByteOn) {
  for (bool backspace : {false, true}) {
    SCOPED_TRACE(backspace);
    SetData(editor, Sequence(10));
    editor.ChangeByte(1, 0x11, "", 2, 1);
    editor.ChangeByte(5, 0x55, "", 2, 5);
    editor.ChangeByte(8, 0x88, "", 2, 8);
    // Delete at 3 and Backspace at 4 both remove byte 3. The mark at 1 lies before it and stays,
    // while the marks at 5 and 8 would shift to 4 and 7 and are dropped instead.
    editor.MoveCaretToPosition(backspace ? 4 : 3, false);
    editor.DeleteChar(backspace);
    EXPECT_EQ(editor.DataSize(), 9);
    EXPECT_TRUE(editor.IsByteModified(1));
    for (int32_t i = 3; i < 9; ++i) EXPECT_FALSE(editor.IsByteModified(i)) << i;
  }
}

}  // namespace
}  // namespace ostrel::testing
