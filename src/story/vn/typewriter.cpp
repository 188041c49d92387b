/*
 * Splits a line into steps of one visible character, then releases them as time passes. SplitText
 * walks the line, with OpenTags consuming tags and wrapping characters in those still open.
 * Advance appends the finished steps to the typed text.
 */
#include "story/vn/typewriter.h"

#include <string_view>

#include "story/chat/script_text.h"

namespace {

// The tags that are open at some place in a line.
struct OpenTags {
  // Each of these takes its tag off the front of `rest`, if it is there.
  bool Read(std::string_view& rest) {
    return IsOpenSymbol(rest) || IsCloseSymbol(rest) || IsOpenColorSymbol(rest) || IsCloseColorSymbol(rest);
  }

  bool IsOpenSymbol(std::string_view& rest) {
    return Take(rest, "<i>", isItalic, true) || Take(rest, "<b>", isBold, true);
  }

  bool IsCloseSymbol(std::string_view& rest) {
    return Take(rest, "</i>", isItalic, false) || Take(rest, "</b>", isBold, false);
  }

  bool IsOpenColorSymbol(std::string_view& rest) {
    // Without a closing ">" this isn't a tag, and its characters are typed as plain text.
    const std::size_t end = rest.starts_with("<color=") ? rest.find('>') : std::string_view::npos;
    if (end == std::string_view::npos) return false;
    // A view into the line being split, so that string must stay unchanged while the tags are in
    // use.
    colorOpen = rest.substr(0, end + 1);
    return Take(rest, colorOpen, isColor, true);
  }

  bool IsCloseColorSymbol(std::string_view& rest) { return Take(rest, "</color>", isColor, false); }

  static bool Take(std::string_view& rest, std::string_view tag, bool& flag, bool opens) {
    if (!rest.starts_with(tag)) return false;
    rest.remove_prefix(tag.size());
    flag = opens;
    return true;
  }

  // "<b>Hi</b>" becomes "<b>H</b>" and "<b>i</b>". Colour goes innermost and italic outermost, so
  // the tags nest properly.
  std::string Wrap(std::string_view character) const {
    std::string step(character);
    if (isColor) step = std::string(colorOpen) + step + "</color>";
    if (isBold) step = "<b>" + step + "</b>";
    if (isItalic) step = "<i>" + step + "</i>";
    return step;
  }

  bool isItalic = false;
  bool isBold = false;
  bool isColor = false;
  std::string_view colorOpen;
};

// In bytes of UTF-8.
std::size_t FirstCharacterSize(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character, so a three-byte one stays whole.
  std::size_t size = 1;
  while (size < text.size() && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) ++size;
  return size;
}

}  // namespace

void Typewriter::SplitText(const std::string& text) {
  *this = {};
  line = script::WithLineBreaks(text);
  OpenTags tags;
  for (std::string_view rest = line; !rest.empty();) {
    if (tags.Read(rest)) continue;
    const std::size_t size = FirstCharacterSize(rest);
    steps.push_back(tags.Wrap(rest.substr(0, size)));
    rest.remove_prefix(size);
  }
}

bool Typewriter::Advance(float seconds) {
  time += seconds;
  if (IsDone() || time < kTYPING_DELAY) return false;
  // The remainder is kept: after 0.06 seconds one step is typed and 0.035 stays, enough for
  // another on the next call.
  time -= kTYPING_DELAY;
  typed += steps[next++];
  return true;
}
