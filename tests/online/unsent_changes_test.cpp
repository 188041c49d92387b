#include "online/cloud/unsent_changes.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

constexpr char kTickets[] = "userData/ticket";
constexpr char kStamps[] = "userData/item/12";

class UnsentChangesTest : public testing::Test {
 protected:
  test::TempDir folder;
  Engine engine{{.display = {.headless = true}, .dataFolder = folder.Path(), .manualClock = true}};
};

// One run holds 30 tickets and 5 stamps, pays a ticket that lands and one that does not, uses a stamp and ends an
// ending; the next run finds the cloud as the table says.
TEST_F(UnsentChangesTest, ACountIsSentAsAChangeFromWhatLastLanded) {
  {
    UnsentChanges run;
    run.Hold("me", {{kTickets, 30}, {kStamps, 5}});
    run.Note("me", {{kTickets, 29}});
    run.Note("me", {{kTickets, 28}, {kStamps, 4}});
    run.Landed("me", {{kTickets, 29}});
    run.Note("me", {{"userData/end/3", true}, {"mail/getMail/7", "true"}});
  }

  struct Case {
    const char* what;
    json record;
    int tickets, stamps;
  };
  const Case cases[] = {
      {"nobody else wrote", {{"ticket", 29}, {"item", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}}}, 28, 4},
      {"the staff added tickets and stamps", {{"ticket", 777}, {"item", {{"12", 8}}}}, 776, 7},
      {"the last write landed with its answer lost", {{"ticket", 28}, {"item", {{"12", 4}}}}, 28, 4},
      {"the cloud lost the counts", json::object(), 28, 4},
  };
  for (const Case& next : cases) {
    SCOPED_TRACE(next.what);
    const json changes = UnsentChanges().Leftovers("me", next.record);
    EXPECT_EQ(changes[kTickets], next.tickets);
    EXPECT_EQ(changes[kStamps], next.stamps);
    EXPECT_EQ(changes["userData/end/3"], true);
    EXPECT_EQ(changes["mail/getMail/7"], "true");
  }

  UnsentChanges().DropLeftovers("me");
  EXPECT_FALSE(UnsentChanges().HasLeftovers("me"));
}

// Without a count known to be in the cloud, as after leftovers of an older version, the value is sent as it stands.
TEST_F(UnsentChangesTest, ACountWithNothingToCompareWithIsSentAsItIs) {
  UnsentChanges().Note("me", {{kTickets, 12}});
  EXPECT_EQ(UnsentChanges().Leftovers("me", {{"ticket", 500}})[kTickets], 12);
}

}  // namespace
