// Strings handed to the host through a slot: GlobalAlloc blocks in the module,
// heap blocks in the native build, which has no host.
#pragma once
#include <cstddef>
#include <string_view>

namespace ostrel {

// Frees the block the slot holds (if any), then stores a new block holding `text`
// and its terminating zero. Throws std::bad_alloc when no block can be had; the
// slot is null then, never left pointing at the freed block.
void SetHostString(char** slot, std::string_view text);

// Frees the block the slot holds (if any) and sets the slot to null.
void FreeHostString(char** slot);

// The block store behind the slots: GlobalAlloc(GMEM_FIXED) and GlobalFree in the
// module. AllocateHostBlock answers null when no memory is left.
char* AllocateHostBlock(size_t size);
void ReleaseHostBlock(char* block);

// A slot the plug-in fills for one exchange with the host, released by
// FreeHostString whichever way the exchange ends.
class HostSlot {
 public:
  HostSlot() = default;
  explicit HostSlot(std::string_view text) { SetHostString(&slot_, text); }
  ~HostSlot() { FreeHostString(&slot_); }
  HostSlot(const HostSlot&) = delete;
  HostSlot& operator=(const HostSlot&) = delete;

  char** Address() { return &slot_; }
  const char* Text() const { return slot_; }  // null when the slot is empty

 private:
  char* slot_ = nullptr;
};

}  // namespace ostrel
