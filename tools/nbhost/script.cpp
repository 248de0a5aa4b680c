/*
 * Splits a script's text into lines and each line into words, drops blank and comment-only lines,
 * and keeps each remaining line's 1-based number. LineParser walks one line with a single
 * position, handling quotes, ${name} substitutions from the caller's map, and backslash escapes
 * inside quotes. Every malformed construct throws ScriptError naming the line. WordBuilder
 * assembles each word, holding UTF-8 text pending and converting it to host bytes only when a raw
 * escaped byte or the word's end arrives, so escaped bytes are never converted.
 */
#include "tools/nbhost/script.h"

#include <cctype>

#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

// Builds one word: UTF-8 runs are converted when the word ends or a raw byte
// interrupts them, so a \xNN byte is never reinterpreted.
class WordBuilder {
 public:
  void AddText(std::string_view utf8) { pending_ += utf8; }
  // Flushing first converts the text before the byte and places it ahead of the byte, which keeps
  // the word's order.
  void AddRawByte(char byte) {
    Flush();
    bytes_ += byte;
  }
  std::string Finish() {
    Flush();
    return std::move(bytes_);
  }

 private:
  void Flush() {
    bytes_ += Utf8ToHost(pending_);
    pending_.clear();
  }
  std::string pending_;
  std::string bytes_;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class LineParser {
 public:
  LineParser(std::string_view line, int number, const Substitutions& substitutions)
      : line_(line), number_(number), substitutions_(substitutions) {}

  std::vector<std::string> Words() {
    std::vector<std::string> words;
    while (SkipBlanks()) words.push_back(Word());
    return words;
  }

 private:
  // False at the end of the line or at a comment.
  bool SkipBlanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
    // A '#' ends the line only where a word would start; inside a word such as a#b it is ordinary
    // text.
    return pos_ < line_.size() && line_[pos_] != '#';
  }

  std::string Word() {
    WordBuilder word;
    bool quoted = line_[pos_] == '"';
    if (quoted) ++pos_;
    while (pos_ < line_.size()) {
      char c = line_[pos_];
      // An unquoted word ends at a blank and a quoted one only at its closing quote, so a quote
      // inside an unquoted word is kept as text, and backslash escapes apply only inside quotes.
      if (quoted ? c == '"' : (c == ' ' || c == '\t')) break;
      if (c == '$' && line_.substr(pos_, 2) == "${") {
        Substitute(word);
      } else if (quoted && c == '\\') {
        Escape(word);
      } else {
        word.AddText(line_.substr(pos_++, 1));
      }
    }
    if (quoted) {
      if (pos_ >= line_.size()) throw ScriptError(number_, "unclosed quote");
      ++pos_;
    }
    return word.Finish();
  }

  void Substitute(WordBuilder& word) {
    size_t end = line_.find('}', pos_);
    if (end == std::string_view::npos) throw ScriptError(number_, "unclosed ${");
    std::string name(line_.substr(pos_ + 2, end - pos_ - 2));
    auto found = substitutions_.find(name);
    if (found == substitutions_.end()) throw ScriptError(number_, "unknown substitution ${" + name + "}");
    // The value is added as UTF-8 text and is not scanned again for ${ or escapes.
    word.AddText(found->second);
    pos_ = end + 1;
  }

  void Escape(WordBuilder& word) {
    if (pos_ + 1 >= line_.size()) throw ScriptError(number_, "escape at the end of the line");
    char c = line_[pos_ + 1];
    pos_ += 2;
    switch (c) {
      case '"': case '\\': word.AddText(std::string_view(&c, 1)); return;
      case 'n': word.AddRawByte('\n'); return;
      case 'r': word.AddRawByte('\r'); return;
      case 't': word.AddRawByte('\t'); return;
      case 'x': {
        int high = pos_ < line_.size() ? HexValue(line_[pos_]) : -1;
        int low = pos_ + 1 < line_.size() ? HexValue(line_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) throw ScriptError(number_, "\\x needs two hexadecimal digits");
        // For example, \x4a gives high 4 and low 10, so the byte is 4 * 16 + 10 = 74.
        word.AddRawByte(static_cast<char>(high * 16 + low));
        pos_ += 2;
        return;
      }
      default: throw ScriptError(number_, std::string("unknown escape \\") + c);
    }
  }

  std::string_view line_;
  size_t pos_ = 0;
  int number_;
  const Substitutions& substitutions_;
};

}  // namespace

std::vector<ScriptLine> ParseScript(std::string_view text, const Substitutions& substitutions) {
  // A leading UTF-8 byte order mark is skipped so that it does not become part of the first word.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<ScriptLine> lines;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Text ending in a newline yields no extra empty line, while blank lines in between still
    // advance the number.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Lines ending in CRLF lose the carriage return here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> words = LineParser(line, number, substitutions).Words();
    if (!words.empty()) lines.push_back({number, std::move(words)});
  }
  return lines;
}

}  // namespace nbhost
