// Commands for the plug-in's dialogs: nbEditAction with the host's parameter
// slots, nbAbout, the steps an author takes in the open dialog, and what the
// slots hold afterwards.
#include <windows.h>

#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "tools/nbhost/commands.h"
#include "tools/nbhost/dialog_driver.h"
#include "tools/nbhost/host_text.h"

namespace nbhost {

namespace {

// The slots after the last edit: their texts (none for a null slot), and
// whether the plug-in left every one of them as it was.
struct EditedSlots {
  std::vector<std::optional<std::string>> Texts;
  bool Untouched = true;
  bool Played = false;
};
EditedSlots g_lastEdit;

struct StepRule {
  std::string_view Action;
  size_t MinWords, MaxWords;
};
constexpr StepRule kSteps[] = {
    {"set", 2, 2},    {"click", 1, 1},          {"focus", 1, 1},  {"key", 1, 1},
    {"type", 1, 1},   {"file", 1, 1},           {"colour", 1, 1}, {"font", 1, 1},
    {"ok", 0, 0},     {"cancel", 0, 0},         {"close", 0, 0},  {"show", 0, 0},
    {"expect", 2, 2}, {"expect-caption", 1, 1}, {"expect-state", 2, kAnyNumber},
    {"screenshot", 1, 1},
};

// Plays the plug-in call with the dialog driver at work, and reports the steps
// the dialog closed before reaching.
void WithDialog(Session& s, const ScriptLine& line, const std::function<void()>& call) {
  WithDialogs(s, line, DialogOpener::kForm, call);
}

const std::optional<std::string>& SlotOf(const ScriptLine& line) {
  int32_t number = IntegerWord(line, 1);
  if (!g_lastEdit.Played) throw ScriptError(line.Number, "no edit was played yet");
  if (number < 1 || static_cast<size_t>(number) > g_lastEdit.Texts.size())
    throw ScriptError(line.Number, "the last edit had no slot " + std::to_string(number));
  return g_lastEdit.Texts[static_cast<size_t>(number) - 1];
}

void ExpectSlotBytes(Session& s, const ScriptLine& line, const std::string& expected) {
  const std::optional<std::string>& slot = SlotOf(line);
  if (!slot)
    s.host.Out.Fail(line.Number, "slot " + line.Words[1] + " is null, expected " + Quoted(expected));
  else if (*slot != expected)
    s.host.Out.Fail(line.Number, "slot " + line.Words[1] + " holds " + Quoted(*slot) +
                                     ", expected " + Quoted(expected));
}

// Drops the steps no dialog took, failing the line for them.
void FailUnplayedSteps(Session& s, const ScriptLine& line) {
  if (size_t left = DropDialogSteps())
    s.host.Out.Fail(line.Number, std::to_string(left) + " dialog step(s) were not played");
}

// Calls made while the driver is at work already (a tied script's, inside a
// dialog's loop) leave the steps to the outermost one.
int g_callsWithDialogs = 0;

// For a reader's input the driver starts only once a window other than the
// publication is about to be activated, that is once a dialog opens: a timer
// running all along would change when the input is handled.
struct Arming {
  HHOOK Hook = nullptr;
  Console* Out = nullptr;
  HWND Host = nullptr;
  int Line = 0;
};
Arming g_arming;

LRESULT CALLBACK ArmOnActivate(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (window != g_arming.Host && GetAncestor(window, GA_ROOT) == window)
      StartDialogDriver(*g_arming.Out, g_arming.Host, g_arming.Line, true);
  }
  return CallNextHookEx(g_arming.Hook, code, wParam, lParam);
}

}  // namespace

void WithDialogs(Session& s, const ScriptLine& line, DialogOpener opener,
                 const std::function<void()>& call) {
  if (g_callsWithDialogs > 0) {
    call();
    return;
  }
  HWND host = s.host.Objects.MainWindow();
  if (opener == DialogOpener::kForm) {
    StartDialogDriver(s.host.Out, host, line.Number);
  } else {
    g_arming = {SetWindowsHookExW(WH_CBT, &ArmOnActivate, nullptr, GetCurrentThreadId()),
                &s.host.Out, host, line.Number};
    if (!g_arming.Hook) StartDialogDriver(s.host.Out, host, line.Number, true);
  }
  // The driver stops with the call: a timer that keeps running would keep the
  // queue from ever settling between a reader's inputs.
  struct Outermost {
    Outermost() { ++g_callsWithDialogs; }
    ~Outermost() {
      --g_callsWithDialogs;
      if (g_arming.Hook) UnhookWindowsHookEx(g_arming.Hook);
      g_arming.Hook = nullptr;
      StopDialogDriver();
    }
  } outermost;
  call();
  // A window the call left open beside the page (a modeless one) takes the rest now.
  if (QueuedDialogSteps() != 0) PlayDialogStepsNow(s.host.Out, s.host.Objects.MainWindow(), line.Number);
  FailUnplayedSteps(s, line);
}

void RunDialog(Session& s, const ScriptLine& line) {
  const std::string& action = line.Words[1];
  size_t words = line.Words.size() - 2;
  for (const StepRule& rule : kSteps) {
    if (rule.Action != action) continue;
    if (words < rule.MinWords || words > rule.MaxWords)
      throw ScriptError(line.Number, "wrong number of words for dialog " + action);
    QueueDialogStep({line.Number, action, {line.Words.begin() + 2, line.Words.end()}, nullptr});
    // A window the plug-in keeps open beside the page takes the step at once.
    if (PlayDialogStepsNow(s.host.Out, s.host.Objects.MainWindow(), line.Number))
      FailUnplayedSteps(s, line);
    return;
  }
  throw ScriptError(line.Number, "no dialog step " + HostToUtf8(action));
}

// edit ACTION [SLOT...] [=> true|false]: the slots not given are null.
void RunEdit(Session& s, const ScriptLine& line) {
  std::vector<std::string> words(line.Words.begin() + 1, line.Words.end());
  std::optional<bool> expected;
  if (words.size() >= 2 && words[words.size() - 2] == "=>") {
    if (words.back() != "true" && words.back() != "false")
      throw ScriptError(line.Number, "=> needs true or false");
    expected = words.back() == "true";
    words.resize(words.size() - 2);
  }
  if (words.empty()) throw ScriptError(line.Number, "edit needs an action");
  const RegisteredAction* action = s.host.FindAction(words[0]);
  if (!action && words[0].find_first_not_of("-0123456789") != std::string::npos)
    throw ScriptError(line.Number, "no action " + HostToUtf8(words[0]) + " is registered");
  int32_t number = action ? action->Number : IntegerWord(line, 1);
  constexpr size_t kMostParameters = 10;
  size_t count = action ? static_cast<size_t>(action->Count) : kMostParameters;
  if (words.size() - 1 > count) throw ScriptError(line.Number, "too many slots for " + words[0]);

  // The host's slots hold blocks of its own, which the plug-in may free.
  std::vector<char*> slots(count + 1, nullptr);
  std::string shown = "edit " + (action ? action->Name : std::to_string(number));
  for (size_t i = 1; i < words.size(); ++i) {
    slots[i - 1] = static_cast<char*>(GlobalAlloc(GMEM_FIXED, words[i].size() + 1));
    if (!slots[i - 1]) throw std::bad_alloc();
    std::memcpy(slots[i - 1], words[i].c_str(), words[i].size() + 1);
    shown += " " + Quoted(words[i]);
  }
  std::vector<char*> before = slots;
  std::vector<std::string> beforeTexts;
  for (char* slot : slots) beforeTexts.push_back(slot ? slot : "");
  s.host.Out.Line(shown);

  bool result = false;
  WithDialog(s, line, [&] { result = s.plugin.EditAction(number, slots.data()); });
  s.host.Out.Line(std::string("  -> ") + (result ? "true" : "false"));
  if (expected && *expected != result)
    s.host.Out.Fail(line.Number, std::string("expected ") + (*expected ? "true" : "false"));

  g_lastEdit = {{}, true, true};
  for (size_t i = 0; i < count; ++i) {
    char* slot = slots[i];
    bool untouched = slot == before[i] && (!slot || beforeTexts[i] == slot);
    g_lastEdit.Untouched = g_lastEdit.Untouched && untouched;
    g_lastEdit.Texts.push_back(slot ? std::optional<std::string>(slot) : std::nullopt);
    s.host.Out.Line("  slot " + std::to_string(i + 1) + " " + (slot ? Quoted(slot) : "null") +
                    (untouched ? " (untouched)" : ""));
    if (slot && slot != before[i] && GlobalSize(slot) == 0)
      s.host.Out.Fail(line.Number, "slot " + std::to_string(i + 1) + " is not a GlobalAlloc block");
    else if (slot)
      GlobalFree(slot);
  }
  if (slots[count]) s.host.Out.Fail(line.Number, "the plug-in wrote past the action's slots");
}

void RunAbout(Session& s, const ScriptLine& line) {
  s.host.Out.Line("about");
  WithDialog(s, line, [&] { s.plugin.About(); });
  s.host.Out.Line("  returned");
}

void RunExpectSlot(Session& s, const ScriptLine& line) { ExpectSlotBytes(s, line, line.Words[2]); }

void RunExpectSlotHex(Session& s, const ScriptLine& line) { ExpectSlotBytes(s, line, HexWord(line, 2)); }

void RunExpectSlotNull(Session& s, const ScriptLine& line) {
  if (const std::optional<std::string>& slot = SlotOf(line))
    s.host.Out.Fail(line.Number, "slot " + line.Words[1] + " holds " + Quoted(*slot) + ", expected null");
}

void RunExpectSlotsUntouched(Session& s, const ScriptLine& line) {
  if (!g_lastEdit.Played) throw ScriptError(line.Number, "no edit was played yet");
  if (!g_lastEdit.Untouched) s.host.Out.Fail(line.Number, "the last edit changed slots");
}

}  // namespace nbhost
