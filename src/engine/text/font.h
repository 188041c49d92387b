// A typeface with its regular and bold files. A glyph that it lacks comes from the other installed fonts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

inline namespace engine {

struct FontData;

class Font {
 public:
  // The default typeface.
  Font() = default;
  // The installed typeface that stands for a resource path such as "Fonts/OpenSans-Regular"; the default one for an
  // unknown path.
  static Font Load(std::string_view path);

  bool operator==(const Font&) const = default;
  const FontData* Data() const { return data; }

 private:
  const FontData* data = nullptr;
};

}  // namespace engine
