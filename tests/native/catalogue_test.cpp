#include "plugin/catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "plugin/dispatch.h"

namespace ostrel {
namespace {

// The host reads type codes up to the highest index and the dispatcher hands on
// the routed number of strings: both must agree with the catalogue for every action.
TEST(Catalogue, EveryActionAppearsOnceAndItsRouteMatchesItsParameters) {
  std::set<int32_t> seen;
  for (const CatalogueEntry& entry : ActionCatalogue()) {
    SCOPED_TRACE(std::string(entry.Name));
    if (entry.Number == kGroupCaption) {
      EXPECT_EQ(entry.Types.size(), 1u);
      EXPECT_EQ(entry.Types[0], kParameterNone);
      EXPECT_EQ(entry.ParameterCount, 0);
      EXPECT_TRUE(entry.Hint.empty());
      continue;
    }
    EXPECT_TRUE(seen.insert(entry.Number).second);
    ASSERT_GE(entry.Types.size(), static_cast<size_t>(entry.ParameterCount));
    for (int i = 0; i < entry.ParameterCount; ++i)
      EXPECT_TRUE(entry.Types[i] == kParameterText || entry.Types[i] == kParameterVariable);
    EXPECT_EQ(ActionRouting()[entry.Number].ParameterCount, entry.ParameterCount);
    EXPECT_EQ(FindAction(entry.Number), &entry);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kHighestActionNumber));
  EXPECT_EQ(FindAction(kGroupCaption), nullptr);
  EXPECT_EQ(FindAction(kHighestActionNumber + 1), nullptr);
}

}  // namespace
}  // namespace ostrel
