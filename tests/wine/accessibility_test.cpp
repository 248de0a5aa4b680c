// The editor as a screen reader meets it under Wine: another thread with OLE of
// its own (as another program, it gets a proxy of the editor's object) asks
// AccessibleObjectFromWindow for the editor, reads the caret's byte as real keys
// move the caret, and records through an out-of-context WinEvent hook what the
// editor announces while keys and actions change it; then the object after the
// editor is gone.
#include "platform/win32/windows_api.h"

#include <oleacc.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../native/plugin_host_fixture.h"
#include "plugin/editor_commands.h"
#include "test_window.h"
#include "tests/shared/temp_folders.h"

namespace ostrel::testing {
namespace {

using testing_files::JoinPath;

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Serves this thread's windows (and the calls other apartments make into its
// objects) until `done` is signalled; false after 5 s.
bool ServeUntil(HANDLE done) {
  for (;;) {
    switch (MsgWaitForMultipleObjects(1, &done, FALSE, 5000, QS_ALLINPUT)) {
      case WAIT_OBJECT_0: return true;
      case WAIT_OBJECT_0 + 1: Pump(); break;
      default: return false;
    }
  }
}

// Serves this thread until `ready` holds; false after 5 s.
bool ServeUntil(const std::function<bool()>& ready) {
  const DWORD start = GetTickCount();
  while (!ready()) {
    if (GetTickCount() - start > 5000) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

// One key event through the system's input queue, handled by the editor before
// this returns: the thread's key state follows the messages it has taken.
void KeyEvent(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof(INPUT));
  EXPECT_TRUE(ServeUntil([&] { return (GetKeyState(vk) < 0) != up; })) << "key " << vk;
  Pump();
}

// Presses the keys in order, releases them in reverse: {VK_SHIFT, VK_RIGHT}.
void Chord(std::initializer_list<WORD> keys) {
  for (WORD k : keys) KeyEvent(k, false);
  for (auto k = keys.end(); k != keys.begin();) KeyEvent(*--k, true);
}

struct Notice {
  DWORD event;
  LONG child;
  friend bool operator==(const Notice&, const Notice&) = default;
};

std::ostream& operator<<(std::ostream& out, const Notice& n) {
  const char* name = "?";
  switch (n.event) {
    case EVENT_OBJECT_FOCUS: name = "focus"; break;
    case EVENT_OBJECT_VALUECHANGE: name = "value"; break;
    case EVENT_OBJECT_SELECTIONWITHIN: name = "selection"; break;
    case EVENT_OBJECT_NAMECHANGE: name = "name"; break;
    case EVENT_OBJECT_DESCRIPTIONCHANGE: name = "description"; break;
    case EVENT_OBJECT_STATECHANGE: name = "state"; break;
  }
  return out << name << " " << n.child;
}

// What a reader reads of one child (0: the editor itself).
struct Reading {
  HRESULT Result = E_FAIL;  // of the name
  std::wstring Name, Value, Description;
  LONG Role = 0, State = 0;
  RECT Location{};
  LONG Focus = -1;          // the object's focused child; -1 none
  RECT Caret{};             // the system caret, on screen
};

std::wstring Taken(BSTR text) {
  std::wstring s = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return s;
}

// Another program's view of the editor: a thread with OLE of its own, holding
// the editor's object and an out-of-context WinEvent hook. The questions run on
// that thread while this one serves the editor's window.
class Reader {
 public:
  Reader(HWND editor, HWND fence) : editor_(editor), fence_(fence) {
    request_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    done_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    current_ = this;
    thread_ = CreateThread(nullptr, 0, &Reader::Main, this, 0, nullptr);
    Do([this] {
      result_ = AccessibleObjectFromWindow(editor_, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&object_));
    });
  }
  ~Reader() {
    Do([this] { quit_ = true; });
    // OLE lets go of what the thread held by calling into this one.
    EXPECT_TRUE(ServeUntil(thread_));
    CloseHandle(thread_);
    CloseHandle(request_);
    CloseHandle(done_);
    current_ = nullptr;
  }

  HRESULT Result() const { return result_; }
  bool Connected() const { return object_ != nullptr; }

  // Runs `work` on the reader's thread.
  void Do(std::function<void()> work) {
    work_ = std::move(work);
    SetEvent(request_);
    EXPECT_TRUE(ServeUntil(done_)) << "the reader did not answer";
  }

  Reading Read(LONG child) {
    Reading r;
    Do([&] {
      VARIANT id;
      VariantInit(&id);
      id.vt = VT_I4;
      id.lVal = child;
      BSTR text = nullptr;
      r.Result = object_->get_accName(id, &text);
      r.Name = Taken(text);
      text = nullptr;
      object_->get_accValue(id, &text);
      r.Value = Taken(text);
      text = nullptr;
      object_->get_accDescription(id, &text);
      r.Description = Taken(text);
      VARIANT v;
      VariantInit(&v);
      if (SUCCEEDED(object_->get_accRole(id, &v)) && v.vt == VT_I4) r.Role = v.lVal;
      VariantClear(&v);
      if (SUCCEEDED(object_->get_accState(id, &v)) && v.vt == VT_I4) r.State = v.lVal;
      VariantClear(&v);
      long x = 0, y = 0, w = 0, h = 0;
      object_->accLocation(&x, &y, &w, &h, id);
      r.Location = {x, y, x + w, y + h};
      if (SUCCEEDED(object_->get_accFocus(&v)) && v.vt == VT_I4) r.Focus = v.lVal;
      VariantClear(&v);
      GUITHREADINFO gui{};
      gui.cbSize = sizeof gui;
      if (GetGUIThreadInfo(GetWindowThreadProcessId(editor_, nullptr), &gui) && gui.hwndCaret) {
        r.Caret = gui.rcCaret;
        MapWindowPoints(gui.hwndCaret, HWND_DESKTOP, reinterpret_cast<POINT*>(&r.Caret), 2);
      }
    });
    return r;
  }

  // What the editor announced since the last call: everything before a fence
  // event that this thread raises now, the events arriving in order.
  std::vector<Notice> Notices() {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, fence_, OBJID_WINDOW, CHILDID_SELF);
    std::vector<Notice> taken;
    Do([&] {
      const DWORD start = GetTickCount();
      while (!fenced_ && GetTickCount() - start < 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
      }
      taken.swap(notices_);
      fenced_ = false;
    });
    return taken;
  }

 private:
  static DWORD WINAPI Main(void* data) {
    auto* self = static_cast<Reader*>(data);
    OleInitialize(nullptr);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr,
                                         &Reader::Record, 0, 0, WINEVENT_OUTOFCONTEXT);
    while (!self->quit_) {
      if (MsgWaitForMultipleObjects(1, &self->request_, FALSE, INFINITE, QS_ALLINPUT) ==
          WAIT_OBJECT_0) {
        self->work_();
        if (self->quit_ && self->object_) self->object_->Release();
        SetEvent(self->done_);
      } else {
        Pump();
      }
    }
    UnhookWinEvent(hook);
    OleUninitialize();
    return 0;
  }

  // The editor's own events; the system's focus event for the window itself
  // (child 0) is left out.
  static void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child,
                              DWORD, DWORD) {
    Reader* self = current_;
    if (!self) return;
    if (hwnd == self->fence_) {
      self->fenced_ = true;
      return;
    }
    if (hwnd != self->editor_ || object != OBJID_CLIENT) return;
    if (event == EVENT_OBJECT_FOCUS && child == CHILDID_SELF) return;
    self->notices_.push_back({event, child});
  }

  static inline Reader* current_ = nullptr;
  HWND editor_, fence_;
  HANDLE thread_ = nullptr, request_ = nullptr, done_ = nullptr;
  std::function<void()> work_;
  bool quit_ = false;
  HRESULT result_ = E_FAIL;
  IAccessible* object_ = nullptr;
  std::vector<Notice> notices_;
  bool fenced_ = false;
};

bool Inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner.right > inner.left;
}

// "Ostrel", CR LF, then 00 01 7F 80 FE FF: 14 bytes.
const char kSample[] = "Ostrel\r\n\x00\x01\x7F\x80\xFE\xFF";
constexpr int kSampleSize = 14;

class Accessibility : public PluginHostTest {
 protected:
  static void SetUpTestSuite() {
    OleInitialize(nullptr);  // as NeoBook's thread has it
    top_ = MakeShownTopWindow("Ostrel accessibility", 700, 300);
    folder_ = testing_files::MakeTempDir("ostrel-access");
  }
  static void TearDownTestSuite() { testing_files::RemoveTempDir(folder_); }

  void SetUp() override {
    PluginHostTest::SetUp();
    host.ObjectWindows["Rectangle1"] = std::to_string(reinterpret_cast<uintptr_t>(top_));
    ASSERT_TRUE(Create("Rectangle1"));
    ASSERT_TRUE(Load(kSample, kSampleSize));
    window_ = reinterpret_cast<HWND>(EditorOf("Rectangle1")->Handle());
    ASSERT_TRUE(window_);
    SetForegroundWindow(top_);
    SetFocus(window_);
    Pump();
    ASSERT_EQ(GetFocus(), window_);
  }

  bool Load(const char* bytes, int size) {
    const std::string file = JoinPath(folder_, "sample" + std::to_string(++files_) + ".bin");
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(h);
    const char* const parameters[] = {"Rectangle1", file.c_str()};
    return Run(TamloLoad, parameters);
  }
  bool Undo() {
    const char* const parameters[] = {"Rectangle1"};
    return Run(TamloUndo, parameters);
  }

  static inline HWND top_ = nullptr;
  static inline std::string folder_;
  static inline int files_ = 0;
  HWND window_ = nullptr;
};

TEST_F(Accessibility, TheEditorItself) {
  Reader reader(window_, top_);
  ASSERT_EQ(reader.Result(), S_OK);
  ASSERT_TRUE(reader.Connected());
  const Reading self = reader.Read(CHILDID_SELF);
  EXPECT_EQ(self.Name, L"Hex editor Rectangle1, 14 bytes");
  EXPECT_EQ(self.Role, ROLE_SYSTEM_TABLE);
  EXPECT_EQ(self.Description, L"insert mode");
  EXPECT_EQ(self.Value, L"");
  EXPECT_NE(self.State & STATE_SYSTEM_FOCUSABLE, 0);
  EXPECT_EQ(self.Focus, 1);  // the caret's byte
  RECT client{};
  GetClientRect(window_, &client);
  MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_TRUE(EqualRect(&self.Location, &client));
  // Its parent is the window, as the system has it.
  IDispatch* parent = nullptr;
  HRESULT parentResult = E_FAIL;
  reader.Do([&] {
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window_, OBJID_CLIENT, IID_IAccessible,
                               reinterpret_cast<void**>(&object));
    parentResult = object->get_accParent(&parent);
    if (parent) parent->Release();
    object->Release();
  });
  EXPECT_EQ(parentResult, S_OK);
}

// Real keys move the caret; what a reader reads of the byte under it then.
TEST_F(Accessibility, TheCaretsByte) {
  Reader reader(window_, top_);
  ASSERT_TRUE(reader.Connected());
  const LONG focusedCell = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED;
  const struct Case {
    std::initializer_list<WORD> keys;
    LONG child;
    const wchar_t* name;
    const wchar_t* value;
    LONG state;
    const wchar_t* editorValue;
  } cases[] = {
      {{}, 1, L"0x0", L"4F, O, hex pane", focusedCell, L""},
      {{VK_RIGHT}, 1, L"0x0", L"4F, O, hex pane", focusedCell, L""},  // its second digit
      {{VK_RIGHT}, 2, L"0x1", L"73, s, hex pane", focusedCell, L""},
      {{VK_TAB}, 2, L"0x1", L"73, s, character pane", focusedCell, L""},
      {{VK_RIGHT}, 3, L"0x2", L"74, t, character pane", focusedCell, L""},
      {{VK_CONTROL, VK_END}, 15, L"0xE", L"end of data, character pane", focusedCell, L""},
      {{VK_LEFT}, 14, L"0xD", nullptr, focusedCell, L""},
      {{VK_CONTROL, VK_HOME}, 1, L"0x0", L"4F, O, character pane", focusedCell, L""},
      // In insert mode the caret stands before a byte: Shift+Right twice selects
      // the first two and stands before the third.
      {{VK_SHIFT, VK_RIGHT}, 2, L"0x1", L"73, s, character pane", focusedCell, nullptr},
      {{VK_SHIFT, VK_RIGHT}, 3, L"0x2", L"74, t, character pane", focusedCell,
       L"selected 0x0 to 0x1, 2 bytes"},
      {{VK_INSERT}, 3, L"0x2", L"74, t, character pane", focusedCell,
       L"selected 0x0 to 0x1, 2 bytes"},
      // Overwrite mode: the selection takes the caret's byte in.
      {{VK_SHIFT, VK_RIGHT}, 4, L"0x3", L"72, r, character pane",
       focusedCell | STATE_SYSTEM_SELECTED, L"selected 0x0 to 0x3, 4 bytes"},
      {{VK_RIGHT}, 5, L"0x4", L"65, e, character pane", focusedCell, L""},
  };
  for (const Case& c : cases) {
    if (c.keys.size()) Chord(c.keys);
    const Reading self = reader.Read(CHILDID_SELF);
    ASSERT_EQ(self.Focus, c.child) << c.name;
    const Reading r = reader.Read(c.child);
    EXPECT_EQ(r.Result, S_OK) << c.name;
    EXPECT_EQ(r.Name, c.name);
    if (c.value) {
      EXPECT_EQ(r.Value, c.value) << c.name;
    }
    EXPECT_EQ(r.Role, ROLE_SYSTEM_CELL) << c.name;
    EXPECT_EQ(r.State, c.state) << c.name;
    if (c.editorValue) {
      EXPECT_EQ(self.Value, c.editorValue) << c.name;
    }
    // The cell on screen: the system caret (which magnifiers follow) stands in
    // it, and so does the centre the editor names for the byte.
    EXPECT_TRUE(Inside(r.Location, r.Caret))
        << c.name << ": caret " << r.Caret.left << "," << r.Caret.top << " cell "
        << r.Location.left << "," << r.Location.top << "-" << r.Location.right << ","
        << r.Location.bottom;
    const bool inChar = wcsstr(r.Value.c_str(), L"character") != nullptr;
    const LRESULT centre = SendMessageA(window_, RegisterWindowMessageA("Ostrel.CellOfPosition"),
                                        static_cast<WPARAM>(c.child - 1), inChar ? 1 : 0);
    POINT at{static_cast<short>(LOWORD(centre)), static_cast<short>(HIWORD(centre))};
    ClientToScreen(window_, &at);
    EXPECT_TRUE(PtInRect(&r.Location, at)) << c.name;
  }
}

// What the editor announces while keys and actions change it.
TEST_F(Accessibility, Announcements) {
  SetFocus(top_);
  Pump();
  Reader reader(window_, top_);
  ASSERT_TRUE(reader.Connected());
  reader.Notices();  // what setting up left
  const auto focus = [](LONG c) { return Notice{EVENT_OBJECT_FOCUS, c}; };
  const auto value = [](LONG c) { return Notice{EVENT_OBJECT_VALUECHANGE, c}; };
  const auto caretState = [](LONG c) { return Notice{EVENT_OBJECT_STATECHANGE, c}; };
  const Notice name{EVENT_OBJECT_NAMECHANGE, 0}, selection{EVENT_OBJECT_SELECTIONWITHIN, 0},
      description{EVENT_OBJECT_DESCRIPTIONCHANGE, 0}, state{EVENT_OBJECT_STATECHANGE, 0};
  const struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Notice> expected;
  } cases[] = {
      {"the editor gets the focus", [&] { SetFocus(window_); Pump(); }, {focus(1)}},
      {"Right: the byte's second digit", [] { Chord({VK_RIGHT}); }, {}},
      {"Right: the next byte", [] { Chord({VK_RIGHT}); }, {focus(2)}},
      // Insert mode: the first digit puts a new byte in under the caret, the
      // second completes it and moves on.
      {"typing 4", [] { Chord({'4'}); }, {name, value(2)}},
      {"typing 1", [] { Chord({'1'}); }, {focus(3)}},
      // In the hex pane in insert mode Shift+Right goes to the second digit and
      // selects the byte the caret stays on; on to the next byte, the selection
      // stays that byte.
      {"Shift+Right", [] { Chord({VK_SHIFT, VK_RIGHT}); }, {selection, caretState(3)}},
      {"Shift+Right", [] { Chord({VK_SHIFT, VK_RIGHT}); }, {focus(4)}},
      {"Shift+Left", [] { Chord({VK_SHIFT, VK_LEFT}); }, {focus(3)}},
      {"Shift+Left", [] { Chord({VK_SHIFT, VK_LEFT}); }, {selection, caretState(3)}},
      // The second digit changed the new byte: undone, the caret goes back to it.
      {"Ctrl+Z", [] { Chord({VK_CONTROL, 'Z'}); }, {focus(2)}},
      {"Insert: overwrite mode", [] { Chord({VK_INSERT}); }, {description, state}},
      {"Home", [] { Chord({VK_HOME}); }, {focus(1)}},
      {"typing 5 over the first digit", [] { Chord({'5'}); }, {value(1)}},
      {"Ctrl+Z", [] { Chord({VK_CONTROL, 'Z'}); }, {value(1)}},
      {"typing 6 over the first digit", [] { Chord({'6'}); }, {value(1)}},
      {"TamloUndo", [&] { Undo(); }, {value(1)}},
      {"TamloLoad of other data", [&] { Load("\x01\x02", 2); }, {name, focus(1)}},
      {"the editor loses the focus", [&] { SetFocus(top_); Pump(); }, {}},
  };
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(reader.Notices(), c.expected) << c.what;
  }
}

VARIANT Child(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// The child a VARIANT answer names; -1 for none (VT_EMPTY), -2 for anything else.
LONG ChildOf(HRESULT result, VARIANT& v) {
  const LONG child = result == S_OK && v.vt == VT_I4 ? v.lVal : v.vt == VT_EMPTY ? -1 : -2;
  VariantClear(&v);
  return child;
}

// Moving among the bytes, finding the one under a point, the selection as a
// list of children, and a reader putting the caret onto a byte.
TEST_F(Accessibility, NavigationHitTestSelectionAndTakingTheFocus) {
  Reader reader(window_, top_);
  ASSERT_TRUE(reader.Connected());
  const LRESULT centre = SendMessageA(window_, RegisterWindowMessageA("Ostrel.CellOfPosition"), 3, 1);
  POINT at{static_cast<short>(LOWORD(centre)), static_cast<short>(HIWORD(centre))};
  ClientToScreen(window_, &at);
  Chord({VK_CONTROL, 'A'});
  std::vector<LONG> got;
  LONG selected = 0;
  reader.Notices();
  reader.Do([&] {
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window_, OBJID_CLIENT, IID_IAccessible,
                               reinterpret_cast<void**>(&object));
    VARIANT v;
    VariantInit(&v);
    const struct {
      long direction;
      LONG from;
    } moves[] = {{NAVDIR_FIRSTCHILD, CHILDID_SELF}, {NAVDIR_LASTCHILD, CHILDID_SELF},
                 {NAVDIR_NEXT, 1}, {NAVDIR_PREVIOUS, 1}, {NAVDIR_DOWN, 2}, {NAVDIR_UP, 15}};
    for (const auto& m : moves) got.push_back(ChildOf(object->accNavigate(m.direction, Child(m.from), &v), v));
    got.push_back(ChildOf(object->accHitTest(at.x, at.y, &v), v));
    got.push_back(ChildOf(object->accHitTest(at.x, at.y + 2000, &v), v));
    // Everything is selected: the children one after the other.
    if (SUCCEEDED(object->get_accSelection(&v)) && v.vt == VT_UNKNOWN) {
      IEnumVARIANT* list = nullptr;
      v.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&list));
      VARIANT items[20];
      ULONG fetched = 0;
      list->Next(20, items, &fetched);
      for (ULONG i = 0; i < fetched; ++i) selected += ChildOf(S_OK, items[i]);
      list->Release();
    }
    VariantClear(&v);
    got.push_back(object->accSelect(SELFLAG_TAKEFOCUS, Child(5)) == S_OK);
    object->Release();
  });
  // First, last (the append position), next, previous (none), a row down (none:
  // one row of 16), a row up (none), the byte under the point, nothing outside.
  EXPECT_EQ(got, (std::vector<LONG>{1, 15, 2, -1, -1, -1, 4, -1, 1}));
  EXPECT_EQ(selected, 14 * 15 / 2);  // children 1 to 14
  EXPECT_EQ(reader.Read(CHILDID_SELF).Focus, 5);
  EXPECT_EQ(reader.Notices(), (std::vector<Notice>{{EVENT_OBJECT_SELECTIONWITHIN, 0},
                                                   {EVENT_OBJECT_FOCUS, 5}}));
}

// A reader may hold the object longer than the editor lives: it is then told
// that the object is no longer connected, and its last reference frees it.
TEST_F(Accessibility, TheObjectAfterTheEditorIsGone) {
  auto reader = std::make_unique<Reader>(window_, top_);
  ASSERT_TRUE(reader->Connected());
  // The same object in this thread, as a program would hold it in-process.
  IAccessible* local = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(window_, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&local)),
            S_OK);
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  EXPECT_EQ(local->get_accName(self, &name), S_OK);
  SysFreeString(name);

  // Removed during its own click (a script run from the position variable): the
  // editor lives on until the click is over, and so does its object.
  HRESULT inside = E_FAIL;
  bool ran = false;
  host.OnSet = [&](const std::string& variable) {
    if (variable != "[Pos]" || ran) return;
    ran = true;  // the removal empties [Pos] again
    if (!Remove("Rectangle1")) return;
    BSTR text = nullptr;
    inside = local->get_accName(self, &text);
    SysFreeString(text);
  };
  SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 40));
  SendMessageA(window_, WM_LBUTTONUP, 0, MAKELPARAM(80, 40));
  host.OnSet = nullptr;
  EXPECT_EQ(inside, S_OK);
  EXPECT_FALSE(IsWindow(window_));

  name = nullptr;
  EXPECT_EQ(local->get_accName(self, &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);
  long count = -1;
  EXPECT_EQ(local->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  const Reading afar = reader->Read(CHILDID_SELF);
  EXPECT_EQ(afar.Result, CO_E_OBJNOTCONNECTED);
  // Once the other program has let go, ours is the last reference.
  reader.reset();
  EXPECT_EQ(local->Release(), 0u);
}

// An editor whose window goes with its object's window: its accessible object
// is disconnected at once, though the editor itself lives on.
TEST_F(Accessibility, TheWindowGoesFirst) {
  const HWND object = CreateWindowExA(0, PlainWindowClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 300,
                                      200, top_, nullptr, GetModuleHandleA(nullptr), nullptr);
  host.ObjectWindows["Rectangle2"] = std::to_string(reinterpret_cast<uintptr_t>(object));
  ASSERT_TRUE(Create("Rectangle2"));
  const HWND editor = reinterpret_cast<HWND>(EditorOf("Rectangle2")->Handle());
  IAccessible* local = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(editor, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&local)),
            S_OK);
  DestroyWindow(object);
  long count = -1;
  EXPECT_EQ(local->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_TRUE(Remove("Rectangle2"));
  EXPECT_EQ(local->Release(), 0u);
}

}  // namespace
}  // namespace ostrel::testing
