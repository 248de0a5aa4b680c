// TEditForm11: the properties of TamloUndo and TamloRedo.
#include "dialogs/form_actions.h"
#include "dialogs/form_texts.h"
#include "dialogs/property_forms.h"

namespace ostrel::dialogs {

namespace {

// Label1 comes before Edit1, so Edit1 is named after it; the explanation text applies to the
// editor object.
constexpr ControlDesign kControls[] = {
    Label("Label1", 12, 12, kObjectLabel),
    Edit("Edit1", 12, 32, 333, 21),
    PictureButton("ImageButton2", 352, 32),
    Image("Image1", 12, 62, 37, 39, "EXPLANATION", kExplanationPictureName),
    Explanation("Label6", 52, 61, 321, 28, kEditorExplanation),
    OkButton(223, 104),
    CancelButton(299, 104),
};

constexpr FormDesign kForm{"TEditForm11", "Свойства TamloUndo", 383, 135, kSansSerif11, kControls};

}  // namespace

// The one button beside Edit1 fills Edit1 with a picked object.
std::unique_ptr<Form> CreateEditForm11(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  WirePickObject(*form, "ImageButton2", "Edit1", "Edit1");
  return form;
}

}  // namespace ostrel::dialogs
