/*
 * Parse walks the bytes once, and each step takes either a whole tag or one character. A tag
 * changes only OpenTags, which holds what is open at the moment; a character goes into both the
 * UTF-32 and the UTF-8 text and lengthens the last span. A span is begun by the first character
 * after a change of style, not by the tag, which keeps spans from being empty. ParseColor serves
 * the colour tag and can be called on its own.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

inline namespace engine {
namespace {

// Counted in bytes with both brackets. It also bounds the search for '>', so a text full of '<'
// does not scan to its end each time.
constexpr size_t kLongestTag = 32;
constexpr float kLargestSize = 500;
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

constexpr std::pair<std::string_view, std::uint32_t> kColorNames[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},  {"fuchsia", 0xFF00FF}, {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"pink", 0xFFC0CB},    {"purple", 0x800080}, {"red", 0xFF0000},
    {"silver", 0xC0C0C0},    {"teal", 0x008080},    {"white", 0xFFFFFF},   {"yellow", 0xFFFF00}};

// Folds only ASCII letters, and only in `text`; the second argument must already be in lower case.
bool Is(std::string_view text, std::string_view lowerCase) {
  return std::ranges::equal(text, lowerCase, {}, [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
}

// The character at the start of `text`, or none when that is not well-formed UTF-8.
std::optional<char32_t> FirstCharacter(std::string_view text) {
  // The text must not be empty.
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return lead;
  // A byte from 0x80 to 0xBF can only continue a character, so as a lead it gets length 0, like
  // those from 0xF8 up.
  const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || length > text.size()) return std::nullopt;
  // Keeps the payload of the lead byte. For E2 82 AC the mask is 0x0F, and the value grows from 2
  // to 0x82 to 0x20AC.
  char32_t character = lead & (0x7F >> length);
  for (const char byte : text.substr(1, length - 1)) {
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (byte & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  // The length test refuses overlong forms: C0 AF decodes to 0x2F, which needs one byte and not
  // two.
  if (Utf8Length(character) != length || surrogate || character > 0x10FFFF) return std::nullopt;
  return character;
}

std::optional<float> ParseSize(std::string_view text) {
  float size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size, std::chars_format::fixed);
  // The whole value must be a number, so "20px" is refused, and the negated test refuses NaN as
  // well as zero and less.
  if (error != std::errc() || end != text.data() + text.size() || !(size > 0)) return std::nullopt;
  // 0.5 becomes 1 and 900 becomes 500.
  return std::clamp(size, 1.0f, kLargestSize);
}

// Each kind of tag nests on its own, so "<b><i></b></i>" is read as it was meant.
class OpenTags {
 public:
  // `tag` is what stands between the angle brackets; false when it is no tag.
  bool Apply(std::string_view tag) {
    // The count after the increment is above zero, so this is true.
    if (Is(tag, "b")) return ++bold;
    if (Is(tag, "i")) return ++italic;
    // A closing tag with nothing open gives false and so stays in the text.
    if (Is(tag, "/b")) return bold > 0 && bold--;
    if (Is(tag, "/i")) return italic > 0 && italic--;
    if (Is(tag, "/color")) return Pop(colors);
    if (Is(tag, "/size")) return Pop(sizes);

    const size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view value = tag.substr(equals + 1);
    // The length test keeps a lone quote from passing as both ends of a pair.
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'')) {
      value = value.substr(1, value.size() - 2);
    }
    if (Is(tag.substr(0, equals), "color")) return Push(colors, ParseColor(value));
    return Is(tag.substr(0, equals), "size") && Push(sizes, ParseSize(value));
  }

  // Size and colour come from the innermost open tag; bold and italic hold while any of theirs is
  // open.
  TagStyle Style() const { return {bold > 0, italic > 0, Top(sizes), Top(colors)}; }

 private:
  template <class T>
  static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
  template <class T>
  static std::optional<T> Top(const std::vector<T>& stack) {
    return stack.empty() ? std::nullopt : std::optional(stack.back());
  }

  size_t bold = 0;
  size_t italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.starts_with('#')) {
    for (const auto& [name, rgb] : kColorNames) {
      if (Is(text, name)) return Color::Hex(rgb);
    }
    return std::nullopt;
  }
  text.remove_prefix(1);
  const size_t digits = text.size();
  if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return std::nullopt;
  const size_t perChannel = digits <= 4 ? 1 : 2;
  // Alpha stays 1 when only three channels are given.
  float channels[] = {1, 1, 1, 1};
  for (size_t i = 0; i * perChannel < digits; ++i) {
    const char* start = text.data() + i * perChannel;
    unsigned value = 0;
    // Every digit of the channel must be read: "1g" stops after the 1 and is refused.
    if (std::from_chars(start, start + perChannel, value, 16).ptr != start + perChannel) return std::nullopt;
    // One digit is doubled, as 17 times 8 is 0x88, so "#f80" equals "#ff8800".
    channels[i] = static_cast<float>(perChannel == 1 ? value * 17 : value) / 255;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

RichText RichText::Parse(std::string_view text, bool readTags) {
  RichText result;
  result.characters.reserve(text.size());
  result.plain.reserve(text.size());
  OpenTags tags;
  // True at the start, so that the first character opens a span.
  bool restyled = true;
  while (!text.empty()) {
    if (readTags && text.front() == '<') {
      // When this finds no tag the '<' alone is taken as a character and reading goes on after it,
      // so "<<b>" is a '<' and then a bold tag.
      const size_t close = text.substr(0, kLongestTag).find('>');
      if (close != std::string_view::npos && tags.Apply(text.substr(1, close - 1))) {
        text.remove_prefix(close + 1);
        restyled = true;
        continue;
      }
    }
    // Styles are compared because tags can cancel out: "a<b></b>b" stays one span.
    if (restyled && (result.spans.empty() || result.spans.back().style != tags.Style())) {
      // The end is set below by the character that is about to be added.
      result.spans.push_back({0, tags.Style()});
    }
    restyled = false;

    const std::optional<char32_t> character = FirstCharacter(text);
    // A bad byte is replaced alone, so that reading can resume at the very next one.
    const size_t length = character ? Utf8Length(*character) : 1;
    result.characters += character.value_or(kReplacement);
    result.plain += character ? text.substr(0, length) : kReplacementBytes;
    result.spans.back().end = result.characters.size();
    text.remove_prefix(length);
  }
  return result;
}

}  // namespace engine
