// Real input into a focused editor window under Wine: keys and characters through
// SendInput and the message loop, mouse presses and drags, the wheel, and the
// scroll bar's thumb dragged over a 256 MiB buffer.
#include "platform/win32/windows_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hexeditor_ex/hex_editor_ex.h"
#include "test_window.h"

namespace ostrel::testing {
namespace {

HWND AsHwnd(platform::WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// What a message loop does: keys become characters on the way.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Lets the input the system queued arrive, and handles it.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    Sleep(10);
    Pump();
  }
}

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

std::vector<INPUT> ChordInputs(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD k : keys) inputs.push_back(Key(k, false));
  for (auto it = keys.end(); it != keys.begin();) inputs.push_back(Key(*--it, true));
  return inputs;
}

// Presses the keys in order and releases them in reverse, as a person holds
// modifiers; `keys` is a chord such as {VK_CONTROL, 'A'}. One event at a time,
// each handled before the next.
void Chord(std::initializer_list<WORD> keys) {
  for (INPUT& in : ChordInputs(keys)) {
    SendInput(1, &in, sizeof(INPUT));
    Settle();
  }
}

// The same chord as one batch, as automation and remote-control tools send it:
// every key is up again before the first one is handled.
void ChordInOneBatch(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs = ChordInputs(keys);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Settle();
}

// A character typed as such, whatever the keyboard layout.
void TypeCharacter(wchar_t c) {
  INPUT in[2] = {};
  for (INPUT& i : in) {
    i.type = INPUT_KEYBOARD;
    i.ki.wScan = c;
    i.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  in[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Settle();
}

// Swaps the mouse buttons, as a left-handed person sets them, for as long as it
// lives, and sets them back however the test ends.
struct SwappedButtons {
  SwappedButtons() : wasSwapped(SwapMouseButton(TRUE)) {}
  ~SwappedButtons() { SwapMouseButton(wasSwapped); }
  BOOL wasSwapped;
};

// Types text of letters and digits (each a key of its own, upper-case letters
// with Shift).
void TypeText(const char* text) {
  for (const char* c = text; *c; ++c) {
    SHORT scan = VkKeyScanA(*c);
    WORD vk = LOBYTE(scan);
    if (HIBYTE(scan) & 1) Chord({VK_SHIFT, vk});
    else Chord({vk});
  }
}

INPUT Mouse(DWORD flags, POINT screen) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 over the primary screen.
  in.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return in;
}

// One pointer event, handled before the next; a press waits until the system
// reports the button down. The pointer is put in place first: under Wine a late
// report of where the X pointer was may otherwise arrive between the events.
void PlacePointer(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  // Until the system's pointer is there and what the warp reports has been handled.
  for (int i = 0; i < 100; ++i) {
    POINT at{};
    GetCursorPos(&at);
    if (at.x == screen.x && at.y == screen.y) break;
    Sleep(10);
  }
  for (int i = 0; i < 4; ++i) Settle();
}

void Pointer(DWORD flags, POINT screen) {
  PlacePointer(screen);
  INPUT in = Mouse(flags, screen);
  SendInput(1, &in, sizeof(INPUT));
  for (int i = 0; i < 50 && (flags & MOUSEEVENTF_LEFTDOWN) && GetAsyncKeyState(VK_LBUTTON) >= 0; ++i)
    Sleep(10);
  for (int i = 0; i < 4; ++i) Settle();
}

class EditorInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { top_ = MakeShownTopWindow("input", 900, 700); }

  void SetUp() override {
    ASSERT_TRUE(top_);
    editor_ = std::make_unique<THexEditorEx>();
    editor_->SetBounds(0, 0, 860, 640);
    editor_->SetParentWindow(reinterpret_cast<platform::WindowHandle>(top_));
    hwnd_ = AsHwnd(editor_->Handle());
    ASSERT_TRUE(hwnd_);
    SetForegroundWindow(top_);
    SetFocus(hwnd_);
    Pump();
    ASSERT_EQ(GetFocus(), hwnd_);
  }
  void TearDown() override {
    editor_.reset();
    Pump();
  }

  void Load(int32_t size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    editor_->InsertBytes(bytes.data(), size, 0);
    editor_->MoveCaret(2, 2);
    editor_->ResetUndo();
  }
  int32_t CaretCellPos() { return editor_->PositionAtCell(editor_->Col(), editor_->Row()); }
  POINT ClientPointOf(int32_t position, bool inChar = false) {
    TGridCoord cell = editor_->CellAtPosition(position, inChar);
    platform::Rect r = editor_->CellRect(cell.X, cell.Y);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  POINT ScreenPointOf(int32_t position, bool inChar = false) {
    POINT p = ClientPointOf(position, inChar);
    ClientToScreen(hwnd_, &p);
    return p;
  }

  static inline HWND top_ = nullptr;
  std::unique_ptr<THexEditorEx> editor_;
  HWND hwnd_ = nullptr;
};

TEST_F(EditorInput, TypedKeysEditTheDataAndMoveTheCaret) {
  Load(64);
  TypeText("41");
  EXPECT_EQ(editor_->Data(0), 0x41);
  EXPECT_EQ(CaretCellPos(), 1);

  Chord({VK_SHIFT, VK_RIGHT, VK_RIGHT, VK_RIGHT});  // three moves with Shift held
  EXPECT_EQ(editor_->SelFirst(), 1);
  EXPECT_EQ(editor_->SelLast(), 2);
  Chord({VK_RIGHT});  // a plain move ends the selection
  EXPECT_EQ(editor_->SelAnchor(), -1);

  Chord({VK_TAB});  // into the character pane
  EXPECT_TRUE(editor_->InCharPane());
  TypeText("Q");
  EXPECT_EQ(editor_->Data(3), 'Q');

  Chord({VK_INSERT});
  EXPECT_TRUE(editor_->InsertMode());
  TypeText("z");
  EXPECT_EQ(editor_->DataSize(), 65);
  EXPECT_EQ(editor_->Data(4), 'z');
  Chord({VK_BACK});
  EXPECT_EQ(editor_->DataSize(), 64);
  EXPECT_EQ(editor_->Data(4), 4);

  Chord({VK_CONTROL, 'Z'});  // undo the Backspace
  EXPECT_EQ(editor_->DataSize(), 65);
  Chord({VK_CONTROL, VK_SHIFT, 'Z'});
  EXPECT_EQ(editor_->DataSize(), 64);

  Chord({VK_CONTROL, 'A'});
  EXPECT_EQ(editor_->SelFirst(), 0);
  EXPECT_EQ(editor_->SelLast(), 63);
  Chord({VK_DELETE});  // insert mode: the selection goes
  EXPECT_EQ(editor_->DataSize(), 0);
}

TEST_F(EditorInput, PageDownAndCtrlEndKeepTheCaretInView) {
  Load(1 << 20);
  Chord({VK_NEXT});
  Chord({VK_NEXT});
  platform::Rect r = editor_->CellRect(editor_->Col(), editor_->Row());
  EXPECT_FALSE(r.Empty());
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, r.Left);
  EXPECT_EQ(caret.y, r.Top);
  Chord({VK_CONTROL, VK_END});
  EXPECT_EQ(CaretCellPos(), (1 << 20) - 1);
  EXPECT_FALSE(editor_->CellRect(editor_->Col(), editor_->Row()).Empty());
  SCROLLINFO info{sizeof info, SIF_ALL};
  GetScrollInfo(hwnd_, SB_VERT, &info);
  EXPECT_EQ(info.nPos, editor_->TopRow() - 2);
}

TEST_F(EditorInput, ThePointerPlacesTheCaretAndDragsASelection) {
  Load(256);
  // The button goes down and up through the system, so that the editor sees it
  // held while it handles the moves between. The moves themselves are posted:
  // under Wine a late report of where the X pointer really is may replace
  // pointer moves sent as input.
  Pointer(MOUSEEVENTF_LEFTDOWN, ScreenPointOf(20));
  EXPECT_EQ(CaretCellPos(), 20);
  for (int32_t p : {22, 25}) {
    POINT at = ClientPointOf(p);
    PostMessageA(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Settle();
  }
  Pointer(MOUSEEVENTF_LEFTUP, ScreenPointOf(25));
  EXPECT_EQ(editor_->SelFirst(), 20);
  EXPECT_EQ(editor_->SelLast(), 25);
  EXPECT_EQ(CaretCellPos(), 25);

  // A click on the selection collapses it onto the clicked byte (posted: a late
  // pointer report would count as leaving the pressed byte).
  POINT at = ClientPointOf(22);
  PostMessageA(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  Settle();
  EXPECT_TRUE(editor_->PendingSelectionClick());
  EXPECT_EQ(CaretCellPos(), 25);  // the press alone moves nothing
  PostMessageA(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Settle();
  EXPECT_EQ(editor_->SelAnchor(), -1);
  EXPECT_EQ(CaretCellPos(), 22);

  // The wheel moves the caret a row per notch.
  INPUT wheel = Mouse(MOUSEEVENTF_WHEEL, ScreenPointOf(22));
  wheel.mi.mouseData = static_cast<DWORD>(-2 * WHEEL_DELTA);
  SendInput(1, &wheel, sizeof(INPUT));
  Settle();
  EXPECT_EQ(CaretCellPos(), 22 + 2 * 16);
}

// The release of a drag goes to whichever window holds the mouse: once another one
// has taken it, the editor's drag selection ends at once.
TEST_F(EditorInput, ADragEndsWhenAnotherWindowTakesTheMouse) {
  Load(256);
  Pointer(MOUSEEVENTF_LEFTDOWN, ScreenPointOf(20));
  ASSERT_TRUE(editor_->Selecting());
  EXPECT_EQ(GetCapture(), hwnd_);
  SetCapture(top_);
  Settle();
  EXPECT_FALSE(editor_->Selecting());
  Pointer(MOUSEEVENTF_LEFTUP, ScreenPointOf(20));
  ReleaseCapture();
  Settle();
}

// The thumb of a 256 MiB buffer's scroll bar, dragged by the pointer: the view
// follows in full 32-bit positions to the middle and to the very last rows.
TEST_F(EditorInput, DraggingTheThumbReachesEveryRowOf256MiB) {
  THexMemoryStream block;
  block.SetSize(256 << 20);
  std::fill(block.Memory(), block.Memory() + block.CurrentSize(), 0x5A);
  editor_->AdoptBytes(block);
  const int32_t rows = editor_->RowCount();
  ASSERT_EQ(rows, 2 + (256 << 20) / 16);

  SCROLLBARINFO bar{sizeof bar};
  ASSERT_TRUE(GetScrollBarInfo(hwnd_, OBJID_VSCROLL, &bar));
  const RECT& track = bar.rcScrollBar;  // screen coordinates
  POINT thumb{(track.left + track.right) / 2, track.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2};
  const int top = track.top + bar.dxyLineButton, bottom = track.bottom - bar.dxyLineButton;

  // All at once: the system's own tracking loop takes the moves and the release.
  // To the middle of the track.
  POINT middle{thumb.x, (top + bottom) / 2};
  INPUT toMiddle[] = {Mouse(MOUSEEVENTF_LEFTDOWN, thumb), Mouse(0, middle),
                      Mouse(MOUSEEVENTF_LEFTUP, middle)};
  SetCursorPos(thumb.x, thumb.y);
  Settle();
  SendInput(3, toMiddle, sizeof(INPUT));
  Settle();
  EXPECT_GT(editor_->TopRow(), 65536 * 4);  // far beyond what 16 bits can name
  EXPECT_NEAR(editor_->TopRow(), rows / 2, rows / 20);

  // On to the end of the track: the last rows come into view.
  ASSERT_TRUE(GetScrollBarInfo(hwnd_, OBJID_VSCROLL, &bar));
  thumb.y = track.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  POINT end{thumb.x, bottom - 1};
  INPUT toEnd[] = {Mouse(MOUSEEVENTF_LEFTDOWN, thumb), Mouse(0, end), Mouse(MOUSEEVENTF_LEFTUP, end)};
  SetCursorPos(thumb.x, thumb.y);
  Settle();
  SendInput(3, toEnd, sizeof(INPUT));
  Settle();
  EXPECT_EQ(editor_->TopRow() + editor_->VisibleRowCount() - 1, rows - 1);
  SCROLLINFO info{sizeof info, SIF_ALL};
  GetScrollInfo(hwnd_, SB_VERT, &info);
  EXPECT_EQ(info.nPos, editor_->TopRow() - 2);
  EXPECT_EQ(info.nMax, rows - 3);
}

// With the buttons swapped the right button is the primary one: its press comes
// as WM_LBUTTONDOWN, and the thread's key state holds VK_LBUTTON down while the
// left button of the device is up. Wine 8 does not apply the swap to input sent
// with SendInput, so the press is delivered here as the system delivers it:
// the logical messages, with the key state set to match. The editor reads the
// state that goes with the message, so a drag selects and a press on the gap
// between the panes puts the caret on the row's last hex digit.
TEST_F(EditorInput, WithTheButtonsSwappedTheRightButtonDragsAndPressesTheSeparator) {
  Load(256);
  SwappedButtons swapped;
  BYTE keys[256];
  ASSERT_TRUE(GetKeyboardState(keys));
  // The key state is set after the pointer is in place: the moves the system
  // reports for it bring the device's state along.
  auto primary = [&](bool down, POINT at) {
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageA(hwnd_, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0,
                 MAKELPARAM(at.x, at.y));
    Settle();
  };
  // The drag's timer follows the pointer: it waits where the drag ends.
  PlacePointer(ScreenPointOf(25));
  ASSERT_GE(GetAsyncKeyState(VK_LBUTTON), 0) << "the device's left button is up";
  primary(true, ClientPointOf(20));
  EXPECT_EQ(CaretCellPos(), 20);
  EXPECT_TRUE(editor_->Selecting());
  for (int32_t p : {22, 25}) {
    POINT at = ClientPointOf(p);
    PostMessageA(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Settle();
  }
  primary(false, ClientPointOf(25));
  EXPECT_EQ(editor_->SelFirst(), 20);
  EXPECT_EQ(editor_->SelLast(), 25);

  const int32_t separator = editor_->HexColumnCount() + 2;
  platform::Rect gap = editor_->CellRect(separator, 4);  // the row of bytes 32 .. 47
  const POINT press{(gap.Left + gap.Right) / 2, (gap.Top + gap.Bottom) / 2};
  POINT screen = press;
  ClientToScreen(hwnd_, &screen);
  PlacePointer(screen);
  primary(true, press);
  EXPECT_EQ(editor_->Col(), separator - 1);
  EXPECT_EQ(editor_->Row(), 4);
  EXPECT_EQ(CaretCellPos(), 47);
  primary(false, press);
}

// Shift and the moves in one batch: the editor reads the Shift that went with
// each key, not the keyboard's state by the time it handles it.
TEST_F(EditorInput, ShiftAndMovesInOneBatchSelect) {
  Load(64);
  ChordInOneBatch({VK_SHIFT, VK_RIGHT, VK_RIGHT, VK_RIGHT});
  EXPECT_EQ(editor_->SelFirst(), 0);
  EXPECT_EQ(editor_->SelLast(), 1);
  ChordInOneBatch({VK_SHIFT, VK_END});
  EXPECT_EQ(editor_->SelFirst(), 0);
  EXPECT_EQ(editor_->SelLast(), 15);
  ChordInOneBatch({VK_RIGHT});  // a plain move ends the selection
  EXPECT_EQ(editor_->SelAnchor(), -1);
}

// The page ignores Alt pressed alone, as NeoBook's publication window has no
// menu for it to open: the test's window does the same while it lives.
struct NoMenuOnAlt {
  explicit NoMenuOnAlt(HWND top) : top(top) {
    previous = SetWindowLongPtrA(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
  }
  ~NoMenuOnAlt() { SetWindowLongPtrA(top, GWLP_WNDPROC, previous); }
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  HWND top;
  LONG_PTR previous;
};

// The character pane stores a typed character's byte; only a character typed as
// Alt and a code on the numeric keypad is stored as that code of the OEM set.
TEST_F(EditorInput, OnlyAnAltKeypadCodeTypesAnOemCode) {
  NoMenuOnAlt noMenu(top_);
  Load(16);
  Chord({VK_TAB});
  ASSERT_TRUE(editor_->InCharPane());
  Chord({VK_INSERT});  // overwrite mode: each character replaces a byte

  Chord({VK_MENU});  // Alt pressed and released alone
  TypeCharacter(L'\u00E9');
  EXPECT_EQ(editor_->Data(0), 0xE9);

  // Alt and the wheel.
  INPUT altDown = Key(VK_MENU, false), altUp = Key(VK_MENU, true);
  SendInput(1, &altDown, sizeof(INPUT));
  Settle();
  INPUT wheel = Mouse(MOUSEEVENTF_WHEEL, ScreenPointOf(0, true));
  wheel.mi.mouseData = static_cast<DWORD>(WHEEL_DELTA);
  SendInput(1, &wheel, sizeof(INPUT));
  Settle();
  SendInput(1, &altUp, sizeof(INPUT));
  Settle();
  TypeCharacter(L'\u00E9');
  EXPECT_EQ(editor_->Data(1), 0xE9);

  // Alt+130 on the keypad: the OEM code of "é". The system composes the
  // character as Alt goes up; where it does not (Wine), it is sent after.
  ASSERT_TRUE(editor_->InCharPane());
  const int32_t before = CaretCellPos();
  SendInput(1, &altDown, sizeof(INPUT));
  Settle();
  for (WORD digit : {VK_NUMPAD1, VK_NUMPAD3, VK_NUMPAD0}) {
    INPUT press[2] = {Key(digit, false), Key(digit, true)};
    SendInput(2, press, sizeof(INPUT));
    Settle();
  }
  SendInput(1, &altUp, sizeof(INPUT));
  Settle();
  if (CaretCellPos() == before) {
    PostMessageA(hwnd_, WM_CHAR, 0xE9, 1);
    Settle();
  }
  EXPECT_EQ(editor_->Data(before), 0x82);
  TypeCharacter(L'\u00E9');  // and the next one is a character again
  EXPECT_EQ(editor_->Data(before + 1), 0xE9);
}

}  // namespace
}  // namespace ostrel::testing
