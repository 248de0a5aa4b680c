// Grid geometry: column widths, row counts, cell mapping, the gutter and offset
// texts, the BytesPerRow and BytesPerColumn settings, bookmarks and their icons.
#include <gtest/gtest.h>

#include "hex_editor_fixture.h"
#include "platform/headless/text_metrics.h"
#include "vcl/exceptions.h"

namespace ostrel::testing {
namespace {

constexpr int kCharWidth = 9;  // headless Courier New 11

// Every column's width in order: 0 gutter, 1 narrow spacer, 2 to 33 two nibble columns per byte,
// 34 separator, 35 to 50 the character pane.
std::vector<int> ColumnWidths(const TCustomHexEditor& e) {
  std::vector<int> widths;
  for (int32_t c = 0; c < e.ColCount(); ++c) widths.push_back(e.ColWidths(c));
  return widths;
}

TEST_F(EditorTest, ColumnWidthsFollowTheFontAndColumnGroups) {
  SetData(editor, Sequence(10));
  std::vector<int> w = ColumnWidths(editor);
  ASSERT_EQ(w.size(), 51u);
  EXPECT_EQ(w[0], 4 * kCharWidth + 20);  // "0x0" and one more character
  EXPECT_EQ(w[1], 6);
  // Default groups of two bytes widen the second nibble of every second byte: columns 5, 9, up to
  // 33.
  for (int c = 2; c <= 34; ++c) EXPECT_EQ(w[c], c % 4 == 1 ? 2 * kCharWidth : kCharWidth) << c;
  for (int c = 35; c <= 49; ++c) EXPECT_EQ(w[c], kCharWidth) << c;
  // The last character column is double width.
  EXPECT_EQ(w[50], 2 * kCharWidth);
  EXPECT_EQ(editor.DefaultRowHeight(), 19);
  // Rows 0 and 1 come before the data and have no height while the ruler is off; turning it on
  // gives row 0 its 22 px.
  EXPECT_EQ(editor.RowHeights(0), 0);
  EXPECT_EQ(editor.RowHeights(1), 0);
  editor.SetShowRuler(true);
  EXPECT_EQ(editor.RowHeights(0), 22);
  editor.Font().SetSize(22);  // with a window, a new font lays the grid out again
  int wide = platform::headless::CharWidth(editor.Font().Spec());
  EXPECT_GT(wide, kCharWidth);
  EXPECT_EQ(editor.CharWidth(), wide);
  EXPECT_EQ(editor.ColWidths(2), wide);
}

// A BytesPerColumn value and the hex columns expected at double width.
struct GroupCase {
  int32_t bytesPerColumn;
  std::vector<int> wideHexColumns;
};

TEST_F(EditorTest, BytesPerColumnWidensTheLastNibbleOfEachGroup) {
  SetData(editor, Sequence(10));
  // 1 widens every byte's second nibble, 16 only the row's last, and 17 never ends a group inside
  // a 16-byte row, so none widens.
  const GroupCase cases[] = {
      {1, {3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}},
      {16, {33}},
      {17, {}},
      {2, {5, 9, 13, 17, 21, 25, 29, 33}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.bytesPerColumn);
    editor.SetBytesPerColumn(c.bytesPerColumn);
    EXPECT_EQ(editor.BytesPerColumn(), c.bytesPerColumn);
    std::vector<int> wide;
    for (int32_t col = 2; col <= 34; ++col)
      if (editor.ColWidths(col) == 2 * kCharWidth) wide.push_back(col);
    EXPECT_EQ(wide, c.wideHexColumns);
  }
  // Both 0 and 257 throw and leave the last valid value, 2.
  for (int32_t bad : {0, 257}) {
    try {
      editor.SetBytesPerColumn(bad);
      ADD_FAILURE();
    } catch (const EHexException& e) {
      EXPECT_STREQ(e.what(), "Invalid bytes per column argument");
    }
  }
  EXPECT_EQ(editor.BytesPerColumn(), 2);
}

TEST_F(EditorTest, RowCountHasARowForTheAppendPosition) {
  SetData(editor, {});
  // Empty data still has the two rows before the data plus one; 32 bytes give two rows plus two,
  // insert mode adds a row for the append position at 32, and with 33 bytes that position shares
  // the row of byte 32.
  EXPECT_EQ(editor.RowCount(), 3);
  SetData(editor, Sequence(32));
  EXPECT_EQ(editor.RowCount(), 4);
  editor.SetInsertMode(true);
  SetData(editor, Sequence(32));
  EXPECT_EQ(editor.RowCount(), 5);
  SetData(editor, Sequence(33));
  EXPECT_EQ(editor.RowCount(), 5);
}

TEST_F(EditorTest, CellMapping) {
  SetData(editor, Sequence(100));
  // Data rows start at row 2, so row r holds bytes from 16 * (r - 2); the separator column maps to
  // the start of the next row.
  EXPECT_EQ(editor.PositionAtCell(34, 2), 16);  // the separator: the next row's first byte
  EXPECT_FALSE(editor.InCharPaneFlag());
  EXPECT_EQ(editor.PositionAtCell(0, 2), 0);
  EXPECT_EQ(editor.PositionAtCell(1, 3), 16);
  // Column 7 is (7 - 2) / 2 = byte 2 of row 3, so 16 + 2 = 18.
  EXPECT_EQ(editor.PositionAtCell(7, 3), 18);  // second nibble of byte 18
  EXPECT_EQ(editor.PositionAtCell(40, 3), 21);
  EXPECT_TRUE(editor.InCharPaneFlag());
  EXPECT_EQ(editor.PositionAtCell(5, 0), 0);  // ruler rows count as before the data
  EXPECT_EQ(editor.CellAtPosition(21, true), (TGridCoord{40, 3}));
  EXPECT_EQ(editor.CellAtPosition(21, false), (TGridCoord{12, 3}));
  // A negative position maps to the first data cell.
  EXPECT_EQ(editor.CellAtPosition(-1, true), (TGridCoord{2, 2}));
  EXPECT_EQ(editor.RowOfPosition(99), 8);
  bool wasChar = false;
  // Maps a column to the same byte's column in the other pane: character column 40 and hex column
  // 12 are both byte 5 of their row; hex column 13, its second nibble, also gives 40.
  EXPECT_EQ(editor.PartnerColumn(40, &wasChar), 12);
  EXPECT_TRUE(wasChar);
  EXPECT_EQ(editor.PartnerColumn(13, &wasChar), 40);
  EXPECT_FALSE(wasChar);
}

TEST_F(EditorTest, GutterFollowsTheOffsetFormat) {
  SetData(editor, {});
  EXPECT_EQ(editor.FormatOffset(0), "0x0");
  SetData(editor, Bytes(65536));
  // Offsets are padded to the digits of the largest one shown: 0xFFFF has four, and insert mode's
  // append row at 0x10000 needs five.
  EXPECT_EQ(editor.FormatOffset(0), "0x0000");
  EXPECT_EQ(editor.FormatOffset(0xFFF0), "0xFFF0");
  EXPECT_EQ(editor.GutterChars(), 7);
  editor.SetInsertMode(true);  // the append row starts at 0x10000: five digits for all
  EXPECT_EQ(editor.FormatOffset(0), "0x00000");
  EXPECT_EQ(editor.GutterChars(), 8);
  editor.SetInsertMode(false);
  EXPECT_EQ(editor.FormatOffset(0), "0x0000");
  editor.SetInsertMode(true);
  SetData(editor, Bytes(65536));
  EXPECT_EQ(editor.FormatOffset(0), "0x00000");
  editor.SetHexLowerCase(true);
  EXPECT_EQ(editor.FormatOffset(0xABC), "0x00abc");

  // An empty format shows no offsets and leaves a one-character gutter, while FormatAnyOffset
  // still gives plain hex.
  editor.SetOffsetFormat("");
  EXPECT_EQ(editor.FormatOffset(16), "");
  EXPECT_EQ(editor.GutterChars(), 1);
  EXPECT_EQ(editor.ColWidths(0), kCharWidth + 20);
  EXPECT_EQ(editor.FormatAnyOffset(255), "FF");
  editor.SetOffsetFormat("0!10:|");
  EXPECT_EQ(editor.FormatOffset(0), "");
  EXPECT_EQ(editor.FormatOffset(16), "10");
  // A positive gutter width fixes column 0's width; -1 goes back to the width computed from
  // GutterChars.
  editor.SetGutterWidth(33);
  EXPECT_EQ(editor.ColWidths(0), 33);
  editor.SetGutterWidth(-1);
  EXPECT_EQ(editor.ColWidths(0), kCharWidth * editor.GutterChars() + 20);
}

TEST_F(EditorTest, FailedOffsetFormatRestoresThePreviousOne) {
  SetData(editor, Sequence(300));
  editor.SetOffsetFormat("4%8!10:|h");
  EXPECT_EQ(editor.FormatOffset(64), "00000010h");
  int gutter = editor.ColWidths(0);
  const char* bad[] = {"10:", "x:|", "1:|", "0%10:|"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Each bad format throws and keeps the previous format, its output and the gutter width.
    EXPECT_THROW(editor.SetOffsetFormat(text), EHexException);
    EXPECT_EQ(editor.OffsetFormat(), "4%8!10:|h");
    EXPECT_EQ(editor.FormatOffset(64), "00000010h");
    EXPECT_EQ(editor.ColWidths(0), gutter);
  }
}

TEST_F(EditorTest, UnitsOfAWholeRowOrColumnOf256Bytes) {
  SetData(editor, Bytes(2048));
  editor.SetOffsetFormat("r%-!A:|");
  editor.SetBytesPerRow(256);
  // Counting whole 256-byte rows: 512 is row 2 and 2048 row 8; below, columns of 256 bytes make
  // 1024 column 4.
  EXPECT_EQ(editor.FormatOffset(512), "2");
  EXPECT_EQ(editor.FormatOffset(2048), "8");
  editor.SetOffsetFormat("c%-!A:|");
  editor.SetBytesPerColumn(256);
  EXPECT_EQ(editor.FormatOffset(1024), "4");
}

TEST_F(EditorTest, BytesPerRowKeepsCaretAndSelection) {
  SetData(editor, Sequence(100));
  for (int32_t bad : {0, 257}) {
    try {
      editor.SetBytesPerRow(bad);
      ADD_FAILURE();
    } catch (const EHexException& e) {
      EXPECT_STREQ(e.what(), "Invalid bytes per line argument");
    }
  }
  TGridCoord cell = editor.CellAtPosition(37, false);
  editor.MoveCaret(cell.X + 1, cell.Y);  // second nibble of byte 37
  editor.SetSelection(30, 30, 40);
  editor.SetBytesPerRow(10);
  // Ten bytes per row: 20 hex columns, 10 character columns and the gutter, spacer and separator,
  // 33 in all; 100 bytes need 10 rows plus the 2 before the data.
  EXPECT_EQ(editor.ColCount(), 33);
  EXPECT_EQ(editor.HexColumnCount(), 20);
  EXPECT_EQ(editor.RowCount(), 12);
  // Byte 37 is byte 7 of data row 3, grid row 5, and the caret stays on its second nibble.
  EXPECT_EQ(editor.Current(), (TGridCoord{2 + 2 * 7 + 1, 5}));
  EXPECT_EQ(editor.SelFirst(), 30);
  EXPECT_EQ(editor.SelLast(), 40);
  editor.SetInsertMode(true);
  editor.MoveCaretToPosition(100, true);  // the append position in the character pane
  editor.SetBytesPerRow(7);
  // The append position and the character pane survive the relayout to seven bytes per row.
  EXPECT_EQ(CaretCellPos(), 100);
  EXPECT_TRUE(editor.InCharPane());
}

TEST_F(EditorTest, BookmarksToggleAndShift) {
  SetData(editor, Sequence(16));
  editor.ToggleBookmark(3, 9, false);
  editor.ToggleBookmark(3, 9, false);  // the same place twice: removed
  // Position -1 marks an unset slot; toggling the same place in the other pane moves the bookmark
  // there instead of removing it.
  EXPECT_EQ(editor.Bookmarks()[3].Position, -1);
  editor.ToggleBookmark(3, 9, false);
  editor.ToggleBookmark(3, 9, true);  // the other pane: moved there
  EXPECT_EQ(editor.Bookmarks()[3], (THexBookmark{9, 1}));
  try {
    editor.ToggleBookmark(10, 0, false);
    FAIL();
  } catch (const EHexException& e) {
    EXPECT_STREQ(e.what(), "Invalid bookmark index");
  }
  editor.ToggleBookmark(4, 10, false);
  editor.ToggleBookmark(5, 12, false);
  // Bookmarks at or after 10 move by 5: slot 3 at 9 stays, 10 becomes 15, and 12 would become 17,
  // past the data, so it is cleared.
  editor.ShiftBookmarks(10, 5);
  EXPECT_EQ(editor.Bookmarks()[3].Position, 9);
  EXPECT_EQ(editor.Bookmarks()[4].Position, 15);
  EXPECT_EQ(editor.Bookmarks()[5].Position, -1);  // 17 lies beyond the 16 bytes
  editor.ShiftBookmarks(-1, 5);
  EXPECT_EQ(editor.Bookmarks()[4].Position, 15);
}

TEST_F(EditorTest, BookmarkIconsAndTheirValidation) {
  // The built-in icons are a 200 by 10 bitmap holding 20 icons 10 px wide, with red as the mask
  // colour.
  const TBitmap& icons = editor.BookmarkBitmap();
  EXPECT_FALSE(editor.CustomBookmarkBitmap());
  EXPECT_EQ(icons.Pixel(0, 0), clRed);
  EXPECT_EQ(icons.Pixel(199, 9), clRed);
  EXPECT_EQ(icons.Pixel(1, 1), clYellow);    // icon 0: yellow left half
  EXPECT_EQ(icons.Pixel(8, 1), clSilver);    // grey right half
  EXPECT_EQ(icons.Pixel(101, 1), clSilver);  // icon 10: grey left half
  EXPECT_EQ(icons.Pixel(108, 1), clYellow);
  EXPECT_EQ(icons.Pixel(5, 0), clBlack);     // outline
  EXPECT_EQ(editor.BookmarkImages().Count(), 20);
  EXPECT_EQ(editor.BookmarkImages().MaskColor(0), clRed);

  TBitmap wrong;
  wrong.SetSize(10, 200);
  window.ClearRecords();
  try {
    editor.SetBookmarkBitmap(&wrong);
    FAIL();
  } catch (const EHexException& e) {
    EXPECT_STREQ(e.what(), "Invalid bookmark bitmap (must be 10 x 200 px)");
  }
  EXPECT_FALSE(editor.CustomBookmarkBitmap());
  EXPECT_EQ(icons.Pixel(1, 1), clYellow);
  // A rejected bitmap leaves the icons as they were and repaints nothing.
  EXPECT_TRUE(window.Invalidations().empty());

  TBitmap custom;
  custom.SetSize(200, 10);
  custom.SetPixel(0, 0, 0x123456);
  editor.SetBookmarkBitmap(&custom);
  EXPECT_TRUE(editor.CustomBookmarkBitmap());
  // The mask colour comes from the custom bitmap's top-left pixel, and the repaint starts at the
  // gutter's left edge.
  EXPECT_EQ(editor.BookmarkImages().MaskColor(19), 0x123456u);
  ASSERT_FALSE(window.Invalidations().empty());
  EXPECT_EQ(window.Invalidations().back().rect->Left, 0);
  // nullptr goes back to the built-in icons.
  editor.SetBookmarkBitmap(nullptr);
  EXPECT_FALSE(editor.CustomBookmarkBitmap());
  EXPECT_EQ(icons.Pixel(0, 0), clRed);
}

}  // namespace
}  // namespace ostrel::testing
