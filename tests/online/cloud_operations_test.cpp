// Each operation that grants, pays or unlocks, played once while the cloud turns its writes down, while they fail, and
// while they land with their answers lost; then the run is quit, or killed. The next start, with the network back, must
// leave the game and the cloud agreeing, with the operation kept once: nothing lost, paid twice or given twice.
#include <fmt/core.h>

#include <mutex>
#include <set>

#include "online/cloud/record_loader.h"
#include "screens/mail/attendance_panel.h"
#include "screens/mail/mail_content.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/shop/store_product_panel.h"
#include "tests/screens/economy_test.h"
#include "tests/support/game/fault_proxy.h"
#include "tests/support/game/script_test.h"

namespace test {
namespace {

using Fault = FaultProxy::Fault;
using C = Command;
using P = Parameter;

// Keys of the sample tables.
constexpr int kBun = 10, kFerryToken = 14, kBlackTea = 34;
constexpr int kWelcomeParcel = 0, kBlackTeaProduct = 18;
constexpr int kSideStoryForTickets = 1;
constexpr int kAlbumPicture = 9, kIlansFirstFact = 4;
constexpr int kEverydayTickets = 5, kFactGems = 5, kSideStoryTickets = 2, kBlackTeaGems = 12;
constexpr int kParcelTickets = 10, kParcelGems = 20;
constexpr int kPaidRow = 100;

class CloudOperations : public EconomyTest, public testing::WithParamInterface<Fault> {
 public:
  CloudOperations() { game.options.serverUrl = proxy.Url(); }

  // A new guest in a bare lobby, on a device of its own.
  void StartNewPlayer(const std::string& device) {
    proxy.SetWriteFault(Fault::None);
    game.options.dataFolder = folder.Path() / device;
    StartInLobby();
    Settle();
  }

  void Restart() {
    game.Start();
    Boot();
    GoToLobby();
    Settle();
  }

  // From now on, until the run ends. Every update of counts lands without its answer; any other write loses its answer
  // once, so that its retry lands.
  void Meet(Fault fault) {
    if (fault != Fault::LoseAnswer) return proxy.SetWriteFault(fault);
    proxy.SetPolicy([this](const FaultProxy::Request& request) {
      if (!request.IsDatabaseWrite()) return Fault::None;
      const std::scoped_lock lock(lostMutex);
      if (IsCountUpdate(request)) return Fault::LoseAnswer;
      return lostValues.insert(request.target + request.body).second ? Fault::LoseAnswer : Fault::None;
    });
  }

  // Under a lost answer, until the cloud holds the counts that the game shows and a write of another value has lost its
  // answer, so that a kill comes before the game has heard of them.
  void LetWritesBeTried(Fault fault) {
    if (fault != Fault::LoseAnswer) return Wait(1);
    const auto hasLostValues = [this] {
      const std::scoped_lock lock(lostMutex);
      return !lostValues.empty();
    };
    WaitUntil("the writes to land unanswered", [&] { return HoldsTheGamesCounts() && hasLostValues(); });
  }

  static bool IsCountUpdate(const FaultProxy::Request& request) {
    return request.method == "PATCH" && request.target.ends_with("/userData.json");
  }

  // Read past the stand-in.
  bool HoldsTheGamesCounts() {
    const Json record = Me().Read(Me().Node() + "/userData");
    const auto count = [&](const std::string& path) {
      const Json* stored = FindInRecord(record, "userData/" + path);
      return stored ? services::IntOf(*stored).value_or(0) : 0;
    };
    bool isSame = count("ticket") == Save().GetTicketAmount() && count("gem") == Save().GetGemAmount();
    for (int item = 0; item < std::ssize(Save().userData.item); ++item)
      isSame = isSame && count(fmt::format("item/{}", item)) == Save().GetItemCnt(item);
    return isSame;
  }

  void End(bool isKill) {
    isKill ? game.Kill() : game.Quit();
    proxy.SetWriteFault(Fault::None);
    const std::scoped_lock lock(lostMutex);
    lostValues.clear();
  }

  // On the device and in the cloud alike; `local` is read after the cloud has settled.
  void ExpectBoth(const std::string& path, const std::function<Json()>& local, const Json& expected) {
    SCOPED_TRACE(path);
    const Json stored = Stored(path);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(local(), expected);
  }

  static Json Mail(int type, int count, int index = 0) {
    return {{"title", "A present"}, {"desc", "For you"}, {"type", type}, {"count", count}, {"index", index}};
  }
  static void OpenMail() {
    Tap("Mail");
    Settle();
    Wait(0.4f);
  }
  static size_t MailRows() { return Hub().mailUIComponent->mailContents.size(); }
  // Claimed once, and never listed again.
  void ExpectMailTaken(const std::string& id) {
    EXPECT_TRUE(Stored("mail/getMail/" + id).is_string());
    EXPECT_EQ(Stored("mail/mailBox/" + id), nullptr);
    OpenMail();
    EXPECT_EQ(MailRows(), 0u);
    Back();
    Wait(0.4f);
  }

  static void OpenShop(const std::string& tab) {
    if (!Hub().storeUIComponent->IsActive()) Tap("Shop");
    Tap(tab + "Tab");
  }
  static bool IsOnShelf(int product) {
    const auto& shop = *Hub().storeUIComponent;
    return std::ranges::any_of(shop.storeProductParent.at(shop.storeTabID)->GetAllInChildren<StoreProductPanel>(),
                               [&](const auto& tile) { return tile->IsActive() && tile->product->num == product; });
  }

  static void BeginNewDay() {
    Save().lastAttendanceTime = TimeManager::Ins()->ServerTime().AddDays(-1);
    WaitUntil("the attendance window", [] { return Hub().attendancePanel->IsActive(); });
  }

  // Taken on the day of the claim, and not offered again.
  void ExpectAttendanceTaken() {
    ExpectBoth("userData/lastAttendanceTime", [] { return Save().lastAttendanceTime.ToString(); }, claimedOn);
    Wait(2.5f);
    EXPECT_FALSE(Hub().attendancePanel->IsActive());
  }

  // Plays rows of a script in place of the chapter, then returns to the lobby of chapter 2.
  static void PlayScript(const std::vector<ScriptRow>& rows, const std::function<void()>& play) {
    StartScript(rows);
    Wait(0.2f);
    play();
    Save().SetId(200010);
    Hub().OnLobbyBtnClick();
    Wait(2.5f);
    GoToLobby();
  }

  TempDir folder;
  FaultProxy proxy{game.Backend().Url()};
  std::mutex lostMutex;
  std::set<std::string> lostValues;  // the writes, other than of counts, whose answers were dropped: address and body
  std::string claimedOn;             // the time of the daily reward's claim, as the game holds it
};

struct Operation {
  const char* name;
  std::function<void()> prepare;  // with the network sound
  std::function<void()> play;     // under the fault
  std::function<void()> expect;   // after the next start
};

TEST_P(CloudOperations, EachOperationIsKeptOnceInTheGameAndTheCloudAfterAQuitOrAKill) {
  const Fault fault = GetParam();
  const auto nothing = [] {};
  const Operation operations[] = {
      {"an item mail",
       [this] {
         Store("mail/mailBox", {{"buns", Mail(MailData::kItem, 2, kBun)}});
         OpenMail();
       },
       [] {
         Tap(Hub().mailUIComponent->mailContents.at(0)->rewradBtn->Object());
         DismissPopups();
       },
       [this] {
         ExpectHeld(kBun, 2);
         ExpectBalance(kTickets, kGems);
         ExpectMailTaken("buns");
       }},
      {"a ticket mail, by claim all",
       [this] {
         Store("mail/mailBox", {{"tickets", Mail(MailData::kTickets, 5)}});
         OpenMail();
       },
       [] {
         Tap("ClaimAll");
         DismissPopups();
       },
       [this] {
         ExpectBalance(kTickets + 5, kGems);
         ExpectMailTaken("tickets");
       }},
      {"the daily reward", [] { BeginNewDay(); },
       [this] {
         Tap("Claim");
         Wait(1);
         claimedOn = Save().lastAttendanceTime.ToString();
       },
       [this] {
         ExpectBalance(kTickets + kEverydayTickets, kGems);
         ExpectAttendanceTaken();
       }},
      {"the daily reward, doubled by a video", [] { BeginNewDay(); },
       [this] {
         Tap("ClaimDouble");
         WatchVideoToItsEnd();
         claimedOn = Save().lastAttendanceTime.ToString();
       },
       [this] {
         ExpectBalance(kTickets + 2 * kEverydayTickets, kGems);
         ExpectAttendanceTaken();
       }},
      {"a side story",
       [] {
         Tap("SideStories");
         Wait(1.5f);
       },
       [] {
         Tap(fmt::format("SideStory{}", kSideStoryForTickets));
         Wait(0.4f);
         Tap("Confirm");
         DismissPopups();
       },
       [this] {
         ExpectBalance(kTickets - kSideStoryTickets, kGems);
         ExpectBoth(
             fmt::format("userData/sideStoryBuy/{}", kSideStoryForTickets),
             [] { return Save().IsBuySideStory(kSideStoryForTickets); }, true);
       }},
      {"a product paid in gems", [] { OpenShop("Gifts"); },
       [] {
         Tap(fmt::format("Product{}/Buy", kBlackTeaProduct));
         Tap("Confirm");
         DismissPopups();
       },
       [this] {
         ExpectBalance(kTickets, kGems - kBlackTeaGems);
         ExpectHeld(kBlackTea, 1);
         ExpectBought(kBlackTeaProduct, 1);
       }},
      {"the free Welcome Parcel", [] { OpenShop("Featured"); },
       [] {
         Tap(fmt::format("Product{}/Buy", kWelcomeParcel));
         DismissPopups();
       },
       [this] {
         ExpectBalance(kTickets + kParcelTickets, kGems + kParcelGems);
         ExpectHeld(kFerryToken, 1);
         ExpectBought(kWelcomeParcel, 1);
         OpenShop("Featured");
         EXPECT_FALSE(IsOnShelf(kWelcomeParcel));
       }},
      {"a paid chat option", nothing,
       [] {
         PlayScript({{.num = kPaidRow,
                      .type = NodeType::Select,
                      .line = "Pay/Pass",
                      .next = {30, 31},
                      .slots = {{C::None, P::Goods1, "1"}, {}},
                      .delay = 60},
                     {.num = 30, .next = {0}},
                     {.num = 31, .next = {0}}},
                    [] {
                      Tap("Option0");
                      WaitForRow(30, 1);
                    });
       },
       [this] {
         ExpectBalance(kTickets - 1, kGems);
         EXPECT_EQ(Stored(fmt::format("isUseItem/{}_0", FullRowId(kPaidRow))), "true");
         EXPECT_TRUE(Save().GetUseItemData(FullRowId(kPaidRow), 0));
       }},
      {"an album picture and a profile fact, unlocked by the story", nothing,
       [] {
         PlayScript({{.num = 10,
                      .slots = {{C::Unlock, P::Gallery, std::to_string(kAlbumPicture)},
                                {C::Unlock, P::CharacterInfo, std::to_string(kIlansFirstFact)}}},
                     kStop},
                    [] { WaitForRow(kStop.num, 2); });
       },
       [this] {
         ExpectBoth(
             fmt::format("userData/gallery/{}", kAlbumPicture), [] { return Save().GetGalleryState(kAlbumPicture); },
             true);
         ExpectBoth(
             fmt::format("userData/information/{}", kIlansFirstFact),
             [] { return Save().GetCharacterInformation(kIlansFirstFact); }, true);
       }},
      {"the gems of a profile fact",
       [] {
         Save().SetCharacterInformation(kIlansFirstFact, true, true, true);
         Settle();
         for (const char* button : {"Affection", "Ilan"}) {
           Tap(button);
           Wait(0.4f);
         }
       },
       [] {
         Tap(fmt::format("Fact{}/Reward", kIlansFirstFact));
         Wait(0.4f);
       },
       [this] {
         ExpectBalance(kTickets, kGems + kFactGems);
         ExpectBoth(
             fmt::format("userData/informationReward/{}", kIlansFirstFact),
             [] { return Save().GetInformationReward(kIlansFirstFact); }, true);
       }},
  };

  int device = 0;
  for (const bool isKill : {false, true}) {
    for (const Operation& operation : operations) {
      SCOPED_TRACE(fmt::format("{}, then a {}", operation.name, isKill ? "kill" : "quit"));
      StartNewPlayer(fmt::format("device{}", ++device));
      operation.prepare();
      Meet(fault);
      operation.play();
      LetWritesBeTried(fault);
      End(isKill);
      Restart();
      operation.expect();
      End(false);
    }
  }
}

// Every write turned down, or failing, for the rest of the run; or the operation's writes landing with their answers
// lost.
std::string NameOf(const testing::TestParamInfo<Fault>& info) {
  constexpr std::array kNames{"", "Failed", "Refused", "Unanswered"};
  return kNames.at(static_cast<size_t>(info.param));
}
INSTANTIATE_TEST_SUITE_P(Writes, CloudOperations, testing::Values(Fault::Refuse, Fault::Fail, Fault::LoseAnswer),
                         NameOf);

}  // namespace
}  // namespace test
