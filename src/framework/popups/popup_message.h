// The view of a popup: a small pooled dialog with a text and up to two buttons. The story is paused while one shows.
#pragma once

#include <string>
#include <vector>

#include "core/font_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace qirn::UIExtension {

class Button;

class PopupMessage : public Component, public Manager::IChangeFont {
 public:
  // A button only runs its action: one that should also close the popup calls `Dispose`.
  void SetupElement(const std::string& mainString, Action myOnCloseCallBack = {});
  void SetupElement(const std::string& mainString, const std::string& buttonString, Action buttonOnClick,
                    Action myOnCloseCallBack = {});
  void SetupElement(const std::string& mainString, const std::string& button1String, Action button1OnClick,
                    const std::string& button2String, Action button2OnClick, Action myOnCloseCallBack = {});
  // Closes the popup, once however often it is asked. From here on it takes no tap.
  void Dispose();
  // A button action that runs `action`, if any, and then closes this popup.
  Action ThenClose(Action action = {});
  void ChangeFont(Manager::FontManager& myFontManager) override;

  float mainTextMaxWidth = 0;
  Ref<SceneObject> backgroundImageRect;  // the panel that the open and close presets scale
  Ref<Text> mainText;
  std::vector<Ref<Button>> buttons;
  Ref<CanvasGroup> canvasGroup;
  bool isCloseFading = false;

 protected:
  void OnEnable() override;
  void SetupText(Text& text, const std::string& value) const;
  void SetupButton(size_t index, const std::string& label, Action onClick);

 private:
  void OnClosed();

  Action _onCloseCallBack;
};

}  // namespace qirn::UIExtension
