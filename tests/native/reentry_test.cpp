// Scripts the host runs in the middle of an action, against the plug-in's own
// code with a host of the test's own (under the sanitizers in native-asan):
// the table of every point where an action or the reader's click calls the
// host, and the faults that showed the need for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control_window.h"
#include "plugin/dispatch.h"
#include "plugin/editor_registry.h"
#include "tests/native/plugin_host_fixture.h"
#include "tests/shared/reentry_table.h"
#include "tests/shared/temp_folders.h"

namespace ostrel {
namespace {

using testing::PluginHostTest;
namespace reentry = testing::reentry;

class Reentry : public PluginHostTest, public reentry::Publication {
 protected:
  void SetUp() override {
    PluginHostTest::SetUp();
    host.ObjectWindows[reentry::kC] = "4668";
    host.ObjectWindows[reentry::kD] = "4672";
  }

  testing::FakeHost& Host() override { return host; }
  // Through the dispatch, as nbExecAction runs an action.
  bool Exec(int action, const std::vector<std::string>& parameters) override {
    std::vector<const char*> strings;
    for (const std::string& p : parameters) strings.push_back(p.c_str());
    strings.push_back(nullptr);
    return ExecuteAction(action, strings.data());
  }
  // The click arrives as a message of the editor's window, which counts as a use.
  void ClickInto(const char* object) override {
    platform::ControlInUse message;
    if (TamloEditor* editor = EditorOf(object)) editor->Click();
  }
  // No windows here: one registry entry per attached object is what there is to see.
  void CheckWindowOf(const char* object, bool attached) override {
    int entries = 0;
    if (EditorList* list = AttachedEditors())
      for (const auto& editor : *list) entries += editor->ObjectName() == object;
    EXPECT_EQ(entries, attached ? 1 : 0);
  }
};

// The faults found first: the registry reached through a place taken before
// the position variable was emptied.
TEST_F(Reentry, ARemovalWhosePositionScriptRemovesTheSameEditorAgainLeavesTheOthers) {
  ASSERT_TRUE(Exec(reentry::kCreate, {"Rectangle1", "16", "4", "-1", "[PosA]"}));
  ASSERT_TRUE(Exec(reentry::kCreate, {"Rectangle2", "16", "4", "-1", "[PosB]"}));
  bool running = false;
  host.OnSet = [&](const std::string& name) {
    if (name != "[PosA]" || running) return;
    running = true;
    Exec(reentry::kRemove, {"Rectangle1"});
    running = false;
  };
  EXPECT_TRUE(Exec(reentry::kRemove, {"Rectangle1"}));
  host.OnSet = nullptr;
  EXPECT_EQ(FindEditor("Rectangle1"), -1);
  EXPECT_EQ(FindEditor("Rectangle2"), 0);
  EXPECT_EQ(host.Variables["[PosB]"], "");
  EXPECT_EQ(AttachedEditors()->size(), 1u);
}

TEST_F(Reentry, ARemovalWhosePositionScriptAttachesTwoMoreKeepsThemAll) {
  host.ObjectWindows["Rectangle3"] = "4668";
  host.ObjectWindows["Rectangle4"] = "4672";
  ASSERT_TRUE(Exec(reentry::kCreate, {"Rectangle1", "16", "4", "-1", "[PosA]"}));
  ASSERT_TRUE(Exec(reentry::kCreate, {"Rectangle2", "16", "4", "-1", "[PosB]"}));
  AttachedEditors()->shrink_to_fit();  // the next entry moves the registry's storage
  host.OnSet = [&](const std::string& name) {
    if (name != "[PosA]") return;
    host.OnSet = nullptr;
    Exec(reentry::kCreate, {"Rectangle3", "16", "4", "-1", "[PosC]"});
    Exec(reentry::kCreate, {"Rectangle4", "16", "4", "-1", "[PosD]"});
  };
  EXPECT_TRUE(Exec(reentry::kRemove, {"Rectangle1"}));
  EXPECT_EQ(FindEditor("Rectangle1"), -1);
  EXPECT_EQ(FindEditor("Rectangle2"), 0);
  EXPECT_EQ(FindEditor("Rectangle3"), 1);
  EXPECT_EQ(FindEditor("Rectangle4"), 2);
}

// A script run by one of the creation's requests attaches an editor to the
// same object: the new one replaces it, as it replaces the one before.
TEST_F(Reentry, AnEditorAScriptAttachesToTheSameObjectDuringTheCreationIsReplaced) {
  host.OnRequest = [&](int32_t code) {
    if (code != kRequestObjectWindow) return;
    host.OnRequest = nullptr;
    Exec(reentry::kCreate, {"Rectangle1", "8", "2", "-1", "[Inner]"});
  };
  host.Variables["[Inner]"] = "0x10";
  ASSERT_TRUE(Exec(reentry::kCreate, {"Rectangle1", "16", "4", "-1", "[Outer]"}));
  ASSERT_EQ(AttachedEditors()->size(), 1u);
  EXPECT_EQ(EditorOf("Rectangle1")->PositionVariable(), "[Outer]");
  EXPECT_EQ(host.Variables["[Inner]"], "");
}

TEST_F(Reentry, EveryPointOfEveryActionSurvivesEveryScript) {
  const std::string dir = testing_files::MakeTempDir("reentry");
  reentry::PlayTable(*this, dir);
  testing_files::RemoveTempDir(dir);
}

}  // namespace
}  // namespace ostrel
