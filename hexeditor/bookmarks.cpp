// The ten bookmarks, their shifting as bytes come and go, and the icon set drawn in
// the gutter.
#include <algorithm>

#include "hexeditor/custom_hex_editor.h"
#include "vcl/exceptions.h"

namespace ostrel {

void TCustomHexEditor::ToggleBookmark(int index, int32_t position, bool inChar) {
  if (index < 0 || index > 9) throw EHexException(msg::kInvalidBookmarkIndex);
  THexBookmark& mark = bookmarks_[static_cast<size_t>(index)];
  uint8_t pane = inChar ? 1 : 0;
  mark.Position = (mark.Position == position && mark.CharPane == pane) ? -1 : position;
  mark.CharPane = pane;
  Invalidate();
}

void TCustomHexEditor::ShiftBookmarks(int32_t from, int32_t delta) {
  ShiftBookmarksWithin(from, delta, DataSize());
}

void TCustomHexEditor::ShiftBookmarksWithin(int64_t from, int64_t delta, int64_t limit) {
  if (from < 0) return;
  for (THexBookmark& mark : bookmarks_) {
    if (mark.Position < from) continue;
    int64_t moved = mark.Position + delta;
    mark.Position = (moved > limit || moved < 0) ? -1 : static_cast<int32_t>(moved);
  }
}

void TCustomHexEditor::SetBookmarkBitmap(const TBitmap* bitmap) {
  if (bitmap == nullptr) {
    TBitmap icons;
    DrawDefaultBookmarkIcons(icons);
    customBookmarkBitmap_ = false;
    bookmarkBitmap_.SetImage(icons.Image());
    return;
  }
  if (bitmap->Width() != kBookmarkBitmapWidth || bitmap->Height() != kBookmarkBitmapHeight)
    throw EHexException(msg::kInvalidBookmarkBitmap);
  customBookmarkBitmap_ = true;
  if (bitmap != &bookmarkBitmap_) bookmarkBitmap_.SetImage(bitmap->Image());
}

void TCustomHexEditor::BookmarkBitmapChanged() {
  bookmarkImages_.Clear();
  if (!bookmarkBitmap_.Empty()) bookmarkImages_.AddMasked(bookmarkBitmap_, bookmarkBitmap_.Pixel(0, 0));
  if (HandleAllocated()) InvalidateBox(0, TopRow(), 0, TopRow() + VisibleRowCount(), false);
}

namespace {

// Digits 0..9 as 3 x 5 pixel glyphs, one row of three bits per line, top first.
constexpr uint8_t kDigitGlyphs[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

}  // namespace

void TCustomHexEditor::DrawDefaultBookmarkIcons(TBitmap& bitmap) {
  const uint32_t yellow = clYellow, grey = clSilver, black = clBlack, red = clRed;
  platform::PixelImage image{kBookmarkBitmapWidth, kBookmarkBitmapHeight, {}};
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height, grey);
  auto set = [&image](int x, int y, uint32_t c) {
    image.Pixels[static_cast<size_t>(y) * image.Width + x] = c;
  };
  for (int icon = 0; icon < 20; ++icon) {
    int x0 = icon * 10;
    bool yellowLeft = icon < 10;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) set(x0 + x, y, (x < 5) == yellowLeft ? yellow : grey);
    for (int i = 0; i < 10; ++i) {
      set(x0 + i, 0, black);
      set(x0 + i, 9, black);
      set(x0, i, black);
      set(x0 + 9, i, black);
    }
    const uint8_t* glyph = kDigitGlyphs[icon % 10];
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 3; ++x)
        if (glyph[y] & (4 >> x)) set(x0 + 3 + x, 2 + y, black);
    // Red corners: the mask colour, taken from pixel (0, 0).
    set(x0, 0, red);
    set(x0 + 9, 0, red);
    set(x0, 9, red);
    set(x0 + 9, 9, red);
  }
  bitmap.SetImage(std::move(image));
}

}  // namespace ostrel
