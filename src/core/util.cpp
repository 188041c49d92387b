/*
 * Helpers that hold no state: they post work to a queue, read numbers out of text, convert sizes
 * and fit an object's height to a text. The number readers build on Split and ParseNumber, so
 * unreadable input is skipped or gives none instead of throwing. The height is estimated from
 * character counts, not measured.
 */
#include "core/util.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace Utility::Util {
namespace {

template <class Number>
std::vector<Number> SplitNumbers(std::string_view text, char separator) {
  // "1,x,3" gives {1, 3}: a skipped part leaves no gap, so positions need not match those in the
  // text.
  std::vector<Number> numbers;
  for (const std::string& part : Split(text, separator))
    if (const std::optional<Number> number = ParseNumber<Number>(part)) numbers.push_back(*number);
  return numbers;
}

float CharacterCount(std::string_view utf8) {
  // In UTF-8 the bytes of the form 10xxxxxx continue a character. Counting the others counts
  // characters: "é" is two bytes but counts once.
  return static_cast<float>(std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

}  // namespace

void RunMainTreadTask(Action action, const std::shared_ptr<MainQueue>& queue) { queue->Post(std::move(action)); }

void RunMainTreadTask(std::function<void(int)> action, int param, const std::shared_ptr<MainQueue>& queue) {
  queue->Post([action = std::move(action), param] { Call(action, param); });
}

std::vector<int> StringSplit2Int(std::string_view text, char separator) { return SplitNumbers<int>(text, separator); }

std::vector<float> StringSplit2float(std::string_view text, char separator) {
  return SplitNumbers<float>(text, separator);
}

std::optional<int> GetOnlyNumber(std::string_view text) {
  std::string digits(text);
  // Signs and points go as well: "-1.5" becomes 15.
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  return ParseInt(digits);
}

bool CheckStrInText(std::string_view text, std::string_view wanted) {
  return text.find(wanted) != std::string_view::npos;
}

std::string StringRemoveSplitText(std::string_view text, char separator) {
  // "12_3" split at '_' gives "12", and "_3" stays "_3". Without a separator find gives npos, and
  // substr then takes everything.
  return std::string(text.starts_with(separator) ? text : text.substr(0, text.find(separator)));
}

double ConvertSize(double bytes, SizeUnit unit) {
  // The unit's position in SizeUnit is the power of 1024, so the order of that enum matters: 1536
  // bytes in KB are 1.5.
  const double size = bytes / std::pow(1024.0, static_cast<int>(unit));
  return std::isfinite(size) ? size : -1;
}

void ResizeRectByText(SceneObject& content, const Text& text, float defaultHeight) {
  float lines = 0;
  // A line counts double when its characters times the font size exceed the width: 30 characters
  // at size 20 make 600, which is two lines in a width of 500. Two is the most for one line, and
  // an empty text still counts as one.
  for (const std::string& line : Split(text.GetText(), '\n'))
    lines += CharacterCount(line) * text.Style().size > text.Object().Size().x ? 2 : 1;
  // With 0 the growth starts from the present height, so calling again adds to the result of the
  // last call.
  const float base = defaultHeight != 0 ? defaultHeight : content.Size().y;
  content.SetHeight(base + (text.Style().lineSpacing + text.Style().size) * lines);
}

}  // namespace Utility::Util
