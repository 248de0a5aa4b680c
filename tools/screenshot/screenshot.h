// Screenshots of real windows for tests and the host simulator: the pixels a
// person sees, read back from the window's device context, and PNG files of them.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screenshot {

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<uint32_t> Pixels;  // COLORREF values (0x00BBGGRR), rows top to bottom

  // Set by the captures of windows: empty when a forced repaint of the window
  // drew the same picture; otherwise where and how it differs. A picture that
  // changes when repainted was stale: something changed without invalidating
  // what it changed, and the person saw the old state.
  std::string Stale;

  bool Empty() const { return Pixels.empty(); }
  // The pixel at (x, y) as a COLORREF, comparable with RGB() and colour values;
  // CLR_INVALID outside the image.
  COLORREF At(int x, int y) const;
  // The part from (left, top), width x height, clipped to the image.
  Image Crop(int left, int top, int width, int height) const;
};

// The client area of a window as it is on screen (children included), after the
// window has painted what it had to: what a person sees once the program is
// idle, with no repaint forced. Then the window and its children are repainted
// as a whole and captured again; `Stale` tells what differs (the caret, which
// blinks on its own, excepted). Empty when the window does not exist.
Image CaptureClient(HWND window);
// The whole window with its frame and caption, checked the same way.
Image CaptureWindow(HWND window);
// Where `repainted` differs from `shown` ("" when nowhere); pixels inside
// `tolerated` (in picture coordinates) may differ by being inverted, as the
// caret inverts them.
std::string Difference(const Image& shown, const Image& repainted, const RECT& tolerated);
// What a device context holds in the given box.
Image CaptureDC(HDC dc, int left, int top, int width, int height);

// Writes the image as a 24-bit PNG file, creating the file's folder when needed.
// False when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace screenshot
