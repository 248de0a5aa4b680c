#include <windows.h>

#include "plugin/host_strings.h"

namespace ostrel {

// Fixed global memory: the handle is the address, and the host frees it with GlobalFree.
char* AllocateHostBlock(size_t size) { return static_cast<char*>(GlobalAlloc(GMEM_FIXED, size)); }

void ReleaseHostBlock(char* block) { GlobalFree(block); }

}  // namespace ostrel
