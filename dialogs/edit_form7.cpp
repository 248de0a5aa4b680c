// TEditForm7: the properties of TamloConfigure and TamloGetSettings. Each row
// holds a label, the setting's value field or colour box with its button, and
// above them a variable field with its button, hidden until the form serves
// TamloGetSettings.
#include "dialogs/form_actions.h"
#include "dialogs/form_texts.h"
#include "dialogs/property_forms.h"

namespace ostrel::dialogs {

namespace {

// Shared by value edits, variable edits and colour boxes, so a row's hidden variable field covers
// exactly the place of its value control.
constexpr int kFieldWidth = 333;
constexpr int kButtonLeft = 351;

constexpr ControlDesign ValueEdit(std::string_view name, int top, std::string_view text) {
  return Edit(name, 12, top, kFieldWidth, 21, text);
}
constexpr ControlDesign VariableEdit(std::string_view name, int top) {
  return Hidden(Edit(name, 12, top, kFieldWidth, 21));
}
// Row buttons sit two pixels above their field's top.
constexpr ControlDesign RowButton(std::string_view name, int fieldTop) {
  return PictureButton(name, kButtonLeft, fieldTop - 2);
}
// 22 pixels high, which gives the colour box 16-pixel items.
constexpr ControlDesign ColorBox(std::string_view name, int top) {
  return {name, ControlKind::kColorBox, 12, top, kFieldWidth, 22};
}

// In each row the variable edit and its button come before the value control, and both edits
// follow the row's label, so each takes that label's text as its name. The colour rows have no
// value button. Label12 lies hidden over Label6, and ImageButton5 and ImageButton7 are hidden and
// one pixel wide.
constexpr ControlDesign kControls[] = {
    Label("Label1", 12, 12, kObjectLabel),
    ValueEdit("Edit1", 32, ""),
    PictureButton("ImageButton2", 352, 32),
    Image("Image1", 12, 62, 37, 39, "EXPLANATION", kExplanationPictureName),
    Hidden(Explanation("Label12", 52, 61, 321, 59, kEditorExplanation)),
    Explanation("Label6", 52, 61, 321, 59, kEditorExplanation),

    Label("Label8", 12, 120, "Количество байт в строке:"),
    VariableEdit("Edit7", 140), Hidden(RowButton("ImageButton9", 140)),
    ValueEdit("Edit2", 140, "16"), RowButton("ImageButton1", 140),

    Label("Label2", 12, 176, "Количество байт в столбце:"),
    VariableEdit("Edit8", 196), Hidden(RowButton("ImageButton10", 196)),
    ValueEdit("Edit3", 196, "1"), RowButton("ImageButton3", 196),

    Label("Label3", 12, 232, "Ширина поля с адресами смещения:"),
    VariableEdit("Edit9", 252), Hidden(RowButton("ImageButton11", 252)),
    ValueEdit("Edit4", 252, "-1"), RowButton("ImageButton4", 252),

    Label("Label4", 12, 288, "Цвет текущего смещения:"),
    VariableEdit("Edit10", 308), Hidden(RowButton("ImageButton12", 308)),
    ColorBox("ColorBox1", 308),

    Label("Label5", 12, 344, "Цвет фона текущего смещения:"),
    VariableEdit("Edit11", 364), Hidden(RowButton("ImageButton13", 364)),
    ColorBox("ColorBox2", 364),

    Label("Label7", 12, 400, "Цвет текста нечетного столбца:"),
    VariableEdit("Edit12", 420), Hidden(RowButton("ImageButton14", 420)),
    ColorBox("ColorBox3", 420),

    Label("Label9", 12, 456, "Цвет текста четного столбца:"),
    VariableEdit("Edit13", 476), Hidden(RowButton("ImageButton15", 476)),
    ColorBox("ColorBox4", 476),

    Label("Label10", 12, 512, "Шрифт:"),
    VariableEdit("Edit14", 532), Hidden(RowButton("ImageButton16", 532)),
    ValueEdit("Edit6", 532, "Courier New"), RowButton("ImageButton8", 532),

    Label("Label11", 12, 568, "Размер шрифта:"),
    VariableEdit("Edit15", 588), Hidden(RowButton("ImageButton17", 588)),
    ValueEdit("Edit5", 588, "11"), RowButton("ImageButton6", 588),

    Hidden({"ImageButton5", ControlKind::kPictureButton, 8, 584, 1, 1}),
    Hidden({"ImageButton7", ControlKind::kPictureButton, 112, 664, 1, 19}),
    OkButton(223, 628),
    CancelButton(299, 628),
};

// The client height of 662 holds the last row at 588 and OK and Cancel at 628.
constexpr FormDesign kForm{"TEditForm7", "EditForm7", 384, 662, kSansSerif11, kControls};

// Buttons that let the host pick a variable into their own field.
constexpr std::string_view kVariableButtons[][2] = {
    {"ImageButton1", "Edit2"},   {"ImageButton3", "Edit3"},   {"ImageButton4", "Edit4"},
    {"ImageButton8", "Edit6"},   {"ImageButton6", "Edit5"},   {"ImageButton9", "Edit7"},
    {"ImageButton10", "Edit8"},  {"ImageButton11", "Edit9"},  {"ImageButton12", "Edit10"},
    {"ImageButton13", "Edit11"}, {"ImageButton14", "Edit12"}, {"ImageButton15", "Edit13"},
    {"ImageButton16", "Edit14"}, {"ImageButton17", "Edit15"},
};

}  // namespace

std::unique_ptr<Form> CreateEditForm7(HWND owner) {
  auto form = std::make_unique<Form>(kForm, owner);
  WirePickObject(*form, "ImageButton2", "Edit1", "Edit1");
  // Each pair gives the same field twice, so every button, the hidden ones included, writes into
  // the field of its own row.
  for (const auto& [button, field] : kVariableButtons) WirePickVariable(*form, button, field, field);
  // The font choice is wired both to the Edit6 field itself and to the hidden ImageButton7, and
  // each time Edit6 receives the font.
  WireChooseFont(*form, "Edit6", "Edit6");
  WireChooseFont(*form, "ImageButton7", "Edit6");
  return form;
}

}  // namespace ostrel::dialogs
