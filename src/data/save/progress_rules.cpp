// What each change of progress does: its bounds, what it shows, and when it goes to the cloud.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/saturating.h"
#include "core/setting.h"
#include "core/text_parsing.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "data/save/save_keys.h"
#include "data/tables/table.h"

using namespace save_keys;

namespace qirn::util {
namespace {

// Items of this type feed GetItemStat for as long as their count stays above zero.
constexpr ItemType kCountsWhileHeld = static_cast<ItemType>(0);
// SetItemCnt ignores a gain of this type while one is already held, so a repeat raises no count
// and logs no event.
constexpr ItemType kHeldOnce = static_cast<ItemType>(2);
constexpr int kResetWithNewGame = 1;  // Stat::statType
constexpr int kSubCharacter = 2;      // Character::type

// std::ssize gives a signed size, so a negative index fails the test here instead of turning into
// a huge unsigned number.
template <class T>
bool IsInside(const std::vector<T>& array, int index, const RowKeys<T>& keys) {
  const bool inside = index >= 0 && index < std::ssize(array);
  if (!inside) LogWarning("{} lies outside the progress record", keys.Key(index));
  return inside;
}

// Writes the key and keeps the record's array in step with it.
template <class T>
void Store(const RowKeys<T>& keys, std::vector<T>& array, int index, T value) {
  // The key is written before the bounds are tested. A row beyond the record therefore keeps its
  // value in the save file, and just the array goes without it.
  keys.Set(index, value);
  if (IsInside(array, index, keys)) array[index] = value;
}

// The red dot that the first copy of an item lights. Invisible items and subtypes outside 1 to 4
// light none.
std::optional<AlertType> FirstGainAlert(const Item& item) {
  if (item.showType == ShowType::Invisible) return std::nullopt;
  switch (item.itemSubType) {
    case 1:
      return AlertType::memory;
    case 2:
      return AlertType::item;
    case 3:
      return AlertType::buff;
    case 4:
      return AlertType::loveletter;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The save file is the source here, not userData. The default from the settings applies while the
// key has never been written.
int DataManager::GetTicketAmount() const { return Collectables().GetInt(kTicket, Settings().GetDefaultTicket()); }
int DataManager::GetGemAmount() const { return Collectables().GetInt(kGem, Settings().GetDefaultGem()); }
// Sets the amount outright, in the record and in the file at once, with no listener told and
// nothing mirrored. SetTicketAmount, by contrast, takes a change.
void DataManager::AdjustTicketAmount(int amount) { Collectables().SetInt(kTicket, userData.ticket = amount); }
void DataManager::AdjustGemAmount(int amount) { Collectables().SetInt(kGem, userData.gem = amount); }

void DataManager::SetTicketAmount(int amount, Action endCallback, Action failCallback) {
  const int held = GetTicketAmount();
  // The balance stops at 0, and the sum cannot wrap. With 30 held and a change of -50, the file
  // gets 0, the listeners hear -50 and the mirror is handed -30, the change that really took
  // place.
  AdjustTicketAmount(std::max(0, SaturatingAdd(held, amount)));
  ShowMoneyChange(PriceType::Ticket, amount);
  Mirror(amount != 0, &ProgressMirror::SaveTicket, GetTicketAmount() - held, std::move(endCallback),
         std::move(failCallback));
}

void DataManager::SetGemAmount(int amount, Action endCallback, Action failCallback) {
  const int held = GetGemAmount();
  AdjustGemAmount(std::max(0, SaturatingAdd(held, amount)));
  ShowMoneyChange(PriceType::Gem, amount);
  Mirror(amount != 0, &ProgressMirror::SaveGem, GetGemAmount() - held, std::move(endCallback), std::move(failCallback));
}

void DataManager::ShowMoneyChange(PriceType type, int amount) const {
  if (amount != 0) ForEachListener([=](SaveListener& listener) { listener.OnMoneyChanged(type, amount); });
}

// itemIndex matters for PriceType::Item alone. Price types without a case here have no balance to
// compare, so they count as affordable.
bool DataManager::IsEnoughMoney(PriceType type, int price, int itemIndex) const {
  switch (type) {
    case PriceType::Ticket:
      return GetTicketAmount() >= price;
    case PriceType::Gem:
      return GetGemAmount() >= price;
    case PriceType::Item:
      return GetItemCnt(itemIndex) >= price;
    default:
      return true;
  }
}

int DataManager::GetItemCnt(int index) const { return kItem.Get(index); }
void DataManager::AdjustItemCnt(int itemNum, int amount) { Store(kItem, userData.item, itemNum, amount); }

// Applies a change to an item's count on behalf of the current story row. The held count is read
// first, because the first-gain alert and the amount for the cloud both compare against it.
void DataManager::SetItemCnt(const Item& item, int changeValue) {
  const int held = GetItemCnt(item.num);
  const bool isGain = changeValue > 0;
  if (isGain && held > 0 && item.itemType == kHeldOnce) return;
  // This must come before the count changes: a row whose effects the account already has would
  // otherwise give its item twice.
  if (IsGivenElsewhere()) return;

  // The cap can swallow part of a gain: with 3 held, a change of 5 and a maximum of 6, the count
  // becomes 6 and SaveItem gets 3. At the cap SaveItem is not asked for, though the gain is still
  // logged.
  AdjustItemCnt(item.num, std::min(SaturatingAdd(held, changeValue), item.maxItemCnt));
  NoteRowGiven();
  Mirror(isGain, &ProgressMirror::LogEvent, fmt::format("Item_get_{}", item.num));
  if (const std::optional<AlertType> alert = FirstGainAlert(item); alert && isGain && held == 0) SetAlert(*alert, true);
  Mirror(GetItemCnt(item.num) != held, &ProgressMirror::SaveItem, item.num, GetItemCnt(item.num) - held, effectRow);
}

// Sums count times buffValue over the matching items: 3 held at a buffValue of 2 add 6. A negative
// count adds nothing, and both steps saturate instead of wrapping.
int DataManager::GetItemStat(int statIndex) const {
  int sum = 0;
  for (const Item& item : Table::Item())
    if (item.itemType == kCountsWhileHeld && item.buffValue > 0 && item.buffType == statIndex)
      sum = SaturatingAdd(sum, SaturatingMultiply(std::max(0, GetItemCnt(item.num)), item.buffValue));
  return sum;
}

bool DataManager::GetItemReward(int index) const { return kItemReward.Get(index); }

void DataManager::SetItemReward(int index, bool flag, bool isFbSave) {
  Store(kItemReward, userData.itemReward, index, flag);
  Mirror(isFbSave, &ProgressMirror::SaveItemReward, index);
}

int DataManager::GetStatValue(const Stat& stat) const {
  // The first operand is widened to 64 bits, so the additions after it are 64-bit too and cannot
  // overflow before Saturate brings the sum back to int. A base of 10 with 5, 3 and 2 from the
  // other sources gives 20.
  return Saturate(std::int64_t{stat.value} + GetStat(stat.num) + GetIncreaseStat(stat.num) + GetItemStat(stat.num));
}

int DataManager::GetStatValue(int num) const {
  if (const RowRef<Stat> stat = Table::Stat().Find(num)) return GetStatValue(*stat);
  LogWarning("Stat has no row {}", num);
  return 0;
}

int DataManager::GetStat(int index) const { return kStat.Get(index); }
void DataManager::AdjustStat(int index, int value) { Store(kStat, userData.stat, index, value); }

// The row check comes before the notice, so a row that was given elsewhere shows no toast. The
// notice carries the change that was asked for, while SaveStat gets the difference that was
// stored, which is smaller when the sum saturates.
void DataManager::SetStat(int index, int changeValue, bool isNoti) {
  if (IsGivenElsewhere()) return;
  if (isNoti) ForEachListener([=](SaveListener& listener) { listener.OnStatNotice(index, changeValue); });
  const int held = GetStat(index);
  AdjustStat(index, SaturatingAdd(held, changeValue));
  NoteRowGiven();
  Mirror(GetStat(index) != held, &ProgressMirror::SaveStat, index, GetStat(index) - held, effectRow);
}

// Goes through AdjustStat and not SetStat, so the reset shows no toast and is neither blocked by
// nor noted under a story row.
void DataManager::ResetStat(bool isFbSave) {
  const SaveBatch batch;
  for (const Stat& stat : Table::Stat()) {
    if (stat.statType != kResetWithNewGame) continue;
    AdjustStat(stat.num, 0);
    Mirror(isFbSave, &ProgressMirror::ClearStat, stat.num);
  }
}

int DataManager::GetIncreaseStat(int index) const { return kIncreaseStat.Get(index); }
void DataManager::AdjustIncreaseStat(int index, int value) {
  Store(kIncreaseStat, userData.increaseStat, index, value);
}

// Unlike SetStat, this neither checks nor notes the current story row, so the change applies
// whatever effectRow holds.
void DataManager::SetIncreaseStat(int index, int buffValue) {
  const int held = GetIncreaseStat(index);
  AdjustIncreaseStat(index, SaturatingAdd(held, buffValue));
  Mirror(GetIncreaseStat(index) != held, &ProgressMirror::SaveIncreaseStat, index, GetIncreaseStat(index) - held);
}

// Clears the increase of every stat in the table, whatever its statType, where ResetStat picks by
// type.
void DataManager::ResetIncreaseStat(bool isFbSave) {
  const SaveBatch batch;
  for (const Stat& stat : Table::Stat()) {
    AdjustIncreaseStat(stat.num, 0);
    Mirror(isFbSave, &ProgressMirror::ClearIncreaseStat, stat.num);
  }
}

// While this object lives, item and stat changes count as effects of rowId. The previous row is
// kept and put back at the end, so scopes can nest. In a side story the row is 0, which turns the
// checks and notes of applied rows off.
DataManager::RowEffects::RowEffects(int rowId) : outer(Ins()->effectRow) {
  Ins()->effectRow = Ins()->isSideStory ? 0 : rowId;
}

DataManager::RowEffects::~RowEffects() { Ins()->effectRow = outer; }

int DataManager::StoryRun() const { return AutoSaved().GetInt(kStoryRun); }

void DataManager::StartStoryRun() {
  // The new number is stored first, since SaveStoryRun is handed no value of its own.
  AdjustStoryRun(StoryRun() + 1);
  Mirror(true, &ProgressMirror::SaveStoryRun);
}

void DataManager::AdjustStoryRun(int run) {
  // Setting the number that is already stored must not reach the delete below, or the rows applied
  // in the current run would be forgotten and could give their effects again.
  if (run == StoryRun()) return;
  const SaveBatch batch;
  AutoSaved().SetInt(kStoryRun, run);
  AutoSaved().DeleteKey(kStoryRows);
}

// Hands out a copy, because the cached map can be refilled or extended by later calls.
std::map<int, std::string> DataManager::AppliedRows() const { return ReadAppliedRows(); }

// Keeps the parsed map for as long as the stored text stays the same, and parses again when it
// differs. Rows noted but not yet stored live in this map too, and a changed text discards them.
// The reference shows new contents after such a refill, so don't hold on to it.
const std::map<int, std::string>& DataManager::ReadAppliedRows() const {
  std::string text = AutoSaved().GetString(kStoryRows);
  if (text == appliedRowsText) return appliedRows;
  appliedRowsUnstored = false;
  appliedRows.clear();
  // With exceptions turned off, malformed text gives a discarded value that is no object, and the
  // map stays empty. Entries whose key is no number or whose writer is no string are skipped one
  // by one.
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (stored.is_object()) {
    for (const auto& [row, writer] : stored.items()) {
      const std::optional<int> rowId = ParseInt(row);
      if (rowId && writer.is_string()) appliedRows[*rowId] = writer.get<std::string>();
    }
  }
  appliedRowsText = std::move(text);
  return appliedRows;
}

void DataManager::AdjustAppliedRows(const std::map<int, std::string>& rows) {
  // Starting from an object makes an empty map dump as {} and not as null. JSON keys are strings,
  // so row 12 is written as "12" and ReadAppliedRows parses it back.
  nlohmann::json stored = nlohmann::json::object();
  for (const auto& [row, writer] : rows) stored[std::to_string(row)] = writer;
  AutoSaved().SetString(kStoryRows, stored.dump());
  appliedRowsUnstored = false;
}

void DataManager::StoreAppliedRows() {
  // Unless the stored rows were replaced or cleared since: those are newer.
  if (!appliedRowsUnstored || AutoSaved().GetString(kStoryRows) != appliedRowsText) return;
  // appliedRowsText keeps the old text here, so the next ReadAppliedRows sees a difference and
  // rebuilds the map from what was written.
  AdjustAppliedRows(std::map(appliedRows));
}

// An entry alone is not enough: the row counts as applied elsewhere when its writer is non-empty.
bool DataManager::IsRowAppliedElsewhere(int rowId) const {
  const std::map<int, std::string>& rows = ReadAppliedRows();
  const auto found = rows.find(rowId);
  return found != rows.end() && !found->second.empty();
}

bool DataManager::IsGivenElsewhere() const {
  if (effectRow == 0 || !IsRowAppliedElsewhere(effectRow)) return false;
  LogInfo("Row {} gave its effects on another device of the account already; they are not given again", effectRow);
  return true;
}

// Stored once a save batch, on top of the rows that were stored: a skip notes a row at each one that it passes.
void DataManager::NoteRowGiven() {
  // ReadAppliedRows runs before the insert below, which brings the map in line with the stored
  // text. A row added to an outdated map would be lost at the next refill.
  if (effectRow == 0 || ReadAppliedRows().contains(effectRow)) return;
  appliedRows.emplace(effectRow, "");
  appliedRowsUnstored = true;
  SaveBatch::WriteOnce(fmt::format("applied rows {}", fmt::ptr(this)), [this] { StoreAppliedRows(); });
}

// The presence of the key decides here, not the value under it.
bool DataManager::GetEndData(int index) const { return kEnd.Has(index); }

void DataManager::SetEndData(int index, bool flag, bool isFbSave) {
  if (flag == GetEndData(index)) return;
  Store(kEnd, userData.end, index, flag);
  Mirror(isFbSave, &ProgressMirror::SaveEnd, index);
}

bool DataManager::IsEnding() const {
  return std::ranges::any_of(Table::End(), [this](const End& row) { return GetEndData(row.num); });
}

// Goes through the indices from 0 to END_CNT - 1, not through the table's rows, so the endings
// that count must have those numbers.
bool DataManager::GetAllEnding() const {
  for (int index = 0; index < Define::END_CNT; ++index)
    if (!GetEndData(index)) return false;
  return true;
}

bool DataManager::GetEvent(int index) const { return kEvent.Get(index); }

void DataManager::SetEvent(int index, bool flag, bool isFbSave) {
  if (flag == GetEvent(index)) return;
  Store(kEvent, userData.eventData, index, flag);
  Mirror(isFbSave, &ProgressMirror::SaveEvent, index);
}

void DataManager::ResetEventLog(bool isFbSave) {
  const SaveBatch batch;
  // SetEvent returns early for events that are already false, so just the raised ones are written
  // and mirrored.
  for (const Events& event : Table::Events()) SetEvent(event.num, false, isFbSave);
}

bool DataManager::IsBuySideStory(int storyNum) const { return kSideStoryBought.Get(storyNum); }

void DataManager::SetBuySideStory(int storyNum, bool isBuy) {
  // A purchase is final on this path: once bought, later calls change nothing. AdjustSideStoryBuy
  // is the one that can take it back.
  if (storyNum < 0 || IsBuySideStory(storyNum)) return;
  Store(kSideStoryBought, userData.sideStoryBuy, storyNum, isBuy);
  // Only a cloud load names a story that the table lacks: it is kept for when the table has it.
  if (storyNum >= std::ssize(userData.sideStoryBuy)) return;
  ForEachListener([=](SaveListener& listener) { listener.OnSideStoryBought(storyNum); });
  Mirror(isBuy, &ProgressMirror::SaveSideStoryBuy, storyNum);
}

// Follows a given state in either direction, without telling listeners or the cloud, and ignores
// stories that the record has no element for.
void DataManager::AdjustSideStoryBuy(int storyNum, bool isBuy) {
  if (storyNum < 0 || storyNum >= std::ssize(userData.sideStoryBuy) || isBuy == IsBuySideStory(storyNum)) return;
  Store(kSideStoryBought, userData.sideStoryBuy, storyNum, isBuy);
}

bool DataManager::IsEndSideStory(int storyNum) const { return kSideStoryEnded.Get(storyNum); }

void DataManager::SetEndSideStory(int storyNum, bool isEnd, bool isFbSave) {
  if (storyNum < 0 || isEnd == IsEndSideStory(storyNum)) return;
  Store(kSideStoryEnded, userData.sideStoryEnd, storyNum, isEnd);
  if (storyNum >= std::ssize(userData.sideStoryEnd)) return;
  // Just the finished state is mirrored; taking it back stays on the device.
  Mirror(isEnd && isFbSave, &ProgressMirror::SaveSideStoryEnd, storyNum);
}

bool DataManager::GetGalleryState(int index) const { return kGallery.Get(index); }

void DataManager::SetGalleryState(int index, bool value, bool isNoti, bool isFbSave) {
  if (value == GetGalleryState(index)) return;
  Store(kGallery, userData.gallery, index, value);
  const RowRef<Gallery> row = Table::Gallery().Find(index);
  // The group is added to the first gallery alert: galleryIndex 2 gives 10 + 2 = 12, gallery3.
  // Without a bound, 5 would land on 15, which is loveletter.
  if (value && isNoti && row && row->galleryIndex >= 0 && row->galleryIndex < Define::GALLERY_LIST_CNT)
    SetAlert(AlertType::gallery1 + row->galleryIndex, true);
  Mirror(value && isFbSave, &ProgressMirror::SaveGallery, index);
}

bool DataManager::GetGalleryHintState(int index) const { return kGalleryHint.Get(index); }

void DataManager::SetGalleryHintState(int index, bool value, bool isFbSave) {
  if (value == GetGalleryHintState(index)) return;
  Store(kGalleryHint, userData.galleryHint, index, value);
  Mirror(value && isFbSave, &ProgressMirror::SaveGallery, index);
}

bool DataManager::GetCharacterInformation(int index) const { return kInformation.Get(index); }

void DataManager::SetCharacterInformation(int index, bool value, bool isNoti, bool isFbSave) {
  if (value == GetCharacterInformation(index)) return;
  Store(kInformation, userData.information, index, value);
  const RowRef<Information> row = Table::Information().Find(index);
  // Character 1 lights 4 + 1 = 5, profile2. The range test matters because 6 would already reach
  // gallery1.
  if (isNoti && row && row->Character >= 0 && row->Character < Define::CHARACTER_CNT)
    SetAlert(AlertType::profile1 + row->Character, true);
  Mirror(isFbSave, &ProgressMirror::SaveInformation, index, value);
}

bool DataManager::GetInformationReward(int index) const { return kInformationReward.Get(index); }

void DataManager::SetInformationReward(int index, bool flag, bool isFbSave) {
  Store(kInformationReward, userData.informationReward, index, flag);
  Mirror(isFbSave, &ProgressMirror::SaveInformationReward, index);
}

bool DataManager::GetCharacterState(int index) const { return kCharacterState.Get(index); }

void DataManager::SetCharacterState(int index, bool flag, bool isNoti, bool isFbSave) {
  Store(kCharacterState, userData.characterState, index, flag);
  const RowRef<Character> row = Table::Character().Find(index);
  if (isNoti && row && row->type == kSubCharacter) SetAlert(AlertType::profile6, true);
  Mirror(isFbSave, &ProgressMirror::SaveCharacterState, index);
}

bool DataManager::GetAlert(AlertType type) const { return kAlert.Get(static_cast<int>(type)); }

void DataManager::SetAlert(AlertType type, bool value) {
  // Listeners refresh on a real change alone. The alert lives in its key, with no copy in
  // userData.
  if (value == GetAlert(type)) return;
  kAlert.Set(static_cast<int>(type), value);
  ForEachListener(&SaveListener::OnAlertChanged);
}

bool DataManager::IsProfileAlert() const {
  // Relies on profile1 to profile6 having consecutive numbers, 4 to 9.
  for (AlertType type = AlertType::profile1; type <= AlertType::profile6; type = type + 1)
    if (GetAlert(type)) return true;
  return false;
}

int DataManager::GetStoreProductBuyCnt(int productNum) const { return kProductBuyCnt.Get(productNum); }

void DataManager::AdjustStoreProductBuyCnt(int productNum, int value) {
  Store(kProductBuyCnt, userData.storeProductBuyCnt, productNum, value);
}

void DataManager::SetStoreProductBuyCnt(int productNum, int changeValue) {
  AdjustStoreProductBuyCnt(productNum, SaturatingAdd(GetStoreProductBuyCnt(productNum), changeValue));
  Mirror(true, &ProgressMirror::SaveStoreProduct, productNum, changeValue);
}

int DataManager::GetStoreAdCnt() {
  return static_cast<int>(std::ranges::count(Table::StoreProduct(), PriceType::AD, &StoreProduct::priceType));
}

// Tells whether a product's opening condition is met. openValue is a moment for Day and a number
// for the other types tested here; when that number does not parse, the product stays closed, even
// if a listener reports the ending. Types without a case are open.
bool DataManager::IsOpenProduct(const StoreProduct& product) const {
  const std::optional<int> value = ParseInt(product.openValue);
  switch (product.openType) {
    case StoreProductOpenType::Day:
      return TimeManager::HasReached(product.openValue);
    case StoreProductOpenType::Chapter: {
      bool isEnding = false;
      ForEachListener([&](SaveListener& listener) { isEnding |= listener.IsShopEnding(); });
      // A value of 5 opens the product from chapter 5 on, or earlier once some listener reports
      // the shop's ending flag.
      return value && (MainChapter() >= *value || isEnding);
    }
    case StoreProductOpenType::Ending:
      return value && GetEndData(*value);
    case StoreProductOpenType::Gallery:
      return value && GetGalleryState(*value);
    case StoreProductOpenType::ProductBuy:
      return value && GetStoreProductBuyCnt(*value) > 0;
    default:
      return true;
  }
}

}  // namespace qirn::util
