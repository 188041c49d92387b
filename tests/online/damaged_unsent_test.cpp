// A device whose file of unsent changes is damaged cannot tell its own unsent work from what the cloud holds: it takes
// the account's record as it stands, so that nothing is owned without its price, and says so in the log.
#include <fstream>

#include "engine/storage/save_file.h"
#include "tests/online/cloud_counts.h"

namespace {

using namespace test;
using Fault = FaultProxy::Fault;
namespace fs = std::filesystem;

constexpr int kSideStory = 1, kSideStoryPrice = 2;
// A choice option paid for with tickets.
constexpr int kPaidRow = 200110, kPaidOption = 1, kOptionPrice = 3;
constexpr int kTickets = 35;

struct Damage {
  const char* name;
  // On disk, while the game is not running.
  std::function<void(const fs::path& file)> onDisk;
  // Through the save file, before anything of the game has read it.
  std::function<void(SaveFile& file, const std::string& uid)> inFile;
  const char* error;  // what the log says of it
};

void Overwrite(const fs::path& file, std::streamoff at, std::string_view bytes) {
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekp(at);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The value at `key`, cut to half, as a write cut short leaves it.
void Cut(SaveFile& file, const std::string& key) {
  const std::string stored = file.GetString(key);
  ASSERT_FALSE(stored.empty()) << key;
  file.SetString(key, stored.substr(0, stored.size() / 2));
}

const Damage kDamages[] = {
    {"a file that is no database any more",
     [](const fs::path& file) { Overwrite(file, 0, std::string(512, '#')); },
     {},
     "is damaged"},
    {"a file cut short",
     [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); },
     {},
     "is damaged"},
    {"a file cut to its own page", [](const fs::path& file) { fs::resize_file(file, 4096); }, {}, "is damaged"},
    {"a file cut to nothing", [](const fs::path& file) { fs::resize_file(file, 0); }, {}, "unsent changes"},
    {"a file gone", [](const fs::path& file) { fs::remove(file); }, {}, "unsent changes"},
    // The head of the table's first page, after the file's own page.
    {"a torn page", [](const fs::path& file) { Overwrite(file, 4096, std::string(64, '\xff')); }, {}, "is damaged"},
    {"the values cut short", {}, [](SaveFile& file, const std::string& uid) { Cut(file, uid); }, "unsent changes"},
    {"the changes of counts cut short",
     {},
     [](SaveFile& file, const std::string& uid) { Cut(file, uid + ".counts"); },
     "unsent changes"},
    {"a change of counts without its number",
     {},
     [](SaveFile& file, const std::string& uid) {
       nlohmann::json counts = nlohmann::json::parse(file.GetString(uid + ".counts"));
       ASSERT_TRUE(counts.is_array() && !counts.empty());
       counts.back().erase("n");
       file.SetString(uid + ".counts", counts.dump());
     },
     "unsent changes"},
};

// How device 1 comes back after its purchase.
enum class Return {
  Straight,
  AfterAnotherDevice,     // another device has signed in to the account and quit meanwhile
  KilledBeforeTheRecord,  // a first start is killed before the record has come, as the cloud fails
};

class DamagedUnsent : public CloudCounts {
 protected:
  // Device 1 and the cloud in chapter 2, past the tutorial, with 35 tickets. While the cloud turns every write down,
  // device 1 then buys the side story, pays for a choice option and plays into chapter 3 with a stat gain, and quits.
  void BuyWhileRefused() {
    StartDevice(1);
    HoldCount("ticket", kTickets);
    Save().SetId(200010);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Save().SaveGameDataToAutoSavedGameData();
    Cloud().SaveId();
    Cloud().SaveTutorialId();
    Settle();
    proxy.SetWriteFault(Fault::Refuse);
    {
      const SaveBatch batch;
      Save().SetTicketAmount(-kSideStoryPrice);
      Save().SetBuySideStory(kSideStory, true);
    }
    {
      const SaveBatch batch;
      Save().SetTicketAmount(-kOptionPrice);
      Save().SetUseItemData(kPaidRow, kPaidOption, true);
    }
    Save().SetStat(2, 5, false);
    Save().SetId(300010);
    Cloud().SaveId();
    test::Wait(2);
    ASSERT_EQ(Save().GetTicketAmount(), kTickets - kSideStoryPrice - kOptionPrice);
    End(false);
  }

  // Device 1 starts again with its file of unsent changes damaged.
  void StartDamaged(const Damage& damage, Return how) {
    const fs::path file = folder.Path() / fmt::format("{}device1", folderPrefix) / "saves" / "UnsentChanges.db";
    ASSERT_TRUE(fs::exists(file));
    if (damage.onDisk) damage.onDisk(file);
    game.options.dataFolder = file.parent_path().parent_path();
    if (how == Return::KilledBeforeTheRecord) {
      proxy.SetPolicy([](const FaultProxy::Request& request) {
        return request.target.starts_with("/db/") ? Fault::Fail : Fault::None;
      });
    }
    game.Start();
    if (damage.inFile) damage.inFile(SaveFile::Open("UnsentChanges"), player.uid);
    if (how == Return::KilledBeforeTheRecord) {
      WaitUntil("the record's read", [&] {
        return std::ranges::any_of(proxy.Seen(), [](const FaultProxy::Request& request) {
          return request.method == "GET" && request.target.find("/userData.json") != std::string::npos;
        });
      });
      End(true);
      proxy.SetPolicy({});
      game.Start();
    }
    BootToTitle();
    Settle();
    player = Me();
  }

  // The device and the cloud agree on each thing with a price, each that is owned is paid for, and the place in the
  // story goes with the stat that the rows to it gave.
  void ExpectOwnedOnlyWhenPaid() {
    Settle();
    const bool isStoryOwned = Save().IsBuySideStory(kSideStory);
    const bool isOptionPaid = Save().GetUseItemData(kPaidRow, kPaidOption);
    EXPECT_EQ(Stored(fmt::format("userData/sideStoryBuy/{}", kSideStory)) == true, isStoryOwned);
    EXPECT_EQ(Stored(fmt::format("isUseItem/{}_{}", kPaidRow, kPaidOption)) == "true", isOptionPaid);
    const int tickets = kTickets - (isStoryOwned ? kSideStoryPrice : 0) - (isOptionPaid ? kOptionPrice : 0);
    EXPECT_EQ(Save().GetTicketAmount(), tickets);
    EXPECT_EQ(CloudCount("ticket"), tickets);
    const int chapter = Save().Id() / 100000;
    EXPECT_EQ(Stored("userData/id").get<int>() / 100000, chapter);
    EXPECT_EQ(Save().GetStat(2), chapter == 3 ? 5 : 0);
    EXPECT_EQ(Stored("userData/stat/2"), Save().GetStat(2));
  }

  void PlayEachDamage(Return how) {
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(damage.name);
      folderPrefix = fmt::format("{}-", &damage - kDamages);
      devicesSignedIn.clear();
      BuyWhileRefused();
      if (how == Return::AfterAnotherDevice) {
        StartDevice(2);
        End(false);
      }
      StartDamaged(damage, how);
      ExpectOwnedOnlyWhenPaid();
      ExpectError(damage.error);
      EXPECT_TRUE(log.Contains("takes the account's record"));
      End(false);
      // And so it stays at the next start.
      StartDevice(1);
      ExpectOwnedOnlyWhenPaid();
      End(false);
    }
  }
};

TEST_F(DamagedUnsent, NothingIsOwnedWithoutItsPrice) { PlayEachDamage(Return::Straight); }
TEST_F(DamagedUnsent, NothingIsOwnedWithoutItsPriceAfterAnotherDeviceSignedIn) {
  PlayEachDamage(Return::AfterAnotherDevice);
}
TEST_F(DamagedUnsent, NothingIsOwnedWithoutItsPriceWhenTheFirstStartEndedEarly) {
  PlayEachDamage(Return::KilledBeforeTheRecord);
}

}  // namespace
