// TEditForm2: the properties of TamloLoad.
#include "dialogs/form_actions.h"
#include "dialogs/form_texts.h"
#include "dialogs/property_forms.h"

namespace ostrel::dialogs {

namespace {

// Edit2 has two buttons: ImageButton3 at 327 chooses a file, and ImageButton1 at 354 picks a
// variable.
constexpr ControlDesign kControls[] = {
    Label("Label1", 12, 12, kObjectLabel),
    Edit("Edit1", 12, 32, 333, 21),
    PictureButton("ImageButton2", 352, 32),
    Image("Image1", 12, 62, 37, 39, "EXPLANATION", kExplanationPictureName),
    Explanation("Label6", 52, 61, 321, 59, kEditorExplanation),
    Label("Label8", 12, 120, "Загрузить файл в HEX редактор:"),
    Edit("Edit2", 12, 140, 309, 21),
    PictureButton("ImageButton3", 327, 138),
    PictureButton("ImageButton1", 354, 138),
    OkButton(223, 180),
    CancelButton(299, 180),
};

constexpr FormDesign kForm{"TEditForm2", kDesignCaption, 383, 211, kSansSerif11, kControls};

}  // namespace

// The OpenDialog is a component added to the form; it lives as long as the form and serves
// ImageButton3 for Edit2.
std::unique_ptr<Form> CreateEditForm2(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  WirePickObject(*form, "ImageButton2", "Edit1", "Edit1");
  WirePickVariable(*form, "ImageButton1", "Edit1", "Edit2");
  WireChooseFile(*form, "ImageButton3", form->AddComponent<OpenDialog>(), "Edit2");
  return form;
}

}  // namespace ostrel::dialogs
