// System error texts as the editor shows them inside its own messages.
#pragma once
#include <string>

namespace ostrel::platform {

// Drops trailing full stops, blanks, line breaks and other control characters,
// which system texts end with and the messages that quote them add themselves.
inline std::string TrimErrorText(std::string text) {
  while (!text.empty() &&
         (text.back() == '.' || static_cast<unsigned char>(text.back()) <= ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace ostrel::platform
