// Shows a gift taking effect: a heart fills three times beside the character who received it.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

struct Item;

class BuffEffectPanel : public qirn::ui::TabUIComponent {
 public:
  void Show(const Item& item);

  Ref<Text> text;
  Ref<Image> progressImage;
  Ref<Image> thumbnailImage;
  float fadeTime = 0.3f;
  float progressTime = 0.6f;

 protected:
  void OnDisable() override { sequence.Kill(); }

 private:
  Sequence sequence;
};
