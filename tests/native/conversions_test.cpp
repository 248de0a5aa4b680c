// The conversions natively, over POSIX files and a host of the test's own:
// round trips of every byte value through both routes, a host that never handed
// over its variables, and writes and reads that fail part-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/file_faults.h"
#include "plugin/conversions.h"
#include "plugin/host_interface.h"
#include "tests/shared/fault_codes.h"
#include "tests/shared/temp_folders.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Plays the host's variable store for the functions below; SetUp clears it, so each test starts
// with no variables.
std::map<std::string, std::string> variables;

// operator[] creates an empty entry for an unknown name, so a read always gets a string; the
// pointer into it stays valid only until that entry changes.
void GetVariableOfTest(const char* name, char** slot) {
  *slot = variables[name].data();
}
void SetVariableOfTest(const char* name, const char* value) { variables[name] = value; }

class Conversions : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this run's own: other builds run the same test meanwhile.
    dir_ = testing_files::MakeTempDir("conversions");
    ASSERT_FALSE(dir_.empty());
    variables.clear();
    // Installing the test's functions gives the conversions a host, and TearDown's
    // ResetHostInterface takes them away again, so no test inherits another's host.
    HostGetVariable = GetVariableOfTest;
    HostSetVariable = SetVariableOfTest;
  }
  void TearDown() override {
    ResetHostInterface();
    testing_files::RemoveTempDir(dir_.string());
  }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // Every file of the folder with a fingerprint of its contents.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : Names()) {
      files[name] = testing_files::Fingerprint(Read((dir_ / name).string()));
    }
    return files;
  }
  // Passes the two strings as an action's parameters, source first and target second, and returns
  // whether the action succeeded.
  static bool Run(bool (*action)(ActionParameters), const std::string& first,
                  const std::string& second) {
    const char* parameters[] = {first.c_str(), second.c_str()};
    return action(ActionParameters(parameters));
  }

  fs::path dir_;
};

TEST_F(Conversions, EveryByteValueComesBackThroughAFileAndThroughAVariable) {
  std::string all;
  // 768 bytes cover every value from 0 to 255 three times, so the hex text must begin
  // "000102030405".
  for (int i = 0; i < 3 * 256; ++i) all += static_cast<char>(i);
  Write(Path("all.bin"), all);

  ASSERT_TRUE(Run(TamloFileToHex, Path("all.bin"), Path("all.hex")));
  EXPECT_EQ(Read(Path("all.hex")).substr(0, 12), "000102030405");
  ASSERT_TRUE(Run(TamloToFile, Path("all.hex"), Path("from-file.bin")));
  EXPECT_EQ(Read(Path("from-file.bin")), all);

  // The variable route must produce exactly the text that the file route wrote.
  ASSERT_TRUE(Run(TamloFileToHexVar, Path("all.bin"), "[Hex]"));
  EXPECT_EQ(variables["[Hex]"], Read(Path("all.hex")));
  ASSERT_TRUE(Run(TamloVarToFile, "[Hex]", Path("from-variable.bin")));
  EXPECT_EQ(Read(Path("from-variable.bin")), all);
}

TEST_F(Conversions, PairsOfDigitsSpanThePiecesTheTextIsDecodedIn) {
  // Over 1 MiB of text, shifted by one character so that a digit pair spans
  // each boundary of the pieces read, blanks and line breaks between.
  std::string bytes, text = "x";
  for (int i = 0; i < 600000; ++i) {
    // The low byte of i * 7 + i / 300 keeps the pattern shifting; for example, i = 300 gives 2101,
    // whose low byte is 0x35.
    bytes += static_cast<char>(i * 7 + i / 300);
    static const char digits[] = "0123456789abcdef";
    text += digits[static_cast<uint8_t>(bytes.back()) >> 4];
    // After every thousandth byte, a CR LF falls between the two digits of one pair, so the
    // decoder must skip line breaks even inside a pair.
    if (i % 1000 == 999) text += "\r\n";
    text += digits[static_cast<uint8_t>(bytes.back()) & 15];
  }
  text += "F";  // an odd digit at the end is dropped
  Write(Path("spaced.hex"), text);
  ASSERT_TRUE(Run(TamloToFile, Path("spaced.hex"), Path("from-file.bin")));
  // A comparison with == inside EXPECT_TRUE reports a mismatch without printing all 600000 bytes.
  EXPECT_TRUE(Read(Path("from-file.bin")) == bytes);
  variables["[Spaced]"] = text;
  ASSERT_TRUE(Run(TamloVarToFile, "[Spaced]", Path("from-variable.bin")));
  EXPECT_TRUE(Read(Path("from-variable.bin")) == bytes);
}

TEST_F(Conversions, WithoutTheHostsVariablesTheVariableConversionsFailAndWriteNothing) {
  Write(Path("data.bin"), "\x12\x34");
  // Once the host interface is reset, both variable conversions must fail before creating their
  // target, as the fs::exists check shows.
  ResetHostInterface();
  EXPECT_FALSE(Run(TamloFileToHexVar, Path("data.bin"), "[Hex]"));
  EXPECT_FALSE(Run(TamloVarToFile, "[Hex]", Path("target.bin")));
  EXPECT_FALSE(fs::exists(Path("target.bin")));
  // The file conversions need no variables.
  EXPECT_TRUE(Run(TamloFileToHex, Path("data.bin"), Path("data.hex")));
  EXPECT_EQ(Read(Path("data.hex")), "1234");
}

TEST_F(Conversions, AWriteThatFailsPartWayLeavesEveryFileAsItWas) {
  using Op = platform::FaultyFiles::Operation;
  using testing_files::kDiskFull, testing_files::kWriteFault;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 13 + i / 256);
  Write(Path("source.bin"), bytes);
  ASSERT_TRUE(Run(TamloFileToHex, Path("source.bin"), Path("source.hex")));
  Write(Path("self.bin"), bytes);
  Write(Path("self.hex"), Read(Path("source.hex")));
  Write(Path("existing"), "an existing target");
  variables["[Hex]"] = Read(Path("source.hex"));

  // Each row pairs an action with a source and a target: "existing" overwrites a file, "new"
  // creates one, and the self rows write over their own source.
  struct Conversion {
    bool (*action)(ActionParameters);
    const char* first;  // a name in the folder, or a variable
    const char* target;
    bool inFolder;      // whether `first` names a file
  };
  const Conversion conversions[] = {
      {TamloFileToHex, "source.bin", "existing", true},
      {TamloFileToHex, "source.bin", "new", true},
      {TamloFileToHex, "self.bin", "self.bin", true},
      {TamloToFile, "source.hex", "existing", true},
      {TamloToFile, "source.hex", "new", true},
      {TamloToFile, "self.hex", "self.hex", true},
      {TamloVarToFile, "[Hex]", "existing", false},
      {TamloVarToFile, "[Hex]", "new", false},
  };
  // Each fault arranges failures on the fake file layer and names the message prefix and the error
  // code that must reach [LastError].
  struct Fault {
    const char* what;
    std::function<void(platform::FaultyFiles&)> arrange;
    const char* message;
    uint32_t code;
  };
  const Fault faults[] = {
      {"a disk full after 1000 bytes",
       [](platform::FaultyFiles& f) { f.FailWritesAfter(1000, kDiskFull); }, "Cannot write file",
       kDiskFull},
      {"a drive that fails at the first byte",
       [](platform::FaultyFiles& f) { f.FailWritesAfter(0, kWriteFault); }, "Cannot write file",
       kWriteFault},
      {"a new file that cannot take the target's place",
       [](platform::FaultyFiles& f) {
         // Both the replace call and the move call fail, so the written file cannot be put in the
         // target's place either way.
         f.FailCall(Op::Replace, kWriteFault);
         f.FailCall(Op::Move, kWriteFault);
       },
       "Cannot create file", kWriteFault},
  };
  for (const Fault& fault : faults) {
    for (const Conversion& c : conversions) {
      std::string first = c.inFolder ? Path(c.first) : c.first;
      std::string target = Path(c.target);
      SCOPED_TRACE(testing::Message() << fault.what << ": " << first << " to " << target);
      // The names and fingerprints from before the run; if they are equal afterwards, the failed
      // write created, changed and left behind no file.
      const auto files = Files();
      // Erased so that the check below sees only the error this run sets.
      variables.erase("[LastError]");
      bool result;
      {
        // Keeping faulty and its scope inside this block keeps the injected failures away from
        // Files() and ErrorText below.
        platform::FaultyFiles faulty;
        platform::ScopedFiles scope(faulty);
        fault.arrange(faulty);
        result = Run(c.action, first, target);
      }
      EXPECT_FALSE(result);
      // The expected form is the prefix, the target in double quotes, a full stop, then the
      // platform's text for the code.
      EXPECT_EQ(variables["[LastError]"], std::string(fault.message) + " \"" + target + "\". " +
                                              platform::Files().ErrorText(fault.code));
      EXPECT_EQ(Files(), files);
    }
  }
  // A source that cannot be read to its end leaves the variable as it was.
  variables["[Out]"] = "before";
  {
    platform::FaultyFiles faulty;
    platform::ScopedFiles scope(faulty);
    // Reads fail after 5000 of the 20000 source bytes, so the hex text is never complete; the
    // variable must keep "before" rather than take a partial value.
    faulty.FailReadsAfter(5000, kWriteFault);
    EXPECT_FALSE(Run(TamloFileToHexVar, Path("source.bin"), "[Out]"));
  }
  EXPECT_EQ(variables["[Out]"], "before");
  EXPECT_EQ(variables["[LastError]"],
            "Cannot read file \"" + Path("source.bin") + "\". " +
                platform::Files().ErrorText(kWriteFault));
}

}  // namespace
}  // namespace ostrel
