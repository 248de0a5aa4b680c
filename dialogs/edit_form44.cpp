// TEditForm44: the properties of TamloVarToFile.
#include "dialogs/form_actions.h"
#include "dialogs/property_forms.h"

namespace ostrel::dialogs {

namespace {

// The source row has a variable button only; the target row Edit2 is narrowed to 309 for a file
// button and a variable button.
constexpr ControlDesign kControls[] = {
    Label("Label1", 12, 12, "Переменная с шестнадцатеричными данными:"),
    Edit("Edit1", 12, 32, 335, 21),
    PictureButton("ImageButton1", 354, 32),
    Label("Label2", 12, 72, "Сохранить Hex данные в оригинальный формат файла:"),
    Edit("Edit2", 12, 92, 309, 21),
    PictureButton("ImageButton4", 327, 92),
    PictureButton("ImageButton3", 354, 92),
    OkButton(223, 132),
    CancelButton(299, 132),
};

constexpr FormDesign kForm{"TEditForm44", "Свойства TamloVarToFile", 383, 161, kSansSerif11,
                         kControls};

}  // namespace

// Both variable buttons and the file button write into the field of their own row; the OpenDialog
// belongs to the form.
std::unique_ptr<Form> CreateEditForm44(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  WirePickVariable(*form, "ImageButton1", "Edit1", "Edit1");
  WirePickVariable(*form, "ImageButton3", "Edit1", "Edit2");
  WireChooseFile(*form, "ImageButton4", form->AddComponent<OpenDialog>(), "Edit2");
  return form;
}

}  // namespace ostrel::dialogs
