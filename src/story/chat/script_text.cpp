/*
 * Turns the script's compact notation into line breaks, options, number pairs, fitted text and
 * vibration. The two pair parsers give `nullopt` for a malformed value and leave the reaction to
 * the caller.
 */
#include "story/chat/script_text.h"

#include <algorithm>
#include <cmath>

#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "engine/os/device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace script {

std::string WithLineBreaks(std::string line) {
  // Real newlines go first, so that the ones in the result all come from semicolons.
  std::erase(line, '\n');
  std::ranges::replace(line, ';', '\n');
  return line;
}

std::string WithNoBreakSpaces(std::string text) { return ReplaceAll(std::move(text), " ", "\u00A0"); }

std::vector<std::string> DoKeepiTag(std::string text) {
  // The closing italic tag contains the separator, so it is swapped for a form without a slash
  // while the text is split.
  constexpr std::string_view iEndTag = "</i>", iEndTempTag = "<-i>";
  std::vector<std::string> parts = Split(ReplaceAll(std::move(text), iEndTag, iEndTempTag), '/');
  for (std::string& part : parts) part = ReplaceAll(std::move(part), iEndTempTag, iEndTag);
  return parts;
}

// Changes the text object as well as measuring it. A measured width of 100.2 becomes 102, unless
// `maxWidth` is less.
Vec2 FitText(Text& text, std::string_view content, float maxWidth) {
  text.SetText(content);
  const Vec2 measured = text.Measure(maxWidth);
  // Rounded up, so that the longest line does not wrap in its own width.
  const Vec2 size{std::min(std::ceil(measured.x) + 1, maxWidth), std::ceil(measured.y)};
  text.Object().SetSize(size);
  return size;
}

std::optional<std::pair<int, int>> ParsePair(std::string_view value) {
  const std::vector<std::string> parts = Split(value, ',');
  if (parts.size() != 2) return std::nullopt;
  const auto first = ParseInt(parts[0]), second = ParseInt(parts[1]);
  if (!first || !second) return std::nullopt;
  return std::pair(*first, *second);
}

std::optional<std::pair<int, int>> ParseItemGrant(std::string_view value) {
  const std::vector<std::string> parts = Split(value, ',');
  // "7" is read as "7,1", one of item 7.
  return parts.size() == 2 ? ParsePair(value) : ParsePair(parts[0] + ",1");
}

void Vibrate(std::string_view value) {
  constexpr float kLongestSeconds = 3600;  // keeps the milliseconds within an int
  const std::optional<float> seconds = ParseFloat(value);
  if (!seconds || !DataManager::Ins()->IsVibration()) return;
  // "0.25" gives 250 milliseconds, and a negative value gives 0.
  Device::Vibrate(static_cast<int>(std::clamp(*seconds, 0.0f, kLongestSeconds) * 1000));
}

}  // namespace script
