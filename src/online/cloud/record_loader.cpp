/*
 * Copies a cloud record, a JSON tree, into the save store, and answers questions about such trees
 * without touching the store. ApplyCloudRecord opens a save batch, applies the single values, then
 * the indexed arrays, and last settles the story position, which depends on whose save it is and
 * how far it has got. RecordReader does the lookups for all three steps: a missing key leaves the
 * save as it stands. The path functions further down serve callers that compare or merge changes
 * with a record before it is applied.
 */
#include "online/cloud/record_loader.h"

#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "services/cloud/database_ref.h"

namespace {

using namespace cloud_keys;
using services::BoolOf;
using services::IntOf;
using services::Json;
using services::TextOf;

std::optional<DateTime> TimeOf(const Json& value) { return DateTime::Parse(TextOf(value).value_or("")); }

// A count stored as 100.0 is 100 too.
std::optional<int> CountIn(const Json& value) {
  const services::StoredCount count = services::CountOf(value);
  return count.IsWhole() ? std::optional(count.value) : std::nullopt;
}

// An empty optional compares less than any number, so a value that is no integer and an id below
// the minimum both come out as none.
std::optional<int> RowIdOf(const Json& value) {
  const std::optional<int> id = IntOf(value);
  return id >= Define::DefaultChatDataID ? id : std::nullopt;
}

// Keeps only a reference, so the record must outlive the reader. Looking up a key in JSON that is
// not an object finds nothing, so a null record applies nothing and logs nothing.
class RecordReader {
 public:
  explicit RecordReader(const Json& record) : record(record) {}

  void Value(const char* key, auto parse, auto apply) const {
    const auto found = record.find(key);
    if (found == record.end()) return;
    // `parse` returns an optional; only a value that is present but cannot be parsed gets as far
    // as the log.
    if (const auto value = parse(*found)) return apply(*value);
    Skip(key);
  }

  template <class T>
  void Field(const char* key, auto parse, T& field) const {
    // T comes from the field alone, so a parsed value of another type is converted on the way in.
    Value(key, parse, [&](const T& value) { field = value; });
  }

  // An index beyond the table is applied too: the save keeps it for when the table has that row, as a table that is
  // damaged or older than the record's lacks rows that the player has progress in.
  void Array(const char* key, auto parse, auto apply) const {
    const auto found = record.find(key);
    if (found == record.end()) return;
    if (!found->is_structured()) return Skip(key);
    for (const auto& [name, element] : services::ChildrenOf(*found)) {
      // A name that is no number becomes -1 and fails the index check below: "12" is applied at
      // 12, "abc" is skipped. One bad element does not stop the rest.
      const int index = ParseInt(name).value_or(-1);
      const auto value = parse(element);
      if (value && index >= 0) {
        apply(index, *value);
      } else {
        Skip(fmt::format("{}/{}", key, name));
      }
    }
  }

 private:
  static void Skip(std::string_view key) { LogWarning("Skipped {} of the cloud record: it cannot be applied", key); }

  const Json& record;
};

void ApplyValues(const RecordReader& read, DataManager& save) {
  UserData& data = save.userData;
  read.Value(kTicket, CountIn, [&](int amount) { save.AdjustTicketAmount(std::max(0, amount)); });
  read.Value(kGem, CountIn, [&](int amount) { save.AdjustGemAmount(std::max(0, amount)); });
  read.Field(kTutorialId, IntOf, data.tutorialId);
  read.Field(kAttendanceCnt, IntOf, data.attendanceCnt);
  read.Field(kLobbyId, IntOf, data.lobbyID);
  read.Field(kLogEventChapter, IntOf, data.logEventChapter);
  read.Field(kRewardedAdWatchCnt, IntOf, data.rewardedAdWatchCnt);
  read.Field(kRewardedAdEarnCnt, IntOf, data.rewardedAdEarnCnt);
  read.Field(kInterstitialAdCnt, IntOf, data.interstitialAdCnt);
  read.Field(kAgreeToTerms, BoolOf, data.agreeToTerms);
  read.Field(kLobbyAdTime, TextOf, data.lobbyAdTime);
  read.Field(kLastAttendanceTime, TimeOf, save.lastAttendanceTime);
  read.Value(kLastLoginTime, TimeOf, [&](DateTime time) { save.SetLastLoginTime(time); });
  read.Value(kAdState, BoolOf, [&](bool flag) { save.SetAdState(flag, false); });
  read.Value(kTicketManagingAgreementState, BoolOf, [&](bool flag) { save.SetTicketManagingAgreementState(flag); });
}

void ApplyArrays(const RecordReader& read, DataManager& save) {
  read.Array(kStat, IntOf, [&](int k, int n) { save.AdjustStat(k, n); });
  read.Array(kIncreaseStat, IntOf, [&](int k, int n) { save.AdjustIncreaseStat(k, n); });
  read.Array(kStoreProductBuyCnt, IntOf, [&](int k, int n) { save.AdjustStoreProductBuyCnt(k, n); });
  // The staff may leave a count below zero, which the cloud keeps; the game never holds less than none.
  read.Array(kItem, CountIn, [&](int k, int n) { save.AdjustItemCnt(k, std::max(0, n)); });
  read.Array(kSideStoryBuy, BoolOf, [&](int k, bool on) { save.SetBuySideStory(k, on); });
  read.Array(kSideStoryEnd, BoolOf, [&](int k, bool on) { save.SetEndSideStory(k, on, false); });
  read.Array(kEnd, BoolOf, [&](int k, bool on) { save.SetEndData(k, on, false); });
  read.Array(kInformation, BoolOf, [&](int k, bool on) { save.SetCharacterInformation(k, on, false, false); });
  read.Array(kInformationReward, BoolOf, [&](int k, bool on) { save.SetInformationReward(k, on, false); });
  read.Array(kCharacterState, BoolOf, [&](int k, bool on) { save.SetCharacterState(k, on, false, false); });
  read.Array(kItemReward, BoolOf, [&](int k, bool on) { save.SetItemReward(k, on, false); });
  read.Array(kEventData, BoolOf, [&](int k, bool on) { save.SetEvent(k, on, false); });
  read.Array(kGallery, BoolOf, [&](int k, bool on) { save.SetGalleryState(k, on, false, false); });
  read.Array(kGalleryHint, BoolOf, [&](int k, bool on) { save.SetGalleryHintState(k, on, false); });
}

}  // namespace

void ApplyCloudRecord(const Json& record, const std::string& userId, bool isFromAnotherDevice) {
  DataManager& save = *DataManager::Ins();
  const SaveBatch batch;
  const RecordReader read(record);
  ApplyValues(read, save);
  ApplyArrays(read, save);
  // The record keeps the first row of a chapter, so a place in the same chapter is kept, with its history.
  // A later pass through the story, begun on another device by a restart, is further than any place in this one.
  const auto storedRun = record.find(kStoryRun);
  // A stored pass that is not a whole count is treated as absent, and the chapters alone then
  // decide.
  const std::optional<int> run = storedRun != record.end() ? CountIn(*storedRun) : std::nullopt;
  // The pass outranks the row: a record in pass 2 is later than a save in pass 1 even at a lower
  // row, and a record in pass 1 is never later than a save in pass 2. Within one pass only the
  // chapter counts. If DIGIT_VAR were 1000, row 3900 would not be later than 3005, but 4001 would.
  const auto isInLaterChapter = [&](int rowId) {
    if (save.isSideStory) return false;
    if (run && *run != save.StoryRun()) return *run > save.StoryRun();
    return rowId / Define::DIGIT_VAR() > save.Id() / Define::DIGIT_VAR();
  };
  read.Value(kId, RowIdOf, [&](int rowId) {
    // A save of another account takes the record's place unconditionally; the chapter test matters
    // only for the same account.
    if (save.UID() == userId && !(isFromAnotherDevice && isInLaterChapter(rowId))) return;
    save.SetId(rowId);
    save.ResetVnSkipData();
    save.SaveChatDataWithEmptyData();
    // This function changes the owner only together with the place. A record with no usable place
    // leaves the old owner, so the next load still sees a foreign save.
    save.SetUID(userId);
  });
}

namespace {

// The keys of `path` inside the record, when it lies inside it.
std::optional<std::vector<std::string>> KeysInRecord(const std::string& path) {
  // The slash keeps out a sibling node whose name merely begins with kUserData, and the bare node
  // itself.
  const std::string prefix = std::string(kUserData) + '/';
  if (!path.starts_with(prefix)) return std::nullopt;
  return Split(path.substr(prefix.size()), '/');
}

// Arrays of the record may come as objects keyed by index. `Node` is Json or const Json.
template <class Node>
Node* ChildOf(Node& node, const std::string& key) {
  if (node.is_object()) {
    const auto found = node.find(key);
    return found == node.end() ? nullptr : &*found;
  }
  // In an array of three, "2" finds the last element, while "3" and "x" find none. A scalar or
  // null node has no children either.
  const std::optional<int> index = ParseInt(key);
  if (!node.is_array() || !index || *index < 0 || *index >= std::ssize(node)) return nullptr;
  return &node[static_cast<size_t>(*index)];
}

}  // namespace

// The result points into `record`, so it is valid only while that lives unchanged.
const Json* FindInRecord(const Json& record, const std::string& path) {
  const std::optional<std::vector<std::string>> keys = KeysInRecord(path);
  if (!keys) return nullptr;
  const Json* node = &record;
  for (size_t i = 0; node && i < keys->size(); ++i) node = ChildOf(*node, (*keys)[i]);
  return node;
}

bool IsPlaceBehind(int pass, int row, std::int64_t run, std::optional<int> reached) {
  // An equal row counts as behind: in the same pass, row 100 against a reached 100 is true. With
  // nothing reached, only an earlier pass is behind.
  return pass != run ? pass < run : reached && row <= *reached;
}

Json WithChanges(Json record, const Json& changes) {
  // A null record stays null even when there are changes, so callers can still tell that the cloud
  // has none.
  if (!record.is_object()) return record;
  for (const auto& [path, value] : changes.items()) {
    const std::optional<std::vector<std::string>> keys = KeysInRecord(path);
    if (!keys) continue;
    Json* node = &record;
    // Stops one key short, at the parent, so that a last key not there yet can be added.
    for (size_t i = 0; node && i + 1 < keys->size(); ++i) node = ChildOf(*node, (*keys)[i]);
    // Missing parents are not created; a change below one is left out of the result.
    if (!node) continue;
    // An existing element is overwritten. A new key is added to an object only; an index past the
    // end of an array is left out.
    if (Json* element = ChildOf(*node, keys->back())) {
      *element = value;
    } else if (node->is_object()) {
      (*node)[keys->back()] = value;
    }
  }
  return record;
}

// Expects the level above the record, unlike FindInRecord, and returns the node unchanged if the
// record or its marks are not objects.
Json WithoutConsoleMarks(Json node) {
  if (!node.is_object()) return node;
  const auto record = node.find(kUserData);
  if (record == node.end() || !record->is_object()) return node;
  const auto marks = record->find(kCountWrites);
  if (marks == record->end() || !marks->is_object()) return node;
  // Erasing returns the next iterator, so the loop advances by itself only past marks it keeps.
  for (auto mark = marks->begin(); mark != marks->end();)
    mark = mark.key().starts_with(kConsoleWriterPrefix) ? marks->erase(mark) : std::next(mark);
  return node;
}
