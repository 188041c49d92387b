#include "online/cloud/unsent_changes.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/storage/save_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace {

using nlohmann::json;

constexpr char kTickets[] = "userData/ticket";
constexpr char kStamps[] = "userData/item/12";

class UnsentChangesTest : public testing::Test {
 protected:
  test::TempDir folder;
  Engine engine{{.display = {.headless = true},
                 .dataFolder = folder.Path(),
                 .manualClock = true,
                 .calendarStart = test::calendar::UnixNow()}};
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

// A stat that a story row raised, then cleared by an ending, then raised again: the next run finds each change with its
// row and pass, and the value that the cloud's would become is worked out in their order.
TEST_F(UnsentChangesTest, ChangesOfARowKeepTheirRowAndAClearingKeepsItsPlace) {
  constexpr char kStat[] = "userData/stat/2";
  {
    UnsentChanges run;
    run.NoteCount("me", kStat, 5, 200370, 0);
    run.NoteCount("me", kStat, json{{"to", 0}}, 0, 0);
    run.NoteCount("me", kStat, 3, 200370, 1);
  }
  const std::vector<UnsentChanges::CountChange> kept = UnsentChanges().Counts("me");
  ASSERT_EQ(kept.size(), 3U);
  EXPECT_EQ(std::pair(kept[0].row, kept[0].run), std::pair(200370, 0));
  EXPECT_EQ(std::pair(kept[1].row, kept[1].run), std::pair(0, 0));
  EXPECT_EQ(std::pair(kept[2].row, kept[2].run), std::pair(200370, 1));
  EXPECT_EQ(UnsentChanges().WithUnapplied("me", kStat, 40), 3) << "what came before the clearing is gone";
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

// A link copies the guest's node and sends the guest's unsent changes to the linked account. A change that the copy
// already holds is not unsent there, or the balance shown would count it twice; one that landed after the copy was
// read still is, and so is one that never landed.
TEST_F(UnsentChangesTest, ALinkKeepsUnsentOnlyWhatTheCopyLacks) {
  for (const bool isLandedInCopy : {true, false}) {
    SCOPED_TRACE(isLandedInCopy);
    UnsentChanges run;
    const int landed = run.NoteCount("guest", kTickets, -1);
    run.NoteCount("guest", kTickets, -2);
    const auto recordWith = [](int tickets, int mark) {
      return json{{"ticket", tickets}, {"countWrites", {{UnsentChanges::WriterKey(), mark}}}};
    };
    run.CountsApplied("guest", recordWith(29, landed));
    run.Move("guest", "linked", isLandedInCopy ? recordWith(29, landed) : recordWith(30, landed - 1));
    const int unapplied = isLandedInCopy ? -2 : -3;
    EXPECT_EQ(run.Unapplied("linked", kTickets), unapplied);
    EXPECT_EQ(UnsentChanges().Unapplied("linked", kTickets), unapplied) << "as the next run finds it";
    EXPECT_EQ(run.Unapplied("guest", kTickets), 0);
    run.DropAll("linked");
  }
}

}  // namespace
