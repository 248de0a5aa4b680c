/*
 * Slots hold blocks from AllocateHostBlock; setting frees the old block first, and a failed
 * allocation raises std::bad_alloc with the slot left null.
 */
#include "plugin/host_strings.h"

#include <cstring>
#include <new>

namespace ostrel {

void SetHostString(char** slot, std::string_view text) {
  FreeHostString(slot);
  char* block = AllocateHostBlock(text.size() + 1);
  if (!block) throw std::bad_alloc();
  std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  *slot = block;
}

void FreeHostString(char** slot) {
  if (*slot) ReleaseHostBlock(*slot);
  *slot = nullptr;
}

}  // namespace ostrel
