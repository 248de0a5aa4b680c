// The headless platform: the file layer's promises with sharing emulated over
// POSIX, error texts, the code page tables, the scripted input state, and the
// recording canvas and window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_window.h"
#include "platform/headless/text_metrics.h"
#include "tests/shared/file_layer_contract.h"

namespace ostrel::platform::contract {

namespace fs = std::filesystem;

// The errno values handed to the shared file-layer contract for its error cases; EEXIST is listed
// twice, so two of those cases expect the same POSIX code.
const ErrorCodes kErrors{ENOENT, EACCES, EBUSY, EEXIST, EEXIST, EISDIR};

// The nearest thing to the read-only attribute: nobody may write.
void SetReadOnly(const std::string& path) {
  // Only the owner, group and others write bits are removed; read and execute bits stay as they
  // were, so the file can still be opened for reading.
  fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

}  // namespace ostrel::platform::contract

namespace ostrel::platform {
namespace {

using headless::CanvasCall;
using headless::RecordingCanvas;
using headless::RecordingWindow;

TEST(HeadlessErrorText, IsTheSystemTextWithoutTrailingFullStop) {
  EXPECT_EQ(Files().ErrorText(ENOENT), "No such file or directory");
  EXPECT_EQ(Files().ErrorText(EACCES), "Permission denied");
  // Code 0, EBUSY and the unassigned 9999 must each still give some text, and none may end in a
  // full stop or a space.
  for (uint32_t code : {0u, uint32_t(EBUSY), 9999u}) {
    std::string text = Files().ErrorText(code);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '.');
    EXPECT_NE(text.back(), ' ');
  }
}

TEST(HeadlessCodePages, KnownCharacters) {
  struct Pair {
    uint8_t oem, ansi;
  };
  // Characters present in both code pages convert both ways.
  for (Pair p : {Pair{0x41, 0x41}, {0x82, 0xE9}, {0x81, 0xFC}, {0xE1, 0xDF}, {0x9C, 0xA3},
                 {0x80, 0xC7}, {0xF8, 0xB0}, {0xFF, 0xA0}, {0x0A, 0x0A}}) {
    // Each direction is checked on its own, so a one-way mapping fails on the side that breaks;
    // the byte is streamed as int because a uint8_t would print as a character.
    EXPECT_EQ(System().OemToAnsi(p.oem), p.ansi) << int(p.oem);
    EXPECT_EQ(System().AnsiToOem(p.ansi), p.oem) << int(p.ansi);
  }
  // The others take the best fit, or "?" when there is none.
  EXPECT_EQ(System().OemToAnsi(0xC4), '-');   // box drawing horizontal
  EXPECT_EQ(System().OemToAnsi(0xDA), '+');   // box drawing corner
  EXPECT_EQ(System().OemToAnsi(0xE0), 'a');   // Greek alpha
  EXPECT_EQ(System().AnsiToOem(0xC0), 'A');   // A grave
  EXPECT_EQ(System().AnsiToOem(0x80), '?');   // euro sign
  EXPECT_EQ(System().AnsiToOem(0x81), '?');   // unassigned
}

TEST(HeadlessCodePages, AsciiStaysAndNothingBecomesZero) {
  for (int b = 1; b < 256; ++b) {
    // 0 means "cannot be typed" to the editor; the default character is "?".
    EXPECT_NE(System().OemToAnsi(uint8_t(b)), 0) << b;
    EXPECT_NE(System().AnsiToOem(uint8_t(b)), 0) << b;
    // Below 0x80 both conversions must give the byte back unchanged, so plain ASCII passes through
    // either code page untouched.
    if (b < 0x80) {
      EXPECT_EQ(System().OemToAnsi(uint8_t(b)), b);
      EXPECT_EQ(System().AnsiToOem(uint8_t(b)), b);
    }
  }
}

TEST(HeadlessSystem, ScriptedKeysPointerAndColours) {
  auto& system = headless::Scripted();
  // The scripted system must be the same object System() answers through, or the setters below
  // would not reach the checks.
  ASSERT_EQ(&system, &System());
  system.SetKeyDown(VK_Shift, true);
  system.SetKeyDown(VK_LButton, true);
  system.SetCursorPos({120, -5});
  EXPECT_TRUE(System().KeyHeld(VK_Shift));
  EXPECT_TRUE(System().KeyHeld(VK_LButton));
  EXPECT_FALSE(System().KeyHeld(VK_Control));
  // Key codes outside the range, here -1 and 4096, answer false.
  EXPECT_FALSE(System().KeyHeld(-1));
  EXPECT_FALSE(System().KeyHeld(4096));
  EXPECT_EQ(System().CursorPos(), (Point{120, -5}));
  // Reset releases every held key and returns the pointer to the origin.
  system.Reset();
  EXPECT_FALSE(System().KeyHeld(VK_Shift));
  EXPECT_EQ(System().CursorPos(), (Point{}));

  EXPECT_EQ(System().SysColor(5), 0xFFFFFFu);   // COLOR_WINDOW
  EXPECT_EQ(System().SysColor(8), 0x000000u);   // COLOR_WINDOWTEXT
  EXPECT_EQ(System().SysColor(15), 0xF0F0F0u);  // COLOR_BTNFACE
  // Indices outside the colour table, here -1 and 31, give 0.
  EXPECT_EQ(System().SysColor(-1), 0u);
  EXPECT_EQ(System().SysColor(31), 0u);
}

TEST(HeadlessMetrics, MonospaceFromFontSize) {
  struct Case {
    int size;
    int width, height;
  };
  // Width and height follow the font size alone; size 0 still gives a 1-by-1 cell, so no measure
  // is ever zero.
  for (Case c : {Case{11, 9, 17}, {10, 8, 15}, {8, 7, 12}, {24, 19, 36}, {-20, 16, 30},
                 {0, 1, 1}}) {
    FontSpec font;
    font.Size = c.size;
    Canvas& canvas = System().MeasuringCanvas();
    canvas.SetFont(font);
    EXPECT_EQ(canvas.TextWidth("0"), c.width) << c.size;
    // Eight characters are exactly eight times one, which is what makes the font monospace.
    EXPECT_EQ(canvas.TextWidth("00000000"), 8 * c.width) << c.size;
    EXPECT_EQ(canvas.TextHeight(""), c.height) << c.size;
    EXPECT_EQ(canvas.TextWidth(""), 0);
  }
}

TEST(RecordingCanvas, AnswersWhatWasDrawnWhereInWhichColour) {
  RecordingCanvas canvas;
  FontSpec font;
  font.Bold = true;
  canvas.SetFont(font);
  canvas.FillRect({0, 0, 100, 50}, 0x111111);
  canvas.TextOutClipped(10, 5, {10, 5, 19, 22}, "A", 0x0000FF, 0x00FFFF);
  canvas.Line(0, 40, 100, 40, 0x222222, 1);
  canvas.Line(50, 0, 50, 10, 0x333333, 2);
  canvas.FrameRect({60, 20, 70, 30}, 0x444444);
  canvas.FocusRect({0, 0, 100, 50});
  PixelImage image{2, 1, {0x00FF00, 0xFF00FF}};
  canvas.DrawMasked(image, 0, 0, 2, 1, 80, 10, 0xFF00FF);

  // Seven calls were made above: one fill, one text, two lines, a frame, a focus rectangle and a
  // masked image.
  ASSERT_EQ(canvas.Calls().size(), 7u);
  ASSERT_NE(canvas.TextAt(15, 10), nullptr);
  EXPECT_EQ(canvas.TextAt(15, 10)->text, "A");
  EXPECT_TRUE(canvas.TextAt(15, 10)->font.Bold);
  // The text's clip rectangle ends at x 19 and its right edge is excluded, so x 15 hits the text
  // but x 19 does not.
  EXPECT_EQ(canvas.TextAt(19, 10), nullptr);  // right edge excluded

  struct Pixel {
    int x, y;
    std::optional<Color> color;
  };
  // At (12,21) the text's clip area shows the last colour given to TextOutClipped. The line to x
  // 100 stops before 100. The width-2 line at x 50 covers x 49 and 50 and reaches y 10 but not y
  // 11. The frame colours only its edges, with the inside keeping the fill. The image pixel equal
  // to the mask colour leaves (81,10) at the fill. The focus rectangle leaves (0,0) at the fill
  // colour.
  for (Pixel p : {Pixel{0, 0, 0x111111}, {12, 21, 0x00FFFF}, {99, 40, 0x222222},
                  {100, 40, std::nullopt}, {49, 5, 0x333333}, {50, 5, 0x333333},
                  {51, 5, 0x111111}, {50, 10, 0x333333}, {50, 11, 0x111111}, {60, 25, 0x444444}, {65, 25, 0x111111},
                  {69, 29, 0x444444}, {80, 10, 0x00FF00}, {81, 10, 0x111111}}) {
    EXPECT_EQ(canvas.ColorAt(p.x, p.y), p.color) << p.x << "," << p.y;
  }
  EXPECT_EQ(canvas.CallsOf(CanvasCall::Line).size(), 2u);
  canvas.Clear();
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST(RecordingCanvas, RectVisibleFollowsTheClipRectangle) {
  RecordingCanvas canvas;
  // Without a clip rectangle any non-empty rectangle is visible, even far off; an empty one, with
  // left equal to right, never is.
  EXPECT_TRUE(canvas.RectVisible({-1000, -1000, -990, -990}));
  EXPECT_FALSE(canvas.RectVisible({5, 5, 5, 10}));  // empty
  canvas.SetClipRect(Rect{10, 10, 20, 20});
  // Only a true overlap counts: (19,19) lies inside 10..20, while touching the right edge at 20 or
  // ending at the left edge at 10 does not.
  EXPECT_TRUE(canvas.RectVisible({19, 19, 30, 30}));
  EXPECT_FALSE(canvas.RectVisible({20, 10, 30, 20}));
  EXPECT_FALSE(canvas.RectVisible({0, 0, 10, 10}));
  canvas.SetClipRect(std::nullopt);
  EXPECT_TRUE(canvas.RectVisible({0, 0, 10, 10}));
}

TEST(RecordingWindow, KeepsCaretTimersScrollAndMessagesAsWindowsWould) {
  RecordingWindow window;
  EXPECT_TRUE(window.HandleAllocated());
  EXPECT_FALSE(window.Focused());
  window.SetFocus();
  EXPECT_TRUE(window.Focused());

  window.ShowCaret();  // no caret yet: nothing to show
  EXPECT_FALSE(window.CaretVisible());
  window.CreateCaret(PixelImage{9, 15, std::vector<uint32_t>(135, 0xFFFFFF)});
  EXPECT_FALSE(window.CaretVisible());  // a new caret starts hidden
  window.ShowCaret();
  window.SetCaretPos(18, 34);
  window.HideCaret();
  window.HideCaret();
  window.ShowCaret();
  // Show and hide nest: after two hides it takes two shows to make the caret visible.
  EXPECT_FALSE(window.CaretVisible());  // hidden twice, shown once
  window.ShowCaret();
  EXPECT_TRUE(window.CaretVisible());
  EXPECT_EQ(window.CaretPos(), (Point{18, 34}));
  EXPECT_EQ(window.CaretShape().Width, 9);
  window.DestroyCaret();
  EXPECT_FALSE(window.CaretExists());
  // The nine calls are every caret call above, counting the first Show made before any caret
  // existed.
  EXPECT_EQ(window.CaretCalls().size(), 9u);

  window.StartTimer(1, 60);
  window.StartTimer(2, 100);
  window.StopTimer(1);
  EXPECT_EQ(window.Timers(), (std::map<uintptr_t, unsigned>{{2, 100}}));

  // A bar that was never set answers no value.
  EXPECT_FALSE(window.Scroll(true));
  window.SetScrollInfo(true, 0, 99, 10, 5);
  // A maximum below the minimum is kept just as it was given.
  window.SetScrollInfo(false, 0, -1, 0, 0);
  EXPECT_EQ(window.Scroll(true), (RecordingWindow::ScrollBar{0, 99, 10, 5}));
  EXPECT_EQ(window.Scroll(false), (RecordingWindow::ScrollBar{0, -1, 0, 0}));

  Rect cell{2, 3, 4, 5};
  // A rectangle marks only that area; nullptr marks the whole window.
  window.Invalidate(&cell, false);
  EXPECT_FALSE(window.WholeInvalidated());
  window.Invalidate(nullptr, true);
  EXPECT_TRUE(window.WholeInvalidated());
  ASSERT_EQ(window.Invalidations().size(), 2u);
  EXPECT_EQ(window.Invalidations()[0].rect, cell);

  window.PostMessage(1027, 7, 7);
  // TakePosted hands the queue back and empties it, so Posted() is empty afterwards.
  EXPECT_EQ(window.TakePosted(), (std::vector<RecordingWindow::Message>{{1027, 7, 7}}));
  EXPECT_TRUE(window.Posted().empty());

  window.SetCursor(CursorShape::IBeam);
  window.SetCursor(CursorShape::Arrow);
  EXPECT_EQ(window.Cursor(), CursorShape::Arrow);

  window.SetOrigin({100, 200});
  // The origin is subtracted: 110 - 100 = 10 and 190 - 200 = -10.
  EXPECT_EQ(window.ScreenToClient({110, 190}), (Point{10, -10}));

  // Only the records are dropped; the running timer stays, as the last check shows.
  window.ClearRecords();
  EXPECT_TRUE(window.Invalidations().empty());
  EXPECT_FALSE(window.Cursor());
  EXPECT_EQ(window.Timers().size(), 1u);  // state stays
}

}  // namespace
}  // namespace ostrel::platform
