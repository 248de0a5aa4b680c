// The Find dialog. It stays open beside the publication while the reader goes
// on finding, and keeps clear of the match it shows.
#include <exception>
#include <optional>

#include "hexeditor_ex/dialog_placement.h"
#include "hexeditor_ex/win32/find_dialog_parts.h"
#include "hexeditor_ex/win32/find_dialogs.h"

namespace ostrel::win32 {

namespace {

// Identifiers count up from 201 in this order, so kHexRadio and kTextRadio, and kUpRadio and
// kDownRadio, are neighbours, as the first-to-last ranges of CheckRadioButton in Fill need.
enum : int {
  kFindEdit = 201, kHexRadio, kTextRadio, kMatchCase, kUpRadio, kDownRadio, kStatus, kLabel,
  kKindGroup, kDirectionGroup
};
// The client size in pixels that PlaceDialog builds the frame around; the controls fit inside it,
// e.g. the status label ends at 136 + 32 = 168 of 172.
constexpr int kClientWidth = 410, kClientHeight = 172;

// WM_INITDIALOG sets Window and Font, ShowFindDialog sets Texts and Editor, and WM_DESTROY clears
// them all, so a null Window means no Find dialog exists.
struct FindDialog {
  HWND Window = nullptr;
  THexEditorEx* Editor = nullptr;
  const TFindTexts* Texts = nullptr;
  HFONT Font = nullptr;
};
// One shared instance: every editor uses this one dialog, and ShowFindDialog binds it to the
// editor that called last.
FindDialog g_find;

// Both helpers go through g_find.Window, so they work only while the dialog exists.
HWND Item(int id) { return GetDlgItem(g_find.Window, id); }
bool Checked(int id) { return IsDlgButtonChecked(g_find.Window, id) == BST_CHECKED; }

// WS_GROUP on each group box and each radio set keeps the arrow keys inside one set, and kTab
// marks each stop the Tab key lands on.
void MakeControls(HWND dialog, const TFindTexts& t, HFONT font) {
  constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;
  const ControlSpec controls[] = {
      {"FindLabel", L"STATIC", t.FindWhat, SS_LEFT, 0, kLabel, 10, 13, 86, 18},
      {"FindEdit", L"EDIT", "", kTab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kFindEdit, 100, 10, 200, 23},
      {"KindGroup", L"BUTTON", t.Kind, BS_GROUPBOX | WS_GROUP, 0, kKindGroup, 10, 40, 150, 88},
      {"HexRadio", L"BUTTON", t.Hex, BS_AUTORADIOBUTTON | kTab, 0, kHexRadio, 20, 58, 134, 18},
      {"TextRadio", L"BUTTON", t.Text, BS_AUTORADIOBUTTON, 0, kTextRadio, 20, 78, 134, 18},
      {"MatchCaseCheck", L"BUTTON", t.MatchCase, BS_AUTOCHECKBOX | kTab, 0, kMatchCase, 20, 101, 134, 18},
      {"DirectionGroup", L"BUTTON", t.Direction, BS_GROUPBOX | WS_GROUP, 0, kDirectionGroup, 168, 40, 132, 88},
      {"UpRadio", L"BUTTON", t.Up, BS_AUTORADIOBUTTON | kTab, 0, kUpRadio, 178, 58, 116, 18},
      {"DownRadio", L"BUTTON", t.Down, BS_AUTORADIOBUTTON, 0, kDownRadio, 178, 78, 116, 18},
      {"FindNextBtn", L"BUTTON", t.FindNext, BS_DEFPUSHBUTTON | kTab, 0, IDOK, 310, 9, 90, 26},
      {"CloseBtn", L"BUTTON", t.Close, BS_PUSHBUTTON | kTab, 0, IDCANCEL, 310, 41, 90, 26},
      {"StatusLabel", L"STATIC", "", SS_LEFT | WS_GROUP, 0, kStatus, 10, 136, 390, 32},
  };
  // MakeControl also gives each control its name and the key handling that works without the host
  // calling IsDialogMessage.
  for (const ControlSpec& spec : controls) MakeControl(dialog, spec, font);
  // Enter in any field then acts as Find next.
  SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
}

// Clears the status of an earlier search; Match case is enabled only for a text search, the same
// rule DialogProc applies when the kind radios are clicked.
void Fill(const TFindFields& fields) {
  SetWindowTextW(Item(kFindEdit), WideFromUtf8(fields.Text).c_str());
  const bool text = fields.Kind == TSearchKind::Text;
  CheckRadioButton(g_find.Window, kHexRadio, kTextRadio, text ? kTextRadio : kHexRadio);
  CheckDlgButton(g_find.Window, kMatchCase, fields.MatchCase ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(Item(kMatchCase), text);
  const bool up = fields.Direction == TSearchDirection::Up;
  CheckRadioButton(g_find.Window, kUpRadio, kDownRadio, up ? kUpRadio : kDownRadio);
  SetWindowTextW(Item(kStatus), L"");
}

// Anything but a checked Text radio reads as Hex, anything but a checked Up radio as Down.
TFindFields Fields() {
  TFindFields fields;
  fields.Text = Utf8FromWide(WindowTextOf(Item(kFindEdit)));
  fields.Kind = Checked(kTextRadio) ? TSearchKind::Text : TSearchKind::Hex;
  fields.MatchCase = Checked(kMatchCase);
  fields.Direction = Checked(kUpRadio) ? TSearchDirection::Up : TSearchDirection::Down;
  return fields;
}

// An Escape that stopped a search is not also to close the dialog.
void DropEscapeKeys() {
  // Peeks without removing and takes a message only while its wParam is Escape; VK_ESCAPE and the
  // Escape character are both 0x1B, so key and character both go, and the loop stops at the first
  // other key, leaving it queued.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) && msg.wParam == VK_ESCAPE)
    PeekMessageW(&msg, nullptr, msg.message, msg.message, PM_REMOVE);
}

// Find next, or F3 and Shift+F3 in the dialog: what the dialog holds now, in the
// direction of the button or the key.
void Search(std::optional<TSearchDirection> key) {
  // Nothing is bound before ShowFindDialog or after WM_DESTROY has cleared the state.
  if (!g_find.Editor) return;
  try {
    const TFindFields fields = Fields();
    // A key overrides the radios: F3 searches down and Shift+F3 up whatever the dialog shows; Find
    // next uses the Up/Down choice.
    const TFindReport report = g_find.Editor->FindFromFields(fields, key.value_or(fields.Direction));
    // When the search did not finish, queued Escapes are dropped so that they do not reach the
    // dialog as IDCANCEL and close it.
    if (!report.Done) DropEscapeKeys();
  } catch (const std::exception&) {
    // An exception from reading the fields or searching ends in a beep instead of leaving the
    // dialog procedure.
    MessageBeep(MB_ICONHAND);
  }
}

// Maps the selection box from editor client coordinates to the screen and lets PlaceAside choose a
// spot in the work area clear of it; an empty box or a missing editor window leaves the dialog
// where it is.
void MoveAside() {
  HWND editor = reinterpret_cast<HWND>(g_find.Editor->Handle());
  platform::Rect box = g_find.Editor->SelectionBox();
  if (!editor || box.Empty()) return;
  POINT corners[2] = {{box.Left, box.Top}, {box.Right, box.Bottom}};
  MapWindowPoints(editor, nullptr, corners, 2);
  RECT window{}, work{};
  GetWindowRect(g_find.Window, &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const platform::Rect now{window.left, window.top, window.right, window.bottom};
  const platform::Rect place =
      PlaceAside(now, {corners[0].x, corners[0].y, corners[1].x, corners[1].y},
                 {work.left, work.top, work.right, work.bottom});
  // The window moves only when PlaceAside chose a new spot, and SWP_NOACTIVATE leaves the focus
  // where it was.
  if (!(place == now))
    SetWindowPos(g_find.Window, nullptr, place.Left, place.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The editor window is read before DestroyWindow because WM_DESTROY clears g_find; focus goes back
// only if that window still exists.
void Close() {
  HWND editor = g_find.Editor ? reinterpret_cast<HWND>(g_find.Editor->Handle()) : nullptr;
  DestroyWindow(g_find.Window);
  if (editor && IsWindow(editor)) SetFocus(editor);
}

// WM_INITDIALOG runs inside CreateModelessDialog and reads g_find.Texts, which ShowFindDialog sets
// beforehand; it returns FALSE because ShowFindDialog sets the focus itself.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      g_find.Window = dialog;
      NameWindow(dialog, "FindDialog");
      g_find.Font = MessageFont();
      MakeControls(dialog, *g_find.Texts, g_find.Font);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: Search(std::nullopt); return TRUE;
        case IDCANCEL: Close(); return TRUE;
        // Sent by the control procedure for F3 and Shift+F3 in any control.
        case kFindAgainDownId: Search(TSearchDirection::Down); return TRUE;
        case kFindAgainUpId: Search(TSearchDirection::Up); return TRUE;
        case kHexRadio:
        case kTextRadio: EnableWindow(Item(kMatchCase), Checked(kTextRadio)); return TRUE;
        default: return FALSE;
      }
    // The close box goes the same way as the Close button.
    case WM_CLOSE:
      Close();
      return TRUE;
    // Frees the name atom and the font, then resets every field so that the next ShowFindDialog
    // creates a new dialog.
    case WM_DESTROY:
      ForgetName(dialog);
      if (g_find.Font) DeleteObject(g_find.Font);
      g_find = {};
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// The owner is the editor's top-level window; an editor without a window opens nothing.
void ShowFindDialog(THexEditorEx& editor, const TFindFields& fields, const TFindTexts& texts) {
  HWND editorWindow = reinterpret_cast<HWND>(editor.Handle());
  HWND owner = editorWindow ? GetAncestor(editorWindow, GA_ROOT) : nullptr;
  if (!owner) return;
  // Captions are set only at creation, so an open dialog with another owner or another text set is
  // destroyed and made anew.
  if (g_find.Window && (GetWindow(g_find.Window, GW_OWNER) != owner || g_find.Texts != &texts))
    DestroyWindow(g_find.Window);
  if (!g_find.Window) {
    g_find.Texts = &texts;
    if (!CreateModelessDialog(owner, WideFromUtf8(texts.FindCaption), DialogProc, 0)) return;
    // At first in the editor's top right corner; it moves aside when it covers a match.
    RECT area{};
    GetWindowRect(editorWindow, &area);
    // E.g. an editor whose right edge is at 1200 puts the dialog at x = 1200 - 410 - 40 = 750, 16
    // pixels below its top; PlaceDialog then pulls it into the work area.
    PlaceDialog(g_find.Window, kClientWidth, kClientHeight, area.right - kClientWidth - 40, area.top + 16);
  }
  // Rebound on every call, also when the dialog was already open.
  g_find.Editor = &editor;
  Fill(fields);
  ShowWindow(g_find.Window, SW_SHOW);
  SetActiveWindow(g_find.Window);
  SetFocus(Item(kFindEdit));
  // Selects the whole search text so that typing replaces it.
  SendMessageW(Item(kFindEdit), EM_SETSEL, 0, -1);
}

// Reports from an editor the dialog is not bound to are ignored, and only a finished search moves
// the dialog off the match.
void ShowFindReport(THexEditorEx& editor, const TFindReport& report) {
  if (!g_find.Window || g_find.Editor != &editor) return;
  SetWindowTextW(Item(kStatus), WideFromUtf8(report.Message).c_str());
  if (report.Done) MoveAside();
}

// Only the dialog bound to this editor is destroyed; WM_DESTROY then drops the binding.
void CloseFindDialogOf(THexEditorEx& editor) {
  if (g_find.Window && g_find.Editor == &editor) DestroyWindow(g_find.Window);
}

}  // namespace ostrel::win32
