// TEditForm1: the properties of TamloCreate and TamloRemove.
#include "dialogs/form_actions.h"
#include "dialogs/form_texts.h"
#include "dialogs/pictures.h"
#include "dialogs/property_forms.h"

namespace ostrel::dialogs {

namespace {

// Shared by Label2 and the hidden Label6, which hold the same text in nearly the same place.
constexpr std::string_view kCreateExplanation =
    "Указанный выше объект должен иметь тип объекта Rectangle. Не рекомендуется использовать "
    "другие типы объектов. Для этого действия требуется версия NeoBook 4.0.9 или выше.";

// The value is the spin edit's initial text, which the form sets only after the control exists.
constexpr ControlDesign SpinEdit(std::string_view name, int left, int top, std::string_view value) {
  return {name, ControlKind::kSpinEdit, left, top, 71, 24, value};
}

// Label1 and the hidden Label5 share one place, and the form shows one of them. The table order
// gives the control ids from 100 up, and each field takes its name from the nearest label before
// it.
constexpr ControlDesign kControls[] = {
    Label("Label1", 12, 12, "Объект Rectangle для прикрепления Hex редактора:"),
    Hidden(Label("Label5", 12, 12, "Объект Rectangle для удаления Hex редактора:")),
    Edit("Edit1", 12, 32, 333, 23),
    PictureButton("ImageButton2", 352, 32),
    Image("Image1", 12, 62, 37, 39, "EXPLANATION", kExplanationPictureName),
    Explanation("Label2", 52, 62, 322, 53, kCreateExplanation),
    Hidden(Explanation("Label6", 52, 61, 321, 59, kCreateExplanation)),
    Label("Label3", 12, 124, "Количество байт в строке:"),
    SpinEdit("AdvSpinEdit1", 226, 120, "16"),
    Label("Label4", 12, 156, "Количество байт в столбце:"),
    SpinEdit("AdvSpinEdit2", 226, 152, "1"),
    Label("Label7", 12, 188, "Ширина поля с адресами смещения:"),
    SpinEdit("AdvSpinEdit3", 226, 184, "-1"),
    Label("Label8", 12, 224, "Имя переменной для текущей позиции в Hex Editor:"),
    Edit("Edit2", 12, 244, 333, 23),
    PictureButton("ImageButton1", 354, 242),
    OkButton(223, 284),
    CancelButton(299, 284),
};

constexpr FormDesign kForm{"TEditForm1", kDesignCaption, 385, 318, kArial12, kControls};

}  // namespace

// Each button sits to the right of its field: ImageButton2 beside Edit1, ImageButton1 beside
// Edit2. Each call's last name is that field.
std::unique_ptr<Form> CreateEditForm1(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  WirePickObject(*form, "ImageButton2", "Edit1", "Edit1");
  WirePickVariable(*form, "ImageButton1", "Edit1", "Edit2");
  return form;
}

}  // namespace ostrel::dialogs
