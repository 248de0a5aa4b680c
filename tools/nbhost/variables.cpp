/*
 * Keeps variable values in a map ordered by LatinCaseLess, so every lookup ignores the case of
 * Latin letters. Set inserts or overwrites, Find and ValueForPlugIn read, and Expand builds a new
 * text. Expand scans for bracketed references and looks each one up with its brackets included, so
 * a stored name only matches a reference if it carries the brackets too.
 */
#include "tools/nbhost/variables.h"

namespace nbhost {

void VariableStore::Set(std::string_view name, std::string_view value) {
  auto found = values_.find(name);
  // A new name is copied in as given; an existing name keeps the spelling it was first stored
  // with, and only its value is overwritten.
  if (found == values_.end())
    values_.emplace(std::string(name), std::string(value));
  else
    found->second.assign(value);
}

const std::string* VariableStore::Find(std::string_view name) const {
  auto found = values_.find(name);
  return found == values_.end() ? nullptr : &found->second;
}

const char* VariableStore::ValueForPlugIn(std::string_view name) const {
  const std::string* value = Find(name);
  // The empty literal has static storage, so the pointer stays valid for the plug-in however long
  // it keeps it.
  return value ? value->c_str() : "";
}

std::string VariableStore::Expand(std::string_view text) const {
  std::string expanded;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('[', at);
    if (open == std::string_view::npos) break;
    // The reference ends at the next bracket, which must close it.
    const size_t close = text.find_first_of("[]", open + 1);
    // Without a closing bracket the loop stops, and the tail from `at` is copied as written below.
    if (close == std::string_view::npos) break;
    // When another '[' comes before any ']', the text up to it, the earlier '[' included, is
    // copied and the scan restarts there. For example, in "a[b[C]" only "[C]" is looked up.
    expanded.append(text.substr(at, (text[close] == ']' ? open : close) - at));
    at = close;
    if (text[close] == '[') continue;
    const std::string_view reference = text.substr(open, close - open + 1);
    const std::string* value = Find(reference);
    if (value)
      expanded += *value;
    else
      expanded.append(reference);
    at = close + 1;
  }
  expanded.append(text.substr(at));
  return expanded;
}

}  // namespace nbhost
