/*
 * Loads a plug-in library, checks in the constructor that each name in kExports resolves, and
 * forwards every public method to Call, which looks the export up again by name and runs it
 * through CallRegister. Pointers and integers are flattened to 32-bit words in argument order, so
 * the first three travel in registers and any further ones go on the stack. After each call, a
 * stack imbalance measured by CallRegister is reported on the console along with the script line
 * last passed to SetLine.
 */
#include "tools/nbhost/plugin_module.h"

#include <stdexcept>

#include "tools/nbhost/register_call.h"

namespace nbhost {

namespace {

// The constructor rejects a module that lacks any of these names, which lets Call pass
// GetProcAddress results on without checking them for null.
constexpr const char* kExports[] = {"nbAbout", "nbMessage", "nbRegisterStreamAccess",
                                    "nbRegisterInterfaceAccess", "nbRegisterScriptProcessor",
                                    "nbRegisterPlugIn", "nbInitPlugIn", "nbExecAction",
                                    "nbEditAction"};

// Pointers are 4 bytes wide here, as register_call.h asserts, so the cast keeps the whole address.
uint32_t Word(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

}  // namespace

PluginModule::PluginModule(const std::string& path, Console& out) : out_(out) {
  module_ = LoadLibraryA(path.c_str());
  if (!module_)
    throw std::runtime_error("cannot load " + path + " (error " + std::to_string(GetLastError()) + ")");
  for (const char* name : kExports)
    if (!GetProcAddress(module_, name)) throw std::runtime_error(path + " does not export " + name);
}

uint32_t PluginModule::Call(const char* name, std::initializer_list<uint32_t> arguments) {
  RegisterCall call = CallRegister(reinterpret_cast<const void*>(GetProcAddress(module_, name)),
                                   arguments);
  if (call.StackImbalance != 0)
    out_.Fail(line_, std::string(name) + " left the stack pointer " +
                         std::to_string(call.StackImbalance) + " bytes off");
  return call.Result;
}

void PluginModule::InitPlugIn(uint32_t hostValue, char** title, char** author, char** hint) {
  Call("nbInitPlugIn", {hostValue, Word(title), Word(author), Word(hint)});
}

void PluginModule::RegisterPlugIn(const void* addAction, uint32_t hostValue,
                                  const void* getVariable, const void* setVariable) {
  Call("nbRegisterPlugIn", {Word(addAction), hostValue, Word(getVariable), Word(setVariable)});
}

void PluginModule::RegisterInterfaceAccess(const void* request) {
  Call("nbRegisterInterfaceAccess", {Word(request)});
}

void PluginModule::RegisterScriptProcessor(const void* processor) {
  Call("nbRegisterScriptProcessor", {Word(processor)});
}

void PluginModule::RegisterStreamAccess(const void* streamAccess) {
  Call("nbRegisterStreamAccess", {Word(streamAccess)});
}

bool PluginModule::ExecAction(int32_t number, const char* const* parameters) {
  // Only the low byte of EAX carries the Boolean, so a result of 0x100 reads as false and 0x101 as
  // true.
  return (Call("nbExecAction", {static_cast<uint32_t>(number), Word(parameters)}) & 0xFF) != 0;
}

bool PluginModule::EditAction(int32_t number, char** parameters) {
  return (Call("nbEditAction", {static_cast<uint32_t>(number), Word(parameters)}) & 0xFF) != 0;
}

void PluginModule::Message(int32_t code) { Call("nbMessage", {static_cast<uint32_t>(code)}); }

void PluginModule::About() { Call("nbAbout", {}); }

}  // namespace nbhost
