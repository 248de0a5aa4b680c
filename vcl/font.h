// TFont: the name, size, colour and style of a control's text, with a change event.
#pragma once
#include <functional>
#include <string>

#include "platform/types.h"
#include "vcl/object.h"

namespace ostrel {

class TFont : public TPersistent {
 public:
  const std::string& Name() const { return spec_.Name; }
  void SetName(const std::string& name);
  int Size() const { return spec_.Size; }  // points
  void SetSize(int size);
  platform::Color Color() const { return spec_.Color; }
  void SetColor(platform::Color color);
  bool Bold() const { return spec_.Bold; }
  void SetBold(bool value);
  bool Italic() const { return spec_.Italic; }
  void SetItalic(bool value);

  // Copies every value of another font and fires OnChange once.
  void Assign(const TPersistent* source) override;
  const char* ClassName() const override { return "TFont"; }
  const platform::FontSpec& Spec() const { return spec_; }

  std::function<void()> OnChange;

 private:
  template <typename T>
  void Change(T& field, const T& value);
  platform::FontSpec spec_;
};

}  // namespace ostrel
