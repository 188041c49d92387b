// 200 SIGKILLs in all, at random moments of the first download, the start-up and the story, and in the frames after the
// story has given something. Nothing that was saved before a kill may be lost, and nothing may be given twice.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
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

// A player that kills itself `frames` frames after the chat has raised a count for the `gains`-th time.
struct DeathAfterAGain {
  int gains = 0;
  int frames = 0;
};

test::ChildProcess StartPlayer(test::HeadlessGame& device, std::optional<DeathAfterAGain> death = std::nullopt) {
  std::vector<std::string> command{EngineOptions::BuildFolder("bin") / "endless-player", device.DataFolder(),
                                   device.Backend().Url()};
  if (death) command.insert(command.end(), {std::to_string(death->gains), std::to_string(death->frames)});
  return test::ChildProcess(command);
}

bool StoryStartedOver(int reached, int resumed) {
  return resumed == Define::DefaultChatDataID && reached / kChapterSpan == Define::LAST_CHAPTER;
}

using Counts = std::map<std::string, int>;

// Where a device's story was, and what its story had given by then. What changed in the lobby is left out: the daily
// attendance, for one, pays when the lobby first opens after the tutorial, and a kill makes that come sooner.
struct Sighting {
  int round = 0;  // how often the story has started over
  int row = 0;
  Counts counts;
};

class StoryFollower {
 public:
  // `line` follows the one before, if any, also across a kill: what changed after the last line before a kill was done
  // by the story or by the start-up, which must give nothing either.
  Sighting Take(const json& line) {
    if (last && StoryStartedOver(last->at("row"), line["row"])) ++round;
    Sighting sighting{.round = round, .row = line["row"]};
    for (const auto& [name, value] : line["counts"].items()) {
      if (last && line["screen"] == "lobby") outside[name] += value.get<int>() - last->at("counts").value(name, 0);
      sighting.counts[name] = value.get<int>() - outside[name];
    }
    last = line;
    return sighting;
  }

 private:
  std::optional<json> last;
  Counts outside;
  int round = 0;
};

std::vector<Sighting> FollowTheStory(const std::vector<std::vector<json>>& lives) {
  StoryFollower follower;
  std::vector<Sighting> sightings;
  for (const std::vector<json>& lines : lives)
    for (const json& line : lines) sightings.push_back(follower.Take(line));
  return sightings;
}

// The most that each count reached at each row of each round, on a device whose story was played without a kill. The
// player takes the same options whenever it has the same to pay with, so a run with kills that passes the same rows may
// never count more at one of them.
class Reference {
 public:
  // Plays until the story is past `last`.
  static Reference PlayedPast(const Sighting& last) {
    test::HeadlessGame device;
    test::ChildProcess player = StartPlayer(device);
    StoryFollower follower;
    Reference reference;
    while (const std::optional<std::string> line = player.ReadLine()) {
      const json progress = json::parse(*line);
      if (progress.contains("error")) {
        ADD_FAILURE() << "without a kill: " << progress;
        break;
      }
      const Sighting sighting = follower.Take(progress);
      if (std::pair(sighting.round, sighting.row) > std::pair(last.round, last.row)) break;
      Counts& most = reference.mostAt[{sighting.round, sighting.row}];
      for (const auto& [name, value] : sighting.counts) most[name] = std::max(most[name], value);
    }
    player.Signal(SIGKILL);
    player.Wait();
    return reference;
  }

  // The counts that are higher than the reference had them at the same place; none when it never came there.
  std::optional<std::vector<std::string>> Excess(const Sighting& sighting) const {
    const auto most = mostAt.find({sighting.round, sighting.row});
    if (most == mostAt.end()) return std::nullopt;
    std::vector<std::string> excess;
    for (const auto& [name, value] : sighting.counts) {
      const auto known = most->second.find(name);
      const int allowed = known == most->second.end() ? 0 : known->second;
      if (value > allowed) excess.push_back(fmt::format("{} {} > {}", name, value, allowed));
    }
    return excess;
  }

 private:
  std::map<std::pair<int, int>, Counts> mostAt;
};

// A stat, an item or a balance that a kill has raised above the run without one was counted twice.
void ExpectNothingCountedTwice(const std::vector<std::vector<json>>& lives) {
  const std::vector<Sighting> sightings = FollowTheStory(lives);
  const Reference reference = Reference::PlayedPast(sightings.back());
  size_t compared = 0;
  for (const Sighting& sighting : sightings) {
    // A random row may send the two runs different ways for a while.
    const std::optional<std::vector<std::string>> excess = reference.Excess(sighting);
    if (!excess) continue;
    ++compared;
    if (!excess->empty()) {
      ADD_FAILURE() << "in round " << sighting.round << " at row " << sighting.row << ": " << json(*excess);
      return;
    }
  }
  EXPECT_GT(compared, sightings.size() * 9 / 10) << "the run with kills left the route of the run without";
}

class Kills : public testing::TestWithParam<int> {
 protected:
  // Gives the lines that the player printed before it died. Without `mostMilliseconds` the player kills itself just
  // after a gain, as a row's effects are being saved.
  std::vector<json> PlayAndKill(bool waitsForTheTitle, std::optional<int> mostMilliseconds) {
    constexpr int kMostGains = 6;
    constexpr int kMostFrames = 3;
    std::optional<DeathAfterAGain> death;
    if (!mostMilliseconds)
      death = DeathAfterAGain{.gains = 1 + int(bits() % kMostGains), .frames = int(bits() % kMostFrames)};
    test::ChildProcess player = StartPlayer(device, death);
    std::vector<json> lines;
    const auto readLine = [&] {
      const std::optional<std::string> line = player.ReadLine();
      if (line) lines.push_back(json::parse(*line));
      return line.has_value();
    };
    if (waitsForTheTitle) readLine();
    if (mostMilliseconds) {
      std::this_thread::sleep_for(std::chrono::microseconds(bits() % (*mostMilliseconds * 1000)));
      player.Signal(SIGKILL);
    }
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

TEST_P(Kills, LoseNoProgressAndCountNothingTwice) {
  constexpr int kKillsOfTheFirstStart = 10;
  std::optional<json> reached;
  std::vector<std::vector<json>> lives;
  for (int kill = 0; kill <= kKillsPerRun; ++kill) {
    const bool inStartUp = kill < kKillsOfTheFirstStart || kill % 5 == 3;
    std::optional<int> mostMilliseconds = inStartUp ? 100 + 40 * std::min(kill, 10) : 400;
    if (!inStartUp && kill % 5 == 1) mostMilliseconds.reset();
    std::vector<json> lines = PlayAndKill(!inStartUp, mostMilliseconds);
    for (const json& line : lines) ASSERT_FALSE(line.contains("error")) << "after kill " << kill << ": " << line;
    if (lines.empty()) continue;
    if (reached) ExpectResumed(*reached, lines.front());
    reached = lines.back();
    lives.push_back(std::move(lines));
  }
  EXPECT_THAT(reached.value()["unlocked"], testing::Not(testing::IsEmpty()));
  ExpectNothingCountedTwice(lives);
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
