// An hour of random input in all, with the backend going away and coming back.
#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "tests/support/game/game_test.h"

namespace {

constexpr int kRuns = 8;
constexpr float kRunSeconds = 3600.0f / kRuns;
constexpr float kSpellSeconds = 25;

// Setting QUORINEL_SEED in the environment gives another hour.
std::uint64_t SeedOf(int run) {
  const char* chosen = std::getenv("QUORINEL_SEED");
  return (chosen ? std::stoull(chosen) : 0) * kRuns + run;
}

class Monkey : public test::GameTest, public testing::WithParamInterface<int> {
 protected:
  static DataManager& Save() { return *DataManager::Ins(); }

  // Each run starts somewhere else in the story, and every other one with money to spend.
  void Arrive(int run) {
    constexpr const char* kLanguages[] = {"en", "ko", "pt", "id"};
    game.options.seed = SeedOf(run);
    game.options.language = kLanguages[run % std::size(kLanguages)];
    game.Start();
    if (run == 0) return;
    test::BootToLobby((3 * run + 1) * 100000 + Define::CHAPTER_FIRST_NUM);
    if (run % 2 == 0) Save().SetGemAmount(5000);
  }
};

TEST_P(Monkey, BreaksNothing) {
  Arrive(GetParam());
  bool backendIsUp = true;
  float played = 0;
  for (int spell = 0; played < kRunSeconds; ++spell) {
    if (const bool wanted = spell % 4 != 2; std::exchange(backendIsUp, wanted) != wanted) {
      wanted ? game.Backend().Start() : game.Backend().Stop();
    }
    // The monkey may have taken the offer to quit.
    if (!game.IsRunning()) game.Start();
    const double start = Time::RealNow();
    test::Monkey(kSpellSeconds, SeedOf(GetParam()) * 1000 + spell);
    played += static_cast<float>(Time::RealNow() - start);

    ASSERT_THAT(log.TakeErrors(), testing::IsEmpty()) << "in spell " << spell << ", at row " << Save().Id();
    ASSERT_GE(Save().GetTicketAmount(), 0);
    ASSERT_GE(Save().GetGemAmount(), 0);
    ASSERT_THAT(Save().userData.item, testing::Each(testing::Ge(0)));
  }

  if (!backendIsUp) game.Backend().Start();
  test::Wait(5);
  if (!game.IsRunning()) game.Start();
  test::GoToLobby();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Range(0, kRuns));

}  // namespace
