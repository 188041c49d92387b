// usage: endless-player DATA_DIR SERVER_URL
// Plays until it is killed. Once the save is loaded, and whenever the progress has changed, it prints a line of JSON.
#include <nlohmann/json.hpp>

#include "data/save/data_manager.h"
#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"

namespace {

// "row", and "unlocked": the names of all that a player never loses. Only the flags that the story can turn on and
// never off belong here. A character's state does not: the script's Disable turns one off again.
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
  return {{"row", DataManager::Ins()->Id()}, {"unlocked", unlocked}};
}

void Print(const nlohmann::json& line) {
  fmt::print("{}\n", line.dump());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  SetLogSink([](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) Print({{"error", message}});
  });
  Guarded("playing", [&] {
    test::HeadlessGame game({.dataFolder = argv[1], .serverUrl = argv[2]});
    game.Start();
    test::BootToTitle();
    UserData printed;
    test::PlayUntil("no end", [&] {
      if (std::exchange(printed, DataManager::Ins()->userData) != DataManager::Ins()->userData) Print(Progress());
      return false;
    });
  });
  return 1;
}
