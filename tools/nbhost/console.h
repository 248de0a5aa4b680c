// What nbhost prints, and the failed expectations it counts for its exit code.
#pragma once
#include <string_view>

namespace nbhost {

class Console {
 public:
  // Prints one line of UTF-8 text at once, so that output survives a plug-in
  // that ends the process.
  void Line(std::string_view text);
  // A quiet console prints only failures (for long runs inside tests).
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // Prints a failed expectation of script line `line` and counts it.
  void Fail(int line, std::string_view message);
  int Failures() const { return failures_; }

 private:
  int failures_ = 0;
  bool quiet_ = false;
};

}  // namespace nbhost
