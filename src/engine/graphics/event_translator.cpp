/*
 * An SDL event becomes at most one engine event, and those of no interest become nothing.
 * Translate sorts them by type and passes mouse, finger and pause events to methods that share a
 * little state: who holds the pointer down, and whether the program is paused. The mouse and one
 * finger are merged into a single pointer, and while one holds it the other cannot press.
 * Positions come out in window pixels, so `points` and `pixels` must be up to date before an event
 * is translated.
 */
#include "engine/graphics/event_translator.h"

#include <utility>

inline namespace engine {
namespace {

using Type = InputEvent::Type;

// A key that yields None is dropped by Translate. The back button of a phone counts as Escape.
Key KeyOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_PASTE:
      return Key::Paste;
    case SDLK_v:
      // V alone is left to the text events; with Ctrl, or Command on a Mac, it pastes.
      return key.mod & (KMOD_CTRL | KMOD_GUI) ? Key::Paste : Key::None;
    case SDLK_INSERT:
      return key.mod & KMOD_SHIFT ? Key::Paste : Key::None;
    default:
      return Key::None;
  }
}

std::optional<InputEvent> FromWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return InputEvent{Type::FocusGained};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return InputEvent{Type::FocusLost};
    case SDL_WINDOWEVENT_EXPOSED:
    // A new size leaves the shown picture out of date just as uncovering the window does, so both
    // give the same event.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return InputEvent{Type::Exposed};
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<InputEvent> EventTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return FromMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return FromFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyOf(event.key.keysym);
      // Keys without a meaning here stop at this point; those that type something still arrive as
      // SDL_TEXTINPUT.
      if (key == Key::None) return std::nullopt;
      return InputEvent{
          .type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, .key = key, .repeat = event.key.repeat != 0};
    }
    case SDL_TEXTINPUT:
      return InputEvent{.type = Type::Text, .text = event.text.text};
    case SDL_TEXTEDITING:
      return InputEvent{.type = Type::Composition, .text = event.edit.text};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          return SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back at its normal size or maximised, so either one ends the
        // pause.
        case SDL_WINDOWEVENT_MAXIMIZED:
          return SetPaused(false);
        default:
          return FromWindow(event.window);
      }
    case SDL_APP_WILLENTERBACKGROUND:
      return SetPaused(true);
    case SDL_APP_DIDENTERFOREGROUND:
      return SetPaused(false);
    // SDL sends this when the contents of render targets are lost, so it is treated like an
    // uncovered window.
    case SDL_RENDER_TARGETS_RESET:
      return InputEvent{Type::Exposed};
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return InputEvent{Type::Quit};
    default:
      return std::nullopt;
  }
}

// A window is also "restored" when it stops being maximised, and a phone reports going away twice.
std::optional<InputEvent> EventTranslator::SetPaused(bool value) {
  // Stores the new state and lets only a change through: a second `true` in a row finds `true`
  // already there and yields nothing.
  if (std::exchange(paused, value) == value) return std::nullopt;
  // A finger that was down may never be reported as lifted.
  finger.reset();
  // Left set, it would make FromFinger refuse every new finger until a mouse button event cleared
  // it.
  mouseDown = false;
  return InputEvent{value ? Type::Paused : Type::Resumed};
}

// SDL gives the mouse in points: in a window 540 points and 1080 pixels wide, x = 100 becomes 200.
// `points` must not be zero in either direction.
Vec2 EventTranslator::ToPixels(int x, int y) const {
  return {static_cast<float>(x) * pixels.x / points.x, static_cast<float>(y) * pixels.y / points.y};
}

std::optional<InputEvent> EventTranslator::FromMouse(const SDL_Event& event) {
  // While a finger holds the pointer the whole mouse is ignored, the wheel included.
  if (finger) return std::nullopt;
  if (event.type == SDL_MOUSEWHEEL) {
    return InputEvent{Type::Wheel, ToPixels(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY};
  }
  if (event.type == SDL_MOUSEMOTION) {
    // SDL also makes mouse events out of touches; they are skipped here and below, or a finger
    // would be reported twice.
    if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    return InputEvent{Type::PointerMove, ToPixels(event.motion.x, event.motion.y)};
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
  mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
  return InputEvent{mouseDown ? Type::PointerDown : Type::PointerUp, ToPixels(event.button.x, event.button.y)};
}

std::optional<InputEvent> EventTranslator::FromFinger(const SDL_TouchFingerEvent& event) {
  // Finger positions are fractions of the window, not points: 0.5 across 1080 pixels is 540.
  const Vec2 pixel = Vec2{event.x, event.y} * pixels;
  if (event.type == SDL_FINGERDOWN) {
    // A touchpad reports fingers too, but they move the mouse.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.touchId);
    const bool touchpad = device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
    // The first finger wins and later ones are ignored until it lifts. The last test drops touches
    // that SDL makes out of mouse events.
    if (finger || mouseDown || touchpad || event.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    finger = event.fingerId;
    return InputEvent{Type::PointerDown, pixel};
  }
  // An empty `finger` equals no id, so moves and lifts of a finger whose press was refused, or
  // forgotten by a pause, end here.
  if (finger != event.fingerId) return std::nullopt;
  if (event.type == SDL_FINGERMOTION) return InputEvent{Type::PointerMove, pixel};
  finger.reset();
  return InputEvent{Type::PointerUp, pixel};
}

}  // namespace engine
