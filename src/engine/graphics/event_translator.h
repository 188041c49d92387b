// Turns SDL's events into the engine's.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/os/input_event.h"

inline namespace engine {

class EventTranslator {
 public:
  // The window's size in the system's points and in pixels; they differ on a dense screen.
  Vec2 points{1, 1};
  Vec2 pixels{1, 1};

  std::optional<InputEvent> Translate(const SDL_Event& event);

 private:
  Vec2 ToPixels(int x, int y) const;
  std::optional<InputEvent> SetPaused(bool value);
  std::optional<InputEvent> FromMouse(const SDL_Event& event);
  std::optional<InputEvent> FromFinger(const SDL_TouchFingerEvent& event);

  // At most one of the two holds the pointer down.
  bool mouseDown = false;
  std::optional<SDL_FingerID> finger;
  bool paused = false;
};

}  // namespace engine
