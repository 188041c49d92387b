// A choice against the clock, over the chat. The row's delay is the time limit, and the last part of its line is the
// branch for running out of time, which is not shown.
#pragma once

#include "engine/motion/tween.h"
#include "story/chat/option_column.h"
#include "story/chat/popover_ui_component.h"

class TimeSelectPopoverUI : public qirn::ui::PopoverUIComponent, public OptionColumn, public PricedOptions {
 public:
  static constexpr float kWidth = 800;
  static constexpr float animationScaleFactor = 1.05f;

  void Initialize(qirn::ui::ChatUIComponent& sender) override;
  using PopoverUIComponent::Activate;
  void Activate(int index) override;
  void Inactivate() override;
  void SetData(int index);
  void OnClick(int btn);

  float topBottomPadding = 0;
  Ref<Image> timeProgressImage;
  Ref<SceneObject> backgroundImageRectTransform;  // what pulses
  Ref<SceneObject> panel;                         // of the same size, with the options

 private:
  void StartPulse();

  Ref<qirn::ui::ChatUIComponent> player;
  RowRef<ChatData> m_ChatData;
  Tween _animationSequence;
};
