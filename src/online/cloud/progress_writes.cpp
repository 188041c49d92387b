// FirebaseManager's mirror: every change of the player's progress goes to the cloud record as it happens.
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "online/cloud/unsent_changes.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/database_ref.h"

using namespace cloud_keys;
using services::Json;

namespace {

constexpr int kHighestMainStoryId = 10'000'000;

const DataManager& Store() { return *DataManager::Ins(); }
const UserData& Record() { return Store().userData; }

std::string InRecord(std::string_view path) { return fmt::format("{}/{}", kUserData, path); }
int FirstRowOfChapter() { return Store().Chapter() * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM; }
std::string Element(std::string_view array, int id) { return fmt::format("{}/{}", array, id); }

}  // namespace

void FirebaseManager::Mirror(const Json& changes, Action endCallback, Action failCallback) {
  if (!user || isLeaving || changes.empty()) return;
  // What a purchase changes lands with its price, or not at all.
  if (IsPurchasing()) {
    SaveWithCounts(changes);
    return Queue(std::move(endCallback));
  }
  unsentChanges->Note(user->uid, changes);
  // Nothing goes into a node that is being removed, or may have been and is not back yet: if it stays, the change is
  // sent then; if it goes, the change goes with it.
  if (isRemoveProc || isRestoring) return;
  services::DatabaseRef::Callback done;
  if (endCallback || failCallback)
    done = [=](const services::DatabaseResult& result) { Call(result ? endCallback : failCallback); };
  const auto landed = [this, userId = user->uid, changes] { unsentChanges->Landed(userId, changes); };
  NodeOf(*user).Mirror(changes, this, std::move(done), landed);
}

void FirebaseManager::Save(const std::string& path, const Json& value, Action endCallback, Action failCallback) {
  Mirror({{InRecord(path), value}}, std::move(endCallback), std::move(failCallback));
}

void FirebaseManager::Save(const Json& dic) {
  Json changes = Json::object();
  for (const auto& child : dic.items()) changes[InRecord(child.key())] = child.value();
  Mirror(changes);
}

void FirebaseManager::UseItemSave(const Json& dic) { Mirror(dic); }

void FirebaseManager::SaveCreateAccountTime() {
  UseItemSave({{kCreateAccountTime, TimeManager::Ins()->ServerTime().ToString()}});
}

void FirebaseManager::SaveCommand(int id) { UseItemSave({{kCommand, id}}); }

// An option paid for lands with its price.
void FirebaseManager::SaveIsUseItem(const std::string& key) {
  SaveWithCounts({{fmt::format("{}/{}", kIsUseItem, key), "true"}});
}

// A place is a row in a pass, and goes in the count update, which compares it with the record's in the same write.
void FirebaseManager::SaveId() {
  if (Store().isSideStory) return;
  if (const int firstRow = FirstRowOfChapter(); firstRow <= kHighestMainStoryId)
    NoteWithCounts({{InRecord(kId), {{"to", firstRow}, {"pass", Store().StoryRun()}}}});
}

void FirebaseManager::SaveTicket(int change, Action endCallback, Action failCallback) {
  ChangeCount(InRecord(kTicket), change, std::move(endCallback), std::move(failCallback));
}

void FirebaseManager::SaveGem(int change, Action endCallback, Action failCallback) {
  ChangeCount(InRecord(kGem), change, std::move(endCallback), std::move(failCallback));
}

void FirebaseManager::SaveTutorialId() { Save(kTutorialId, Record().tutorialId); }
void FirebaseManager::SaveLobbyID() { Save(kLobbyId, Record().lobbyID); }
void FirebaseManager::SavelobbyAdTime() { Save(kLobbyAdTime, Record().lobbyAdTime); }
void FirebaseManager::SaveLastLoginTime() { Save(kLastLoginTime, Store().LastLoginTime().ToString()); }
// The day's reward lands with it, in the same write, or neither does.
void FirebaseManager::SaveAttendance() {
  SaveWithCounts({{InRecord(kLastAttendanceTime), Store().lastAttendanceTime.ToString()}});
}
void FirebaseManager::SaveTicketManagingAgreementState() { Save(kTicketManagingAgreementState, true); }
void FirebaseManager::SaveLogEventChapter() { Save(kLogEventChapter, Record().logEventChapter); }
void FirebaseManager::SaveRewardedAdCnt() { Save(kRewardedAdWatchCnt, Record().rewardedAdWatchCnt); }
void FirebaseManager::SaveRewardedAdEarnCnt() { Save(kRewardedAdEarnCnt, Record().rewardedAdEarnCnt); }
void FirebaseManager::SaveInterstitialAdCnt() { Save(kInterstitialAdCnt, Record().interstitialAdCnt); }
void FirebaseManager::SaveAdState() { Save(kAdState, Store().GetAdState()); }

// A story bought lands with its price.
void FirebaseManager::SaveSideStoryBuy(int id) {
  SaveWithCounts({{InRecord(Element(kSideStoryBuy, id)), Store().IsBuySideStory(id)}});
}
void FirebaseManager::SaveSideStoryEnd(int id) { Save(Element(kSideStoryEnd, id), Store().IsEndSideStory(id)); }
void FirebaseManager::SaveItem(int id, int change, int row) {
  ChangeCountOfRow(InRecord(Element(kItem, id)), change, row);
}
void FirebaseManager::SaveStat(int id, int change, int row) {
  ChangeCountOfRow(InRecord(Element(kStat, id)), change, row);
}
void FirebaseManager::SaveIncreaseStat(int id, int change) {
  ChangeCountOfRow(InRecord(Element(kIncreaseStat, id)), change, 0);
}
void FirebaseManager::ClearStat(int id) {
  ChangeCountOfRow(InRecord(Element(kStat, id)), Json::object({{"to", 0}}), 0);
}
void FirebaseManager::ClearIncreaseStat(int id) {
  ChangeCountOfRow(InRecord(Element(kIncreaseStat, id)), Json::object({{"to", 0}}), 0);
}
// A new pass begins where the story went back to, whichever pass the record is in: that place lands with it.
void FirebaseManager::SaveStoryRun() {
  Json changes = {{InRecord(kStoryRun), 1}};
  if (const int firstRow = FirstRowOfChapter(); firstRow <= kHighestMainStoryId)
    changes[InRecord(kId)] = {{"to", firstRow}};
  NoteWithCounts(changes);
}
void FirebaseManager::SaveItemReward(int id) { Save(Element(kItemReward, id), Store().GetItemReward(id)); }
void FirebaseManager::SaveCharacterState(int id) { Save(Element(kCharacterState, id), Store().GetCharacterState(id)); }
void FirebaseManager::SaveInformation(int id, bool flag) { Save(Element(kInformation, id), flag); }
void FirebaseManager::SaveEnd(int id) { Save(Element(kEnd, id), Store().GetEndData(id)); }
void FirebaseManager::SaveEvent(int id) { Save(Element(kEventData, id), Store().GetEvent(id)); }

void FirebaseManager::SaveInformationReward(int id) {
  Save(Element(kInformationReward, id), Store().GetInformationReward(id));
}

// A count: purchases on two devices both count.
void FirebaseManager::SaveStoreProduct(int id, int change) {
  ChangeCount(InRecord(Element(kStoreProductBuyCnt, id)), change);
}

void FirebaseManager::SaveGallery(int id) {
  Save({{Element(kGallery, id), Store().GetGalleryState(id)},
        {Element(kGalleryHint, id), Store().GetGalleryHintState(id)}});
}
