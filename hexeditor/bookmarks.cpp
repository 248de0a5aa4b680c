// The ten bookmarks, their shifting as bytes come and go, and the icon set drawn in
// the gutter (the built-in one is the picture resources/bookmark_icons.bmp).
#include <algorithm>

#include "hexeditor/custom_hex_editor.h"
#include "platform/resources.h"
#include "vcl/exceptions.h"

namespace ostrel {

// Toggling a mark's own position in the same pane clears it to −1; any other call moves the mark
// there and sets the pane. Example: a mark at 10 in the hex pane is cleared by position 10 with
// inChar false, and moved to the char pane by position 10 with inChar true.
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

// Marks at or after from move by delta; a result past limit or below zero clears the mark to −1.
// Example: removing 4 bytes at 20 moves a mark at 22 to 18. Cleared marks (−1) never move, since
// from is at least 0.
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
    customBookmarkBitmap_ = false;
    bookmarkBitmap_.SetImage(platform::LoadBitmapResource(kBookmarkIconsResource));
    return;
  }
  // The size is checked before anything changes, so a wrong bitmap leaves the current icons in
  // place.
  if (bitmap->Width() != kBookmarkBitmapWidth || bitmap->Height() != kBookmarkBitmapHeight)
    throw EHexException(msg::kInvalidBookmarkBitmap);
  customBookmarkBitmap_ = true;
  // Passing the editor's own bitmap only marks it as custom.
  if (bitmap != &bookmarkBitmap_) bookmarkBitmap_.SetImage(bitmap->Image());
}

void TCustomHexEditor::BookmarkBitmapChanged() {
  bookmarkImages_.Clear();
  // Pixel (0, 0) gives the transparent colour of the masked icons.
  if (!bookmarkBitmap_.Empty()) bookmarkImages_.AddMasked(bookmarkBitmap_, bookmarkBitmap_.Pixel(0, 0));
  // Only the gutter column of the visible rows is redrawn.
  if (HandleAllocated()) InvalidateBox(0, TopRow(), 0, TopRow() + VisibleRowCount(), false);
}

}  // namespace ostrel
