/*
 * Runs a popup from opening to closing. Enabling it resets its state and starts the opening
 * animation, SetupElement fills in texts, actions and the close callback, and Dispose locks input,
 * runs that callback and starts the closing animation, which ends in OnClosed. Popups are reused,
 * so each of these steps has to replace whatever the last use left behind.
 */
#include "framework/popups/popup_message.h"

#include "core/app_main.h"
#include "framework/game_ui_component.h"
#include "framework/widgets/button.h"

namespace qirn::UIExtension {

void PopupMessage::OnEnable() {
  isCloseFading = false;
  canvasGroup->interactable = true;
  AppMain::Ins()->PopupTweenTest(*this, true);
  if (const auto hub = ui::GameUIComponent::Ins()) hub->OnFocusChanged(false);
  // Undoes any disabling from the last use.
  for (const Ref<Button>& button : buttons) button->Selectable::SetInteractable(true);
}

void PopupMessage::SetupElement(const std::string& mainString, Action myOnCloseCallBack) {
  _onCloseCallBack = std::move(myOnCloseCallBack);
  SetupText(*mainText, mainString);
}

void PopupMessage::SetupElement(const std::string& mainString, const std::string& buttonString, Action buttonOnClick,
                                Action myOnCloseCallBack) {
  SetupElement(mainString, std::move(myOnCloseCallBack));
  SetupButton(0, buttonString, std::move(buttonOnClick));
}

void PopupMessage::SetupElement(const std::string& mainString, const std::string& button1String, Action button1OnClick,
                                const std::string& button2String, Action button2OnClick, Action myOnCloseCallBack) {
  SetupElement(mainString, button1String, std::move(button1OnClick), std::move(myOnCloseCallBack));
  SetupButton(1, button2String, std::move(button2OnClick));

  SceneObject& first = buttons.at(0)->Object();
  SceneObject& second = buttons.at(1)->Object();
  // Both buttons take the whole size of the taller one, width included, not the larger of each
  // dimension. On a tie the first one's size counts.
  const Vec2 size = first.Size().y < second.Size().y ? second.Size() : first.Size();
  first.SetSize(size);
  second.SetSize(size);
}

void PopupMessage::SetupText(Text& text, const std::string& value) const {
  text.SetText(value);
  // The width comes first, because the preferred height of wrapped text depends on it.
  text.Object().SetWidth(mainTextMaxWidth);
  text.Object().SetHeight(text.PreferredHeight());
}

void PopupMessage::SetupButton(size_t index, const std::string& label, Action onClick) {
  Button& button = *buttons.at(index);
  if (button.text) button.text->SetText(label);
  // Without this, the actions of earlier uses would run as well.
  button.onClick.Clear();
  button.onClick.Add(this, std::move(onClick));
}

Action PopupMessage::ThenClose(Action action) {
  // The action runs while the popup is still open. If it calls Dispose itself, the second call
  // returns at once.
  return Tie(this, [this, action = std::move(action)] {
    Guarded("a popup's button", [&] { Call(action); });
    Dispose();
  });
}

void PopupMessage::Dispose() {
  if (isCloseFading || !IsActive()) return;
  // Set before the callback runs, so a callback that closes this popup again does not start a
  // second close.
  isCloseFading = true;
  canvasGroup->interactable = false;
  // The callback is taken out of the field before it is called, so it runs at most once per setup.
  Guarded("a popup's close callback", [&] { Call(std::exchange(_onCloseCallBack, nullptr)); });
  AppMain::Ins()->PopupTweenTest(*this, false, Tie(this, &PopupMessage::OnClosed));
}

void PopupMessage::OnClosed() {
  isCloseFading = false;
  if (const auto hub = ui::GameUIComponent::Ins()) hub->OnPopupClosed();
}

void PopupMessage::ChangeFont(Manager::FontManager& myFontManager) { myFontManager.ChangeTextFont(Object()); }

}  // namespace qirn::UIExtension
