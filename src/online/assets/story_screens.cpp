// AddressableManager's two story screens: building one destroys the other.
#include "engine/scene/template.h"
#include "framework/game_ui_component.h"
#include "online/assets/addressable_manager.h"
#include "screens/lobby/lobby_ui_component.h"
#include "story/chat/chat_ui_component.h"

using qirn::ui::ChatUIComponent;
using qirn::ui::GameUIComponent;

void AddressableManager::CreateLobbyUI(Action endCallback) {
  GameUIComponent& hub = *GameUIComponent::Ins();
  const Ref<LobbyUIComponent> lobby = Template::Load("LobbyUI").Instantiate<LobbyUIComponent>(*hub.lobbyParent);
  // The hub gets the new lobby before the old one goes, so it does not point to a destroyed screen
  // in between.
  if (const auto earlier = std::exchange(hub.lobbyUIComponent, lobby)) earlier->Object().Destroy();
  lobby->Initialize();
  if (hub.chatUIComponent) hub.chatUIComponent->parentObject->Destroy();
  lobby->SetActive(true);
  Call(endCallback);
}

// Unlike the lobby, the chat is switched on and its placement reset before `Initialize`.
// `OnComponentAppears` comes last, after the lobby's destruction has been called for.
void AddressableManager::CreateChatUI(Action endCallback) {
  GameUIComponent& hub = *GameUIComponent::Ins();
  SceneObject& root = Template::Load("ChatUI").Instantiate(*hub.chatParent);
  const Ref<ChatUIComponent> chat = root.GetInChildren<ChatUIComponent>();
  // The component is looked up among the root's children, so the whole screen is destroyed through
  // `parentObject`.
  if (const auto earlier = std::exchange(hub.chatUIComponent, chat)) earlier->parentObject->Destroy();
  root.SetActive(true);
  root.SetScale(1);
  root.SetRotation(0);
  root.SetOffsets({});
  chat->Initialize();
  if (hub.lobbyUIComponent) hub.lobbyUIComponent->Object().Destroy();
  chat->OnComponentAppears();
  Call(endCallback);
}
