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

class Kills : public testing::TestWithParam<int> {
 protected:
  // Gives the lines that the player printed before it died.
  std::vector<json> PlayAndKill(bool waitsForTheTitle, int mostMilliseconds) {
    test::ChildProcess player(
        {EngineOptions::BuildFolder("bin") / "endless-player", device.DataFolder(), device.Backend().Url()});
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
  const bool storyEnded = resumed == Define::DefaultChatDataID && reached / kChapterSpan == Define::LAST_CHAPTER;
  EXPECT_TRUE(storyEnded || (resumed >= reached && resumed / kChapterSpan <= reached / kChapterSpan + 1))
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

INSTANTIATE_TEST_SUITE_P(Seeds, Kills, testing::Range(0, kRuns));

}  // namespace
