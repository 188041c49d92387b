// Makes a button pulse, by fading its picture back and forth, for as long as it is shown.
#pragma once

#include "engine/ui/button.h"

class ButtonAlphaFadeEffect : public Component {
 public:
  float m_DelayTime = 1;
  Ref<engine::Button> m_Button;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color m_InitColor;
};
