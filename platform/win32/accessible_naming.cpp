/*
 * Replaces parts of a control's standard accessible object by subclassing the control's window.
 * NamingProcedure answers WM_GETOBJECT for the client area with a NamedAccessible, which wraps a
 * freshly made standard object and takes the name, description, role and default action from the
 * shared AccessibleNaming. The subclass data is a heap-allocated shared_ptr: SetAccessibleNaming
 * installs or replaces it, and WM_NCDESTROY removes the subclass and frees the holder. Each
 * wrapper holds its own reference to the naming, so a client that keeps the object after the
 * window is gone still reaches a live naming. Any call the naming does not cover goes to the
 * standard object.
 */
#include "platform/win32/accessible_naming.h"

#include <commctrl.h>
#include <oleacc.h>

#include <memory>
#include <new>

namespace ostrel::platform::win32 {

namespace {

using Naming = std::shared_ptr<const AccessibleNaming>;

// Only the control itself (VT_I4 holding CHILDID_SELF) gets the replaced answers; any child id, or
// a VARIANT of another type, goes to the standard object.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT Answer(const std::function<std::wstring()>& text, BSTR* out) {
  if (!out) return E_POINTER;
  // The out pointer is checked before text runs, so a null pointer never calls the naming's
  // function.
  std::wstring value = text();
  *out = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  // A null BSTR means the allocation failed; the caller owns and frees a non-null one.
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The standard object with some of its answers replaced. It holds the naming
// (not the window), so it stays sound when the window goes before it does: the
// standard object then answers for itself that it is disconnected.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(HWND window, IAccessible* standard, Naming naming)
      : window_(window), standard_(standard), naming_(std::move(naming)) {
    // The wrapper takes its own reference to the standard object; AnswerGetObject releases its
    // local reference right after, and the destructor releases this one.
    standard_->AddRef();
  }
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown. Interfaces other than these (enumerating the children, the
  // window) are the standard object's own.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Other interfaces come from the standard object itself, so calls made through them bypass the
    // naming.
    return standard_->QueryInterface(iid, out);
  }
  // The count starts at 1 for the creator, and the interlocked operations keep it exact when
  // clients on several threads hold the object.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
  }

  // IAccessible: what the naming says about the control itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child) || !naming_->Name) return standard_->get_accName(child, name);
    // Once the window is gone the naming's functions are not called; the object reports that it is
    // disconnected instead.
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    return Answer(naming_->Name, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child) || !naming_->Description) return standard_->get_accDescription(child, description);
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    return Answer(naming_->Description, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // A role of 0 leaves the role to the standard object. A naming role needs no window, so it is
    // given without the IsWindow check.
    if (!IsSelf(child) || naming_->Role == 0) return standard_->get_accRole(child, role);
    if (!role) return E_POINTER;
    role->vt = VT_I4;
    role->lVal = naming_->Role;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!IsSelf(child) || !naming_->DefaultAction) return standard_->get_accDefaultAction(child, action);
    // The action name is answered only when DefaultAction is set. It is a stored string, so it is
    // given even after the window has gone.
    const std::wstring& text = naming_->DefaultActionName;
    return Answer([&text] { return text; }, action);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child) || !naming_->DefaultAction) return standard_->accDoDefaultAction(child);
    // The action runs only while the window exists, for the same reason as the name.
    if (!IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    naming_->DefaultAction();
    return S_OK;
  }

  // The rest is the standard object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return standard_->get_accSelection(children); }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // The destructor is private, so only Release deletes the object.
  ~NamedAccessible() { standard_->Release(); }

  LONG references_ = 1;
  HWND window_;
  IAccessible* standard_;
  Naming naming_;
};

LRESULT AnswerGetObject(HWND window, WPARAM wParam, const Naming& naming) {
  IAccessible* standard = nullptr;
  // On failure the answer is 0, which NamingProcedure treats as no answer and passes the message
  // on.
  if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard))))
    return 0;
  auto* named = new (std::nothrow) NamedAccessible(window, standard, naming);
  // The wrapper already holds its own reference, so the local one is dropped here; if the wrapper
  // could not be made, this frees the standard object.
  standard->Release();
  if (!named) return 0;
  // LresultFromObject takes its own reference for the client, so the creator's reference is
  // dropped next and the client's reference decides the lifetime.
  LRESULT answer = LresultFromObject(IID_IAccessible, wParam, named);
  named->Release();
  // A negative result is an error HRESULT; it becomes 0 so that the default handling answers
  // instead.
  return answer > 0 ? answer : 0;
}

LRESULT CALLBACK NamingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR data) {
  // data is the Naming holder that SetAccessibleNaming stored for subclass id 1.
  auto* naming = reinterpret_cast<Naming*>(data);
  // The object id is compared in its 32-bit form, since OBJID_CLIENT is a negative LONG.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    if (LRESULT answer = AnswerGetObject(window, wParam, *naming)) return answer;
  } else if (message == WM_NCDESTROY) {
    // On WM_NCDESTROY the subclass is removed and the holder freed. Wrappers still held by clients
    // keep the naming itself alive, and the message goes on to DefSubclassProc.
    RemoveWindowSubclass(window, &NamingProcedure, id);
    delete naming;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

bool SetAccessibleNaming(HWND control, AccessibleNaming naming) {
  // The naming is moved into a shared_ptr to const, and a heap holder for that pointer becomes the
  // subclass data; if the holder cannot be allocated, the answer is false.
  auto* shared = new (std::nothrow) Naming(std::make_shared<const AccessibleNaming>(std::move(naming)));
  if (!shared) return false;
  // A second naming replaces the first.
  DWORD_PTR old = 0;
  // The same procedure with subclass id 1 finds an earlier naming, and SetWindowSubclass with the
  // same pair then swaps in the new data.
  bool replacing = GetWindowSubclass(control, &NamingProcedure, 1, &old);
  if (!SetWindowSubclass(control, &NamingProcedure, 1, reinterpret_cast<DWORD_PTR>(shared))) {
    delete shared;
    return false;
  }
  // The old holder is freed only once the new data is in place. Wrappers already handed out keep
  // the old naming through their own shared_ptr.
  if (replacing) delete reinterpret_cast<Naming*>(old);
  return true;
}

}  // namespace ostrel::platform::win32
