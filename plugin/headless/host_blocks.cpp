/*
 * Host-string blocks come from the C heap, allocated with malloc and released with free.
 */
#include <cstdlib>

#include "plugin/host_strings.h"

namespace ostrel {

char* AllocateHostBlock(size_t size) { return static_cast<char*>(std::malloc(size)); }

void ReleaseHostBlock(char* block) { std::free(block); }

}  // namespace ostrel
