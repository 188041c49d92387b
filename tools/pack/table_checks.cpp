/*
 * Checks the tables outside the story scripts: that keys have no gaps and that texts, assets and
 * rows they refer to exist. CheckTables is the entry; it handles the checks shared by several
 * tables and then calls one method per group of tables. The methods only read the content and do
 * not depend on each other's results, so their order affects just the order of the problems.
 */
#include "core/define.h"
#include "core/text_parsing.h"
#include "tools/pack/checker.h"

namespace pack {

// Each row looks only for its predecessor, so rows may stand in any order and a gap is reported
// once, at the row after it. With keys 0, 1 and 4, the row 4 reports that 3 is missing.
template <class Row>
void Checker::CheckIndexTable(const SourceTable<Row>& table) {
  for (const auto& [row, place] : table.entries) {
    if (row.NUM() < 0)
      report.Error(place, "the keys of {} start at 0", table.name);
    else if (row.NUM() > 0 && !table.Contains(row.NUM() - 1))
      report.Error(place, "a gap in {}: there is no row {}", table.name, row.NUM() - 1);
  }
}

void Checker::CheckTables() {
  // The row types differ, so a fold over a parameter pack visits the tables where a plain loop
  // could not. A table left out here may have gaps as far as this check goes.
  [this](const auto&... table) { (CheckIndexTable(table), ...); }(
      content.character, content.events, content.gallery, content.information, content.item, content.sideSetting,
      content.stat, content.storeProduct);

  for (const auto* table : {&content.baseDB, &content.language})
    for (const auto& [row, place] : table->entries) NeedTranslations(place, row);

  for (const auto& [row, place] : content.sourceList.entries) Need(place, pictures, row.Image);

  CheckSettings();
  CheckCards();
  CheckCollections();
  CheckShop();
}

void Checker::CheckSettings() {
  std::set<std::string_view> keys;
  // Keys are compared without outer spaces, so "speed" and "speed " clash. The later row gets the
  // error.
  for (const auto& [row, place] : content.settingValue.entries)
    if (!keys.insert(Trim(row.key)).second) report.Error(place, "duplicate key \"{}\"", Trim(row.key));
}

void Checker::CheckCards() {
  for (const auto& [row, place] : content.end.entries) {
    NeedTexts(place, {row.titleCode, row.subtitleCode});
    NeedAssetIds(place, {row.imageCode});
    // 0 means that the ending names no row to reset to.
    if (row.resetID != 0) NeedScriptRow(place, "resetID", row.resetID);
  }
  for (const auto& [row, place] : content.prologue.entries) {
    NeedTexts(place, {row.titleCode, row.subtitleCode});
    NeedAssetIds(place, {row.imageCode});
    for (const std::string& sound : {row.bgm, row.efm})
      if (!sound.empty()) Need(place, sounds, sound);
  }
}

void Checker::CheckCollections() {
  for (const auto& [row, place] : content.character.entries) {
    NeedTexts(place, {row.nameCode, row.notiTextID, row.infoTextID});
    NeedAssetIds(place, {row.profileImageCode});
  }
  for (const auto& [row, place] : content.gallery.entries) {
    NeedTexts(place, {row.titleCode, row.informationCode, row.hintCode});
    NeedAssetIds(place, {row.exclusiveThumbnail, row.imageCode});
    constexpr int kAnimationEntry = 2;
    // Other gallery types may leave the animation empty or stale; it is not looked at.
    if (row.galleryType == kAnimationEntry) Need(place, clips, row.animation);
  }
  for (const auto& [row, place] : content.information.entries) {
    NeedTexts(place, {row.content});
    NeedAssetIds(place, {row.iconCode});
    // There is no exemption for 0, which is an ordinary key: an empty cell refers to character 0.
    NeedRow(place, content.character, row.Character);
  }
  for (const auto& [row, place] : content.item.entries) {
    NeedTexts(place, {row.title, row.description});
    NeedAssetIds(place, {row.imageCode, row.iconImageCode, row.subImageCode});
    // buffType counts only with a positive buffValue. Otherwise its 0 would be taken for stat 0.
    if (row.buffValue > 0) NeedRow(place, content.stat, row.buffType);
  }
  for (const auto& [row, place] : content.stat.entries) {
    NeedTexts(place, {row.title, row.description});
    NeedAssetIds(place, {row.imageCode});
  }
}

void Checker::CheckShop() {
  for (const auto& [row, place] : content.attendance.entries) NeedTexts(place, {row.title});

  for (const auto& [row, place] : content.sideSetting.entries) {
    NeedTexts(place, {row.title, row.description, row.subdescription, row.lockDescription});
    NeedAssetIds(place, {row.thumbnail, row.subImageCode});
    // priceValue is an item's key if either the price or the way of opening uses an item.
    if (row.priceType == PriceType::Item || row.openType == SideStoryOpenType::Item)
      NeedRow(place, content.item, row.priceValue);
    // Numbers start at 0, so the highest one allowed is one less than the count.
    if (row.num >= table_files::kSideStoryCount)
      report.Error(place, "there can be only {} side stories", table_files::kSideStoryCount);
  }

  for (const auto& [row, place] : content.storeProduct.entries) {
    NeedTexts(place, {row.title, row.desc});
    NeedAssetIds(place, {row.imageCode});
    // An entry with no count is unused, and the STOREPRODUCT_AD id is exempt from needing an item
    // row.
    for (const auto& [id, count] : row.Items())
      if (count > 0 && id != Define::STOREPRODUCT_AD) NeedRow(place, content.item, id);
    if (row.soldOut.empty()) continue;
    // "4,7" refers to products 4 and 7, each looked up in this same table.
    for (const std::string& part : Split(row.soldOut, ',')) {
      if (const std::optional<int> product = ParseInt(part))
        NeedRow(place, content.storeProduct, *product);
      else
        report.Error(place, "soldOut: \"{}\" is not a product's number", part);
    }
  }
}

}  // namespace pack
