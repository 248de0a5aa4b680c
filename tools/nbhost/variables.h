// NeoBook's variables as the simulated host keeps them. Names are compared
// without regard to the case of Latin letters, as NeoBook does.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "tools/nbhost/host_text.h"

namespace nbhost {

class VariableStore {
 public:
  void Set(std::string_view name, std::string_view value);

  // The value, or null for a variable that was never set.
  const std::string* Find(std::string_view name) const;

  // What the get-variable callback hands the plug-in: the stored text, which
  // stays valid until the variable changes, or an empty text for a variable that
  // was never set.
  const char* ValueForPlugIn(std::string_view name) const;

  // The text with every reference "[NAME]" to a variable that was set replaced
  // by its value, as NeoBook fills in an action's text parameters before the
  // call. A reference to a variable never set stays as written, brackets and
  // all, so that the author sees which name lacks a value; values are not
  // searched for references again.
  std::string Expand(std::string_view text) const;

 private:
  std::map<std::string, std::string, LatinCaseLess> values_;
};

}  // namespace nbhost
