// A choice of language on the title screen. Confirming it carries on to the terms, or to the download.
#pragma once

#include "engine/ui/pointer.h"

inline namespace engine {
class Dropdown;
class Image;
}  // namespace engine

class SelectLanguagePopup : public Component {
 public:
  Ref<Image> checkImage;
  Ref<Dropdown> languageDropdown;

  void Init();
  // Stores the language of that drop-down entry at once.
  void OnLanguageChosen(int index);
  void OnLanguageBtnClick();

 protected:
  void OnCreate() override { Init(); }
};

// Makes a click on its object confirm the title's language popup.
class PointerTest : public Component, public PointerHandler {
 public:
  void OnPointerClick(const Pointer& pointer) override;
};
