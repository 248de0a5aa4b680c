// The data buffer: construction defaults, byte access, modified flags, the insert
// mode and its guards, the PrepareUndo gate, NewFile and the busy cursor.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

// Checks the defaults of a bare TCustomHexEditor with no window attached: no data, no selection,
// an empty cursor stack and a grid of 51 columns by 3 rows.
TEST(HexEditorDefaults, StateAfterConstruction) {
  TCustomHexEditor e;
  EXPECT_FALSE(e.ShowRuler());
  EXPECT_TRUE(e.DrawGutter3D());
  EXPECT_FALSE(e.HexLowerCase());
  EXPECT_STREQ(std::string(e.HexDigits(), 16).c_str(), "0123456789ABCDEF");
  EXPECT_TRUE(e.DoubleBuffered());
  EXPECT_EQ(e.BookmarkBitmap().Width(), 200);
  EXPECT_EQ(e.BookmarkImages().Count(), 20);
  EXPECT_EQ(e.CursorStackDepth(), 0u);
  EXPECT_EQ(e.ProgressName(), "");
  EXPECT_EQ(e.MaxUndo(), 1048576);
  EXPECT_EQ(e.GutterWidth(), -1);
  EXPECT_EQ(e.OffsetFormat(), "-!10:0x|");
  EXPECT_EQ(e.Options(), goThumbTracking);
  EXPECT_FALSE(e.DefaultDrawing());
  EXPECT_EQ(e.Colors().Background(), clWindow);
  EXPECT_EQ(e.Color(), clWindow);
  EXPECT_FALSE(e.DrawGridLines());
  EXPECT_FALSE(e.ParentColor());
  EXPECT_EQ(e.BytesPerRow(), 16);
  EXPECT_EQ(e.CaretKind(), ckAuto);
  EXPECT_TRUE(e.FocusFrame());
  EXPECT_FALSE(e.SwapNibbles());
  EXPECT_EQ(e.FileName(), "---");
  EXPECT_EQ(e.Font().Name(), "Courier New");
  EXPECT_EQ(e.Font().Size(), 11);
  EXPECT_EQ(e.BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(e.NibblesPerGroup(), 4);
  EXPECT_EQ(e.BytesPerColumn(), 2);
  EXPECT_FALSE(e.Ctl3D());
  EXPECT_EQ(e.Cursor(), platform::CursorShape::IBeam);
  EXPECT_EQ(e.ModifiedBytes().Size(), 0);
  // Every bookmark slot starts at -1, as do the selection anchor and both selection ends.
  for (const THexBookmark& b : e.Bookmarks()) EXPECT_EQ(b.Position, -1);
  EXPECT_EQ(e.SelAnchor(), -1);
  EXPECT_EQ(e.SelFirst(), -1);
  EXPECT_EQ(e.SelLast(), -1);
  EXPECT_FALSE(e.ExtendingSelection());
  EXPECT_EQ(e.DefaultColWidth(), 0);
  EXPECT_EQ(e.DefaultRowHeight(), 0);
  EXPECT_EQ(e.RowHeights(0), 0);
  EXPECT_EQ(e.RowHeights(1), 0);
  EXPECT_EQ(e.ColCount(), 51);
  EXPECT_EQ(e.RowCount(), 3);
  EXPECT_EQ(e.Translation(), tkAsIs);
  EXPECT_FALSE(e.Modified());
  EXPECT_TRUE(e.FileReadOnly());
  EXPECT_EQ(e.DataSize(), 0);
  // 32 hex columns give two digit cells to each of the 16 bytes per row.
  EXPECT_EQ(e.HexColumnCount(), 32);
  EXPECT_FALSE(e.OemCodePending());
  EXPECT_EQ(e.MaskChar(), '.');
  EXPECT_TRUE(e.CaretBitmap().Empty());
  EXPECT_FALSE(e.NoSizeChange());
  EXPECT_TRUE(e.AllowInsertMode());
  EXPECT_FALSE(e.InsertFlag());
  EXPECT_TRUE(e.WantTabs());
  EXPECT_FALSE(e.ReadOnlyView());
  EXPECT_FALSE(e.HideSelection());
  EXPECT_FALSE(e.GraySelectionIfNotFocused());
  EXPECT_FALSE(e.OnLoadSaveProgress);
  EXPECT_FALSE(e.DropMarkerVisible());
  EXPECT_EQ(e.InsertSelAnchor(), -1);
  EXPECT_FALSE(e.OnChange);
  EXPECT_EQ(e.Version(), "October 25, 2002");
}

// Attaching the first window names the document "Untitled" and puts the caret at cell (2,2).
TEST_F(EditorTest, WindowCreationStartsAnUntitledDocument) {
  EXPECT_EQ(editor.FileName(), "Untitled");
  EXPECT_EQ(editor.Current(), (TGridCoord{2, 2}));
  EXPECT_EQ(editor.CharWidth(), 9);   // the headless metrics of Courier New 11
  EXPECT_EQ(editor.RowHeight(), 19);  // text height 17, plus 2
  platform::headless::RecordingWindow other;
  // Re-attaching after SetModified(true) keeps Modified, so only the first window starts a
  // document.
  editor.AttachWindow(&other);  // a second window does not start a new document
  editor.SetModified(true);
  editor.AttachWindow(&window);
  EXPECT_TRUE(editor.Modified());
}

// Data and SetData throw for -1 and for 4, one past the last byte; a SetData that succeeds neither
// sets Modified nor fires OnChange.
TEST_F(EditorTest, DataAccessChecksTheIndex) {
  SetData(editor, Sequence(4, 10));
  EXPECT_EQ(editor.Data(3), 13);
  int changes = 0;
  editor.OnChange = [&](TObject*) { ++changes; };
  editor.SetData(0, 0xAA);
  EXPECT_EQ(editor.Data(0), 0xAA);
  EXPECT_FALSE(editor.Modified());
  EXPECT_EQ(changes, 0);
  for (int32_t bad : {-1, 4}) {
    try {
      editor.Data(bad);
      ADD_FAILURE();
    } catch (const EHexException& ex) {
      EXPECT_STREQ(ex.what(), "Invalid memory index");
    }
    EXPECT_THROW(editor.SetData(bad, 1), EHexException);
  }
  EXPECT_EQ(DataOf(editor), (Bytes{0xAA, 11, 12, 13}));
  // Empty data leaves DataPointer null rather than pointing at an empty block.
  SetData(editor, {});
  EXPECT_EQ(editor.DataPointer(), nullptr);
}

// One row of the PrepareUndo table: the undo kind, whether data is loaded, NoSizeChange, the count
// and replacement count passed, and whether the step is allowed.
struct GateCase {
  int kind;
  bool hasData;
  bool noSizeChange;
  int32_t count;
  int32_t replCount;
  bool allowed;
};

// Without data, only insert, append and an empty multiple step pass. Under NoSizeChange, only byte
// changes, multiple steps and equal-length replacements pass (2 for 2, but not 1 for 2). An
// allowed step sets Modified and stores exactly one undo entry.
TEST_F(EditorTest, PrepareUndoGate) {
  const GateCase cases[] = {
      {ukChangeByte, false, false, 1, 0, false},      {ukRemoveData, false, false, 1, 0, false},
      {ukInsertBuffer, false, false, 1, 0, true},     {ukReplaceSelection, false, false, 1, 1, false},
      {ukAppendBuffer, false, false, 1, 0, true},     {ukMultiple, false, false, 0, 0, true},
      {ukMultiple, false, false, 1, 0, false},        {ukChangeByte, true, false, 1, 0, true},
      {ukRemoveData, true, false, 1, 0, true},        {ukChangeByte, true, true, 1, 0, true},
      {ukRemoveData, true, true, 1, 0, false},        {ukInsertBuffer, true, true, 1, 0, false},
      {ukAppendBuffer, true, true, 1, 0, false},      {ukReplaceSelection, true, true, 2, 2, true},
      {ukReplaceSelection, true, true, 1, 2, false},  {ukMultiple, true, true, 5, 0, true},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " data " << c.hasData << " nsc "
                                      << c.noSizeChange << " count " << c.count);
    // NoSizeChange is switched off before SetData, so the previous case's setting does not carry
    // into loading this case's data.
    editor.SetNoSizeChange(false);
    SetData(editor, c.hasData ? Sequence(8) : Bytes{});
    editor.SetNoSizeChange(c.noSizeChange);
    EXPECT_EQ(editor.PrepareUndo(c.kind, 0, c.count, c.replCount, ""), c.allowed);
    EXPECT_EQ(editor.Modified(), c.allowed);
    EXPECT_EQ(editor.UndoStorage().Count(), c.allowed ? 1 : 0);
  }
}

// 32 bytes at 16 per row make 2 data rows, plus 2 fixed rows gives 4. Insert mode adds a fifth, an
// append row where the caret may sit at 32, one past the end. Leaving insert mode drops that row,
// pulls the caret back to 31, clears the modified set and repaints the whole window.
TEST_F(EditorTest, InsertModeAddsAndDropsTheAppendRow) {
  SetData(editor, Sequence(32));
  EXPECT_EQ(editor.RowCount(), 4);
  editor.SetInsertMode(true);
  EXPECT_TRUE(editor.InsertMode());
  EXPECT_EQ(editor.RowCount(), 5);
  editor.MoveCaretToPosition(32, false);
  EXPECT_EQ(CaretCellPos(), 32);
  editor.ModifiedBytes().SetBits(3, true);
  editor.SetInsertMode(false);
  EXPECT_EQ(editor.RowCount(), 4);
  EXPECT_EQ(CaretCellPos(), 31);
  EXPECT_EQ(editor.ModifiedBytes().Size(), 0);
  EXPECT_TRUE(window.WholeInvalidated());
}

// While NoSizeChange or ReadOnlyView masks the insert flag, a relayout makes no
// append row; switching the flag off afterwards must not take a data row away.
TEST_F(EditorTest, InsertModeOffAfterALayoutWhileMasked) {
  using Step = std::function<void(TCustomHexEditor&, bool)>;
  const std::pair<const char*, Step> masks[] = {
      {"NoSizeChange", [](TCustomHexEditor& e, bool on) { e.SetNoSizeChange(on); }},
      {"ReadOnlyView", [](TCustomHexEditor& e, bool on) { e.SetReadOnlyView(on); }},
  };
  for (const auto& [name, mask] : masks) {
    SCOPED_TRACE(name);
    SetData(editor, Sequence(32));
    editor.SetInsertMode(true);
    mask(editor, true);
    // 32 bytes at 8 per row make 4 data rows; with 2 fixed rows that is 6.
    editor.SetBytesPerRow(8);  // 4 data rows, no append row while masked
    EXPECT_EQ(editor.RowCount(), 6);
    mask(editor, false);
    editor.SetInsertMode(false);
    // Still 6: no append row was added while masked, so leaving insert mode must not remove a data
    // row.
    EXPECT_EQ(editor.RowCount(), 6);
    EXPECT_EQ(editor.FixedRows(), 2);
    editor.MoveCaretToPosition(31, false);
    EXPECT_EQ(CaretCellPos(), 31);
    editor.SetBytesPerRow(16);
  }
}

// ReadOnlyView refuses to turn the insert flag on, but PrepareUndo still allows an insert.
TEST_F(EditorTest, GuardsOfTheInsertMode) {
  SetData(editor, Sequence(4));
  editor.SetReadOnlyView(true);
  editor.SetInsertMode(true);
  EXPECT_FALSE(editor.InsertFlag());
  EXPECT_TRUE(editor.PrepareUndo(ukInsertBuffer, 0, 1, 0, ""));  // programs may still edit
  editor.SetReadOnlyView(false);

  editor.SetInsertMode(true);
  editor.SetNoSizeChange(true);  // masks the insert mode, then asks it off (refused)
  EXPECT_TRUE(editor.InsertFlag());
  EXPECT_FALSE(editor.InsertMode());
  editor.SetNoSizeChange(false);  // the request now switches the insert flag off
  EXPECT_FALSE(editor.InsertFlag());
  editor.SetNoSizeChange(true);
  editor.SetAllowInsertMode(true);  // under NoSizeChange it can only become false
  EXPECT_FALSE(editor.AllowInsertMode());
  editor.SetNoSizeChange(false);

  editor.SetAllowInsertMode(true);
  editor.SetInsertMode(true);
  // Withdrawing AllowInsertMode clears an insert flag that is already on, and later requests stay
  // refused.
  editor.SetAllowInsertMode(false);
  EXPECT_FALSE(editor.InsertFlag());
  editor.SetInsertMode(true);
  EXPECT_FALSE(editor.InsertFlag());
}

// The set grows to cover the highest byte marked true: marking 5 gives size 6, and byte 6 reads
// false because it lies beyond the set.
TEST_F(EditorTest, ModifiedByteRules) {
  SetData(editor, Sequence(8));
  editor.SetByteModified(5, true);
  EXPECT_TRUE(editor.IsByteModified(5));
  EXPECT_FALSE(editor.IsByteModified(6));  // beyond the set's size
  editor.SetByteModified(20, false);       // false beyond the end does not grow
  EXPECT_EQ(editor.ModifiedBytes().Size(), 6);
  editor.SetInsertMode(true);
  EXPECT_FALSE(editor.IsByteModified(5));
  editor.ModifiedBytes().SetBits(2, true);
  // Marking byte 1 on a cleared set leaves size 2 with bit 0 off, so the bit set earlier at 2 is
  // gone.
  editor.SetByteModified(1, true);  // in insert mode the set is cleared first
  EXPECT_EQ(editor.ModifiedBytes().Size(), 2);
  EXPECT_FALSE(editor.ModifiedBytes().Bits(0));
}

// NewFile uses "Untitled" for an empty name and drops data, undo, selection and modified bytes. It
// returns to the 3-row grid with the caret at (2,2) and fires OnChange exactly once, with the
// editor as sender.
TEST_F(EditorTest, NewFileEmptiesTheDocument) {
  SetData(editor, Sequence(40));
  editor.ChangeByte(0, 9, "", 2, 0);
  editor.SetSelStart(3);
  editor.SetSelEnd(5);
  int changes = 0;
  editor.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &editor);
    ++changes;
  };
  editor.NewFile("");
  EXPECT_EQ(editor.FileName(), "Untitled");
  EXPECT_EQ(editor.DataSize(), 0);
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.SelAnchor(), -1);
  EXPECT_EQ(editor.ModifiedBytes().Size(), 0);
  EXPECT_EQ(editor.RowCount(), 3);
  EXPECT_FALSE(editor.Modified());
  EXPECT_TRUE(editor.FileReadOnly());
  EXPECT_EQ(editor.Current(), (TGridCoord{2, 2}));
  EXPECT_EQ(changes, 1);
  editor.NewFile("doc.bin");
  EXPECT_EQ(editor.FileName(), "doc.bin");
}

// Each BusyCursor puts the hourglass on the cursor stack and takes it off when destroyed, so two
// of them nest to depth 2. Leaving the block restores the I-beam on both the editor and the
// window.
TEST_F(EditorTest, BusyCursorNestsAndRestores) {
  {
    TCustomHexEditor::BusyCursor outer(editor);
    EXPECT_EQ(window.Cursor(), platform::CursorShape::HourGlass);
    TCustomHexEditor::BusyCursor inner(editor);
    EXPECT_EQ(editor.CursorStackDepth(), 2u);
  }
  EXPECT_EQ(editor.Cursor(), platform::CursorShape::IBeam);
  EXPECT_EQ(window.Cursor(), platform::CursorShape::IBeam);
  editor.PopCursor();  // an empty stack: nothing
  EXPECT_EQ(editor.Cursor(), platform::CursorShape::IBeam);
  // Unwinding through an exception still destroys the BusyCursor and restores the I-beam.
  try {
    TCustomHexEditor::BusyCursor busy(editor);
    throw EHexException("x");
  } catch (const EHexException&) {
  }
  EXPECT_EQ(editor.Cursor(), platform::CursorShape::IBeam);
}

// Each call reaches outside the 4 bytes and must throw before touching them, as the final
// comparison checks.
TEST_F(EditorTest, PrimitivesRefuseRangesOutsideTheData) {
  SetData(editor, Sequence(4));
  uint8_t buffer[8] = {};
  EXPECT_THROW(editor.ReadBytes(buffer, 2, 3), EHexException);
  EXPECT_THROW(editor.WriteBytes(buffer, -1, 1), EHexException);
  EXPECT_THROW(editor.MoveBytes(0, 2, 3), EHexException);
  EXPECT_THROW(editor.InsertBytes(buffer, 1, 5), EHexException);
  EXPECT_THROW(editor.RemoveRange(2, 5, -1, 0), EHexException);
  EXPECT_EQ(DataOf(editor), Sequence(4));
}

// SetData clears Modified, so the flag is set again; HasChanges needs Modified together with data,
// since either alone is not enough here.
TEST_F(EditorTest, HasChangesNeedsDataOrAFile) {
  SetData(editor, {});
  editor.SetModified(true);
  EXPECT_FALSE(editor.HasChanges());  // "test.bin" does not exist here
  SetData(editor, Sequence(1));
  EXPECT_FALSE(editor.HasChanges());
  editor.SetModified(true);
  EXPECT_TRUE(editor.HasChanges());
}

}  // namespace
}  // namespace ostrel::testing
