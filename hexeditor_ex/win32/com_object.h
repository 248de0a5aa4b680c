// TComObject: the reference counting and interface query of a COM object that
// implements one interface, as the component library's TInterfacedObject gives
// its descendants. The object deletes itself when its last reference goes.
#pragma once
#include <objbase.h>

namespace ostrel::win32 {

template <class Interface, const IID* InterfaceId>
class TComObject : public Interface {
 public:
  TComObject() = default;
  TComObject(const TComObject&) = delete;
  TComObject& operator=(const TComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, *InterfaceId)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  virtual ~TComObject() = default;

 private:
  LONG references_ = 1;  // the creator's
};

}  // namespace ostrel::win32
