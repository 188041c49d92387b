// usage: endless-player DATA_DIR SERVER_URL [GAINS FRAMES]
// Plays until it is killed. Once the save is loaded, and whenever the progress has changed, it prints a line of JSON.
// With GAINS and FRAMES it kills itself FRAMES frames after the chat has raised a count for the GAINS-th time, which
// puts the kill in the moments after a row's effect has been saved.
#include <nlohmann/json.hpp>

#include <csignal>
#include <map>
#include <optional>

#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"

namespace {

using Counts = std::map<std::string, int>;

// The stored change of each stat, each item's count and both balances: what a kill must never raise.
Counts CountsOf(const UserData& record) {
  Counts counts{{"ticket", record.ticket}, {"gem", record.gem}};
  for (size_t i = 0; i < record.stat.size(); ++i) counts[fmt::format("stat {}", i)] = record.stat[i];
  for (size_t i = 0; i < record.item.size(); ++i) counts[fmt::format("item {}", i)] = record.item[i];
  return counts;
}

bool Rose(const Counts& before, const Counts& after) {
  return std::ranges::any_of(after, [&](const auto& count) {
    const auto known = before.find(count.first);
    return known != before.end() && count.second > known->second;
  });
}

// "row"; "unlocked": the names of all that a player never loses (only the flags that the story can turn on and never
// off belong here: a character's state does not, as the script's Disable turns one off again); "counts"; and the
// "screen".
nlohmann::json Progress() {
  const UserData& record = DataManager::Ins()->userData;
  std::vector<std::string> unlocked;
  const auto add = [&](const char* kind, const std::vector<bool>& flags) {
    for (size_t i = 0; i < flags.size(); ++i) {
      if (flags[i]) unlocked.push_back(fmt::format("{} {}", kind, i));
    }
  };
  add("gallery", record.gallery);
  add("hint", record.galleryHint);
  add("fact", record.information);
  add("ending", record.end);
  return {{"row", DataManager::Ins()->Id()},
          {"unlocked", unlocked},
          {"counts", CountsOf(record)},
          {"screen", test::CurrentScreen()}};
}

void Print(const nlohmann::json& line) {
  fmt::print("{}\n", line.dump());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return 2;
  int gainsToDieAfter = argc == 5 ? std::stoi(argv[3]) : -1;
  const int framesToDieAfter = argc == 5 ? std::stoi(argv[4]) : 0;
  std::optional<std::int64_t> lastGainFrame;
  SetLogSink([](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) Print({{"error", message}});
  });
  Guarded("playing", [&] {
    test::HeadlessGame game({.dataFolder = argv[1], .serverUrl = argv[2]});
    game.Start();
    test::BootToTitle();
    UserData printed;
    test::PlayUntil("no end", [&] {
      const UserData& now = DataManager::Ins()->userData;
      if (printed != now) {
        const bool gained = !printed.item.empty() && Rose(CountsOf(printed), CountsOf(now));
        if (gained && test::CurrentScreen() == "chat" && gainsToDieAfter > 0 && --gainsToDieAfter == 0)
          lastGainFrame = Time::Frame();
        printed = now;
        Print(Progress());
      }
      if (lastGainFrame && Time::Frame() >= *lastGainFrame + framesToDieAfter) std::raise(SIGKILL);
      return false;
    });
  });
  return 1;
}
