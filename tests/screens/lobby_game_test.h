// The whole game, opened on a bare lobby.
#pragma once

#include "framework/game_ui_component.h"
#include "online/assets/addressable_manager.h"
#include "screens/lobby/lobby_ui_component.h"
#include "tests/online/online_game_test.h"

namespace test {

class LobbyGameTest : public OnlineGameTest {
 protected:
  static qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }
  static LobbyUIComponent& TheLobby() { return *Hub().lobbyUIComponent; }
  static std::string Caption(std::string_view button) {
    return FindVisible(button)->Get<LobbyUIComponent::UiButton>()->text->GetText();
  }

  void OpenLobby(int rowId = 200010) {
    game.Start();
    BootToLobby(rowId);
  }

  // As on a return from the story.
  static void RenewLobby() {
    AddressableManager::Ins()->CreateLobbyUI();
    Wait(1);
  }

  void GoOffline() {
    Settle();
    game.Backend().Stop();
    Wait(4);
  }
};

}  // namespace test
