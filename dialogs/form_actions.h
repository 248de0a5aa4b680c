// What the buttons of the property forms do: let the host pick an object or a
// variable, choose a file with an open dialog, choose a font's name.
#pragma once
#include <cstdint>
#include <string_view>

#include "dialogs/form.h"

namespace ostrel::dialogs {

// The picture button asks the host (request 8 or 14) with the source field's
// text; when the host answers true, its answer becomes the target field's text.
// Without the host's request callback the button does nothing.
void WirePickObject(Form& form, std::string_view button, std::string_view source,
                    std::string_view target);
void WirePickVariable(Form& form, std::string_view button, std::string_view source,
                      std::string_view target);

// The open dialog of a form: no filter, no folder of its own; it keeps the file
// last chosen and can be run again. `title` empty: the system's title.
class OpenDialog {
 public:
  explicit OpenDialog(std::wstring_view title = {}) : title_(title) {}
  // True when a file was chosen; FileName() then holds it.
  bool Execute(HWND owner);
  const std::wstring& FileName() const { return fileName_; }

 private:
  std::wstring title_;
  std::wstring fileName_;
};

// The picture button (or edit) runs `dialog`; a chosen file's name becomes the
// target field's text. The dialog must live as long as the form.
void WireChooseFile(Form& form, std::string_view control, OpenDialog& dialog,
                    std::string_view target);

// The control runs the font dialog, starting at MS Sans Serif of 11 pixels;
// the chosen font's name (not its size) becomes the target field's text.
void WireChooseFont(Form& form, std::string_view control, std::string_view target);

}  // namespace ostrel::dialogs
