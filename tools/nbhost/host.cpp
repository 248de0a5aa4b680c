/*
 * Looks up a registered action by its number when the word is wholly a decimal number, otherwise
 * by a name compared with LatinCaseLess.
 */
#include "tools/nbhost/host.h"

#include <charconv>

namespace nbhost {

const RegisteredAction* Host::FindAction(std::string_view word) const {
  int32_t number = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  bool byNumber = error == std::errc() && end == word.data() + word.size();
  LatinCaseLess less;
  for (const RegisteredAction& action : Actions) {
    // Entries numbered 0 are skipped, so the word "0" never finds an action.
    if (action.Number == 0) continue;
    if (byNumber ? action.Number == number : !less(action.Name, word) && !less(word, action.Name))
      return &action;
  }
  return nullptr;
}

}  // namespace nbhost
