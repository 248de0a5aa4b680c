// Reads controls of another process as a screen reader does: for each window
// handle given (decimal), AccessibleObjectFromWindow on its client area, then
// its role and name. Writes one line per window into the file named first:
// "HANDLE ROLE NAME" (the name in UTF-8), or "HANDLE failed HRESULT".
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 2;
  CoInitialize(nullptr);
  for (int i = 2; i < argc; ++i) {
    HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoul(argv[i], nullptr, 10)));
    IAccessible* object = nullptr;
    HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                reinterpret_cast<void**>(&object));
    if (FAILED(result)) {
      std::fprintf(out, "%s failed %08lX\n", argv[i], static_cast<unsigned long>(result));
      continue;
    }
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(self, &role);
    BSTR name = nullptr;
    object->get_accName(self, &name);
    std::string utf8(1024, '\0');
    int length = name ? WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(SysStringLen(name)),
                                            utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)
                      : 0;
    utf8.resize(static_cast<size_t>(length));
    std::fprintf(out, "%s %ld %s\n", argv[i], role.vt == VT_I4 ? role.lVal : -1L, utf8.c_str());
    SysFreeString(name);
    object->Release();
  }
  CoUninitialize();
  std::fclose(out);
  return 0;
}
