#include "tools/nbhost/resource_counts.h"

#include <windows.h>

#include <vector>

namespace nbhost {

namespace {

// Wine keeps GDI objects in a table of 65536 entries and accepts a handle that
// carries only the entry's index (upper 16 bits 0), so asking every index finds
// every object. Windows insists on the whole handle, but counts for itself.
int CountGdiObjects() {
  if (DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(counted);
  int count = 0;
  for (uintptr_t index = 1; index < 0x10000; ++index)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++count;
  return count;
}

BOOL CALLBACK CountOne(HWND, LPARAM counter) {
  ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM counter) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<int*>(counter);
  // EnumChildWindows reaches every descendant, not only the direct children.
  EnumChildWindows(window, CountOne, counter);
  return TRUE;
}

int CountWindows() {
  int count = 0;
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
  // Message-only windows (OLE's among them) are not top-level windows.
  for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr))
    CountWindow(window, reinterpret_cast<LPARAM>(&count));
  return count;
}

int CountCarets() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) && info.hwndCaret ? 1 : 0;
}

// The system's list of every open handle (SystemHandleInformation), of which
// those owned by this process count. Asked from ntdll at run time: it is not
// part of the documented interface.
struct SystemHandleEntry {
  ULONG OwnerProcess;
  BYTE ObjectType;
  BYTE Flags;
  USHORT Value;
  PVOID Object;
  ULONG Access;
};
struct SystemHandleList {
  ULONG Count;
  SystemHandleEntry Entries[1];
};
constexpr ULONG kSystemHandleInformation = 16;
constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);

int CountKernelHandles() {
  DWORD counted = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted != 0) return static_cast<int>(counted);
  using QueryProc = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<QueryProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<char> buffer(1 << 16);
  ULONG length = 0;
  LONG status;
  while ((status = query(kSystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                         &length)) == kInfoLengthMismatch)
    buffer.resize(buffer.size() * 2);
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const SystemHandleList*>(buffer.data());
  int count = 0;
  for (ULONG i = 0; i < list->Count; ++i)
    if (list->Entries[i].OwnerProcess == GetCurrentProcessId()) ++count;
  return count;
}

}  // namespace

ResourceCounts CountResources() {
  return {CountGdiObjects(), CountWindows(), CountCarets(), CountKernelHandles()};
}

std::string ResourceText(const ResourceCounts& counts) {
  return "gdi " + std::to_string(counts.GdiObjects) + ", windows " +
         std::to_string(counts.Windows) + ", carets " + std::to_string(counts.Carets) +
         ", kernel handles " + std::to_string(counts.KernelHandles);
}

}  // namespace nbhost
