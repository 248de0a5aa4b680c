/*
 * Serves the callbacks a plug-in calls into, acting on the Host that InstallHost stored; each must
 * therefore be installed before the plug-in calls any. Every callback body runs inside Guarded, so
 * an exception becomes a failure of the host's current script line and a fixed return value.
 * Answers go back through the plug-in's slot, and text answers replace its content with a
 * GlobalAlloc block the plug-in frees later. Setting a variable or making a request logs it on the
 * console, then plays the scripts tied to that variable name or request code.
 */
#include "tools/nbhost/host_callbacks.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "tools/nbhost/host_text.h"
#include "tools/nbhost/tied_scripts.h"

namespace nbhost {

namespace {

// Dereferenced by every callback without a check, so it must be non-null before the plug-in makes
// its first call.
Host* g_host = nullptr;

// A null pointer from the plug-in is read as empty text.
std::string TextOf(const char* text) { return text ? std::string(text) : std::string(); }

// Replaces what the plug-in left in a request slot by a block of the host's own;
// the plug-in frees whatever the slot holds afterwards with GlobalFree.
void AnswerInSlot(char** slot, const std::string& answer) {
  if (*slot) {
    // GlobalSize gives 0 when the pointer is not a valid global block; such a slot is reported as
    // a failure and not passed to GlobalFree.
    if (GlobalSize(*slot) == 0)
      g_host->Out.Fail(g_host->CurrentLine,
                       "the plug-in handed over a slot that is not a GlobalAlloc block");
    else
      GlobalFree(*slot);
  }
  // One byte more than the text, for its terminating NUL: "5.8.7" takes 6 bytes.
  auto* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, answer.size() + 1));
  // Caught by Guarded, which turns it into a failure of the current line.
  if (!block) throw std::bad_alloc();
  std::memcpy(block, answer.c_str(), answer.size() + 1);
  *slot = block;
}

bool AnswerPick(const char* what, int32_t code, char** slot, const std::optional<std::string>& pick) {
  // Read before the slot is replaced, so the log shows what the plug-in asked with.
  std::string asked = TextOf(*slot);
  // A cancelled pick leaves the slot as the plug-in filled it and returns false.
  if (!pick) {
    g_host->Out.Line("  request " + std::to_string(code) + " (pick " + what + ") " +
                     Quoted(asked) + " -> cancelled");
    return false;
  }
  AnswerInSlot(slot, *pick);
  g_host->Out.Line("  request " + std::to_string(code) + " (pick " + what + ") " + Quoted(asked) +
                   " -> " + Quoted(*pick));
  return true;
}

bool AnswerRequest(int32_t code, char** slot) {
  const RequestAnswers& answers = g_host->Answers;
  switch (code) {
    case 6:
      // Without version text the slot keeps what the plug-in put there, and the false result tells
      // the plug-in the host gave no answer.
      if (answers.VersionText) AnswerInSlot(slot, *answers.VersionText);
      g_host->Out.Line("  request 6 (version) -> " +
                       (answers.VersionText ? Quoted(*answers.VersionText) : "no answer"));
      return answers.VersionText.has_value();
    case 7: {
      std::string name = TextOf(*slot);
      HWND window = g_host->Objects.Find(name);
      // The window handle is returned as decimal text; a name with no object yields "0".
      AnswerInSlot(slot, std::to_string(reinterpret_cast<uintptr_t>(window)));
      g_host->Out.Line("  request 7 (object window) " + Quoted(name) + " -> " +
                       (window ? "window" : "0"));
      return true;
    }
    case 8: return AnswerPick("object", code, slot, answers.PickedObject);
    case 14: return AnswerPick("variable", code, slot, answers.PickedVariable);
    // Any other code leaves the slot untouched.
    default:
      g_host->Out.Line("  request " + std::to_string(code) + " (unknown) -> false");
      return false;
  }
}

// Nothing may be thrown back into the plug-in's frames.
template <class Result, class Body>
Result Guarded(Result onFailure, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    g_host->Out.Fail(g_host->CurrentLine, std::string("host callback failed: ") + e.what());
  } catch (...) {
    g_host->Out.Fail(g_host->CurrentLine, "host callback failed");
  }
  return onFailure;
}

}  // namespace

void InstallHost(Host* host) { g_host = host; }

void NBHOST_REGISTER AddActionCallback(int32_t number, const char* name, const char* hint,
                                       int32_t count, int32_t highestIndex,
                                       const uint8_t* types) {
  Guarded(0, [&] {
    RegisteredAction action{number, TextOf(name), TextOf(hint), {}, highestIndex, count};
    // Types gets highestIndex + 1 bytes, e.g. 3 for highestIndex 2; a null table or a negative
    // index leaves it empty.
    if (types && highestIndex >= 0) action.Types.assign(types, types + highestIndex + 1);
    g_host->Actions.push_back(std::move(action));
    return 0;
  });
}

void NBHOST_REGISTER GetVariableCallback(const char* name, char** slot) {
  *slot = const_cast<char*>("");
  // The slot already points at an empty literal, so if the lookup throws the plug-in still reads a
  // valid string.
  Guarded(0, [&] {
    std::string key = TextOf(name);
    *slot = const_cast<char*>(g_host->Variables.ValueForPlugIn(key));
    g_host->Out.Line("  get " + Quoted(key) + " -> " + Quoted(*slot));
    return 0;
  });
}

void NBHOST_REGISTER SetVariableCallback(const char* name, const char* value) {
  Guarded(0, [&] {
    std::string key = TextOf(name);
    // A view: a whole file's hex text is copied once, into the variable.
    std::string_view text = value ? value : "";
    g_host->Variables.Set(key, text);
    // Counted for every set, including ones made while tied scripts play.
    ++g_host->VariablesSet;
    g_host->Out.Line("  set " + Quoted(key) + " = " + Quoted(text));
    // Runs after the value is stored, so the tied scripts see the new value.
    PlayScriptsTiedTo(*g_host, key);
    return 0;
  });
}

bool NBHOST_REGISTER InterfaceRequestCallback(int32_t code, char** slot) {
  return Guarded(false, [&] {
    // The slot is answered before tied scripts run, so they start only once the request is
    // answered.
    const bool answer = AnswerRequest(code, slot);
    PlayScriptsTiedTo(*g_host, code);
    return answer;
  });
}

}  // namespace nbhost
