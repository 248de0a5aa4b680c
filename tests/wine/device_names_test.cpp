// Device names (NUL, CON, COM1 ...) given as files to the actions, through the
// module as NeoBook calls it: every action answers at once, false, with the
// reason in "[LastError]", and changes nothing: no file appears beside the name,
// no variable is set, an editor keeps its data and its file. Under Wine a
// serial or printer port may or may not exist; the answer is the same.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/wine/in_process_host.h"

namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

class DeviceNames : public InProcessHost {
 protected:
  void SetUp() override {
    InProcessHost::SetUp();
    Play("startup\n"
         "object Rectangle1 16 16 480 300\n"
         "make-file ${WORK}\\data.bin \"Ostrel\"\n"
         "make-file ${WORK}\\data.hex \"4F7374\"\n"
         "set [Hex] \"4F7374\"\n"
         "exec TamloCreate Rectangle1 16 4 -1 [Pos] => true\n"
         "exec TamloLoad Rectangle1 ${WORK}\\data.bin => true\n");
  }
};

// What each action answers for a device name in the place of a file: the
// reason is the same everywhere, inside the action's own text for a file that
// cannot be read or written.
struct Use {
  const char* action;
  const char* before;  // parameters before the name
  const char* after;   // parameters after it
  const char* text;    // "[LastError]", %s the name
};

std::string Expected(const char* text, const std::string& name) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      out += name;
      ++c;
    } else {
      out += *c;
    }
  }
  return out;
}

TEST_F(DeviceNames, EveryActionRefusesADeviceAsFileAtOnceAndChangesNothing) {
  const std::string reason = ostrel::platform::kDeviceNameText;
  const std::string openText = "Cannot open %s.\r\n(" + reason + ".)";
  const std::string openFileText = "Cannot open file \"%s\". " + reason;
  const std::string createText = "Cannot create file \"%s\". " + reason;
  const Use uses[] = {
      {"TamloFileToHex", "", "${WORK}\\out.hex", openText.c_str()},
      {"TamloFileToHex", "${WORK}\\data.bin", "", createText.c_str()},
      {"TamloToFile", "", "${WORK}\\out.bin", openFileText.c_str()},
      {"TamloToFile", "${WORK}\\data.hex", "", createText.c_str()},
      {"TamloFileToHexVar", "", "[Out]", openText.c_str()},
      {"TamloVarToFile", "[Hex]", "", createText.c_str()},
      {"TamloLoad", "Rectangle1", "", openText.c_str()},
      {"TamloSave", "Rectangle1", "", createText.c_str()},
  };
  const char* devices[] = {"NUL",    "nul",      "Nul.txt",   "NUL.tar.gz", "CON",
                           "prn",    "AUX.hex",  "COM1",      "com9.bin",   "LPT1",
                           "lpt9",   "CONIN$",   "CONOUT$",   "COM1:",      "NUL ",
                           "${WORK}\\nul", "${WORK}\\COM1.txt", "C:\\NUL", "\\\\.\\NUL"};
  for (const Use& use : uses) {
    for (const char* device : devices) {
      SCOPED_TRACE(std::string(use.action) + " with " + device);
      // A word with a blank goes in quotes; nbhost passes every other word as written.
      const std::string word = std::string(device).find(' ') == std::string::npos
                                   ? device
                                   : "\"" + std::string(device) + "\"";
      Play("set [LastError] \"\"\n"
           "exec " + std::string(use.action) + " " + use.before + " " + word + " " + use.after +
           " => false\n");
      std::string given = device;
      if (given.rfind("${WORK}", 0) == 0) given = work_.Path() + given.substr(7);
      EXPECT_EQ(Variable("[LastError]"), Expected(use.text, given));
    }
  }
  // Nothing was written: no target, no temporary file beside a name, the
  // variable never set, the editor still holds its file's bytes and name.
  std::vector<std::string> files = FilesIn(work_.Path());
  EXPECT_EQ(files.size(), 2u) << ::testing::PrintToString(files);
  EXPECT_EQ(Variable("[Out]"), "(unset)");
  Play("exec TamloSave Rectangle1 ${WORK}\\copy.bin => true\n"
       "expect-content ${WORK}\\copy.bin Ostrel\n");
}

}  // namespace
