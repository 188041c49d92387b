// The profile window: a main character with the facts that the story has revealed, or the list of everyone else.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

class ProfileInfoContent;

class ProfileInfoUIComponent : public qirn::ui::TabUIComponent {
 public:
  // Builds the list of the other characters.
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  // 0 to 4 are the main characters; any later number means the others.
  void SetData(int id);
  void UpdateUI();

  int characterNum = 0;
  int characterId = 0;
  int thumbnail = 0;  // the character's plain portrait code
  std::string name;
  std::vector<Ref<ProfileInfoContent>> profileInfos;

  Template profileInfoContentPrefab;
  Template subCharacterPanelPrefab;
  Ref<Image> bg;
  Ref<Text> titleText, otherCharacterTitleText, nameText, descText;
  Ref<Image> mainCharacterThumbnailImage;
  Ref<SceneObject> mainCharacterPanel, subCharacterPanel;
  Ref<ScrollView> scrollRect;  // the facts
  Ref<ScrollView> subCharacterScrollRect;

 private:
  bool IsMainCharacter() const;
};
