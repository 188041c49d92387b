// A side panel that replays chat rows of one chapter as a list. Showing it replaces the loaded chapter, so it is not
// for use while the story plays.
#pragma once

#include <vector>

#include "data/save/save_types.h"
#include "engine/scene/template.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"

namespace qirn::ui {

class PlayHistoryUIComponent : public Component, public RecyclingListSource {
 public:
  void Initialize();
  // Shows `data`, which the caller fills with rows of that chapter.
  void Show(int routeId, int chapterId);
  void Close();
  bool OnEscClick();

  int GetNumberOfCells(RecyclingList& /*list*/) override { return static_cast<int>(data.size()); }
  float GetCellViewSize(RecyclingList& /*list*/, int dataIndex) override { return data.at(dataIndex).height; }
  Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

  Ref<RecyclingList> scroller;
  Ref<Text> titleText;
  ChatHistory data;
  std::vector<Template> prefabs;
  // Positions in `prefabs`. A kind that has a centre, a left and a right form names the first of the three.
  int blankCellPrefabId = 0;
  int animationCellPrefabId = 0;
  int artifactCellPrefabId = 0;
  int imageCellPrefabId = 0;
  int monologDialogCellPrefabId = 0;
  int normalDialogCellPrefabId = 0;
  int systemMessage1CellPrefabId = 0;
  int systemMessage2CellPrefabId = 0;
  int thumbnailCellPrefabId = 0;

 private:
  void SlideIn();
  int PrefabIdOf(const SavedChatData& entry) const;
};

}  // namespace qirn::ui
