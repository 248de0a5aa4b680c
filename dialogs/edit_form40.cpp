// TEditForm40: the properties of TamloFileToHexVar.
#include "dialogs/form_actions.h"
#include "dialogs/property_forms.h"

namespace ostrel::dialogs {

namespace {

// Edit1 is narrower (309) to leave room for two buttons, while Edit2 (335) has only the variable
// button.
constexpr ControlDesign kControls[] = {
    Label("Label1", 12, 12, "Полный путь к файлу:"),
    Edit("Edit1", 12, 32, 309, 21),
    PictureButton("ImageButton5", 327, 32),
    PictureButton("ImageButton3", 354, 32),
    Label("Label2", 12, 72, "Сохранить шестнадцатеричные данные в переменную:"),
    Edit("Edit2", 12, 92, 335, 21),
    PictureButton("ImageButton1", 354, 90),
    OkButton(223, 132),
    CancelButton(299, 132),
};

constexpr FormDesign kForm{"TEditForm40", "Свойства TamloFileToHexVar", 383, 161, kSansSerif11,
                         kControls};

}  // namespace

// ImageButton5 at 327 chooses a file and ImageButton3 at 354 picks a variable, both into Edit1;
// ImageButton1 picks one into Edit2.
std::unique_ptr<Form> CreateEditForm40(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  WirePickVariable(*form, "ImageButton3", "Edit1", "Edit1");
  WireChooseFile(*form, "ImageButton5", form->AddComponent<OpenDialog>(), "Edit1");
  WirePickVariable(*form, "ImageButton1", "Edit1", "Edit2");
  return form;
}

}  // namespace ostrel::dialogs
