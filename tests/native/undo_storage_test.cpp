// The undo storage: record layout and sizes, what an undo restores, trimming by
// MaxUndo, the one-level redo, combined entries, and damaged streams.
#include <gtest/gtest.h>

#include <cstring>

#include "hex_editor_fixture.h"

namespace ostrel::testing {
namespace {

int32_t Read32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

class UndoTest : public EditorTest {
 protected:
  int64_t StreamSize() { return editor.UndoStorage().Size(); }
  const uint8_t* Stream() { return editor.UndoStorage().Memory(); }
};

TEST_F(UndoTest, ChangeByteRecordAndItsUndo) {
  SetData(editor, Sequence(40));
  editor.SetByteModified(5, true);
  TGridCoord first = editor.CellAtPosition(5, false);
  editor.MoveCaret(first.X + 1, first.Y);  // the second digit of byte 5
  editor.SetTranslation(tkMac);
  editor.ChangeByte(5, 0xEE, "", first.Y, 5);
  ASSERT_EQ(StreamSize(), 28);
  const uint8_t* r = Stream();
  EXPECT_EQ(Read32(r), 28);
  uint16_t flags = static_cast<uint16_t>(r[4] | (r[5] << 8));
  EXPECT_EQ(flags, (1u << ukChangeByte) | ufByteModified | ufSecondDigit);
  EXPECT_EQ(Read32(r + 6), 5);   // caret position
  EXPECT_EQ(Read32(r + 10), 5);  // Pos
  EXPECT_EQ(Read32(r + 14), 1);  // Count
  EXPECT_EQ(Read32(r + 18), 0);  // ReplCount
  EXPECT_EQ(r[22], tkMac);
  EXPECT_EQ(r[23], 5);  // the old byte
  EXPECT_EQ(Read32(r + 24), 28);
  EXPECT_TRUE(editor.Modified());
  EXPECT_EQ(editor.UndoDescription(), "Change Byte");

  editor.MoveCaret(2, 3);
  editor.SetTranslation(tkAsIs);
  editor.SetByteModified(5, false);
  editor.Undo();
  EXPECT_EQ(editor.Data(5), 5);
  EXPECT_TRUE(editor.IsByteModified(5));
  EXPECT_FALSE(editor.Modified());
  EXPECT_EQ(editor.Current(), (TGridCoord{first.X + 1, first.Y}));
  EXPECT_EQ(editor.Translation(), tkMac);
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_TRUE(editor.CanRedo());
  EXPECT_EQ(editor.RedoDescription(), "Change Byte");
}

TEST_F(UndoTest, RecordSizesWithAndWithoutSelection) {
  SetData(editor, Sequence(40));
  editor.SetSelStart(3);
  editor.SetSelEnd(3);
  editor.ChangeByte(7, 8, "", 2, 7);
  EXPECT_EQ(StreamSize(), 40);  // a selection block came with it

  SetData(editor, Sequence(40));
  editor.SetSelStart(10);
  editor.DeleteSelection();  // the byte under the caret
  EXPECT_EQ(StreamSize(), 28);
  EXPECT_EQ(editor.UndoDescription(), "Remove Data");

  SetData(editor, Sequence(40));
  editor.SetSelStart(12);
  editor.SetSelEnd(8);
  editor.DeleteSelection("Cut");
  ASSERT_EQ(StreamSize(), 44);
  EXPECT_EQ(std::memcmp(Stream() + 23, Sequence(5, 8).data(), 5), 0);
  EXPECT_EQ(Read32(Stream() + 28), 8);   // SelFirst
  EXPECT_EQ(Read32(Stream() + 32), 12);  // SelLast
  EXPECT_EQ(Read32(Stream() + 36), 12);  // SelAnchor
  EXPECT_EQ(editor.UndoDescription(), "Cut");
  EXPECT_EQ(editor.DataSize(), 35);
  editor.Undo();
  EXPECT_EQ(DataOf(editor), Sequence(40));
  EXPECT_EQ(editor.SelFirst(), 8);
  EXPECT_EQ(editor.SelLast(), 12);
  EXPECT_EQ(editor.SelAnchor(), 12);
}

TEST_F(UndoTest, MaxUndoDropsTheOldestBeforeEachAppend) {
  SetData(editor, Sequence(40));
  editor.SetMaxUndo(100);
  for (int i = 0; i < 10; ++i) {
    editor.ChangeByte(editor.Data(i), 0xF0, "", 2, i);
    EXPECT_LE(editor.UndoStorage().Count(), 4);
  }
  EXPECT_EQ(editor.UndoStorage().Count(), 4);
  EXPECT_EQ(StreamSize(), 112);
  for (int i = 0; i < 4; ++i) editor.Undo();
  EXPECT_FALSE(editor.CanUndo());
  Bytes expected = Sequence(40);
  for (int i = 0; i < 6; ++i) expected[static_cast<size_t>(i)] = 0xF0;  // beyond the history
  EXPECT_EQ(DataOf(editor), expected);
}

TEST_F(UndoTest, RedoIsOneLevelDeep) {
  SetData(editor, Sequence(10));
  editor.ChangeByte(1, 0xA1, "", 2, 1);
  editor.ChangeByte(2, 0xA2, "", 2, 2);
  editor.Undo();
  editor.Undo();
  EXPECT_EQ(DataOf(editor), Sequence(10));
  editor.Redo();  // only the second undo comes back
  EXPECT_EQ(editor.Data(1), 0xA1);
  EXPECT_EQ(editor.Data(2), 2);
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_TRUE(editor.CanUndo());
  EXPECT_TRUE(editor.Modified());
  editor.Undo();  // the redone step is the newest record again
  EXPECT_EQ(editor.Data(1), 1);
  EXPECT_TRUE(editor.CanRedo());
  editor.Undo();  // nothing left: the redo step stays
  EXPECT_TRUE(editor.CanRedo());
  editor.ChangeByte(3, 0, "", 2, 3);  // a new edit drops it
  EXPECT_FALSE(editor.CanRedo());
}

TEST_F(UndoTest, UndoAndRedoOfEveryKind) {
  struct Step {
    const char* name;
    std::function<void(TCustomHexEditor&)> edit;
  };
  const uint8_t four[] = {0xC0, 0xC1, 0xC2, 0xC3};
  const Step steps[] = {
      {"insert", [&](TCustomHexEditor& e) { e.InsertBuffer(four, 4, 10); }},
      {"append", [&](TCustomHexEditor& e) { e.AppendBuffer(four, 4); }},
      {"replace", [&](TCustomHexEditor& e) {
         e.SetSelStart(5);
         e.SetSelEnd(9);
         e.ReplaceSelection(four, 2);
       }},
      {"delete", [&](TCustomHexEditor& e) {
         e.SetSelStart(0);
         e.SetSelEnd(30);
         e.DeleteSelection();
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    SetData(editor, Sequence(40));
    step.edit(editor);
    Bytes after = DataOf(editor);
    editor.Undo();
    EXPECT_EQ(DataOf(editor), Sequence(40));
    EXPECT_FALSE(editor.Modified());
    editor.Redo();
    EXPECT_EQ(DataOf(editor), after);
    EXPECT_TRUE(editor.Modified());
    editor.Undo();
    EXPECT_EQ(DataOf(editor), Sequence(40));
  }
}

#ifndef _WIN32  // holds Shift down through the scripted key state
// Undoing an append cuts the data back; a selection that survives the caret move
// (Shift held while extending) must not reach beyond the data that remains.
TEST_F(UndoTest, UndoneAppendLeavesNoSelectionBeyondTheData) {
  const uint8_t four[] = {0xC0, 0xC1, 0xC2, 0xC3};
  for (int size : {0, 20}) {
    SCOPED_TRACE(size);
    SetData(editor, Sequence(size));
    editor.AppendBuffer(four, 4);
    platform::headless::Scripted().SetKeyDown(platform::VK_Shift, true);
    editor.HandleKey(ssShift, platform::VK_Shift);
    editor.Undo();
    platform::headless::Scripted().SetKeyDown(platform::VK_Shift, false);
    EXPECT_EQ(editor.DataSize(), size);
    EXPECT_LT(editor.SelLast(), editor.DataSize());
    EXPECT_LT(editor.SelAnchor(), editor.DataSize());
  }
}
#endif

// The caret was recorded on the append position of a full row in insert mode. The
// undo brings insert mode back before it places the caret, so the append row is
// there again and the caret goes back onto it.
TEST_F(UndoTest, UndoRestoresTheInsertModeBeforeTheCaret) {
  const uint8_t one[] = {0xC0};
  for (bool inChar : {false, true}) {
    SCOPED_TRACE(inChar);
    SetData(editor, Sequence(32));
    editor.SetInsertMode(true);
    editor.MoveCaretToPosition(32, inChar);
    editor.AppendBuffer(one, 1);
    editor.SetInsertMode(false);
    editor.Undo();
    EXPECT_EQ(editor.DataSize(), 32);
    EXPECT_TRUE(editor.InsertMode());
    EXPECT_EQ(CaretCellPos(), 32);
    EXPECT_EQ(editor.InCharPane(), inChar);
  }
}

TEST_F(UndoTest, CombinedEntryUndoesItsStepsAsOne) {
  SetData(editor, Sequence(40));
  editor.ChangeByte(0, 0x11, "", 2, 0);
  editor.SetSelStart(4);
  editor.SetSelEnd(7);
  editor.DeleteSelection();
  const uint8_t moved[] = {4, 5, 6, 7};
  editor.InsertBuffer(moved, 4, 20);
  editor.CombineUndo(2, "Data Moved");
  EXPECT_EQ(editor.UndoDescription(), "Data Moved");
  EXPECT_EQ(editor.UndoStorage().Count(), 4);
  editor.Undo();
  Bytes expected = Sequence(40);
  expected[0] = 0x11;
  EXPECT_EQ(DataOf(editor), expected);
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.UndoDescription(), "Change Byte");

  // Undoing a step above a combined entry names the combined entry again.
  SetData(editor, Sequence(40));
  editor.ChangeByte(0, 0x11, "", 2, 0);
  editor.ChangeByte(1, 0x12, "", 2, 1);
  editor.CombineUndo(2, "Data Moved");
  editor.ChangeByte(2, 0x13, "", 2, 2);
  editor.Undo();
  EXPECT_EQ(editor.UndoDescription(), "Data Moved");
  // A combination claiming more steps than there are undoes what is there.
  editor.CombineUndo(50, "");
  editor.Undo();
  EXPECT_EQ(DataOf(editor), Sequence(40));
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(UndoTest, BookmarksFollowInsertionsAndRemovals) {
  SetData(editor, Sequence(40));
  editor.ToggleBookmark(1, 30, false);
  editor.ToggleBookmark(2, 5, true);
  editor.ToggleBookmark(3, 39, false);
  const uint8_t two[] = {0, 0};
  editor.InsertBuffer(two, 2, 10);
  EXPECT_EQ(editor.Bookmarks()[1].Position, 32);
  EXPECT_EQ(editor.Bookmarks()[2].Position, 5);
  EXPECT_EQ(editor.Bookmarks()[3].Position, 41);  // still on its byte at the end
  editor.Undo();
  EXPECT_EQ(editor.Bookmarks()[1].Position, 30);
  EXPECT_EQ(editor.Bookmarks()[3].Position, 39);
  // Growing a selection by replacement moves the bookmarks behind it.
  editor.SetSelStart(10);
  editor.SetSelEnd(11);
  const uint8_t five[] = {1, 2, 3, 4, 5};
  editor.ReplaceSelection(five, 5);
  EXPECT_EQ(editor.Bookmarks()[1].Position, 33);
  editor.Undo();
  EXPECT_EQ(editor.Bookmarks()[1].Position, 30);
}

// A bookmark on a removed byte is not left pointing past the end (where a later
// append would put it on a new byte), and the undo puts it back where it was.
TEST_F(UndoTest, BookmarksOnRemovedBytesComeBackWithTheUndo) {
  SetData(editor, Sequence(10));
  editor.ToggleBookmark(1, 9, false);
  editor.SetSelStart(5);
  editor.SetSelEnd(9);
  editor.DeleteSelection();
  EXPECT_EQ(editor.Bookmarks()[1].Position, -1);
  const uint8_t more[] = {1, 2, 3, 4, 5, 6};
  editor.AppendBuffer(more, 6);
  EXPECT_EQ(editor.Bookmarks()[1].Position, -1);
  editor.Undo();
  editor.Undo();
  EXPECT_EQ(editor.Bookmarks()[1].Position, 9);

  // Inside the data: a bookmark in the removed range returns to its byte.
  SetData(editor, Sequence(20));
  editor.ToggleBookmark(2, 6, true);
  editor.ToggleBookmark(3, 12, false);
  editor.SetSelStart(5);
  editor.SetSelEnd(9);
  editor.DeleteSelection();
  EXPECT_EQ(editor.Bookmarks()[3].Position, 7);
  editor.Undo();
  EXPECT_EQ(editor.Bookmarks()[2], (THexBookmark{6, 1}));
  EXPECT_EQ(editor.Bookmarks()[3].Position, 12);
}

// A shrinking replacement: the bookmark in the dropped tail comes back to its byte,
// those behind the replacement move back by what it dropped.
TEST_F(UndoTest, BookmarksInTheDroppedTailOfAReplacementComeBack) {
  SetData(editor, Sequence(40));
  editor.ToggleBookmark(1, 13, false);
  editor.ToggleBookmark(2, 15, false);
  editor.ToggleBookmark(3, 30, false);
  editor.ToggleBookmark(4, 11, false);
  editor.SetSelStart(10);
  editor.SetSelEnd(14);
  const uint8_t two[] = {0xAA, 0xBB};
  editor.ReplaceSelection(two, 2);
  EXPECT_EQ(editor.Bookmarks()[2].Position, 12);
  EXPECT_EQ(editor.Bookmarks()[3].Position, 27);
  editor.Undo();
  EXPECT_EQ(editor.Bookmarks()[1].Position, 13);
  EXPECT_EQ(editor.Bookmarks()[2].Position, 15);
  EXPECT_EQ(editor.Bookmarks()[3].Position, 30);
  EXPECT_EQ(editor.Bookmarks()[4].Position, 11);
}

// Damaged streams: the newest record cannot be read, so the history is empty.
TEST_F(UndoTest, DamagedStreamsAreTreatedAsEmpty) {
  struct Damage {
    const char* name;
    std::function<void(TMemoryStream&)> apply;
  };
  auto put32 = [](TMemoryStream& s, int64_t at, int32_t v) { std::memcpy(s.Memory() + at, &v, 4); };
  const Damage damages[] = {
      {"trailing length too large", [&](TMemoryStream& s) { put32(s, s.Size() - 4, 1000); }},
      {"trailing length too small", [&](TMemoryStream& s) { put32(s, s.Size() - 4, 12); }},
      {"leading length differs", [&](TMemoryStream& s) { put32(s, s.Size() - 44, 40); }},
      {"truncated", [&](TMemoryStream& s) { s.SetSize(s.Size() - 3); }},
      {"no kind bit", [&](TMemoryStream& s) { s.Memory()[s.Size() - 40] = 0; s.Memory()[s.Size() - 39] = 0; }},
      {"position beyond the data", [&](TMemoryStream& s) { put32(s, s.Size() - 34, 1000000); }},
      {"count mismatch", [&](TMemoryStream& s) { put32(s, s.Size() - 30, 7); }},
      {"negative count", [&](TMemoryStream& s) { put32(s, s.Size() - 30, -5); }},
      {"garbage", [&](TMemoryStream& s) { std::memset(s.Memory(), 0xFF, static_cast<size_t>(s.Size())); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    SetData(editor, Sequence(40));
    editor.SetSelStart(12);
    editor.SetSelEnd(8);
    editor.DeleteSelection();  // a 44-byte record holding 5 bytes and a selection
    ASSERT_EQ(StreamSize(), 44);
    Bytes before = DataOf(editor);
    d.apply(editor.UndoStorage());
    editor.Undo();
    EXPECT_EQ(DataOf(editor), before);
    EXPECT_FALSE(editor.CanUndo());
    editor.Undo();
    editor.Redo();
    EXPECT_EQ(DataOf(editor), before);
  }
}

TEST_F(UndoTest, ResetDropsHistoryAndRedo) {
  SetData(editor, Sequence(10));
  editor.ChangeByte(1, 2, "", 2, 1);
  editor.ChangeByte(2, 3, "", 2, 2);
  editor.Undo();
  editor.ResetUndo();
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.UndoDescription(), "");
  EXPECT_EQ(StreamSize(), 0);
}

}  // namespace
}  // namespace ostrel::testing
