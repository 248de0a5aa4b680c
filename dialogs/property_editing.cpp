/*
 * EditActionProperties copies an action's host parameter slots into texts and makes the form for
 * that action. SetUp fills and reshapes the form, the form is shown modally, and on OK Collect
 * reads the texts back and WriteSlots stores them. Some forms serve two actions (Create and
 * Remove, Configure and GetSettings, and others), so each action's set-up sets its own caption,
 * labels, visibility and tab stops. Fields convert between host bytes and wide text, while spin
 * edits and colour boxes take a text only when it parses. FormReference publishes the open form in
 * a module-wide pointer for as long as it is shown.
 */
#include "dialogs/property_editing.h"

#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/color_box.h"
#include "dialogs/property_forms.h"
#include "dialogs/spin_edit.h"
#include "dialogs/wide_text.h"
#include "plugin/catalogue.h"
#include "plugin/host_strings.h"
#include "vcl/colors.h"
#include "vcl/exceptions.h"
#include "vcl/int_text.h"

namespace ostrel::dialogs {

namespace {

using Texts = std::vector<std::string>;  // host bytes, one per parameter

// Holds a module-wide form reference for as long as the form is shown.
class FormReference {
 public:
  // The referenced pointer must outlive this object. It is cleared on destruction, also when
  // ShowModal or WriteSlots throws.
  FormReference(Form*& reference, Form& form) : reference_(reference) { reference_ = &form; }
  ~FormReference() { reference_ = nullptr; }
  FormReference(const FormReference&) = delete;
  FormReference& operator=(const FormReference&) = delete;

 private:
  Form*& reference_;
};

// Any number not listed gets EditForm44. EditActionProperties calls this only for numbers that
// FindAction knows.
std::unique_ptr<Form> CreateFormOf(int32_t number, HWND owner) {
  switch (number) {
    case kTamloCreate:
    case kTamloRemove: return CreateEditForm1(owner);
    case kTamloLoad: return CreateEditForm2(owner);
    case kTamloSave: return CreateEditForm4(owner);
    case kTamloConfigure:
    case kTamloGetSettings: return CreateEditForm7(owner);
    case kTamloFileToHex:
    case kTamloToFile: return CreateEditForm9(owner);
    case kTamloUndo:
    case kTamloRedo: return CreateEditForm11(owner);
    case kTamloFileToHexVar: return CreateEditForm40(owner);
    default: return CreateEditForm44(owner);
  }
}

void SetField(Form& form, std::string_view field, const std::string& text) {
  form.SetText(field, HostToWide(text));
}

std::string FieldText(const Form& form, std::string_view field) {
  return WideToHost(form.Text(field));
}

// A text that is no integer leaves the spin edit at its design value.
void SetSpin(Form& form, std::string_view name, const std::string& text) {
  int32_t value = 0;
  if (TryStrToInt(text, value)) SetSpinEditValue(form.Control(name), value);
}

std::string SpinText(const Form& form, std::string_view name) {
  return std::to_string(SpinEditValue(form.Control(name)));
}

// A text that is no colour leaves the colour box at its design colour.
void SetColor(Form& form, std::string_view name, const std::string& text) {
  // StringToColor throws Exception on a text that is no colour. Only that type is caught, so any
  // other exception still propagates.
  try {
    SetColorBoxSelected(form.Control(name), StringToColor(text));
  } catch (const Exception&) {
  }
}

std::string ColorText(const Form& form, std::string_view name) {
  return ColorToString(ColorBoxSelected(form.Control(name)));
}

// --- TEditForm1 ---------------------------------------------------------------

// The form's height as the designer's system measured it: the client height
// plus a frame of 34 pixels, whatever this system's frame is.
constexpr int kDesignFrameHeight = 352 - 318;

// Shows every control of the long layout, part of which SetUpRemove hides. It reads p[0] to p[4]
// in this order: Edit1, three spin edits, Edit2.
void SetUpCreate(Form& form, const Texts& p) {
  form.SetCaption(Widen("Свойства TamloCreate"));
  // With a design height of 352, this gives a client height of 318 pixels.
  form.SetClientHeight(352 - kDesignFrameHeight);
  for (std::string_view shown : {"AdvSpinEdit1", "AdvSpinEdit2", "AdvSpinEdit3", "Edit1", "Edit2",
                                 "Label1", "Label2", "Label3", "Label4", "Label7", "Label8",
                                 "Image1", "ImageButton1", "ImageButton2"})
    form.SetVisible(shown, true);
  form.SetWidth("Edit1", 333);
  form.SetWidth("Edit2", 333);
  form.SetVisible("Label5", false);
  form.SetVisible("Label6", false);
  // OK and Cancel sit at 284 in the full layout, against 132 in the short Remove layout.
  form.SetTop("OKBtn", 284);
  form.SetTop("CancelBtn", 284);
  SetField(form, "Edit1", p[0]);
  SetSpin(form, "AdvSpinEdit1", p[1]);
  SetSpin(form, "AdvSpinEdit2", p[2]);
  SetSpin(form, "AdvSpinEdit3", p[3]);
  SetField(form, "Edit2", p[4]);
}

// The same order SetUpCreate reads, so each text returns to the slot it came from.
Texts CollectCreate(const Form& form) {
  return {FieldText(form, "Edit1"), SpinText(form, "AdvSpinEdit1"), SpinText(form, "AdvSpinEdit2"),
          SpinText(form, "AdvSpinEdit3"), FieldText(form, "Edit2")};
}

// Only Edit1 is filled. Collect has no case for Remove, so CollectFields reads back the first
// count names of kFields.
void SetUpRemove(Form& form, const Texts& p) {
  form.SetCaption(Widen("Свойства TamloRemove"));
  // 201 − 34 leaves 167 pixels of client area, which cuts off the lower controls.
  form.SetClientHeight(201 - kDesignFrameHeight);
  for (std::string_view hidden : {"AdvSpinEdit1", "AdvSpinEdit2", "Label1", "Label2", "Label3", "Label4"})
    form.SetVisible(hidden, false);
  form.SetVisible("Label5", true);
  form.SetVisible("Label6", true);
  form.SetTop("OKBtn", 132);
  form.SetTop("CancelBtn", 132);
  // The lower controls stay visible below the shortened form, where nobody
  // sees them: Tab does not lead there.
  for (std::string_view below : {"AdvSpinEdit3", "Edit2", "ImageButton1"})
    form.SetTabStop(below, false);
  SetField(form, "Edit1", p[0]);
}

// --- TEditForm7 ---------------------------------------------------------------

constexpr std::string_view kSettingLabels[][2] = {
    {"Label8", "Сохранить количество байт в строке в переменную:"},
    {"Label2", "Сохранить количество байт в столбце в переменную:"},
    {"Label3", "Сохранить ширину поля с адресами смещения в переменную:"},
    {"Label4", "Сохранить текущий цвет смещения в переменную:"},
    {"Label5", "Сохранить цвет фона текущего смещения в переменную:"},
    {"Label7", "Сохранить цвет нечетных столбцов в переменную:"},
    {"Label9", "Сохранить цвет четных столбцов в переменную:"},
    {"Label10", "Сохранить название шрифта в переменную:"},
    {"Label11", "Сохранить размер шрифта в переменную:"},
};
constexpr std::string_view kVariableFields[] = {"Edit7",  "Edit8",  "Edit9",  "Edit10", "Edit11",
                                                "Edit12", "Edit13", "Edit14", "Edit15"};
constexpr std::string_view kVariableButtons[] = {
    "ImageButton9",  "ImageButton10", "ImageButton11", "ImageButton12", "ImageButton13",
    "ImageButton14", "ImageButton15", "ImageButton16", "ImageButton17"};
constexpr std::string_view kColorBoxes[] = {"ColorBox1", "ColorBox2", "ColorBox3", "ColorBox4"};
// The value fields and their buttons, which the variable fields cover.
constexpr std::string_view kCoveredControls[] = {"Edit2", "Edit3",        "Edit4",
                                                 "Edit6", "Edit5",        "ImageButton1",
                                                 "ImageButton3", "ImageButton4", "ImageButton8",
                                                 "ImageButton6"};

// p[1..3] go to Edit2–Edit4, p[4..7] to the four colour boxes, p[8] to Edit6 and p[9] to Edit5;
// CollectConfigure keeps this order.
void SetUpConfigure(Form& form, const Texts& p) {
  form.SetCaption(Widen("Свойства TamloConfigure"));
  SetField(form, "Edit1", p[0]);
  // An empty name stops the filling, and the other controls keep their design values.
  if (form.Text("Edit1").empty()) return;
  SetField(form, "Edit2", p[1]);
  SetField(form, "Edit3", p[2]);
  SetField(form, "Edit4", p[3]);
  for (size_t i = 0; i < 4; ++i) SetColor(form, kColorBoxes[i], p[4 + i]);
  SetField(form, "Edit6", p[8]);
  SetField(form, "Edit5", p[9]);
}

Texts CollectConfigure(const Form& form) {
  Texts texts{FieldText(form, "Edit1"), FieldText(form, "Edit2"), FieldText(form, "Edit3"),
              FieldText(form, "Edit4")};
  // The colours land at positions 4 to 7, matching SetUpConfigure.
  for (std::string_view box : kColorBoxes) texts.push_back(ColorText(form, box));
  texts.push_back(FieldText(form, "Edit6"));
  texts.push_back(FieldText(form, "Edit5"));
  return texts;
}

// Reuses the Configure form. It relabels nine labels, shows nine variable fields and their buttons
// over the value fields, hides the colour boxes, and takes the covered controls out of the Tab
// order. p[1..9] go to Edit7–Edit15.
void SetUpGetSettings(Form& form, const Texts& p) {
  form.SetCaption(Widen("Свойства TamloGetSettings"));
  // Each pair is a control name and the UTF-8 text it gets.
  for (const auto& [label, text] : kSettingLabels) form.SetText(label, Widen(text));
  form.SetVisible("Label12", true);
  for (std::string_view field : kVariableFields) form.SetVisible(field, true);
  for (std::string_view button : kVariableButtons) form.SetVisible(button, true);
  for (std::string_view box : kColorBoxes) form.SetVisible(box, false);
  for (std::string_view covered : kCoveredControls) form.SetTabStop(covered, false);
  SetField(form, "Edit1", p[0]);
  // As in Configure, an empty name leaves the variable fields at their design texts;
  // CollectGetSettings still reads all ten.
  if (form.Text("Edit1").empty()) return;
  for (size_t i = 0; i < 9; ++i) SetField(form, kVariableFields[i], p[1 + i]);
}

// Ten texts: the name, then the variable fields in kVariableFields order.
Texts CollectGetSettings(const Form& form) {
  Texts texts{FieldText(form, "Edit1")};
  for (std::string_view field : kVariableFields) texts.push_back(FieldText(form, field));
  return texts;
}

// --- the other forms: their edits are the parameters in order ------------------

constexpr std::string_view kFields[] = {"Edit1", "Edit2"};

// The i-th parameter goes to the i-th name in kFields.
void SetUpFields(Form& form, const Texts& p) {
  for (size_t i = 0; i < p.size(); ++i) SetField(form, kFields[i], p[i]);
}

// count is the action's ParameterCount from the catalogue.
Texts CollectFields(const Form& form, size_t count) {
  Texts texts;
  for (size_t i = 0; i < count; ++i) texts.push_back(FieldText(form, kFields[i]));
  return texts;
}

// The four actions with their own set-up return at once. The rest get their caption and labels
// here, then the plain field filling; numbers not listed keep the form's design caption.
void SetUp(int32_t number, Form& form, const Texts& p) {
  switch (number) {
    case kTamloCreate: SetUpCreate(form, p); return;
    case kTamloRemove: SetUpRemove(form, p); return;
    case kTamloConfigure: SetUpConfigure(form, p); return;
    case kTamloGetSettings: SetUpGetSettings(form, p); return;
    case kTamloLoad: form.SetCaption(Widen("Свойства TamloLoad")); break;
    case kTamloSave: form.SetCaption(Widen("Свойства TamloSave")); break;
    case kTamloToFile:
      form.SetCaption(Widen("Свойства TamloToFile"));
      form.SetText("Label1", Widen("Путь к файлу с шестнадцатеричными данными:"));
      form.SetText("Label2", Widen("Путь к файлу для сохранения:"));
      break;
    case kTamloRedo: form.SetCaption(Widen("Свойства TamloRedo")); break;
    default: break;  // the design caption
  }
  SetUpFields(form, p);
}

// count is used only by the plain-field forms, which include Remove.
Texts Collect(int32_t number, const Form& form, size_t count) {
  switch (number) {
    case kTamloCreate: return CollectCreate(form);
    case kTamloConfigure: return CollectConfigure(form);
    case kTamloGetSettings: return CollectGetSettings(form);
    default: return CollectFields(form, count);
  }
}

// Every slot gets its new block, or none does: the blocks are all made before
// the first old one is given up.
void WriteSlots(char** slots, const Texts& texts) {
  // Entries start null. On a throw, every entry, made or not, goes through FreeHostString.
  std::vector<char*> fresh(texts.size(), nullptr);
  try {
    for (size_t i = 0; i < texts.size(); ++i) SetHostString(&fresh[i], texts[i]);
  } catch (...) {
    for (char*& block : fresh) FreeHostString(&block);
    // No slot has been touched yet, so rethrowing leaves the host with its old texts.
    throw;
  }
  // Each old block is freed and replaced in turn; slots beyond texts.size() are left alone.
  for (size_t i = 0; i < texts.size(); ++i) {
    FreeHostString(&slots[i]);
    slots[i] = fresh[i];
  }
}

}  // namespace

// An unknown number or null slots answer false before any form is made.
bool EditActionProperties(int32_t number, char** slots) {
  const CatalogueEntry* action = FindAction(number);
  if (!action || !slots) return false;
  auto count = static_cast<size_t>(action->ParameterCount);
  Texts parameters(count);
  // A null slot reads as empty. slots must hold at least ParameterCount entries.
  for (size_t i = 0; i < count; ++i) parameters[i] = slots[i] ? slots[i] : "";

  std::unique_ptr<Form> form = CreateFormOf(number, GetActiveWindow());
  // Declared after form, so it is destroyed first and OpenPropertyForm is null before the form is
  // deleted.
  FormReference reference(OpenPropertyForm, *form);
  SetUp(number, *form, parameters);
  // Any result other than IDOK leaves the slots as they were.
  if (form->ShowModal() != IDOK) return false;
  // Collect reads the controls while the form still exists; the form is destroyed only at return.
  WriteSlots(slots, Collect(number, *form, count));
  return true;
}

void ShowAboutBox() {
  std::unique_ptr<Form> form = CreateAboutBox(GetActiveWindow());
  // As with the property form, the pointer is cleared before the box is destroyed.
  FormReference reference(OpenAboutBox, *form);
  form->ShowModal();
}

}  // namespace ostrel::dialogs
