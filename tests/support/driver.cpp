/*
 * Turns the steps of a test into input events for the current engine and steps frames so that the
 * game reacts to them. A search starts from the active scene tree, front to back, and narrows it
 * by name or text; TapPoint then asks the engine's hit test whether a press would arrive. Tapping
 * by name or text goes through TapFirst, which repeats the search until the target is reachable,
 * not held and at rest. Loops that wait have to step frames themselves, or the game would not move
 * on, while their deadlines come from Time::RealNow.
 */
#include "tests/support/driver.h"

#include <fmt/ranges.h>

#include <random>
#include <ranges>

#include "engine/os/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"

namespace test {
namespace {

using Candidates = std::function<std::vector<Ref<SceneObject>>()>;

constexpr float kTapPatienceSeconds = 5;

// Callers think in canvas units, but the event carries pixels, so the point is converted here. The
// event is only queued: callers step a frame afterwards.
void Send(InputEvent::Type type, Vec2 point) {
  Engine& engine = Engine::Current();
  engine.Inject({.type = type, .pixel = engine.CanvasToPixels()(point)});
}

// Multiplies the alpha of the object's own group with those of its ancestors: 0.5 inside 0.5 gives
// 0.25. Below 0.01 the object counts as gone, even though it is still active.
bool IsFadedOut(const SceneObject& object) {
  float alpha = 1;
  for (Ref<const SceneObject> at = object; at; at = at->Parent()) {
    if (const Ref<CanvasGroup> group = at->Get<CanvasGroup>()) alpha *= group->Alpha();
  }
  return alpha < 0.01f;
}

// A window that is opening holds its presses; a person waits for it before tapping in it.
bool IsHeld(const SceneObject& object, Vec2 point) {
  for (Ref<const SceneObject> at = object; at; at = at->Parent()) {
    if (const Ref<CanvasGroup> group = at->Get<CanvasGroup>(); group && group->HoldsPressAt(point)) return true;
  }
  return false;
}

// Returns an empty rectangle for an inactive or faded object. Otherwise the object is cut to the
// screen and to each masked ancestor; a mask on the object itself does not cut it. What lies in
// front is not considered here but in TapPoint.
Rect VisiblePart(const SceneObject& object) {
  if (!object.IsActiveInScene() || IsFadedOut(object)) return {};
  Rect rect = object.ScreenRect().Intersect(Scene::Root().ScreenRect());
  for (Ref<SceneObject> at = object.Parent(); at; at = at->Parent()) {
    if (at->Get<Mask>()) rect = rect.Intersect(at->ScreenRect());
  }
  return rect;
}

// Adds a parent before its children, which gives the order from back to front. An inactive object
// ends the descent, so its whole subtree is left out.
void CollectActive(SceneObject& object, std::vector<Ref<SceneObject>>& found) {
  if (!object.IsActive()) return;
  found.emplace_back(object);
  for (const auto& child : object.Children()) CollectActive(*child, found);
}

// Front to back.
std::vector<Ref<SceneObject>> ActiveObjects(const std::function<bool(const SceneObject&)>& wanted) {
  std::vector<Ref<SceneObject>> found;
  CollectActive(Scene::Root(), found);
  std::erase_if(found, [&](const Ref<SceneObject>& object) { return !wanted(*object); });
  std::ranges::reverse(found);
  return found;
}

std::vector<Ref<SceneObject>> Named(std::string_view name) {
  const std::string ending = fmt::format("/{}", name);
  return ActiveObjects([&](const SceneObject& object) {
    // The first test cheaply rejects most objects before a path is built. The leading slashes make
    // whole path parts match: "Shop/Close" finds "Root/Shop/Close" but not "Root/MyShop/Close".
    return name.ends_with(object.Name()) && ("/" + object.Path()).ends_with(ending);
  });
}

// An exact match comes first, so that "OK" finds the button and not a sentence with "OK" in it.
std::vector<Ref<SceneObject>> Showing(std::string_view part) {
  const auto plain = [](const SceneObject& object) { return object.Get<Text>()->Layout().PlainText(); };
  auto found = ActiveObjects(
      [&](const SceneObject& object) { return object.Get<Text>() && plain(object).find(part) != std::string::npos; });
  // The partition is stable, so that exact matches and partial ones each stay front to back.
  std::ranges::stable_partition(found, [&](const Ref<SceneObject>& object) { return plain(*object) == part; });
  return found;
}

// A point of the object that nothing else covers.
std::optional<Vec2> TapPoint(const SceneObject& object) {
  const Rect rect = VisiblePart(object);
  if (rect.IsEmpty()) return std::nullopt;
  for (const Vec2 fraction :
       {Vec2{0.5f, 0.5f}, {0.5f, 0.75f}, {0.5f, 0.25f}, {0.1f, 0.5f}, {0.9f, 0.5f}, {0.5f, 0.03f}}) {
    const Ref<SceneObject> hit = Input::HitTest(rect.At(fraction));
    // The object may lie inside what was hit: a label within a button counts, since the press
    // lands on that button. The centre is tried first, then points off it, for objects that are
    // partly covered.
    if (hit && object.IsWithin(*hit)) return rect.At(fraction);
  }
  // An object that only wraps its control, or a label beside a full-screen button.
  const Ref<SceneObject> hit = Input::HitTest(rect.Center());
  // The reverse case of the loop above: the hit lies inside the object, or it is the first child
  // of a parent that also holds the text.
  if (hit &&
      (hit->IsWithin(object) || (object.Get<Text>() && object.IsWithin(*hit->Parent()) && hit->SiblingIndex() == 0))) {
    return rect.Center();
  }
  return std::nullopt;
}

// Turns the wheel over the list that holds the object, unless that list is covered or the object well in view.
bool ScrollTowards(const SceneObject& object) {
  // The search starts at the parent, so a list is not scrolled for its own sake.
  const Ref<ScrollView> scroll = object.Parent() ? object.Parent()->GetInParents<ScrollView>() : nullptr;
  if (!scroll) return false;
  const Rect view = VisiblePart(scroll->Object());
  const Ref<SceneObject> hit = Input::HitTest(view.Center());
  const Vec2 center = object.ScreenRect().Center();
  // An object whose centre already lies in the list's view is left alone, as scrolling would not
  // uncover it.
  if (view.IsEmpty() || view.Contains(center) || !hit || !hit->IsWithin(scroll->Object())) return false;
  const Vec2 away = center - view.Center();
  // One notch stands for 160 units here: an object 480 units below the centre of a vertical list
  // gives -3. For a sideways list the sign flips, so 480 units to the right also gives -3.
  TurnWheel(view.Center(), (scroll->Range().y > 0 ? away.y : -away.x) / 160);
  Wait(0.5f);
  return true;
}

void TapFirst(std::string_view what, const Candidates& candidates) {
  const double deadline = Time::RealNow() + kTapPatienceSeconds;
  std::vector<Ref<SceneObject>> found;
  while (Time::RealNow() < deadline && !Engine::Current().HasQuit()) {
    // Candidates are looked up again on each pass, because stepping frames can create, move or
    // destroy objects.
    found = candidates();
    const auto target = std::ranges::find_if(found, [](const auto& object) { return CanTap(*object); });
    if (target == found.end()) {
      // A successful scroll has already stepped frames. When nothing scrolled, a frame is stepped
      // here, or the loop would spin on an unchanging screen until the deadline.
      if (std::ranges::none_of(found, [](const auto& object) { return object && ScrollTowards(*object); }))
        StepFrames();
      continue;
    }
    if (const std::optional<Vec2> point = TapPoint(**target); point && IsHeld(**target, *point)) {
      StepFrames();
      continue;
    }
    // A person does not tap at something that is still sliding in; a pulse is no such movement.
    const Vec2 before = (*target)->ScreenRect().Center();
    StepFrames();
    // The step may have destroyed or covered the target, so both are tested again. A centre that
    // moved by 2 units or more in that frame sends the loop round once more.
    if (*target && CanTap(**target) && ((*target)->ScreenRect().Center() - before).Length() < 2) return Tap(**target);
  }
  // Two failures are told apart: nothing matched, or something matched but could not be tapped.
  // The second names what the hit test finds at the centre of the front-most match.
  if (found.empty() || !found.front()) throw StepFailed(fmt::format("no {} is shown; texts: {}", what, VisibleTexts()));
  const Ref<SceneObject> cover = Input::HitTest(found.front()->ScreenRect().Center());
  throw StepFailed(fmt::format("{} cannot be tapped: a tap there reaches {}", what, cover ? cover->Path() : "nothing"));
}

}  // namespace

void StepFrames(int count) {
  for (int i = 0; i < count; ++i) Engine::Current().Step();
}

// Rounds up to whole frames. The small subtraction absorbs float error: were a frame 1/60 s, 0.5 s
// might come out as 30.000002 frames, which must give 30 and not 31.
void Wait(float seconds) { StepFrames(static_cast<int>(std::ceil(seconds / Engine::kFrameSeconds - 0.001f))); }

void WaitUntil(std::string_view what, const std::function<bool()>& condition, float mostSeconds) {
  const double deadline = Time::RealNow() + mostSeconds;
  // The condition is tested before any step, so one that already holds costs no frame. It is also
  // tested before the quit check, so a wait for something that came true on quitting still
  // succeeds.
  while (!condition()) {
    if (Engine::Current().HasQuit()) throw StepFailed(fmt::format("the game quit while waiting for {}", what));
    if (Time::RealNow() >= deadline)
      throw StepFailed(fmt::format("gave up waiting for {}; texts: {}", what, VisibleTexts()));
    StepFrames();
  }
}

void WaitForText(std::string_view text, float mostSeconds) {
  WaitUntil(fmt::format("the text '{}'", text), [&] { return ShowsText(text); }, mostSeconds);
}

bool IsVisible(const SceneObject& object) { return !VisiblePart(object).IsEmpty(); }

Ref<SceneObject> FindVisible(std::string_view name) {
  for (const Ref<SceneObject>& object : Named(name)) {
    if (IsVisible(*object)) return object;
  }
  return nullptr;
}

std::vector<Ref<Text>> VisibleTextComponents() {
  const auto objects = ActiveObjects([](const SceneObject& object) {
    const Ref<Text> text = object.Get<Text>();
    return text && text->IsEnabled() && !text->GetText().empty() && text->GetColor().a > 0.01f && IsVisible(object);
  });
  std::vector<Ref<Text>> texts;
  // ActiveObjects lists front to back; reversing it restores the drawing order that VisibleTexts
  // promises.
  for (const Ref<SceneObject>& object : std::views::reverse(objects)) texts.push_back(object->Get<Text>());
  return texts;
}

std::vector<std::string> VisibleTexts() {
  std::vector<std::string> texts;
  for (const Ref<Text>& text : VisibleTextComponents()) texts.push_back(text->Layout().PlainText());
  return texts;
}

bool ShowsText(std::string_view part) {
  return std::ranges::any_of(VisibleTexts(),
                             [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

std::vector<std::string> TextFaults() {
  // Between two steps of a frame, a box may not have caught up with its new text.
  Scene::Root().UpdateLayout();
  std::vector<std::string> faults;
  for (const Ref<Text>& text : VisibleTextComponents()) {
    // A text gets at most one line, and a missing glyph is reported ahead of an overflow.
    const char* fault = text->Layout().MissingGlyphs() > 0 ? "lacks a glyph"
                        : text->Overflows()                ? "overflows"
                                                           : nullptr;
    if (fault) faults.push_back(fmt::format("{} {}: {}", text->Object().Path(), fault, text->GetText()));
  }
  return faults;
}

bool CanTap(const SceneObject& object) { return TapPoint(object).has_value(); }

void TapAt(Vec2 point) {
  Send(InputEvent::Type::PointerDown, point);
  // The press and the release go into separate frames, so that the game sees the pointer held down
  // in between.
  StepFrames();
  Send(InputEvent::Type::PointerUp, point);
  StepFrames();
}

void Tap(const SceneObject& object) {
  // Stepping frames may destroy the object, which would leave the parameter dangling. The Ref
  // shows that, so it has to be tested before `object` is used again.
  const Ref<const SceneObject> target = object;
  // Waits only while the object could be tapped but its window holds the press. If it is covered
  // instead, the loop ends and the check below throws.
  for (std::optional<Vec2> point; target && (point = TapPoint(*target)) && IsHeld(*target, *point);) {
    if (Engine::Current().HasQuit()) break;
    StepFrames();
  }
  if (!target) throw StepFailed("the object to tap was destroyed while its window opened");
  const std::optional<Vec2> point = TapPoint(object);
  if (!point) throw StepFailed(fmt::format("{} is hidden or covered", object.Path()));
  TapAt(*point);
}

void Tap(std::string_view name) {
  TapFirst(fmt::format("object '{}'", name), [&] { return Named(name); });
}

void TapText(std::string_view part) {
  TapFirst(fmt::format("text '{}'", part), [&] { return Showing(part); });
}

void Drag(Vec2 from, Vec2 to, int frames) {
  Send(InputEvent::Type::PointerDown, from);
  StepFrames();
  for (int i = 1; i <= frames; ++i) {
    // The last move has the fraction 1 and so ends exactly on `to`: with 4 frames the steps are
    // 0.25, 0.5, 0.75 and 1.
    Send(InputEvent::Type::PointerMove, Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    StepFrames();
  }
  Send(InputEvent::Type::PointerUp, to);
  StepFrames();
}

void TurnWheel(Vec2 point, float notches) {
  Engine& engine = Engine::Current();
  engine.Inject({.type = InputEvent::Type::Wheel, .pixel = engine.CanvasToPixels()(point), .wheel = notches});
  StepFrames();
}

// The event names no field, so the caller must give one the focus first, as by tapping it.
void Type(std::string_view text) {
  Engine::Current().Inject({.type = InputEvent::Type::Text, .text = std::string(text)});
  StepFrames();
}

void PressKey(Key key) {
  for (const auto type : {InputEvent::Type::KeyDown, InputEvent::Type::KeyUp}) {
    Engine::Current().Inject({.type = type, .key = key});
    StepFrames();
  }
}

void SetFocus(bool hasFocus) {
  Engine::Current().Inject({.type = hasFocus ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost});
  StepFrames();
}

void Monkey(float seconds, std::uint64_t seed, const std::function<bool(const SceneObject&)>& mayTap) {
  std::mt19937_64 bits(seed);
  // The generator's sequence is fixed by the C++ standard, and so is this remainder, which the
  // library's distributions do not promise. `end` must not be 0. A seed repeats the draws, but the
  // run ends by the clock, so its length can differ.
  const auto below = [&](size_t end) { return static_cast<int>(bits() % end); };
  const auto anywhere = [&] {
    const Vec2 fraction{static_cast<float>(below(1000)), static_cast<float>(below(1000))};
    return Engine::Current().CanvasSize() * fraction / 1000;
  };
  const auto allowed = [&](Vec2 point) {
    const Ref<SceneObject> hit = Input::HitTest(point);
    // A point over nothing is allowed, as there is no object to protect.
    return !mayTap || !hit || mayTap(*hit);
  };

  const double end = Time::RealNow() + seconds;
  while (Time::RealNow() < end && !Engine::Current().HasQuit()) {
    const int dice = below(100);
    Vec2 point = anywhere();
    // This branch only aims; the tap comes below. Rolls 0 to 54 aim at a control and 55 to 79 keep
    // the random point, so 80 in 100 are taps, 10 drags, 7 back keys and 3 focus changes. With no
    // control to tap, the random point stays.
    if (dice < 55) {
      const auto controls =
          ActiveObjects([](const SceneObject& object) { return object.Get<PointerHandler>() && CanTap(object); });
      // No frame has passed since CanTap accepted these controls, so TapPoint has a value.
      if (!controls.empty()) point = *TapPoint(*controls[below(controls.size())]);
    }
    if (dice < 80) {
      if (allowed(point)) TapAt(point);
    } else if (dice < 90) {
      if (allowed(point)) Drag(point, anywhere(), 2 + below(10));
    } else if (dice < 97) {
      Back();
    } else {
      SetFocus(false);
      StepFrames(below(30));
      SetFocus(true);
    }
    // Mostly in a hurry, to land inside animations.
    StepFrames(below(4) == 0 ? below(60) : below(8));
  }
}

void Screenshot(const std::filesystem::path& file) {
  if (!Engine::Current().SaveScreenshot(file)) throw StepFailed(fmt::format("cannot write {}", file.string()));
}

}  // namespace test
