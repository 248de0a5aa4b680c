// The property forms and the About box as NeoBook shows them through the module's
// nbEditAction and nbAbout: every control read back from its window (place and
// size in the client area, text, visibility, font) against the forms' layout,
// the set-up of each of the twelve actions, the owner, the border and the
// centring, and the Cyrillic texts on a Western code page, by their pixels too.
#include "tests/wine/form_test_support.h"

#include <cstring>
#include <string>
#include <vector>

#include "tools/screenshot/screenshot.h"

namespace {

using namespace formtest;

// What a control shows, read from its window.
struct Seen {
  // False when the control was not found; every other field then keeps its default.
  bool Found = false;
  // Converted from screen coordinates by Read, so it is comparable with the layout tables.
  RECT Bounds{};  // in the form's client area
  bool Visible = false;
  bool Enabled = false;
  std::string Text;
  std::wstring FontFace;
  // In pixels, positive, from a font created with a negative character height.
  int FontHeight = 0;
};

// What the open form shows.
struct SeenForm {
  HWND Window = nullptr;
  HWND Owner = nullptr;
  std::string Caption;
  RECT Client{};
  RECT Frame{};
  LONG_PTR Style = 0, ExStyle = 0;
  LRESULT DefaultId = 0;
  // In the order the names were asked for; a name with no control still gets an entry, marked not
  // found.
  std::vector<std::pair<std::string, Seen>> Controls;
  screenshot::Image Picture;

  // Linear search in which the first match wins. An unknown name returns one shared empty Seen
  // with Found false, which ExpectLayout's ASSERT reports.
  const Seen& operator[](const std::string& name) const {
    for (const auto& [n, seen] : Controls)
      if (n == name) return seen;
    static const Seen missing;
    return missing;
  }
};

Seen Read(HWND form, HWND control) {
  Seen seen;
  if (!control) return seen;
  seen.Found = true;
  GetWindowRect(control, &seen.Bounds);
  // From screen (null) to the form's client area; the RECT is treated as its two corner POINTs.
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&seen.Bounds), 2);
  // The control's own WS_VISIBLE flag, not IsWindowVisible, so a control counts as shown even
  // where the form or a parent hides it.
  seen.Visible = (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
  seen.Enabled = IsWindowEnabled(control);
  seen.Text = Utf8(nbhost::WindowText(control));
  // A control with no font set returns null here, leaving FontFace empty and FontHeight 0.
  if (auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) {
    LOGFONTW logical{};
    GetObjectW(font, sizeof logical, &logical);
    seen.FontFace = logical.lfFaceName;
    seen.FontHeight = -logical.lfHeight;
  }
  return seen;
}

SeenForm ReadForm(HWND top, const std::vector<std::string>& names) {
  SeenForm form;
  form.Window = top;
  form.Owner = GetWindow(top, GW_OWNER);
  form.Caption = Utf8(nbhost::WindowText(top));
  GetClientRect(top, &form.Client);
  GetWindowRect(top, &form.Frame);
  form.Style = GetWindowLongPtrW(top, GWL_STYLE);
  form.ExStyle = GetWindowLongPtrW(top, GWL_EXSTYLE);
  // The default button id, in the form DM_GETDEFID returns it, compared in ExpectFrame.
  form.DefaultId = SendMessageW(top, DM_GETDEFID, 0, 0);
  for (const std::string& name : names)
    form.Controls.emplace_back(name, Read(top, nbhost::FindNamedControl(top, name)));
  form.Picture = screenshot::CaptureClient(top);
  // A non-empty Stale text from the capture fails the read, reported with the form's caption.
  EXPECT_EQ(form.Picture.Stale, "") << form.Caption;
  return form;
}

class PropertyForms : public FormTest {
 protected:
  // Opens action `number` with these slot texts, reads the form, then takes
  // `closing` (a dialog step: "ok" or "cancel"). Returns the export's answer.
  bool Edit(int32_t number, std::vector<std::string> texts, const std::vector<std::string>& names,
            SeenForm& seen, const char* closing = "cancel") {
    // NeoBook's eleven text slots; those without a given text stay null.
    std::vector<char*> slots(11, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
      // Each text is copied into fixed global memory, the kind of block the export is handed.
      slots[i] = static_cast<char*>(GlobalAlloc(GMEM_FIXED, texts[i].size() + 1));
      lstrcpyA(slots[i], texts[i].c_str());
    }
    // nbEditAction runs its form modally and does not return until it closes, so both steps are
    // queued first. The first reads the open form into `seen` by reference, and the second closes
    // it.
    nbhost::QueueDialogStep({__LINE__, "", {}, [&](HWND top) { seen = ReadForm(top, names); }});
    nbhost::QueueDialogStep({__LINE__, closing, {}, nullptr});
    nbhost::RegisterCall call =
        nbhost::CallRegister(Export("nbEditAction"),
                             {static_cast<uint32_t>(number), Word(slots.data())});
    // slots.data() was handed over, so this frees whatever pointers the slots hold after the call.
    for (char* slot : slots) GlobalFree(slot);
    // Only the low byte of the result counts as the export's answer.
    return (call.Result & 0xFF) != 0;
  }
};

struct Layout {
  const char* Name;
  // Width 0 also skips the height check.
  int Left, Top, Width, Height;  // Width 0: the size follows the text
  const char* Text;              // nullptr: not checked
  bool Visible = true;
};

std::vector<std::string> NamesOf(const std::vector<Layout>& layout) {
  std::vector<std::string> names;
  for (const Layout& control : layout) names.push_back(control.Name);
  return names;
}

void ExpectLayout(const SeenForm& form, const std::vector<Layout>& layout) {
  for (const Layout& want : layout) {
    SCOPED_TRACE(want.Name);
    const Seen& seen = form[want.Name];
    // A missing control stops the rest of this helper, because the later checks would only read
    // the empty Seen.
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Bounds.left, want.Left);
    EXPECT_EQ(seen.Bounds.top, want.Top);
    if (want.Width) {
      EXPECT_EQ(seen.Bounds.right - seen.Bounds.left, want.Width);
      EXPECT_EQ(seen.Bounds.bottom - seen.Bounds.top, want.Height);
    }
    if (want.Text) {
      EXPECT_EQ(seen.Text, want.Text);
    }
    EXPECT_EQ(seen.Visible, want.Visible);
    // Every listed control must be enabled, hidden ones included.
    EXPECT_TRUE(seen.Enabled);
  }
}

// The common frame of every form: a dialog border that does not size, centred
// on the screen, owned by the active window, OK the default button.
void ExpectFrame(const SeenForm& form, HWND owner, int width, int height) {
  EXPECT_EQ(form.Owner, owner);
  // GetClientRect's origin is 0, so right and bottom are the client width and height.
  EXPECT_EQ(form.Client.right, width);
  EXPECT_EQ(form.Client.bottom, height);
  EXPECT_NE(form.ExStyle & WS_EX_DLGMODALFRAME, 0);
  EXPECT_EQ(form.Style & WS_THICKFRAME, 0);
  // One pixel of slack allows for integer halving of odd sizes.
  EXPECT_LE(std::abs((form.Frame.left + form.Frame.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((form.Frame.top + form.Frame.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
  EXPECT_EQ(form.DefaultId, MAKELRESULT(IDOK, DC_HASDEFID));
}

// Label and explanation texts that several forms share.
constexpr const char* kObjectLabel = "Объект Rectangle с Hex редактором:";
constexpr const char* kEditorExplanation =
    "В указанном объекте Rectangle уже должен быть создан HEX редактор.";
constexpr const char* kCreateExplanation =
    "Указанный выше объект должен иметь тип объекта Rectangle. Не рекомендуется использовать "
    "другие типы объектов. Для этого действия требуется версия NeoBook 4.0.9 или выше.";

const std::vector<Layout> kEditForm1 = {
    {"Label1", 12, 12, 0, 0, "Объект Rectangle для прикрепления Hex редактора:"},
    {"Label5", 12, 12, 0, 0, "Объект Rectangle для удаления Hex редактора:", false},
    {"Edit1", 12, 32, 333, 23, "Rect1"},
    {"ImageButton2", 352, 32, 24, 24, nullptr},
    {"Image1", 12, 62, 37, 39, nullptr},
    {"Label2", 52, 62, 322, 53, kCreateExplanation},
    {"Label6", 52, 61, 321, 59, kCreateExplanation, false},
    {"Label3", 12, 124, 0, 0, "Количество байт в строке:"},
    {"AdvSpinEdit1", 226, 120, 71, 24, "16"},
    {"Label4", 12, 156, 0, 0, "Количество байт в столбце:"},
    {"AdvSpinEdit2", 226, 152, 71, 24, "4"},
    {"Label7", 12, 188, 0, 0, "Ширина поля с адресами смещения:"},
    {"AdvSpinEdit3", 226, 184, 71, 24, "-1"},
    {"Label8", 12, 224, 0, 0, "Имя переменной для текущей позиции в Hex Editor:"},
    {"Edit2", 12, 244, 333, 23, "[Pos]"},
    {"ImageButton1", 354, 242, 24, 24, nullptr},
    {"OKBtn", 223, 284, 65, 25, "OK"},
    {"CancelBtn", 299, 284, 65, 25, "Отменить"},
};

// TamloCreate is action 1; cancelling makes the export answer false.
TEST_F(PropertyForms, TamloCreateShowsEditForm1FilledFromTheSlots) {
  SeenForm form;
  // "abc" is no integer: the spin edit keeps its design value 16.
  EXPECT_FALSE(Edit(1, {"Rect1", "abc", "$4", "", "[Pos]"}, NamesOf(kEditForm1), form));
  EXPECT_EQ(form.Caption, "Свойства TamloCreate");
  ExpectFrame(form, owner_, 385, 318);
  ExpectLayout(form, kEditForm1);
  // Arial of 12 pixels, the explanation Arial of 11.
  EXPECT_EQ(form["Label1"].FontFace, L"Arial");
  EXPECT_EQ(form["Label1"].FontHeight, 12);
  EXPECT_EQ(form["Edit1"].FontHeight, 12);
  EXPECT_EQ(form["Label2"].FontFace, L"Arial");
  EXPECT_EQ(form["Label2"].FontHeight, 11);
}

TEST_F(PropertyForms, TamloRemoveShortensEditForm1) {
  SeenForm form;
  EXPECT_FALSE(Edit(2, {"Rect1"}, NamesOf(kEditForm1), form));
  EXPECT_EQ(form.Caption, "Свойства TamloRemove");
  // 201 − 34 = 167 pixels of client height.
  ExpectFrame(form, owner_, 385, 201 - (352 - 318));
  for (const char* hidden : {"AdvSpinEdit1", "AdvSpinEdit2", "Label1", "Label2", "Label3", "Label4"})
    EXPECT_FALSE(form[hidden].Visible) << hidden;
  for (const char* shown : {"Label5", "Label6", "Edit1", "ImageButton2", "AdvSpinEdit3", "Edit2"})
    EXPECT_TRUE(form[shown].Visible) << shown;
  EXPECT_EQ(form["OKBtn"].Bounds.top, 132);
  EXPECT_EQ(form["CancelBtn"].Bounds.top, 132);
  // The controls left below the shortened form lie outside it.
  EXPECT_GE(form["AdvSpinEdit3"].Bounds.top, form.Client.bottom);
  EXPECT_GE(form["Edit2"].Bounds.top, form.Client.bottom);
}

// The forms whose edits are the parameters in order, with their layouts.
struct SimpleForm {
  int32_t Action;
  const char* Caption;
  int Width, Height;
  std::vector<Layout> Controls;
};

// Edit1 shows slot 1 (P1) and Edit2 slot 2 (P2). For TamloToFile and TamloRedo only the controls
// listed are checked.
const SimpleForm kSimpleForms[] = {
    {3, "Свойства TamloLoad", 383, 211,
     {{"Label1", 12, 12, 0, 0, kObjectLabel},
      {"Edit1", 12, 32, 333, 21, "P1"},
      {"ImageButton2", 352, 32, 24, 24, nullptr},
      {"Image1", 12, 62, 37, 39, nullptr},
      {"Label6", 52, 61, 321, 59, kEditorExplanation},
      {"Label8", 12, 120, 0, 0, "Загрузить файл в HEX редактор:"},
      {"Edit2", 12, 140, 309, 21, "P2"},
      {"ImageButton3", 327, 138, 24, 24, nullptr},
      {"ImageButton1", 354, 138, 24, 24, nullptr},
      {"OKBtn", 223, 180, 65, 25, "OK"},
      {"CancelBtn", 299, 180, 65, 25, "Отменить"}}},
    {4, "Свойства TamloSave", 383, 209,
     {{"Label1", 12, 12, 0, 0, kObjectLabel},
      {"Edit1", 12, 32, 333, 21, "P1"},
      {"ImageButton2", 352, 32, 24, 24, nullptr},
      {"Image1", 12, 62, 37, 39, nullptr},
      {"Label3", 52, 61, 321, 59, kEditorExplanation},
      {"Label2", 12, 120, 0, 0, "Полный путь к сохраняемому файлу:"},
      {"Edit2", 12, 140, 309, 21, "P2"},
      {"ImageButton4", 327, 138, 24, 24, nullptr},
      {"ImageButton1", 354, 138, 24, 24, nullptr},
      {"OKBtn", 223, 180, 65, 25, "OK"},
      {"CancelBtn", 299, 180, 65, 25, "Отменить"}}},
    {7, "Свойства TamloFileToHex", 383, 161,
     {{"Label1", 12, 12, 0, 0, "Путь к файлу который нужно преобразовать в Hex данные:"},
      {"Edit1", 12, 32, 309, 21, "P1"},
      {"ImageButton5", 327, 32, 24, 24, nullptr},
      {"ImageButton3", 354, 32, 24, 24, nullptr},
      {"Label2", 12, 72, 0, 0, "Сохранить шестнадцатеричные данные в файл:"},
      {"Edit2", 12, 92, 309, 21, "P2"},
      {"ImageButton4", 327, 90, 24, 24, nullptr},
      {"ImageButton1", 354, 90, 24, 24, nullptr},
      {"OKBtn", 223, 132, 65, 25, "OK"},
      {"CancelBtn", 299, 132, 65, 25, "Отменить"}}},
    {8, "Свойства TamloToFile", 383, 161,
     {{"Label1", 12, 12, 0, 0, "Путь к файлу с шестнадцатеричными данными:"},
      {"Edit1", 12, 32, 309, 21, "P1"},
      {"Label2", 12, 72, 0, 0, "Путь к файлу для сохранения:"},
      {"Edit2", 12, 92, 309, 21, "P2"}}},
    {9, "Свойства TamloUndo", 383, 135,
     {{"Label1", 12, 12, 0, 0, kObjectLabel},
      {"Edit1", 12, 32, 333, 21, "P1"},
      {"ImageButton2", 352, 32, 24, 24, nullptr},
      {"Image1", 12, 62, 37, 39, nullptr},
      {"Label6", 52, 61, 321, 28, kEditorExplanation},
      {"OKBtn", 223, 104, 65, 25, "OK"},
      {"CancelBtn", 299, 104, 65, 25, "Отменить"}}},
    {10, "Свойства TamloRedo", 383, 135, {{"Edit1", 12, 32, 333, 21, "P1"}}},
    {11, "Свойства TamloFileToHexVar", 383, 161,
     {{"Label1", 12, 12, 0, 0, "Полный путь к файлу:"},
      {"Edit1", 12, 32, 309, 21, "P1"},
      {"ImageButton5", 327, 32, 24, 24, nullptr},
      {"ImageButton3", 354, 32, 24, 24, nullptr},
      {"Label2", 12, 72, 0, 0, "Сохранить шестнадцатеричные данные в переменную:"},
      {"Edit2", 12, 92, 335, 21, "P2"},
      {"ImageButton1", 354, 90, 24, 24, nullptr},
      {"OKBtn", 223, 132, 65, 25, "OK"},
      {"CancelBtn", 299, 132, 65, 25, "Отменить"}}},
    {12, "Свойства TamloVarToFile", 383, 161,
     {{"Label1", 12, 12, 0, 0, "Переменная с шестнадцатеричными данными:"},
      {"Edit1", 12, 32, 335, 21, "P1"},
      {"ImageButton1", 354, 32, 24, 24, nullptr},
      {"Label2", 12, 72, 0, 0, "Сохранить Hex данные в оригинальный формат файла:"},
      {"Edit2", 12, 92, 309, 21, "P2"},
      {"ImageButton4", 327, 92, 24, 24, nullptr},
      {"ImageButton3", 354, 92, 24, 24, nullptr},
      {"OKBtn", 223, 132, 65, 25, "OK"},
      {"CancelBtn", 299, 132, 65, 25, "Отменить"}}},
};

TEST_F(PropertyForms, EveryOtherActionShowsItsFormFilledFromTheSlots) {
  for (const SimpleForm& want : kSimpleForms) {
    SCOPED_TRACE(want.Caption);
    SeenForm form;
    // Each form is cancelled, so each export call must answer false.
    EXPECT_FALSE(Edit(want.Action, {"P1", "P2"}, NamesOf(want.Controls), form));
    EXPECT_EQ(form.Caption, want.Caption);
    ExpectFrame(form, owner_, want.Width, want.Height);
    ExpectLayout(form, want.Controls);
    // MS Sans Serif of 11 pixels, the explanations Arial of 11.
    EXPECT_EQ(form["Edit1"].FontFace, L"MS Sans Serif");
    EXPECT_EQ(form["Edit1"].FontHeight, 11);
  }
}

// Nine rows 56 pixels apart from y 120: label at Top, value at Top + 20, button at x 351 and Top +
// 18. For the row at 176, Edit3 sits at (12, 196) and ImageButton3 at (351, 194).
std::vector<Layout> EditForm7Layout(bool settings) {
  struct Row {
    const char *Label, *Text, *SettingsText, *Value, *ValueText, *Button, *Variable, *VariableButton;
    int Top;
  };
  const Row rows[] = {
      {"Label8", "Количество байт в строке:", "Сохранить количество байт в строке в переменную:",
       "Edit2", "16", "ImageButton1", "Edit7", "ImageButton9", 120},
      {"Label2", "Количество байт в столбце:", "Сохранить количество байт в столбце в переменную:",
       "Edit3", "1", "ImageButton3", "Edit8", "ImageButton10", 176},
      {"Label3", "Ширина поля с адресами смещения:",
       "Сохранить ширину поля с адресами смещения в переменную:", "Edit4", "-1", "ImageButton4",
       "Edit9", "ImageButton11", 232},
      {"Label4", "Цвет текущего смещения:", "Сохранить текущий цвет смещения в переменную:",
       "ColorBox1", "clBlack", nullptr, "Edit10", "ImageButton12", 288},
      {"Label5", "Цвет фона текущего смещения:",
       "Сохранить цвет фона текущего смещения в переменную:", "ColorBox2", "clBlack", nullptr,
       "Edit11", "ImageButton13", 344},
      {"Label7", "Цвет текста нечетного столбца:", "Сохранить цвет нечетных столбцов в переменную:",
       "ColorBox3", "clBlack", nullptr, "Edit12", "ImageButton14", 400},
      {"Label9", "Цвет текста четного столбца:", "Сохранить цвет четных столбцов в переменную:",
       "ColorBox4", "clBlack", nullptr, "Edit13", "ImageButton15", 456},
      {"Label10", "Шрифт:", "Сохранить название шрифта в переменную:", "Edit6", "Courier New",
       "ImageButton8", "Edit14", "ImageButton16", 512},
      {"Label11", "Размер шрифта:", "Сохранить размер шрифта в переменную:", "Edit5", "11",
       "ImageButton6", "Edit15", "ImageButton17", 568},
  };
  // Label12 shows only for TamloGetSettings; ImageButton5 and ImageButton7 are tiny and always
  // hidden.
  std::vector<Layout> layout = {
      {"Label1", 12, 12, 0, 0, kObjectLabel},
      {"Edit1", 12, 32, 333, 21, ""},
      {"ImageButton2", 352, 32, 24, 24, nullptr},
      {"Image1", 12, 62, 37, 39, nullptr},
      {"Label6", 52, 61, 321, 59, kEditorExplanation},
      {"Label12", 52, 61, 321, 59, kEditorExplanation, settings},
      {"ImageButton5", 8, 584, 1, 1, nullptr, false},
      {"ImageButton7", 112, 664, 1, 19, nullptr, false},
      {"OKBtn", 223, 628, 65, 25, "OK"},
      {"CancelBtn", 299, 628, 65, 25, "Отменить"},
  };
  for (const Row& row : rows) {
    // Colour rows have no button; their value is a 22-pixel colour box instead of a 21-pixel edit.
    bool colour = row.Button == nullptr;
    layout.push_back({row.Label, 12, row.Top, 0, 0, settings ? row.SettingsText : row.Text});
    layout.push_back({row.Value, 12, row.Top + 20, 333, colour ? 22 : 21, row.ValueText,
                      !(colour && settings)});
    if (row.Button) layout.push_back({row.Button, 351, row.Top + 18, 24, 24, nullptr});
    // The variable edit takes the value's place and shows only in settings mode.
    layout.push_back({row.Variable, 12, row.Top + 20, 333, 21, "", settings});
    layout.push_back({row.VariableButton, 351, row.Top + 18, 24, 24, nullptr, settings});
  }
  return layout;
}

TEST_F(PropertyForms, TamloConfigureAndTamloGetSettingsShareEditForm7) {
  for (bool settings : {false, true}) {
    SCOPED_TRACE(settings ? "TamloGetSettings" : "TamloConfigure");
    std::vector<Layout> layout = EditForm7Layout(settings);
    SeenForm form;
    // All slots empty, as for a new action: the design values stay.
    EXPECT_FALSE(Edit(settings ? 6 : 5, {}, NamesOf(layout), form));
    EXPECT_EQ(form.Caption, settings ? "Свойства TamloGetSettings" : "Свойства TamloConfigure");
    ExpectFrame(form, owner_, 384, 662);
    ExpectLayout(form, layout);
    // MS Sans Serif of 11 pixels, the explanations Arial of 11.
    for (const char* name : {"Label8", "Edit2", "Edit7", "OKBtn"}) {
      EXPECT_EQ(form[name].FontFace, L"MS Sans Serif") << name;
      EXPECT_EQ(form[name].FontHeight, 11) << name;
    }
    for (const char* name : {"Label6", "Label12"}) {
      EXPECT_EQ(form[name].FontFace, L"Arial") << name;
      EXPECT_EQ(form[name].FontHeight, 11) << name;
    }
  }
}

TEST_F(PropertyForms, AboutBoxListsTheActions) {
  // The About box is checked from inside its own queued step, and the next step closes it with OK.
  nbhost::QueueDialogStep({__LINE__, "", {}, [&](HWND top) {
    EXPECT_EQ(Utf8(nbhost::WindowText(top)), "О TamloEdit");
    EXPECT_EQ(GetWindow(top, GW_OWNER), owner_);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(client.right, 313);
    EXPECT_EQ(client.bottom, 197);
    ExpectLayout(ReadForm(top, {"Image1", "Label1", "ListBox1", "Button1"}),
                 {{"Image1", 144, 8, 33, 33, nullptr},
                  {"Label1", 104, 40, 0, 0, "TamloEditor"},
                  {"ListBox1", 24, 64, 265, 97, nullptr},
                  {"Button1", 120, 164, 75, 25, "OK"}});
    HWND list = nbhost::FindNamedControl(top, "ListBox1");
    std::vector<std::string> lines;
    // LB_GETTEXT writes into a 64-character buffer, which the listed lines fit.
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
      wchar_t line[64] = L"";
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
      lines.push_back(Utf8(line));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Версия 1.0.4:", "", "Общие функции:", "TamloCreate", "TamloRemove",
                         "TamloLoad", "TamloSave", "TamloFileToHex", "TamloToFile",
                         "TamloFileToHexVar", "TamloVarToFile", "TamloUndo", "TamloRedo", "",
                         "Графические функции:", "TamloConfigure", "TamloGetSettings"}));
    // Each list line is 13 pixels high.
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 13);
    // The name in Arial of 19 pixels, the list in MS Sans Serif, the rest Arial of 12.
    SeenForm about = ReadForm(top, {"Label1", "ListBox1", "Button1"});
    EXPECT_EQ(about["Label1"].FontFace, L"Arial");
    EXPECT_EQ(about["Label1"].FontHeight, 19);
    EXPECT_EQ(about["ListBox1"].FontFace, L"MS Sans Serif");
    EXPECT_EQ(about["Button1"].FontFace, L"Arial");
    EXPECT_EQ(about["Button1"].FontHeight, 12);
  }});
  nbhost::QueueDialogStep({__LINE__, "ok", {}, nullptr});
  nbhost::CallRegister(Export("nbAbout"), {});
}

TEST_F(PropertyForms, AboutBoxWithoutAnActiveWindowHasNoOwner) {
  // With no active window, nbAbout has nothing to give as the owner.
  SetActiveWindow(nullptr);
  ASSERT_EQ(GetActiveWindow(), nullptr);
  // Starts as owner_, so the check below also fails if the step never ran.
  HWND owner = owner_;
  nbhost::QueueDialogStep({__LINE__, "", {}, [&](HWND top) { owner = GetWindow(top, GW_OWNER); }});
  nbhost::QueueDialogStep({__LINE__, "ok", {}, nullptr});
  nbhost::CallRegister(Export("nbAbout"), {});
  EXPECT_EQ(owner, nullptr);
}

// On a Western system code page the Russian texts still read right: the windows
// hold them as wide text, and their letters reach the screen.
TEST_F(PropertyForms, CyrillicTextsReadRightOnAWesternCodePage) {
  // Only a Western code page shows whether wide text survives where the ANSI code page has no
  // Cyrillic letters.
  ASSERT_EQ(GetACP(), 1252u) << "this test is meant for a Western code page";
  SeenForm form;
  // Action 1 with every slot null; the answer does not matter here.
  Edit(1, {}, {"Label1", "CancelBtn"}, form);
  EXPECT_EQ(form["Label1"].Text, "Объект Rectangle для прикрепления Hex редактора:");
  EXPECT_EQ(form["CancelBtn"].Text, "Отменить");
  // The label's box holds dark text pixels across its whole width, not a
  // blank or a few question marks.
  const RECT& label = form["Label1"].Bounds;
  int darkColumns = 0;
  for (int x = label.left; x < label.right; ++x) {
    for (int y = label.top; y < label.bottom; ++y) {
      COLORREF pixel = form.Picture.At(x, y);
      // Dark means the three channels sum below 288. The break counts each column once, at its
      // first dark pixel.
      if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 96) {
        ++darkColumns;
        break;
      }
    }
  }
  // Over half the label's width must hold text.
  EXPECT_GT(darkColumns, (label.right - label.left) / 2);
}

// The picture button shows its normal, pressed and focused pictures, and the
// colour box the selected colour beside its name.
TEST_F(PropertyForms, PictureButtonsAndColourBoxesShowTheirStates) {
  // Captures the form afresh on each call, so every check sees the state after the last message
  // sent. x and y are offsets inside the control.
  auto pixelAt = [](HWND form, HWND control, int x, int y) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    const screenshot::Image picture = screenshot::CaptureClient(form);
    EXPECT_EQ(picture.Stale, "");
    return picture.At(r.left + x, r.top + y);
  };
  nbhost::QueueDialogStep({__LINE__, "", {}, [&](HWND top) {
    HWND button = nbhost::FindNamedControl(top, "ImageButton2");
    EXPECT_EQ(pixelAt(top, button, 0, 0), RGB(255, 255, 255));  // raised frame
    EXPECT_EQ(pixelAt(top, button, 7, 16), RGB(0, 0, 0));       // the dots
    // Mouse messages go straight to the button, without moving the real pointer.
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 12));
    EXPECT_EQ(pixelAt(top, button, 0, 0), RGB(105, 105, 105));    // sunken
    EXPECT_EQ(pixelAt(top, button, 5, 5), RGB(196, 229, 246));    // pressed face
    // Released outside the button, so no click follows, but the button keeps the focus.
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(-5, -5));     // let go outside
    EXPECT_EQ(pixelAt(top, button, 3, 3), RGB(0, 84, 153));       // focused
    EXPECT_EQ(pixelAt(top, button, 7, 16), RGB(0, 0, 0));
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(12, 12));     // the pointer over it
    EXPECT_EQ(pixelAt(top, button, 0, 0), RGB(60, 127, 177));     // hovered frame
    EXPECT_EQ(pixelAt(top, button, 5, 5), RGB(229, 241, 251));    // hovered face
    SendMessageW(button, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(pixelAt(top, button, 3, 3), RGB(0, 84, 153));       // focused again
  }});
  nbhost::QueueDialogStep({__LINE__, "cancel", {}, nullptr});
  // TamloUndo, action 9, with two null slots.
  char* undoSlots[2] = {};
  nbhost::CallRegister(Export("nbEditAction"), {9, Word(undoSlots)});

  nbhost::QueueDialogStep({__LINE__, "", {}, [&](HWND top) {
    HWND red = nbhost::FindNamedControl(top, "ColorBox1");
    HWND custom = nbhost::FindNamedControl(top, "ColorBox3");
    EXPECT_EQ(pixelAt(top, red, 12, 11), RGB(255, 0, 0));
    // "$00563412" reads as a COLORREF with red in the low byte: 0x12 red, 0x34 green, 0x56 blue.
    EXPECT_EQ(pixelAt(top, custom, 12, 11), RGB(0x12, 0x34, 0x56));
    // Its list writes in the form's MS Sans Serif of 11 pixels.
    Seen list = Read(top, GetWindow(red, GW_CHILD));
    EXPECT_EQ(list.FontFace, L"MS Sans Serif");
    EXPECT_EQ(list.FontHeight, 11);
  }});
  nbhost::QueueDialogStep({__LINE__, "cancel", {}, nullptr});
  // TamloConfigure's slots in form order: object, three numbers, then four colours, so ColorBox1
  // gets slot 5 and ColorBox3 slot 7.
  std::string texts[] = {"Rect1", "16", "1", "-1", "clRed", "clRed", "$00563412", "clRed"};
  char* slots[11] = {};
  for (size_t i = 0; i < 8; ++i) slots[i] = texts[i].data();
  nbhost::CallRegister(Export("nbEditAction"), {5, Word(slots)});
}

TEST_F(PropertyForms, NumbersOutsideTheCatalogueShowNothing) {
  // Action numbers below 1 and above 12.
  for (int32_t number : {0, 13, -1}) {
    std::vector<char*> slots(11, nullptr);
    nbhost::RegisterCall call = nbhost::CallRegister(
        Export("nbEditAction"), {static_cast<uint32_t>(number), Word(slots.data())});
    // No dialog step is queued: the export must answer false and leave no modal window open under
    // the owner.
    EXPECT_EQ(call.Result & 0xFF, 0u) << number;
    EXPECT_EQ(nbhost::OpenModalWindow(owner_), nullptr);
  }
}

// The host's pickers as NeoBook might answer them: with a null slot, with a long
// text of bytes 80 to FF, or refusing. The source field holds a long text of
// every byte 01 to FF, which reaches the host and comes back from OK unchanged.
struct PickerAnswer {
  // What the picker returns to the form.
  bool Result;
  // When set, the slot comes back null and Text is not used.
  bool Null;
  std::string Text;
};
// The picker is a bare function pointer with no context, so the answer and the recorded question
// live in globals.
PickerAnswer g_pickerAnswer;
std::string g_pickerAsked;

// Matches the host's calling convention for the picker. It records the slot's text, or "(null)",
// frees the block, stores the answer as a new host block, and returns Result.
bool __attribute__((regparm(3), stdcall)) AnsweringPicker(int32_t, char** slot) {
  g_pickerAsked = *slot ? *slot : "(null)";
  GlobalFree(*slot);
  *slot = g_pickerAnswer.Null ? nullptr : HostBlock(g_pickerAnswer.Text);
  return g_pickerAnswer.Result;
}

TEST_F(PropertyForms, PickAnswersOfAnySizeAndLongSlotsPassThrough) {
  std::string source, huge;
  // Longer than the 32767 characters an edit takes by default.
  for (size_t i = 0; i < 100000; ++i) source.push_back(static_cast<char>(1 + i % 255));
  // 300000 bytes cycling through 0x80 to 0xFF.
  for (size_t i = 0; i < 300000; ++i) huge.push_back(static_cast<char>(0x80 + i % 128));
  const struct {
    PickerAnswer Answer;
    std::string Field;  // Edit2 afterwards
  } cases[] = {
      {{true, true, ""}, ""},
      {{true, false, huge}, huge},
      {{false, false, "ignored"}, "[Old]"},
  };
  // Registers AnsweringPicker as the host interface; the 0 at the end of the test unregisters it.
  nbhost::CallRegister(Export("nbRegisterInterfaceAccess"),
                       {Word(reinterpret_cast<const void*>(&AnsweringPicker))});
  for (const auto& c : cases) {
    // Traces each case by the expected field length.
    SCOPED_TRACE(c.Field.size());
    g_pickerAnswer = c.Answer;
    g_pickerAsked.clear();
    // TamloFileToHexVar's file field gets the long source and its variable field "[Old]".
    char* slots[3] = {HostBlock(source), HostBlock("[Old]"), nullptr};
    // TamloFileToHexVar: the variable button asks with the file field's text.
    nbhost::QueueDialogStep({__LINE__, "click", {"ImageButton1"}, nullptr});
    nbhost::QueueDialogStep({__LINE__, "ok", {}, nullptr});
    nbhost::RegisterCall call = nbhost::CallRegister(Export("nbEditAction"), {11, Word(slots)});
    // Closed with OK, so the export answers 1.
    EXPECT_EQ(call.Result & 0xFF, 1u);
    // The picker was asked with the whole file field's text.
    EXPECT_TRUE(g_pickerAsked == source) << g_pickerAsked.size() << " bytes asked";
    ASSERT_NE(slots[0], nullptr);
    ASSERT_NE(slots[1], nullptr);
    // The file field must come back byte for byte, well beyond an edit's default limit.
    EXPECT_TRUE(slots[0] == source) << strlen(slots[0]) << " bytes in slot 1";
    EXPECT_TRUE(slots[1] == c.Field) << strlen(slots[1]) << " bytes in slot 2";
    // The export's result blocks belong to the test once it returns.
    GlobalFree(slots[0]);
    GlobalFree(slots[1]);
  }
  nbhost::CallRegister(Export("nbRegisterInterfaceAccess"), {0});
}

}  // namespace
