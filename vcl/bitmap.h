// TBitmap: a picture of RGB pixels with a change event, and TImageList, a row of
// equally sized images drawn with a transparent colour.
#pragma once
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"
#include "vcl/object.h"

namespace ostrel {

class TBitmap : public TPersistent {
 public:
  int Width() const { return image_.Width; }
  int Height() const { return image_.Height; }
  // Resizes to width x height; the pixels become black.
  void SetSize(int width, int height);
  uint32_t Pixel(int x, int y) const { return image_.At(x, y); }
  void SetPixel(int x, int y, uint32_t rgb);
  void FillRect(const platform::Rect& r, uint32_t rgb);
  bool Empty() const { return image_.Width <= 0 || image_.Height <= 0; }
  const platform::PixelImage& Image() const { return image_; }
  void SetImage(platform::PixelImage image);

  void Assign(const TPersistent* source) override;
  const char* ClassName() const override { return "TBitmap"; }

  // Fired after the content or size changed.
  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  platform::PixelImage image_;
};

class TImageList : public TObject {
 public:
  TImageList(int width, int height) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  void Clear() { images_.clear(); }
  // Cuts `bitmap` into images of this list's width from the left and adds them,
  // with `maskColor` as their transparent colour. Returns the index of the first.
  int AddMasked(const TBitmap& bitmap, uint32_t maskColor);
  // Draws image `index` at (x, y); nothing for an index outside the list.
  void Draw(platform::Canvas& canvas, int x, int y, int index) const;
  const platform::PixelImage& Image(int index) const { return images_[index].image; }
  uint32_t MaskColor(int index) const { return images_[index].mask; }

  bool Masked = true;
  uint32_t BkColor = 0;  // black

 private:
  struct Entry {
    platform::PixelImage image;
    uint32_t mask;
  };
  int width_;
  int height_;
  std::vector<Entry> images_;
};

}  // namespace ostrel
