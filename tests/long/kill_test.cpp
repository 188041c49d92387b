// 200 SIGKILLs in all, at random moments of the first download, the start-up and the story.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "core/define.h"
#include "tests/support/child_process.h"
#include "tests/support/game/headless_game.h"

namespace {

using nlohmann::json;

constexpr int kRuns = 4;
constexpr int kKillsPerRun = 50;
constexpr int kChapterSpan = 100000;

test::ChildProcess StartPlayer(test::HeadlessGame& device) {
  return test::ChildProcess(
      {EngineOptions::BuildFolder("bin") / "endless-player", device.DataFolder(), device.Backend().Url()});
}

bool StoryStartedOver(int reached, int resumed) {
  return resumed == Define::DefaultChatDataID && reached / kChapterSpan == Define::LAST_CHAPTER;
}

class Kills : public testing::TestWithParam<int> {
 protected:
  // Gives the lines that the player printed before it died.
  std::vector<json> PlayAndKill(bool waitsForTheTitle, int mostMilliseconds) {
    test::ChildProcess player = StartPlayer(device);
    std::vector<json> lines;
    const auto readLine = [&] {
      const std::optional<std::string> line = player.ReadLine();
      if (line) lines.push_back(json::parse(*line));
      return line.has_value();
    };
    if (waitsForTheTitle) readLine();
    std::this_thread::sleep_for(std::chrono::microseconds(bits() % (mostMilliseconds * 1000)));
    player.Signal(SIGKILL);
    while (readLine()) {
    }
    EXPECT_EQ(player.Wait(), 128 + SIGKILL) << "it ended by itself: " << json(lines);
    return lines;
  }

  test::HeadlessGame device;
  std::mt19937 bits{static_cast<unsigned>(GetParam())};
};

// A row is printed a frame after it is saved, so the save may be a step further on, but never behind.
void ExpectResumed(const json& before, const json& after) {
  const int reached = before["row"];
  const int resumed = after["row"];
  EXPECT_TRUE(StoryStartedOver(reached, resumed) ||
              (resumed >= reached && resumed / kChapterSpan <= reached / kChapterSpan + 1))
      << "reached " << reached << ", resumed at " << resumed;
  EXPECT_THAT(after["unlocked"], testing::IsSupersetOf(before["unlocked"].get<std::vector<json>>()));
}

TEST_P(Kills, LoseNoProgress) {
  constexpr int kKillsOfTheFirstStart = 10;
  std::optional<json> reached;
  for (int kill = 0; kill <= kKillsPerRun; ++kill) {
    const bool inStartUp = kill < kKillsOfTheFirstStart || kill % 5 == 3;
    const std::vector<json> lines = PlayAndKill(!inStartUp, inStartUp ? 100 + 40 * std::min(kill, 10) : 400);
    for (const json& line : lines) ASSERT_FALSE(line.contains("error")) << "after kill " << kill << ": " << line;
    if (lines.empty()) continue;
    if (reached) ExpectResumed(*reached, lines.front());
    reached = lines.back();
  }
  EXPECT_THAT(reached.value()["unlocked"], testing::Not(testing::IsEmpty()));
}

// What a kill may not take away must not shrink along the story without one either, or a kill that lands at the wrong
// moment fails for no fault.
TEST(NoKills, LoseNoProgressAlongTheWholeStory) {
  test::HeadlessGame device;
  test::ChildProcess player = StartPlayer(device);
  std::optional<json> last;
  while (const std::optional<std::string> line = player.ReadLine()) {
    const json progress = json::parse(*line);
    ASSERT_FALSE(progress.contains("error")) << progress;
    if (last) {
      ASSERT_THAT(progress["unlocked"], testing::IsSupersetOf((*last)["unlocked"].get<std::vector<json>>()))
          << "at row " << progress["row"];
      if (StoryStartedOver((*last)["row"], progress["row"])) return;
    }
    last = progress;
  }
  FAIL() << "the player stopped before the end of the story";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Kills, testing::Range(0, kRuns));

}  // namespace
