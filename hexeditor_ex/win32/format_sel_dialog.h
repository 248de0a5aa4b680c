// TFormatSelDialog: the "Select Data Format" dialog that asks which of several
// offered formats to paste or drop. Built in code (no form resource) as a
// wide-character dialog: a list of the formats, a "Hex Text" box that counts for
// the two text formats, OK and Cancel.
#pragma once
#include "hexeditor_ex/clipboard_formats.h"
#include "platform/win32/windows_api.h"

namespace ostrel::win32 {

inline constexpr wchar_t kFormatSelCaption[] = L"Select Data Format";

class TFormatSelDialog {
 public:
  // Control identifiers besides IDOK and IDCANCEL.
  static constexpr int kListId = 101;
  static constexpr int kHexTextId = 102;
  // Heights of the buttons and of the check box, as the component library makes them.
  static constexpr int kButtonHeight = 25;
  static constexpr int kCheckBoxHeight = 17;

  // Shows the dialog modally over `owner` (the active window when none): one
  // item per candidate in order, `preselected` selected (the first item when it
  // is not listed), the box ticked as `hexText` says. On OK with an item selected
  // answers true with its format in `chosen` and the box's state in `hexText`.
  static bool Execute(HWND owner, const TClipFormats& candidates, TClipFormat preselected,
                      bool& hexText, TClipFormat& chosen);
};

}  // namespace ostrel::win32
