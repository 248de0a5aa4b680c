#include "tools/nbhost/register_call.h"

#include <vector>

namespace nbhost {

// The callee may change EAX, ECX and EDX only; EBX, ESI and EDI survive it, so they
// hold the call record and the stack pointer from before the pushes.
asm(R"(
  .text
  .globl nbhost_call_register_convention
nbhost_call_register_convention:
  pushl %ebp
  movl  %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  movl  8(%ebp), %ebx
  movl  %esp, %esi
  movl  16(%ebx), %edi
  xorl  %ecx, %ecx
1:
  cmpl  20(%ebx), %ecx
  jae   2f
  pushl (%edi,%ecx,4)
  incl  %ecx
  jmp   1b
2:
  movl  4(%ebx), %eax
  movl  8(%ebx), %edx
  movl  12(%ebx), %ecx
  call  *(%ebx)
  movl  %eax, 28(%ebx)
  movl  %esp, %eax
  subl  %esi, %eax
  movl  %eax, 24(%ebx)
  movl  %esi, %esp
  popl  %edi
  popl  %esi
  popl  %ebx
  popl  %ebp
  ret
)");

RegisterCall CallRegister(const void* function, std::initializer_list<uint32_t> arguments) {
  std::vector<uint32_t> all(arguments);
  all.resize(all.size() < 3 ? 3 : all.size(), 0);
  RegisterCall call{function, all[0], all[1], all[2], all.data() + 3,
                    static_cast<uint32_t>(all.size() - 3), 0, 0};
  CallRegisterConvention(&call);
  return call;
}

}  // namespace nbhost
