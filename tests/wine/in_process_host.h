// A test fixture that plays host scripts in the test's own process: the module
// loaded as NeoBook loads it, the host's callbacks installed for it, a scratch
// folder as ${WORK}. Every expectation of the scripts must hold.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tools/nbhost/host_callbacks.h"
#include "tools/nbhost/plugin_module.h"
#include "tools/nbhost/runner.h"
#include "tools/nbhost/work_folder.h"

class InProcessHost : public ::testing::Test {
 protected:
  void SetUp() override {
    nbhost::InstallHost(&host_);
    host_.Out.SetQuiet(true);
  }
  void TearDown() override {
    EXPECT_EQ(host_.Out.Failures(), 0);
    nbhost::InstallHost(nullptr);
  }

  void Play(const std::string& script) {
    nbhost::Substitutions substitutions{{"WORK", work_.Path()}};
    nbhost::RunScript(session_, nbhost::ParseScript(script, substitutions));
  }
  // The variable's value; "(unset)" when nobody set it.
  std::string Variable(const std::string& name) const {
    const std::string* value = host_.Variables.Find(name);
    return value ? *value : "(unset)";
  }

  nbhost::WorkFolder work_;
  nbhost::Host host_;
  nbhost::PluginModule plugin_{OSTREL_PLUGIN_PATH, host_.Out};
  nbhost::Session session_{host_, plugin_};
};
