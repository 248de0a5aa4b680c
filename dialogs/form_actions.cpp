/*
 * Ties a form's buttons, and edits that run dialogs, to actions: asking the host to pick an object
 * or variable, opening a file dialog, or opening the font dialog. Each Wire function first names a
 * still-unlabelled picture button, then registers a click handler with Form::OnClick that writes
 * its result into the target field through Form::SetText.
 */
#include "dialogs/form_actions.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "dialogs/picture_button.h"
#include "dialogs/wide_text.h"
#include "plugin/host_interface.h"

namespace ostrel::dialogs {

namespace {

// Texts that name the picture buttons for screen readers and tests.
constexpr std::string_view kPickObjectText = "Выбрать объект";
constexpr std::string_view kPickVariableText = "Выбрать переменную";
constexpr std::string_view kChooseFileText = "Выбрать файл";
constexpr std::string_view kChooseFontText = "Выбрать шрифт";

// Only picture buttons are named; an edit that runs a dialog keeps its text.
void NameButton(Form& form, std::string_view control, std::string_view text) {
  // The 64-wide buffer truncates a longer class name, which then fails the comparison and leaves
  // the control unnamed.
  HWND window = form.Control(control);
  wchar_t windowClass[64] = L"";
  GetClassNameW(window, windowClass, 64);
  // Text already on the button is kept, so wiring it a second time never overwrites its name.
  if (wcscmp(windowClass, kPictureButtonClass) == 0 && GetWindowTextLengthW(window) == 0)
    form.SetText(control, Widen(text));
}

void WirePick(Form& form, std::string_view button, int32_t request, std::string_view source,
              std::string_view target) {
  // The string views are captured by value but still point at the caller's text, which must
  // outlive the form.
  form.OnClick(button, [&form, request, source, target] {
    if (!HostInterfaceRequest) return;
    HostSlot slot(WideToHost(form.Text(source)));
    // A null answer text becomes an empty field rather than a crash in the conversion.
    if (RequestFromHost(request, slot)) form.SetText(target, HostToWide(slot.Text() ? slot.Text() : ""));
  });
}

}  // namespace

void WirePickObject(Form& form, std::string_view button, std::string_view source,
                    std::string_view target) {
  NameButton(form, button, kPickObjectText);
  WirePick(form, button, kRequestPickObject, source, target);
}

void WirePickVariable(Form& form, std::string_view button, std::string_view source,
                      std::string_view target) {
  NameButton(form, button, kPickVariableText);
  WirePick(form, button, kRequestPickVariable, source, target);
}

bool OpenDialog::Execute(HWND owner) {
  // Room for a long path; the name chosen last time is where the dialog starts.
  std::vector<wchar_t> buffer(32768, L'\0');
  // At most 32767 characters are copied, so the last element stays the terminating zero.
  fileName_.copy(buffer.data(), std::min(fileName_.size(), buffer.size() - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  // Cancel or a dialog error returns false and leaves fileName_ unchanged.
  if (!GetOpenFileNameW(&dialog)) return false;
  fileName_ = buffer.data();
  return true;
}

void WireChooseFile(Form& form, std::string_view control, OpenDialog& dialog,
                    std::string_view target) {
  NameButton(form, control, kChooseFileText);
  form.OnClick(control, [&form, &dialog, target] {
    if (dialog.Execute(form.Handle())) form.SetText(target, dialog.FileName());
  });
}

void WireChooseFont(Form& form, std::string_view control, std::string_view target) {
  NameButton(form, control, kChooseFontText);
  form.OnClick(control, [&form, target] {
    LOGFONTW font{};
    // A negative height asks for a character height of 11 pixels, not a cell height.
    font.lfHeight = -11;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy(font.lfFaceName, L"MS Sans Serif");
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = form.Handle();
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    // Only the face name goes to the field; the chosen size and style are dropped.
    if (ChooseFontW(&dialog)) form.SetText(target, font.lfFaceName);
  });
}

}  // namespace ostrel::dialogs
