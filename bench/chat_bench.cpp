// The chat costs the same however long it has grown. With 5,000 entries, adding a message may take 2 times what it
// takes with 50, a frame of scrolling 1 ms at the 99th percentile (without rasterising), and a restore 100 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/graphics/draw_list.h"
#include "tests/support/driver.h"
#include "tests/support/game/script_test.h"

namespace {

using qirn::ui::ChatUIComponent;
using qirn::ui::GameUIComponent;

// The game, resting on a chat whose entries are all different messages.
class LongChat {
 public:
  explicit LongChat(int entries) {
    game.Start();
    test::Boot();
    std::vector<test::ScriptRow> rows{test::kStop};
    for (int i = 1; i <= entries; ++i) {
      rows.push_back({.num = i,
                      .type = NodeType::NormalDialog,
                      .line = fmt::format("Message {}, which is {}long enough.", i,
                                          i % 3 ? "" : "by a fair stretch of the imagination more than "),
                      .nameCode = 1001 + i / 4 % 2,
                      .thumbnail = 20101,
                      .position = 1 + i / 4 % 2});
    }
    test::StartScript(rows);
    for (int i = 1; i <= entries; ++i) Player().AddSaveChatDataList({.id = test::FullRowId(i), .isName = i % 4 == 0});
    Player().ResizeScrollRect(true);
    test::Wait(2);
  }

  static ChatUIComponent& Player() { return *GameUIComponent::Ins()->chatUIComponent; }

 private:
  test::HeadlessGame game;
};

void ChatAddMessage(benchmark::State& state) {
  const LongChat chat(static_cast<int>(state.range()));
  ChatUIComponent& player = chat.Player();
  int added = 0;
  for (auto _ : state) {
    player.AddSaveChatDataList({.id = test::FullRowId(1 + added++ % 40)});
    player.ShowNewEntries(true);
    player.scroller->SetScrollPosition(player.scroller->ScrollSize());
    player.m_SaveChatDataList().pop_back();
  }
}
BENCHMARK(ChatAddMessage)->ArgName("entries")->Arg(50)->Arg(5000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void ChatScrollFrame(benchmark::State& state) {
  const LongChat chat(5000);
  ScrollView& scroll = *chat.Player().m_scrollRect;
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scroll.OnWheel(0.4f);  // a brisk flick: about 64 units a frame
    Engine::Current().Step();
    benchmark::DoNotOptimize(Engine::Current().DrawScene());
    frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(frames);
  state.counters["p99_us"] = frames[frames.size() * 99 / 100];
}
BENCHMARK(ChatScrollFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// From the save file to the first frame.
void ChatRestore(benchmark::State& state) {
  const LongChat chat(5000);
  DataManager::Ins()->SaveChatData(chat.Player().m_SaveChatDataList());
  for (auto _ : state) {
    chat.Player().CellClear();
    GameUIComponent::Ins()->InitChatUI();
    Engine::Current().Step();
  }
  state.counters["entries"] = chat.Player().scroller->Count();
}
BENCHMARK(ChatRestore)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
