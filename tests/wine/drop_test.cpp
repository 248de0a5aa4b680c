// Drag and drop under Wine: drops through the drop target the editor registered
// for its window, with data objects the test makes; the editor's own drag run by
// real mouse input, within the editor and out to another window; the
// registration following the window.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "ole_test_support.h"
#include "tests/shared/temp_folders.h"

namespace ostrel::testing {
namespace {

IDropTarget* RegisteredTarget(HWND window) {
  return static_cast<IDropTarget*>(GetPropW(window, L"OleDropTargetInterface"));
}

HWND WindowOf(const THexEditorEx& editor) { return reinterpret_cast<HWND>(editor.Handle()); }

// The screen point in the middle of a byte's first hex digit.
POINT PointOf(THexEditorEx& editor, int32_t position) {
  TGridCoord cell = editor.CellAtPosition(position, false);
  platform::Rect r = editor.CellRect(cell.X, cell.Y);
  POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  ClientToScreen(WindowOf(editor), &p);
  return p;
}

POINTL Screen(POINT p) { return {p.x, p.y}; }

// Mouse input at a screen point: the position travels with each event, so that
// an event never takes the place of one sent before it.
void SendMouse(POINT p, DWORD flags) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = (p.x * 65536 + width - 1) / width;
  input.mi.dy = (p.y * 65536 + height - 1) / height;
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}
void MouseTo(POINT p) { SendMouse(p, 0); }
void LeftButton(POINT p, bool down) {
  SendMouse(p, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
}

// Lets injected input arrive and be handled, until `done` (at most a second).
void SettleUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 100 && !done(); ++i) {
    Sleep(10);
    Pump();
  }
}

bool CursorAt(POINT p) {
  POINT now{};
  GetCursorPos(&now);
  return now.x == p.x && now.y == p.y;
}

// Presses the left button at `from` on the editor, drags to `to` in steps once
// the editor's drag has started, and releases there. The drag runs its modal
// loop meanwhile; the steps come from a timer inside that loop. Wine moves the
// pointer and takes the button a little after the input is sent, so each step
// waits for the last to arrive. (No key can be held through it: Wine takes the
// modifier keys from the X server again with every mouse movement, and under
// Xvfb none is held there.)
void DragWithMouse(THexEditorEx& editor, POINT from, POINT to) {
  MouseTo(from);
  SettleUntil([&] { return CursorAt(from); });
  LeftButton(from, true);
  SettleUntil([&] { return editor.DragPending(); });
  ASSERT_TRUE(editor.DragPending());
  int step = 0, waited = 0, atTarget = 0;
  bool released = false;
  Watcher steps([&] {
    if (step == 0 && !editor.Dragging()) {
      // Past the drag threshold, inside the selection, until the drag starts.
      ++waited;
      MouseTo({from.x + (waited % 2 ? 6 : 9), from.y});
      return waited >= 100;
    }
    const int part = std::min(++step, 6);
    MouseTo({from.x + (to.x - from.x) * part / 6, from.y + (to.y - from.y) * part / 6});
    // Released once the pointer has been on the target for a while.
    if (part < 6 || !CursorAt(to) || ++atTarget < 3) return false;
    LeftButton(to, false);
    released = true;
    return true;
  });
  for (DWORD until = GetTickCount() + 5000; !released && GetTickCount() < until;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  EXPECT_TRUE(released) << "the drag did not start";
  SettleUntil([&] { return !editor.Dragging(); });
  SettleUntil([] { return GetAsyncKeyState(VK_LBUTTON) >= 0; });
}

// The editor's own block holding `bytes`, as another editor's data object has it.
Bytes EditorBlock(const Bytes& bytes) {
  Bytes block = {0x4D, 0x50, 0x54, 0x48, 0x01, 0x00, 0x01, 0x00,
                 static_cast<uint8_t>(bytes.size()), 0, 0, 0};
  for (uint8_t b : bytes) block.push_back(b);
  return block;
}

// A window of another program that takes drops: it answers with `effect`, and
// can report a different performed effect through the data object.
class OtherWindow : public IDropTarget {
 public:
  DWORD effect = DROPEFFECT_MOVE;
  DWORD performed = DROPEFFECT_NONE;  // reported through SetData when not none
  Bytes received;                     // the editor's block it was given

  explicit OtherWindow(HWND parent) {
    window_ = CreateWindowExW(0, L"OstrelExchangeTest", L"", WS_CHILD | WS_VISIBLE, 440, 320,
                              300, 200, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(RegisterDragDrop(window_, this), S_OK);
  }
  ~OtherWindow() {
    RevokeDragDrop(window_);
    DestroyWindow(window_);
  }
  POINT Middle() const {
    POINT p{150, 100};
    ClientToScreen(window_, &p);
    return p;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* e) override {
    *e = effect;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* e) override {
    *e = effect;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* e) override {
    FORMATETC request{ClipFormats().CF_EDITOR, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&request, &medium) == S_OK) {
      received = GlobalBytes(medium.hGlobal, GlobalSize(medium.hGlobal));
      ReleaseStgMedium(&medium);
    }
    if (performed != DROPEFFECT_NONE) {
      FORMATETC report{ClipFormats().CF_PERFORMEDDROPEFFECT, nullptr, DVASPECT_CONTENT, -1,
                       TYMED_HGLOBAL};
      STGMEDIUM value{};
      value.tymed = TYMED_HGLOBAL;
      value.hGlobal = GlobalBlock(&performed, sizeof performed);
      if (data->SetData(&report, &value, TRUE) != S_OK) ReleaseStgMedium(&value);
    }
    *e = effect;
    return S_OK;
  }

 private:
  HWND window_;
};

class Drop : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    OleInitialize(nullptr);  // the host's, for the test's own drop targets
  }
  void TearDown() override {
    EditorWindowTest::TearDown();
    OleUninitialize();
  }
  // An editor with drag and drop on and its registered drop target.
  THexEditorEx& DropEditor(const Bytes& data, IDropTarget*& target) {
    THexEditorEx& editor = NewEditor(data);
    editor.SetOleDragDrop(true);
    target = RegisteredTarget(WindowOf(editor));
    EXPECT_NE(target, nullptr);
    return editor;
  }
};

Bytes Ten() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }

TEST_F(Drop, EnterOverAndDropAnswerWithTheEffectForTheKeys) {
  IDropTarget* target = nullptr;
  THexEditorEx& editor = DropEditor(Ten(), target);
  ASSERT_TRUE(target);
  TestDataObject block, files, foreign;
  block.OfferBlock(ClipFormats().CF_EDITOR, EditorBlock({0xAA}));
  files.OfferBlock(CF_HDROP, Bytes(sizeof(DROPFILES) + 2, 0));
  foreign.OfferBlock(RegisterClipboardFormatA("Ostrel Test Nothing"), {1});
  struct Case {
    const char* name;
    TestDataObject* data;
    DWORD keys;
    HRESULT enter;
    DWORD effect;
  } cases[] = {
      {"plain", &block, MK_LBUTTON, S_OK, DROPEFFECT_COPY},
      {"Ctrl", &block, MK_LBUTTON | MK_CONTROL, S_OK, DROPEFFECT_COPY},
      {"Shift", &block, MK_LBUTTON | MK_SHIFT, S_OK, DROPEFFECT_MOVE},
      {"files", &files, MK_LBUTTON, S_OK, DROPEFFECT_COPY},
      {"files with Shift", &files, MK_LBUTTON | MK_SHIFT, S_OK, DROPEFFECT_LINK},
      {"nothing accepted", &foreign, MK_LBUTTON, S_FALSE, DROPEFFECT_NONE},
  };
  const POINTL at = Screen(PointOf(editor, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragEnter(c.data, c.keys, at, &effect), c.enter);
    EXPECT_EQ(effect, c.effect);
    if (c.enter == S_OK) {
      EXPECT_TRUE(editor.DropMarkerVisible());
      EXPECT_EQ(editor.DropPosition(), 3);
      effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
      EXPECT_EQ(target->DragOver(c.keys, Screen(PointOf(editor, 5)), &effect), S_OK);
      EXPECT_EQ(effect, c.effect);
      EXPECT_EQ(editor.DropPosition(), 5);
    } else {
      // Data refused on entry is refused all the way over the editor: no marker,
      // no cursor that promises a drop.
      effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
      EXPECT_EQ(target->DragOver(c.keys, Screen(PointOf(editor, 5)), &effect), S_OK);
      EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
      EXPECT_FALSE(editor.DropMarkerVisible());
    }
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_FALSE(editor.DropMarkerVisible());
    EXPECT_EQ(editor.DropPosition(), -1);
  }
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->Drop(&foreign, MK_LBUTTON, at, &effect), S_FALSE);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  target->DragEnter(&block, MK_LBUTTON, at, &effect);
  EXPECT_EQ(target->Drop(&block, MK_LBUTTON, at, &effect), S_OK);
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 2, 0xAA, 3, 4, 5, 6, 7, 8, 9}));
  // The target kept no reference on what was dragged over it.
  for (TestDataObject* data : {&block, &files, &foreign}) EXPECT_EQ(data->References(), 1u);
}

TEST_F(Drop, BytesGoBeforeTheSelectionWhenDroppedOnItAndAfterTheEndBeyondIt) {
  IDropTarget* target = nullptr;
  THexEditorEx& editor = DropEditor(Ten(), target);
  ASSERT_TRUE(target);
  editor.SetSelStart(4);
  editor.SetSelEnd(7);
  TestDataObject block;
  block.OfferBlock(ClipFormats().CF_EDITOR, EditorBlock({0xAA, 0xBB}));
  DWORD effect = DROPEFFECT_COPY;
  ASSERT_EQ(target->DragEnter(&block, MK_LBUTTON, Screen(PointOf(editor, 6)), &effect), S_OK);
  EXPECT_EQ(editor.DropPosition(), 4);  // the marker snaps to the selection's start
  ASSERT_EQ(target->Drop(&block, 0, Screen(PointOf(editor, 6)), &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 2, 3, 0xAA, 0xBB, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(editor.UndoDescription(), "Data Dropped");
  EXPECT_FALSE(editor.DropMarkerVisible());

  // Past the last byte in the last row: after the last byte.
  const POINTL past = Screen(PointOf(editor, 14));
  ASSERT_EQ(target->DragEnter(&block, MK_LBUTTON, past, &effect), S_OK);
  EXPECT_EQ(editor.DropPosition(), 12);
  ASSERT_EQ(target->Drop(&block, 0, past, &effect), S_OK);
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 2, 3, 0xAA, 0xBB, 4, 5, 6, 7, 8, 9, 0xAA, 0xBB}));
  EXPECT_EQ(editor.CursorStackDepth(), 0u);
}

TEST_F(Drop, DroppedFilesGiveTheFirstFilesContentsOrEveryNameWithShift) {
  const std::string dir = testing_files::MakeTempDir("drop_files");
  const std::string a = testing_files::JoinPath(dir, "a.bin"), b = testing_files::JoinPath(dir, "b");
  std::ofstream(a, std::ios::binary).write("A\0", 2);
  std::ofstream(b, std::ios::binary).write("B", 1);
  TestDataObject files;
  files.OfferBlock(CF_HDROP, FileListBlock({a, b}));

  IDropTarget* target = nullptr;
  THexEditorEx& editor = DropEditor({}, target);
  ASSERT_TRUE(target);
  const POINTL at = Screen(PointOf(editor, 0));
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&files, MK_LBUTTON, at, &effect);
  ASSERT_EQ(target->Drop(&files, 0, at, &effect), S_OK);
  EXPECT_EQ(DataOf(editor), Bytes({'A', 0}));

  Bytes names;
  for (const std::string& name : {a, b}) {
    for (char c : name) names.push_back(static_cast<uint8_t>(c));
    names.push_back(0);
  }
  target->DragEnter(&files, MK_LBUTTON | MK_SHIFT, at, &effect);
  ASSERT_EQ(target->Drop(&files, MK_SHIFT, at, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_LINK));
  Bytes expected = names;
  expected.push_back('A');
  expected.push_back(0);
  EXPECT_EQ(DataOf(editor), expected);
  testing_files::RemoveTempDir(dir);
}

TEST_F(Drop, AFileThatCannotBeOpenedIsShownInTheErrorBoxAndNothingIsDropped) {
  const std::string dir = testing_files::MakeTempDir("drop_missing");
  const std::string missing = testing_files::JoinPath(dir, "missing.bin");
  TestDataObject files;
  files.OfferBlock(CF_HDROP, FileListBlock({missing}));
  IDropTarget* target = nullptr;
  THexEditorEx& editor = DropEditor({1, 2}, target);
  ASSERT_TRUE(target);

  ErrorBoxAnswer box;
  const POINTL at = Screen(PointOf(editor, 1));
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&files, MK_LBUTTON, at, &effect);
  EXPECT_EQ(target->Drop(&files, 0, at, &effect), E_FAIL);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  const std::wstring expected = WideOf("Cannot open file \"" + missing + "\". ");
  EXPECT_EQ(box.Message().substr(0, expected.size()), expected);
  EXPECT_EQ(DataOf(editor), Bytes({1, 2}));
  EXPECT_FALSE(editor.DropMarkerVisible());
  testing_files::RemoveTempDir(dir);
}

// The host removes the editor while the error box of a failed drop is open (its
// message loop runs the host's timers): the drop still answers when the box
// closes. The system holds the target for the whole drop, as the test does.
TEST_F(Drop, AnEditorRemovedWhileTheDropShowsItsErrorLeavesTheDropToAnswer) {
  const std::string dir = testing_files::MakeTempDir("drop_removed");
  TestDataObject files;
  files.OfferBlock(CF_HDROP, FileListBlock({testing_files::JoinPath(dir, "missing.bin")}));
  IDropTarget* target = nullptr;
  THexEditorEx& editor = DropEditor({1, 2}, target);
  ASSERT_TRUE(target);
  target->AddRef();
  const POINTL at = Screen(PointOf(editor, 1));
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&files, MK_LBUTTON, at, &effect);
  bool removed = false;
  Watcher host([&] {
    HWND box = FindThreadWindow(L"Error");
    if (!box) return false;
    Free(editor);
    removed = true;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return true;
  });
  EXPECT_EQ(target->Drop(&files, 0, at, &effect), E_FAIL);
  EXPECT_TRUE(removed);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // Gone with the editor, the target answers no more drags.
  effect = DROPEFFECT_COPY;
  EXPECT_NE(target->DragEnter(&files, MK_LBUTTON, at, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  target->Release();
  testing_files::RemoveTempDir(dir);
}

TEST_F(Drop, AnEditorThatRefusesTheSizeChangeDropsNothingSoTheSourceKeepsItsBytes) {
  IDropTarget* target = nullptr;
  THexEditorEx& editor = DropEditor(Ten(), target);
  ASSERT_TRUE(target);
  editor.SetNoSizeChange(true);
  TestDataObject block;
  block.OfferBlock(ClipFormats().CF_EDITOR, EditorBlock({0xAA}));
  const POINTL at = Screen(PointOf(editor, 2));
  DWORD effect = DROPEFFECT_MOVE;
  target->DragEnter(&block, MK_LBUTTON | MK_SHIFT, at, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
  EXPECT_EQ(target->Drop(&block, MK_SHIFT, at, &effect), E_FAIL);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(DataOf(editor), Ten());
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(Drop, TheRegistrationFollowsTheWindow) {
  THexEditorEx& editor = NewEditor(Ten());
  HWND first = WindowOf(editor);
  EXPECT_EQ(RegisteredTarget(first), nullptr);
  editor.SetOleDragDrop(true);
  IDropTarget* target = RegisteredTarget(first);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(editor.DropTarget()->Active());

  // A new parent makes a new window: the target goes with it.
  HWND other = CreateWindowExW(0, L"OstrelExchangeTest", L"", WS_CHILD | WS_VISIBLE, 0, 0, 500,
                               400, top_, nullptr, GetModuleHandleW(nullptr), nullptr);
  editor.SetParentWindow(reinterpret_cast<platform::WindowHandle>(other));
  HWND second = WindowOf(editor);
  ASSERT_TRUE(IsWindow(second));
  EXPECT_NE(second, first);
  EXPECT_EQ(RegisteredTarget(second), target);

  editor.SetOleDragDrop(false);
  EXPECT_EQ(RegisteredTarget(second), nullptr);
  EXPECT_FALSE(editor.DropTarget()->Active());
  editor.SetOleDragDrop(true);
  EXPECT_EQ(RegisteredTarget(second), target);
  // The window goes with its parent, and the registration with it; a new
  // window is registered again.
  DestroyWindow(other);
  EXPECT_FALSE(editor.HandleAllocated());
  EXPECT_FALSE(editor.DropTarget()->Active());
  editor.SetParentWindow(reinterpret_cast<platform::WindowHandle>(parent_));
  EXPECT_EQ(RegisteredTarget(WindowOf(editor)), target);
}

TEST_F(Drop, DraggingTheSelectionWithinTheEditorMovesItAsOneUndoStep) {
  THexEditorEx& editor = NewEditor(Ten());
  editor.SetOleDragDrop(true);
  editor.SetSelStart(2);
  editor.SetSelEnd(3);
  DragWithMouse(editor, PointOf(editor, 2), PointOf(editor, 6));
  EXPECT_EQ(DataOf(editor), Bytes({0, 1, 4, 5, 2, 3, 6, 7, 8, 9}));
  EXPECT_EQ(editor.UndoDescription(), "Data Moved");
  EXPECT_FALSE(editor.Dragging());
  EXPECT_FALSE(editor.MovedWithinSelf());
  EXPECT_FALSE(editor.DropMarkerVisible());
  editor.Undo();
  EXPECT_EQ(DataOf(editor), Ten());
  EXPECT_FALSE(editor.CanUndo());
}

TEST_F(Drop, AMoveToAnotherWindowRemovesTheSelectionUnlessItReportsACopy) {
  struct Case {
    const char* name;
    DWORD effect, performed;
    bool readOnly, noSizeChange;
    Bytes after;
  } cases[] = {
      {"move", DROPEFFECT_MOVE, DROPEFFECT_NONE, false, false, {0, 1, 4, 5, 6, 7, 8, 9}},
      {"copy", DROPEFFECT_COPY, DROPEFFECT_NONE, false, false, Ten()},
      {"move reported as a copy", DROPEFFECT_MOVE, DROPEFFECT_COPY, false, false, Ten()},
      {"copy reported as a move", DROPEFFECT_COPY, DROPEFFECT_MOVE, false, false, {0, 1, 4, 5, 6, 7, 8, 9}},
      {"move out of a read-only view", DROPEFFECT_MOVE, DROPEFFECT_NONE, true, false, {0, 1, 4, 5, 6, 7, 8, 9}},
      {"move out of a fixed size", DROPEFFECT_MOVE, DROPEFFECT_NONE, false, true, Ten()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THexEditorEx& editor = NewEditor(Ten());
    editor.SetOleDragDrop(true);
    editor.SetSelStart(2);
    editor.SetSelEnd(3);
    editor.SetReadOnlyView(c.readOnly);
    editor.SetNoSizeChange(c.noSizeChange);
    OtherWindow other(parent_);
    other.effect = c.effect;
    other.performed = c.performed;
    DragWithMouse(editor, PointOf(editor, 2), other.Middle());
    EXPECT_EQ(other.received, EditorBlock({2, 3}));
    EXPECT_EQ(DataOf(editor), c.after);
    if (c.after.size() == 8) {
      EXPECT_EQ(editor.UndoDescription(), "Remove Data");
    }
    EXPECT_FALSE(editor.Dragging());
    Free(editor);
  }
}

}  // namespace
}  // namespace ostrel::testing
