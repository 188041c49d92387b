// The credits that roll by themselves before the card of the first ending that the player reaches.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace qirn::ui {

class EndingCreditUIComponent : public Component {
 public:
  void Initialize();
  void Show(int reachedEndId);
  void TransitToCreditText();
  void TransitToEndList();

  int endId = 0;
  Ref<ScrollView> scrollRect;
  Ref<Text> developerListText;            // on the scroll view's content
  Ref<SceneObject> endListRectTransform;  // hidden while the credits roll

 private:
  void OnCovered();
  void Roll();
  void OnRolled();

  Tween roll;
};

}  // namespace qirn::ui
