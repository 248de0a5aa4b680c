// Keys and the mouse in the property forms as Windows users expect them: one
// colour dialog per choice of "Custom...", arrows that stay within a group,
// the font dialog only for a click in its field, and spin edits that write the
// value they show.
#include "tests/wine/form_test_support.h"

#include <colordlg.h>
#include <commctrl.h>
#include <dlgs.h>

namespace formtest {
namespace {

// The system dialogs the forms opened, counted as each starts.
struct Opened {
  int Colour = 0;
  int Font = 0;
};
Opened g_opened;

LRESULT CALLBACK CountDialogs(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_INITDIALOG) {
    if (GetDlgItem(message->hwnd, COLOR_RED)) ++g_opened.Colour;
    else if (GetDlgItem(message->hwnd, cmb3)) ++g_opened.Font;  // the font's sizes
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class FormInput : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &CountDialogs, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook_);
    FormTest::TearDown();
  }
  HHOOK hook_ = nullptr;
};

// Posts what a left click does in the window: a press and a release at `x`, `y`.
void PostPress(HWND window, int x, int y) {
  PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}
void PostRelease(HWND window, int x, int y) {
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
POINT Middle(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right / 2, client.bottom / 2};
}
void PostClick(HWND window) {
  POINT at = Middle(window);
  PostPress(window, at.x, at.y);
  PostRelease(window, at.x, at.y);
}

const std::vector<std::string> kConfigureSlots = {"Rect1", "16",     "1",     "-1",          "clRed",
                                                  "clRed", "clRed", "clRed", "Courier New", "11"};

// However "Custom..." is chosen, one colour dialog opens, and the colour box
// ends with the confirmed colour, or the one it had when the dialog is cancelled.
TEST_F(FormInput, EachChoiceOfCustomOpensOneColourDialog) {
  const struct {
    const char* Name;
    std::function<void()> Choose;
  } openings[] = {
      {"the list opened by a click, Custom... clicked",
       [] {
         Inspect([](HWND form) { PostClick(GetWindow(nbhost::FindNamedControl(form, "ColorBox1"), GW_CHILD)); });
         Inspect([](HWND form) {
           COMBOBOXINFO combo{};
           combo.cbSize = sizeof combo;
           GetComboBoxInfo(GetWindow(nbhost::FindNamedControl(form, "ColorBox1"), GW_CHILD), &combo);
           ASSERT_TRUE(IsWindowVisible(combo.hwndList));
           RECT item;
           SendMessageW(combo.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
           PostPress(combo.hwndList, item.left + 10, (item.top + item.bottom) / 2);
           PostRelease(combo.hwndList, item.left + 10, (item.top + item.bottom) / 2);
         });
       }},
      {"Alt+Down, Up, Enter",
       [] {
         Step("focus", {"ColorBox1"});
         Step("key", {"alt+down"});
         Step("key", {"up"});
         Step("key", {"enter"});
       }},
      {"Up with the list closed",
       [] {
         Step("focus", {"ColorBox1"});
         Step("key", {"up"});
       }},
  };
  const struct {
    const char* Answer;  // in the colour dialog
    const char* Slot;    // the colour written
  } answers[] = {{"$00123456", "$00123456"}, {"cancel", "clRed"}};
  for (const auto& opening : openings) {
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::string(opening.Name) + ", " + answer.Answer);
      int failures = console_.Failures();
      g_opened = {};
      opening.Choose();
      Step("colour", {answer.Answer});
      Step("expect", {"ColorBox1", answer.Slot});
      Step("ok");
      EditOutcome outcome = Edit(5, kConfigureSlots);
      EXPECT_TRUE(outcome.Result);
      EXPECT_EQ(g_opened.Colour, 1);
      EXPECT_EQ(outcome.Slots[4], answer.Slot);
      EXPECT_EQ(outcome.Slots[5], "clRed");
      EXPECT_EQ(console_.Failures(), failures);
    }
  }
}

// Arrows move the focus within a group only: between OK and Cancel, and
// nowhere from a picture button, where there is nothing else of its group.
// Labels, fields under the shown ones (TamloGetSettings) and controls below a
// shortened form (TamloRemove) are never reached.
TEST_F(FormInput, ArrowsStayWithinAGroup) {
  const struct {
    int32_t Action;
    const char* From;
    const char* Key;
    const char* Focused;
  } cases[] = {
      {1, "OKBtn", "right", "CancelBtn"},         {1, "CancelBtn", "down", "OKBtn"},
      {1, "OKBtn", "up", "CancelBtn"},            {1, "CancelBtn", "left", "OKBtn"},
      {1, "ImageButton2", "down", "ImageButton2"}, {1, "ImageButton2", "right", "ImageButton2"},
      {1, "ImageButton1", "up", "ImageButton1"},  {1, "ImageButton1", "left", "ImageButton1"},
      {2, "OKBtn", "up", "CancelBtn"},            {2, "CancelBtn", "right", "OKBtn"},
      {2, "ImageButton2", "down", "ImageButton2"}, {2, "ImageButton2", "up", "ImageButton2"},
      {3, "ImageButton3", "right", "ImageButton3"}, {3, "ImageButton1", "down", "ImageButton1"},
      {6, "ImageButton9", "up", "ImageButton9"},  {6, "ImageButton9", "down", "ImageButton9"},
      {6, "ImageButton17", "down", "ImageButton17"}, {6, "OKBtn", "left", "CancelBtn"},
      {12, "ImageButton4", "left", "ImageButton4"}, {12, "CancelBtn", "up", "OKBtn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Action) + " " + c.From + " " + c.Key);
    int failures = console_.Failures();
    Step("focus", {c.From});
    Step("key", {c.Key});
    Step("expect-state", {c.Focused, "focused"});
    Step("cancel");
    EXPECT_FALSE(Edit(c.Action, {"P1", "P2"}).Result);
    EXPECT_EQ(console_.Failures(), failures);
  }
}

// Enter and Space press the focused picture button, as they press any focused
// button of a dialog; Enter in a field still confirms the form.
TEST_F(FormInput, EnterAndSpacePressTheFocusedPictureButton) {
  for (const char* key : {"enter", "space"}) {
    SCOPED_TRACE(key);
    Step("focus", {"ImageButton3"});
    Step("key", {key});
    Step("file", {"C:\\windows\\win.ini"});
    Step("expect", {"Edit2", "C:\\windows\\win.ini"});
    Step("focus", {"Edit1"});
    Step("key", {"enter"});
    EditOutcome outcome = Edit(3, {"Rect1", "old.bin"});
    EXPECT_TRUE(outcome.Result);
    EXPECT_EQ(outcome.Slots[1], "C:\\windows\\win.ini");
  }
}

// The font dialog opens for a click into the font field: a press and a release
// both inside it, and for nothing else.
TEST_F(FormInput, TheFontDialogOpensOnlyForAClickInItsField) {
  const struct {
    const char* Name;
    std::function<void(HWND font, HWND other)> Mouse;
    int Dialogs;
  } cases[] = {
      {"press and release in the field", [](HWND font, HWND) { PostClick(font); }, 1},
      {"a release alone", [](HWND font, HWND) { PostRelease(font, 20, 5); }, 0},
      {"pressed in another field",
       [](HWND font, HWND other) {
         PostPress(other, 20, 5);
         PostRelease(font, 20, 5);
       },
       0},
      {"let go outside the field",
       [](HWND font, HWND) {
         PostPress(font, 20, 5);
         PostRelease(font, -20, -5);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    int failures = console_.Failures();
    g_opened = {};
    Inspect([&c](HWND form) {
      c.Mouse(nbhost::FindNamedControl(form, "Edit6"), nbhost::FindNamedControl(form, "Edit2"));
    });
    if (c.Dialogs) Step("font", {"cancel"});
    Step("ok");
    EditOutcome outcome = Edit(5, kConfigureSlots);
    EXPECT_TRUE(outcome.Result);
    EXPECT_EQ(g_opened.Font, c.Dialogs);
    EXPECT_EQ(outcome.Slots[8], "Courier New");
    EXPECT_EQ(console_.Failures(), failures);
  }
}

// A spin edit writes the value it shows. Its text is replaced with `Typed`;
// left with Tab, the field shows what is then written with OK; with Enter,
// OK comes at once. A text that is no integer gives way to the last valid value.
TEST_F(FormInput, ASpinEditWritesTheValueItShows) {
  const struct {
    const char* Typed;
    const char* Leave;  // "tab" or "enter"
    const char* Written;
  } cases[] = {
      {"", "enter", "16"},  {"1O", "enter", "16"}, {"8", "enter", "8"},   {"$20", "enter", "32"},
      {"", "tab", "16"},    {"1O", "tab", "16"},   {"-5", "tab", "-5"},   {" 7", "tab", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.Typed + "\" " + c.Leave);
    int failures = console_.Failures();
    Step("focus", {"AdvSpinEdit1"});
    Step("key", {"end"});
    Step("key", {"backspace"});
    Step("key", {"backspace"});
    Step("expect", {"AdvSpinEdit1", ""});
    if (*c.Typed) Step("type", {c.Typed});
    Step("key", {c.Leave});
    if (std::string(c.Leave) == "tab") {
      Step("expect", {"AdvSpinEdit1", c.Written});
      Step("ok");
    }
    EditOutcome outcome = Edit(1, {"Rect1", "16", "1", "-1", "[Pos]"});
    EXPECT_TRUE(outcome.Result);
    EXPECT_EQ(outcome.Slots[1], c.Written);
    EXPECT_EQ(console_.Failures(), failures);
  }
}

}  // namespace
}  // namespace formtest
