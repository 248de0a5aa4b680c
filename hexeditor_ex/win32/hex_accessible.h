// THexAccessible: the IAccessible of an editor window's client area, which
// screen readers get for the window. The editor's bytes are its simple children
// (child N the byte at position N - 1); every text comes from the editor, and
// the way out to the window and its parent from the system's standard object of
// the client area. Once disconnected (the window or the editor gone) it answers
// CO_E_OBJNOTCONNECTED, and it goes with the last reference a client holds.
#pragma once
#include <ole2.h>
#include <oleacc.h>

#include "hexeditor_ex/accessible_object.h"
#include "hexeditor_ex/win32/com_object.h"

namespace ostrel::win32 {

class THexAccessible : public TComObject<IAccessible, &IID_IAccessible> {
 public:
  // `standard` (the system's object of the client area, may be null) is taken over.
  THexAccessible(THexEditorEx& editor, HWND window, IAccessible* standard)
      : editor_(&editor), window_(window), standard_(standard) {}

  // The editor's control over its object: the answer to the window's request,
  // and on destruction the object disconnected and let go.
  static std::unique_ptr<TAccessibleObject> NewControl(THexEditorEx& editor);

  void Disconnect();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;

  // IDispatch: the properties are reached through the interface's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                   EXCEPINFO*, UINT*) override;

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 private:
  ~THexAccessible() override { Disconnect(); }

  // Runs `query` for a child of the connected editor (0 for the editor itself);
  // a failure inside becomes an HRESULT.
  template <class Query>
  HRESULT Ask(const VARIANT& child, Query&& query);
  template <class Query>
  HRESULT AskEditor(Query&& query);
  // A text of the child, `text(editor, child)`, into `out`.
  template <class Text>
  HRESULT AskText(const VARIANT& child, BSTR* out, Text&& text);

  THexEditorEx* editor_;  // not owned; null once disconnected
  HWND window_;
  IAccessible* standard_;
};

}  // namespace ostrel::win32
