/*
 * Chooses a font by language and applies it to the texts under the three tagged roots. The current
 * name is the shared state: it decides whether a change is needed and which font ChangeTextFont
 * sets.
 */
#include "core/font_manager.h"

#include "core/core.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace Manager {
namespace {

const char* FontOfCurrentLanguage() {
  return FontManager::DoGetFontName(Core::System().OptionSetting().LanguageSetting());
}

}  // namespace

const char* FontManager::DoGetFontName(Languages language) {
  switch (language) {
    case Languages::KOR:
    case Languages::ENG:
    case Languages::IDN:
    case Languages::PRT:
      return Nanum;
    case Languages::JPN:
      return Boku2;
    case Languages::THA:
      return NotoSansThai;
    case Languages::VNM:
      return RobotoCondensed;
    case Languages::TUR:
      return OpenSans;
    case Languages::RUS:
    case Languages::FRE:
    case Languages::GER:
    case Languages::CNT:
      return NotoSansKR;
    // A language without a case of its own still gets a usable font name.
    default:
      return DefaultFont;
  }
}

bool FontManager::DoIsSameFont() const { return currentFontName == FontOfCurrentLanguage(); }

void FontManager::ChangeAllFonts() {
  if (!DoIsSameFont()) ChangeAllFonts(FontOfCurrentLanguage());
}

void FontManager::ChangeAllFonts(std::string fontName) {
  // Stored before the walk, because ChangeTextFont reads the name from here.
  currentFontName = std::move(fontName);
  // A root that is not in the scene is skipped by the null check in ChangeFont.
  for (const char* tag : {kMainCanvasTag, kSubCanvasTag, kObjectPoolTag}) ChangeFont(Scene::FindWithTag(tag));
}

void FontManager::ChangeFont(Ref<SceneObject> root) {
  if (!root) return;
  ChangeTextFont(root);
  for (const Ref<IChangeFont>& owner : root->GetAllInChildren<IChangeFont>())
    if (owner) owner->ChangeFont(*this);
}

void FontManager::ChangeTextFont(Ref<SceneObject> root) {
  if (!root) return;
  const Font font = GetFont(currentFontName);
  for (const Ref<Text>& text : root->GetAllInChildren<Text>())
    if (text->Object().Tag() != kKeepFontTag) text->SetFont(font);
}

Font FontManager::GetFont(const std::string& fontName) {
  // Only a new name loads a font; later requests return the stored entry, so each name is loaded
  // once.
  const auto [entry, isNew] = fonts.try_emplace(fontName);
  if (isNew) entry->second = Font::Load("Fonts/" + fontName);
  return entry->second;
}

}  // namespace Manager
