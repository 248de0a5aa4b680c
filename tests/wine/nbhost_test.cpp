// nbhost run as a child process, the way the demo and the end-to-end scripts use
// it (its exit code, what it prints, nbMessage ending the host at once), and its
// request callback called in-process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/nbhost/host_callbacks.h"
#include "tools/nbhost/register_call.h"
#include "tools/nbhost/variables.h"

namespace {

struct HostRun {
  DWORD ExitCode;
  std::string Output;
};

std::string WriteScript(const std::string& text) {
  char folder[MAX_PATH], path[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "nbs", 0, path);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

// Plays `script` against the module in a new nbhost process and collects its
// output. With `closeWindow`, a person closes the publication window once the
// host waits for that.
HostRun RunHost(const std::string& script, bool closeWindow = false) {
  std::string path = WriteScript(script);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, &inherit, 0);
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  std::string command = std::string("\"") + OSTREL_NBHOST_PATH + "\" \"" + OSTREL_PLUGIN_PATH +
                        "\" \"" + path + "\"";
  PROCESS_INFORMATION process{};
  HostRun run{~0u, ""};
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &startup, &process)) {
    CloseHandle(writeEnd);
    // Under Wine the pipe reports its end a second after a windowed child has
    // gone, so the child's end is awaited instead, draining the pipe meanwhile.
    for (bool ended = false; !ended;) {
      ended = WaitForSingleObject(process.hProcess, 5) == WAIT_OBJECT_0;
      if (closeWindow && run.Output.find("holding") != std::string::npos)
        if (HWND publication = FindWindowA("NBHostPublication", nullptr))
          PostMessageA(publication, WM_CLOSE, 0, 0);
      char buffer[4096];
      DWORD waiting = 0, got = 0;
      while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
             ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        run.Output.append(buffer, got);
    }
    GetExitCodeProcess(process.hProcess, &run.ExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    CloseHandle(writeEnd);
    ADD_FAILURE() << "cannot start " << command;
  }
  CloseHandle(readEnd);
  DeleteFileA(path.c_str());
  return run;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST(NbHost, MessageTwoEndsTheHostAtOnceWithExitCodeZero) {
  for (int code : {0, 1, 3, 2}) {
    SCOPED_TRACE("message " + std::to_string(code));
    HostRun run = RunHost("startup\nmessage " + std::to_string(code) + "\necho after\n");
    EXPECT_EQ(run.ExitCode, 0u) << run.Output;
    EXPECT_TRUE(Contains(run.Output, ("message " + std::to_string(code)).c_str())) << run.Output;
    bool returned = Contains(run.Output, "  returned\nafter\nnbhost: ok");
    EXPECT_EQ(returned, code != 2) << run.Output;
  }
}

// A script is a test: its failed expectations and its mistakes show in the exit code.
TEST(NbHost, ExitCodeTellsHowTheScriptWent) {
  struct Case {
    const char* Script;
    DWORD ExitCode;
    const char* Printed;
  } cases[] = {
      {"startup\nset [A] x\nexpect [a] x\nexec 0 => false\nexpect-sets 0\n", 0, "nbhost: ok"},
      {"startup\nexec 0 => true\n", 1, "FAIL line 2: expected true"},
      {"set [A] \"\\x41\\xC0 \"\nexpect-hex [A] \"41 C0 20\"\nexpect [A] \"AА \"\n", 0,
       "nbhost: ok"},
      {"set [A] 1\nexpect [A] 2\nexpect-unset [B]\nexpect-unset [A]\n", 1,
       "nbhost: 2 failure(s)"},
      {"startup\nexec TamloUndo a b\n", 2, "SCRIPT ERROR line 2: too many parameters"},
      {"frobnicate\n", 2, "SCRIPT ERROR line 1: unknown command frobnicate"},
      {"exec TamloCreate\n", 2, "SCRIPT ERROR line 1: no action TamloCreate is registered"},
      {"object R 0 0 10 10\nobject r 0 0 10 10\n", 2, "exists already"},
      // A tied command is checked where it is written, not when it first runs.
      {"on-set [A] frobnicate\n", 2, "SCRIPT ERROR line 1: unknown command frobnicate"},
      {"on-request 7 exec\n", 2, "SCRIPT ERROR line 1: usage: exec"},
      // A failed expectation inside a tied script counts.
      {"on-set [A] expect [B] 1\nstartup\nmake-file ${WORK}\\s.bin x\n"
       "exec TamloFileToHexVar ${WORK}\\s.bin [A] => true\n",
       1, "nbhost: 1 failure(s)"},
  };
  for (const Case& c : cases) {
    HostRun run = RunHost(c.Script);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Script << run.Output;
    EXPECT_TRUE(Contains(run.Output, c.Printed)) << c.Script << run.Output;
  }
}

// What NeoBook does to an action's text parameters before the call.
TEST(NbHost, TextParametersTakeTheValuesOfTheVariablesTheyName) {
  nbhost::VariableStore variables;
  variables.Set("[Folder]", "C:\\pub\\");
  variables.Set("[Empty]", "");
  variables.Set("[Ref]", "[Folder]");
  struct Case {
    const char* Text;
    const char* Expanded;
  } cases[] = {
      {"[Folder]logo.png", "C:\\pub\\logo.png"},
      {"[folder]a[Empty]b", "C:\\pub\\ab"},  // Latin letters in any case; set but empty
      {"[Nowhere]x", "[Nowhere]x"},              // never set: as written
      {"[Ref]", "[Folder]"},                     // values are not searched again
      {"[[Folder]]", "[C:\\pub\\]"},
      {"a]b[c", "a]b[c"},
      {"[Folder", "[Folder"},
      {"[]", "[]"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(variables.Expand(c.Text), c.Expanded) << c.Text;
}

// hold keeps the page open for a person until its window is closed.
TEST(NbHost, HoldWaitsUntilThePublicationWindowIsClosed) {
  HostRun run = RunHost("startup\nobject R 0 0 50 50\nhold\necho after\n", true);
  EXPECT_EQ(run.ExitCode, 0u) << run.Output;
  EXPECT_TRUE(Contains(run.Output, "holding the publication open: close its window to go on\n"
                                   "the publication window was closed\nafter\nnbhost: ok"))
      << run.Output;
}

// The request callback in-process, called the way a plug-in calls it.
TEST(NbHost, RequestsAreAnsweredInFreshGlobalAllocBlocks) {
  nbhost::Host host;
  nbhost::InstallHost(&host);
  ASSERT_TRUE(host.Objects.Define("Rect1", 0, 0, 50, 50));
  auto request = [](int32_t code, char** slot) {
    return nbhost::CallRegister(reinterpret_cast<const void*>(&nbhost::InterfaceRequestCallback),
                                {static_cast<uint32_t>(code), reinterpret_cast<uintptr_t>(slot)});
  };
  auto block = [](const char* text) {
    char* b = static_cast<char*>(GlobalAlloc(GMEM_FIXED, strlen(text) + 1));
    strcpy(b, text);
    return b;
  };
  host.Answers.PickedVariable = "[Chosen]";
  const std::string rectWindow =
      std::to_string(reinterpret_cast<uintptr_t>(host.Objects.Find("rect1")));
  struct Case {
    int32_t Code;
    const char* Asked;  // null: a null slot
    bool Result;
    const char* Answer;  // null: the slot stays as it was
  } cases[] = {
      {6, nullptr, true, "5.8.7"},
      {7, "RECT1", true, rectWindow.c_str()},
      {7, "Rect2", true, "0"},
      {8, "Rect1", false, nullptr},
      {14, "[Old]", true, "[Chosen]"},
      {99, "x", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    char* slot = c.Asked ? block(c.Asked) : nullptr;
    char* const before = slot;
    nbhost::RegisterCall call = request(c.Code, &slot);
    EXPECT_EQ(call.StackImbalance, 0);
    EXPECT_EQ((call.Result & 0xFF) != 0, c.Result);
    if (!c.Answer) {
      EXPECT_EQ(slot, before);
    } else {
      ASSERT_NE(slot, nullptr);
      EXPECT_STREQ(slot, c.Answer);
      EXPECT_EQ(GlobalSize(slot), strlen(c.Answer) + 1);
    }
    if (slot) GlobalFree(slot);
  }
  host.Answers.VersionText.reset();  // an old NeoBook leaves the probe's slot null
  char* slot = nullptr;
  request(6, &slot);
  EXPECT_EQ(slot, nullptr);
  nbhost::InstallHost(nullptr);
}

}  // namespace
