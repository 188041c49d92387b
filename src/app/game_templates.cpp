#include "app/game_templates.h"

#include "story/chat/chat_layout.h"
#include "screens/lobby/lobby_layout.h"
#include "screens/lobby/lobby_ui_component.h"
#include "engine/scene/template.h"

void RegisterGameTemplates() { Template::Register("LobbyUI", BuildLobby);
RegisterChatTemplates(); }
