// Runs Dear ImGui for every `DebugGuiComponent`: feeds it input, and draws its triangles in front of the scene.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/debug/debug_gui.h"
#include "engine/graphics/polygon.h"
#include "engine/graphics/texture.h"
#include "engine/os/input_event.h"
#include "engine/ui/pointer.h"

struct ImGuiContext;

inline namespace engine {

// What one run through the components' controls leaves behind.
struct DebugGui::Pass {
  std::vector<Rect> controls;  // where presses are taken
  Rect typingAt;               // empty unless a text field has the keyboard
};

class DebugGuiHost : public Component, public PointerHandler, public DragHandler {
 public:
  // The size at which the font is rasterised, in canvas units.
  static constexpr float kFontSize = 40;

  DebugGuiHost();
  ~DebugGuiHost() override;
  static void Enrol(DebugGuiComponent& component);

  bool IsHitAt(Vec2 screenPoint) const override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;
  bool OnDragBegin(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnDragEnd(const Pointer& pointer) override;
  bool OnWheel(float notches) override;

 protected:
  void OnUpdate() override;
  void Draw(DrawList& list, const DrawState& state) override;

 private:
  struct Triangle {
    std::array<Corner, 3> corners;
    Rect clip;

    bool operator==(const Triangle&) const = default;
  };

  void Queue(InputEvent::Type type, Vec2 screenPoint, float wheel = 0);
  void RunPass(float seconds);
  void CollectTriangles();
  void SyncTextInput(const Rect& wasTypingAt) const;

  ImGuiContext* context;
  std::shared_ptr<Texture> font;
  std::vector<InputEvent> events;  // their `pixel` is in GUI units
  bool dragging = false;
  DebugGui::Pass pass;
  std::vector<Triangle> triangles;
};

}  // namespace engine
