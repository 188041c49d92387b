// The templates of the chat list's and the backlog's cells, by kind.
#pragma once

#include <map>
#include <string>

#include "core/mono_singleton.h"
#include "engine/scene/template.h"

// A template is registered under the name of its value. A row's position (0 centre, 1 left, 2 right), added to a
// Center value, selects the variant.
enum class eChatCellViewPrefab : int {
  ChatCell_Blank = 0,
  ChatCell_Animation_Center = 1,
  ChatCell_Animation_Left = 2,
  ChatCell_Animation_Right = 3,
  ChatCell_Artifact_Center = 4,
  ChatCell_Artifact_Left = 5,
  ChatCell_Artifact_Right = 6,
  ChatCell_Image_Center = 7,
  ChatCell_Image_Left = 8,
  ChatCell_Image_Right = 9,
  ChatCell_Thumbnail_Center = 10,
  ChatCell_Thumbnail_Left = 11,
  ChatCell_Thumbnail_Right = 12,
  ChatCell_MonologDialog_Center = 13,
  ChatCell_MonologDialog_Left = 14,
  ChatCell_MonologDialog_Right = 15,
  ChatCell_NormalDialog_Center = 16,
  ChatCell_NormalDialog_Left = 17,
  ChatCell_NormalDialog_Right = 18,
  ChatCell_Select = 19,
  ChatCell_SystemMessage_1 = 20,
  ChatCell_SystemMessage_2 = 21,
  ChatCell_Space = 22,
  ChatCell_TimeSelect = 23,
};

enum class eVnCellViewPrefab : int { VN_LogThumbnail_Center = 0 };

class PrefabManager : public MonoSingleton<PrefabManager> {
 public:
  // Takes in what is registered under the two cell folders.
  void Load();

  // None when there is no such template. A template is a recipe, so the list initialises the cells it makes from it.
  Template GetChatCellView(eChatCellViewPrefab id, int position = 0) const;
  Template GetLogCellView(eVnCellViewPrefab id, int position = 0) const;

 private:
  using Templates = std::map<std::string, Template, std::less<>>;

  Templates m_ChatCellViewDic;
  Templates m_VN_LogCellViewDic;
};
