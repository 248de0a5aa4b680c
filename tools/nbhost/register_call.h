// Calls a function in NeoBook's register convention from plain C++: the first
// three arguments in EAX, EDX and ECX, the rest pushed left to right for the
// callee to remove, and measures whether the callee really removed them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace nbhost {

struct RegisterCall {
  const void* Function;
  uint32_t Eax;
  uint32_t Edx;
  uint32_t Ecx;
  const uint32_t* Stack;   // pushed in this order: Stack[0] first
  uint32_t StackCount;
  int32_t StackImbalance;  // ESP after the call minus ESP before the pushes; 0 when balanced
  uint32_t Result;         // EAX after the call; a Boolean result is its low byte
};

// The assembly reads and writes the record by these offsets.
static_assert(sizeof(void*) == 4, "NeoBook's register convention exists only for 32-bit code");
static_assert(offsetof(RegisterCall, Stack) == 16 && offsetof(RegisterCall, StackCount) == 20 &&
              offsetof(RegisterCall, StackImbalance) == 24 && offsetof(RegisterCall, Result) == 28);

extern "C" void CallRegisterConvention(RegisterCall* call) asm("nbhost_call_register_convention");

// Convenience form: up to three register arguments, then the stack arguments in
// declaration (left to right) order. Returns the finished call record.
RegisterCall CallRegister(const void* function, std::initializer_list<uint32_t> arguments);

}  // namespace nbhost
