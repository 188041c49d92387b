// The sample story from a first install to its last side story, by taps alone.
#include <set>

#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/os/time.h"
#include "tests/support/game/game_test.h"
#include "tests/support/game/story_routes.h"

namespace {

// Looks at the screen a few times a second, and collects every text that is missing, lacks a glyph or overflows.
class TextWatch : public Tracked {
 public:
  TextWatch() {
    // The callback captures this and is registered under the same object. Faults go into a set, so
    // a text that stays on screen through many looks is reported once.
    Engine::Current().onFrame.Add(this, [this] {
      if (Time::Frame() % 20 != 0) return;
      for (std::string& fault : test::TextFaults()) faults.insert(std::move(fault));
      for (std::string& text : test::VisibleTexts()) {
        if (text.find("Not Contain in Table") != std::string::npos || text.find("{0}") != std::string::npos)
          faults.insert(std::move(text));
      }
    });
  }

  std::set<std::string> faults;
};

class Playthrough : public test::GameTest {
 protected:
  static DataManager& Save() { return *DataManager::Ins(); }
};

TEST_F(Playthrough, ReachesEveryEndingAndFinishesEverySideStory) {
  Launch();
  TextWatch texts;
  for (int ending = 0; ending < Define::END_CNT; ++ending) {
    test::PlayToEnding(ending, ending > 0);
    // Endings are played in ascending order, and the whole list is checked after each one,
    // including those still to come: after ending 2, entries 0 to 2 must be set and the later ones
    // clear.
    for (int other = 0; other < Define::END_CNT; ++other)
      ASSERT_EQ(Save().GetEndData(other), other <= ending) << ending;
  }
  for (int story = 0; story < Table::SideSetting().Count(); ++story) test::PlaySideStory(story);
  EXPECT_THAT(texts.faults, testing::IsEmpty());

  // A second launch makes the checks below read what was saved, not what the first run still held
  // in memory.
  game.Quit();
  Launch();
  EXPECT_TRUE(Save().GetAllEnding());
  EXPECT_THAT(Save().userData.sideStoryEnd, testing::Each(true));
}

struct Reading {
  const char* language;
  int ending;
  Vec2 window;
};

// GoogleTest finds this overload by argument-dependent lookup and names the language in its
// messages, instead of dumping the struct's bytes.
void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.language; }

class PlaythroughIn : public Playthrough, public testing::WithParamInterface<Reading> {};

TEST_P(PlaythroughIn, ShowsEveryTextWhole) {
  game.options.language = GetParam().language;
  game.options.windowSize = GetParam().window;
  game.Start();
  TextWatch texts;
  test::PlayToEnding(GetParam().ending, false);
  EXPECT_THAT(texts.faults, testing::IsEmpty());
}

// The windows differ in shape as well as size, from 3:4 (720 by 960) through 9:16 to 3:7 (450 by
// 1050).
INSTANTIATE_TEST_SUITE_P(Languages, PlaythroughIn,
                         testing::Values(Reading{"ko", 1, {720, 960}}, Reading{"pt", 7, {540, 960}},
                                         Reading{"id", 3, {450, 1050}}));

}  // namespace
