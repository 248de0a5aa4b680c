// Helpers for the tests of the editor's data exchange under Wine: editors in real
// windows, a data object that offers what a test gives it, reading the clipboard
// from another thread as another program would, and driving the modal windows
// (the format dialog, message boxes) that open while a test waits for them.
#pragma once
#include "platform/win32/windows_api.h"

#include <ole2.h>
#include <shlobj.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hexeditor_ex/hex_editor_ex.h"

namespace ostrel::testing {

using Bytes = std::vector<uint8_t>;

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Runs `work` on a thread of its own with OLE initialised there, as another
// program would, while this thread keeps serving its windows (the clipboard asks
// the owner's thread to render).
inline void OnAnotherThread(const std::function<void()>& work) {
  struct Start {
    static DWORD WINAPI Run(void* data) {
      OleInitialize(nullptr);
      (*static_cast<const std::function<void()>*>(data))();
      OleUninitialize();
      return 0;
    }
  };
  HANDLE other = CreateThread(nullptr, 0, &Start::Run, const_cast<std::function<void()>*>(&work),
                              0, nullptr);
  ASSERT_TRUE(other);
  while (MsgWaitForMultipleObjects(1, &other, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    Pump();
  }
  CloseHandle(other);
}

inline HGLOBAL GlobalBlock(const void* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (size) memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  return block;
}

inline Bytes GlobalBytes(HGLOBAL block, size_t size) {
  const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  Bytes bytes(data, data + size);
  GlobalUnlock(block);
  return bytes;
}

// The DROPFILES block a file manager offers for `names` (ANSI).
inline Bytes FileListBlock(const std::vector<std::string>& names) {
  Bytes block(sizeof(DROPFILES), 0);
  reinterpret_cast<DROPFILES*>(block.data())->pFiles = sizeof(DROPFILES);
  for (const std::string& name : names) {
    for (char c : name) block.push_back(static_cast<uint8_t>(c));
    block.push_back(0);
  }
  block.push_back(0);
  return block;
}

// A data object that offers the formats a test gives it, in that order, each
// made fresh for every GetData.
class TestDataObject : public IDataObject {
 public:
  using Maker = std::function<STGMEDIUM()>;

  void Offer(CLIPFORMAT format, DWORD tymed, Maker make) {
    entries_.push_back({FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, tymed}, std::move(make)});
  }
  // A global block holding `bytes`.
  void OfferBlock(CLIPFORMAT format, const Bytes& bytes) {
    Offer(format, TYMED_HGLOBAL, [bytes] {
      STGMEDIUM medium{};
      medium.tymed = TYMED_HGLOBAL;
      medium.hGlobal = GlobalBlock(bytes.data(), bytes.size());
      return medium;
    });
  }
  size_t Count() const { return entries_.size(); }
  int Gets() const { return gets_; }
  // 1 when every reference taken on it was given back.
  ULONG References() const { return references_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack; the counts only check the balance.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    for (auto& [offered, make] : entries_) {
      if (offered.cfFormat == format->cfFormat && (offered.tymed & format->tymed)) {
        ++gets_;
        *medium = make();
        return S_OK;
      }
    }
    return DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    for (auto& entry : entries_) {
      if (entry.first.cfFormat == format->cfFormat) return S_OK;
    }
    return DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** list) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (auto& entry : entries_) formats.push_back(entry.first);
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(formats.size()), formats.data(), list);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  std::vector<std::pair<FORMATETC, Maker>> entries_;
  ULONG references_ = 1;
  int gets_ = 0;
};

// Calls `step` every 20 ms on this thread (also inside modal loops) until it
// answers true, for as long as the object lives.
class Watcher {
 public:
  explicit Watcher(std::function<bool()> step) : step_(std::move(step)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &Watcher::Tick);
  }
  ~Watcher() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ && !current_->done_ && !current_->busy_) {
      current_->busy_ = true;  // a step that opens a modal loop itself
      current_->done_ = current_->step_();
      current_->busy_ = false;
    }
  }

  std::function<bool()> step_;
  UINT_PTR timer_ = 0;
  bool done_ = false;
  bool busy_ = false;
  static inline Watcher* current_ = nullptr;
};

// The shown top-level window of this thread with that caption, or null.
inline HWND FindThreadWindow(const wchar_t* caption) {
  struct Search {
    const wchar_t* caption;
    HWND found;
    static BOOL CALLBACK Visit(HWND window, LPARAM data) {
      auto* search = reinterpret_cast<Search*>(data);
      wchar_t text[128] = {};
      GetWindowTextW(window, text, 128);
      if (!IsWindowVisible(window) || wcscmp(text, search->caption) != 0) return TRUE;
      search->found = window;
      return FALSE;
    }
  } search{caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &Search::Visit, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Closes the component library's error box once it opens, keeping its message.
class ErrorBoxAnswer {
 public:
  ErrorBoxAnswer() : watcher_([this] { return Step(); }) {}
  bool Seen() const { return seen_; }
  const std::wstring& Message() const { return message_; }
  // Lets the box come and go (at most a second).
  void Wait() {
    for (int i = 0; i < 100 && !seen_; ++i) {
      Sleep(10);
      Pump();
    }
  }

 private:
  bool Step() {
    HWND box = FindThreadWindow(L"Error");
    if (!box) return false;
    EnumChildWindows(box, &ErrorBoxAnswer::Collect, reinterpret_cast<LPARAM>(this));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    seen_ = true;
    return true;
  }
  static BOOL CALLBACK Collect(HWND child, LPARAM self) {
    wchar_t cls[32] = {}, text[1024] = {};
    GetClassNameW(child, cls, 32);
    GetWindowTextW(child, text, 1024);
    if (_wcsicmp(cls, L"Static") == 0 && text[0]) reinterpret_cast<ErrorBoxAnswer*>(self)->message_ = text;
    return TRUE;
  }

  bool seen_ = false;
  std::wstring message_;
  Watcher watcher_;
};

// Wide text of an 8-bit (ASCII) one.
inline std::wstring WideOf(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// One shown top-level window for the whole program (destroying one under Wine
// costs time); each test gets a fresh child of it to hold its editors.
class EditorWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    cls.lpszClassName = L"OstrelExchangeTest";
    RegisterClassW(&cls);
    top_ = CreateWindowExW(0, cls.lpszClassName, L"exchange test",
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr,
                           cls.hInstance, nullptr);
  }
  void SetUp() override {
    ASSERT_TRUE(top_);
    parent_ = CreateWindowExW(0, L"OstrelExchangeTest", L"", WS_CHILD | WS_VISIBLE, 0, 0, 880,
                              660, top_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(parent_);
    SetForegroundWindow(top_);
  }
  void TearDown() override {
    editors_.clear();
    if (IsWindow(parent_)) DestroyWindow(parent_);
    Pump();
  }

  // A new editor in a window of its own inside the test's parent, holding `data`.
  THexEditorEx& NewEditor(const Bytes& data, int left = 0, int top = 0) {
    auto editor = std::make_unique<THexEditorEx>();
    editor->SetBounds(left, top, 420, 300);
    editor->SetParentWindow(reinterpret_cast<platform::WindowHandle>(parent_));
    editor->NewFile("C:\\dir\\data.dat");
    if (!data.empty()) editor->InsertBytes(data.data(), static_cast<int32_t>(data.size()), 0);
    editor->ResetUndo();
    editor->SetModified(false);
    editors_.push_back(std::move(editor));
    Pump();
    return *editors_.back();
  }
  static Bytes DataOf(const THexEditorEx& editor) {
    const uint8_t* p = editor.DataPointer();
    return p ? Bytes(p, p + editor.DataSize()) : Bytes();
  }
  // Frees an editor made by NewEditor.
  void Free(THexEditorEx& editor) {
    for (auto it = editors_.begin(); it != editors_.end(); ++it) {
      if (it->get() == &editor) {
        editors_.erase(it);
        return;
      }
    }
  }

  static inline HWND top_ = nullptr;
  HWND parent_ = nullptr;
  std::vector<std::unique_ptr<THexEditorEx>> editors_;
};

}  // namespace ostrel::testing
