/*
 * Plays the sample story through the game's own screens, to a chosen ending or through one side
 * story. Both routes act by taps and waits, and read the save data to learn which row the story is
 * at and whether it is over. PlayToEnding boots the game itself, while PlaySideStory starts from
 * the lobby; both finish there.
 */
#include "tests/support/game/story_routes.h"

#include <map>

#include "data/save/data_manager.h"
#include "data/tables/table.h"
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

void ConfirmPurchase() {
  Wait(0.5f);
  if (FindVisible("Confirm")) Tap("Confirm");
  // The wait comes before each look, so a popup that appears once another has closed is closed
  // too.
  for (Wait(0.5f); FrontPopup(); Wait(0.5f)) Back();
}

void BuyItem(int item) {
  const auto product = std::ranges::find_if(Table::StoreProduct(), [=](const StoreProduct& row) {
    return row.item1ID == item && row.priceType == PriceType::Ticket;
  });
  Tap("Shop");
  Tap("GiftsTab");
  Wait(1);
  Tap(fmt::format("Product{}/Buy", product->num));
  ConfirmPurchase();
  GoToLobby();
}

}  // namespace

void PlayToEnding(int ending, bool skips) {
  Boot();
  const std::map<int, int>& route = kRoutes[ending];
  // For ending 5, row 2100190 takes option 2; rows that the route does not list take option 0.
  const auto choose = [&] { return route.contains(Save().Id()) ? route.at(Save().Id()) : 0; };
  // Being at the default id is not enough: a greater id must have been seen first, so a story that
  // has not moved on is not taken for a finished one.
  int furthest = 0;
  const auto isOver = [&] {
    furthest = std::max(furthest, Save().Id());
    return Save().Id() == Define::DefaultChatDataID && furthest > Save().Id() && CurrentScreen() == "lobby";
  };
  PlayUntil(fmt::format("ending {}", ending), isOver, choose, skips);
  GoToLobby();
}

void PlaySideStory(int index) {
  const std::string card = fmt::format("SideStory{}", index);
  const SideSetting& story = Table::SideSetting()[index];
  if (story.priceType == PriceType::Item && Save().GetItemCnt(story.priceValue) == 0) BuyItem(story.priceValue);
  Tap("SideStories");
  Wait(1.5f);
  if (!Save().IsBuySideStory(index)) {
    Tap(card);
    ConfirmPurchase();
    if (!Save().IsBuySideStory(index)) throw StepFailed(card + " could not be bought");
  }
  Tap(card);
  AnswerPopup(0);
  WaitUntil("the start of " + card, [] { return CurrentScreen() == "chat"; });
  PlayUntil("the end of " + card, [=] { return Save().IsEndSideStory(index); });
  GoToLobby();
}

}  // namespace test
