#include "app/game_templates.h"

#include "story/chat/chat_layout.h"

void RegisterGameTemplates() { RegisterChatTemplates(); }
