// The grid's own window under Wine: made as a child of the window it is given,
// painted in the grid's colour, following moves and sizes, destroyed with the
// grid or with its parent, and its messages reaching the grid's handlers.
#include "platform/win32/windows_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hexeditor_ex/hex_editor_ex.h"
#include "platform/win32/gdi_canvas.h"
#include "test_window.h"
#include "tools/screenshot/screenshot.h"

namespace ostrel {
namespace {

using platform::WindowHandle;

// Converts between the platform's window handle and HWND in both directions, with AsHwnd below.
WindowHandle AsHandle(HWND hwnd) { return reinterpret_cast<WindowHandle>(hwnd); }
HWND AsHwnd(WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// A grid that writes down what reaches its handlers.
class RecordingGrid : public TCustomGrid {
 public:
  // Each handler appends one line. The tests clear the vector before each message, so it holds
  // only what that message caused.
  std::vector<std::string> calls;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    Note("down", button, shift, x, y);
  }
  // A move has no button, so mbLeft is recorded. The expected strings show mbLeft as button 0.
  void MouseMove(TShiftState shift, int x, int y) override { Note("move", mbLeft, shift, x, y); }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    Note("up", button, shift, x, y);
  }

 protected:
  // Records the call only; the base CreateWnd is not called from here.
  void CreateWnd() override { calls.push_back("CreateWnd"); }
  void DestroyWnd() override { calls.push_back("DestroyWnd"); }
  void Resize() override {
    platform::Rect r = Window().ClientRect();
    // The client size is read when Resize runs. The WM_SIZE case compares it with the size the
    // test measured after creation.
    calls.push_back("Resize " + std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
  }
  void KeyDown(int& key, TShiftState shift) override {
    calls.push_back("KeyDown " + std::to_string(key) + " shift " + std::to_string(shift));
    // Setting key to 0 marks VK_LEFT as used; the KeyUp that follows is still recorded.
    if (key == VK_LEFT) key = 0;  // used
  }
  void KeyUp(int& key, TShiftState shift) override {
    calls.push_back("KeyUp " + std::to_string(key) + " shift " + std::to_string(shift));
  }
  void KeyPress(char& key) override { calls.push_back(std::string("KeyPress ") + key); }
  bool DoMouseWheel(TShiftState shift, int delta, int x, int y) override {
    calls.push_back("Wheel " + std::to_string(delta) + " shift " + std::to_string(shift) + " at " +
                    std::to_string(x) + "," + std::to_string(y));
    // Returning true reports the wheel as handled.
    return true;
  }
  void DoEnter() override { calls.push_back("Enter"); }
  void DoExit() override { calls.push_back("Exit"); }
  void ScrollBarMessage(bool vertical, int code, int position) override {
    calls.push_back(std::string(vertical ? "VScroll " : "HScroll ") + std::to_string(code) + " " +
                    std::to_string(position));
  }
  bool WindowMessage(unsigned message, uintptr_t wParam, intptr_t lParam,
                     intptr_t& result) override {
    // Only WM_USER + 250 is taken here. Returning false lets every other message go its normal
    // way, and the 42 set in result becomes SendMessage's answer.
    if (message != WM_USER + 250) return false;
    calls.push_back("Message " + std::to_string(wParam) + " " + std::to_string(lParam));
    result = 42;
    return true;
  }

 private:
  void Note(const char* what, TMouseButton button, TShiftState shift, int x, int y) {
    calls.push_back(std::string(what) + " button " + std::to_string(button) + " shift " +
                    std::to_string(shift) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
};

// One shown top-level window for the whole program (destroying one under Wine
// without a window manager waits for X); each test gets a fresh parent in it.
class GridWindow : public ::testing::Test {
 protected:
  // Made once for all tests. Each SetUp asserts on top_ because a failure here cannot fail a test
  // by itself.
  static void SetUpTestSuite() { top_ = testing::MakeShownTopWindow("test", 600, 400); }
  void SetUp() override {
    ASSERT_TRUE(top_);
    parent_ = CreateWindowExA(0, testing::PlainWindowClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300,
                              top_, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent_);
  }
  void TearDown() override {
    // Some tests destroy parent_ themselves, as MessagesReachTheGridsHandlers does.
    if (IsWindow(parent_)) DestroyWindow(parent_);
    // Handles what the destruction queued, so none of it reaches the next test.
    testing::PumpMessages();
  }

  static inline HWND top_ = nullptr;
  HWND parent_ = nullptr;
};

TEST_F(GridWindow, AnEditorGivenAParentGetsAChildWindowThatGoesWithIt) {
  auto editor = std::make_unique<THexEditorEx>();
  EXPECT_EQ(editor->FileName(), "---");
  // The bounds are set before a window exists. BoundsRect then reports left, top, left+width,
  // top+height: 10, 20, 210, 120.
  editor->SetBounds(10, 20, 200, 100);
  editor->SetParentWindow(AsHandle(parent_));
  HWND hwnd = AsHwnd(editor->Handle());
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(editor->HandleAllocated());
  EXPECT_EQ(GetParent(hwnd), parent_);
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(editor->BoundsRect(), (platform::Rect{10, 20, 210, 120}));
  EXPECT_EQ(editor->FileName(), "Untitled");  // the editor's window creation ran

  // On a live window the setter moves it: 5+150 = 155 and 6+80 = 86. GetWindowRect gives screen
  // coordinates, so they are mapped into the parent's client area.
  editor->SetBounds(5, 6, 150, 80);
  RECT box;
  GetWindowRect(hwnd, &box);
  MapWindowPoints(HWND_DESKTOP, parent_, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_EQ((platform::Rect{box.left, box.top, box.right, box.bottom}),
            (platform::Rect{5, 6, 155, 86}));
  // A move made through Win32 directly must show in BoundsRect too.
  SetWindowPos(hwnd, nullptr, 0, 0, 300, 200, SWP_NOZORDER);
  EXPECT_EQ(editor->BoundsRect(), (platform::Rect{0, 0, 300, 200}));
  editor->SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(hwnd));

  // Freeing the editor destroys its window but leaves the parent.
  editor.reset();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindow(parent_));
}

TEST_F(GridWindow, ParentsThatAreNoWindowLeaveTheGridWithoutOne) {
  THexEditorEx editor;
  // A value that names no window. No window may be made for it.
  editor.SetParentWindow(AsHandle(reinterpret_cast<HWND>(0x1234)));
  EXPECT_EQ(editor.Handle(), 0u);
  EXPECT_FALSE(editor.HandleAllocated());
  editor.SetParentWindow(0);
  // Still "---", so the editor's window creation never ran.
  EXPECT_EQ(editor.FileName(), "---");
}

TEST_F(GridWindow, ItsBackgroundIsPaintedInTheGridsColour) {
  TCustomGrid grid;  // the editor paints its cells instead
  grid.SetBounds(0, 0, 120, 60);
  grid.SetParentWindow(AsHandle(parent_));
  HWND hwnd = AsHwnd(grid.Handle());
  // Two colours in turn, so a background that merely matched one of them fails on the other.
  // Points (5,5) and (100,40) lie near opposite corners of the 120x60 client area.
  for (platform::Color color : {platform::Color{0x0000FF}, platform::Color{0x00FF00}}) {
    grid.SetColor(color);
    const screenshot::Image picture = screenshot::CaptureClient(hwnd);
    EXPECT_EQ(picture.Stale, "");
    EXPECT_EQ(picture.At(5, 5), color);
    EXPECT_EQ(picture.At(100, 40), color);
  }
}

TEST_F(GridWindow, MessagesReachTheGridsHandlers) {
  RecordingGrid grid;
  grid.SetBounds(0, 0, 200, 100);
  grid.SetParentWindow(AsHandle(parent_));
  HWND hwnd = AsHwnd(grid.Handle());
  ASSERT_TRUE(hwnd);
  ASSERT_FALSE(grid.calls.empty());
  EXPECT_EQ(grid.calls.front(), "CreateWnd");
  RECT client;
  GetClientRect(hwnd, &client);  // without the scroll bars the grid has shown
  const std::string resized =
      "Resize " + std::to_string(client.right) + "x" + std::to_string(client.bottom);

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // Shift is held through the keyboard state. The key cases expect it (shift 1), while each mouse
  // case's expected shift follows its wParam alone: WM_LBUTTONUP with 0 expects shift 0.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  POINT screen{30, 40};
  // WM_MOUSEWHEEL carries screen coordinates. The expected 30,40 shows the grid maps them back to
  // its client area.
  ClientToScreen(hwnd, &screen);
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string call;
    LRESULT result;
  };
  // MAKELPARAM(-3 & 0xFFFF, 7) must come back as x = -3, so coordinates are read as signed 16-bit
  // values. A double click is expected to arrive as a "down" call.
  const Case cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(12, 34), "down button 0 shift 12 at 12,34", 0},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3 & 0xFFFF, 7), "move button 0 shift 8 at -3,7", 0},
      {WM_LBUTTONUP, 0, MAKELPARAM(5, 6), "up button 0 shift 0 at 5,6", 0},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 2), "down button 0 shift 72 at 1,2", 0},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(8, 9), "down button 1 shift 17 at 8,9", 0},
      {WM_MBUTTONUP, 0, MAKELPARAM(8, 9), "up button 2 shift 0 at 8,9", 0},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)),
       MAKELPARAM(screen.x, screen.y), "Wheel -120 shift 4 at 30,40", 0},
      {WM_KEYDOWN, VK_LEFT, 0, "KeyDown 37 shift 1", 0},
      {WM_KEYUP, VK_LEFT, 0, "KeyUp 37 shift 1", 0},
      {WM_CHAR, 'z', 0, "KeyPress z", 0},
      {WM_SETFOCUS, 0, 0, "Enter", 0},
      {WM_KILLFOCUS, 0, 0, "Exit", 0},
      {WM_VSCROLL, SB_LINEDOWN, 0, "VScroll 1 0", 0},
      {WM_HSCROLL, SB_PAGEUP, 0, "HScroll 2 0", 0},
      {WM_USER + 250, 7, 5, "Message 7 5", 42},
      {WM_SIZE, 0, 0, resized, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    grid.calls.clear();
    // SendMessageA returns only after the window has handled the message, so the calls are
    // complete when checked.
    EXPECT_EQ(SendMessageA(hwnd, c.message, c.wParam, c.lParam), c.result);
    EXPECT_EQ(grid.calls, (std::vector<std::string>{c.call}));
  }
  // Releases Shift and any mouse capture left by the button cases, so neither carries into later
  // tests.
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  ReleaseCapture();

  // Destroyed with its parent: the grid lets go while the window still exists.
  grid.calls.clear();
  DestroyWindow(parent_);
  // DestroyWnd arrives exactly once, and afterwards the grid reports no handle.
  EXPECT_EQ(grid.calls, (std::vector<std::string>{"DestroyWnd"}));
  EXPECT_FALSE(grid.HandleAllocated());
  EXPECT_EQ(grid.Handle(), 0u);
}

}  // namespace
}  // namespace ostrel
