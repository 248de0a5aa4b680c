// The conversions natively, over POSIX files and a host of the test's own:
// round trips of every byte value through both routes, and a host that never
// handed over its variables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "plugin/conversions.h"
#include "plugin/host_interface.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> variables;

void GetVariableOfTest(const char* name, char** slot) {
  *slot = variables[name].data();
}
void SetVariableOfTest(const char* name, const char* value) { variables[name] = value; }

class Conversions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / "ostrel-conversions-test";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    variables.clear();
    HostGetVariable = GetVariableOfTest;
    HostSetVariable = SetVariableOfTest;
  }
  void TearDown() override {
    ResetHostInterface();
    fs::remove_all(dir_);
  }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  static bool Run(bool (*action)(ActionParameters), const std::string& first,
                  const std::string& second) {
    const char* parameters[] = {first.c_str(), second.c_str()};
    return action(ActionParameters(parameters));
  }

  fs::path dir_;
};

TEST_F(Conversions, EveryByteValueComesBackThroughAFileAndThroughAVariable) {
  std::string all;
  for (int i = 0; i < 3 * 256; ++i) all += static_cast<char>(i);
  Write(Path("all.bin"), all);

  ASSERT_TRUE(Run(TamloFileToHex, Path("all.bin"), Path("all.hex")));
  EXPECT_EQ(Read(Path("all.hex")).substr(0, 12), "000102030405");
  ASSERT_TRUE(Run(TamloToFile, Path("all.hex"), Path("from-file.bin")));
  EXPECT_EQ(Read(Path("from-file.bin")), all);

  ASSERT_TRUE(Run(TamloFileToHexVar, Path("all.bin"), "[Hex]"));
  EXPECT_EQ(variables["[Hex]"], Read(Path("all.hex")));
  ASSERT_TRUE(Run(TamloVarToFile, "[Hex]", Path("from-variable.bin")));
  EXPECT_EQ(Read(Path("from-variable.bin")), all);
}

TEST_F(Conversions, WithoutTheHostsVariablesTheVariableConversionsFailAndWriteNothing) {
  Write(Path("data.bin"), "\x12\x34");
  ResetHostInterface();
  EXPECT_FALSE(Run(TamloFileToHexVar, Path("data.bin"), "[Hex]"));
  EXPECT_FALSE(Run(TamloVarToFile, "[Hex]", Path("target.bin")));
  EXPECT_FALSE(fs::exists(Path("target.bin")));
  // The file conversions need no variables.
  EXPECT_TRUE(Run(TamloFileToHex, Path("data.bin"), Path("data.hex")));
  EXPECT_EQ(Read(Path("data.hex")), "1234");
}

}  // namespace
}  // namespace ostrel
