// Loading a chapter, beside copying its bytes; reading the save, beside a bare hash look-up.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "data/tables/table_format.h"
#include "engine/engine.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace {

struct HeadlessSave {
  HeadlessSave() {
    for (int num = 0; num < 50; ++num) Table::Item().Add({.num = num, .maxItemCnt = 99});
    save.InitUserData();
  }

  test::TempDir folder;
  Engine engine{{.display = {.headless = true},
                 .dataFolder = folder.Path(),
                 .manualClock = true,
                 .calendarStart = test::calendar::UnixNow()}};
  DataManager& save = Scene::Root().Add<DataManager>();
};

struct ChapterFiles {
  explicit ChapterFiles(std::int64_t rowCount) {
    for (int num = 100010; num < 100010 + rowCount; ++num) {
      script.Write(ChatData{.num = num,
                            .type = NodeType::VnTalkBox,
                            .nextIndices = {num + 1},
                            .param2 = num % 50 == 0 ? Parameter::BGM : Parameter::None,
                            .value2 = "bgm_lobby"});
      lines.Write(ChatLanguage{.num = num,
                               .kor = "등불이 꺼지기 전에 부두로 돌아가야 해. 시간이 별로 없어.",
                               .eng = "We have to be back at the pier before the lamps go out.",
                               .prt = "Precisamos voltar ao píer antes que as lâmpadas se apaguem.",
                               .idn = "Kita harus kembali ke dermaga sebelum lampu-lampunya padam."});
    }
  }

  TableWriter script, lines;
};

void ChapterParse(benchmark::State& state) {
  const HeadlessSave game;
  const ChapterFiles files(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TableLoad::ClearChatDataTables();
    state.ResumeTiming();
    TableLoad::ReadTable("ChatData1", files.script.Bytes());
    TableLoad::ReadTable("Chat1KOR", files.lines.Bytes());
  }
}
BENCHMARK(ChapterParse)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

void ChapterParseFloorCopyBytes(benchmark::State& state) {
  const ChapterFiles files(state.range(0));
  for (auto _ : state) {
    std::string copy = files.script.Bytes() + files.lines.Bytes();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(ChapterParseFloorCopyBytes)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

void SaveGetter(benchmark::State& state) {
  HeadlessSave game;
  for (const Item& item : Table::Item()) game.save.SetItemCnt(item, 1);
  for (auto _ : state) benchmark::DoNotOptimize(game.save.GetItemCnt(7));
}
BENCHMARK(SaveGetter);

void SaveGetterFloorHashLookUp(benchmark::State& state) {
  std::unordered_map<std::string, int> values;
  for (int num = 0; num < 50; ++num) values["ItemData_" + std::to_string(num)] = 1;
  const std::string key = "ItemData_7";
  for (auto _ : state) benchmark::DoNotOptimize(values.find(key));
}
BENCHMARK(SaveGetterFloorHashLookUp);

}  // namespace
