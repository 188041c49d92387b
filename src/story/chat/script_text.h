// How the lines and command values of a script are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/geometry.h"

inline namespace engine {
class Text;
}

namespace script {

// Drops the line feeds and breaks the line at each ";" instead.
std::string WithLineBreaks(std::string line);
std::string WithNoBreakSpaces(std::string text);
// Splits at each "/" except that of "</i>".
std::vector<std::string> DoKeepiTag(std::string text);
// Shows `content` wrapped at `maxWidth`, in a rectangle that just holds it, and gives that size.
Vec2 FitText(Text& text, std::string_view content, float maxWidth);

// Exactly two whole numbers, "a,b".
std::optional<std::pair<int, int>> ParsePair(std::string_view value);
// The item and the count of "item,count"; with any other number of parts the count is 1.
std::optional<std::pair<int, int>> ParseItemGrant(std::string_view value);

// Vibrates for `value` seconds, if that is a number and the player allows it.
void Vibrate(std::string_view value);

}  // namespace script
