// A side story's card in the catalogue. It grants the stories that cost nothing, leads to the purchase of the others,
// and starts one that is owned.
#pragma once

#include <string>

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/widgets/button.h"

class SideStoryPanel : public Component {
 public:
  void SetData(int id);
  // Hides a card of another lobby theme.
  void Init();
  // Shows the price or the owned face; a story whose price is 0 is granted first.
  void UpdateUI();
  // Shows the open or the closed face; a story that has just opened is announced.
  void CheckIsOpen();
  std::string GetLockDescStr() const;

  void OnSideStoryBtnClick();
  void StartSideStory();
  // From the catalogue straight into the main story.
  void OnGameStartBtnClick();

  RowRef<SideSetting> story;

  Ref<qirn::UIExtension::Button> button;
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> thumbnailImage;
  Ref<Text> mainText;
  Ref<Text> subText;
  Ref<Image> priceImage;  // the currency's sticker or the item's picture; its parent is the price panel
  Ref<Text> priceText;
  Ref<SceneObject> lockObj;
  Ref<Text> lockText;
  Ref<SceneObject> openObj;
  Ref<SceneObject> notOpenObj;
  Ref<Image> havePanelImage;
  Ref<Image> notHavePanelImage;
  Ref<Text> haveText;

 protected:
  void OnEnable() override;

 private:
  bool IsBought() const;
  bool IsInLobbyTheme() const;
  void GrantIfFree() const;
  void ShowTexts();
  void ShowOwnership();
};
