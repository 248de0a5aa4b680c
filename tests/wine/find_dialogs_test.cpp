// The Find and Go to dialogs through the real system: what a screen reader reads
// for each control, the Find dialog's place beside the match, Escape held during
// a long search, and the dialog going with its editor.
#include "platform/win32/windows_api.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hexeditor_ex/hex_editor_ex.h"
#include "test_window.h"

namespace ostrel::testing {
namespace {

// Platform window handles are HWNDs under Win32, so the cast is direct.
HWND AsHwnd(platform::WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// Controls carry their name as an atom in the OstrelName property. A missing property gives atom 0
// and an empty name, and names longer than 63 characters are cut.
std::string NameOf(HWND window) {
  auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"OstrelName")));
  char name[64] = "";
  if (atom) GetAtomNameA(atom, name, sizeof name);
  return name;
}

// Searches direct children only, in z-order, and returns the first with the name or nullptr.
HWND Child(HWND dialog, const std::string& name) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (NameOf(child) == name) return child;
  return nullptr;
}

// What Active Accessibility reads as the control's name, through oleacc as a
// screen reader calls it.
std::wstring AccessibleName(HWND control) {
  using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
  // oleacc and its entry point are looked up once. If either is missing, the sentinel text makes
  // each name comparison fail visibly instead of crashing.
  static HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
  static auto fromWindow = reinterpret_cast<FromWindow>(
      reinterpret_cast<void*>(GetProcAddress(oleacc, "AccessibleObjectFromWindow")));
  if (!fromWindow) return L"(no oleacc)";
  IAccessible* object = nullptr;
  // OBJID_CLIENT asks for the control's client object, the one a screen reader names.
  if (FAILED(fromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                        reinterpret_cast<void**>(&object))))
    return L"(no object)";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // CHILDID_SELF asks for the object's own name, not one of its children's.
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  // A failed call or a null BSTR yields an empty name; SysFreeString accepts null.
  std::wstring text = SUCCEEDED(object->get_accName(self, &name)) && name ? name : L"";
  SysFreeString(name);
  object->Release();
  return text;
}

class FindDialogs : public ::testing::Test {
 protected:
  // COM is initialized once for the suite, for oleacc, and all tests share one shown top window.
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    top_ = MakeShownTopWindow("find", 900, 700);
  }

  // Each test gets a new editor inside the top window, focused and with messages pumped, so
  // dialogs open against an active, settled owner.
  void SetUp() override {
    ASSERT_TRUE(top_);
    editor_ = std::make_unique<THexEditorEx>();
    editor_->SetBounds(0, 0, 860, 640);
    editor_->SetParentWindow(reinterpret_cast<platform::WindowHandle>(top_));
    ASSERT_TRUE(editor_->Handle());
    SetForegroundWindow(top_);
    SetFocus(AsHwnd(editor_->Handle()));
    PumpMessages();
  }
  // The editor is destroyed first, so messages from its closing windows are handled before the
  // next test.
  void TearDown() override {
    editor_.reset();
    PumpMessages();
  }

  // Byte i holds i mod 256, so offset 0x41 holds 0x41 and "41 42" is first found there. The caret
  // move and undo reset keep loading out of the undo history.
  void Load(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
    editor_->InsertBytes(bytes.data(), static_cast<int32_t>(size), 0);
    editor_->MoveCaret(2, 2);
    editor_->ResetUndo();
  }

  // The dialog is taken to be whatever window became active; any other window yields nullptr.
  HWND OpenFind(const TFindFields& fields = {}) {
    FindServices().ShowFindDialog(*editor_, fields);
    PumpMessages();
    HWND dialog = GetActiveWindow();
    return NameOf(dialog) == "FindDialog" ? dialog : nullptr;
  }

  static inline HWND top_ = nullptr;
  std::unique_ptr<THexEditorEx> editor_;
};

TEST_F(FindDialogs, EveryControlOfTheFindDialogHasItsName) {
  Load(256);
  HWND dialog = OpenFind();
  ASSERT_TRUE(dialog);
  // The dialog is owned by the top window, not by the editor control.
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), top_);
  const std::pair<const char*, const wchar_t*> expected[] = {
      {"FindEdit", L"Find what:"},       {"HexRadio", L"Hex bytes"},  {"TextRadio", L"Text"},
      {"MatchCaseCheck", L"Match case"}, {"UpRadio", L"Up"},          {"DownRadio", L"Down"},
      {"FindNextBtn", L"Find next"},     {"CloseBtn", L"Close"},      {"KindGroup", L"Look for"},
      {"DirectionGroup", L"Direction"},
  };
  for (const auto& [name, accessible] : expected) {
    HWND control = Child(dialog, name);
    ASSERT_TRUE(control) << name;
    EXPECT_EQ(AccessibleName(control), accessible) << name;
  }
  // 41 42 first occurs at 0x41 in Load's counting bytes, and the status label reports it.
  editor_->FindFromFields({"41 42", TSearchKind::Hex, false, TSearchDirection::Down});
  EXPECT_EQ(AccessibleName(Child(dialog, "StatusLabel")), L"Found at 0x41.");
}

// Reads the modal Go to dialog's controls while its loop runs, then cancels it.
std::vector<std::pair<std::string, std::wstring>> g_goToNames;
int g_ticks = 0;
// Fires on a thread timer inside ShowGoToDialog's modal loop. Until the dialog is active it counts
// ticks, and after 500 (about 5 s at 10 ms) it cancels whatever window is active.
void CALLBACK ReadGoToDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = GetActiveWindow();
  if (NameOf(dialog) != "GoToDialog") {
    if (++g_ticks > 500) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // never hang
    return;
  }
  // Stopping the timer first keeps later ticks from reading or cancelling twice.
  KillTimer(nullptr, timer);
  for (const char* name : {"OffsetEdit", "HintLabel", "OKBtn", "CancelBtn"})
    g_goToNames.emplace_back(name, AccessibleName(Child(dialog, name)));
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(FindDialogs, EveryControlOfTheGoToDialogHasItsName) {
  Load(256);
  g_goToNames.clear();
  g_ticks = 0;
  // The timer must exist before the call, because ShowGoToDialog returns only after its dialog
  // closes.
  SetTimer(nullptr, 0, 10, &ReadGoToDialog);
  FindServices().ShowGoToDialog(*editor_, "0x00");
  const std::vector<std::pair<std::string, std::wstring>> expected = {
      {"OffsetEdit", L"Offset:"},
      {"HintLabel", L"As the offset column writes it, or 0x1F, $1F, 1Fh, or decimal; + or - moves from the caret."},
      {"OKBtn", L"OK"},
      {"CancelBtn", L"Cancel"},
  };
  // The order matters: names were read in the loop's order.
  EXPECT_EQ(g_goToNames, expected);
}

TEST_F(FindDialogs, TheFindDialogKeepsClearOfTheMatch) {
  Load(4096);
  HWND dialog = OpenFind();
  ASSERT_TRUE(dialog);
  RECT before{};
  GetWindowRect(dialog, &before);
  bool moved = false;
  // Matches in every row the dialog might cover, in the character pane.
  for (const char* text : {"20 21 22", "70 71 72 73", "E0 E1"}) {
    editor_->FindFromFields({text, TSearchKind::Hex, false, TSearchDirection::Down});
    platform::Rect box = editor_->SelectionBox();
    ASSERT_FALSE(box.Empty()) << text;
    // The selection box is in editor client coordinates; mapping to the screen makes it comparable
    // with GetWindowRect.
    POINT corners[2] = {{box.Left, box.Top}, {box.Right, box.Bottom}};
    MapWindowPoints(AsHwnd(editor_->Handle()), nullptr, corners, 2);
    RECT match{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, window{}, both{};
    GetWindowRect(dialog, &window);
    EXPECT_FALSE(IntersectRect(&both, &match, &window)) << text;
    // Records whether any search made the dialog leave its first place.
    moved = moved || !EqualRect(&window, &before);
  }
  EXPECT_TRUE(moved);  // it stood over one of them at first
}

TEST_F(FindDialogs, EscapeHeldStopsALongSearch) {
  Load(size_t{8} << 20);  // bytes counting up: FF FE never follow each other
  INPUT escape{};
  escape.type = INPUT_KEYBOARD;
  escape.ki.wVk = VK_ESCAPE;
  // After pressing Escape the test waits, up to 100 times 5 ms, for GetAsyncKeyState's high bit,
  // so the search starts with the key seen as held.
  SendInput(1, &escape, sizeof escape);
  for (int i = 0; i < 100 && GetAsyncKeyState(VK_ESCAPE) >= 0; ++i) Sleep(5);
  const TFindReport stopped = editor_->FindFromFields({"FF FE", TSearchKind::Hex, false, TSearchDirection::Down});
  escape.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &escape, sizeof escape);
  // Waiting for the release keeps a key still down from stopping the next search.
  for (int i = 0; i < 100 && GetAsyncKeyState(VK_ESCAPE) < 0; ++i) Sleep(5);
  PumpMessages();
  EXPECT_EQ(stopped.Message, "Search stopped.");
  // Depth 0 means any cursor pushed for the long search was popped when it stopped.
  EXPECT_EQ(editor_->CursorStackDepth(), 0u);
  // The same search now runs to the end, so the earlier stop left nothing behind that halts the
  // next one.
  EXPECT_EQ(editor_->FindFromFields({"FF FE", TSearchKind::Hex, false, TSearchDirection::Down}).Message,
            "Not found.");
}

TEST_F(FindDialogs, TheFindDialogGoesWithItsEditor) {
  Load(16);
  HWND dialog = OpenFind();
  ASSERT_TRUE(dialog);
  editor_.reset();
  // Destroying the editor and pumping messages lets the dialog close along with it.
  PumpMessages();
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
}  // namespace ostrel::testing
