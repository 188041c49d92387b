/*
 * Walks a pattern from left to right, building the result as it goes. FormatTexts hands each
 * closed brace field to Fill, which picks the argument and passes it to ApplyStyle. A field that
 * Fill declines is copied on as ordinary characters, starting with its brace. Arguments arrive
 * already turned into text, so the styles work on digits, not on numbers.
 */
#include "core/format.h"

#include <algorithm>
#include <optional>

#include "core/text_parsing.h"

namespace {

constexpr int kWidestPadding = 32;

bool IsMadeOf(std::string_view text, std::string_view characters) {
  return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

// A style that is unknown, or does not suit the value, leaves it as it is.
std::string ApplyStyle(std::string value, std::string_view style) {
  const int sign = value.starts_with('-') ? 1 : 0;
  const int digits = static_cast<int>(value.size()) - sign;
  if (style.empty() || !IsMadeOf(std::string_view(value).substr(sign), "0123456789")) return value;

  if (style == "n0" || style == "N0") {
    // Runs from the right, so a comma never shifts the places still to come: 1234567 gets one at
    // 4, then at 1, giving 1,234,567.
    for (int at = digits - 3; at > 0; at -= 3) value.insert(sign + at, ",");
    return value;
  }
  int width = 0;
  if (IsMadeOf(style, "0")) width = static_cast<int>(style.size());
  if (style[0] == 'D' || style[0] == 'd') width = ParseInt(style.substr(1)).value_or(0);
  // Zeros go in after the sign and digits are never cut: "-5" with "00" becomes "-05", "123"
  // stays.
  return value.insert(sign, std::max(0, std::clamp(width, 0, kWidestPadding) - digits), '0');
}

// `field` is what stands between the braces.
std::optional<std::string> Fill(std::string_view field, std::initializer_list<std::string> args) {
  const auto colon = field.find(':');
  const std::optional<int> index = ParseInt(field.substr(0, colon));
  if (!index || *index < 0 || *index >= std::ssize(args)) return std::nullopt;
  return ApplyStyle(args.begin()[*index], colon == std::string_view::npos ? "" : field.substr(colon + 1));
}

}  // namespace

std::string FormatTexts(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string text;
  while (!pattern.empty()) {
    const auto close = pattern[0] == '{' ? pattern.find('}') : std::string_view::npos;
    if (close != std::string_view::npos) {
      if (const std::optional<std::string> value = Fill(pattern.substr(1, close - 1), args)) {
        text += *value;
        pattern.remove_prefix(close + 1);
        continue;
      }
    }
    text += pattern[0];
    pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
  }
  return text;
}
