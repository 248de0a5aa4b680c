// Exception classes of the component library stand-in, and the Delphi-style text
// formatting their messages use (%s, %d, %x with upper-case digits, %%).
#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace ostrel {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Misuse of the hex editor and refused operations that must be reported.
class EHexException : public Exception { using Exception::Exception; };
// Integer text that is not an integer.
class EConvertError : public Exception { using Exception::Exception; };
// Streams and files.
class EStreamError : public Exception { using Exception::Exception; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
// Memory that could not be had.
class EOutOfMemory : public Exception { using Exception::Exception; };
// Misuse of the grid base: a cell outside the grid, too many fixed cells.
class EInvalidGridOperation : public Exception { using Exception::Exception; };
// A bit index outside a TBits.
class EBitsError : public Exception { using Exception::Exception; };
// A failure the system's OLE services reported, with their result code.
class EOleSysError : public Exception {
 public:
  EOleSysError(std::string message, int32_t errorCode)
      : Exception(std::move(message)), errorCode_(errorCode) {}
  int32_t ErrorCode() const noexcept { return errorCode_; }

 private:
  int32_t errorCode_;
};

using FormatArg = std::variant<std::string_view, int64_t>;

// Formats like Delphi's Format for the conversions the messages use: %s takes a
// text, %d a signed decimal, %x upper-case hexadecimal of the 32-bit value.
inline std::string FormatArgs(std::string_view pattern, const FormatArg* args, size_t count) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    char spec = pattern[++i];
    if (spec == '%') {
      out += '%';
      continue;
    }
    if (next >= count) break;
    const FormatArg& arg = args[next++];
    if (spec == 's') {
      if (auto* s = std::get_if<std::string_view>(&arg)) out += *s;
    } else if (auto* v = std::get_if<int64_t>(&arg)) {
      if (spec == 'x') {
        static const char digits[] = "0123456789ABCDEF";
        uint32_t u = static_cast<uint32_t>(*v);
        std::string hex;
        do {
          hex.insert(hex.begin(), digits[u & 15]);
          u >>= 4;
        } while (u != 0);
        out += hex;
      } else {
        out += std::to_string(*v);
      }
    }
  }
  return out;
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  auto convert = [](const auto& a) -> FormatArg {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_integral_v<T>) return static_cast<int64_t>(a);
    else return std::string_view(a);
  };
  if constexpr (sizeof...(Args) == 0) {
    return FormatArgs(pattern, nullptr, 0);
  } else {
    const FormatArg list[] = {convert(args)...};
    return FormatArgs(pattern, list, sizeof...(Args));
  }
}

}  // namespace ostrel
