// Gives every text the font that suits the player's language.
#pragma once

#include <map>
#include <string>

#include "core/languages.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

namespace Manager {

class FontManager;

// For a component that owns texts which a walk of the scene does not reach.
class IChangeFont {
 public:
  virtual ~IChangeFont() = default;
  virtual void ChangeFont(FontManager& fontManager) = 0;
};

class FontManager {
 public:
  static constexpr const char* NotoSansKR = "NotoSansKR-Medium";
  static constexpr const char* Boku2 = "Boku2-Bold";
  static constexpr const char* NotoSansThai = "NotoSansThai-Bold";
  static constexpr const char* RobotoCondensed = "RobotoCondensed-Regular";
  static constexpr const char* OpenSans = "OpenSans-Regular";
  static constexpr const char* Nanum = "NanumSquareNeo-bRg";
  static constexpr const char* DefaultFont = Nanum;

  // The tags of the three roots that are re-fonted, and of a text that keeps its font.
  static constexpr const char* kMainCanvasTag = "MainCanvas";
  static constexpr const char* kSubCanvasTag = "SubCanvas";
  static constexpr const char* kObjectPoolTag = "ObjectPool";
  static constexpr const char* kKeepFontTag = "NotUpdate";

  // Does nothing while the language's font is the one in use.
  void ChangeAllFonts();
  void ChangeAllFonts(std::string fontName);
  // Re-fonts the texts under `root`, active or not, and tells its IChangeFont components.
  void ChangeFont(Ref<SceneObject> root);
  void ChangeTextFont(Ref<SceneObject> root);
  Font GetFont(const std::string& fontName);

  static const char* DoGetFontName(Languages language);
  bool DoIsSameFont() const;

 private:
  std::map<std::string, Font> fonts;
  std::string currentFontName = DefaultFont;
};

}  // namespace Manager
