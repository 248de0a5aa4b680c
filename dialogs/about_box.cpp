// TAboutBoxForm: the plug-in's picture and name and the list of its actions.
#include "dialogs/property_forms.h"
#include "dialogs/wide_text.h"
#include "plugin/catalogue.h"

namespace ostrel::dialogs {

namespace {

constexpr FormFont kTitleFont{L"Arial", 19};
constexpr int kListItemHeight = 13;

constexpr ControlDesign kControls[] = {
    Image("Image1", 144, 8, 33, 33, "ABOUT", "TamloEdit"),
    {"Label1", ControlKind::kLabel, 104, 40, 0, 0, "TamloEditor", true, &kTitleFont},
    {"ListBox1", ControlKind::kListBox, 24, 64, 265, 97, {}, true, &kSansSerif11,
     "Версия и действия"},
    {"Button1", ControlKind::kOkButton, 120, 164, 75, 25, "OK"},
};

constexpr FormDesign kForm{"TAboutBoxForm", "О TamloEdit", 313, 197, kArial12, kControls};

void AddLine(HWND list, std::string_view utf8) {
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(utf8).c_str()));
}

}  // namespace

// The list: the version, then the catalogue's group captions and actions in the
// order the host receives them, an empty line before each later group.
std::unique_ptr<Form> CreateAboutBox(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  HWND list = form->Control("ListBox1");
  SendMessageW(list, LB_SETITEMHEIGHT, 0, kListItemHeight);
  AddLine(list, "Версия 1.0.4:");
  for (const CatalogueEntry& entry : ActionCatalogue()) {
    if (entry.Number == kGroupCaption) AddLine(list, "");
    AddLine(list, entry.Name);
  }
  return form;
}

}  // namespace ostrel::dialogs
