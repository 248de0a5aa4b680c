/*
 * Finds the module that holds this code from the address of ThisModule, without taking a reference
 * that would need freeing.
 */
#include "platform/win32/module.h"

namespace ostrel::platform::win32 {

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}

}  // namespace ostrel::platform::win32
