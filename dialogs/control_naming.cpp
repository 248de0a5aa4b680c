#include "dialogs/control_naming.h"

#include <commctrl.h>
#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/control_class.h"
#include "dialogs/wide_text.h"
#include "platform/win32/accessible_naming.h"

namespace ostrel::dialogs {

namespace {

using platform::win32::AccessibleNaming;
using Text = std::function<std::wstring()>;

bool Shown(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The text of the label that names the control at `index`: the nearest label
// before it that is shown (forms show one of two labels in the same place, by
// action), else the nearest one; null when no label comes before it.
Text LabelBefore(std::span<const DesignedControl> controls, size_t index) {
  std::vector<HWND> labels;  // the nearest first
  for (size_t i = index; i-- > 0;)
    if (controls[i].Design->Kind == ControlKind::kLabel) labels.push_back(controls[i].Window);
  if (labels.empty()) return nullptr;
  return [labels] {
    for (HWND label : labels)
      if (Shown(label)) return WindowTextOf(label);
    return WindowTextOf(labels.front());
  };
}

// What each kind of control is. The system's standard object knows this for
// its own classes on Windows, but not for ours, nor (under Wine) for labels,
// buttons and lists: every control says it.
LONG RoleOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
    case ControlKind::kWrappedLabel: return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::kEdit: return ROLE_SYSTEM_TEXT;
    case ControlKind::kImage: return ROLE_SYSTEM_GRAPHIC;
    case ControlKind::kPictureButton:
    case ControlKind::kOkButton:
    case ControlKind::kCancelButton: return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::kSpinEdit: return ROLE_SYSTEM_SPINBUTTON;
    case ControlKind::kColorBox: return ROLE_SYSTEM_COMBOBOX;
    case ControlKind::kListBox: return ROLE_SYSTEM_LIST;
  }
  return 0;
}

// The windows inside a spin edit and a colour box: its edit, its arrows, its list.
LONG RoleOfInner(HWND window) {
  wchar_t windowClass[32] = L"";
  GetClassNameW(window, windowClass, 32);
  if (_wcsicmp(windowClass, L"Edit") == 0) return ROLE_SYSTEM_TEXT;
  if (_wcsicmp(windowClass, UPDOWN_CLASSW) == 0) return ROLE_SYSTEM_SPINBUTTON;
  if (_wcsicmp(windowClass, L"ComboBox") == 0) return ROLE_SYSTEM_COMBOBOX;
  return 0;
}

bool IsField(ControlKind kind) {
  return kind == ControlKind::kEdit || kind == ControlKind::kSpinEdit ||
         kind == ControlKind::kColorBox || kind == ControlKind::kListBox;
}

AccessibleNaming NamingOf(std::span<const DesignedControl> controls, size_t index) {
  const ControlDesign& design = *controls[index].Design;
  HWND window = controls[index].Window;
  AccessibleNaming naming;
  naming.Role = RoleOf(design.Kind);
  if (!design.AccessibleName.empty()) {
    naming.Name = [name = Widen(design.AccessibleName)] { return name; };
  } else if (IsField(design.Kind)) {
    naming.Name = LabelBefore(controls, index);
  } else {
    naming.Name = [window] { return WindowTextOf(window); };
  }
  if (design.Kind == ControlKind::kPictureButton) {
    naming.Description = LabelBefore(controls, index);
    naming.DefaultActionName = Widen("Нажать");
    naming.DefaultAction = [window] { PostMessageW(window, BM_CLICK, 0, 0); };
  }
  return naming;
}

}  // namespace

void NameForScreenReaders(std::span<const DesignedControl> controls) {
  for (size_t i = 0; i < controls.size(); ++i) {
    AccessibleNaming naming = NamingOf(controls, i);
    HWND window = controls[i].Window;
    for (HWND inner = GetWindow(window, GW_CHILD); inner; inner = GetWindow(inner, GW_HWNDNEXT)) {
      AccessibleNaming innerNaming = naming;
      innerNaming.Role = RoleOfInner(inner);
      platform::win32::SetAccessibleNaming(inner, std::move(innerNaming));
    }
    platform::win32::SetAccessibleNaming(window, std::move(naming));
  }
}

}  // namespace ostrel::dialogs
