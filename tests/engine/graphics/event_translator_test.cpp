/*
 * Feeds a fixed series of SDL events to one translator and checks which input event, if any, comes
 * out of each. The order matters, because the translator remembers which finger holds the pointer.
 */
#include "engine/graphics/event_translator.h"

#include <gtest/gtest.h>

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger) {
  return {.tfinger = {.type = type, .touchId = 1, .fingerId = finger}};
}
// The mouse id tells a real mouse from the clicks that SDL makes up out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event Click(Uint32 type, Uint32 mouse) {
  return {.button = {.type = type, .which = mouse, .button = SDL_BUTTON_LEFT}};
}

TEST(EventTranslator, OneTouchIsOnePress) {
  using enum InputEvent::Type;
  // An empty expectation means that the event is swallowed: the made-up clicks would double the
  // touch, and a second finger may neither press nor release while the first is down.
  const std::pair<SDL_Event, std::optional<InputEvent::Type>> steps[] = {
      {Finger(SDL_FINGERDOWN, 1), PointerDown},
      {Click(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID), {}},
      {Finger(SDL_FINGERDOWN, 2), {}},
      {Finger(SDL_FINGERUP, 2), {}},
      {Finger(SDL_FINGERUP, 1), PointerUp},
      {Click(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID), {}},
      // A finger that is lost in the background does not keep the pointer.
      {Finger(SDL_FINGERDOWN, 3), PointerDown},
      {{.type = SDL_APP_WILLENTERBACKGROUND}, Paused},
      {{.type = SDL_APP_DIDENTERFOREGROUND}, Resumed},
      {Click(SDL_MOUSEBUTTONDOWN, 0), PointerDown},
  };
  ASSERT_EQ(SDL_VideoInit("offscreen"), 0);
  EventTranslator translator;
  for (int step = 0; const auto& [sent, expected] : steps) {
    const std::optional<InputEvent> event = translator.Translate(sent);
    EXPECT_EQ(event ? std::optional(event->type) : std::nullopt, expected) << "step " << step;
    ++step;
  }
  SDL_VideoQuit();
}

}  // namespace
