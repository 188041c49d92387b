/*
 * Draws the developers' controls with ImGui, inside the window that `DebugGuiHost::RunPass` has
 * opened. Each call makes a `Control`, which pushes an id, a text colour and a font scale and
 * takes them back when it goes. Buttons, text fields and scroll views also record their visible
 * rectangle in the pass, by which the host tells the presses meant for the GUI from those meant
 * for the scene.
 */
#include "engine/debug/debug_gui.h"

#include <imgui.h>

#include "engine/debug/debug_gui_host.h"

inline namespace engine {
namespace {

constexpr float kLineHeight = 1.3f;  // ImGui measures a font by its line
constexpr float kFieldMargin = 12;
constexpr size_t kRoomToType = 4096;
constexpr ImU32 kBoxColor = IM_COL32(12, 14, 22, 220);

// Sets ImGui up for one control, which it knows from frame to frame by its rectangle.
class Control {
 public:
  Control(const GuiRect& rect, const GuiStyle& style) : size(rect.width, rect.height) {
    const auto* bytes = reinterpret_cast<const char*>(&rect);
    // The bytes of the rectangle are the id, so a control that moves or changes size is a new one
    // to ImGui and loses its state, such as the typing in a field.
    ImGui::PushID(bytes, bytes + sizeof rect);
    ImGui::PushStyleColor(ImGuiCol_Text, {style.color.r, style.color.g, style.color.b, style.color.a});
    // A style size of 32 asks for a line of 41.6 units. The floor of 1 keeps the scale above zero.
    ImGui::SetWindowFontScale(std::max(style.size, 1.0f) * kLineHeight / DebugGuiHost::kFontSize);
    ImGui::SetCursorPos({rect.x, rect.y});
    // Read back on the screen, where the scrolling of a view around the control is already
    // counted.
    min = ImGui::GetCursorScreenPos();
    max = {min.x + size.x, min.y + size.y};
  }
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() {
    ImGui::SetWindowFontScale(1);
    ImGui::PopStyleColor();
    ImGui::PopID();
  }

  // The part that no scroll view hides.
  Rect Shown() const {
    const ImVec2 clipMin = ImGui::GetWindowDrawList()->GetClipRectMin();
    const ImVec2 clipMax = ImGui::GetWindowDrawList()->GetClipRectMax();
    return Rect{{min.x, min.y}, {max.x, max.y}}.Intersect({{clipMin.x, clipMin.y}, {clipMax.x, clipMax.y}});
  }

  // `align` is a fraction of the rectangle from its top left.
  void Write(const std::string& text, Vec2 align) const {
    const ImVec2 extent = ImGui::CalcTextSize(text.c_str(), nullptr, false, size.x);
    // Text 80 wide in a rectangle of 200 starts 60 from the left with `align.x` at 0.5, and at the
    // left edge with 0.
    const ImVec2 at{min.x + (size.x - extent.x) * align.x, min.y + (size.y - extent.y) * align.y};
    // A null font and size 0 mean the current ones, scale included. The wrap width must match the
    // one measured above.
    ImGui::GetWindowDrawList()->AddText(nullptr, 0, at, ImGui::GetColorU32(ImGuiCol_Text), text.c_str(), nullptr,
                                        size.x);
  }

  ImVec2 size;
  ImVec2 min;
  ImVec2 max;
};

}  // namespace

bool DebugGui::Button(const GuiRect& rect, const std::string& caption, const GuiStyle& style) {
  const Control control(rect, style);
  pass.controls.push_back(control.Shown());
  // ImGui shows nothing of a label after "##", so the caption is written over the button, where it
  // can wrap.
  const bool clicked = ImGui::Button("##button", control.size);
  control.Write(caption, {0.5f, 0.5f});
  return clicked;
}

void DebugGui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
  // Records no rectangle, so a press on a label goes to the scene; the same holds for a box.
  Control(rect, style).Write(text, {0, 0.5f});
}

void DebugGui::Box(const GuiRect& rect, const std::string& caption, const GuiStyle& style) {
  const Control control(rect, style);
  ImGui::GetWindowDrawList()->AddRectFilled(control.min, control.max, kBoxColor, ImGui::GetStyle().FrameRounding);
  control.Write(caption, {0.5f, 0});
}

bool DebugGui::TextField(const GuiRect& rect, std::string& text, const GuiStyle& style) {
  const Control control(rect, style);
  pass.controls.push_back(control.Shown());
  // ImGui edits in place and does not grow the buffer. One pass can add up to 4095 bytes, as the
  // last is kept for the closing zero.
  std::string buffer = text + std::string(kRoomToType, '\0');
  ImGui::SetNextItemWidth(rect.width);
  // ImGui derives a field's height from its font and padding: a rectangle 60 high with a font of
  // 40 needs 10 above and below.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {kFieldMargin, std::max(rect.height - ImGui::GetFontSize(), 0.0f) / 2});
  const bool changed = ImGui::InputText("##field", buffer.data(), buffer.size());
  ImGui::PopStyleVar();
  if (ImGui::IsItemActive()) pass.typingAt = control.Shown();
  // The rest of the buffer is padding, so the text ends at the first zero.
  if (changed) text = buffer.substr(0, buffer.find('\0'));
  return changed;
}

void DebugGui::ScrollView(const GuiRect& rect, Vec2& scroll, Vec2 contentSize, const Action& content) {
  const Control control(rect, {});
  // A child window would inherit the scale.
  ImGui::SetWindowFontScale(1);
  // The whole view counts as a control, so presses between the controls inside it are also kept
  // from the scene.
  pass.controls.push_back(control.Shown());
  ImGui::SetNextWindowContentSize({contentSize.x, contentSize.y});
  ImGui::BeginChild("view", control.size, false, contentSize.x > rect.width ? ImGuiWindowFlags_HorizontalScrollbar : 0);

  // A position other than the one last reported is the caller's own wish.
  ImGuiStorage& reported = *ImGui::GetStateStorage();
  const ImGuiID x = ImGui::GetID("x");
  const ImGuiID y = ImGui::GetID("y");
  // If 120 was reported and the caller now holds 300, the view moves to 300. If it still holds
  // 120, it receives the present position, such as 135 after a turn of the wheel.
  if (scroll != Vec2{reported.GetFloat(x), reported.GetFloat(y)}) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  } else {
    scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  }
  reported.SetFloat(x, scroll.x);
  reported.SetFloat(y, scroll.y);

  Guarded("the debug GUI", [&] { Call(content); });
  // Due whatever `BeginChild` returned, which is why its result is not looked at.
  ImGui::EndChild();
}

}  // namespace engine
