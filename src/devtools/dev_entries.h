// The entries of the developer menu, each with the sample data that its subject needs.
#pragma once

#include "devtools/dev_menu.h"

DevSection StoryEntries();
DevSection TimelineEntries();
DevSection WindowEntries();
DevSection EffectEntries();
DevSection TesterEntries();

inline std::vector<DevSection> DevSections() {
  return {StoryEntries(), TimelineEntries(), WindowEntries(), EffectEntries(), TesterEntries()};
}

// For a stage whose subject appears elsewhere: says what its buttons do.
void Explain(DevStage& stage, std::string_view glyph, const std::string& words);
