// One thing that the player or the system did. A mouse and the first finger are the same pointer.
#pragma once

#include <string>

#include "engine/graphics/geometry.h"

inline namespace engine {

enum class Key { None, Escape, Tab, Enter, Backspace, Delete, Left, Right, Home, End, Shift, Paste };

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    Composition,  // the input method's unfinished text
    FocusGained,
    FocusLost,
    Paused,  // minimised, or sent to the background
    Resumed,
    Exposed,  // resized or uncovered: the picture has to be drawn again
    Quit,
  };

  Type type;
  Vec2 pixel;       // pointer and wheel events: where, in window pixels
  float wheel = 0;  // notches; positive is away from the player
  Key key = Key::None;
  bool repeat = false;
  std::string text;
};

}  // namespace engine
