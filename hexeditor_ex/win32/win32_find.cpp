// The find services of the win32 build: the system's code page and language, and
// the two dialogs.
#include <array>

#include "hexeditor_ex/find_services.h"
#include "hexeditor_ex/win32/find_dialog_parts.h"
#include "hexeditor_ex/win32/find_dialogs.h"

namespace ostrel {

namespace {

class TWin32Find : public TFindServices {
 public:
  bool RussianUi() override { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN; }

  // Built on the first call and cached: each byte's capital in the user's ANSI code page through
  // CharUpperBuffA; byte 0 maps to itself.
  const TCharTable& UpperCase() override {
    if (!upperMade_) {
      for (int c = 0; c < 256; ++c) {
        char one = static_cast<char>(c);
        if (c != 0) CharUpperBuffA(&one, 1);
        upper_[c] = static_cast<uint8_t>(one);
      }
      upperMade_ = true;
    }
    return upper_;
  }

  // Empty input, or input whose wide form is empty, succeeds with empty ansi. WC_NO_BEST_FIT_CHARS
  // together with the lost flag makes any character without an exact ANSI counterpart fail the
  // conversion instead of being replaced.
  bool ToAnsi(std::string_view utf8, std::string& ansi) override {
    ansi.clear();
    const std::wstring wide = win32::WideFromUtf8(utf8);
    if (wide.empty()) return true;
    BOOL lost = FALSE;
    // The first call only measures the length of the result.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                           static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
    if (length <= 0 || lost) return false;
    ansi.resize(static_cast<size_t>(length));
    // The second call fills the buffer, and the lost flag is read again from it.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        ansi.data(), length, nullptr, &lost);
    return !lost;
  }

  std::string FromAnsi(std::string_view ansi) override {
    if (ansi.empty()) return {};
    // Each ANSI byte gives at most one UTF-16 unit, so ansi.size() units always suffice; a failed
    // conversion leaves an empty result.
    std::wstring wide(ansi.size(), L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(length > 0 ? length : 0));
    return win32::Utf8FromWide(wide);
  }

  void Beep() override { MessageBeep(MB_ICONEXCLAMATION); }

  void ShowFindDialog(THexEditorEx& editor, const TFindFields& fields) override {
    win32::ShowFindDialog(editor, fields, editor.FindTexts());
  }
  void FindReported(THexEditorEx& editor, const TFindReport& report) override {
    win32::ShowFindReport(editor, report);
  }
  void ShowGoToDialog(THexEditorEx& editor, const std::string& offset) override {
    win32::RunGoToDialog(editor, offset, editor.FindTexts());
  }
  void EditorGone(THexEditorEx& editor) override { win32::CloseFindDialogOf(editor); }

 private:
  // Valid only once upperMade_ is set.
  uint8_t upper_[256] = {};
  bool upperMade_ = false;
};

}  // namespace

TFindServices& FindServices() {
  // Never destroyed: nothing of the module runs when it is unloaded.
  static TFindServices* services = new TWin32Find;
  return *services;
}

}  // namespace ostrel
