/*
 * Works out which pictures the loaded chapter is going to show and brings them into the sprite
 * cache. ChapterPictures walks the rows from the saved one onward and feeds them to a PictureList,
 * which turns them into addresses. LoadResources then starts a routine that requests one picture
 * and waits for its callback before requesting the next. The chapter's row ids must be listed
 * beforehand, because an empty list gives no addresses.
 */
#include <algorithm>
#include <set>

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "online/assets/addressable_manager.h"

namespace {

constexpr int kNoPortrait = -1;

class PictureList {
 public:
  std::vector<std::string> addresses;

  // Repeats are kept, so a background set by two rows is listed twice; the loader skips the second
  // once the first is cached.
  void AddBackground(const std::string& name) {
    if (!name.empty()) addresses.push_back(AppMain::bgPath + name);
  }

  void AddPortrait(int code) {
    // The set rejects a code seen before, so a character who speaks in fifty rows is listed once.
    if (code == kNoPortrait || !portraits.insert(code).second) return;
    addresses.push_back(AppMain::bodyPath + DataBaseManager::GetSourceList(DataBaseManager::GetBodyId(code))->Image);
    // Unlike the body, the head has no fallback: a code without a head row adds only its body
    // address.
    if (const auto head = Table::SourceList().Find(DataBaseManager::GetHeadId(code)))
      addresses.push_back(AppMain::headPath + head->Image);
  }

  void AddChapterEnd(const ChatData& lastRow) {
    // The last row's value1 is read as an ending id; text that is no number, or an unknown id,
    // adds nothing.
    const auto endId = ParseInt(lastRow.value1);
    const auto end = endId ? DataBaseManager::GetEnd(*endId) : nullptr;
    if (!end) return;
    const std::string name = DataBaseManager::GetSourceList(end->imageCode)->Image;
    if (name.find("chapterend") == std::string::npos) AddBackground(name);
  }

  void AddSavedStage(const DataManager& save) {
    for (int slot = 0; slot < DataManager::skipCharacterCnt; ++slot) AddPortrait(save.GetSkipCharacterThumbnail(slot));
    AddBackground(save.SkipBackGroundStr());
    AddBackground(save.SkipVnillustrationStr());
  }

  void AddRow(const ChatData& row) {
    switch (row.type) {
      case NodeType::Blank:
      case NodeType::VnBlank:
      case NodeType::VnBlankClear:
        if (row.command1 == Command::Set &&
            (row.param1 == Parameter::VnBackground || row.param1 == Parameter::Background))
          AddBackground(row.value1);
        break;
      case NodeType::VnTalkBox:
        if (row.thumbnail > 0) AddPortrait(row.thumbnail);
        break;
      case NodeType::VnCharacter:
        if (row.command1 == Command::In) AddPortrait(row.thumbnail);
        break;
      default:
        break;
    }
  }

 private:
  std::set<int> portraits;
};

bool IsCached(const std::string& address) { return AddressableManager::Ins()->loadSpriteDictionary.contains(address); }

}  // namespace

std::vector<std::string> AppMain::ChapterPictures(bool isFirstID) const {
  if (chapterNumList.empty()) return {};
  const DataManager& save = *DataManager::Ins();
  const int lastId = chapterNumList.back();

  PictureList list;
  list.AddBackground(Define::DEFAULT_BG_IMG);
  if (const auto lastRow = GetChatData(lastId)) list.AddChapterEnd(*lastRow);
  if (!isFirstID) list.AddSavedStage(save);
  // If the saved row is not in this chapter, the search gives the end and no row is added.
  for (auto id = std::ranges::find(chapterNumList, save.Id()); id != chapterNumList.end(); ++id) {
    const auto row = GetChatData(*id);
    if (!row) break;
    list.AddRow(*row);
    if (*id >= lastId) break;
  }
  // A member of a local object is not moved implicitly, so without the move the whole list would
  // be copied.
  return std::move(list.addresses);
}

void AppMain::LoadResources(std::vector<std::string> idList) { StartRoutine(LoadResourcesCor(std::move(idList))); }

void AppMain::LoadResources(const std::string& id, Action endCallback) {
  if (IsCached(id)) return Call(endCallback);
  AddressableManager::Ins()->LoadSprite(id, std::move(endCallback));
}

Routine AppMain::LoadResourcesCor(std::vector<std::string> idList) {
  ++runningPreloads;
  for (const std::string& address : idList) {
    // An id that SourceList lacks resolves to "Images/error".
    if (address.find("error") != std::string::npos || IsCached(address)) continue;
    // The flag is shared by the callback and the wait, so it outlives whichever of them goes
    // first.
    const auto arrived = std::make_shared<bool>(false);
    LoadResources(address, [arrived] { *arrived = true; });
    co_await Until([arrived] { return *arrived; });
  }
  --runningPreloads;
}
