// Scripts that run in the middle of an action. NeoBook may run an author's
// script whenever the plug-in sets a variable or makes a request, and that
// script may call the plug-in again. One table, played natively against the
// plug-in's own code and under Wine through Ostrel.nbp: at each point where an
// action (or the reader's click) calls the host, a script removes the editor
// the action works on, removes another one, attaches two more, or runs a
// conversion. Afterwards exactly the expected editors are attached, each of
// them still loads and saves, and the action answered as it should.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/native/plugin_host_fixture.h"
#include "tests/shared/temp_folders.h"

namespace ostrel::testing::reentry {

// The objects of the publication: the action works on A; B is another editor
// the author has; the script may attach C and D.
inline constexpr const char* kA = "Rectangle1";
inline constexpr const char* kB = "Rectangle2";
inline constexpr const char* kC = "Rectangle3";
inline constexpr const char* kD = "Rectangle4";
inline constexpr const char* kObjects[] = {kA, kB, kC, kD};

enum class Script { kRemoveSame, kRemoveOther, kAttachTwo, kConvert };
inline constexpr Script kScripts[] = {Script::kRemoveSame, Script::kRemoveOther,
                                      Script::kAttachTwo, Script::kConvert};

inline const char* ScriptName(Script script) {
  switch (script) {
    case Script::kRemoveSame: return "removes A";
    case Script::kRemoveOther: return "removes B";
    case Script::kAttachTwo: return "attaches C and D";
    default: return "converts a file";
  }
}

// Action numbers of the catalogue; 0 stands for the reader's click into A.
enum : int {
  kClick = 0, kCreate = 1, kRemove = 2, kLoad = 3, kSave = 4, kConfigure = 5,
  kGetSettings = 6, kFileToHex = 7, kToFile = 8, kUndo = 9, kRedo = 10,
  kFileToHexVar = 11, kVarToFile = 12,
};

// A point where the host hears from the plug-in: the plug-in sets `Variable`,
// or, when that is empty, makes request `Request`.
struct Point {
  std::string Name;
  int Action;
  std::vector<std::string> Parameters;
  std::string Variable;
  int Request;
  bool Result;          // the action's answer
  bool ResultWithoutA;  // ... when the script removed A
  bool KeepsA;          // whether A is attached afterwards
  bool KeepsAWithoutA;  // ... when the script removed A
};

// The files of the table, in a folder of the test's own.
struct Files {
  explicit Files(const std::string& dir)
      : Dir(dir),
        Data(testing_files::JoinPath(dir, "data.bin")),
        Missing(testing_files::JoinPath(dir, "missing.bin")),
        NoFolder(testing_files::JoinPath(testing_files::JoinPath(dir, "no folder"), "x.bin")),
        Converted(testing_files::JoinPath(dir, "converted.hex")),
        Saved(testing_files::JoinPath(dir, "saved.bin")) {}
  std::string Dir, Data, Missing, NoFolder, Converted, Saved;
};

inline const std::string kDataBytes("\x00\x01Ostrel\r\n\xFF", 11);
inline const std::string kDataHex = "00014F737472656C0D0AFF";

inline std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::vector<Point> Points(const Files& f) {
  const std::vector<std::string> create{kA, "16", "4", "-1", "[PosA]"};
  const std::vector<std::string> configure{kA, "8", "2", "-1", "clRed", "clWhite", "clBlue",
                                           "clGreen", "Courier New", "10"};
  std::vector<std::string> badConfigure = configure;
  badConfigure[6] = "red";
  const std::vector<std::string> settings{kA,     "[S1]", "[S2]", "[S3]", "[S4]",
                                          "[S5]", "[S6]", "[S7]", "[S8]", "[S9]"};
  const std::string error = "[LastError]";
  // Name, action, parameters, variable or request; answer (and without A);
  // A attached afterwards (and when the script removed it).
  return {
      {"TamloCreate: version probe", kCreate, create, "", 6, true, true, true, true},
      {"TamloCreate: the old editor's position emptied", kCreate, create, "[PosA]", 0, true, true, true, true},
      {"TamloCreate: the object's window", kCreate, create, "", 7, true, true, true, true},
      {"TamloCreate failing", kCreate, {kA, "0", "4", "-1", "[PosA]"}, error, 0, false, false, false, false},
      {"TamloRemove: the position emptied", kRemove, {kA}, "[PosA]", 0, true, true, false, false},
      {"TamloRemove of no editor", kRemove, {"Rectangle9"}, error, 0, false, false, true, false},
      {"TamloLoad failing", kLoad, {kA, f.Missing}, error, 0, false, false, true, false},
      {"TamloSave failing", kSave, {kA, f.NoFolder}, error, 0, false, false, true, false},
      {"TamloUndo of no editor", kUndo, {"Rectangle9"}, error, 0, false, false, true, false},
      {"TamloRedo of no editor", kRedo, {"Rectangle9"}, error, 0, false, false, true, false},
      {"TamloConfigure: version probe", kConfigure, configure, "", 6, true, false, true, false},
      {"TamloConfigure: the object's window", kConfigure, configure, "", 7, true, false, true, false},
      {"TamloConfigure failing", kConfigure, badConfigure, error, 0, false, false, true, false},
      {"TamloGetSettings: version probe", kGetSettings, settings, "", 6, true, false, true, false},
      {"TamloGetSettings: the object's window", kGetSettings, settings, "", 7, true, false, true, false},
      {"TamloGetSettings: the first setting", kGetSettings, settings, "[S1]", 0, true, true, true, false},
      {"TamloGetSettings: the last setting", kGetSettings, settings, "[S9]", 0, true, true, true, false},
      {"TamloFileToHex failing", kFileToHex, {f.Missing, f.Saved}, error, 0, false, false, true, false},
      {"TamloToFile failing", kToFile, {f.Missing, f.Saved}, error, 0, false, false, true, false},
      {"TamloFileToHexVar: the hex text", kFileToHexVar, {f.Data, "[Hex]"}, "[Hex]", 0, true, true, true, false},
      {"TamloFileToHexVar failing", kFileToHexVar, {f.Missing, "[Hex]"}, error, 0, false, false, true, false},
      {"TamloVarToFile failing", kVarToFile, {"[Hex]", f.NoFolder}, error, 0, false, false, true, false},
      {"the reader's click: the position", kClick, {}, "[PosA]", 0, true, true, true, false},
  };
}

// What the table needs of a publication: the plug-in's actions, the reader's
// click, and what only a build with windows can check of an editor.
class Publication {
 public:
  virtual ~Publication() = default;
  virtual FakeHost& Host() = 0;
  virtual bool Exec(int action, const std::vector<std::string>& parameters) = 0;
  virtual void ClickInto(const char* object) = 0;
  // The object shows its editor, or none when it has none.
  virtual void CheckWindowOf(const char* object, bool attached) = 0;
};

inline bool Attached(Publication& p, const char* object) {
  // Undo answers true exactly when the object has an editor, and a freshly
  // attached or loaded editor has nothing to undo.
  return p.Exec(kUndo, {object});
}

// A and B attached, B holding the data (unsaved).
inline void SetUpEditors(Publication& p, const Files& f) {
  FakeHost& host = p.Host();
  host.OnSet = nullptr;
  host.OnRequest = nullptr;
  for (const char* object : kObjects) p.Exec(kRemove, {object});
  ASSERT_TRUE(p.Exec(kCreate, {kA, "16", "4", "-1", "[PosA]"}));
  ASSERT_TRUE(p.Exec(kCreate, {kB, "16", "4", "-1", "[PosB]"}));
  ASSERT_TRUE(p.Exec(kLoad, {kA, f.Data}));
  ASSERT_TRUE(p.Exec(kLoad, {kB, f.Data}));
  WriteAll(f.Converted, "");
  host.Variables["[Hex]"] = kDataHex;
}

inline void RunScript(Publication& p, const Files& f, Script script) {
  switch (script) {
    case Script::kRemoveSame:
      p.Exec(kRemove, {kA});
      break;
    case Script::kRemoveOther:
      p.Exec(kRemove, {kB});
      break;
    case Script::kAttachTwo:
      p.Exec(kCreate, {kC, "8", "2", "-1", "[PosC]"});
      p.Exec(kCreate, {kD, "8", "2", "-1", "[PosD]"});
      break;
    case Script::kConvert:
      p.Exec(kFileToHex, {f.Data, f.Converted});
      break;
  }
}

// One row: the point, with the script tied to it. A script does not start
// again while it runs, as a host keeps one script from re-entering itself.
inline void PlayRow(Publication& p, const Files& f, const Point& point, Script script) {
  SCOPED_TRACE(point.Name + ", a script that " + ScriptName(script));
  SetUpEditors(p, f);
  FakeHost& host = p.Host();
  int runs = 0;
  bool running = false;
  auto run = [&] {
    if (running) return;
    running = true;
    ++runs;
    RunScript(p, f, script);
    running = false;
  };
  if (!point.Variable.empty())
    host.OnSet = [&](const std::string& name) { if (name == point.Variable) run(); };
  else
    host.OnRequest = [&](int32_t code) { if (code == point.Request) run(); };
  bool result = true;
  if (point.Action == kClick)
    p.ClickInto(kA);
  else
    result = p.Exec(point.Action, point.Parameters);
  host.OnSet = nullptr;
  host.OnRequest = nullptr;

  EXPECT_GE(runs, 1) << "the action never reached the point";
  const bool withoutA = script == Script::kRemoveSame;
  EXPECT_EQ(result, withoutA ? point.ResultWithoutA : point.Result) << host.Variables["[LastError]"];
  const bool wanted[] = {withoutA ? point.KeepsAWithoutA : point.KeepsA,
                         script != Script::kRemoveOther, script == Script::kAttachTwo,
                         script == Script::kAttachTwo};
  // B's unsaved data is still there when B is.
  if (wanted[1]) {
    EXPECT_TRUE(p.Exec(kSave, {kB, f.Saved})) << host.Variables["[LastError]"];
    EXPECT_EQ(ReadAll(f.Saved), kDataBytes);
  }
  for (size_t i = 0; i < std::size(kObjects); ++i) {
    const char* object = kObjects[i];
    SCOPED_TRACE(object);
    EXPECT_EQ(Attached(p, object), wanted[i]);
    p.CheckWindowOf(object, wanted[i]);
    if (!wanted[i]) continue;
    WriteAll(f.Saved, "");
    EXPECT_TRUE(p.Exec(kLoad, {object, f.Data})) << host.Variables["[LastError]"];
    EXPECT_TRUE(p.Exec(kSave, {object, f.Saved})) << host.Variables["[LastError]"];
    EXPECT_EQ(ReadAll(f.Saved), kDataBytes);
  }
  if (script == Script::kConvert) EXPECT_EQ(ReadAll(f.Converted), kDataHex);
}

inline void PlayTable(Publication& p, const std::string& dir) {
  const Files f(dir);
  WriteAll(f.Data, kDataBytes);
  for (const Point& point : Points(f))
    for (Script script : kScripts) PlayRow(p, f, point, script);
  for (const char* object : kObjects) p.Exec(kRemove, {object});
}

}  // namespace ostrel::testing::reentry
