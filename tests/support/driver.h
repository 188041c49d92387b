// Plays the running engine as a person would: through real input events, and by what is on the screen. A step that
// cannot be done throws a `StepFailed` that says why, which fails the test.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace test {

struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void StepFrames(int count = 1);
void Wait(float seconds);
// Steps until `condition` holds; `what` names it in the failure.
void WaitUntil(std::string_view what, const std::function<bool()>& condition, float mostSeconds = 30);
void WaitForText(std::string_view text, float mostSeconds = 30);

// Active, not faded out, and at least partly inside the screen and its masks. It may still be covered.
bool IsVisible(const SceneObject& object);
// The front-most visible object whose path is `name` or ends in "/" + `name`, or none.
Ref<SceneObject> FindVisible(std::string_view name);
std::vector<Ref<Text>> VisibleTextComponents();
// Without their tags, back to front.
std::vector<std::string> VisibleTexts();
bool ShowsText(std::string_view part);
// One line for each visible text that lacks a glyph or sticks out of its box.
std::vector<std::string> TextFaults();

// Whether a tap on the object would reach it, rather than something in front of it.
bool CanTap(const SceneObject& object);
// Points are in layout units from the bottom left of the screen.
void TapAt(Vec2 point);
void Tap(const SceneObject& object);
// These two wait a few seconds for their target to be tappable, and scroll its list to it with the wheel.
void Tap(std::string_view name);
void TapText(std::string_view part);
void Drag(Vec2 from, Vec2 to, int frames = 12);
void TurnWheel(Vec2 point, float notches);
void Type(std::string_view text);
void PressKey(Key key);
inline void Back() { PressKey(Key::Escape); }
void SetFocus(bool hasFocus);
// Random taps (mostly on controls), drags, back keys and focus changes. It stops early if the game quits; `mayTap`
// can keep it off chosen objects.
void Monkey(float seconds, std::uint64_t seed, const std::function<bool(const SceneObject&)>& mayTap = nullptr);
void Screenshot(const std::filesystem::path& file);

}  // namespace test
