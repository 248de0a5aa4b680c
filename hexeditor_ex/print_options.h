// THexPrintOptions: the print settings an editor carries (margins, page header and
// footer, flags). They are kept, copied and published; nothing here prints.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "vcl/object.h"

namespace ostrel {

enum THexPrintFlag : uint8_t {
  pfSelectionOnly = 0, pfSelectionBold = 1, pfMonochrome = 2, pfUseBackgroundColor = 3
};
// A set of THexPrintFlag in one byte: bit n stands for the flag of ordinal n.
using THexPrintFlags = uint8_t;
constexpr THexPrintFlags PrintFlag(THexPrintFlag flag) { return static_cast<THexPrintFlags>(1u << flag); }

// Element 0 is the page header, element 1 the page footer.
using THexPrintHeaders = std::array<std::string, 2>;

class THexPrintOptions : public TPersistent {
 public:
  // Margins by index: 1 left, 2 top, 3 right, 4 bottom; other indexes read 0
  // and write nothing.
  int32_t Margin(int index) const;
  void SetMargin(int index, int32_t value);
  int32_t MarginLeft() const { return Margin(1); }
  void SetMarginLeft(int32_t value) { SetMargin(1, value); }
  int32_t MarginTop() const { return Margin(2); }
  void SetMarginTop(int32_t value) { SetMargin(2, value); }
  int32_t MarginRight() const { return Margin(3); }
  void SetMarginRight(int32_t value) { SetMargin(3, value); }
  int32_t MarginBottom() const { return Margin(4); }
  void SetMarginBottom(int32_t value) { SetMargin(4, value); }

  // Headers by index: 0 the page header, 1 the page footer.
  const std::string& Header(int index) const { return headers_[index == 1 ? 1 : 0]; }
  void SetHeader(int index, const std::string& value) { headers_[index == 1 ? 1 : 0] = value; }
  const std::string& PageHeader() const { return Header(0); }
  void SetPageHeader(const std::string& value) { SetHeader(0, value); }
  const std::string& PageFooter() const { return Header(1); }
  void SetPageFooter(const std::string& value) { SetHeader(1, value); }

  THexPrintFlags Flags() const { return flags_; }
  void SetFlags(THexPrintFlags value) { flags_ = value; }

  // Copies all seven values from another THexPrintOptions; any other source raises
  // EConvertError "Cannot assign a %s to a %s".
  void Assign(const TPersistent* source) override;
  const char* ClassName() const override { return "THexPrintOptions"; }

 private:
  platform::Rect margins_{20, 15, 25, 25};
  THexPrintHeaders headers_{};
  THexPrintFlags flags_ = PrintFlag(pfSelectionBold) | PrintFlag(pfMonochrome);
};

}  // namespace ostrel
