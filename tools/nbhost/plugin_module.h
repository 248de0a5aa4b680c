// A NeoBook plug-in loaded as NeoBook loads it: LoadLibrary, the nine exports
// looked up by name, each called in the register convention. Every call checks
// that the export removed exactly its stack arguments.
#pragma once
#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tools/nbhost/console.h"

namespace nbhost {

class PluginModule {
 public:
  // Throws std::runtime_error when the module does not load or lacks an export.
  PluginModule(const std::string& path, Console& out);

  void InitPlugIn(uint32_t hostValue, char** title, char** author, char** hint);
  void RegisterPlugIn(const void* addAction, uint32_t hostValue, const void* getVariable,
                      const void* setVariable);
  void RegisterInterfaceAccess(const void* request);
  void RegisterScriptProcessor(const void* processor);
  void RegisterStreamAccess(const void* streamAccess);
  bool ExecAction(int32_t number, const char* const* parameters);
  bool EditAction(int32_t number, char** parameters);
  void Message(int32_t code);
  void About();

  // The script line being played, named when a call leaves the stack unbalanced.
  void SetLine(int line) { line_ = line; }

 private:
  uint32_t Call(const char* name, std::initializer_list<uint32_t> arguments);

  HMODULE module_ = nullptr;
  Console& out_;
  int line_ = 0;
};

}  // namespace nbhost
