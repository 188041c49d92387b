// Two lists of characters that only the developer scene opens: a plain way to the profiles, and a picker.
#pragma once

#include <vector>

#include "data/save/save_types.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"

class CharacterProfileContent : public Component {
 public:
  void SetData(int id);
  void UpdateUI();

  int characterId = 0;
  AlertType alertType = AlertType::profile1;
  Ref<qirn::UIExtension::Button> button;
  Ref<Text> nameText;
  Ref<CanvasGroup> canvasGroup;
  Ref<SceneObject> alertObj;
};

class CharacterProfileUIComponent : public qirn::ui::TabUIComponent {
 public:
  void Initialize() override;
  void OnComponentAppears() override;
  // Also stops the music.
  void OnComponentDisappears() override;
  void UpdateUI();
  void CheckAlert();
  void OnCharacterContentBtnClick(const Ref<CharacterProfileContent>& content);

  std::vector<Ref<CharacterProfileContent>> characterProfiles;
  Ref<Text> titleText;
};

// An entry of the picker; its template is all that it shows.
class CharacterSelectContent : public Component {};

class CharacterSelectUIComponent : public qirn::ui::TabUIComponent {
 public:
  // Makes one entry for each item that is a companion.
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;

  std::vector<Ref<CharacterSelectContent>> characterSelectContents;
  Template characterSelectPrefab;
  Ref<SceneObject> contentParentTr;
  Ref<ScrollView> scrollView;
  Ref<Text> titleText, tipText, okText;
};
