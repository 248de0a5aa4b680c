/*
 * Reads window pixels through GDI into a top-down 32-bit DIB section and turns them into COLORREF
 * values. CaptureClient and CaptureWindow first capture after flushing pending paints, then force
 * a full repaint and capture again. Difference compares the two captures, tolerating the caret's
 * inversion, and its text becomes Stale. At and Crop read the captured values. WritePng converts
 * them to RGB bytes and hands them to stb_image_write, whose callback writes them to a FILE.
 */
#include "tools/screenshot/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

namespace screenshot {

COLORREF Image::At(int x, int y) const {
  // Reading outside the picture returns CLR_INVALID rather than indexing past the vector.
  if (x < 0 || y < 0 || x >= Width || y >= Height) return CLR_INVALID;
  return Pixels[static_cast<size_t>(y) * Width + x];
}

Image Image::Crop(int left, int top, int width, int height) const {
  Image part;
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  // Clips the box to the image. For example, left -5 and width 20 on a 10-wide image give x0 = 0
  // and x1 = min(15, 10) = 10, so 10 columns are kept.
  const int x1 = std::min(left + width, Width), y1 = std::min(top + height, Height);
  // A box wholly outside the image yields an empty Image whose Stale is empty.
  if (x1 <= x0 || y1 <= y0) return part;
  part.Width = x1 - x0;
  part.Height = y1 - y0;
  part.Stale = Stale;  // the whole picture was stale, whichever part is kept
  part.Pixels.reserve(static_cast<size_t>(part.Width) * part.Height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) part.Pixels.push_back(At(x, y));
  return part;
}

Image CaptureDC(HDC dc, int left, int top, int width, int height) {
  Image image;
  if (!dc || width <= 0 || height <= 0) return image;
  // A top-down 32-bit DIB section: its bits are B, G, R, unused per pixel.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 of the bits is the top row, in the same
  // order as Pixels.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return image;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, dc, left, top, SRCCOPY);
  // GdiFlush completes batched GDI calls before the bits are read through the raw pointer.
  GdiFlush();
  if (copied) {
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * height);
    const auto* source = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
      // RGB puts red in the low byte, so red and blue trade places: 0x00112233 becomes RGB(0x11,
      // 0x22, 0x33) = 0x00332211.
      const uint32_t bgr = source[i];  // 0x00RRGGBB in memory order B, G, R
      image.Pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
  }
  // The old object is put back before the memory DC and the bitmap are deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return image;
}

namespace {

// Lets pending paints reach the screen before the pixels are read: what the
// message loop would do next anyway. Nothing is invalidated.
void FlushPaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

// Invalidates the window, its frame and its children as a whole and lets them
// paint at once.
void ForceRepaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
}

// The caret of the window's thread, when it stands in `window` or one of its
// children, in the coordinates of `window`'s client area; empty otherwise.
RECT CaretIn(HWND window) {
  RECT none{0, 0, 0, 0};
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // When the thread's GUI information cannot be read, no caret is tolerated.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return none;
  if (!info.hwndCaret || (info.hwndCaret != window && !IsChild(window, info.hwndCaret))) {
    return none;
  }
  RECT caret = info.rcCaret;
  // MapWindowPoints with a count of 2 maps the rectangle's two corners from the caret window's
  // client coordinates to `window`'s.
  MapWindowPoints(info.hwndCaret, window, reinterpret_cast<POINT*>(&caret), 2);
  return caret;
}

std::string Hex(COLORREF c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Captures as shown, then repainted, through `capture`; `offset` moves client
// coordinates into the picture's (the frame's width for a whole window).
template <typename Capture>
Image CaptureChecked(HWND window, POINT offset, Capture capture) {
  FlushPaint(window);
  Image shown = capture();
  RECT caret = CaretIn(window);
  // Moves the caret into picture coordinates, which for a whole window start at the frame's
  // corner.
  OffsetRect(&caret, offset.x, offset.y);
  ForceRepaint(window);
  Image repainted = capture();
  shown.Stale = Difference(shown, repainted, caret);
  return shown;
}

}  // namespace

std::string Difference(const Image& shown, const Image& repainted, const RECT& tolerated) {
  if (shown.Width != repainted.Width || shown.Height != repainted.Height) {
    return "the repainted picture has another size";
  }
  int count = 0;
  std::string first;
  for (int y = 0; y < shown.Height; ++y) {
    for (int x = 0; x < shown.Width; ++x) {
      const COLORREF a = shown.At(x, y), b = repainted.At(x, y);
      if (a == b) continue;
      const POINT at{x, y};
      // A pixel is forgiven only inside the caret, and only when its colour is the exact inverse
      // of the other: shown 0xFFFFFF against repainted 0x000000.
      if (PtInRect(&tolerated, at) && a == (b ^ 0x00FFFFFF)) continue;
      // Only the first differing pixel is described; the count goes on over the whole picture.
      if (count++ == 0) {
        first = std::to_string(x) + "," + std::to_string(y) + " shown " + Hex(a) +
                ", repainted " + Hex(b);
      }
    }
  }
  if (count == 0) return std::string();
  return std::to_string(count) + " pixels differ after a forced repaint, the first at " + first;
}

Image CaptureClient(HWND window) {
  if (!IsWindow(window)) return {};
  return CaptureChecked(window, POINT{0, 0}, [window] {
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    Image image = CaptureDC(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return image;
  });
}

Image CaptureWindow(HWND window) {
  if (!IsWindow(window)) return {};
  RECT bounds{};
  GetWindowRect(window, &bounds);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  // The client origin relative to the window's corner. For example, a client area that starts 8
  // pixels right of and 31 pixels below the window's corner gives an offset of (8, 31).
  const POINT offset{client.x - bounds.left, client.y - bounds.top};
  return CaptureChecked(window, offset, [window] {
    // The size is read anew at each of the two captures, so a window that changed size between
    // them shows up as "another size" in Difference.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    HDC dc = GetWindowDC(window);
    Image image = CaptureDC(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
    ReleaseDC(window, dc);
    return image;
  });
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.Empty()) return false;
  std::error_code ignored;
  const std::filesystem::path file(path);
  // Errors creating the folder are ignored here; fopen then fails, and the function returns false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::vector<unsigned char> rgb;
  rgb.reserve(image.Pixels.size() * 3);
  for (COLORREF c : image.Pixels) {
    rgb.push_back(GetRValue(c));
    rgb.push_back(GetGValue(c));
    rgb.push_back(GetBValue(c));
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  auto write = [](void* context, void* data, int size) {
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE*>(context));
  };
  const bool encoded =
      stbi_write_png_to_func(write, out, image.Width, image.Height, 3, rgb.data(), image.Width * 3) != 0;
  const bool written = std::ferror(out) == 0;
  // fclose runs before the results are combined, so the file is closed whichever step failed; the
  // result is true only when encoding, writing and closing all succeeded.
  return std::fclose(out) == 0 && encoded && written;
}

}  // namespace screenshot
