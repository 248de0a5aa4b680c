// Screenshots of real windows: the pixels read back are the ones painted, child
// windows included, and the PNG file holds them.
#include "tools/screenshot/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// A window painted in four quadrants: red, green, blue, and white with one black pixel at (5, 5).
LRESULT CALLBACK QuadrantProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  const int w = client.right / 2, h = client.bottom / 2;
  const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
  for (int i = 0; i < 4; ++i) {
    RECT r{(i % 2) * w, (i / 2) * h, (i % 2) * w + w, (i / 2) * h + h};
    HBRUSH brush = CreateSolidBrush(colours[i]);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
  SetPixel(dc, 5, 5, RGB(0, 0, 0));
  EndPaint(window, &ps);
  return 0;
}

HWND MakeWindow(HWND parent, int x, int y, int width, int height) {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = QuadrantProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ScreenshotTestQuadrants";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
  return CreateWindowExA(0, "ScreenshotTestQuadrants", "", style, x, y, width, height, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

std::string OutputFolder() {
  char buffer[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, buffer);
  return std::string(buffer) + "\\screenshots";
}

TEST(Screenshot, ReadsThePaintedPixelsOfAWindowAndItsChildren) {
  HWND top = MakeWindow(nullptr, 10, 10, 200, 100);
  ASSERT_TRUE(top);
  HWND child = MakeWindow(top, 120, 60, 40, 20);  // over the white quadrant
  ASSERT_TRUE(child);

  screenshot::Image image = screenshot::CaptureClient(top);
  EXPECT_EQ(image.Stale, "");
  ASSERT_EQ(image.Width, 200);
  ASSERT_EQ(image.Height, 100);
  EXPECT_EQ(image.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(image.At(199, 0), RGB(0, 255, 0));
  EXPECT_EQ(image.At(0, 99), RGB(0, 0, 255));
  EXPECT_EQ(image.At(199, 99), RGB(255, 255, 255));
  EXPECT_EQ(image.At(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(image.At(120, 60), RGB(255, 0, 0)) << "the child's own top-left quadrant";
  EXPECT_EQ(image.At(200, 0), CLR_INVALID);

  screenshot::Image part = image.Crop(190, 90, 20, 20);
  EXPECT_EQ(part.Width, 10);
  EXPECT_EQ(part.Height, 10);
  EXPECT_EQ(part.At(9, 9), RGB(255, 255, 255));

  const std::string file = OutputFolder() + "\\quadrants.png";
  ASSERT_TRUE(screenshot::WritePng(file, image));
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // IHDR: width and height, big-endian.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\xc8\0\0\0\x64", 8));

  DestroyWindow(top);
}

// A window whose picture changed without being invalidated shows the old state
// until something repaints it: the capture as shown keeps that picture and says
// what a forced repaint drew instead.
TEST(Screenshot, APictureThatARepaintWouldChangeIsReportedStale) {
  HWND top = MakeWindow(nullptr, 10, 10, 200, 100);
  ASSERT_TRUE(top);
  ASSERT_EQ(screenshot::CaptureClient(top).Stale, "");
  HDC dc = GetDC(top);
  RECT drawnOutsidePaint{20, 20, 30, 25};
  FillRect(dc, &drawnOutsidePaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(top, dc);

  screenshot::Image image = screenshot::CaptureClient(top);
  EXPECT_EQ(image.At(20, 20), RGB(0, 0, 0)) << "captured as shown, not repainted first";
  EXPECT_EQ(image.Stale,
            "50 pixels differ after a forced repaint, the first at 20,20 shown 000000, "
            "repainted FF0000");
  EXPECT_EQ(image.Crop(0, 0, 10, 10).Stale, image.Stale);
  // The repaint mended the window.
  EXPECT_EQ(screenshot::CaptureClient(top).Stale, "");
  EXPECT_EQ(screenshot::CaptureWindow(top).Stale, "");
  DestroyWindow(top);
}

// The caret blinks on its own timer: inverted pixels inside its box may differ
// between the two pictures; anything else there may not.
TEST(Screenshot, OnlyTheCaretsBoxMayDifferAndOnlyByInversion) {
  screenshot::Image shown, repainted;
  shown.Width = repainted.Width = 4;
  shown.Height = repainted.Height = 1;
  shown.Pixels = {RGB(0, 0, 0), RGB(1, 2, 3), RGB(9, 9, 9), RGB(7, 7, 7)};
  repainted.Pixels = {RGB(255, 255, 255), RGB(1, 2, 3), RGB(9, 9, 9), RGB(7, 7, 7)};
  const RECT caret{0, 0, 2, 1};
  EXPECT_EQ(screenshot::Difference(shown, repainted, caret), "");
  repainted.Pixels[1] = RGB(4, 5, 6);  // inside, not inverted
  repainted.Pixels[3] = ~RGB(7, 7, 7) & 0xFFFFFF;  // inverted, outside
  EXPECT_EQ(screenshot::Difference(shown, repainted, caret),
            "2 pixels differ after a forced repaint, the first at 1,0 shown 010203, "
            "repainted 040506");
  repainted.Width = 2;
  EXPECT_EQ(screenshot::Difference(shown, repainted, caret), "the repainted picture has another size");
}

TEST(Screenshot, NothingForAMissingWindowOrAnUnwritableFile) {
  EXPECT_TRUE(screenshot::CaptureClient(nullptr).Empty());
  screenshot::Image one;
  one.Width = one.Height = 1;
  one.Pixels = {RGB(1, 2, 3)};
  EXPECT_FALSE(screenshot::WritePng("Q:\\no such drive\\x.png", one));
  EXPECT_FALSE(screenshot::WritePng(OutputFolder() + "\\empty.png", screenshot::Image{}));
}

}  // namespace
