// The language catalogue: which languages are offered, and how they appear in the language drop-downs.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/languages.h"

namespace Manager {

class LanguageManager {
 public:
  static constexpr std::array ENABLE_LANGUAGES = {Languages::KOR, Languages::ENG, Languages::PRT, Languages::IDN};

  LanguageManager();

  const std::vector<std::string>& DropListLanguageNames() const { return dropListLanguageNames; }
  bool CheckEnableLanguages(Languages language) const;
  // Throws for a position outside the list.
  Languages ConvertDropListIndexToLanguage(int dropListIndex) const;
  // -1 for a language that is not offered; English's position for NONE or an unknown value.
  int GetDropListIndex(Languages language) const;
  // The device's language, offered or not; ENG when the tables have no column for it.
  Languages ConvertSystemLanguageToLanguage() const;

 private:
  std::vector<std::string> dropListLanguageNames;
};

}  // namespace Manager
