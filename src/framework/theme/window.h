// The two frames that a screen can have: a window over a dimmed backdrop, and a page that fills the screen below the
// title bar. Both start inactive. Their content goes on `popupBg`, from `kHeaderHeight` below its top.
#pragma once

#include "framework/theme/theme.h"

namespace theme {

struct WindowOptions {
  Vec2 size{960, 1400};  // at most 1000 x 1560, which fits every window shape with the banner shown
  Wording title;
  bool closable = true;
};

struct Frame {
  Ref<SceneObject> root;
  Ref<CanvasGroup> group;
  Ref<SceneObject> panel;
  Ref<Text> title;
  Ref<UiButton> close;  // named "Close"; none unless closable
};

// The bare frames, for what is not a screen of the hub.
Frame WindowFrame(SceneObject& parent, std::string name, const WindowOptions& options);
Frame PageFrame(SceneObject& parent, std::string name, const Wording& title);

// The header's text, for a screen whose code sets it.
Ref<Text> TitleOf(const Component& screen);

// Puts a screen of class T, a `TabUIComponent`, on a frame and binds the close button.
template <class T>
Ref<T> ScreenOn(const Frame& frame) {
  T& screen = frame.root->Add<T>();
  screen.canvasGroup = frame.group;
  screen.popupBg = frame.panel;
  if (frame.close) frame.close->onClick.Add(&screen, &T::OnCloseBtnClick);
  return screen;
}

template <class T>
Ref<T> Window(SceneObject& parent, std::string name, const WindowOptions& options = {}) {
  return ScreenOn<T>(WindowFrame(parent, std::move(name), options));
}

template <class T>
Ref<T> Page(SceneObject& parent, std::string name, const Wording& title = {}) {
  return ScreenOn<T>(PageFrame(parent, std::move(name), title));
}

}  // namespace theme
