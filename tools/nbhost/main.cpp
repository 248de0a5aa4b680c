// nbhost: plays a script against a NeoBook plug-in the way NeoBook would drive
// it, printing what the plug-in does. Exit code 0 when every expectation held,
// 1 when some failed, 2 when the script or the plug-in could not be played, 3
// when the plug-in crashed.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/nbhost/host_callbacks.h"
#include "tools/nbhost/runner.h"
#include "tools/nbhost/work_folder.h"

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
  std::printf("CRASH: exception %08lX at %p\n", info->ExceptionRecord->ExceptionCode,
              info->ExceptionRecord->ExceptionAddress);
  std::fflush(stdout);
  ExitProcess(3);
}

std::string ReadScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The script's folder, as a full Windows path without the final backslash.
std::string FolderOf(const std::string& path) {
  char full[MAX_PATH];
  char* name = nullptr;
  if (!GetFullPathNameA(path.c_str(), MAX_PATH, full, &name) || !name) return ".";
  return std::string(full, name - full - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: nbhost PLUGIN SCRIPT\n");
    return 2;
  }
  SetUnhandledExceptionFilter(ReportCrash);
  // Lines end in a bare line feed, also when the output goes to a pipe or a file.
  _setmode(_fileno(stdout), _O_BINARY);
  try {
    nbhost::WorkFolder work;
    nbhost::Substitutions substitutions{{"SCRIPTDIR", FolderOf(argv[2])}, {"WORK", work.Path()}};
    auto lines = nbhost::ParseScript(ReadScript(argv[2]), substitutions);

    nbhost::Host host;
    nbhost::InstallHost(&host);
    nbhost::PluginModule plugin(argv[1], host.Out);
    nbhost::Session session{host, plugin};
    nbhost::RunScript(session, lines);

    int failures = host.Out.Failures();
    host.Out.Line(failures ? "nbhost: " + std::to_string(failures) + " failure(s)" : "nbhost: ok");
    return failures ? 1 : 0;
  } catch (const nbhost::ScriptError& e) {
    std::printf("SCRIPT ERROR %s\n", e.what());
  } catch (const std::exception& e) {
    std::printf("ERROR %s\n", e.what());
  }
  std::fflush(stdout);
  return 2;
}
