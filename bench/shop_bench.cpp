// The main thread's work in the shop, and the worst frame of each opening that no lobby button leads to directly.
// LobbyFrame, in lobby_bench.cpp, is the floor of all of these: the lobby stays behind every window.
#include "bench/lobby_frames.h"
#include "data/tables/table.h"
#include "engine/ui/scroll_view.h"
#include "framework/hub_screens.h"

namespace {

using namespace bench;
using qirn::ui::GameUIComponent;
using qirn::ui::StoreUIComponent;

// With an ending reached, so that nearly every product is on sale.
struct GameLateInStory : GameInLobby {
  // The base class has already booted the lobby when this body runs, so the ending is set in a
  // game that is up.
  GameLateInStory() { DataManager::Ins()->SetEndData(0, true, false); }
  // Bound after the base constructor and before the body above. It must stay a member of the
  // derived class, because the hub is looked up in a started game.
  GameUIComponent& hub = *GameUIComponent::Ins();
};

// The tab is chosen before the window appears, so the opening that is timed is that of the tab
// asked for.
void OpenShop(GameUIComponent& hub, int tab) {
  hub.storeUIComponent->OnStoreTabSwitch(tab);
  hub.storeUIComponent->OnComponentAppears();
}

// The tab scrolls on every frame.
void ShopFrame(benchmark::State& state, int tab) {
  const GameLateInStory game;
  // The result is dropped: this only gets the 240 opening frames over before anything is counted.
  WorstOpeningFrame([&] { OpenShop(game.hub, tab); });
  ScrollView& goods = *game.hub.storeUIComponent->storeTabs.at(tab);
  // The position swings from 0 to the full range and back as a cosine. At frame 188 the factor is
  // about 1, and at frame 377 about 0 again, so 3,000 iterations make some eight round trips. The
  // counter is a float, which keeps the division by 60 from rounding down to whole steps.
  Engine::Current().onFrame.Add(goods, [&goods, frame = 0.0f]() mutable {
    goods.SetPosition(goods.Range() * (0.5f - 0.5f * std::cos(++frame / 60)));
  });
  TimeFrames(state);
}
BENCHMARK_CAPTURE(ShopFrame, Featured, StoreUIComponent::kFeaturedTab)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShopFrame, Tickets, StoreUIComponent::kTicketsTab)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShopFrame, Gifts, StoreUIComponent::kGiftsTab)->Iterations(3000)->Unit(benchmark::kMillisecond);

void OpenFullMailbox(GameUIComponent& hub) {
  hub.mailUIComponent->OnComponentAppears();
  // They are listed when the read is answered.
  for (int mail = 0; mail < 20; ++mail)
    hub.AddMailData(
        {std::to_string(mail), "210003", "211002", MailData::kItem, 1, mail, DateTime::FromLocal(2999, 1, 1)});
}

using Opening = void (*)(GameUIComponent&);
// Each name becomes the last part of a benchmark's name. The lambdas capture nothing, as they must
// to convert to a plain function pointer; what they need comes through the hub.
const std::pair<const char*, Opening> kOpenings[] = {
    {"ShopFeatured", [](GameUIComponent& hub) { OpenShop(hub, StoreUIComponent::kFeaturedTab); }},
    {"ShopGems", [](GameUIComponent& hub) { OpenShop(hub, StoreUIComponent::kGemsTab); }},
    {"ShopTickets", [](GameUIComponent& hub) { OpenShop(hub, StoreUIComponent::kTicketsTab); }},
    {"ShopGifts", [](GameUIComponent& hub) { OpenShop(hub, StoreUIComponent::kGiftsTab); }},
    {"ItemDialog", [](GameUIComponent& hub) { hub.itemInfoUIComponent->Show(Table::Item()[1]); }},
    {"FullMailbox", OpenFullMailbox},
    {"Attendance", [](GameUIComponent& hub) { hub.attendancePanel->OnComponentAppears(); }},
    {"AlbumPage", [](GameUIComponent& hub) { hub.galleryUIComponent->Show(0); }},
    {"AlbumPicture", [](GameUIComponent& hub) { hub.galleryInfoUI->Show(Table::Gallery().Find(0)); }},
    {"Profile",
     [](GameUIComponent& hub) {
       hub.profileInfoUIComponent->SetData(1);
       hub.profileInfoUIComponent->OnComponentAppears();
     }},
    {"Credits", [](GameUIComponent& hub) { hub.creditUIComponent->Show(true); }},
    {"AccountLink", [](GameUIComponent& hub) { hub.accountLinkUIComponent->OnComponentAppears(); }},
};
// These open over the story.
const std::pair<const char*, Opening> kCardOpenings[] = {
    {"EpisodeTitle", [](GameUIComponent& hub) { hub.episodeTitleUIComponent->Show(Table::Prologue()[0]); }},
    {"EndingCard", [](GameUIComponent& hub) { hub.endUIComponent->Show(0, Parameter::End); }},
    {"EndingCredits", [](GameUIComponent& hub) { hub.endCreditUIComponent->Show(0); }},
};

// A window's first opening, which is its dearest.
void WindowOpening(benchmark::State& state, Opening open, bool isInStory) {
  const GameLateInStory game;
  // The starting row is captured once, when the lambda is made, while the body reads the current
  // one at each call. From row 100 the wait ends at row 121 or later, so the card opens over a
  // story under way.
  if (isInStory)
    test::PlayUntil("the story", [row = DataManager::Ins()->Id()] { return DataManager::Ins()->Id() > row + 20; });
  // The counter is overwritten on each pass, so it holds a first opening only while the benchmark
  // is registered with a single iteration.
  for (auto _ : state) state.counters["worst_frame_ms"] = WorstOpeningFrame([&] { open(game.hub); });
}

// A template, because the two tables are arrays of different lengths, and taking them by reference
// keeps the length that the loop needs.
template <class Openings>
bool Register(const Openings& openings, bool isInStory) {
  for (const auto& [name, open] : openings) {
    benchmark::RegisterBenchmark(fmt::format("WindowOpening/{}", name).c_str(), WindowOpening, open, isInStory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  // Must be true, or the && below would skip the second table.
  return true;
}
// Runs while the program's globals are initialised, before main. Both tables have to stay above
// it, since globals in one source file are initialised from top to bottom.
[[maybe_unused]] const bool kOpeningsRegistered = Register(kOpenings, false) && Register(kCardOpenings, true);

}  // namespace
