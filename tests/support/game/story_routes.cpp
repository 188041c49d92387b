#include "tests/support/game/story_routes.h"

#include <map>

#include "data/save/data_manager.h"
#include "tests/support/game/story_driver.h"

namespace test {
namespace {

// For each ending: the choice rows at which it takes another option than the first.
const std::map<int, int> kRoutes[] = {
    {},
    {{300200, 1}, {1800120, 1}, {2000060, 1}},
    {{300200, 2}, {1800120, 2}, {2000060, 2}},
    {{300200, 3}, {1800120, 3}, {2000060, 3}},
    {{2000120, 1}},
    {{2100190, 2}},
    {{2100190, 1}},
    {{1000270, 1}, {1900050, 2}, {2200060, 1}},
};

DataManager& Save() { return *DataManager::Ins(); }

}  // namespace

void PlayToEnding(int ending, bool skips) {
  Boot();
  const std::map<int, int>& route = kRoutes[ending];
  const auto choose = [&] { return route.contains(Save().Id()) ? route.at(Save().Id()) : 0; };
  int furthest = 0;
  const auto isOver = [&] {
    furthest = std::max(furthest, Save().Id());
    return Save().Id() == Define::DefaultChatDataID && furthest > Save().Id() && CurrentScreen() == "lobby";
  };
  PlayUntil(fmt::format("ending {}", ending), isOver, choose, skips);
  GoToLobby();
}

void PlaySideStory(int index) { (void)index; }

}  // namespace test
