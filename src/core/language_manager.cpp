/*
 * Ties three numberings together: a language's own value, which indexes kCatalogue, its position
 * in ENABLE_LANGUAGES, which is the drop-down position, and the device's language code. The
 * constructor builds the displayed names in the order of ENABLE_LANGUAGES, so a chosen row
 * converts straight back to a language.
 */
#include "core/language_manager.h"

#include <algorithm>

#include "engine/os/device.h"

namespace Manager {
namespace {

struct CatalogueEntry {
  std::string_view displayName;
  std::string_view deviceCode;  // empty: never picked from the device's language
};

// In the order of Languages.
constexpr CatalogueEntry kCatalogue[] = {
    {"한국어", "ko"},
    {"English", "en"},
    {"日本語", "ja"},
    {"中文(繁體)", ""},
    {"Português(BR)", "pt"},
    {"Deutsche", "de"},
    {"français", "fr"},
    {"русский", "ru"},
    {"español (Latinoamérica)", ""},
    {"bahasa Indonesia", "id"},
    {"ไทย", "th"},
    {"Tiếng Việt", "vi"},
    {"Türk", ""},
    {"中文(简化版)", "zh"},
};
constexpr int kLanguageCount = std::size(kCatalogue);

}  // namespace

LanguageManager::LanguageManager() {
  for (Languages language : ENABLE_LANGUAGES)
    dropListLanguageNames.emplace_back(kCatalogue[static_cast<int>(language)].displayName);
}

bool LanguageManager::CheckEnableLanguages(Languages language) const {
  return std::ranges::find(ENABLE_LANGUAGES, language) != ENABLE_LANGUAGES.end();
}

Languages LanguageManager::ConvertDropListIndexToLanguage(int dropListIndex) const {
  return ENABLE_LANGUAGES.at(dropListIndex);
}

int LanguageManager::GetDropListIndex(Languages language) const {
  // Only values outside the catalogue turn into English, at position 1. JPN is in the catalogue
  // but not offered, so it gives -1, while PRT, value 4, gives 2.
  if (static_cast<int>(language) < 0 || static_cast<int>(language) >= kLanguageCount) language = Languages::ENG;
  const auto found = std::ranges::find(ENABLE_LANGUAGES, language);
  return found == ENABLE_LANGUAGES.end() ? -1 : static_cast<int>(found - ENABLE_LANGUAGES.begin());
}

Languages LanguageManager::ConvertSystemLanguageToLanguage() const {
  const std::string code = Device::Language();
  // An empty code must not reach the comparison: it would equal the first empty deviceCode, at
  // index 3, and pick CNT.
  for (int index = 0; index < kLanguageCount && !code.empty(); ++index)
    if (kCatalogue[index].deviceCode == code) return static_cast<Languages>(index);
  return Languages::ENG;
}

}  // namespace Manager
