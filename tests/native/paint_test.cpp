// The paint routine through the recording canvas: what each cell looks like (fill,
// text colour, text background, text) under selection, focus, changed bytes, the
// caret's row and column, bookmarks and the layout settings; the edges and lines;
// that only the clipping region is drawn; and that a caret move invalidates every
// cell whose look it changes and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hex_editor_fixture.h"
#include "platform/headless/recording_canvas.h"

namespace ostrel::testing {
namespace {

using platform::Color;
using platform::Rect;
using platform::headless::CanvasCall;
using platform::headless::RecordingCanvas;

// How a cell was drawn: the fill of its rectangle, and the colours and text of the
// text drawn in it.
struct Look {
  Color fill = 0;
  Color text = 0;
  Color back = 0;
  std::string chars;
  friend bool operator==(const Look&, const Look&) = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
  return out << std::hex << "{fill " << look.fill << ", text " << look.text << ", back "
             << look.back << ", \"" << look.chars << "\"}";
}

struct CellCase {
  int32_t col;
  int32_t row;
  std::optional<Look> look;  // none: left as erased
};

// Colours of the default scheme after inversion, as the headless system resolves
// system colours (window white, window text black).
constexpr Color kInvWindow = 0x000000;
constexpr Color kInvWindowText = 0xFFFFFF;
constexpr Color kInvNavy = 0x7FFFFF;
constexpr Color kInvBlue = 0x00FFFF;

class PaintTest : public EditorTest {
 protected:
  const RecordingCanvas& PaintAll() {
    canvas.Clear();
    editor.PaintTo(canvas, window.ClientRect());
    return canvas;
  }

  // The cell's look in the last paint: the last fill of exactly its rectangle and
  // the last text whose clip box starts at its corner.
  std::optional<Look> LookOf(int32_t col, int32_t row) const {
    Rect r = editor.CellRect(col, row);
    const CanvasCall* fill = nullptr;
    const CanvasCall* text = nullptr;
    for (const CanvasCall& call : canvas.Calls()) {
      if (call.kind == CanvasCall::Fill && call.rect == r) fill = &call;
      if (call.kind == CanvasCall::Text && call.rect.Left == r.Left && call.rect.Top == r.Top)
        text = &call;
    }
    if (fill == nullptr || text == nullptr) return std::nullopt;
    return Look{fill->color, text->color, text->backColor, text->text};
  }

  void ExpectLooks(const std::vector<CellCase>& cases) {
    for (const CellCase& c : cases)
      EXPECT_EQ(LookOf(c.col, c.row), c.look) << "cell (" << c.col << ", " << c.row << ")";
  }

  std::vector<CanvasCall> LinesOf() const { return canvas.CallsOf(CanvasCall::Line); }

  RecordingCanvas canvas;
};

// Byte k of a grid row: its hex columns and its character column (16 per row).
int32_t HexCol(int k) { return 2 + 2 * k; }
int32_t CharCol(int k) { return 35 + k; }

TEST_F(PaintTest, SelectionInvertsAndRunsThroughGapsButNotPastItsEnds) {
  SetData(editor, Sequence(40));
  window.SetFocused(true);
  editor.SetSelStart(3);
  editor.SetSelEnd(19);  // bytes 3 .. 19: rows 2 and 3
  PaintAll();
  ExpectLooks({
      // byte 2, unselected, second column group
      {HexCol(2), 2, Look{clWindow, clNavy, clWindow, "0"}},
      // byte 3: both nibbles inverted, and the gap of its double-width column too
      {HexCol(3), 2, Look{kInvWindow, kInvNavy, kInvWindow, "0"}},
      {HexCol(3) + 1, 2, Look{kInvWindow, kInvNavy, kInvWindow, "3"}},
      // byte 4 opens the third group, an odd one
      {HexCol(4), 2, Look{kInvWindow, kInvBlue, kInvWindow, "0"}},
      // byte 15: the last hex column of the row keeps its margin uninverted
      {HexCol(15) + 1, 2, Look{clWindow, kInvNavy, kInvWindow, "F"}},
      // the character pane: the font's colour inverted; the last column's margin not
      {CharCol(4), 2, Look{kInvWindow, kInvWindowText, kInvWindow, "."}},
      {CharCol(15), 2, Look{clWindow, kInvWindowText, kInvWindow, "."}},
      // byte 17's gap is inverted; byte 19, the last selected, shows no gap
      {HexCol(1) + 1, 3, Look{kInvWindow, kInvBlue, kInvWindow, "1"}},
      {HexCol(3) + 1, 3, Look{clWindow, kInvNavy, kInvWindow, "3"}},
      {HexCol(4), 3, Look{clWindow, clBlue, clWindow, "1"}},
      {CharCol(2), 3, Look{kInvWindow, kInvWindowText, kInvWindow, "."}},
      {CharCol(3), 3, Look{clWindow, kInvWindowText, kInvWindow, "."}},
      {CharCol(4), 3, Look{clWindow, clWindowText, clWindow, "."}},
  });
}

TEST_F(PaintTest, SelectionWithoutFocusIsShownHiddenOrGrey) {
  SetData(editor, Sequence(40));
  editor.SetSelStart(3);
  editor.SetSelEnd(19);
  const Color grey = 0xEDEDED;  // GrayColor of the inverted navy: (74 + 146) * 255 + 36 * 127 >> 8
  struct Case {
    bool focused, hide, gray;
    Look byte3gap;
  } cases[] = {
      {false, false, false, Look{kInvWindow, kInvNavy, kInvWindow, "3"}},
      {false, true, false, Look{clWindow, clNavy, clWindow, "3"}},
      {false, true, true, Look{clWindow, clNavy, clWindow, "3"}},  // hidden wins
      {false, false, true, Look{kInvWindow, grey, 0x000000, "3"}},  // the gap stays inverted
      {true, true, true, Look{kInvWindow, kInvNavy, kInvWindow, "3"}},  // focused: plain
  };
  for (const Case& c : cases) {
    window.SetFocused(c.focused);
    editor.SetHideSelection(c.hide);
    editor.SetGraySelectionIfNotFocused(c.gray);
    PaintAll();
    EXPECT_EQ(LookOf(HexCol(3) + 1, 2), c.byte3gap)
        << "focused " << c.focused << " hide " << c.hide << " gray " << c.gray;
  }
}

TEST_F(PaintTest, ChangedBytesInOverwriteModeOnly) {
  SetData(editor, Sequence(40));
  editor.ChangeByte(30, 0x3C, "", 3, 30);
  editor.ChangeByte(5, 0x41, "", 2, 5);
  editor.SetSelStart(4);
  editor.SetSelEnd(6);
  window.SetFocused(true);
  PaintAll();
  ExpectLooks({
      {HexCol(14), 3, Look{clWindow, clMaroon, 0xA8FFFF, "3"}},
      {HexCol(14) + 1, 3, Look{clWindow, clMaroon, 0xA8FFFF, "C"}},
      {CharCol(14), 3, Look{clWindow, clMaroon, 0xA8FFFF, "<"}},
      {HexCol(15), 3, Look{clWindow, clNavy, clWindow, "1"}},
      // changed and selected: both colours inverted
      {HexCol(5), 2, Look{kInvWindow, 0xFFFF7F, 0x570000, "4"}},
  });
  editor.SetInsertMode(true);  // clears the marks
  PaintAll();
  EXPECT_EQ(LookOf(HexCol(14), 3), (Look{clWindow, clNavy, clWindow, "3"}));
}

TEST_F(PaintTest, CaretRowInTheGutterAndCaretColumnInTheRuler) {
  SetData(editor, Sequence(40));
  editor.SetShowRuler(true);
  editor.MoveCaretToPosition(19, false);  // row 3, hex column 8
  PaintAll();
  ExpectLooks({
      {0, 0, std::nullopt},  // the corner is filled, it has no text
      {0, 2, Look{clBtnFace, clBlack, clBtnFace, "0x00"}},
      {0, 3, Look{clBtnShadow, clBtnHighlight, clBtnShadow, "0x10"}},
      {0, 4, Look{clBtnFace, clBlack, clBtnFace, "0x20"}},
      {HexCol(3), 0, Look{clBtnFace, clBtnHighlight, clBtnShadow, "0"}},
      {HexCol(3) + 1, 0, Look{clBtnFace, clBlack, clBtnFace, "3"}},
      {34, 0, Look{clBtnFace, clBlack, clBtnFace, "  "}},  // the pane separator
      {CharCol(3), 0, Look{clBtnFace, clBlack, clBtnFace, "3"}},
      {CharCol(15), 0, Look{clBtnFace, clBlack, clBtnFace, "F"}},
  });
  auto fills = canvas.CallsOf(CanvasCall::Fill);
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const CanvasCall& c) {
    return c.rect == editor.CellRect(0, 0) && c.color == clBtnFace;
  })) << "the corner";
  editor.MoveCaretToPosition(19, true);  // the same byte in the character pane
  PaintAll();
  EXPECT_EQ(LookOf(CharCol(3), 0), (Look{clBtnFace, clBtnHighlight, clBtnShadow, "3"}));
  EXPECT_EQ(LookOf(HexCol(3), 0), (Look{clBtnFace, clBlack, clBtnFace, "0"}));
}

TEST_F(PaintTest, SwapNibblesChangesTheCellsButNotTheRuler) {
  Bytes data = Sequence(40);
  data[1] = 0xAB;
  SetData(editor, data);
  editor.SetShowRuler(true);
  editor.SetSwapNibbles(true);
  editor.MoveCaretToPosition(20, false);
  PaintAll();
  ExpectLooks({
      {HexCol(1), 2, Look{clWindow, clBlue, clWindow, "B"}},
      {HexCol(1) + 1, 2, Look{clWindow, clBlue, clWindow, "A"}},
      {HexCol(1), 0, Look{clBtnFace, clBlack, clBtnFace, "0"}},
      {HexCol(1) + 1, 0, Look{clBtnFace, clBlack, clBtnFace, "1"}},
  });
}

TEST_F(PaintTest, RulerDigitsForTenBytesPerRowAndLowerCase) {
  SetData(editor, Sequence(40));
  editor.SetBytesPerRow(10);
  editor.SetShowRuler(true);
  editor.SetHexLowerCase(true);
  PaintAll();
  std::string hexRuler, charRuler;
  for (int32_t c = 2; c <= 21; ++c) hexRuler += LookOf(c, 0)->chars;
  for (int32_t c = 23; c <= 32; ++c) charRuler += LookOf(c, 0)->chars;
  EXPECT_EQ(hexRuler, "00010203040506070809");
  EXPECT_EQ(charRuler, "0123456789");
  editor.SetBytesPerRow(32);
  PaintAll();
  EXPECT_EQ(LookOf(2 + 2 * 26, 0)->chars + LookOf(3 + 2 * 26, 0)->chars, "1a");
}

TEST_F(PaintTest, BookmarkIconsInTheGutterTheHigherOnTop) {
  SetData(editor, Sequence(40));
  editor.ToggleBookmark(2, 17, false);
  editor.ToggleBookmark(5, 20, true);  // the same row, set in the character pane
  editor.ToggleBookmark(0, 3, true);
  PaintAll();
  auto icons = canvas.CallsOf(CanvasCall::Masked);
  ASSERT_EQ(icons.size(), 3u);
  Rect row2 = editor.CellRect(0, 2), row3 = editor.CellRect(0, 3);
  const TImageList& images = editor.BookmarkImages();
  struct Expected {
    Rect at;
    int image;
  } expected[] = {
      {{row2.Left + 3, row2.Top + 4, row2.Left + 13, row2.Top + 14}, 10},
      {{row3.Left + 3, row3.Top + 4, row3.Left + 13, row3.Top + 14}, 2},
      {{row3.Left + 3, row3.Top + 4, row3.Left + 13, row3.Top + 14}, 15},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(icons[i].rect, expected[i].at) << i;
    EXPECT_EQ(icons[i].image.Pixels, images.Image(expected[i].image).Pixels) << i;
    EXPECT_EQ(icons[i].color, clRed) << "the mask colour";
  }
  // Icon 15 (bookmark 5, character pane) covers icon 2: grey on the left.
  EXPECT_EQ(canvas.ColorAt(row3.Left + 4, row3.Top + 5), clSilver);
  EXPECT_EQ(canvas.ColorAt(row3.Left + 11, row3.Top + 5), clYellow);
}

TEST_F(PaintTest, ThreeDEdgesAndGridLines) {
  SetData(editor, Sequence(40));
  editor.SetShowRuler(true);
  PaintAll();
  const int g = editor.ColWidths(0), t = editor.RowHeights(0);
  const int w = window.ClientRect().Width(), h = window.ClientRect().Height();
  auto has = [&](int x0, int y0, int x1, int y1, Color c) {
    auto lines = LinesOf();
    return std::any_of(lines.begin(), lines.end(), [&](const CanvasCall& l) {
      return l.from == platform::Point{x0, y0} && l.to == platform::Point{x1, y1} &&
             l.color == c && l.penWidth == 1;
    });
  };
  EXPECT_EQ(LinesOf().size(), 4u) << "3-D edges only";
  EXPECT_TRUE(has(g, t, g, h, clBtnShadow));
  EXPECT_TRUE(has(g - 1, t, g - 1, h, clBtnHighlight));
  EXPECT_TRUE(has(g - 1, t - 1, w, t - 1, clBtnShadow));
  EXPECT_TRUE(has(g - 1, t - 2, w, t - 2, clBtnHighlight));
  // The bands beside and below the cells continue ruler and gutter.
  Rect last = editor.CellRect(editor.ColCount() - 1, 4);
  EXPECT_EQ(canvas.ColorAt(last.Right + 5, 2), clBtnFace);
  EXPECT_EQ(canvas.ColorAt(last.Right + 5, t + 2), clWindow);
  EXPECT_EQ(canvas.ColorAt(5, last.Bottom + 5), clBtnFace);
  EXPECT_EQ(canvas.ColorAt(g + 3, last.Bottom + 5), clWindow);

  editor.SetDrawGutter3D(false);
  editor.SetDrawGridLines(true);
  editor.Colors().SetGrid(0x123456);
  PaintAll();
  EXPECT_TRUE(has(g - 1, t, g - 1, h, 0x123456));
  EXPECT_TRUE(has(g - 1, t - 1, w, t - 1, 0x123456));
  Rect spacer = editor.CellRect(1, 3), sep = editor.CellRect(34, 3), cell = editor.CellRect(5, 3);
  EXPECT_TRUE(has(spacer.Left, spacer.Bottom - 1, spacer.Right, spacer.Bottom - 1, 0x123456));
  EXPECT_TRUE(has(sep.Left, sep.Top, sep.Left, sep.Bottom - 1, 0x123456));
  EXPECT_TRUE(has(cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom - 1, 0x123456));
  EXPECT_TRUE(has(last.Right - 1, last.Top, last.Right - 1, last.Bottom - 1, 0x123456));
  EXPECT_EQ(canvas.ColorAt(cell.Left + 3, cell.Bottom - 1), 0x123456u);

  editor.SetDrawGridLines(false);
  PaintAll();
  EXPECT_TRUE(LinesOf().empty()) << "neither 3-D nor grid lines";
}

TEST_F(PaintTest, WithoutRulerOrGutterTheirCellsAndEdgesAreLeftOut) {
  SetData(editor, Sequence(40));
  PaintAll();
  auto lines = LinesOf();
  ASSERT_EQ(lines.size(), 2u) << "the gutter's 3-D edge only";
  for (const CanvasCall& l : lines) EXPECT_EQ(l.from.Y, 0);
  for (const CanvasCall& c : canvas.CallsOf(CanvasCall::Text)) EXPECT_GE(c.rect.Top, 0);
  EXPECT_FALSE(LookOf(HexCol(0), 0)) << "no ruler";

  editor.SetGutterWidth(0);
  PaintAll();
  EXPECT_TRUE(LinesOf().empty());
  EXPECT_FALSE(LookOf(0, 2)) << "a gutter of no width draws nothing";
  EXPECT_EQ(LookOf(HexCol(0), 2), (Look{clWindow, clBlue, clWindow, "0"}));
}

TEST_F(PaintTest, WithoutDataOnlyTheGutterOfTheEmptyRowIsDrawn) {
  SetData(editor, {});
  editor.SetShowRuler(true);
  PaintAll();
  std::vector<std::string> texts;
  for (const CanvasCall& c : canvas.CallsOf(CanvasCall::Text))
    if (c.rect.Top >= editor.RowHeights(0)) texts.push_back(c.text);
  EXPECT_EQ(texts, std::vector<std::string>{"0x0"});
  EXPECT_FALSE(LookOf(HexCol(0), 2));
  EXPECT_FALSE(LookOf(CharCol(0), 2));
}

TEST_F(PaintTest, PartnerFrameAndCaretPlacementWithFocus) {
  SetData(editor, Sequence(40));
  editor.MoveCaretToPosition(5, false);
  PaintAll();
  EXPECT_TRUE(canvas.CallsOf(CanvasCall::Focus).empty()) << "no frame without focus";

  window.SetFocused(true);
  window.ClearRecords();
  PaintAll();
  Rect partner = editor.CellRect(CharCol(5), 2);
  auto frames = canvas.CallsOf(CanvasCall::Focus);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect, (Rect{partner.Left, partner.Top, partner.Left + 9, partner.Bottom - 1}));
  Rect caret = editor.CellRect(HexCol(5), 2);
  ASSERT_FALSE(window.CaretCalls().empty());
  EXPECT_EQ(window.CaretCalls().back().pos, (platform::Point{caret.Left, caret.Top}));

  editor.SetFocusFrame(false);
  editor.MoveCaretToPosition(5, true);  // from the character pane the frame is on the first nibble
  PaintAll();
  EXPECT_TRUE(canvas.CallsOf(CanvasCall::Focus).empty());
  auto boxes = canvas.CallsOf(CanvasCall::Frame);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, (Rect{caret.Left, caret.Top, caret.Left + 9, caret.Bottom - 1}));
  EXPECT_EQ(boxes[0].color, clNavy);
}

TEST_F(PaintTest, DropMarkerIsABarInTheTextColourOfItsCell) {
  SetData(editor, Sequence(40));
  struct Case {
    int32_t position;
    bool inChar;
    Color color;
  } cases[] = {
      {0x14, false, clBlue},       // a hex cell of an odd column group
      {0x16, false, clNavy},       // an even one
      {0x05, true, clWindowText},  // a character cell
      {40, false, clBlue},         // the end of the data: the empty append cell
  };
  for (const Case& c : cases) {
    TGridCoord cell = editor.CellAtPosition(c.position, c.inChar);
    Rect r = editor.CellRect(cell.X, cell.Y);
    EXPECT_EQ(editor.UpdateDropMarker(r.Left + 2, r.Top + 2), c.position);
    PaintAll();
    auto lines = LinesOf();
    auto bar = std::find_if(lines.begin(), lines.end(), [](const CanvasCall& l) { return l.penWidth == 2; });
    ASSERT_NE(bar, lines.end()) << c.position;
    EXPECT_EQ(bar->from, (platform::Point{r.Left + 1, r.Top + 1})) << c.position;
    EXPECT_EQ(bar->to, (platform::Point{r.Left + 1, r.Bottom - 1})) << c.position;
    EXPECT_EQ(bar->color, c.color) << c.position;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const CanvasCall& l) { return l.penWidth == 2; }), 1);
  }
  editor.HideDropMarker();
  PaintAll();
  for (const CanvasCall& l : LinesOf()) EXPECT_EQ(l.penWidth, 1);
}

TEST_F(PaintTest, OnlyCellsInTheClippingRegionAreDrawn) {
  SetData(editor, Sequence(4000));
  editor.SetShowRuler(true);
  Rect cell = editor.CellRect(HexCol(3), 5);
  canvas.SetClipRect(cell);
  PaintAll();
  auto texts = canvas.CallsOf(CanvasCall::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rect.Left, cell.Left);
  EXPECT_EQ(texts[0].rect.Top, cell.Top);
  EXPECT_EQ(texts[0].text, "3");  // byte 51 = 0x33
  // The paint state the cells read is left as it was.
  editor.MoveCaretToPosition(3, true);
  canvas.SetClipRect(std::nullopt);
  PaintAll();
  EXPECT_TRUE(editor.InCharPaneFlag());
}

class CaretMoveTest : public PaintTest {
 protected:
  // Looks of every visible cell, ruler included, by cell.
  std::map<std::pair<int32_t, int32_t>, std::optional<Look>> Snapshot() {
    PaintAll();
    std::map<std::pair<int32_t, int32_t>, std::optional<Look>> looks;
    std::vector<int32_t> rows{0};
    for (int32_t r = editor.TopRow(); r < editor.TopRow() + editor.VisibleRowCount() && r < editor.RowCount(); ++r)
      rows.push_back(r);
    for (int32_t r : rows)
      for (int32_t c = 0; c < editor.ColCount(); ++c) looks[{c, r}] = LookOf(c, r);
    // The frame around the partner cell belongs to the cell it is drawn in.
    for (const CanvasCall& f : canvas.CallsOf(CanvasCall::Focus))
      for (auto& [cell, look] : looks)
        if (look && editor.CellRect(cell.first, cell.second).Left == f.rect.Left &&
            editor.CellRect(cell.first, cell.second).Top == f.rect.Top)
          look->chars += "[frame]";
    return looks;
  }
  bool Invalidated(const Rect& r) const {
    for (const auto& inv : window.Invalidations()) {
      if (!inv.rect) return true;
      const Rect& i = *inv.rect;
      if (i.Left <= r.Left && i.Top <= r.Top && i.Right >= r.Right && i.Bottom >= r.Bottom) return true;
    }
    return false;
  }
};

TEST_F(CaretMoveTest, AMoveByOneByteInvalidatesTheCellsItChangesAndNoMore) {
  SetData(editor, Sequence(200));
  window.SetFocused(true);
  editor.SetShowRuler(true);
  struct Move {
    int32_t from;
    bool fromChar;
    int32_t to;
    bool toChar;
    size_t rects;  // invalidations expected
  } moves[] = {
      {5, false, 6, false, 6},   // old and new cell, their partners, the gutter twice
      {15, false, 16, false, 6},  // across rows: both gutter cells
      {7, true, 8, true, 6},
      {7, true, 6, true, 6},
  };
  for (const Move& m : moves) {
    editor.MoveCaretToPosition(m.from, m.fromChar);
    auto before = Snapshot();
    window.ClearRecords();
    editor.MoveCaretToPosition(m.to, m.toChar);
    auto after = Snapshot();
    std::string what = std::to_string(m.from) + " -> " + std::to_string(m.to);
    EXPECT_FALSE(window.WholeInvalidated()) << what;
    for (const auto& inv : window.Invalidations()) EXPECT_FALSE(inv.erase) << what;
    // Without a ruler the moves need these rectangles; the ruler adds its band.
    EXPECT_EQ(window.Invalidations().size(), m.rects + 1) << what;
    EXPECT_TRUE(Invalidated(editor.BoxRect(0, 0, editor.ColCount() - 1, 1))) << what;
    for (const auto& [cell, look] : after) {
      if (before[cell] == look) continue;
      EXPECT_TRUE(Invalidated(editor.CellRect(cell.first, cell.second)))
          << what << ": cell (" << cell.first << ", " << cell.second << ") changed unseen";
    }
    // Rows the caret neither left nor entered stay untouched.
    int32_t other = editor.RowOfPosition(m.to) + 2;
    EXPECT_FALSE(Invalidated(editor.CellRect(0, other))) << what;
    EXPECT_FALSE(Invalidated(editor.CellRect(HexCol(0), other))) << what;
  }
}

}  // namespace
}  // namespace ostrel::testing
