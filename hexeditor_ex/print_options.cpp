/*
 * Keeps an editor's print settings: four margins reached by index 1 to 4 or by named accessors, a
 * header and a footer string, and a flag byte. Assign copies all three from another
 * THexPrintOptions.
 */
#include "hexeditor_ex/print_options.h"

namespace ostrel {

int32_t THexPrintOptions::Margin(int index) const {
  switch (index) {
    case 1: return margins_.Left;
    case 2: return margins_.Top;
    case 3: return margins_.Right;
    case 4: return margins_.Bottom;
    default: return 0;
  }
}

void THexPrintOptions::SetMargin(int index, int32_t value) {
  switch (index) {
    case 1: margins_.Left = value; break;
    case 2: margins_.Top = value; break;
    case 3: margins_.Right = value; break;
    case 4: margins_.Bottom = value; break;
    default: break;
  }
}

void THexPrintOptions::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const THexPrintOptions*>(source);
  if (other == nullptr) AssignError(source);
  margins_ = other->margins_;
  headers_ = other->headers_;
  flags_ = other->flags_;
}

}  // namespace ostrel
