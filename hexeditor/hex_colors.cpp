// THexColors, its owner's repaints, and the colour arithmetic of the selection.
#include "hexeditor/hex_colors.h"

#include "hexeditor/custom_hex_editor.h"
#include "platform/system_services.h"

namespace ostrel {

// A colour the platform reports as a system colour is looked up by its low byte, so clWindow
// (0xFF000005) resolves to SysColor(5); any other colour just loses its top byte.
platform::Color ColorToRGB(platform::Color c) {
  if (platform::IsSystemColor(c)) return platform::System().SysColor(static_cast<int>(c & 0xFF));
  return c & 0x00FFFFFFu;
}

platform::Color InvertColor(platform::Color c) { return ColorToRGB(c) ^ 0x00FFFFFFu; }

platform::Color GrayColor(platform::Color c) {
  platform::Color rgb = ColorToRGB(c);
  uint32_t r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  // For pure red, 0x000000FF, r is 255 and l is 74 * 255 >> 8 = 73, giving 0x494949; white keeps
  // 255 in each channel.
  uint32_t l = (74 * r + 146 * g + 36 * b) >> 8;  // the weights add up to 256
  return l | (l << 8) | (l << 16);
}

THexColors::THexColors(TCustomHexEditor* owner) : owner_(owner) {}

// Equal values return early, so the owner is not repainted when nothing changes.
void THexColors::Set(Color& field, Color value) {
  if (field == value) return;
  field = value;
  Changed();
}

// Unlike Set, this also hands the value to the owner's own colour before the repaint.
void THexColors::SetBackground(Color value) {
  if (background_ == value) return;
  background_ = value;
  if (owner_ != nullptr) owner_->SetColor(value);
  Changed();
}

void THexColors::Changed() {
  if (owner_ != nullptr) owner_->Invalidate();
}

// Each setter repaints on its own, so one assignment may invalidate the owner several times.
void THexColors::AssignColors(const TPersistent* source) {
  auto* other = dynamic_cast<const THexColors*>(source);
  if (other == nullptr) return;
  SetBackground(other->background_);
  SetChangedText(other->changedText_);
  SetCursorFrame(other->cursorFrame_);
  SetOffset(other->offset_);
  SetOddColumn(other->oddColumn_);
  SetEvenColumn(other->evenColumn_);
  SetChangedBackground(other->changedBackground_);
  SetCurrentOffsetBackground(other->currentOffsetBackground_);
  SetCurrentOffset(other->currentOffset_);
  SetOffsetBackGround(other->offsetBackGround_);
  SetGrid(other->grid_);
}

}  // namespace ostrel
