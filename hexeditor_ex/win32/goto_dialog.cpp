// The Go to dialog: one field, OK and Cancel. It stays open with a message while
// what is typed leads nowhere.
#include <exception>

#include "hexeditor_ex/win32/find_dialog_parts.h"
#include "hexeditor_ex/win32/find_dialogs.h"

namespace ostrel::win32 {

namespace {

// Ids count up from 301 (label 302, hint 303, status 304), apart from IDOK and IDCANCEL, which the
// buttons use.
enum : int { kOffsetEdit = 301, kLabel, kHint, kStatus };
// The client size is given to PlaceDialog and also used to centre the dialog over the editor.
constexpr int kClientWidth = 330, kClientHeight = 152;

// Shared between RunGoToDialog, which owns it on its stack for the modal run, and DialogProc,
// which finds it through DWLP_USER. The font is made at WM_INITDIALOG and deleted at WM_DESTROY.
struct GoToDialog {
  THexEditorEx* Editor;
  const TFindTexts* Texts;
  std::string Offset;
  HFONT Font = nullptr;
};

// Controls are created in tab order. The status label starts empty and only Go fills it;
// DM_SETDEFID makes Enter act as OK.
void MakeControls(HWND dialog, GoToDialog& state) {
  const TFindTexts& t = *state.Texts;
  constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;
  const ControlSpec controls[] = {
      {"OffsetLabel", L"STATIC", t.Offset, SS_LEFT, 0, kLabel, 10, 13, 90, 18},
      {"OffsetEdit", L"EDIT", state.Offset.c_str(), kTab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
       kOffsetEdit, 104, 10, 216, 23},
      {"HintLabel", L"STATIC", t.OffsetHint, SS_LEFT | WS_GROUP, 0, kHint, 10, 40, 310, 32},
      {"StatusLabel", L"STATIC", "", SS_LEFT | WS_GROUP, 0, kStatus, 10, 76, 310, 32},
      {"OKBtn", L"BUTTON", t.Ok, BS_DEFPUSHBUTTON | kTab, 0, IDOK, 140, 116, 85, 26},
      {"CancelBtn", L"BUTTON", t.Cancel, BS_PUSHBUTTON | kTab, 0, IDCANCEL, 235, 116, 85, 26},
  };
  for (const ControlSpec& spec : controls) MakeControl(dialog, spec, state.Font);
  SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
}

// The field's text goes to the editor as UTF-8. A thrown std::exception is swallowed and the empty
// report stands in its place.
void Go(HWND dialog, GoToDialog& state) {
  HWND field = GetDlgItem(dialog, kOffsetEdit);
  TFindReport report;
  try {
    report = state.Editor->GoToText(Utf8FromWide(WindowTextOf(field)));
  } catch (const std::exception&) {
    report = {};
  }
  // Only a completed go-to closes the dialog. Otherwise the report's message is shown, a beep
  // sounds, and WM_NEXTDLGCTL puts the focus back in the field with its text selected.
  if (report.Done) {
    EndDialog(dialog, IDOK);
    return;
  }
  SetDlgItemTextW(dialog, kStatus, WideFromUtf8(report.Message).c_str());
  MessageBeep(MB_ICONEXCLAMATION);
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // DWLP_USER is zero until WM_INITDIALOG stores the state, so messages before it see null; that
  // is why WM_COMMAND checks.
  auto* state = reinterpret_cast<GoToDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<GoToDialog*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      NameWindow(dialog, "GoToDialog");
      state->Font = MessageFont();
      MakeControls(dialog, *state);
      // Over the middle of the editor.
      RECT area{};
      GetWindowRect(reinterpret_cast<HWND>(state->Editor->Handle()), &area);
      // Centres the dialog on the editor's window rectangle. For example, an editor spanning
      // 100..700 gives (100 + 700 - 330) / 2 = 235.
      PlaceDialog(dialog, kClientWidth, kClientHeight, (area.left + area.right - kClientWidth) / 2,
                  (area.top + area.bottom - kClientHeight) / 2);
      HWND field = GetDlgItem(dialog, kOffsetEdit);
      SetFocus(field);
      SendMessageW(field, EM_SETSEL, 0, -1);
      // FALSE because the focus was set by hand; TRUE would let the dialog manager choose the
      // focus.
      return FALSE;
    }
    case WM_COMMAND:
      if (!state) return FALSE;
      if (LOWORD(wParam) == IDOK) Go(dialog, *state);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      // Every command counts as handled, including ones that are neither OK nor Cancel.
      return TRUE;
    case WM_DESTROY:
      ForgetName(dialog);
      if (state && state->Font) DeleteObject(state->Font);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// Without a window there is no root to own the dialog, and nothing is shown. After the modal run
// the editor's window may be gone, hence the IsWindow check before giving it the focus back.
void RunGoToDialog(THexEditorEx& editor, const std::string& offset, const TFindTexts& texts) {
  HWND editorWindow = reinterpret_cast<HWND>(editor.Handle());
  HWND owner = editorWindow ? GetAncestor(editorWindow, GA_ROOT) : nullptr;
  if (!owner) return;
  // The given offset becomes the field's first text, selected at WM_INITDIALOG.
  GoToDialog state{&editor, &texts, offset};
  RunModalDialog(owner, WideFromUtf8(texts.GoToCaption), DialogProc, reinterpret_cast<LPARAM>(&state));
  if (IsWindow(editorWindow)) SetFocus(editorWindow);
}

}  // namespace ostrel::win32
