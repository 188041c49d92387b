// The front of the tables: loads them, and answers the look-ups that screens share. The look-ups are static.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/mono_singleton.h"
#include "data/tables/portrait_code.h"
#include "data/tables/table.h"
#include "data/tables/table_load.h"
#include "engine/graphics/geometry.h"
#include "engine/graphics/sprite.h"

// Finds atlas sprites by name.
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual Sprite GetSprite(std::string_view name) = 0;
};

class DataBaseManager : public MonoSingleton<DataBaseManager> {
 public:
  // Loading. One load with a callback at a time: a second replaces the first one's callback.

  // Takes the loader on this object, adding one if there is none.
  void Init();
  TableLoad& GetTableLoad();
  void BaseDBLoad();
  void CommDBLoad(Action callback);
  // Adds a chapter, or a side story while one plays, to the script tables. Throws when there is no such file.
  void ChapterDataLoad(int chapter, Action callback);
  // Whether a file of the last load was damaged, so that its table lacks rows.
  bool IsCommonDBDamaged();
  bool IsChapterDamaged(int chapter);

  bool isBaseDBLoad = false;
  bool isChapterDBLoad = false;

  // The script

  // Whether that chapter, or that side story while one plays, has a script file.
  static bool HasChapter(int chapter);
  static int GetLastChapterID();
  static int GetChatFirstId(int rowId);
  // A row whose id is taken is skipped.
  static void AddChatData(ChatData row);
  // The music, or chat background, in force at a row of a chapter that has been loaded; "" before the first.
  static std::string GetBgm(int rowId);
  static std::string GetBgImage(int rowId);
  static bool IsSelectNode(const ChatData& row) { return IsChoiceNode(row.type); }
  static bool IsVnAddLogType(NodeType type);

  // Rows; none when absent

  static RowRef<::Prologue> Prologue(int index) { return Table::Prologue().Find(index); }
  static RowRef<Gallery> GetGallery(int index) { return Table::Gallery().Find(index); }
  static RowRef<Character> GetCharacter(int index) { return Table::Character().Find(index); }
  static RowRef<End> GetEnd(int index) { return Table::End().Find(index); }
  static RowRef<Stat> GetStat(int index) { return Table::Stat().Find(index); }
  static RowRef<Item> GetItem(int index) { return Table::Item().Find(index); }
  static RowRef<Lobby> GetLobby(int index) { return Table::Lobby().Find(index); }
  // Never none: an unknown id names "Images/error".
  static RowRef<SourceList> GetSourceList(int assetId);
  static std::vector<RowRef<Information>> GetInformationsByChar(int character);

  // Portraits

  static int GetCharacterID(int thumbnail) { return portrait::CharacterId(thumbnail); }
  static int GetBodyId(int thumbnail) { return portrait::BodyId(thumbnail); }
  static int GetHeadId(int thumbnail) { return portrait::HeadId(thumbnail); }
  static int GetCharacterNum(int id) { return id / portrait::kCharacterSpan - 1; }
  // The plain portrait of one of the five main speakers; 0 for anyone else.
  static int GetCharacterThumbnailByNameCode(int nameCode);
  static Vec2 GetCharacterScale(int charId);
  static Vec2 GetBodyPos(int charId, int bodyId);
  static float GetCharacterYOffSet(int charId, int bodyId);

  // Pictures; none while no source is set

  static void SetSpriteSource(Ref<SpriteSource> source);
  // The atlas sprite of a SourceList id.
  static Sprite GetAssetSprite(int assetId);
  static Sprite GetPriceTypeSprite(PriceType type, int itemIndex = 0);
  static Sprite GetPriceTypeStickerSprite(PriceType type, bool isMany);
  static Vec2 GetPriceTypeScale(PriceType type);
  static Sprite GetItemSprite(int itemIndex);
  static Sprite GetCharacterIconSpriteByItem(const Item& item);
  static Sprite GetSideStorySprite(int index);

  // Texts

  static std::string GetPriceStr(PriceType type, int price);
  static std::string GetBuffIncreaseStr(const Item& item);
  // "01 : 02 : 05"
  static std::string GetTimerFormatStr(int seconds);
  // "unlocked/all" of an album group.
  static std::string GalleryOpenCntStr(int galleryIndex);
  // Appends the Korean particle that suits the name's last syllable.
  static std::string GetCompleteWord(std::string name, std::string_view afterConsonant, std::string_view afterVowel);
  static std::string LoadCreditTextFromDB();

  // Rules

  static bool IsShowItem(const Item& item) { return item.showType == ShowType::Store; }
  // No route is ever open.
  static bool IsOpenRoute(int /*chapter*/) { return false; }
  static bool IsOpenSideStory(const SideSetting& story);
  // `day` counts from 0; any day past the seventh pays as the first.
  static PriceType GetAttendanceRewardType(const Attendance& attendance, int day);
  static int GetAttendanceRewardCnt(const Attendance& attendance, int day);

 private:
  void AwaitLoad(Action callback);
  void CheckFirstRow(int firstRow, const std::string& script, const std::string& lines);
  void DoCompleteLoadTable();
  Routine BaseDBLoadCor();

  Ref<TableLoad> tableLoad;
  Action onLoaded;
};
