// TFont: every change fires OnChange once.
#include "vcl/font.h"

namespace ostrel {

template <typename T>
void TFont::Change(T& field, const T& value) {
  // Comparing first means a setter given the current value fires no OnChange, which may also be
  // unset.
  if (field == value) return;
  field = value;
  if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) { Change(spec_.Name, name); }
void TFont::SetSize(int size) { Change(spec_.Size, size); }
void TFont::SetColor(platform::Color color) { Change(spec_.Color, color); }
void TFont::SetBold(bool value) { Change(spec_.Bold, value); }
void TFont::SetItalic(bool value) { Change(spec_.Italic, value); }

void TFont::Assign(const TPersistent* source) {
  auto* font = dynamic_cast<const TFont*>(source);
  // A null source, one of another class, or this font itself fires nothing; otherwise OnChange
  // fires even when no value differed.
  if (font == nullptr || font == this) return;
  spec_ = font->spec_;
  if (OnChange) OnChange();
}

}  // namespace ostrel
