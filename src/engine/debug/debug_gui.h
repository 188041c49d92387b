// The immediate-mode GUI for developers' screens: a component declares its controls anew on every frame, and they are
// drawn over the scene. Only presses that land on a control are kept from the scene.
#pragma once

#include <string>

#include "engine/graphics/color.h"
#include "engine/graphics/geometry.h"
#include "engine/scene/component.h"

inline namespace engine {

// In canvas units from the top left corner of the screen, or of the content of the scroll view around it.
struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct GuiStyle {
  Color color = kWhite;
  float size = 32;
};

class DebugGui {
 public:
  // True on the frame in which it is clicked.
  bool Button(const GuiRect& rect, const std::string& caption, const GuiStyle& style = {});
  void Label(const GuiRect& rect, const std::string& text, const GuiStyle& style = {});
  void Box(const GuiRect& rect, const std::string& caption = {}, const GuiStyle& style = {});
  // True when it changed `text`.
  bool TextField(const GuiRect& rect, std::string& text, const GuiStyle& style = {});
  // `content` declares the controls inside; `scroll` is kept by the caller from frame to frame.
  void ScrollView(const GuiRect& rect, Vec2& scroll, Vec2 contentSize, const Action& content);

 private:
  friend class DebugGuiHost;
  struct Pass;
  explicit DebugGui(Pass& pass) : pass(pass) {}

  Pass& pass;
};

class DebugGuiComponent : public Component {
 public:
  DebugGuiComponent();

 protected:
  // On every frame, and once more for each input event, while the component is enabled and its object active.
  virtual void OnGui(DebugGui& gui) = 0;

 private:
  friend class DebugGuiHost;
};

}  // namespace engine
