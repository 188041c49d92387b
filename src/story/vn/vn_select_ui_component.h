// The choice window of the stage: text options that slide in, with or without a countdown, or picture options.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/chat/option_price.h"
#include "story/vn/vn_component.h"

class TestSelectCellCost;

class VNSelectUIComponent : public VNComponent {
 public:
  static constexpr std::array<Vec2, 4> selectCellPos{{{0, 150}, {0, 0}, {0, -150}, {0, -300}}};

  void UpdateVNUI(const ChatData& data) override;
  void SetData(const ChatData& data);
  void OnClick(Ref<TestSelectCellCost> cell);
  std::vector<std::string> SplitString(std::string content) const;
  // Of the group that is shown.
  void BtnSetEnable(bool flag);
  // From the middle of the screen.
  Vec2 GetAddStatEffectPos(int id) const;
  // The first option of that row.
  std::string GetSelectTalkBoxStr(int index) const;
  // Takes the option `selectId`, if one is waiting.
  void DoOnInterstitialAdClosed();

  Ref<qirn::ui::ChatUIComponent> chatUI;
  Ref<SceneObject> selectObj;
  Ref<SceneObject> imageSelectObj;
  std::vector<Ref<TestSelectCellCost>> selectCells;
  std::vector<Ref<TestSelectCellCost>> imageSelectCells;
  Ref<Image> timeProgressImage;
  Ref<SceneObject> timerObj;
  Ref<SceneObject> imageSelectTitleObj;
  Ref<Text> imageSelectTitleText;
  Ref<CanvasGroup> canvasGroup;
  float leftX = 0;  // where the even options slide in from
  float rightX = 0;
  bool m_nbsp = false;

  int selectId = -1;

 private:
  const std::vector<Ref<TestSelectCellCost>>& ActiveCells() const;
  void ShowTexts(const std::vector<std::string>& parts);
  void ShowPictures(const std::vector<std::string>& parts);
  // A text option is also put where it slides in from.
  void SetContent(const std::string& content, int index);
  void SetImageSelectContent(const std::string& content, int index);
  void ShowPrices();
  Routine AnimationTestCor();
  void Take(Ref<TestSelectCellCost> cell);
  void CheckNextChatDataAddEvent(int option);
  Routine ContinueCor(int option);

  ChatData m_ChatData;
  std::vector<OptionPrice> prices;  // by option
  int selectCnt = 0;                // the options shown
  bool isTaken = false;
};
