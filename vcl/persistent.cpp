// TPersistent's assignment error.
#include "vcl/exceptions.h"
#include "vcl/object.h"

namespace ostrel {

namespace {
constexpr char kAssignError[] = "Cannot assign a %s to a %s";
}

void TPersistent::AssignError(const TPersistent* source) const {
  // ClassName is virtual, so the text names the actual classes, for example "Cannot assign a nil
  // to a TFont".
  throw EConvertError(Format(kAssignError, source != nullptr ? source->ClassName() : "nil", ClassName()));
}

}  // namespace ostrel
