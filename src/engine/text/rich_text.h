// Reads the tags <b>, <i>, <color=...> and <size=...>. Whatever is not a sound tag is text, a tag that is left open
// lasts to the end, and bytes that are not UTF-8 become U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/color.h"

inline namespace engine {

// What the tags around a character ask for.
struct TagStyle {
  bool bold = false;
  bool italic = false;
  std::optional<float> size;
  std::optional<Color> color;

  bool operator==(const TagStyle&) const = default;
};

struct RichText {
  struct Span {
    size_t end;  // in `characters`; it starts where the one before ends
    TagStyle style;
  };

  std::u32string characters;
  std::string plain;        // the same, as UTF-8
  std::vector<Span> spans;  // none is empty, and neighbours differ

  static RichText Parse(std::string_view text, bool readTags = true);
};

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a common name such as "red".
std::optional<Color> ParseColor(std::string_view text);

constexpr size_t Utf8Length(char32_t character) {
  return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

}  // namespace engine
