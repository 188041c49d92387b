/*
 * Registers the lobby's builder under its path and calls the chat and Vn modules to register their
 * own.
 */
#include "app/game_templates.h"

#include "engine/scene/template.h"
#include "screens/lobby/lobby_layout.h"
#include "screens/lobby/lobby_ui_component.h"
#include "story/chat/chat_layout.h"
#include "story/vn/vn_layout.h"

void RegisterGameTemplates() {
  Template::Register("LobbyUI", BuildLobby);
  RegisterChatTemplates();
  RegisterVnTemplates();
}
