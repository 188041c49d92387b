#include "online/cloud/unsent_changes.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/storage/save_file.h"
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

// A run pays two tickets and gains a stamp, one write lands and a later value of an ending is still under way; the
// next run finds each change kept, numbered on from the last, until the cloud shows it applied.
TEST_F(UnsentChangesTest, ChangesOfCountsAreKeptNumberedUntilTheCloudHasAppliedThem) {
  {
    UnsentChanges run;
    EXPECT_EQ(run.NoteCount("me", kTickets, -1), 1);
    EXPECT_EQ(run.NoteCount("me", kTickets, -1), 2);
    EXPECT_EQ(run.NoteCount("me", kStamps, 1), 3);
    run.Note("me", {{"userData/end/3", true}, {"mail/getMail/7", "true"}});
    run.Note("me", {{"userData/end/3", false}});
    run.Landed("me", {{"userData/end/3", true}, {"mail/getMail/7", "true"}});
  }
  UnsentChanges next;
  EXPECT_TRUE(next.HasLeftovers("me"));
  EXPECT_EQ(next.Leftovers("me"), json({{"userData/end/3", false}})) << "only what landed is forgotten";
  EXPECT_EQ(next.Unapplied("me", kTickets), -2);

  const json record{{"ticket", 29}, {"countWrites", {{UnsentChanges::WriterKey(), 1}}}};
  next.CountsApplied("me", record);
  EXPECT_EQ(next.Unapplied("me", kTickets), -1);
  EXPECT_EQ(next.Unapplied("me", kStamps), 1);
  EXPECT_EQ(next.NoteCount("me", kTickets, 5), 4);

  next.DropAll("me");
  EXPECT_TRUE(UnsentChanges().Counts("me").empty());
  EXPECT_EQ(UnsentChanges().NoteCount("me", kTickets, 1), 5) << "numbers never start over";
  EXPECT_EQ(UnsentChanges::AppliedIn({{"countWrites", {{"someone else", 9}}}}, UnsentChanges::WriterKey()), 0);
}

// An older version kept each count as the value that it wrote, with the value that the cloud held before it; the
// record read at the next start tells whether it landed. It keeps that form on disk until then.
TEST_F(UnsentChangesTest, CountsOfTheOlderFormBecomeChangesUnlessTheyLanded) {
  const std::pair<int, int> cases[] = {{30, -2}, {28, 0}, {100, -2}};  // the cloud's tickets, and what is unapplied
  for (const auto& [inCloud, unapplied] : cases) {
    SCOPED_TRACE(inCloud);
    SaveFile::Open("UnsentChanges").SetString("me", json({{kTickets, 28}, {"userData/end/3", true}}).dump());
    SaveFile::Open("UnsentChanges").SetString("me.bases", json({{kTickets, 30}}).dump());
    {
      UnsentChanges run;
      EXPECT_EQ(run.Unapplied("me", kTickets), 0);
      run.Note("me", {{"userData/end/4", true}});
    }
    UnsentChanges next;
    EXPECT_TRUE(next.Counts("me").empty());
    next.ResolveOlderForm("me", {{"ticket", inCloud}});
    EXPECT_EQ(next.Unapplied("me", kTickets), unapplied);
    EXPECT_EQ(UnsentChanges().Unapplied("me", kTickets), unapplied);
    EXPECT_EQ(next.Leftovers("me"), json({{"userData/end/3", true}, {"userData/end/4", true}}));
    next.DropAll("me");
  }
}

}  // namespace
