// FirebaseManager's changes of counts. The game and the console both add to a count what changed, in an update that
// is written only if nobody wrote to the record since it was read; the game's update also records the number of its
// last change, so that a change whose answer was lost is found applied, rather than applied again.
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "online/cloud/record_loader.h"
#include "online/cloud/unsent_changes.h"
#include "online/online_screens.h"
#include "online/online_text_ids.h"
#include "services/cloud/cloud_database.h"

using namespace cloud_keys;
using services::DatabaseResult;
using services::DatabaseStatus;
using services::Json;

namespace {

constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 30;

const std::string kRecordPrefix = std::string(kUserData) + '/';
const std::string kItemPrefix = kRecordPrefix + kItem + '/';
const std::string kStatPrefix = kRecordPrefix + kStat + '/';
const std::string kIncreasePrefix = kRecordPrefix + kIncreaseStat + '/';
const std::string kRunPath = kRecordPrefix + kStoryRun;
const std::string kPlacePath = kRecordPrefix + kId;
constexpr const char* kPassKey = "pass";  // of a place's change

std::string RowPath(int run, int row) { return fmt::format("{}{}/{}/{}", kRecordPrefix, kStoryRows, run, row); }

// Balances and items are never held below zero; a stat is a change from the table's value, which may be below it.
bool IsStat(const std::string& path) { return path.starts_with(kStatPrefix) || path.starts_with(kIncreasePrefix); }

// Every count of the record that the game keeps.
std::vector<std::string> CountPaths() {
  const UserData& data = DataManager::Ins()->userData;
  std::vector<std::string> paths{kRecordPrefix + kTicket, kRecordPrefix + kGem, kRunPath};
  for (int item = 0; item < std::ssize(data.item); ++item) paths.push_back(kItemPrefix + std::to_string(item));
  for (int stat = 0; stat < std::ssize(data.stat); ++stat) paths.push_back(kStatPrefix + std::to_string(stat));
  for (int stat = 0; stat < std::ssize(data.increaseStat); ++stat)
    paths.push_back(kIncreasePrefix + std::to_string(stat));
  return paths;
}

int IndexIn(const std::string& path, const std::string& prefix) {
  return ParseInt(path.substr(prefix.size())).value_or(-1);
}

// What the game holds of the count at `path`.
int Held(const std::string& path) {
  const DataManager& save = *DataManager::Ins();
  if (path == kRecordPrefix + kTicket) return save.GetTicketAmount();
  if (path == kRecordPrefix + kGem) return save.GetGemAmount();
  if (path == kRunPath) return save.StoryRun();
  if (path.starts_with(kStatPrefix)) return save.GetStat(IndexIn(path, kStatPrefix));
  if (path.starts_with(kIncreasePrefix)) return save.GetIncreaseStat(IndexIn(path, kIncreasePrefix));
  return save.GetItemCnt(IndexIn(path, kItemPrefix));
}

// A count that the record holds as no count at all (a text, a fraction, a number beyond what a count can be), or a
// balance that it lacks. Nothing can be added to it, and reading it as 0 would lose what the player has; the game's
// own count takes its place. Any other count that the record lacks is one that the player never changed.
bool IsOdd(const Json& record, const std::string& path) {
  const Json* stored = FindInRecord(record, path);
  const services::StoredCount count = services::CountOf(stored ? *stored : Json());
  const bool isBalance = path == kRecordPrefix + kTicket || path == kRecordPrefix + kGem;
  return count.IsOdd() || (count.kind == services::StoredCount::Kind::Missing && isBalance);
}

// A balance that staff left below zero is held as zero, so that what the player gains meanwhile is not eaten by it.
int CountIn(const Json& record, const std::string& path) {
  const Json* stored = FindInRecord(record, path);
  const int count = stored ? services::CountOf(*stored).value : 0;
  return IsStat(path) ? count : std::max(0, count);
}

// Another writer has applied the effects of the change's row in its pass: this one would count them twice.
bool IsRowTaken(const Json& record, const UnsentChanges::CountChange& change, const std::string& writer) {
  if (change.row == 0) return false;
  const Json* taken = FindInRecord(record, RowPath(change.run, change.row));
  return taken && !taken->is_null() && *taken != writer;
}

// A daily reward's claim is the time at which it was taken, after this; a mail's is the mail's key, which holds no "/".
const std::string kDayClaimPrefix = "day/";
const std::string kAttendancePath = kRecordPrefix + kLastAttendanceTime;

std::optional<DateTime> RewardedIn(const Json& record) {
  const Json* stored = FindInRecord(record, kAttendancePath);
  return stored && stored->is_string() ? DateTime::Parse(stored->get<std::string>()) : std::nullopt;
}

// The change is a daily reward, and the record shows one taken on its day already.
bool IsDayRewarded(const Json& record, const UnsentChanges::CountChange& change) {
  if (!change.claim.starts_with(kDayClaimPrefix)) return false;
  const std::optional<DateTime> day = DateTime::Parse(std::string_view(change.claim).substr(kDayClaimPrefix.size()));
  const std::optional<DateTime> rewarded = RewardedIn(record);
  return day && rewarded && rewarded->Day() == day->Day() && std::abs(*rewarded - *day) < DateTime::kDay;
}

// The player's kUserData in `node`, the player's whole node; null for none.
Json RecordOf(const Json& node) {
  const auto record = node.is_object() ? node.find(kUserData) : node.end();
  return node.is_object() && record != node.end() ? *record : Json();
}

// A purchase's claim: the number of its first change, its limit and its thing, after this.
const std::string kPurchasePrefix = "buy/";

struct PurchaseOf {
  int limit = 0;
  std::string thing;  // below the player's node
};

std::optional<PurchaseOf> ParsePurchase(const std::string& claim) {
  if (!claim.starts_with(kPurchasePrefix)) return std::nullopt;
  const std::vector<std::string> parts = Split(claim.substr(kPurchasePrefix.size()), '/');
  if (parts.size() < 3) return std::nullopt;
  std::string thing = parts[2];
  for (size_t part = 3; part < parts.size(); ++part) thing += '/' + parts[part];
  return PurchaseOf{ParseInt(parts[1]).value_or(0), std::move(thing)};
}

// The value at `path`, below the player's node, in `node`; none for none.
const Json* FindInNode(const Json& node, const std::string& path) {
  if (path.starts_with(kRecordPrefix)) {
    const auto record = node.is_object() ? node.find(kUserData) : node.end();
    return node.is_object() && record != node.end() ? FindInRecord(*record, path) : nullptr;
  }
  const Json* found = &node;
  for (const std::string& key : Split(path, '/')) {
    if (!found->is_object() || !found->contains(key)) return nullptr;
    found = &(*found)[key];
  }
  return found;
}

// A mail's receipt is kept while the mail may still be listed or claimed somewhere: while it is in the player's box,
// for kReceiptDays after a personal mail was sent (its key begins with the time of sending), and for the last
// kKeptGlobalReceipts global mails before the first that the player has not been given. Other receipts go, in the
// update that forgets old passes, so that a record played for years stays within what the cloud holds; a key of any
// other form keeps its receipt.
constexpr int kReceiptDays = 365, kKeptGlobalReceipts = 500;

bool IsLongGone(const Json& node, const std::string& key) {
  const Json* box = FindInNode(node, fmt::format("{}/{}", kMail, kMailBox));
  if (box && box->is_object() && box->contains(key)) return false;
  constexpr std::string_view kGlobalPrefix = kGlobalMailPrefix;
  if (key.starts_with(kGlobalPrefix)) {
    const std::optional<int> number = ParseInt(std::string_view(key).substr(kGlobalPrefix.size()));
    const Json* given = FindInNode(node, fmt::format("{}/{}", kMail, kMailId));
    const int firstNotGiven = given ? services::IntOf(*given).value_or(0) : 0;
    if (number) return *number < firstNotGiven - kKeptGlobalReceipts;
  }
  const std::optional<DateTime> sent = DateTime::Parse(std::string_view(key).substr(0, key.rfind(' ')));
  const DateTime now = TimeManager::Ins() ? TimeManager::Ins()->ServerTime() : DateTime::Min();
  return sent && !now.IsMin() && now - *sent > kReceiptDays * DateTime::kDay;
}

// The change's mail has a claim's receipt in `node`, the player's whole node: it was claimed first elsewhere. An
// expiry's receipt is no claim: a device that claimed the mail in time is paid. A mail long gone, whose receipt may
// have gone with it, pays nothing.
bool IsClaimed(const Json& node, const UnsentChanges::CountChange& change) {
  if (change.claim.empty() || change.claim.starts_with(kDayClaimPrefix) || change.claim.starts_with(kPurchasePrefix))
    return false;
  const Json* receipt = FindInNode(node, fmt::format("{}/{}/{}", kMail, kGetMail, change.claim));
  if (receipt && !receipt->is_null()) return *receipt != kExpiryReceipt;
  return IsLongGone(node, change.claim);
}

// Only a device a pass behind the record reads the rows of a pass before the record's: the update that forgets the
// rows of older passes, so that a record played for years stays within what the cloud holds; empty for none.
Json OldPasses(const Json& record) {
  const std::int64_t run = CountIn(record, kRunPath);
  const Json* passes = FindInRecord(record, kRecordPrefix + kStoryRows);
  Json update = Json::object();
  for (const auto& [pass, rows] : services::ChildrenOf(passes ? *passes : Json())) {
    const std::optional<int> number = ParseInt(pass);
    if (number && *number < run - 1) update[fmt::format("{}{}/{}", kRecordPrefix, kStoryRows, pass)] = nullptr;
  }
  return update;
}

Json OldReceipts(const Json& node) {
  Json update = Json::object();
  const Json* receipts = FindInNode(node, fmt::format("{}/{}", kMail, kGetMail));
  for (const auto& [key, receipt] : services::ChildrenOf(receipts ? *receipts : Json())) {
    if (IsLongGone(node, key)) update[fmt::format("{}/{}/{}", kMail, kGetMail, key)] = nullptr;
  }
  return update;
}

// The change is a place in the story, noted with its pass, that is behind the record's as this update leaves it: a
// place of an earlier pass than the record's is behind any place of a later one. The place that a new pass begins at
// goes with its count, and has no pass of its own.
bool IsPlaceBehindRecord(const Json& record, const Json& update, const std::map<std::string, std::int64_t>& counts,
                         const std::string& path, const Json& change) {
  if (path != kPlacePath || !change.contains(kPassKey)) return false;
  const auto counted = counts.find(kRunPath);
  const std::int64_t run = counted != counts.end() ? counted->second : CountIn(record, kRunPath);
  const Json* reached = update.contains(path) ? &update[path] : FindInRecord(record, path);
  return IsPlaceBehind(services::IntOf(change[kPassKey]).value_or(0), services::IntOf(change["to"]).value_or(0), run,
                       reached ? services::IntOf(*reached) : std::nullopt);
}

}  // namespace

void FirebaseManager::ChangeCount(const std::string& path, int change, Action endCallback, Action failCallback) {
  if (!user || isLeaving || change == 0) return;
  const int number = unsentChanges->NoteCount(user->uid, path, change, 0, 0, claimingMail);
  if (endCallback || failCallback) countCallbacks[number] = {std::move(endCallback), std::move(failCallback)};
  SendCounts();
}

void FirebaseManager::ChangeCountOfRow(const std::string& path, const Json& change, int row) {
  if (!user || isLeaving || change == 0) return;
  unsentChanges->NoteCount(user->uid, path, change, row, DataManager::Ins()->StoryRun(), claimingMail);
  SendCounts();
}

FirebaseManager::MailClaim::MailClaim(const std::string& mailId) : outer(Ins()->claimingMail) {
  Ins()->claimingMail = mailId;
}

FirebaseManager::MailClaim::~MailClaim() { Ins()->claimingMail = outer; }

FirebaseManager::DailyReward::DailyReward(DateTime day) : outer(Ins()->claimingMail) {
  Ins()->claimingMail = kDayClaimPrefix + day.ToString();
}

FirebaseManager::DailyReward::~DailyReward() { Ins()->claimingMail = outer; }

FirebaseManager::Purchase::Purchase(const std::string& thing, int limit) : outer(Ins()->claimingMail) {
  FirebaseManager& cloud = *Ins();
  const int serial = cloud.user ? cloud.unsentChanges->LastNumber(cloud.user->uid) + 1 : 0;
  cloud.claimingMail = fmt::format("{}{}/{}/{}", kPurchasePrefix, serial, limit, thing);
}

FirebaseManager::Purchase::~Purchase() { Ins()->claimingMail = outer; }

bool FirebaseManager::HasUnsentChanges() const {
  return user && (!unsentChanges->Counts(user->uid).empty() || !unsentChanges->Values(user->uid).empty());
}

bool FirebaseManager::IsPurchasing() const { return claimingMail.starts_with(kPurchasePrefix); }

void FirebaseManager::SaveWithCounts(const Json& values) {
  if (!user || isLeaving || values.empty()) return;
  Json changes = Json::object();
  for (const auto& [path, value] : values.items()) changes[path] = {{"to", value}};
  NoteWithCounts(changes);
}

void FirebaseManager::NoteWithCounts(const Json& changes) {
  if (!user || isLeaving || changes.empty()) return;
  unsentChanges->NoteWithCounts(user->uid, changes, claimingMail);
  SendCounts();
}

void FirebaseManager::SendCounts() {
  if (!user || isSendingCounts || areCountsRefused || isRemoveProc || isRestoring || isLeaving) return;
  if (unsentChanges->Counts(user->uid).empty() && !hasOddCounts) return;
  isSendingCounts = true;
  countRetry.Stop();
  const std::string writer = UnsentChanges::WriterKey();
  // Read again for each try, so that it holds the changes made meanwhile, and none that a full upload replaced.
  // The update covers the player's whole node, so that what goes with a count (a story bought, a mail's receipt) lands
  // in the same write as the count, or neither does.
  // Whether a purchase is not made: none when it is, true when its price cannot be paid, false when its thing is
  // owned to its limit already.
  const auto IsUnmade = [this](const Json& node, const PurchaseOf& purchase, const std::string& claim,
                               const std::map<std::string, std::int64_t>& counts,
                               const std::string& uid) -> std::optional<bool> {
    const Json record = RecordOf(node);
    std::map<std::string, std::int64_t> sums;  // by count, what the purchase changes
    for (const UnsentChanges::CountChange& part : unsentChanges->Counts(uid)) {
      if (part.claim != claim) continue;
      for (const auto& [path, difference] : part.changes.items()) {
        if (UnsentChanges::IsCount(path) && !difference.is_object())
          sums[path] += services::IntOf(difference).value_or(0);
      }
    }
    const auto held = [&](const std::string& path) {
      const auto found = counts.find(path);
      return found != counts.end() ? found->second : std::int64_t{CountIn(record, path)};
    };
    if (purchase.limit > 0) {
      const Json* owned = FindInNode(node, purchase.thing);
      const bool isOwned = owned && (*owned == true || *owned == "true");
      const auto bought = sums.find(purchase.thing);
      if (isOwned || (bought != sums.end() && held(purchase.thing) + bought->second > purchase.limit)) return false;
    }
    for (const auto& [path, sum] : sums) {
      if (sum < 0 && !IsStat(path) && held(path) + sum < 0) return true;
    }
    return std::nullopt;
  };
  const auto addChanges = [this, IsUnmade, uid = user->uid](const Json& node) -> std::optional<Json> {
    const Json record = RecordOf(node);
    if (!record.is_object()) return std::nullopt;  // the account has no record yet
    // The old rows and receipts go first, in an update of their own, so that a record at the cloud's cap has room for
    // the changes.
    Json forgotten = OldPasses(record);
    forgotten.update(OldReceipts(node));
    if (!forgotten.empty()) return forgotten;
    // By writer: the number of the last change that the record shows applied, and the last that this update applies.
    // Changes numbered before this device's id changed keep their own writer, whose mark says whether they landed.
    std::map<std::string, std::pair<int, int>> marks;
    std::map<std::string, std::int64_t> counts;  // by path, with the changes so far applied in order
    std::map<std::string, bool> purchases;       // by claim: whether it is made
    unmadePurchases.clear();
    Json update = Json::object();
    for (const UnsentChanges::CountChange& change : unsentChanges->Counts(uid)) {
      const std::string changeWriter = UnsentChanges::WriterOf(change);
      const int applied = unsentChanges->AppliedBy(uid, record, changeWriter);
      auto& [before, last] = marks.try_emplace(changeWriter, applied, applied).first->second;
      if (change.number <= before) continue;
      last = std::max(last, change.number);
      // A row that another device played first, or a mail that it claimed first: its effects are in the record
      // already, and this one is marked done.
      if (IsRowTaken(record, change, changeWriter) || IsClaimed(node, change) || IsDayRewarded(record, change))
        continue;
      if (const std::optional<PurchaseOf> purchase = ParsePurchase(change.claim)) {
        const auto made = purchases.find(change.claim);
        if (made == purchases.end()) {
          const std::optional<bool> unmade = IsUnmade(node, *purchase, change.claim, counts, uid);
          purchases[change.claim] = !unmade;
          if (unmade) unmadePurchases[purchase->thing] = *unmade;
          if (unmade) continue;
        } else if (!made->second) {
          continue;
        }
      }
      for (const auto& [path, difference] : change.changes.items()) {
        if (!UnsentChanges::IsCount(path)) {
          // A value that goes with the counts, as they are written.
          if (!difference.is_object()) continue;
          const Json value = difference.value("to", Json());
          // A daily reward of an earlier day that lands late leaves the later one's time.
          const std::optional<DateTime> rewarded = RewardedIn(record),
                                        time = value.is_string() ? DateTime::Parse(value.get<std::string>())
                                                                 : std::nullopt;
          if (path == kAttendancePath && rewarded && time && *time < *rewarded) continue;
          if (IsPlaceBehindRecord(record, update, counts, path, difference)) continue;
          update[path] = value;
          continue;
        }
        std::int64_t& count = counts.try_emplace(path, CountIn(record, path)).first->second;
        count = UnsentChanges::Applied(count, difference);
      }
      if (change.row != 0) update[RowPath(change.run, change.row)] = changeWriter;
    }
    // A device may have spent offline what staff or another device took meanwhile: a balance or item stops at zero.
    for (const auto& [path, count] : counts) {
      if (!IsOdd(record, path)) update[path] = IsStat(path) ? Saturate(count) : std::max(0, Saturate(count));
    }
    for (const std::string& path : CountPaths()) {
      if (!IsOdd(record, path)) continue;
      const Json* stored = FindInRecord(record, path);
      LogWarning("The cloud record holds {} as {}, which is no count; it gets the {} that the game holds", path,
                 stored ? stored->dump() : "nothing", Held(path));
      update[path] = Held(path);
    }
    for (const auto& [changeWriter, mark] : marks) {
      if (mark.second != UnsentChanges::AppliedIn(record, changeWriter))
        update[fmt::format("{}{}/{}", kRecordPrefix, kCountWrites, changeWriter)] = mark.second;
    }
    if (update.empty()) return std::nullopt;
    return update;
  };
  NodeOf(*user).TransactUpdate(addChanges, this, [this, writer, uid = user->uid](const DatabaseResult& result) {
    isSendingCounts = false;
    if (!user) return;
    // Another account has come in meanwhile.
    if (user->uid != uid) return SendCounts();
    OnCountsWritten(writer, result);
  });
}

void FirebaseManager::OnCountsWritten(const std::string& writer, const DatabaseResult& result) {
  const Json record = RecordOf(result.value);
  const bool hasRecord = record.is_object();
  if (result.status == DatabaseStatus::Ok || (result.status == DatabaseStatus::Aborted && hasRecord)) {
    countRetrySeconds = 0;
    const int applied = unsentChanges->AppliedBy(user->uid, record, writer);
    unsentChanges->CountsApplied(user->uid, record);
    for (auto entry = countCallbacks.begin(); entry != countCallbacks.end() && entry->first <= applied;) {
      Queue(entry->second.first);
      entry = countCallbacks.erase(entry);
    }
    TakeCounts(record);
    if (result.status == DatabaseStatus::Ok) TakeBackUnmadePurchases(result.value);
    return SendCounts();
  }
  for (auto& [number, callbacks] : std::exchange(countCallbacks, {})) Queue(callbacks.second);
  if (result.status == DatabaseStatus::Aborted) return;  // no record: the full upload brings the counts
  // Other writers came first at every try, or no answer came: neither is a reason to stop trying.
  if (result.status == DatabaseStatus::Unreachable || result.status == DatabaseStatus::Contended) {
    countRetrySeconds = std::clamp(countRetrySeconds * 2, kFirstRetrySeconds, kLongestRetrySeconds);
    isCountRetryContended = result.status == DatabaseStatus::Contended;
    countRetry = StartRoutine(RetryCountsCor());
    return;
  }
  LogWarning("The cloud turned down a change of counts; it is sent again at the next start");
  areCountsRefused = true;
}

Routine FirebaseManager::RetryCountsCor() {
  co_await RealSeconds(countRetrySeconds);
  SendCounts();
}

// The cloud answers again: counts that waited for it need not wait for the end of their pause. Counts that met
// another writer at every try wait all the same, or they would try again at every answer.
void FirebaseManager::OnCloudAnswered() {
  if (countRetry && !isCountRetryContended) SendCounts();
}

void FirebaseManager::OnApplicationQuit() { SendCounts(); }

void FirebaseManager::TakeCounts(const Json& record) {
  if (!user || !record.is_object()) return;
  DataManager& save = *DataManager::Ins();
  const int tickets = save.GetTicketAmount(), gems = save.GetGemAmount();
  {
    const SaveBatch batch;
    // A count that the record lacks, or holds as no number, stays as the game has it.
    const auto take = [&](const std::string& path, const auto& adjust) {
      const Json* stored = FindInRecord(record, path);
      const services::StoredCount count = services::CountOf(stored ? *stored : Json());
      if (!count.IsWhole()) return;
      const std::int64_t held = unsentChanges->WithUnapplied(user->uid, path, CountIn(record, path));
      adjust(IsStat(path) ? Saturate(held) : std::max(0, Saturate(held)));
    };
    take(kRecordPrefix + kTicket, [&](int count) { save.AdjustTicketAmount(count); });
    take(kRecordPrefix + kGem, [&](int count) { save.AdjustGemAmount(count); });
    for (int item = 0; item < std::ssize(save.userData.item); ++item)
      take(fmt::format("{}{}", kItemPrefix, item), [&](int count) { save.AdjustItemCnt(item, count); });
    for (int stat = 0; stat < std::ssize(save.userData.stat); ++stat)
      take(fmt::format("{}{}", kStatPrefix, stat), [&](int count) { save.AdjustStat(stat, count); });
    for (int stat = 0; stat < std::ssize(save.userData.increaseStat); ++stat)
      take(fmt::format("{}{}", kIncreasePrefix, stat), [&](int count) { save.AdjustIncreaseStat(stat, count); });
    for (int product = 0; product < std::ssize(save.userData.storeProductBuyCnt); ++product) {
      take(fmt::format("{}{}/{}", kRecordPrefix, kStoreProductBuyCnt, product),
           [&](int count) { save.AdjustStoreProductBuyCnt(product, count); });
    }
    TakeAppliedRows(record);
  }
  if (save.GetTicketAmount() != tickets || save.GetGemAmount() != gems) online_screens::RefreshBalances();
  const std::vector<std::string> paths = CountPaths();
  hasOddCounts = std::ranges::any_of(paths, [&](const std::string& path) { return IsOdd(record, path); });
  if (hasOddCounts) SendCounts();
}

void FirebaseManager::TakeBackUnmadePurchases(const Json& node) {
  if (unmadePurchases.empty()) return;
  DataManager& save = *DataManager::Ins();
  bool isForPrice = false;
  {
    const SaveBatch batch;
    for (const auto& [thing, forPrice] : std::exchange(unmadePurchases, {})) {
      LogWarning("A purchase of {} was not made: {}", thing,
                 forPrice ? "its price could not be paid" : "the account owns it already");
      isForPrice = isForPrice || forPrice;
      const Json* held = FindInNode(node, thing);
      const bool isHeld = held && (*held == true || *held == "true");
      const std::string sideStories = kRecordPrefix + kSideStoryBuy + '/';
      if (thing.starts_with(sideStories)) save.AdjustSideStoryBuy(IndexIn(thing, sideStories), isHeld);
      // Removing the ads is a product of the shop, whose mark goes with it.
      const Json* adState = FindInNode(node, kRecordPrefix + kAdState);
      if (thing.starts_with(kRecordPrefix + kStoreProductBuyCnt + '/'))
        save.SetAdState(adState && *adState == true, false);
    }
  }
  online_screens::RefreshBalances();
  online_screens::ShowMessage(Lang(isForPrice ? texts::kPurchaseNotMade : texts::kPurchaseOwnedAlready));
}

void FirebaseManager::TakeAppliedRows(const Json& record) {
  DataManager& save = *DataManager::Ins();
  const Json* storedRun = FindInRecord(record, kRunPath);
  const services::StoredCount run = services::CountOf(storedRun ? *storedRun : Json());
  if (!run.IsWhole() && run.kind != services::StoredCount::Kind::Missing) return;
  save.AdjustStoryRun(Saturate(unsentChanges->WithUnapplied(user->uid, kRunPath, std::max(0, run.value))));
  // The rows of this pass that the record shows applied, and those that this device has applied and not yet sent.
  std::map<int, std::string> rows;
  const std::string mine = UnsentChanges::WriterKey();
  const Json* applied = FindInRecord(record, fmt::format("{}{}/{}", kRecordPrefix, kStoryRows, save.StoryRun()));
  for (const auto& [row, writer] : services::ChildrenOf(applied ? *applied : Json())) {
    const std::optional<int> rowId = ParseInt(row);
    if (rowId && writer.is_string()) rows[*rowId] = writer == mine ? "" : writer.get<std::string>();
  }
  for (const UnsentChanges::CountChange& change : unsentChanges->Counts(user->uid)) {
    if (change.row != 0 && change.run == save.StoryRun()) rows.try_emplace(change.row, "");
  }
  save.AdjustAppliedRows(rows);
}

void FirebaseManager::AdoptUnsentChanges(const std::string& fromUserId, const Json& copiedRecord) {
  if (user && fromUserId != user->uid) unsentChanges->Move(fromUserId, user->uid, copiedRecord);
  SendCounts();
}
