// The pictures, texts and rules that screens derive from table rows.
#include <fmt/core.h>

#include "core/string_table.h"
#include "core/text_parsing.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"

namespace {

constexpr const char* kMissingPicture = "Images/error";
constexpr int kIncreaseTextId = 85;

struct Sprites {
  Ref<SpriteSource> source;
};

// Gives an empty sprite as long as SetSpriteSource has supplied no source, so screens can ask for
// pictures before then.
Sprite SpriteNamed(std::string_view name) {
  const Ref<SpriteSource>& source = Local<Sprites>().source;
  return source ? source->GetSprite(name) : Sprite();
}

// `day` counts from 0 while the row's fields count from 1: day 3 gives rewardType4 and rewardCnt4.
// Day 0 has no case of its own; it shares the default with every number outside 1 to 6, which thus
// get the first reward.
std::pair<PriceType, int> AttendanceReward(const Attendance& row, int day) {
  switch (day) {
    case 1:
      return {row.rewardType2, row.rewardCnt2};
    case 2:
      return {row.rewardType3, row.rewardCnt3};
    case 3:
      return {row.rewardType4, row.rewardCnt4};
    case 4:
      return {row.rewardType5, row.rewardCnt5};
    case 5:
      return {row.rewardType6, row.rewardCnt6};
    case 6:
      return {row.rewardType7, row.rewardCnt7};
    default:
      return {row.rewardType1, row.rewardCnt1};
  }
}

// The last character when it takes three bytes, as every Hangul syllable does; otherwise 0.
int LastThreeByteCharacter(std::string_view text) {
  if (text.size() < 3) return 0;
  const std::string_view tail = text.substr(text.size() - 3);
  // Only the lead byte is tested, so the text must be well-formed UTF-8. For U+AC00, the bytes EA
  // B0 80 give 0xA000 | 0x0C00 | 0 = 0xAC00.
  return (tail[0] & 0xF0) == 0xE0 ? (tail[0] & 0x0F) << 12 | (tail[1] & 0x3F) << 6 | (tail[2] & 0x3F) : 0;
}

}  // namespace

RowRef<SourceList> DataBaseManager::GetSourceList(int assetId) {
  const RowRef<SourceList> row = Table::SourceList().Find(assetId);
  // An unknown id gets a row of its own that names the error picture. The result is therefore not
  // empty, and GetAssetSprite can follow it without a check.
  return row ? row : RowRef<SourceList>(SourceList{.Image = kMissingPicture});
}

// Scans the whole table and keeps its order. The loop yields plain rows, so each match is looked
// up again by its key to obtain a RowRef.
std::vector<RowRef<Information>> DataBaseManager::GetInformationsByChar(int character) {
  std::vector<RowRef<Information>> rows;
  for (const Information& row : Table::Information())
    if (row.Character == character) rows.push_back(Table::Information().Find(row.num));
  return rows;
}

void DataBaseManager::SetSpriteSource(Ref<SpriteSource> source) { Local<Sprites>().source = std::move(source); }

Sprite DataBaseManager::GetAssetSprite(int assetId) { return SpriteNamed(GetSourceList(assetId)->Image); }

// `itemIndex` matters only for PriceType::Item, where it selects the row whose picture is shown.
// Types without a case get an empty sprite.
Sprite DataBaseManager::GetPriceTypeSprite(PriceType type, int itemIndex) {
  switch (type) {
    case PriceType::Ticket:
      return SpriteNamed("ticket");
    case PriceType::Gem:
    case PriceType::Change:
      return SpriteNamed("gem");
    case PriceType::Item:
      return GetAssetSprite(Table::Item()[itemIndex].imageCode);
    default:
      return {};
  }
}

Sprite DataBaseManager::GetPriceTypeStickerSprite(PriceType type, bool isMany) {
  if (type == PriceType::Gem) return SpriteNamed(isMany ? "gems_sticker" : "gem_sticker");
  if (type == PriceType::Ticket) return SpriteNamed(isMany ? "tickets_sticker" : "ticket_sticker");
  return {};
}

Vec2 DataBaseManager::GetPriceTypeScale(PriceType type) {
  const float scale = type == PriceType::Ticket ? 0.9f : type == PriceType::Gem ? 0.8f : 1;
  return {scale, scale};
}

// Takes iconImageCode, whereas a price paid in items shows the same row's imageCode.
Sprite DataBaseManager::GetItemSprite(int itemIndex) { return GetAssetSprite(Table::Item()[itemIndex].iconImageCode); }

Sprite DataBaseManager::GetCharacterIconSpriteByItem(const Item& item) {
  // A code of 0 means that the item has no such icon. Without this test, 0 would be looked up as
  // an asset and could come back as the error picture.
  return item.subImageCode == 0 ? Sprite() : GetAssetSprite(item.subImageCode);
}

Sprite DataBaseManager::GetSideStorySprite(int index) { return GetAssetSprite(Table::SideSetting()[index].thumbnail); }

std::string DataBaseManager::GetPriceStr(PriceType type, int price) {
  // Prices of other types, items included, have no text here, and callers get an empty string.
  if (type != PriceType::Ticket && type != PriceType::Gem) return "";
  return fmt::format("{} {}", price, Lang(type == PriceType::Ticket ? Define::TICKET : Define::COIN));
}

std::string DataBaseManager::GetBuffIncreaseStr(const Item& item) {
  // The name of the stat is found by offset, so the texts from STAT_ID on must follow the
  // numbering of buffType.
  return fmt::format("{} +{} {}", Lang(Define::STAT_ID + item.buffType), item.buffValue, Lang(kIncreaseTextId));
}

std::string DataBaseManager::GetTimerFormatStr(int seconds) {
  // 3725 seconds become "01 : 02 : 05". Hours are not wrapped at a day or cut to two digits:
  // 360000 seconds give "100 : 00 : 00".
  return fmt::format("{:02} : {:02} : {:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Counts unlocked pictures against all pictures of one gallery, as in "3/8"; an index that no row
// carries gives "0/0".
std::string DataBaseManager::GalleryOpenCntStr(int galleryIndex) {
  int unlocked = 0, all = 0;
  for (const Gallery& row : Table::Gallery()) {
    if (row.galleryIndex != galleryIndex) continue;
    ++all;
    if (DataManager::Ins()->GetGalleryState(row.num)) ++unlocked;
  }
  return fmt::format("{}/{}", unlocked, all);
}

std::string DataBaseManager::GetCompleteWord(std::string name, std::string_view afterConsonant,
                                             std::string_view afterVowel) {
  // Unicode orders Hangul syllables in runs of 28 that share their first consonant and vowel, and
  // the first of each run has no final consonant. U+AC15 is 21 past the start, so it takes
  // `afterConsonant`; U+AC00 leaves 0 and takes `afterVowel`. A name that ends in anything else is
  // returned unchanged.
  constexpr int kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3, kFinalsPerSyllable = 28;
  const int last = LastThreeByteCharacter(name);
  if (last >= kFirstSyllable && last <= kLastSyllable)
    name += (last - kFirstSyllable) % kFinalsPerSyllable > 0 ? afterConsonant : afterVowel;
  return name;
}

std::string DataBaseManager::LoadCreditTextFromDB() {
  std::string text;
  for (const Credit& row : Table::Credit()) {
    // The newline in front leaves a blank line above each row of type 0. Rows of a type other than
    // 0, 1 and 2 add nothing.
    if (row.type == 0) text += "\n<size=50><color=#808080ff>" + row.content + "</color></size>\n";
    if (row.type == 1) text += "<size=40><color=#808080ff>" + row.content + "</color></size>\n";
    if (row.type == 2) text += "<size=60><b><color=#ffffffff>" + row.content + "</color></b></size>\n";
  }
  return text;
}

// Most rules read openValue as a number, and text that is not one keeps those stories closed. The
// tests on `value` ask whether there is a number, so a 0 still counts as one.
bool DataBaseManager::IsOpenSideStory(const SideSetting& story) {
  const DataManager& save = *DataManager::Ins();
  const std::optional<int> value = ParseInt(story.openValue);
  switch (story.openType) {
    case SideStoryOpenType::None:
      return true;
    case SideStoryOpenType::Chapter:
      // Once the save has reached an ending, the chapter it stands at no longer matters.
      return value && (save.IsEnding() || save.Chapter() >= *value);
    case SideStoryOpenType::Ending:
      return value && save.GetEndData(*value);
    case SideStoryOpenType::Item:
      // Here priceValue names the item and openValue the amount: with 12 and "3", the story opens
      // at three or more of item 12.
      return value && save.GetItemCnt(story.priceValue) >= *value;
    case SideStoryOpenType::SideStory:
      return value && save.IsEndSideStory(*value);
    case SideStoryOpenType::Gallery:
      return value && save.GetGalleryState(*value);
    case SideStoryOpenType::Day:
      // Passes the raw text on, since this rule does not use the parsed number.
      return TimeManager::HasReached(story.openValue);
    case SideStoryOpenType::AllEnding:
      return save.GetAllEnding();
    default:
      return false;
  }
}

// Shares AttendanceReward with GetAttendanceRewardCnt, so that type and count for a day come from
// the same pair of fields.
PriceType DataBaseManager::GetAttendanceRewardType(const Attendance& attendance, int day) {
  return AttendanceReward(attendance, day).first;
}

int DataBaseManager::GetAttendanceRewardCnt(const Attendance& attendance, int day) {
  return AttendanceReward(attendance, day).second;
}
