// The affection window: how each lead feels about the heroine, and the way to every profile. The story is paused while
// it is open.
#pragma once

#include <vector>

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

// A character's name tag.
class CharacterIcon : public Component {
 public:
  // The name shows from the tag's next activation.
  void SetData(int characterNum);

  Ref<Text> nameText;
  int nameId = 0;

 protected:
  void OnEnable() override;
};

// One lead's bar and heart.
class LikeLine : public Component {
 public:
  void SetData(int id);
  void UpdateUI();

  RowRef<Stat> stat;
  Ref<Image> heartImage;
  Ref<Image> progressImage;
};

class LikeUIComponent : public qirn::ui::TabUIComponent {
 public:
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void UpdateUI();
  void CheckAlert();
  // 0 is the heroine, 1 to 4 the leads and 5 everyone else.
  void OnProfileInfoBtnClick(int id);
  void OnStoreBtnClick();

  // Element k of these three belongs to stat k, the affection of character k + 1.
  std::vector<Ref<CharacterIcon>> characterIcons;
  std::vector<Ref<LikeLine>> likeLines;
  std::vector<Ref<Text>> percentText;
  std::vector<Ref<SceneObject>> alertObj;  // by profile
  Ref<Text> titleText, tipText, descText, otherCharacterText;
  Ref<Image> bg;

 protected:
  void OnEnable() override;
};
