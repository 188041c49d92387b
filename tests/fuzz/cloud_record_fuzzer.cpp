// Whatever the cloud holds as a player's record, applying it raises no error, keeps the record's arrays at the size of
// their tables, and leaves no balance or item count below zero.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/engine.h"
#include "online/cloud/record_loader.h"
#include "services/cloud/wire.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace {

// Both the number of rows in each filled table and the array size that the checks below expect.
constexpr int kRows = 3;

// Gives each table the keys 0, 1 and 2, with the other fields left at their defaults.
template <class... Rows>
void Fill(RowTable<Rows>&... tables) {
  for (int key = 0; key < kRows; ++key) (tables.Add({.num = key}), ...);
}

struct Player {
  Player() {
    // Turns a logged error into a crash, which the fuzzer can notice.
    SetLogSink([](LogLevel level, std::string_view message) {
      if (level != LogLevel::Error) return;
      fmt::print(stderr, "{}\n", message);
      std::abort();
    });
    Scene::Root().AddChild("Save").Add<DataManager>();
    Fill(Table::Item(), Table::Stat(), Table::Gallery(), Table::End(), Table::Events(), Table::Information(),
         Table::Character(), Table::SideSetting(), Table::StoreProduct());
    // Comes after the tables are filled, since the record's arrays take their size from them.
    DataManager::Ins()->InitUserData();
  }

  // Declared before the engine, which needs the folder's path when it is built; both exist before
  // the constructor's body runs.
  test::TempDir folder;
  Engine engine{{.display = {.headless = true},
                 .dataFolder = folder.Path(),
                 .manualClock = true,
                 .calendarStart = test::calendar::UnixNow()}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // Built once and kept for later inputs, so each record is applied on top of what the one before
  // left in the save.
  static const Player player;
  DataManager& save = *DataManager::Ins();
  save.SetUID("");
  ApplyCloudRecord(services::ParseJson({reinterpret_cast<const char*>(data), size}), "player");

  const UserData& record = save.userData;
  if (record.item.size() != kRows || record.stat.size() != kRows || record.gallery.size() != kRows) std::abort();
  if (save.GetTicketAmount() < 0 || save.GetGemAmount() < 0) std::abort();
  if (std::ranges::any_of(record.item, [](int count) { return count < 0; })) std::abort();
  return 0;
}
