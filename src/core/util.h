// Small helpers that several parts of the game share. Parsing single numbers is in text_parsing.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_parsing.h"
#include "engine/os/main_queue.h"
#include "engine/os/random.h"

inline namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Utility::Util {

enum class SizeUnit { B, KB, MB, GB, TB, PB, EB, ZB, YB };

// Runs the action on the main thread, in the next frame. Another thread passes the queue that it was given.
void RunMainTreadTask(Action action, const std::shared_ptr<MainQueue>& queue = MainQueue::Current());
void RunMainTreadTask(std::function<void(int)> action, int param,
                      const std::shared_ptr<MainQueue>& queue = MainQueue::Current());

// Whether an ad error only means that there is no ad to show.
constexpr bool CheckNoFill(int errorCode) { return errorCode == 3 || errorCode == 9; }

inline std::vector<std::string> StringSplit(std::string_view text, char separator) { return Split(text, separator); }
// Parts that are no numbers are skipped.
std::vector<int> StringSplit2Int(std::string_view text, char separator = ',');
std::vector<float> StringSplit2float(std::string_view text, char separator = ',');
// The digits of the text as one number; none without a digit or with too many.
std::optional<int> GetOnlyNumber(std::string_view text);
bool CheckStrInText(std::string_view text, std::string_view wanted);
// The part before the first separator; the whole text when that is absent or comes first.
std::string StringRemoveSplitText(std::string_view text, char separator);

double ConvertSize(double bytes, SizeUnit unit);

// A default T from an empty list.
template <class T>
T RandomPick(const std::vector<T>& list) {
  return list.empty() ? T() : list[Random::Range(0, static_cast<int>(list.size()))];
}

// Adds a rough height for the text's lines to `defaultHeight`, or to the present height when that is 0.
void ResizeRectByText(SceneObject& content, const Text& text, float defaultHeight);

}  // namespace Utility::Util

namespace Util = Utility::Util;
