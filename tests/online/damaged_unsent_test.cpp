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
     [](const fs::path& file) { Overwrite(file, 0, std::string(512, '#')); }, {}, "is damaged"},
    {"a file cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, {}, "is damaged"},
    // The head of the table's first page, after the file's own page.
    {"a torn page", [](const fs::path& file) { Overwrite(file, 4096, std::string(64, '\xff')); }, {}, "is damaged"},
    {"the values cut short", {}, [](SaveFile& file, const std::string& uid) { Cut(file, uid); }, "unsent changes"},
    {"the changes of counts cut short", {}, [](SaveFile& file, const std::string& uid) { Cut(file, uid + ".counts"); },
     "unsent changes"},
    {"a change of counts without its number", {},
     [](SaveFile& file, const std::string& uid) {
       nlohmann::json counts = nlohmann::json::parse(file.GetString(uid + ".counts"));
       ASSERT_TRUE(counts.is_array() && !counts.empty());
       counts.back().erase("n");
       file.SetString(uid + ".counts", counts.dump());
     },
     "unsent changes"},
};

class DamagedUnsent : public CloudCounts {
 protected:
  // Device 1 and the cloud past the tutorial, with 35 tickets; device 1 then buys the side story and pays for a choice
  // option while the cloud turns every write down, and quits.
  void BuyWhileRefused() {
    StartDevice(1);
    HoldCount("ticket", kTickets);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Save().SaveGameDataToAutoSavedGameData();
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
    test::Wait(2);
    ASSERT_EQ(Save().GetTicketAmount(), kTickets - kSideStoryPrice - kOptionPrice);
    End(false);
  }

  // Device 1 starts again with its file of unsent changes damaged.
  void StartDamaged(const Damage& damage) {
    const fs::path file = folder.Path() / fmt::format("{}device1", folderPrefix) / "saves" / "UnsentChanges.db";
    ASSERT_TRUE(fs::exists(file));
    if (damage.onDisk) damage.onDisk(file);
    game.options.dataFolder = file.parent_path().parent_path();
    game.Start();
    if (damage.inFile) damage.inFile(SaveFile::Open("UnsentChanges"), player.uid);
    BootToTitle();
    Settle();
    player = Me();
  }

  // The device and the cloud agree on each thing with a price, and each that is owned is paid for.
  void ExpectOwnedOnlyWhenPaid() {
    Settle();
    const bool isStoryOwned = Save().IsBuySideStory(kSideStory);
    const bool isOptionPaid = Save().GetUseItemData(kPaidRow, kPaidOption);
    EXPECT_EQ(Stored(fmt::format("userData/sideStoryBuy/{}", kSideStory)) == true, isStoryOwned);
    EXPECT_EQ(Stored(fmt::format("isUseItem/{}_{}", kPaidRow, kPaidOption)) == "true", isOptionPaid);
    const int tickets = kTickets - (isStoryOwned ? kSideStoryPrice : 0) - (isOptionPaid ? kOptionPrice : 0);
    EXPECT_EQ(Save().GetTicketAmount(), tickets);
    EXPECT_EQ(CloudCount("ticket"), tickets);
  }
};

TEST_F(DamagedUnsent, NothingIsOwnedWithoutItsPrice) {
  for (const bool isElsewhere : {false, true}) {
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(fmt::format("{}{}", damage.name, isElsewhere ? ", another device having signed in" : ""));
      folderPrefix = fmt::format("{}-{}-", isElsewhere, &damage - kDamages);
      devicesSignedIn.clear();
      BuyWhileRefused();
      if (isElsewhere) {
        StartDevice(2);
        End(false);
      }
      StartDamaged(damage);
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
}

}  // namespace
