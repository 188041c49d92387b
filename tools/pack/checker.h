// Finds the mistakes that a player would otherwise find: references to rows, texts, pictures, clips and sounds that do
// not exist, and stories whose flow breaks.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "tools/pack/content.h"
#include "tools/pack/report.h"

namespace pack {

class Checker {
 public:
  Checker(const std::filesystem::path& sourceDir, const Content& content, Report& report);

  void CheckTables();
  void CheckStories();
  void CheckClips();

 private:
  // The names of the source files in some folders.
  struct Assets {
    std::string_view what;
    std::string_view where;
    std::set<std::string, std::less<>> names;
  };

  void Need(const Place& place, const Assets& assets, std::string_view name);
  void NeedTranslations(const Place& place, const TextRow& text);
  void NeedScriptRow(const Place& place, std::string_view role, int rowId);
  // In these two, an id of 0 means none.
  void NeedTexts(const Place& place, std::initializer_list<int> ids);
  void NeedAssetIds(const Place& place, std::initializer_list<int> ids);

  template <class Row>
  void NeedRow(const Place& place, const SourceTable<Row>& table, int key) {
    if (!table.Contains(key)) report.Missing(place, "{} has no row {}", table.name, key);
  }

  template <class Row>
  void CheckIndexTable(const SourceTable<Row>& table);
  void CheckSettings();
  void CheckCards();
  void CheckCollections();
  void CheckShop();

  void CheckFlow(const Place& place, const Story& story, const ChatData& row);
  void CheckLine(const Place& place, const ChatData& row, const ChatLanguage& line);
  void CheckOptions(const Place& place, const ChatData& row, const ChatLanguage& line);
  void CheckPortrait(const Place& place, const ChatData& row, const ChatLanguage& line);
  void CheckOptionCost(const Place& place, const CommandSlot& slot);
  void CheckSlot(const Place& place, const CommandSlot& slot);
  // The numbers of the slot's value; reported, and none, unless there are `fewest` to `most` of them.
  std::vector<int> Numbers(const Place& place, const CommandSlot& slot, std::size_t fewest, std::size_t most);

  std::filesystem::path sourceDir;
  const Content& content;
  Report& report;
  Assets sprites{"picture", "art/atlas"};
  Assets backgrounds{"picture", "art/bundles/Bg"};
  Assets heads{"picture", "art/bundles/Head"};
  Assets bodies{"picture", "art/bundles/Body"};
  Assets pictures{"picture", "art"};  // of any kind
  Assets clips{"clip", "animations"};
  Assets sounds{"sound", "audio"};
};

}  // namespace pack
