// The rows that profiles are made of.
#pragma once

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// A fact about a main character, which pays gems once after it is unlocked.
class ProfileInfoContent : public Component {
 public:
  // Does nothing for none.
  void SetData(const RowRef<Information>& data);
  void OnGetRewardBtnClick();

  RowRef<Information> information;
  Ref<Image> m_backImg;
  Ref<Text> m_text;
  Ref<SceneObject> lockObj;
  Ref<SceneObject> btnObj;
  Ref<SceneObject> rewardableObj;
  Ref<Text> rewardCntText;
  Ref<Text> notCompleteText;

 private:
  void ShowState();
  void TakeReward();
};

// One of the other characters, unknown until the heroine has met them.
class SubCharacterPanel : public Component {
 public:
  static constexpr int kListedType = 2;
  static constexpr int kHiddenType = 3;

  void SetData(const RowRef<Character>& value);

  RowRef<Character> character;
  Ref<Image> characterImage;
  Ref<Text> descText;
  Ref<SceneObject> lockObj;

 protected:
  void OnEnable() override { ShowState(); }

 private:
  void ShowState();
};

// A fact with an icon and no reward.
class CharacterInfoAddItem : public Component {
 public:
  // Does nothing for none.
  void SetData(const RowRef<Information>& data);
  // An empty place in a list.
  void SetNullData();

  Ref<Image> m_backImg;
  Ref<Text> m_text;
  Ref<Image> m_icon;
  Ref<SceneObject> m_lock;
};
