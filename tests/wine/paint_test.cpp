// What a person sees of an editor in a real window: screenshots of its client
// area, checked pixel by pixel at chosen cells (data background, column group
// colours, selection and its gaps, changed bytes, the caret's row in the gutter,
// 3-D edges, grid lines, bookmark icons, the drop marker, the caret in its
// shapes). The pictures
// stay in screenshots/ beside the test program for a person to look at.
#include "platform/win32/windows_api.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hexeditor_ex/hex_editor_ex.h"
#include "test_window.h"
#include "tools/screenshot/screenshot.h"

namespace ostrel {
namespace {

using platform::Rect;
using screenshot::Image;

constexpr COLORREF kMagenta = RGB(255, 0, 255);

COLORREF Sys(int index) { return GetSysColor(index); }
COLORREF Inverted(COLORREF c) { return c ^ 0x00FFFFFF; }

std::string ScreenshotFile(const std::string& name) {
  char folder[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, folder);
  return std::string(folder) + "\\screenshots\\" + name + ".png";
}

// The colours found in a box of the picture.
std::set<COLORREF> ColoursIn(const Image& image, const Rect& box) {
  std::set<COLORREF> colours;
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) colours.insert(image.At(x, y));
  return colours;
}

// One shown top-level window for the whole program; each test puts an editor of
// 16 bytes per row into it, with 256 bytes counting up from 00.
class PaintScreenshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { top_ = testing::MakeShownTopWindow("paint", 700, 480); }

  void SetUp() override {
    ASSERT_TRUE(top_);
    editor_ = std::make_unique<THexEditorEx>();
    editor_->SetBounds(10, 10, 660, 420);
    editor_->SetParentWindow(reinterpret_cast<platform::WindowHandle>(top_));
    hwnd_ = reinterpret_cast<HWND>(editor_->Handle());
    ASSERT_TRUE(hwnd_);
    uint8_t bytes[256];
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
    editor_->InsertBytes(bytes, 256, 0);
    editor_->ResetUndo();
  }

  void TearDown() override {
    editor_.reset();
    testing::PumpMessages();
  }

  void Focus() {
    SetForegroundWindow(top_);
    SetFocus(hwnd_);
    ASSERT_EQ(GetFocus(), hwnd_);
    testing::PumpMessages();
  }

  Image Capture(const std::string& name) {
    testing::PumpMessages();
    Image image = screenshot::CaptureClient(hwnd_);
    EXPECT_TRUE(screenshot::WritePng(ScreenshotFile(name), image)) << name;
    EXPECT_EQ(image.Stale, "") << name;
    return image;
  }

  Rect Cell(int32_t col, int32_t row) const { return editor_->CellRect(col, row); }
  // The box in which a cell's character is written.
  Rect TextBox(int32_t col, int32_t row) const {
    Rect r = Cell(col, row);
    return {r.Left, r.Top, r.Left + editor_->CharWidth(), r.Bottom};
  }
  // A pixel of a double-width cell right of its character: the column group's gap.
  static POINT GapOf(const Rect& cell, int charWidth) { return {cell.Left + charWidth + 3, cell.Top + 3}; }

  static inline HWND top_ = nullptr;
  std::unique_ptr<THexEditorEx> editor_;
  HWND hwnd_ = nullptr;
};

int32_t HexCol(int k) { return 2 + 2 * k; }
int32_t CharCol(int k) { return 35 + k; }

TEST_F(PaintScreenshot, CellColoursSelectionChangedBytesGutterAndEdges) {
  editor_->SetShowRuler(true);
  editor_->ChangeByte(0x42, 0xAB, "", 6, 0x42);
  editor_->ToggleBookmark(1, 0x50, false);
  editor_->ToggleBookmark(7, 0x60, true);
  Focus();
  editor_->SetSelStart(0x13);
  editor_->SetSelEnd(0x19);
  Rect dropAt = Cell(HexCol(4), 6);  // byte 0x44, in an odd column group
  editor_->UpdateDropMarker(dropAt.Left + 3, dropAt.Top + 3);
  Image image = Capture("paint_colours");
  ASSERT_FALSE(image.Empty());
  const int cw = editor_->CharWidth();
  const COLORREF window = Sys(COLOR_WINDOW), face = Sys(COLOR_BTNFACE);

  // Data background, in the gap after byte 1's column group and outside any text.
  POINT gap = GapOf(Cell(HexCol(1) + 1, 2), cw);
  EXPECT_EQ(image.At(gap.x, gap.y), window);
  // Column groups: bytes 0 and 1 in blue, bytes 2 and 3 in navy, characters in the font's colour.
  auto in = [&](int32_t col, int32_t row, COLORREF c) { return ColoursIn(image, TextBox(col, row)).count(c) == 1; };
  EXPECT_TRUE(in(HexCol(0), 2, RGB(0, 0, 255)));
  EXPECT_FALSE(in(HexCol(0), 2, RGB(0, 0, 128)));
  EXPECT_TRUE(in(HexCol(2), 2, RGB(0, 0, 128)));
  EXPECT_FALSE(in(HexCol(2), 2, RGB(0, 0, 255)));
  EXPECT_TRUE(in(CharCol(0), 5, Sys(COLOR_WINDOWTEXT)));  // "0", byte 0x30

  // Selection 0x13 .. 0x19 on row 3: inverted, through the gap after byte 0x13,
  // but not after the last selected byte 0x19.
  Rect first = Cell(HexCol(3) + 1, 3), last = Cell(HexCol(9) + 1, 3);
  EXPECT_EQ(image.At(first.Left, first.Top), Inverted(window));
  gap = GapOf(first, cw);
  EXPECT_EQ(image.At(gap.x, gap.y), Inverted(window));
  EXPECT_TRUE(in(HexCol(3) + 1, 3, Inverted(RGB(0, 0, 128))));
  EXPECT_EQ(image.At(last.Left, last.Top), Inverted(window));
  gap = GapOf(last, cw);
  EXPECT_EQ(image.At(gap.x, gap.y), window);
  Rect unselected = Cell(HexCol(10), 3);
  EXPECT_EQ(image.At(unselected.Left, unselected.Top), window);

  // The changed byte 0x42: maroon on light yellow in both panes.
  for (int32_t col : {HexCol(2), HexCol(2) + 1, CharCol(2)}) {
    Rect r = Cell(col, 6);
    EXPECT_EQ(image.At(r.Left, r.Top), RGB(255, 255, 0xA8)) << col;
    EXPECT_TRUE(in(col, 6, RGB(128, 0, 0))) << col;
  }

  // The drop marker: a bar two pixels wide down the cell's left edge, in the
  // cell's text colour.
  EXPECT_EQ(image.At(dropAt.Left, dropAt.Top + 2), RGB(0, 0, 255));
  EXPECT_EQ(image.At(dropAt.Left + 1, dropAt.Bottom - 2), RGB(0, 0, 255));
  EXPECT_EQ(image.At(dropAt.Left + 2, dropAt.Top + 2), window);

  // The caret's row (3, where the selection began) in the gutter; another row.
  Rect caretRow = Cell(0, 3), otherRow = Cell(0, 4);
  EXPECT_EQ(image.At(caretRow.Left + 1, caretRow.Top + 1), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(image.At(otherRow.Left + 1, otherRow.Top + 1), face);
  // The caret's column in the ruler: the first nibble column of byte 3.
  Rect ruler = Cell(HexCol(3), 0);
  EXPECT_EQ(image.At(ruler.Left, ruler.Top), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(image.At(ruler.Left + cw, ruler.Top), face);
  EXPECT_EQ(image.At(Cell(HexCol(4), 0).Left, ruler.Top), face);

  // 3-D edges of the gutter and the ruler.
  const int g = editor_->ColWidths(0), t = editor_->RowHeights(0);
  EXPECT_EQ(image.At(g, t + 40), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(image.At(g - 1, t + 40), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(image.At(g + 100, t - 1), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(image.At(g + 100, t - 2), Sys(COLOR_BTNHIGHLIGHT));

  // Bookmark 1 (hex pane) on row 7, bookmark 7 (character pane) on row 8: yellow
  // left or right, outlined in black, corners transparent.
  Rect mark = Cell(0, 7);
  int x = mark.Left + 3, y = mark.Top + (mark.Bottom - mark.Top - 10) / 2;
  EXPECT_EQ(image.At(x + 1, y + 1), RGB(255, 255, 0));
  EXPECT_EQ(image.At(x + 8, y + 1), RGB(192, 192, 192));
  EXPECT_EQ(image.At(x + 5, y), RGB(0, 0, 0));
  EXPECT_EQ(image.At(x, y), face) << "a transparent corner";
  mark = Cell(0, 8);
  y = mark.Top + (mark.Bottom - mark.Top - 10) / 2;
  EXPECT_EQ(image.At(x + 1, y + 1), RGB(192, 192, 192));
  EXPECT_EQ(image.At(x + 8, y + 1), RGB(255, 255, 0));
}

TEST_F(PaintScreenshot, GridLinesInTheirColour) {
  editor_->SetDrawGutter3D(false);
  editor_->SetDrawGridLines(true);
  editor_->Colors().SetGrid(kMagenta);
  Image image = Capture("paint_grid_lines");
  ASSERT_FALSE(image.Empty());
  Rect cell = Cell(HexCol(5), 4), sep = Cell(34, 4), last = Cell(editor_->ColCount() - 1, 4);
  EXPECT_EQ(image.At(cell.Left + 2, cell.Bottom - 1), kMagenta);
  EXPECT_EQ(image.At(sep.Left, sep.Top + 3), kMagenta);
  EXPECT_EQ(image.At(last.Right - 1, last.Top + 3), kMagenta);
  EXPECT_EQ(image.At(editor_->ColWidths(0) - 1, cell.Top + 3), kMagenta);
  EXPECT_EQ(image.At(cell.Left + 2, cell.Top), Sys(COLOR_WINDOW)) << "inside the cell";
}

// The caret inverts what lies under it: the picture with the caret shown and
// without it differ exactly in the caret's shape.
TEST_F(PaintScreenshot, TheCaretInItsFourShapes) {
  // No blinking while the pictures are taken; the system's blink time comes back
  // however the test ends.
  struct SteadyCaret {
    UINT blink = GetCaretBlinkTime();
    SteadyCaret() { SetCaretBlinkTime(60000); }
    ~SteadyCaret() { SetCaretBlinkTime(blink); }
  } steady;
  editor_->MoveCaretToPosition(0x21, false);
  const int cw = editor_->CharWidth(), h = editor_->RowHeight() - 2;
  struct Case {
    THexCaretKind kind;
    bool insert;
    Rect shape;  // relative to the cell's corner
    const char* name;
  } cases[] = {
      {ckFull, false, {0, 0, cw, h}, "full"},
      {ckLeft, false, {0, 0, 2, h}, "left"},
      {ckBottom, false, {0, h - 2, cw, h}, "bottom"},
      {ckAuto, false, {0, 0, cw, h}, "auto_overwrite"},
      {ckAuto, true, {0, 0, 2, h}, "auto_insert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor_->SetInsertMode(c.insert);
    editor_->SetCaretKind(c.kind);
    Image shown, hidden;
    // The pictures count only when the editor kept the focus while they were
    // taken: a program in another Wine session on the same display may take it.
    for (int attempt = 0; attempt < 3; ++attempt) {
      Focus();
      editor_->RebuildCaret();
      editor_->PlaceCaretAtCurrentCell();
      shown = Capture(std::string("paint_caret_") + c.name);
      HideCaret(hwnd_);
      hidden = screenshot::CaptureClient(hwnd_);
      EXPECT_EQ(hidden.Stale, "");
      ShowCaret(hwnd_);
      if (GetFocus() == hwnd_) break;
    }
    ASSERT_FALSE(shown.Empty());
    ASSERT_EQ(shown.Width, hidden.Width);
    Rect cell = Cell(editor_->Col(), editor_->Row());
    int differ = 0, outside = 0;
    for (int y = 0; y < shown.Height; ++y) {
      for (int x = 0; x < shown.Width; ++x) {
        bool inShape = x >= cell.Left + c.shape.Left && x < cell.Left + c.shape.Right &&
                       y >= cell.Top + c.shape.Top && y < cell.Top + c.shape.Bottom;
        if (shown.At(x, y) == hidden.At(x, y)) continue;
        if (inShape) {
          ++differ;
          EXPECT_EQ(shown.At(x, y), Inverted(hidden.At(x, y))) << x << "," << y;
        } else {
          ++outside;
        }
      }
    }
    EXPECT_EQ(differ, c.shape.Width() * c.shape.Height());
    EXPECT_EQ(outside, 0);
  }
}

// Every change of the data or of its look repaints what it changes by itself: the
// picture as the screen shows it is the one a forced repaint draws (Capture
// checks that), and it shows the new state.
TEST_F(PaintScreenshot, EveryChangeShowsWithoutAForcedRepaint) {
  Focus();
  editor_->SetInsertMode(false);
  Capture("change_before");
  struct Step {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"load_same_size",
       [&] {
         TMemoryStream other;
         std::vector<uint8_t> bytes(256, 0xEE);
         other.WriteBuffer(bytes.data(), 256);
         editor_->LoadFromStream(other);
       }},
      {"change_byte", [&] { editor_->ChangeByte(0xEE, 0x11, "", 2, 0); }},
      {"undo", [&] { editor_->Undo(); }},
      {"redo", [&] { editor_->Redo(); }},
      {"insert", [&] { editor_->InsertBytes(reinterpret_cast<const uint8_t*>("\x22"), 1, 0); }},
      {"undo_insert", [&] { editor_->Undo(); }},
      {"redo_insert", [&] { editor_->Redo(); }},
      {"font_colour", [&] { editor_->Font().SetColor(RGB(0, 160, 0)); }},
      {"font_name_case", [&] { editor_->Font().SetName("courier new"); }},
      {"odd_column_colour",
       [&] {
         THexColors colours(nullptr);
         colours.AssignColors(&editor_->Colors());
         colours.SetOddColumn(RGB(200, 0, 0));
         editor_->SetColors(colours);
       }},
      {"bytes_per_column", [&] { editor_->SetBytesPerColumn(4); }},
      {"translation", [&] { editor_->SetTranslation(tkASCII); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    Capture(std::string("change_") + step.name);
  }
  // Byte 3, unchanged, in the first column group: the odd groups' new colour.
  Image last = Capture("change_last");
  EXPECT_EQ(ColoursIn(last, TextBox(HexCol(3), 2)).count(RGB(200, 0, 0)), 1u);
}

// Insert on an empty editor gives the caret its new shape on the first cell,
// not in the window's corner.
TEST_F(PaintScreenshot, InsertOnAnEmptyEditorPlacesTheNewCaretOnItsCell) {
  editor_->SelectAll();
  editor_->DeleteSelection();
  ASSERT_EQ(editor_->DataSize(), 0);
  Focus();
  for (bool insert : {false, true, false}) {
    SCOPED_TRACE(insert);
    editor_->SetInsertMode(insert);
    testing::PumpMessages();
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    Rect cell = Cell(editor_->Col(), editor_->Row());
    EXPECT_EQ(caret.x, cell.Left);
    EXPECT_EQ(caret.y, cell.Top);
    Capture(insert ? "empty_insert" : "empty_overwrite");
  }
}

}  // namespace
}  // namespace ostrel
