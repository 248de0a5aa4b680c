// The property forms, the About box and the paste's format dialog read as a
// screen reader reads them: each control's accessible object got through
// WM_GETOBJECT with AccessibleObjectFromWindow, its role and its name, and the
// tooltips of the picture buttons.
#include "tests/wine/form_test_support.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "hexeditor_ex/win32/format_sel_dialog.h"
#include "tests/wine/ole_test_support.h"

namespace formtest {
namespace {

struct Accessible {
  bool Found = false;
  LONG Role = 0;
  std::string Name;
  std::string Description;
};

std::string Answer(BSTR text) {
  std::string utf8 = text ? Utf8(std::wstring(text, SysStringLen(text))) : "";
  SysFreeString(text);
  return utf8;
}

Accessible Read(HWND window) {
  Accessible read;
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))))
    return read;
  read.Found = true;
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) read.Role = role.lVal;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(self, &text))) read.Name = Answer(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(self, &text))) read.Description = Answer(text);
  object->Release();
  return read;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

// The role a control of this window class must report.
LONG RoleOf(HWND window) {
  std::wstring cls = ClassOf(window);
  LONG style = GetWindowLongW(window, GWL_STYLE);
  if (cls == L"OstrelPictureButton" || cls == L"Button") return ROLE_SYSTEM_PUSHBUTTON;
  if (cls == L"OstrelSpinEdit") return ROLE_SYSTEM_SPINBUTTON;
  if (cls == L"OstrelColorBox" || cls == L"ComboBox") return ROLE_SYSTEM_COMBOBOX;
  if (cls == L"Edit") return ROLE_SYSTEM_TEXT;
  if (cls == L"msctls_updown32") return ROLE_SYSTEM_SPINBUTTON;
  if (cls == L"ListBox") return ROLE_SYSTEM_LIST;
  if (cls == L"Static") return (style & SS_TYPEMASK) == SS_BITMAP ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT;
  return -1;
}

// Every control a person can reach in the form: the named ones that are shown
// inside the client area, and the windows inside our own controls.
std::vector<std::pair<std::string, HWND>> ReachableControls(HWND form) {
  struct Walk {
    HWND Form;
    std::vector<std::pair<std::string, HWND>> Found;
    static BOOL CALLBACK Visit(HWND window, LPARAM data) {
      auto* walk = reinterpret_cast<Walk*>(data);
      HWND named = window;
      while (named && nbhost::ControlName(named).empty()) named = GetParent(named);
      if (!named || named == walk->Form || !IsWindowVisible(window)) return TRUE;
      RECT bounds, client;
      GetWindowRect(window, &bounds);
      MapWindowPoints(nullptr, walk->Form, reinterpret_cast<POINT*>(&bounds), 2);
      GetClientRect(walk->Form, &client);
      if (bounds.top >= client.bottom) return TRUE;  // below a shortened form
      std::string name = nbhost::ControlName(named);
      if (named != window) name += " (" + Utf8(ClassOf(window)) + ")";
      walk->Found.emplace_back(name, window);
      return TRUE;
    }
  } walk{form, {}};
  EnumChildWindows(form, &Walk::Visit, reinterpret_cast<LPARAM>(&walk));
  return walk.Found;
}

// What another program reads of these windows: accessible_reader asks for each
// one's object across the process boundary, as a screen reader does. Its
// questions come to this thread as messages, which are answered meanwhile.
std::map<HWND, Accessible> ReadFromAnotherProgram(const std::vector<HWND>& windows) {
  char folder[MAX_PATH] = "";
  GetTempPathA(MAX_PATH, folder);
  std::string file = std::string(folder) + "ostrel-accessible-" + std::to_string(GetCurrentProcessId());
  std::string command = "\"" OSTREL_ACCESSIBLE_READER_PATH "\" \"" + file + "\"";
  for (HWND window : windows) command += " " + std::to_string(reinterpret_cast<uintptr_t>(window));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot start the reader: " << GetLastError();
    return {};
  }
  DWORD start = GetTickCount();
  while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (GetTickCount() - start > 20000) {
      TerminateProcess(process.hProcess, 1);
      ADD_FAILURE() << "the reader does not end";
      break;
    }
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::map<HWND, Accessible> read;
  FILE* lines = fopen(file.c_str(), "rb");
  if (!lines) {
    ADD_FAILURE() << "the reader wrote nothing";
    return read;
  }
  char line[2048];
  while (fgets(line, sizeof line, lines)) {
    char* rest = nullptr;
    auto window = reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoul(line, &rest, 10)));
    Accessible& seen = read[window];
    if (strncmp(rest, " failed", 7) == 0) continue;
    seen.Found = true;
    seen.Role = strtol(rest, &rest, 10);
    seen.Name = std::string(rest + 1);
    while (!seen.Name.empty() && (seen.Name.back() == '\n' || seen.Name.back() == '\r')) seen.Name.pop_back();
  }
  fclose(lines);
  DeleteFileA(file.c_str());
  return read;
}

// COM is left to the forms, which set it up while they are shown, as a host
// may not have done.
class FormAccessibility : public FormTest {
 protected:

  // Checks every reachable control of the open form and gives back what each read.
  static std::map<std::string, Accessible> ReadForm(HWND form) {
    std::map<std::string, Accessible> seen;
    for (const auto& [name, window] : ReachableControls(form)) {
      SCOPED_TRACE(name);
      Accessible read = Read(window);
      EXPECT_TRUE(read.Found);
      EXPECT_FALSE(read.Name.empty());
      EXPECT_EQ(read.Name.find('&'), std::string::npos);
      EXPECT_EQ(read.Role, RoleOf(window)) << Utf8(ClassOf(window));
      seen[name] = read;
    }
    return seen;
  }
};

// What some controls must be called (the rest only must be called something).
const struct {
  int32_t Action;  // 0: the About box
  const char* Control;
  const char* Name;
  const char* Description;  // nullptr: not checked
} kNames[] = {
    {1, "Edit1", "Объект Rectangle для прикрепления Hex редактора:", nullptr},
    {1, "AdvSpinEdit1", "Количество байт в строке:", nullptr},
    {1, "AdvSpinEdit1 (Edit)", "Количество байт в строке:", nullptr},
    {1, "AdvSpinEdit3", "Ширина поля с адресами смещения:", nullptr},
    {1, "Edit2", "Имя переменной для текущей позиции в Hex Editor:", nullptr},
    {1, "ImageButton2", "Выбрать объект", "Объект Rectangle для прикрепления Hex редактора:"},
    {1, "ImageButton1", "Выбрать переменную", "Имя переменной для текущей позиции в Hex Editor:"},
    {1, "Image1", "Пояснение", nullptr},
    {1, "Label3", "Количество байт в строке:", nullptr},
    {1, "OKBtn", "OK", nullptr},
    {1, "CancelBtn", "Отменить", nullptr},
    {2, "Edit1", "Объект Rectangle для удаления Hex редактора:", nullptr},
    {3, "Edit2", "Загрузить файл в HEX редактор:", nullptr},
    {3, "ImageButton3", "Выбрать файл", "Загрузить файл в HEX редактор:"},
    {5, "ColorBox1", "Цвет текущего смещения:", nullptr},
    {5, "ColorBox1 (ComboBox)", "Цвет текущего смещения:", nullptr},
    {5, "Edit6", "Шрифт:", nullptr},
    {5, "ImageButton1", "Выбрать переменную", "Количество байт в строке:"},
    {6, "Edit7", "Сохранить количество байт в строке в переменную:", nullptr},
    {6, "Edit15", "Сохранить размер шрифта в переменную:", nullptr},
    {8, "Edit1", "Путь к файлу с шестнадцатеричными данными:", nullptr},
    {0, "ListBox1", "Версия и действия", nullptr},
    {0, "Image1", "TamloEdit", nullptr},
    {0, "Button1", "OK", nullptr},
};

// The tooltip of a picture button: the text its tooltip control shows for it.
std::string TooltipOf(HWND form, HWND button) {
  struct Search {
    HWND Form;
    HWND Found;
    static BOOL CALLBACK Visit(HWND window, LPARAM data) {
      auto* search = reinterpret_cast<Search*>(data);
      if (GetWindow(window, GW_OWNER) != search->Form || ClassOf(window) != TOOLTIPS_CLASSW) return TRUE;
      search->Found = window;
      return FALSE;
    }
  } search{form, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &Search::Visit, reinterpret_cast<LPARAM>(&search));
  if (!search.Found) return "(no tooltips)";
  wchar_t text[128] = L"";
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = form;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = text;
  SendMessageW(search.Found, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  return Utf8(text);
}

TEST_F(FormAccessibility, EveryControlOfEveryFormHasANameAndItsRole) {
  for (int32_t action = 0; action <= 12; ++action) {
    SCOPED_TRACE(action);
    Inspect([action](HWND form) {
      std::map<std::string, Accessible> seen = ReadForm(form);
      EXPECT_GE(seen.size(), 4u);
      for (const auto& want : kNames) {
        if (want.Action != action) continue;
        SCOPED_TRACE(want.Control);
        ASSERT_TRUE(seen.contains(want.Control));
        EXPECT_EQ(seen[want.Control].Name, want.Name);
        if (want.Description) {
          EXPECT_EQ(seen[want.Control].Description, want.Description);
        }
      }
      // Another program reads the same.
      if (action == 0 || action == 1 || action == 5) {
        std::vector<std::pair<std::string, HWND>> controls = ReachableControls(form);
        std::vector<HWND> windows;
        for (const auto& [name, window] : controls) windows.push_back(window);
        std::map<HWND, Accessible> outside = ReadFromAnotherProgram(windows);
        for (const auto& [name, window] : controls) {
          SCOPED_TRACE(name + " read by another program");
          EXPECT_TRUE(outside[window].Found);
          EXPECT_EQ(outside[window].Role, seen[name].Role);
          EXPECT_EQ(outside[window].Name, seen[name].Name);
        }
      }
      // Each picture button's tooltip says what its name says.
      for (const auto& [name, window] : ReachableControls(form)) {
        if (ClassOf(window) != L"OstrelPictureButton") continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(TooltipOf(form, window), seen[name].Name);
      }
    });
    Step(action == 0 ? "ok" : "cancel");
    if (action == 0) {
      nbhost::CallRegister(Export("nbAbout"), {});
    } else {
      std::vector<std::string> slots(10, "");
      slots[0] = "Rect1";
      Edit(action, slots);
    }
  }
}

// The paste's "Select Data Format": the list named, the box and buttons by their texts.
TEST_F(FormAccessibility, TheFormatDialogNamesItsControls) {
  CoInitialize(nullptr);  // as the paste that opens the dialog has done
  std::map<int, Accessible> seen;
  ostrel::testing::Watcher watcher([&] {
    HWND dialog = ostrel::testing::FindThreadWindow(ostrel::win32::kFormatSelCaption);
    if (!dialog) return false;
    for (int id : {ostrel::win32::TFormatSelDialog::kListId, ostrel::win32::TFormatSelDialog::kHexTextId,
                   IDOK, IDCANCEL})
      seen[id] = Read(GetDlgItem(dialog, id));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  });
  bool hexText = false;
  ostrel::TClipFormat chosen = 0;
  EXPECT_FALSE(ostrel::win32::TFormatSelDialog::Execute(owner_, {CF_TEXT, CF_UNICODETEXT}, 0, hexText, chosen));
  const struct {
    int Id;
    LONG Role;
    const char* Name;
  } expected[] = {
      {ostrel::win32::TFormatSelDialog::kListId, ROLE_SYSTEM_LIST, "Data Format"},
      {ostrel::win32::TFormatSelDialog::kHexTextId, ROLE_SYSTEM_CHECKBUTTON, "Hex Text"},
      {IDOK, ROLE_SYSTEM_PUSHBUTTON, "OK"},
      {IDCANCEL, ROLE_SYSTEM_PUSHBUTTON, "Cancel"},
  };
  for (const auto& want : expected) {
    SCOPED_TRACE(want.Name);
    EXPECT_TRUE(seen[want.Id].Found);
    EXPECT_EQ(seen[want.Id].Role, want.Role);
    EXPECT_EQ(seen[want.Id].Name, want.Name);
  }
  CoUninitialize();
}

}  // namespace
}  // namespace formtest
