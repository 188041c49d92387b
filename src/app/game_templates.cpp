#include "app/game_templates.h"

void RegisterGameTemplates() {}
