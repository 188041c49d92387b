// The templates that the game loads by resource path.
#pragma once

void RegisterGameTemplates();
