/*
 * Line writes the text and a newline and flushes them, unless the console is quiet. Fail counts
 * the failure and always prints it, by lifting quiet for that one line and then restoring it.
 */
#include "tools/nbhost/console.h"

#include <cstdio>
#include <string>

namespace nbhost {

void Console::Line(std::string_view text) {
  if (quiet_) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Console::Fail(int line, std::string_view message) {
  ++failures_;
  const bool quiet = quiet_;
  quiet_ = false;
  Line("FAIL line " + std::to_string(line) + ": " + std::string(message));
  quiet_ = quiet;
}

}  // namespace nbhost
