/*
 * Turns a line of text into a call of the driver and the outcome into JSON. The line is cut at its
 * first space: the front part is looked up in a table of steps, and the rest becomes an Arguments
 * stream from which the chosen step reads what it needs. Missing or malformed arguments, unknown
 * names and failures inside the driver are all exceptions, which RunPlaytestStep turns into an
 * answer with "ok" false, so the caller can go on with the next line.
 */
#include "tests/support/game/playtest_script.h"

#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "tests/support/game/story_driver.h"

namespace test {
namespace {

using nlohmann::json;

// The rest of a line, after the step's name.
class Arguments {
 public:
  explicit Arguments(std::string rest) : words(std::move(rest)) {}

  // Trailing blanks are skipped before the test, so they do not count as another argument.
  bool HasMore() { return !(words >> std::ws).eof(); }

  template <class T>
  T Number() {
    T number{};
    if (!(words >> number)) throw StepFailed("a number is expected");
    return number;
  }
  // Braces fix the order of evaluation from left to right, so X is read before Y.
  Vec2 Point() { return {Number<float>(), Number<float>()}; }

  // Takes everything up to the end of the line, inner spaces included, so it has to be the last
  // argument read.
  std::string Text() {
    std::string text;
    if (!std::getline(words >> std::ws, text)) throw StepFailed("a text is expected");
    return text;
  }

 private:
  std::istringstream words;
};

// Calls the getter `read` for the indices 0 to count - 1 and gathers the results in an array,
// which stays [] for a count of zero.
template <class Read>
json Saved(size_t count, Read read) {
  json values = json::array();
  for (size_t i = 0; i < count; ++i) values.push_back(std::invoke(read, *DataManager::Ins(), static_cast<int>(i)));
  return values;
}

json State() {
  const DataManager& save = *DataManager::Ins();
  const UserData& sizes = save.userData;
  return {{"screen", CurrentScreen()},
          {"row", save.Id()},
          {"uid", save.UID()},
          {"ticket", save.GetTicketAmount()},
          {"gem", save.GetGemAmount()},
          {"stat", Saved(sizes.stat.size(), &DataManager::GetStat)},
          {"item", Saved(sizes.item.size(), &DataManager::GetItemCnt)},
          {"eventData", Saved(sizes.eventData.size(), &DataManager::GetEvent)},
          {"gallery", Saved(sizes.gallery.size(), &DataManager::GetGalleryState)},
          {"end", Saved(sizes.end.size(), &DataManager::GetEndData)}};
}

// The first number is the row and the others are the options in the order of the choices: "200050
// 1 0" plays to row 200050, taking option 1 and then option 0.
void Play(Arguments& arguments) {
  const int row = arguments.Number<int>();
  std::deque<int> options;
  while (arguments.HasMore()) options.push_back(arguments.Number<int>());
  PlayTo(row, std::move(options));
}

void Focus(const std::string& state) {
  if (state != "on" && state != "off") throw StepFailed("focus is either on or off");
  SetFocus(state == "on");
}

void DragBetween(Arguments& arguments) {
  // Read in a statement of its own, since the order in which two arguments of one call are
  // evaluated is not fixed.
  const Vec2 from = arguments.Point();
  Drag(from, arguments.Point());
}

}  // namespace

json RunPlaytestStep(std::string_view line, std::uint64_t seed) {
  // Without a space find gives npos, which is cut to the length: "back" has the name "back" and an
  // empty rest, "wait 2" the name "wait" and the rest " 2".
  const size_t nameEnd = std::min(line.find(' '), line.size());
  Arguments arguments{std::string(line.substr(nameEnd))};
  json answer = json::object();
  // Built anew for each line, because the steps refer to this call's arguments and answer. The
  // monkey adds the frame number to the seed, so that two monkey steps in a script differ while
  // the same script with the same seed can repeat them.
  const std::map<std::string_view, Action> steps{
      {"boot", Boot},
      {"tap", [&] { Tap(arguments.Text()); }},
      {"tap-text", [&] { TapText(arguments.Text()); }},
      {"tap-at", [&] { TapAt(arguments.Point()); }},
      {"drag", [&] { DragBetween(arguments); }},
      {"type", [&] { Type(arguments.Text()); }},
      {"back", Back},
      {"focus", [&] { Focus(arguments.Text()); }},
      {"wait", [&] { Wait(arguments.Number<float>()); }},
      {"wait-for", [&] { WaitForText(arguments.Text()); }},
      {"play", [&] { Play(arguments); }},
      {"monkey", [&] { Monkey(arguments.Number<float>(), seed + static_cast<std::uint64_t>(Time::Frame())); }},
      {"texts", [&] { answer["texts"] = VisibleTexts(); }},
      {"state", [&] { answer = State(); }},
      {"shot", [&] { Screenshot(arguments.Text()); }},
  };

  try {
    const auto step = steps.find(line.substr(0, nameEnd));
    if (step == steps.end()) throw StepFailed(fmt::format("there is no step '{}'", line.substr(0, nameEnd)));
    step->second();
    // Set after the step has run, because "state" replaces the whole answer.
    answer["ok"] = true;
    return answer;
  } catch (const std::exception& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

}  // namespace test
