/*
 * Serves the editor window's client area to screen readers through IAccessible. NewControl builds
 * a THexAccessible from the editor and the system's standard client object, then wraps it in a
 * TAccessibleControl; that wrapper answers the window's object request, and destroying it
 * disconnects and releases the object. Apart from the put_ methods, each IAccessible method runs
 * through AskEditor: it refuses once the object is disconnected and turns exceptions into
 * HRESULTs. Methods that take a child also go through Ask, which checks the child id first. Child
 * ids are byte positions plus one, so CHILDID_SELF (0) is the table itself. Questions about the
 * window as a whole (its parent, its own location, its system state bits, navigation out of it) go
 * to the standard object when there is one.
 */
#include "hexeditor_ex/win32/hex_accessible.h"

#include <new>
#include <string>

#include "hexeditor_ex/hex_editor_ex.h"
#include "platform/control_window.h"

namespace ostrel::win32 {

namespace {

// Outputs are emptied before any early return, so a failed or refused call still leaves a defined
// VARIANT.
void SetEmpty(VARIANT* v) {
  VariantInit(v);
  v->vt = VT_EMPTY;
}

// Serves for child ids and also for role and state values, which are VT_I4 as well.
void SetChild(VARIANT* v, LONG child) {
  VariantInit(v);
  v->vt = VT_I4;
  v->lVal = child;
}

// The editor's texts are in the system's ANSI code page, as it shows them. An
// empty text is no text: S_FALSE and null.
HRESULT TextResult(const std::string& text, BSTR* out) {
  *out = nullptr;
  // The output stays null on this path, so an empty name or value reaches the reader as no text.
  if (text.empty()) return S_FALSE;
  // First pass only measures the UTF-16 length; for example "0A" measures 2.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  // SysAllocStringLen with a null source allocates `length` characters plus the terminator,
  // uninitialised; the second conversion fills them.
  BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (!result) return E_OUTOFMEMORY;
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
  *out = result;
  return S_OK;
}

// The selected bytes as children, one after the other, made as they are asked for.
class TChildRange : public TComObject<IEnumVARIANT, &IID_IEnumVARIANT> {
 public:
  // `next` is an offset from `first`, so Clone can reproduce the position. For example, a range
  // 5..9 standing at 7 is cloned with offset 2.
  TChildRange(LONG first, LONG last, LONG next = 0) : first_(first), last_(last), next_(first + next) {}

  // Hands out consecutive ids until `count` is reached or the range ends. For example, with range
  // 5..7, Next(5) gives 5, 6 and 7, sets fetched to 3 and answers S_FALSE.
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
    if (!items) return E_POINTER;
    ULONG given = 0;
    for (; given < count && next_ <= last_; ++given) SetChild(&items[given], next_++);
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    // Ids still to come. For example, last 7 and next 6 give 2: skipping 2 answers S_OK, while
    // skipping 3 exhausts the range and answers S_FALSE.
    const LONG left = last_ + 1 - next_;
    if (count > static_cast<ULONG>(left)) {
      next_ = last_ + 1;
      return S_FALSE;
    }
    next_ += static_cast<LONG>(count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = first_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
    if (!copy) return E_POINTER;
    *copy = new (std::nothrow) TChildRange(first_, last_, next_ - first_);
    return *copy ? S_OK : E_OUTOFMEMORY;
  }

 private:
  LONG first_, last_, next_;
};

class TAccessibleControl final : public TAccessibleObject {
 public:
  // Takes over the one reference the caller of the constructor held.
  explicit TAccessibleControl(THexAccessible* object) : object_(object) {}
  // Disconnects before releasing, so a reader that still holds the object gets
  // CO_E_OBJNOTCONNECTED instead of reaching a freed editor.
  ~TAccessibleControl() override {
    object_->Disconnect();
    object_->Release();
  }
  TAccessibleControl(const TAccessibleControl&) = delete;
  TAccessibleControl& operator=(const TAccessibleControl&) = delete;

  intptr_t Answer(uintptr_t wParam) override {
    // LresultFromObject adds its own reference for the requesting client; `object_` keeps the
    // control's reference.
    return LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object_));
  }

 private:
  THexAccessible* object_;  // one reference
};

}  // namespace

// Answers null when the editor has no window yet or allocation fails. A failed standard object is
// tolerated: the methods that need it answer S_FALSE.
std::unique_ptr<TAccessibleObject> THexAccessible::NewControl(THexEditorEx& editor) {
  HWND window = reinterpret_cast<HWND>(editor.Handle());
  if (!window) return nullptr;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard))))
    standard = nullptr;
  auto* object = new (std::nothrow) THexAccessible(editor, window, standard);
  if (!object) {
    // The object would have taken over this reference, so it is released here when the object
    // could not be made.
    if (standard) standard->Release();
    return nullptr;
  }
  return std::make_unique<TAccessibleControl>(object);
}

// The pointer is cleared before Release, so a second Disconnect (for example from the destructor
// after the control's) releases nothing.
void THexAccessible::Disconnect() {
  editor_ = nullptr;
  if (IAccessible* standard = standard_) {
    standard_ = nullptr;
    standard->Release();
  }
}

// IAccessible derives from IDispatch, so an IDispatch request gets this same object; every other
// id goes to TComObject.
HRESULT THexAccessible::QueryInterface(REFIID iid, void** object) {
  if (object && IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  return TComObject::QueryInterface(iid, object);
}

template <class Query>
HRESULT THexAccessible::AskEditor(Query&& query) {
  if (!editor_) return CO_E_OBJNOTCONNECTED;
  // A query that moves the focus hands control to other windows; an editor
  // removed meanwhile must outlive the query.
  platform::ControlInUse inUse;
  try {
    // Catching here keeps exceptions from crossing the COM boundary: bad_alloc becomes
    // E_OUTOFMEMORY and anything else becomes E_FAIL.
    return query(*editor_);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

template <class Query>
HRESULT THexAccessible::Ask(const VARIANT& child, Query&& query) {
  return AskEditor([&](THexEditorEx& editor) -> HRESULT {
    // Only VT_I4 ids are accepted. CHILDID_SELF always passes; any other id must be a child the
    // editor accepts.
    if (child.vt != VT_I4) return E_INVALIDARG;
    const LONG id = child.lVal;
    if (id != CHILDID_SELF && !editor.IsAccessibleChild(id)) return E_INVALIDARG;
    return query(editor, id);
  });
}

// No type information is offered, which is why GetTypeInfo, GetIDsOfNames and Invoke answer
// E_NOTIMPL.
HRESULT THexAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT THexAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT THexAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT THexAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                               UINT*) {
  return E_NOTIMPL;
}

HRESULT THexAccessible::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  return AskEditor([&](THexEditorEx&) {
    // Without a standard object there is no parent: S_FALSE with a null result.
    return standard_ ? standard_->get_accParent(parent) : S_FALSE;
  });
}

HRESULT THexAccessible::get_accChildCount(long* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return AskEditor([&](THexEditorEx& editor) {
    *count = editor.AccessibleChildCount();
    return S_OK;
  });
}

// The bytes are simple children: they have no object of their own.
HRESULT THexAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The table itself is not a child object (E_INVALIDARG); a byte answers S_FALSE with null, the
  // answer for a simple element.
  return Ask(child, [](THexEditorEx&, LONG id) { return id == CHILDID_SELF ? E_INVALIDARG : S_FALSE; });
}

template <class Text>
HRESULT THexAccessible::AskText(const VARIANT& child, BSTR* out, Text&& text) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // `out` is nulled beforehand, so a refused child or a failed query leaves no string behind.
  return Ask(child, [&](THexEditorEx& editor, LONG id) { return TextResult(text(editor, id), out); });
}

HRESULT THexAccessible::get_accName(VARIANT child, BSTR* name) {
  return AskText(child, name, [](THexEditorEx& editor, LONG id) { return editor.AccessibleName(id); });
}

HRESULT THexAccessible::get_accValue(VARIANT child, BSTR* value) {
  return AskText(child, value, [](THexEditorEx& editor, LONG id) { return editor.AccessibleValue(id); });
}

HRESULT THexAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return AskText(child, description,
                 [](THexEditorEx& editor, LONG id) { return editor.AccessibleDescription(id); });
}

// A table of cells, as the grid shows the bytes.
HRESULT THexAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  SetEmpty(role);
  return Ask(child, [&](THexEditorEx&, LONG id) {
    SetChild(role, id == CHILDID_SELF ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_CELL);
    return S_OK;
  });
}

HRESULT THexAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  SetEmpty(state);
  return Ask(child, [&](THexEditorEx& editor, LONG id) -> HRESULT {
    const uint32_t own = editor.AccessibleState(id);
    // Read-only applies to both the table and the bytes. The table adds the system's bits for the
    // window, while bytes build their own bits from the editor's flags.
    LONG bits = (own & THexEditorEx::asReadOnly) ? STATE_SYSTEM_READONLY : 0;
    if (id == CHILDID_SELF) {
      // Focusable, focused, invisible and the like, as the system knows the window.
      VARIANT system;
      VariantInit(&system);
      // Only a VT_I4 answer is merged; VariantClear frees whatever the standard object returned in
      // any case.
      if (standard_ && SUCCEEDED(standard_->get_accState(child, &system)) && system.vt == VT_I4)
        bits |= system.lVal;
      VariantClear(&system);
    } else {
      bits |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
      if (own & THexEditorEx::asFocused) bits |= STATE_SYSTEM_FOCUSED;
      if (own & THexEditorEx::asSelected) bits |= STATE_SYSTEM_SELECTED;
      // A byte outside the view is reported both offscreen and invisible.
      if (own & THexEditorEx::asOffscreen) bits |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    }
    SetChild(state, bits);
    return S_OK;
  });
}

HRESULT THexAccessible::get_accHelp(VARIANT child, BSTR* help) {
  if (!help) return E_POINTER;
  *help = nullptr;
  // Validating the child first keeps a bad id at E_INVALIDARG; a valid one gets S_FALSE with no
  // help.
  return Ask(child, [](THexEditorEx&, LONG) { return S_FALSE; });
}

HRESULT THexAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  if (!file || !topic) return E_POINTER;
  *file = nullptr;
  *topic = 0;
  return Ask(child, [](THexEditorEx&, LONG) { return S_FALSE; });
}

HRESULT THexAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (!shortcut) return E_POINTER;
  *shortcut = nullptr;
  return Ask(child, [](THexEditorEx&, LONG) { return S_FALSE; });
}

// The caret's byte while the editor has the focus.
HRESULT THexAccessible::get_accFocus(VARIANT* child) {
  if (!child) return E_POINTER;
  SetEmpty(child);
  return AskEditor([&](THexEditorEx& editor) {
    // Without the focus the answer is S_FALSE with an empty VARIANT.
    if (!editor.Focused()) return S_FALSE;
    SetChild(child, editor.AccessibleCaretChild());
    return S_OK;
  });
}

HRESULT THexAccessible::get_accSelection(VARIANT* children) {
  if (!children) return E_POINTER;
  SetEmpty(children);
  return AskEditor([&](THexEditorEx& editor) -> HRESULT {
    // An anchor of -1 means no selection. Otherwise positions become ids by adding one: positions
    // 4..4 give the single child 5 as VT_I4, and positions 4..9 give an enumerator over 5..10 as
    // VT_UNKNOWN.
    if (editor.SelAnchor() == -1) return S_FALSE;
    const LONG first = editor.SelFirst() + 1, last = editor.SelLast() + 1;
    if (first == last) {
      SetChild(children, first);
      return S_OK;
    }
    auto* range = new (std::nothrow) TChildRange(first, last);
    if (!range) return E_OUTOFMEMORY;
    children->vt = VT_UNKNOWN;
    children->punkVal = range;
    return S_OK;
  });
}

HRESULT THexAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  *action = nullptr;
  return Ask(child, [](THexEditorEx&, LONG) { return S_FALSE; });
}

// A reader may put the caret onto a byte; the selection stays the editor's.
HRESULT THexAccessible::accSelect(long flags, VARIANT child) {
  return Ask(child, [&](THexEditorEx& editor, LONG id) -> HRESULT {
    // Only a bare SELFLAG_TAKEFOCUS on a byte is honoured; combined flags, or the table itself,
    // get DISP_E_MEMBERNOTFOUND.
    if (id == CHILDID_SELF || flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
    editor.Window().SetFocus();
    // Id minus one is the position. The second argument is true when the current column is beyond
    // HexColumnCount() + 2; with 16 hex columns that means column 19 and up.
    editor.MoveCaretToPosition(id - 1, editor.Col() > editor.HexColumnCount() + 2);
    editor.AnnounceAccessibleChanges();
    return S_OK;
  });
}

HRESULT THexAccessible::accLocation(long* left, long* top, long* width, long* height,
                                    VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  return Ask(child, [&](THexEditorEx& editor, LONG id) -> HRESULT {
    // The table's own rectangle comes from the standard object. A byte's cell is client-relative,
    // so only its top-left corner is converted to screen coordinates; an empty cell gives S_FALSE
    // with zeros.
    if (id == CHILDID_SELF)
      return standard_ ? standard_->accLocation(left, top, width, height, child) : S_FALSE;
    const platform::Rect cell = editor.AccessibleLocation(id);
    if (cell.Empty()) return S_FALSE;
    POINT corner{cell.Left, cell.Top};
    ClientToScreen(window_, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = cell.Width();
    *height = cell.Height();
    return S_OK;
  });
}

// Among the bytes: next and previous, left and right, and a row up or down.
HRESULT THexAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  SetEmpty(end);
  return Ask(start, [&](THexEditorEx& editor, LONG id) -> HRESULT {
    LONG target = 0;
    if (id == CHILDID_SELF) {
      // From the table, first and last give 1 and the child count (100 bytes give 100); other
      // directions go to the standard object. From a byte, down adds BytesPerRow: byte 5 with 16
      // per row gives 21. A target the editor does not count as a child gives S_FALSE with `end`
      // empty.
      if (direction == NAVDIR_FIRSTCHILD) target = 1;
      else if (direction == NAVDIR_LASTCHILD) target = editor.AccessibleChildCount();
      else return standard_ ? standard_->accNavigate(direction, start, end) : S_FALSE;
    } else {
      switch (direction) {
        case NAVDIR_NEXT: case NAVDIR_RIGHT: target = id + 1; break;
        case NAVDIR_PREVIOUS: case NAVDIR_LEFT: target = id - 1; break;
        case NAVDIR_DOWN: target = id + editor.BytesPerRow(); break;
        case NAVDIR_UP: target = id - editor.BytesPerRow(); break;
        default: return E_INVALIDARG;
      }
    }
    if (!editor.IsAccessibleChild(target)) return S_FALSE;
    SetChild(end, target);
    return S_OK;
  });
}

HRESULT THexAccessible::accHitTest(long x, long y, VARIANT* child) {
  if (!child) return E_POINTER;
  SetEmpty(child);
  return AskEditor([&](THexEditorEx& editor) -> HRESULT {
    POINT at{x, y};
    // The reader gives screen coordinates and the editor hit-tests in client coordinates; a
    // negative result means no byte is there.
    ScreenToClient(window_, &at);
    const int32_t found = editor.AccessibleChildAt(at.x, at.y);
    if (found < 0) return S_FALSE;
    SetChild(child, found);
    return S_OK;
  });
}

HRESULT THexAccessible::accDoDefaultAction(VARIANT child) {
  // No element has a default action; the child is still validated first.
  return Ask(child, [](THexEditorEx&, LONG) { return DISP_E_MEMBERNOTFOUND; });
}

// Names and values are read-only to readers.
HRESULT THexAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT THexAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace ostrel::win32

namespace ostrel {

// The platform-neutral factory the editor calls; here it builds the win32 control.
std::unique_ptr<TAccessibleObject> NewAccessibleObject(THexEditorEx& editor) {
  return win32::THexAccessible::NewControl(editor);
}

}  // namespace ostrel
