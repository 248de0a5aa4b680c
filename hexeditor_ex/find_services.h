// The seam between finding and going, which are plain code on the editor, and
// what they need of the system: the Find and Go to dialogs, the letters and the
// characters of the ANSI code page, the language of the user interface, a beep.
// Windows' own in the win32 build; a stand-in that tests script natively.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "hexeditor_ex/byte_search.h"

namespace ostrel {

class THexEditorEx;

// A character for each character of a single-byte code page.
using TCharTable = uint8_t[256];

enum class TSearchKind { Hex, Text };

// What the Find dialog holds; the text is UTF-8.
struct TFindFields {
  std::string Text;
  TSearchKind Kind = TSearchKind::Hex;
  bool MatchCase = false;
  TSearchDirection Direction = TSearchDirection::Down;
  friend bool operator==(const TFindFields&, const TFindFields&) = default;
};

// How a search or a go ended, for the dialog to show (UTF-8; empty: nothing).
struct TFindReport {
  bool Done = false;  // a match selected, or the caret moved
  std::string Message;
};

class TFindServices {
 public:
  virtual ~TFindServices() = default;

  // The system's user interface is Russian.
  virtual bool RussianUi() = 0;
  // The upper-case letter of each character of the ANSI code page (others map
  // to themselves).
  virtual const TCharTable& UpperCase() = 0;
  // UTF-8 into the ANSI code page; false when a character has no place there.
  virtual bool ToAnsi(std::string_view utf8, std::string& ansi) = 0;
  virtual std::string FromAnsi(std::string_view ansi) = 0;
  virtual void Beep() = 0;

  // Opens the modeless Find dialog over the editor's window with these fields,
  // or, when open, binds it to the editor and fills it anew; focus goes to it.
  virtual void ShowFindDialog(THexEditorEx& editor, const TFindFields& fields) = 0;
  // The outcome of a search in the editor: an open Find dialog bound to it shows
  // the message and, after a match, moves aside when it covers the match.
  virtual void FindReported(THexEditorEx& editor, const TFindReport& report) = 0;
  // The modal Go to dialog, its field holding `offset`, until the reader goes
  // somewhere or cancels.
  virtual void ShowGoToDialog(THexEditorEx& editor, const std::string& offset) = 0;
  // The editor goes: a dialog bound to it closes.
  virtual void EditorGone(THexEditorEx& editor) = 0;
};

TFindServices& FindServices();

}  // namespace ostrel
