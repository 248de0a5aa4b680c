#include "tools/screenshot/screenshot.h"

#include <cstdio>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

namespace screenshot {

COLORREF Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return CLR_INVALID;
  return Pixels[static_cast<size_t>(y) * Width + x];
}

Image Image::Crop(int left, int top, int width, int height) const {
  Image part;
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + width, Width), y1 = std::min(top + height, Height);
  if (x1 <= x0 || y1 <= y0) return part;
  part.Width = x1 - x0;
  part.Height = y1 - y0;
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
  GdiFlush();
  if (copied) {
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * height);
    const auto* source = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
      const uint32_t bgr = source[i];  // 0x00RRGGBB in memory order B, G, R
      image.Pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
  }
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return image;
}

namespace {

// Lets pending paints reach the screen before the pixels are read.
void FlushPaint(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

}  // namespace

Image CaptureClient(HWND window) {
  if (!IsWindow(window)) return {};
  FlushPaint(window);
  RECT client{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Image image = CaptureDC(dc, 0, 0, client.right, client.bottom);
  ReleaseDC(window, dc);
  return image;
}

Image CaptureWindow(HWND window) {
  if (!IsWindow(window)) return {};
  FlushPaint(window);
  RECT bounds{};
  GetWindowRect(window, &bounds);
  HDC dc = GetWindowDC(window);
  Image image = CaptureDC(dc, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
  ReleaseDC(window, dc);
  return image;
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.Empty()) return false;
  std::error_code ignored;
  const std::filesystem::path file(path);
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
  return std::fclose(out) == 0 && encoded && written;
}

}  // namespace screenshot
