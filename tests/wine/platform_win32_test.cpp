// The Windows platform layer against the real Windows API: the file layer's
// promises and error texts, code page conversion, GDI drawing into a memory
// bitmap, and the window services of a real window.
#include <gtest/gtest.h>

#include <string>

#include "platform/code_pages.h"
#include "platform/file_system.h"
#include "platform/system_services.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/hwnd_window.h"
#include "platform/win32/paint_buffer.h"
#include "tests/shared/file_layer_contract.h"

namespace ostrel::platform::contract {

// The Windows codes the shared file-layer contract expects, in the order ErrorCodes declares them;
// ERROR_ACCESS_DENIED fills both the second and the last place.
const ErrorCodes kErrors{ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
                         ERROR_ALREADY_EXISTS, ERROR_FILE_EXISTS, ERROR_ACCESS_DENIED};

// The contract's hook for making a file read-only. A failing ASSERT here returns only from this
// helper, so the calling test goes on but is already marked failed.
void SetReadOnly(const std::string& path) {
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
}

}  // namespace ostrel::platform::contract

namespace ostrel::platform {
namespace {

using win32::GdiCanvas;
using win32::HwndWindow;

// Each code's text from Files().ErrorText must be a proper prefix of FormatMessageA's text for the
// same code, shorter than it and with no trailing full stop, space or line break.
TEST(Win32ErrorText, IsTheSystemMessageWithoutItsEnding) {
  for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
                     ERROR_ALREADY_EXISTS}) {
    // Zeroed so the buffer is terminated however long the message is.
    char raw[512] = {};
    // The reference is taken in the user's default language, so the prefix check only holds if
    // ErrorText uses that language too.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, LANG_USER_DEFAULT, raw, sizeof raw, nullptr);
    ASSERT_GT(length, 0u) << code;
    std::string text = Files().ErrorText(code);
    ASSERT_FALSE(text.empty());
    // The system's own words, cut before the full stop and line break it ends with.
    EXPECT_EQ(std::string(raw).rfind(text, 0), 0u) << raw;
    EXPECT_LT(text.size(), std::string(raw).size());
    EXPECT_NE(text.back(), '.');
    // Any remaining CR, LF or space at the end would be at or below ' ', so this catches a partial
    // trim.
    EXPECT_GT(static_cast<unsigned char>(text.back()), ' ');
  }
  // A code the system has no message for falls back to "Unknown error" and the code in decimal.
  EXPECT_EQ(Files().ErrorText(0x2FFFFFFF), "Unknown error 805306367");
}

// ---------------------------------------------------------------- system

TEST(Win32System, OemConversionOfKnownCharacters) {
  struct Pair {
    uint8_t oem, ansi;
  };
  // Each pair is checked in both directions, so the two conversions must be inverses on these
  // bytes; the first pair maps a byte to itself.
  for (Pair p : {Pair{0x41, 0x41}, {0x82, 0xE9}, {0x81, 0xFC}, {0xE1, 0xDF}, {0x9C, 0xA3}}) {
    EXPECT_EQ(System().OemToAnsi(p.oem), p.ansi) << int(p.oem);
    EXPECT_EQ(System().AnsiToOem(p.ansi), p.oem) << int(p.ansi);
  }
}

TEST(Win32System, NativeCodePageTablesMatchThisSystem) {
  // The tables in code_pages.h describe only this pair of code pages, so on any other system the
  // comparison would be meaningless.
  if (GetOEMCP() != 437 || GetACP() != 1252) GTEST_SKIP() << "other code pages";
  // All 256 byte values, in both directions.
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(System().OemToAnsi(uint8_t(b)), kOem437ToAnsi1252[b]) << b;
    EXPECT_EQ(System().AnsiToOem(uint8_t(b)), kAnsi1252ToOem437[b]) << b;
  }
}

TEST(Win32System, ColoursKeysAndPointerComeFromTheSystem) {
  EXPECT_EQ(System().SysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(System().SysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  POINT p{};
  // The pointer is read straight before CursorPos; nothing moves it in between, so both must agree
  // exactly.
  GetCursorPos(&p);
  EXPECT_EQ(System().CursorPos(), (Point{p.x, p.y}));
  EXPECT_FALSE(System().KeyHeld(VK_Shift));  // nobody presses keys here

  // The measuring canvas keeps the last font set on it, so the default FontSpec is set explicitly
  // before measuring.
  Canvas& canvas = System().MeasuringCanvas();
  canvas.SetFont(FontSpec{});
  int one = canvas.TextWidth("0");
  EXPECT_GT(one, 0);
  // The default font is monospaced: eight zeros are exactly eight times one, with no kerning or
  // rounding between them.
  EXPECT_EQ(canvas.TextWidth("00000000"), 8 * one);  // a monospaced font
  EXPECT_GT(canvas.TextHeight("0"), one);
  // An empty string still measures one line high.
  EXPECT_EQ(canvas.TextHeight(""), canvas.TextHeight("0"));
  FontSpec large;
  // A larger size must give a wider digit than the default.
  large.Size = 22;
  canvas.SetFont(large);
  EXPECT_GT(canvas.TextWidth("0"), one);
}

// ---------------------------------------------------------------- GDI canvas

// A 100 by 60 pixel 32-bit bitmap in a memory DC, white at the start.
class MemoryBitmap {
 public:
  // biHeight is negative, so the DIB is top-down: row y starts at bits_[y * kWidth]. Each 32-bit
  // pixel reads as 0x00RRGGBB.
  MemoryBitmap() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A memory DC compatible with the screen; the DIB section selected into it is what GDI draws
    // on.
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_),
                               nullptr, 0);
    // The DC's original bitmap is kept so it can be put back before the DIB is deleted.
    old_ = SelectObject(dc_, bitmap_);
    // White is the same in either byte order, so no swap is needed here.
    for (int i = 0; i < kWidth * kHeight; ++i) bits_[i] = 0xFFFFFF;
  }
  // The DIB is deselected first, because GDI does not delete a bitmap that is still selected into
  // a DC.
  ~MemoryBitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // As a COLORREF, 0x00BBGGRR.
  uint32_t At(int x, int y) const {
    // GDI may batch drawing calls; flushing makes earlier drawing reach bits_ before it is read.
    GdiFlush();
    uint32_t p = bits_[y * kWidth + x] & 0xFFFFFF;
    // Red and blue swap places: a DIB pixel of 0x00FF0000 (red) comes back as 0x0000FF, which is
    // kRed.
    return ((p & 0xFF) << 16) | (p & 0xFF00) | (p >> 16);
  }
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 60;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_ = nullptr;
};

// COLORREF values, 0x00BBGGRR, matching what At returns.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

TEST(GdiCanvas, FillsAndResolvesSystemColours) {
  MemoryBitmap bitmap;
  GdiCanvas canvas(bitmap.dc());
  canvas.FillRect({10, 10, 20, 20}, kRed);
  // kSystemColorFlag with a COLOR_ index asks the canvas to resolve a system colour, checked
  // against GetSysColor below.
  canvas.FillRect({20, 10, 30, 20}, kSystemColorFlag | COLOR_BTNSHADOW);
  EXPECT_EQ(bitmap.At(10, 10), kRed);
  EXPECT_EQ(bitmap.At(19, 19), kRed);
  EXPECT_EQ(bitmap.At(20, 20), kWhite);  // right and bottom edges stay out
  EXPECT_EQ(bitmap.At(25, 15), GetSysColor(COLOR_BTNSHADOW));
}

TEST(GdiCanvas, OpaqueTextFillsItsClipRectangleOnly) {
  MemoryBitmap bitmap;
  GdiCanvas canvas(bitmap.dc());
  canvas.SetFont(FontSpec{});
  // A 10 by 30 clip whose left edge is where the text starts.
  Rect clip{10, 10, 20, 40};
  // Blue glyphs on an opaque green background.
  canvas.TextOutClipped(10, 10, clip, "MM", kBlue, kGreen);
  int text = 0, back = 0;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    for (int x = clip.Left; x < clip.Right; ++x) {
      uint32_t p = bitmap.At(x, y);
      // Pure green is background; anything else that is not white counts as glyph, including
      // smoothed edges.
      if (p == kGreen) ++back;
      else if (p != kWhite) ++text;  // glyph pixels, maybe smoothed
    }
  }
  EXPECT_GT(text, 0);
  EXPECT_GT(back, 0);
  // 10 × 30 = 300 pixels: the opaque background has to cover the whole clip, not just the text
  // cell.
  EXPECT_EQ(text + back, clip.Width() * clip.Height());  // nothing of the clip left white
  // The second "M" starts beyond the clip and is cut off.
  for (int y = 0; y < MemoryBitmap::kHeight; ++y) EXPECT_EQ(bitmap.At(20, y), kWhite) << y;
}

TEST(GdiCanvas, LinesFramesAndFocusRectangles) {
  MemoryBitmap bitmap;
  GdiCanvas canvas(bitmap.dc());
  // A horizontal line from x 10 to x 30 fills 10 to 29.
  canvas.Line(10, 5, 30, 5, kRed, 1);
  EXPECT_EQ(bitmap.At(10, 5), kRed);
  EXPECT_EQ(bitmap.At(29, 5), kRed);
  EXPECT_EQ(bitmap.At(30, 5), kWhite);  // the end point is not drawn
  // A two-pixel pen: the column before the axis and the axis.
  canvas.Line(50, 10, 50, 20, kBlue, 2);
  EXPECT_EQ(bitmap.At(49, 15), kBlue);
  EXPECT_EQ(bitmap.At(50, 15), kBlue);
  EXPECT_EQ(bitmap.At(51, 15), kWhite);
  // Drawn after the two-pixel line, this line must have no pixel above or below it, so the width
  // is set again on each call.
  canvas.Line(10, 8, 30, 8, kRed, 1);  // the pen width goes back to one
  EXPECT_EQ(bitmap.At(20, 7), kWhite);
  EXPECT_EQ(bitmap.At(20, 9), kWhite);

  // FrameRect draws only the one-pixel border; 60 and 69 are its outer columns, and 70 lies
  // outside.
  canvas.FrameRect({60, 30, 70, 40}, kGreen);
  EXPECT_EQ(bitmap.At(60, 30), kGreen);
  EXPECT_EQ(bitmap.At(69, 39), kGreen);
  EXPECT_EQ(bitmap.At(65, 35), kWhite);  // hollow
  EXPECT_EQ(bitmap.At(70, 35), kWhite);

  // The focus rectangle inverts: drawn twice, nothing is left.
  canvas.FocusRect({10, 30, 40, 50});
  int changed = 0;
  // Counts changed pixels along the top edge; each bool adds 0 or 1.
  for (int x = 10; x < 40; ++x) changed += bitmap.At(x, 30) != kWhite;
  EXPECT_GT(changed, 5);
  EXPECT_LT(changed, 30);  // dotted
  // A second inverting pass restores every pixel to white.
  canvas.FocusRect({10, 30, 40, 50});
  for (int x = 10; x < 40; ++x) EXPECT_EQ(bitmap.At(x, 30), kWhite) << x;
}

TEST(GdiCanvas, MaskedImagePartLeavesTransparentPixels) {
  MemoryBitmap bitmap;
  GdiCanvas canvas(bitmap.dc());
  canvas.FillRect({0, 0, 100, 60}, kGreen);
  const uint32_t magenta = 0xFF00FF;
  // Row-major, 4 by 2: row 0 is red, magenta, blue, red and row 1 is magenta, blue, red, magenta.
  PixelImage image{4, 2, {kRed, magenta, kBlue, kRed,  //
                          magenta, kBlue, kRed, magenta}};
  // Source part x 1, y 0, 3 by 2 placed at (10, 20). Row 0 takes magenta, blue, red and row 1
  // takes blue, red, magenta, with magenta left out.
  canvas.DrawMasked(image, 1, 0, 3, 2, 10, 20, magenta);
  EXPECT_EQ(bitmap.At(10, 20), kGreen);  // transparent
  EXPECT_EQ(bitmap.At(11, 20), kBlue);
  EXPECT_EQ(bitmap.At(12, 20), kRed);
  EXPECT_EQ(bitmap.At(10, 21), kBlue);
  EXPECT_EQ(bitmap.At(11, 21), kRed);
  EXPECT_EQ(bitmap.At(12, 21), kGreen);
  EXPECT_EQ(bitmap.At(13, 20), kGreen);  // only the part asked for
  // A part reaching outside the image draws what exists and nothing else.
  canvas.DrawMasked(image, 3, 1, 5, 5, 40, 40, 0x000001);
  EXPECT_EQ(bitmap.At(40, 40), magenta);
  EXPECT_EQ(bitmap.At(41, 40), kGreen);
}

TEST(GdiCanvas, RectVisibleFollowsTheClipRegion) {
  MemoryBitmap bitmap;
  GdiCanvas canvas(bitmap.dc());
  // With no clip region selected the whole DC counts as visible.
  EXPECT_TRUE(canvas.RectVisible({0, 0, 10, 10}));
  HRGN region = CreateRectRgn(20, 20, 40, 40);
  SelectClipRgn(bitmap.dc(), region);
  // SelectClipRgn takes a copy of the region, so it can be deleted at once.
  DeleteObject(region);
  EXPECT_TRUE(canvas.RectVisible({35, 35, 50, 50}));
  // This rectangle only touches the region's right edge, which is exclusive, so it does not
  // overlap.
  EXPECT_FALSE(canvas.RectVisible({40, 20, 50, 40}));
  EXPECT_FALSE(canvas.RectVisible({0, 0, 10, 10}));
  // Clipping is cleared before the bitmap's destructor runs.
  SelectClipRgn(bitmap.dc(), nullptr);
}

TEST(PaintBuffer, DrawsOffScreenAndCopiesOnlyTheDirtyPart) {
  MemoryBitmap screen;
  {
    // The whole area is buffered with 10..30 as the dirty rectangle; leaving this scope destroys
    // the buffer, and that is when its dirty part reaches the screen DC.
    win32::PaintBuffer buffer(screen.dc(), {0, 0, MemoryBitmap::kWidth, MemoryBitmap::kHeight},
                              {10, 10, 30, 30});
    GdiCanvas canvas(buffer.Handle());
    EXPECT_TRUE(canvas.RectVisible({25, 25, 40, 40}));
    // This strip ends at x 10, where the dirty rectangle starts, so it does not overlap.
    EXPECT_FALSE(canvas.RectVisible({0, 0, 10, 60}));
    // The fill covers everything, but only the dirty part is copied out.
    canvas.FillRect({0, 0, MemoryBitmap::kWidth, MemoryBitmap::kHeight}, kRed);
    EXPECT_EQ(screen.At(15, 15), kWhite);  // nothing on screen yet
  }
  EXPECT_EQ(screen.At(10, 10), kRed);
  EXPECT_EQ(screen.At(29, 29), kRed);
  // (30, 30) is past the dirty rectangle's exclusive corner, and (5, 5) lies before it; both stay
  // white.
  EXPECT_EQ(screen.At(30, 30), kWhite);
  EXPECT_EQ(screen.At(5, 5), kWhite);
}

// ---------------------------------------------------------------- window

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// One visible window for all window tests. It goes with the process: destroying a
// visible window under Wine without a window manager waits seconds for X.
class Win32Window : public ::testing::Test {
 protected:
  // The class cursor is the cross, which CursorShapes expects back for CursorShape::Default.
  // RegisterClassA and CreateWindowExA are not checked here; SetUp asserts the handle.
  static void SetUpTestSuite() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = PlainWindowProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hCursor = LoadCursor(nullptr, IDC_CROSS);
    cls.lpszClassName = "OstrelPlatformTest";
    RegisterClassA(&cls);
    hwnd_ = CreateWindowExA(0, "OstrelPlatformTest", "test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            50, 60, 400, 300, nullptr, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
  }
  // Each test gets a fresh HwndWindow bound to the shared handle.
  void SetUp() override {
    ASSERT_TRUE(hwnd_);
    window_.SetHandle(hwnd_);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // A caret left from one test would otherwise still exist in the next.
  void TearDown() override { window_.DestroyCaret(); }

  static inline HWND hwnd_ = nullptr;
  HwndWindow window_;
};

TEST_F(Win32Window, GeometryInvalidationAndUpdate) {
  EXPECT_TRUE(window_.HandleAllocated());
  RECT client;
  GetClientRect(hwnd_, &client);
  EXPECT_EQ(window_.ClientRect(), (Rect{0, 0, client.right, client.bottom}));
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  EXPECT_EQ(window_.ScreenToClient({origin.x + 7, origin.y + 9}), (Point{7, 9}));

  // Update paints whatever is pending, so afterwards no update rectangle remains.
  window_.Update();
  RECT dirty;
  EXPECT_FALSE(GetUpdateRect(hwnd_, &dirty, FALSE));
  Rect cell{10, 20, 30, 40};
  // The update rectangle must equal exactly the rectangle passed, neither rounded nor merged.
  window_.Invalidate(&cell, false);
  ASSERT_TRUE(GetUpdateRect(hwnd_, &dirty, FALSE));
  EXPECT_EQ((Rect{dirty.left, dirty.top, dirty.right, dirty.bottom}), cell);
  window_.Update();
  EXPECT_FALSE(GetUpdateRect(hwnd_, &dirty, FALSE));
  // A null rectangle invalidates the whole client area.
  window_.Invalidate(nullptr, true);
  ASSERT_TRUE(GetUpdateRect(hwnd_, &dirty, FALSE));
  EXPECT_EQ((Rect{dirty.left, dirty.top, dirty.right, dirty.bottom}), window_.ClientRect());

  // A default-constructed HwndWindow has no handle and never reports focus.
  HwndWindow none;
  EXPECT_FALSE(none.HandleAllocated());
  EXPECT_FALSE(none.Focused());
}

TEST_F(Win32Window, FocusAndCaretFromABitmap) {
  window_.SetFocus();
  EXPECT_TRUE(window_.Focused());
  // A 9 by 15 black shape whose first two columns are then set white.
  PixelImage shape{9, 15, std::vector<uint32_t>(9 * 15, 0x000000)};
  for (int y = 0; y < 15; ++y) shape.Pixels[y * 9] = shape.Pixels[y * 9 + 1] = 0xFFFFFF;
  window_.CreateCaret(shape);
  window_.SetCaretPos(18, 34);
  window_.ShowCaret();
  POINT pos{};
  ASSERT_TRUE(GetCaretPos(&pos));
  EXPECT_EQ(pos.x, 18);
  EXPECT_EQ(pos.y, 34);
  window_.DestroyCaret();
  // HideCaret fails once DestroyCaret has removed the caret.
  EXPECT_FALSE(HideCaret(hwnd_));  // no caret left to hide
}

TEST(CaretBitmap, WhitePixelsBecomeSetBits) {
  // Only pure white counts as set; black and the grey 0x808080 both give cleared bits.
  PixelImage shape{3, 2, {0xFFFFFF, 0x000000, 0xFFFFFF,  //
                          0x000000, 0xFFFFFF, 0x808080}};
  HBITMAP bitmap = win32::CaretBitmap(shape);
  ASSERT_TRUE(bitmap);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 1);
  uint8_t bits[4] = {};
  // A monochrome bitmap pads each row to a 16-bit word, so two rows of 3 pixels take 4 bytes, with
  // row 0 in bits[0] and row 1 in bits[2].
  ASSERT_EQ(GetBitmapBits(bitmap, sizeof bits, bits), 4);
  // The leftmost pixel is the highest bit: white, black, white gives 101 in the top three bits,
  // 0xA0.
  EXPECT_EQ(bits[0] & 0xE0, 0xA0);  // 1 0 1
  EXPECT_EQ(bits[2] & 0xE0, 0x40);  // 0 1 0
  DeleteObject(bitmap);
  // An empty image gives no bitmap.
  EXPECT_FALSE(win32::CaretBitmap(PixelImage{}));
}

TEST_F(Win32Window, ScrollBarsShowTheirRangeAndHideWhenEmpty) {
  // Vertical bar, range 0 to 99, page 10, position 42.
  window_.SetScrollInfo(true, 0, 99, 10, 42);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(hwnd_, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 99);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_EQ(info.nPos, 42);
  EXPECT_TRUE(GetWindowLongA(hwnd_, GWL_STYLE) & WS_VSCROLL);
  // A maximum below the minimum, an empty range, hides the bar by clearing WS_VSCROLL.
  window_.SetScrollInfo(true, 0, -1, 0, 0);
  EXPECT_FALSE(GetWindowLongA(hwnd_, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Win32Window, TimersAndPostedMessagesReachTheWindow) {
  window_.PostMessage(WM_USER + 3, 7, 7);
  MSG msg;
  // Filtered to this window and exactly this message, so other queued traffic cannot satisfy it.
  ASSERT_TRUE(PeekMessageA(&msg, hwnd_, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(msg.lParam, 7);

  // Timer id 5 at 10 ms.
  window_.StartTimer(5, 10);
  bool ticked = false;
  // Waits for the first tick, giving up after a generous bound.
  for (int i = 0; i < 500 && !ticked; ++i) {
    // With no handles this waits up to 10 ms for a timer message; 500 rounds allow about five
    // seconds.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_TIMER);
    while (PeekMessageA(&msg, hwnd_, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      // WM_TIMER messages of other ids are removed without counting.
      ticked = ticked || msg.wParam == 5;
    }
  }
  EXPECT_TRUE(ticked);
  window_.StopTimer(5);
  EXPECT_FALSE(KillTimer(hwnd_, 5));  // already gone
}

TEST_F(Win32Window, CursorShapes) {
  window_.SetCursor(CursorShape::IBeam);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
  window_.SetCursor(CursorShape::HourGlass);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  window_.SetCursor(CursorShape::Arrow);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  // Default falls back to the class cursor registered in SetUpTestSuite, and Cursor() then reports
  // Default, not the shape behind it.
  window_.SetCursor(CursorShape::Default);  // the window class's own
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
  EXPECT_EQ(window_.Cursor(), CursorShape::Default);
}

}  // namespace
}  // namespace ostrel::platform
