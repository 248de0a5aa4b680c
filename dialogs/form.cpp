#include "dialogs/form.h"

#include <commctrl.h>
#include <objbase.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "dialogs/color_box.h"
#include "dialogs/control_class.h"
#include "dialogs/control_naming.h"
#include "dialogs/spin_edit.h"
#include "dialogs/wide_text.h"
#include "platform/win32/module.h"
#include "plugin/export_guard.h"

namespace ostrel::dialogs {

namespace {

constexpr int kFirstControlId = 100;
// Posted by an edit that has a click handler, once the click is over.
constexpr UINT kEditClicked = WM_APP + 1;

// A dialog template without controls: they are made afterwards, in pixels.
struct alignas(4) EmptyDialogTemplate {
  DLGTEMPLATE Header;
  WORD Menu, WindowClass, Title;
};

void SetClientSize(HWND window, int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CenterOnScreen(HWND window) {
  RECT frame;
  GetWindowRect(window, &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT BoundsInParent(HWND control) {
  RECT bounds;
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

void SetTabStopOf(HWND window, bool tabStop) {
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  style = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  SetWindowLongPtrW(window, GWL_STYLE, style);
}

}  // namespace

Form::Form(const FormDesign& design, HWND owner)
    : design_(design), pictures_(ButtonPictures::Load()) {
  RegisterPictureButtonClass();
  RegisterSpinEditClass();
  RegisterColorBoxClass();
  EmptyDialogTemplate layout{};
  layout.Header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
  HWND window = CreateDialogIndirectParamW(platform::win32::ThisModule(), &layout.Header, owner,
                                           &Procedure, reinterpret_cast<LPARAM>(this));
  if (!window) throw std::runtime_error("Cannot create the window of " + std::string(design.Name));
  window_.reset(window);
  try {
    SetControlName(window, design.Name);
    SetCaption(Widen(design.Caption));
    SetClientSize(window, design.ClientWidth, design.ClientHeight);
    controls_.reserve(design.Controls.size());
    int id = kFirstControlId;
    for (const ControlDesign& control : design.Controls) CreateControl(control, id++);
    // Labels are fitted once the controls beside them exist.
    for (const ControlEntry& control : controls_)
      if (control.Design->Kind == ControlKind::kLabel) FitLabel(control);
    CreateTooltips();
    NameControls();
    SendMessageW(window, DM_SETDEFID, IDOK, 0);
  } catch (...) {
    Detach();
    throw;
  }
}

Form::~Form() { Detach(); }

// Gives back the names and cuts the window off from this object, whose members
// go before the window does.
void Form::Detach() {
  for (const ControlEntry& control : controls_) ClearControlName(control.Window);
  if (!IsWindow(Handle())) {
    (void)window_.release();  // gone with its owner already
    return;
  }
  ClearControlName(Handle());
  SetWindowLongPtrW(Handle(), DWLP_USER, 0);
}

HFONT Form::FontOf(const FormFont& font) {
  std::wstring key = std::wstring(font.Face) + L"/" + std::to_wstring(font.Height);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  // The character set asks for a face with Cyrillic letters, which is the
  // nearest face wherever the named one lacks them.
  HFONT made = CreateFontW(-font.Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, font.Face);
  if (!made) throw std::runtime_error("Cannot create a font");
  fonts_.emplace(key, UniqueFont(made));
  return made;
}

void Form::CreateControl(const ControlDesign& design, int id) {
  // Arrow keys move the focus only within a group. Each control is a group of
  // its own, but for OK and Cancel, which form one (the Cancel button follows
  // OK in every form): arrows never lead onto labels, onto controls that others
  // cover, or onto controls a shortened form leaves outside.
  DWORD group = design.Kind == ControlKind::kCancelButton ? 0 : WS_GROUP;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | group | (design.Visible ? WS_VISIBLE : 0);
  DWORD extended = 0;
  const wchar_t* windowClass = L"STATIC";
  std::wstring text = Widen(design.Text);
  void* parameter = nullptr;
  switch (design.Kind) {
    case ControlKind::kLabel: style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX; break;
    case ControlKind::kWrappedLabel: style |= SS_LEFT | SS_NOPREFIX; break;
    case ControlKind::kEdit:
      windowClass = L"EDIT";
      extended = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      break;
    case ControlKind::kImage: style |= SS_BITMAP | SS_CENTERIMAGE; break;
    case ControlKind::kPictureButton:
      windowClass = kPictureButtonClass;
      style |= WS_TABSTOP;
      parameter = &pictures_;
      break;
    case ControlKind::kSpinEdit:
      windowClass = kSpinEditClass;
      extended = WS_EX_CONTROLPARENT;
      break;
    case ControlKind::kColorBox:
      windowClass = kColorBoxClass;
      extended = WS_EX_CONTROLPARENT;
      break;
    case ControlKind::kOkButton:
      windowClass = L"BUTTON";
      style |= WS_TABSTOP | BS_DEFPUSHBUTTON;
      id = IDOK;
      break;
    case ControlKind::kCancelButton:
      windowClass = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      id = IDCANCEL;
      break;
    case ControlKind::kListBox:
      windowClass = L"LISTBOX";
      extended = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
      break;
  }
  // Texts of our own controls (and the picture's name) are set once they exist.
  bool textAtCreation = design.Kind != ControlKind::kImage && design.Kind != ControlKind::kSpinEdit;
  HWND window = CreateWindowExW(extended, windowClass, textAtCreation ? text.c_str() : L"", style,
                                design.Left, design.Top, design.Width, design.Height, Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                platform::win32::ThisModule(), parameter);
  if (!window) throw std::runtime_error("Cannot create the control " + std::string(design.Name));
  controls_.push_back({&design, window, id});
  SetControlName(window, design.Name);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(design.Font ? *design.Font : design_.Font)),
               FALSE);
  switch (design.Kind) {
    case ControlKind::kEdit:
      // Parameter texts of any length pass through unshortened.
      SendMessageW(window, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
      break;
    case ControlKind::kSpinEdit: SetWindowTextW(window, text.c_str()); break;
    case ControlKind::kImage:
      if (UniqueBitmap picture = LoadPicture(text.c_str())) {
        SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
        images_.push_back(std::move(picture));
      }
      // A bitmap static takes its picture's size; the form's layout holds.
      SetWindowPos(window, nullptr, design.Left, design.Top, design.Width, design.Height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default: break;
  }
}

// A one-line label takes the size of its text, with room to spare: the text
// may come out a few pixels wider than measured (Wine's small fonts do). The
// room ends before the next control to its right and at the form's edge.
void Form::FitLabel(const ControlEntry& control) {
  int length = GetWindowTextLengthW(control.Window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control.Window, text.data(), length + 1);
  HDC dc = GetDC(control.Window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.Window, WM_GETFONT, 0, 0)));
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), length, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control.Window, dc);

  RECT bounds = BoundsInParent(control.Window);
  RECT client;
  GetClientRect(Handle(), &client);
  int room = client.right - bounds.left;
  for (const ControlEntry& other : controls_) {
    RECT next = BoundsInParent(other.Window);
    bool sameRow = next.top < bounds.top + extent.bottom && next.bottom > bounds.top;
    if (other.Window != control.Window && sameRow && next.left > bounds.left)
      room = std::min(room, static_cast<int>(next.left - bounds.left) - 2);
  }
  int width = std::max(std::min(static_cast<int>(extent.right + extent.bottom / 2), room),
                       static_cast<int>(extent.right));
  SetWindowPos(control.Window, nullptr, 0, 0, width, extent.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each picture button says what it does in a tooltip: its own text, which
// the form's wiring gives it.
void Form::CreateTooltips() {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
  InitCommonControlsEx(&classes);
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                              nullptr, platform::win32::ThisModule(), nullptr);
  if (!tooltips_) throw std::runtime_error("Cannot create the tooltips of " + std::string(design_.Name));
  for (const ControlEntry& control : controls_) {
    if (control.Design->Kind != ControlKind::kPictureButton) continue;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(control.Window);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// Every control tells a screen reader its name and what it is.
void Form::NameControls() {
  std::vector<DesignedControl> controls;
  for (const ControlEntry& control : controls_) controls.push_back({control.Design, control.Window});
  NameForScreenReaders(controls);
}

const Form::ControlEntry& Form::Find(std::string_view name) const {
  for (const ControlEntry& control : controls_)
    if (control.Design->Name == name) return control;
  throw std::out_of_range("The form " + std::string(design_.Name) + " has no control " +
                          std::string(name));
}

HWND Form::Control(std::string_view name) const { return Find(name).Window; }

std::wstring Form::Text(std::string_view name) const { return WindowTextOf(Control(name)); }

void Form::SetText(std::string_view name, std::wstring_view text) {
  const ControlEntry& control = Find(name);
  SetWindowTextW(control.Window, std::wstring(text).c_str());
  if (control.Design->Kind == ControlKind::kLabel) FitLabel(control);
}

void Form::SetCaption(std::wstring_view caption) {
  SetWindowTextW(Handle(), std::wstring(caption).c_str());
}

void Form::SetVisible(std::string_view name, bool visible) {
  ShowWindow(Control(name), visible ? SW_SHOWNA : SW_HIDE);
}

void Form::SetTop(std::string_view name, int top) {
  HWND window = Control(name);
  RECT bounds = BoundsInParent(window);
  SetWindowPos(window, nullptr, bounds.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetWidth(std::string_view name, int width) {
  HWND window = Control(name);
  RECT bounds = BoundsInParent(window);
  SetWindowPos(window, nullptr, 0, 0, width, bounds.bottom - bounds.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetClientHeight(int height) {
  RECT client;
  GetClientRect(Handle(), &client);
  SetClientSize(Handle(), client.right, height);
}

void Form::SetTabStop(std::string_view name, bool tabStop) {
  HWND window = Control(name);
  SetTabStopOf(window, tabStop);
  // Our composite controls take the focus in the windows inside them.
  for (HWND inner = GetWindow(window, GW_CHILD); inner; inner = GetWindow(inner, GW_HWNDNEXT))
    SetTabStopOf(inner, tabStop);
}

void Form::OnClick(std::string_view name, std::function<void()> handler) {
  const ControlEntry& control = Find(name);
  if (control.Design->Kind == ControlKind::kEdit && !clickHandlers_.contains(control.Id)) {
    // The subclass keeps whether the left button went down inside the edit.
    auto* pressed = new bool(false);
    if (!SetWindowSubclass(control.Window, &EditClickProcedure, 1, reinterpret_cast<DWORD_PTR>(pressed))) {
      delete pressed;
      throw std::runtime_error("Cannot watch the clicks of " + std::string(name));
    }
  }
  clickHandlers_[control.Id] = std::move(handler);
}

// A click is a press and a release of the left button, both inside the edit. A
// release alone (the end of a double click that closed a dialog lying over the
// edit) or one after the pointer left the edit is none.
LRESULT CALLBACK Form::EditClickProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR data) {
  bool& pressed = *reinterpret_cast<bool*>(data);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: pressed = true; break;
    case WM_LBUTTONUP: {
      RECT client;
      GetClientRect(window, &client);
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (pressed && PtInRect(&client, point))
        PostMessageW(GetParent(window), kEditClicked, static_cast<WPARAM>(GetDlgCtrlID(window)), 0);
      pressed = false;
      break;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &EditClickProcedure, id);
      delete &pressed;
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void Form::RunHandler(int id) {
  auto found = clickHandlers_.find(id);
  if (found == clickHandlers_.end()) return;
  try {
    found->second();
  } catch (...) {
    std::wstring message = HostToWide(CurrentFailureMessage());
    MessageBoxW(Handle(), message.c_str(), nullptr, MB_OK | MB_ICONERROR);
  }
}

INT_PTR CALLBACK Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    return FALSE;
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, DWLP_USER));
  return form ? form->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (id == IDOK || id == IDCANCEL)
        modalResult_ = id;
      else
        RunHandler(id);
      return TRUE;
    }
    case kEditClicked: RunHandler(static_cast<int>(wParam)); return TRUE;
    case WM_NOTIFY: {
      auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      if (tip->hdr.hwndFrom != tooltips_ || tip->hdr.code != TTN_GETDISPINFOW) return FALSE;
      tooltipText_ = WindowTextOf(reinterpret_cast<HWND>(tip->hdr.idFrom));
      tip->lpszText = tooltipText_.data();
      return TRUE;
    }
    case WM_NCDESTROY:
      if (modalResult_ == 0) modalResult_ = IDCANCEL;
      return FALSE;
  }
  return FALSE;
}

namespace {

// Screen readers get the controls' accessible objects through COM, which the
// host's thread may not have set up: it is, for as long as the form is shown
// (a thread the host put into the multithreaded apartment stays as it is).
class ComForScreenReaders {
 public:
  ComForScreenReaders() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComForScreenReaders() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComForScreenReaders(const ComForScreenReaders&) = delete;
  ComForScreenReaders& operator=(const ComForScreenReaders&) = delete;

 private:
  HRESULT result_;
};

}  // namespace

int Form::ShowModal() {
  ComForScreenReaders com;
  HWND window = Handle();
  HWND owner = GetWindow(window, GW_OWNER);
  CenterOnScreen(window);
  bool disableOwner = owner && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  modalResult_ = 0;
  ShowWindow(window, SW_SHOW);
  if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE))
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  MSG msg;
  while (modalResult_ == 0 && IsWindow(window)) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // WM_QUIT belongs to the host's own loop: hand it back.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      modalResult_ = IDCANCEL;
      break;
    }
    if (!IsDialogMessageW(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // The owner is enabled before the form hides, so that it becomes active again.
  if (disableOwner) EnableWindow(owner, TRUE);
  if (IsWindow(window)) ShowWindow(window, SW_HIDE);
  return modalResult_;
}

}  // namespace ostrel::dialogs
