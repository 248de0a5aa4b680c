/*
 * Tests ExecuteAction, which calls the implementation routed for an action number with the route's
 * count of host strings, and GuardExport, which turns whatever is thrown into a "[LastError]" host
 * variable and a false result. Recording keeps both the pointers and the texts it was given, so a
 * test can tell the host's own strings from copies. RecordVariable collects every variable set
 * through HostSetVariable. Each test starts and ends with a reset host interface.
 */
#include "plugin/dispatch.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/export_guard.h"
#include "plugin/host_interface.h"
#include "vcl/exceptions.h"

namespace ostrel {
namespace {

// What the last implementation call received.
std::vector<const char*> g_received;
std::vector<std::string> g_texts;

bool Recording(ActionParameters parameters) {
  g_received.assign(parameters.begin(), parameters.end());
  g_texts.assign(parameters.begin(), parameters.end());
  return true;
}

// Only `number` gets a route; every other entry stays value-initialised.
ActionRoutes RoutesWith(int number, ActionRoute route) {
  ActionRoutes routes{};
  routes[number] = route;
  return routes;
}

std::vector<std::pair<std::string, std::string>> g_variables;
void OSTREL_REGISTER RecordVariable(const char* name, const char* value) {
  g_variables.emplace_back(name, value);
}

class DispatchTest : public ::testing::Test {
 protected:
  // RecordVariable is installed after the reset and the recordings are cleared, so each test sees
  // only its own calls.
  void SetUp() override {
    ResetHostInterface();
    HostSetVariable = &RecordVariable;
    g_variables.clear();
    g_received.clear();
    g_texts.clear();
  }
  void TearDown() override { ResetHostInterface(); }
};

TEST_F(DispatchTest, OwnCopiesAreDistinctStringsWithTheSameText) {
  const char* host[] = {"Rectangle1", "C:\\data.bin"};
  // The route passes 2 parameters as own copies: the pointers differ from the host's while the
  // texts match.
  auto routes = RoutesWith(3, {2, ParameterPassing::OwnCopies, &Recording});
  EXPECT_TRUE(ExecuteAction(routes, 3, host));
  ASSERT_EQ(g_received.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(g_received[i], host[i]);
    EXPECT_EQ(g_texts[i], host[i]);
  }
}

TEST_F(DispatchTest, ReceivedStringsArePassedThemselves) {
  const char* host[] = {"source.bin", "[Hex]", "not a parameter"};
  // The route takes only 2 of the 3 host strings, and AsReceived hands over the host's own
  // pointers.
  auto routes = RoutesWith(11, {2, ParameterPassing::AsReceived, &Recording});
  EXPECT_TRUE(ExecuteAction(routes, 11, host));
  EXPECT_EQ(g_received, (std::vector<const char*>{host[0], host[1]}));
}

// A host may hand empty texts over as null pointers.
TEST_F(DispatchTest, NullStringsAndArraysArriveAsEmptyTexts) {
  for (auto passing : {ParameterPassing::OwnCopies, ParameterPassing::AsReceived}) {
    auto routes = RoutesWith(2, {2, passing, &Recording});
    const char* host[] = {nullptr, "x"};
    EXPECT_TRUE(ExecuteAction(routes, 2, host));
    EXPECT_EQ(g_texts, (std::vector<std::string>{"", "x"}));
    // A null array gives both of the route's parameters as empty texts.
    EXPECT_TRUE(ExecuteAction(routes, 2, nullptr));
    EXPECT_EQ(g_texts, (std::vector<std::string>{"", ""}));
  }
}

TEST_F(DispatchTest, NumbersWithoutAnImplementationAnswerFalseUntouched) {
  ActionRoutes routes{};
  for (auto& route : routes) route = {1, ParameterPassing::OwnCopies, &Recording};
  routes[4].Implementation = nullptr;
  const char* host[] = {"x"};
  // Entries 0 and 4 lie inside the table, yet both answer false: 4 has no implementation, and 0 is
  // refused even though it has one. -1 and the largest int32_t test the bounds, and no call
  // reaches Recording.
  for (int32_t number : {0, 4, 13, -1, 0x7FFFFFFF}) {
    EXPECT_FALSE(ExecuteAction(routes, number, host)) << number;
    EXPECT_TRUE(g_received.empty()) << number;
  }
  EXPECT_FALSE(ExecuteAction(0, host));  // the group captions' number in the real table
}

// Whatever an implementation throws ends in "[LastError]" and a false result.
TEST_F(DispatchTest, TheExportGuardTurnsEveryFailureIntoLastError) {
  struct Case {
    ActionImplementation Throwing;
    const char* Message;
  } cases[] = {
      {[](ActionParameters) -> bool { throw EHexException("Invalid selection start"); },
       "Invalid selection start"},
      {[](ActionParameters) -> bool { throw std::runtime_error("disk on fire"); }, "disk on fire"},
      {[](ActionParameters) -> bool { throw std::bad_alloc(); }, "Out of memory"},
      {[](ActionParameters) -> bool { throw std::length_error("basic_string::_M_create"); },
       "Out of memory"},
      {[](ActionParameters) -> bool { throw 42; }, "Unexpected failure"},
  };
  const char* host[] = {"Rectangle1"};
  for (const Case& c : cases) {
    g_variables.clear();
    auto routes = RoutesWith(9, {1, ParameterPassing::OwnCopies, c.Throwing});
    // bad_alloc and length_error both give "Out of memory", a thrown non-exception gives
    // "Unexpected failure", and the other exceptions keep their own message.
    EXPECT_FALSE(GuardExport(false, [&] { return ExecuteAction(routes, 9, host); }));
    ASSERT_EQ(g_variables.size(), 1u) << c.Message;
    EXPECT_EQ(g_variables[0].first, "[LastError]");
    EXPECT_EQ(g_variables[0].second, c.Message);
  }
}

}  // namespace
}  // namespace ostrel
