#include "tools/nbhost/variables.h"

namespace nbhost {

void VariableStore::Set(std::string_view name, std::string_view value) {
  auto found = values_.find(name);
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
  return value ? value->c_str() : "";
}

}  // namespace nbhost
