// The card after an ending, which shows all endings with the reached ones open, and after a dream.
#pragma once

#include <vector>

#include "framework/widgets/button.h"
#include "story/vn/picture_card.h"

// One ending's place on the card.
class EndPanel : public Component {
 public:
  // `value` is the ending just reached.
  void UpdateUI(int value);

  int endId = 0;
  bool isHappyEnd = false;
  Ref<SceneObject> lockObj;
  Ref<Image> endImage;
  Ref<Text> endText;
  Ref<SceneObject> reachedMark;  // shown on the ending just reached
};

namespace qirn::ui {

class EndUIComponent : public PictureCard {
 public:
  void Initialize() override;
  // `type` is `End`, `Dream` or `Dream2`. The callback runs once the card is filled, and again when it is left.
  void Show(int id, Parameter type, Callback callback = {});

  // A tap beside the button: back to the story from an interlude, else to the lobby.
  void OnTap();
  void ReturnToChatUIComponent2() { ReturnToChatUIComponent(); }
  void TransitToEndCredit();
  void StartNewGame();
  void DoOnRequestReviewCallBack() { DoOnInterstitialAdClosed(); }
  void DoOnInterstitialAdClosed();

  Ref<Text> titleText;
  Ref<UIExtension::Button> newGameBtn;
  Ref<SceneObject> endPanelsObj;  // shown for an ending only
  std::vector<Ref<EndPanel>> endPanels;

 private:
  void Fill();
  void OnNewGameBtnClick();

  bool isLeaving = false;
};

}  // namespace qirn::ui
