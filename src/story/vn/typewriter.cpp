#include "story/vn/typewriter.h"

#include <string_view>

#include "story/chat/script_text.h"

namespace {

// The tags that are open at some place in a line.
struct OpenTags {
  // Takes a tag off the front of `rest`, if one is there.
  bool Read(std::string_view& rest) {
    const auto take = [&rest](std::string_view tag) {
      const bool found = rest.starts_with(tag);
      if (found) rest.remove_prefix(tag.size());
      return found;
    };
    if (take("<i>")) {
      isItalic = true;
    } else if (take("</i>")) {
      isItalic = false;
    } else if (take("<b>")) {
      isBold = true;
    } else if (take("</b>")) {
      isBold = false;
    } else if (take("</color>")) {
      colorOpen = {};
    } else if (rest.starts_with("<color=") && rest.find('>') != std::string_view::npos) {
      colorOpen = rest.substr(0, rest.find('>') + 1);
      take(colorOpen);
    } else {
      return false;
    }
    return true;
  }

  std::string Wrap(std::string_view character) const {
    std::string step(character);
    if (!colorOpen.empty()) step = std::string(colorOpen) + step + "</color>";
    if (isBold) step = "<b>" + step + "</b>";
    if (isItalic) step = "<i>" + step + "</i>";
    return step;
  }

  bool isItalic = false;
  bool isBold = false;
  std::string_view colorOpen;
};

// In bytes of UTF-8.
std::size_t FirstCharacterSize(std::string_view text) {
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
  time -= kTYPING_DELAY;
  typed += steps[next++];
  return true;
}
