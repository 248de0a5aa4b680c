/*
 * Creates the publication window and its named Rectangle child windows, and drives this thread's
 * message queue in several forms that wait for input sent through the system to arrive. The window
 * classes are registered once per process; the main window's procedure records a close in a flag
 * that Closed reads. PumpUntil counts awaited messages through a WH_GETMESSAGE hook, so that
 * messages which a nested modal loop removes are counted too, and it falls back to counting only
 * its own when no hook can be set. Settle and DrainMoves stop on quiet or on a time limit.
 */
#include "tools/nbhost/object_windows.h"

#include <stdexcept>

namespace nbhost {

namespace {

constexpr char kMainClass[] = "NBHostPublication";
constexpr char kRectangleClass[] = "NBHostRectangle";
constexpr char kShellClass[] = "Progman";

// Set by the first WM_CLOSE and never reset.
bool g_closed = false;

LRESULT CALLBACK PublicationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning without DefWindowProc keeps the window alive: it is hidden, not destroyed, so its
  // children and any plug-in controls in them stay valid.
  if (message == WM_CLOSE) {
    g_closed = true;
    ShowWindow(window, SW_HIDE);
    return 0;
  }
  // The page has no menu: Alt pressed and released alone (as around Alt and the
  // wheel) would otherwise start the system menu's modal loop.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses() {
  // Guards against a second ObjectWindows registering the same classes, which RegisterClassA would
  // refuse.
  static bool registered = false;
  if (registered) return;
  WNDCLASSA main{};
  main.lpfnWndProc = PublicationProcedure;
  main.hInstance = GetModuleHandleA(nullptr);
  main.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  main.lpszClassName = kMainClass;
  // The rectangle and shell classes copy the instance and cursor but use DefWindowProcA, so only
  // the main window hides on close and ignores SC_KEYMENU.
  WNDCLASSA rectangle = main;
  rectangle.lpfnWndProc = DefWindowProcA;
  rectangle.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  rectangle.lpszClassName = kRectangleClass;
  WNDCLASSA shell = main;
  shell.lpfnWndProc = DefWindowProcA;
  shell.lpszClassName = kShellClass;
  if (!RegisterClassA(&main) || !RegisterClassA(&rectangle) || !RegisterClassA(&shell))
    throw std::runtime_error("cannot register the host's window classes");
  registered = true;
}

}  // namespace

ObjectWindows::ObjectWindows() {
  RegisterClasses();
  main_ = CreateWindowExA(0, kMainClass, "NeoBook host simulator",
                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 1024, 768, nullptr,
                          nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!main_) throw std::runtime_error("cannot create the publication window");
  ShowWindow(main_, SW_SHOW);
  UpdateWindow(main_);
  SetForegroundWindow(main_);
}

bool ObjectWindows::Define(const std::string& name, int left, int top, int width, int height) {
  // Find goes through the LatinCaseLess map, so defining "Box" after "BOX" returns false.
  if (Find(name)) return false;
  HWND window = CreateWindowExA(0, kRectangleClass, name.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN |
                                    WS_CLIPSIBLINGS,
                                left, top, width, height, main_, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (!window) throw std::runtime_error("cannot create the object window " + name);
  objects_[name] = window;
  return true;
}

HWND ObjectWindows::MakeShellWindow() {
  if (shell_) return shell_;
  shell_ = CreateWindowExA(0, kShellClass, "Program Manager", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 1024,
                           768, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!shell_) throw std::runtime_error("cannot create the shell window");
  return shell_;
}

HWND ObjectWindows::Find(std::string_view name) const {
  auto found = objects_.find(name);
  return found == objects_.end() ? nullptr : found->second;
}

HWND ObjectWindows::ControlOf(std::string_view name) const {
  HWND object = Find(name);
  // GW_CHILD gives the child at the top of the Z order; an object holding several windows yields
  // only that one.
  return object ? GetWindow(object, GW_CHILD) : nullptr;
}

bool ObjectWindows::Closed() { return g_closed; }

void ObjectWindows::Settle() {
  const DWORD start = GetTickCount();
  // Ends after three checks in a row find the queue empty, about 3 ms of 1 ms sleeps, or once 250
  // ms have passed; any waiting input resets the count. The unsigned tick subtraction stays
  // correct when GetTickCount wraps.
  for (int quiet = 0; quiet < 3 && GetTickCount() - start < 250;) {
    if (GetQueueStatus(QS_ALLINPUT) != 0) {
      PumpMessages();
      quiet = 0;
    } else {
      Sleep(1);
      ++quiet;
    }
  }
}

namespace {

// The messages PumpUntil waits for, counted as any loop of the thread takes them
// from the queue: a modal dialog that a key opens takes the key's release itself.
struct Awaited {
  UINT One, Other;
  int Count;
};
Awaited* g_awaited = nullptr;

LRESULT CALLBACK CountTaken(int code, WPARAM removal, LPARAM message) {
  const auto* msg = reinterpret_cast<const MSG*>(message);
  // Only messages actually removed count: PeekMessage with PM_NOREMOVE also passes through this
  // hook. A negative code must go on to the next hook untouched.
  if (code >= 0 && removal == PM_REMOVE && g_awaited &&
      (msg->message == g_awaited->One || msg->message == g_awaited->Other))
    --g_awaited->Count;
  return CallNextHookEx(nullptr, code, removal, message);
}

}  // namespace

bool ObjectWindows::PumpUntil(UINT one, UINT other, int count, DWORD timeout) {
  const DWORD start = GetTickCount();
  Awaited awaited{one, other, count};
  // The previous target is restored on return, so when a dispatched message runs a nested
  // PumpUntil only the innermost one counts while it runs.
  Awaited* outer = g_awaited;
  g_awaited = &awaited;
  // With the hook set, the messages this loop removes itself are counted by the hook too, so the
  // check below counts only when no hook could be set, and nothing is counted twice.
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &CountTaken, nullptr, GetCurrentThreadId());
  MSG msg;
  bool done = true;
  while (awaited.Count > 0) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (GetTickCount() - start >= timeout) {
        done = false;
        break;
      }
      // Sleeps until new input or 5 ms instead of spinning; the timeout is checked only when the
      // queue is empty.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    if (!hook && (msg.message == one || msg.message == other)) --awaited.Count;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (hook) UnhookWindowsHookEx(hook);
  g_awaited = outer;
  // After success whatever followed the awaited messages is handled as well; after a timeout the
  // queue is left as it is.
  if (done) PumpMessages();
  return done;
}

void ObjectWindows::DrainMoves(DWORD quiet) {
  const DWORD start = GetTickCount();
  DWORD lastMove = start;
  MSG msg;
  // lastMove starts at start, so even with no moves this waits `quiet` ms. With quiet 50 it
  // returns 50 ms after the last WM_MOUSEMOVE, or at 500 ms whatever comes.
  while (GetTickCount() - lastMove < quiet && GetTickCount() - start < 500) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    if (msg.message == WM_MOUSEMOVE) lastMove = GetTickCount();
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void ObjectWindows::PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace nbhost
