// TBitmap pixel access and TImageList slicing and drawing.
#include "vcl/bitmap.h"

#include <algorithm>

namespace ostrel {

void TBitmap::SetSize(int width, int height) {
  image_.Width = std::max(0, width);
  image_.Height = std::max(0, height);
  // Every pixel is reset to 0 even when the size stays the same, and OnChange fires.
  image_.Pixels.assign(static_cast<size_t>(image_.Width) * image_.Height, 0);
  Changed();
}

void TBitmap::SetPixel(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= image_.Width || y >= image_.Height) return;
  // Writes outside the bitmap are dropped without firing OnChange.
  image_.Pixels[static_cast<size_t>(y) * image_.Width + x] = rgb;
  Changed();
}

void TBitmap::FillRect(const platform::Rect& r, uint32_t rgb) {
  // The rectangle is clipped to the bitmap; OnChange fires even when nothing is left to fill.
  int left = std::max(0, r.Left), right = std::min(image_.Width, r.Right);
  int top = std::max(0, r.Top), bottom = std::min(image_.Height, r.Bottom);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) image_.Pixels[static_cast<size_t>(y) * image_.Width + x] = rgb;
  Changed();
}

void TBitmap::SetImage(platform::PixelImage image) {
  image_ = std::move(image);
  Changed();
}

void TBitmap::Assign(const TPersistent* source) {
  auto* bitmap = dynamic_cast<const TBitmap*>(source);
  // A source that is not a TBitmap, or the bitmap itself, leaves everything unchanged and fires no
  // OnChange.
  if (bitmap == nullptr || bitmap == this) return;
  image_ = bitmap->image_;
  Changed();
}

int TImageList::AddMasked(const TBitmap& bitmap, uint32_t maskColor) {
  int first = Count();
  // A list with a zero or negative width or height adds nothing and returns the current count.
  if (width_ <= 0 || height_ <= 0) return first;
  const platform::PixelImage& source = bitmap.Image();
  // Only whole slices are cut. For example, a 40-wide bitmap in a 16-wide list yields two images,
  // columns 0 to 15 and 16 to 31; the last 8 columns are dropped.
  for (int left = 0; left + width_ <= source.Width; left += width_) {
    Entry entry{platform::PixelImage{width_, height_, {}}, maskColor};
    // Rows below a bitmap shorter than the list keep BkColor, since the copy stops at the source's
    // height.
    entry.image.Pixels.assign(static_cast<size_t>(width_) * height_, BkColor);
    for (int y = 0; y < std::min(height_, source.Height); ++y)
      for (int x = 0; x < width_; ++x)
        entry.image.Pixels[static_cast<size_t>(y) * width_ + x] = source.At(left + x, y);
    images_.push_back(std::move(entry));
  }
  return first;
}

void TImageList::Draw(platform::Canvas& canvas, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const Entry& entry = images_[index];
  canvas.DrawMasked(entry.image, 0, 0, width_, height_, x, y, entry.mask);
}

}  // namespace ostrel
