// The editor's own drag natively, with the modal drag scripted: when it starts,
// how a move ends (within the editor as one undo step, elsewhere as a removal),
// the drop target following the window, and Ctrl+C, Ctrl+X and Ctrl+V.
#include <gtest/gtest.h>

#include "exchange_fixture.h"
#include "input_fixture.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

class DragTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    exchange().Reset();
    editor.SetOleDragDrop(true);
    editor.OnKeyDown = [this](TObject*, int& key, TShiftState) { reachedGrid.push_back(key); };
  }
  void TearDown() override {
    exchange().Reset();
    InputTest::TearDown();
  }
  static headless::THeadlessExchange& exchange() { return headless::HeadlessExchange(); }

  // Ten bytes with 2..3 selected.
  void TenWithTwoSelected() {
    SetData(editor, Sequence(10));
    editor.SetSelStart(2);
    editor.SetSelEnd(3);
  }
  // Presses on `from` and moves the pointer by (dx, dy) with the button held.
  void PressAndMove(platform::Point from, int dx, int dy) {
    editor.MouseDown(mbLeft, ssLeft, from.X, from.Y);
    editor.MouseMove(ssLeft, from.X + dx, from.Y + dy);
  }
  // A drag that drops the bytes into the editor itself at `position`.
  void DropIntoSelfAt(int32_t position, TDropEffect effect) {
    exchange().Drag = [this, position, effect](TDataOffer& dragged) {
      platform::Point at = MiddleOf(position);
      editor.UpdateDropMarker(at.X, at.Y);
      editor.CheckOfferedFormat(dragged, csDrop);
      TDropEffect performed = effect;
      editor.InsertFromDataObject(dragged, csDrop, performed);
      editor.HideDropMarker();
      return TDragOutcome{true, performed};
    };
  }

  std::vector<int> reachedGrid;
};

TEST_F(DragTest, ADragStartsFromAPressOnTheSelectionOnceThePointerMovesFivePixels) {
  TenWithTwoSelected();
  int drags = 0;
  bool draggingInside = false;
  exchange().Drag = [&](TDataOffer& dragged) {
    ++drags;
    draggingInside = editor.Dragging();
    // Over the editor itself its own bytes move, or are copied with Ctrl.
    EXPECT_EQ(editor.DropEffectFor(ksLeftButton), deMove);
    EXPECT_EQ(editor.DropEffectFor(ksLeftButton | ksShift), deMove);
    EXPECT_EQ(editor.DropEffectFor(ksLeftButton | ksControl), deCopy);
    TMemoryStream bytes;
    dragged.FetchBytes(ClipFormats().CF_EDITOR, bytes);
    EXPECT_EQ(BytesOf(bytes), Bytes({2, 3}));
    return TDragOutcome{};
  };
  const platform::Point on = MiddleOf(2);
  editor.MouseDown(mbLeft, ssLeft, on.X, on.Y);
  EXPECT_TRUE(editor.DragPending());
  EXPECT_EQ(editor.DragOrigin(), on);
  editor.MouseMove(ssLeft, on.X + 4, on.Y - 4);  // not yet
  EXPECT_EQ(drags, 0);
  editor.MouseMove(0, on.X + 6, on.Y);  // no button held
  EXPECT_EQ(drags, 0);
  editor.MouseMove(ssLeft, on.X + 5, on.Y);
  EXPECT_EQ(drags, 1);
  EXPECT_TRUE(draggingInside);
  EXPECT_FALSE(editor.Dragging());
  EXPECT_FALSE(editor.DragPending());
  EXPECT_FALSE(editor.PendingSelectionClick());  // the release that follows is no click
  EXPECT_EQ(DataOf(editor), Sequence(10));  // a cancelled drag changes nothing
  EXPECT_EQ(editor.SelFirst(), 2);

  // A press elsewhere selects instead; without OleDragDrop nothing drags.
  const platform::Point off = MiddleOf(7);
  PressAndMove(off, 20, 0);
  EXPECT_FALSE(editor.DragPending());
  editor.MouseUp(mbLeft, 0, off.X + 20, off.Y);
  editor.SetSelStart(2);
  editor.SetSelEnd(3);
  editor.SetOleDragDrop(false);
  PressAndMove(on, 20, 0);
  EXPECT_FALSE(editor.DragPending());
  EXPECT_EQ(drags, 1);
}

TEST_F(DragTest, AMoveWithinTheEditorIsOneUndoStepDataMoved) {
  TenWithTwoSelected();
  DropIntoSelfAt(6, deMove);
  PressAndMove(MiddleOf(2), 10, 0);
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 4, 5, 2, 3, 6, 7, 8, 9}));
  EXPECT_EQ(editor.UndoDescription(), "Data Moved");
  EXPECT_FALSE(editor.MovedWithinSelf());
  EXPECT_FALSE(editor.DropMarkerVisible());
  editor.Undo();
  EXPECT_EQ(DataOf(editor), Sequence(10));
  EXPECT_FALSE(editor.CanUndo());

  // Onto the selection itself: the marker snaps to its start and nothing moves.
  TenWithTwoSelected();
  DropIntoSelfAt(3, deMove);
  PressAndMove(MiddleOf(2), 10, 0);
  EXPECT_EQ(DataOf(editor), Sequence(10));
  EXPECT_EQ(editor.UndoDescription(), "Data Moved");

  // With Ctrl it is a copy.
  TenWithTwoSelected();
  DropIntoSelfAt(6, deCopy);
  PressAndMove(MiddleOf(2), 10, 0);
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 2, 3, 4, 5, 2, 3, 6, 7, 8, 9}));
  EXPECT_EQ(editor.UndoDescription(), "Data Dropped");
}

TEST_F(DragTest, AMoveWithinAFixedSizeEditorChangesNothingAndLeavesTheHistoryAlone) {
  TenWithTwoSelected();
  editor.ChangeByte(9, 0x99, "Change Byte", 2, 9);
  editor.ChangeByte(8, 0x88, "Change Byte", 2, 8);
  editor.SetSelStart(2);
  editor.SetSelEnd(3);
  editor.SetNoSizeChange(true);
  DropIntoSelfAt(6, deMove);
  PressAndMove(MiddleOf(2), 10, 0);
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 2, 3, 4, 5, 6, 7, 0x88, 0x99}));
  // The two byte changes are still two steps of their own.
  EXPECT_EQ(editor.UndoDescription(), "Change Byte");
  editor.Undo();
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 0x99}));
}

TEST_F(DragTest, AFailureDuringTheDragEndsItAndLosesNoBytes) {
  TenWithTwoSelected();
  // The host's change handler fails once the moved bytes are back in.
  int changes = 0;
  editor.OnChange = [&](TObject*) {
    if (++changes == 2) throw EHexException("host failure");
  };
  DropIntoSelfAt(6, deMove);
  EXPECT_THROW(PressAndMove(MiddleOf(2), 10, 0), EHexException);
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 4, 5, 2, 3, 6, 7, 8, 9}));
  EXPECT_FALSE(editor.Dragging());
  EXPECT_FALSE(editor.MovedWithinSelf());
  EXPECT_FALSE(editor.DropMarkerVisible());
  EXPECT_EQ(editor.CursorStackDepth(), 0u);

  // The system's drag fails: the error reaches the caller, the state is reset.
  editor.OnChange = nullptr;
  TenWithTwoSelected();
  exchange().Drag = [](TDataOffer&) -> TDragOutcome {
    throw EOleSysError("drag failed", static_cast<int32_t>(0x80004005));
  };
  EXPECT_THROW(PressAndMove(MiddleOf(2), 10, 0), EOleSysError);
  EXPECT_FALSE(editor.Dragging());
  EXPECT_FALSE(editor.DragPending());
  EXPECT_EQ(DataOf(editor), Sequence(10));
}

// Memory runs low after the data was loaded: no block may grow beyond 850
// bytes. Moving 600 of 1000 bytes takes them out first; the block must not be
// given up then and be needed again for putting them back in.
TEST_F(DragTest, AMoveWithinTheEditorNeedsNoNewMemoryHalfway) {
  Bytes data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i / 4);
  SetData(editor, data);
  editor.SetSelStart(5);
  editor.SetSelEnd(604);
  DropIntoSelfAt(2, deMove);
  TMemoryStream::LimitBlocksForTesting(850);
  try {
    PressAndMove(MiddleOf(6), 10, 0);
  } catch (const EStreamError& e) {
    ADD_FAILURE() << e.what();
  }
  TMemoryStream::LimitBlocksForTesting(0);
  Bytes moved(data.begin(), data.begin() + 2);
  moved.insert(moved.end(), data.begin() + 5, data.begin() + 605);
  moved.insert(moved.end(), data.begin() + 2, data.begin() + 5);
  moved.insert(moved.end(), data.begin() + 605, data.end());
  EXPECT_EQ(DataOf(editor), moved);
  EXPECT_EQ(editor.UndoDescription(), "Data Moved");
}

TEST_F(DragTest, AMoveToAnotherWindowRemovesTheSelectionWhereTheSizeMayChange) {
  struct Case {
    const char* name;
    TDragOutcome outcome;
    bool readOnly, noSizeChange;
    Bytes after;
  } cases[] = {
      {"move", {true, deMove}, false, false, {0, 1, 4, 5, 6, 7, 8, 9}},
      {"copy", {true, deCopy}, false, false, Sequence(10)},
      {"move and link", {true, deMove | deLink}, false, false, Sequence(10)},
      {"cancelled", {false, deMove}, false, false, Sequence(10)},
      {"read-only view", {true, deMove}, true, false, {0, 1, 4, 5, 6, 7, 8, 9}},
      {"fixed size", {true, deMove}, false, true, Sequence(10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TenWithTwoSelected();
    editor.SetReadOnlyView(c.readOnly);
    editor.SetNoSizeChange(c.noSizeChange);
    int drags = 0;
    exchange().Drag = [&](TDataOffer&) {
      ++drags;
      return c.outcome;
    };
    PressAndMove(MiddleOf(2), 6, 0);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(DataOf(editor), c.after);
    EXPECT_EQ(editor.UndoDescription(), c.after.size() == 8 ? "Remove Data" : "");
    editor.SetReadOnlyView(false);
    editor.SetNoSizeChange(false);
  }
}

TEST_F(DragTest, TheDropTargetIsActiveWhileTheWindowExistsAndOleDragDropIsOn) {
  TDropTargetControl* target = editor.DropTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->Active());
  editor.AttachWindow(nullptr);  // the window goes
  EXPECT_FALSE(target->Active());
  editor.SetOleDragDrop(false);
  editor.SetOleDragDrop(true);  // no window: nothing to register yet
  EXPECT_FALSE(target->Active());
  editor.AttachWindow(&window);  // a new window
  EXPECT_TRUE(target->Active());
  editor.SetOleDragDrop(false);
  EXPECT_FALSE(target->Active());
  EXPECT_EQ(static_cast<headless::THeadlessDropTarget*>(target)->Registrations(), 2);
}

TEST_F(DragTest, CtrlCCtrlXAndCtrlVWhenTheyCanAct) {
  SetData(editor, Sequence(6));
  EXPECT_NE(Press('C', ssCtrl), 0);  // nothing selected: the grid gets it
  EXPECT_NE(Press('X', ssCtrl), 0);
  EXPECT_NE(Press('V', ssCtrl), 0);  // nothing on the clipboard
  EXPECT_EQ(reachedGrid, (std::vector<int>{'C', 'X', 'V'}));
  editor.SetSelStart(1);
  editor.SetSelEnd(2);
  EXPECT_EQ(Press('C', ssCtrl), 0);
  EXPECT_EQ(Press('X', ssCtrl), 0);
  EXPECT_EQ(DataOf(editor), Bytes({0, 3, 4, 5}));
  EXPECT_EQ(editor.UndoDescription(), "Cut to Clipboard");
  At(3);
  EXPECT_EQ(Press('V', ssCtrl), 0);
  EXPECT_EQ(DataOf(editor), Bytes({0, 3, 4, 1, 2, 5}));
  EXPECT_NE(Press('V', ssCtrl | ssShift), 0);  // the modifiers must match exactly

  // Without the other formats, text on the clipboard is no reason to take Ctrl+V.
  FakeOffer text;
  text.formats = {{cfText, TextBytes("abc")}};
  exchange().SetForeignClipboard([text] { return std::make_unique<FakeOffer>(text); });
  editor.SetSupportsOtherClipFormats(false);
  reachedGrid.clear();
  EXPECT_NE(Press('V', ssCtrl), 0);
  EXPECT_EQ(reachedGrid, (std::vector<int>{'V'}));
  EXPECT_EQ(DataOf(editor), Bytes({0, 3, 4, 1, 2, 5}));
}

}  // namespace
}  // namespace ostrel::testing
