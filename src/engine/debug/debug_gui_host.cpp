/*
 * Runs ImGui as an object in the engine's scene. Pointer handlers queue events, and `OnUpdate`
 * feeds them and the keyboard's to ImGui one at a time, with a full pass over the components after
 * each, then makes one more pass for the frame itself. The triangles of that last pass are kept
 * for `Draw`. Components enrol in a `Roster`, which creates the host when there is something to
 * run and destroys it when nothing is left.
 */
#include "engine/debug/debug_gui_host.h"

#include <imgui.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/draw_state.h"
#include "engine/os/time.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "engine/ui/input.h"

inline namespace engine {
namespace {

using Type = InputEvent::Type;

// ImGui insists that time passes between two of its frames.
constexpr float kInstant = 1e-4f;

// The constructor enters these pairs in ImGui's key map, so that `Feed` can set `KeysDown` by the
// engine's own key numbers.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {{ImGuiKey_Enter, Key::Enter},         {ImGuiKey_Escape, Key::Escape},
                                              {ImGuiKey_Backspace, Key::Backspace}, {ImGuiKey_Delete, Key::Delete},
                                              {ImGuiKey_LeftArrow, Key::Left},      {ImGuiKey_RightArrow, Key::Right},
                                              {ImGuiKey_Home, Key::Home},           {ImGuiKey_End, Key::End}};

// Keeps a host in front of the scene for as long as there are components to run.
struct Roster : Tracked {
  std::vector<Ref<DebugGuiComponent>> components;
  Ref<SceneObject> host;

  Roster() { Engine::Current().onFrame.Add(this, &Roster::KeepHost); }

  void KeepHost() {
    // Components do not sign off when they go, so their empty references are swept out here.
    std::erase_if(components, [](const auto& component) { return !component; });
    if (components.empty()) {
      if (host) host->Destroy();
    } else if (!host) {
      host = Scene::Root().AddChild("DebugGui");
      host->Add<DebugGuiHost>();
      host->Wake();
    } else if (Scene::Root().Children().back().get() != host.Get()) {
      // Objects added to the root after the host would otherwise lie in front of it.
      host->BringToFront();
    }
  }
};

// Screen space has y up and the GUI y down; the same flip leads either way.
Vec2 Flipped(Vec2 point) { return {point.x, Engine::Current().CanvasSize().y - point.y}; }

std::shared_ptr<Texture> BuildFont(ImFontAtlas& fonts) {
  ImFontConfig config;
  config.OversampleH = 1;
  config.SizePixels = DebugGuiHost::kFontSize;
  const std::filesystem::path file = FontLibrary::LatinFile();
  // ImGui asserts on a font file it cannot load, so a missing one is replaced by its built-in
  // font.
  std::filesystem::exists(file) ? fonts.AddFontFromFileTTF(file.c_str(), config.SizePixels, &config)
                                : fonts.AddFontDefault(&config);
  // Must be set before the pixels are fetched, because that call builds the atlas. The gap keeps
  // scaled glyphs from picking up the edges of their neighbours.
  fonts.TexGlyphPadding = 2;
  unsigned char* rgba = nullptr;
  int width = 0, height = 0;
  fonts.GetTexDataAsRGBA32(&rgba, &width, &height);
  Bitmap bitmap(width, height);
  // The atlas owns `rgba`, hence the copy. It counts on `Pixel` being four bytes in the same RGBA
  // order.
  std::memcpy(bitmap.pixels.data(), rgba, bitmap.pixels.size() * sizeof(Pixel));
  auto texture = std::make_shared<Texture>(width, height);
  texture->Write(0, 0, std::move(bitmap));
  return texture;
}

void Feed(const InputEvent& event) {
  ImGuiIO& io = ImGui::GetIO();
  if (event.type == Type::Text) {
    io.AddInputCharactersUTF8(event.text.c_str());
  } else if (event.type == Type::KeyDown && event.key == Key::Paste) {
    // A paste arrives as if it were typed, at the cursor of the active field.
    io.AddInputCharactersUTF8(Engine::Current().GetDisplay().Clipboard().c_str());
  } else if (event.type == Type::KeyDown || event.type == Type::KeyUp) {
    // The key stays down for ImGui until its `KeyUp` is fed.
    io.KeysDown[static_cast<int>(event.key)] = event.type == Type::KeyDown;
  } else if (event.type != Type::Composition) {
    // What remains are pointer events, which `Queue` has already flipped to y down.
    io.MousePos = {event.pixel.x, event.pixel.y};
    io.MouseWheel = event.wheel;
    // A move or a turn of the wheel leaves the button as it was, so a scroll bar stays held during
    // a drag.
    if (event.type == Type::PointerDown || event.type == Type::PointerUp)
      io.MouseDown[0] = event.type == Type::PointerDown;
  }
}

}  // namespace

// Enrolling in the base constructor spares subclasses the call. Whether the component is enabled
// and active is asked anew on each pass.
DebugGuiComponent::DebugGuiComponent() { DebugGuiHost::Enrol(*this); }

void DebugGuiHost::Enrol(DebugGuiComponent& component) { Local<Roster>().components.emplace_back(component); }

DebugGuiHost::DebugGuiHost() : context(ImGui::CreateContext()) {
  // ImGui works on whichever context is current, so this comes before any other call, here and in
  // `OnUpdate`.
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name ImGui saves no window settings to disk.
  io.IniFilename = nullptr;
  for (const auto& [theirs, ours] : kKeys) io.KeyMap[theirs] = static_cast<int>(ours);
  font = BuildFont(*io.Fonts);

  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowPadding = style.ItemSpacing = {0, 0};
  style.WindowBorderSize = 0;
  style.FrameRounding = 6;
  style.ScrollbarSize = 28;
  style.Colors[ImGuiCol_Button] = style.Colors[ImGuiCol_FrameBg] = {0.2f, 0.24f, 0.34f, 0.95f};
}

DebugGuiHost::~DebugGuiHost() { ImGui::DestroyContext(context); }

bool DebugGuiHost::IsHitAt(Vec2 screenPoint) const {
  // These are the rectangles of the latest pass, with y down, so the point is flipped before the
  // test.
  return std::ranges::any_of(pass.controls, [&](const Rect& rect) { return rect.Contains(Flipped(screenPoint)); });
}

void DebugGuiHost::Queue(Type type, Vec2 screenPoint, float wheel) {
  events.push_back({type, Flipped(screenPoint), wheel});
}

void DebugGuiHost::OnPointerDown(const Pointer& pointer) { Queue(Type::PointerDown, pointer.position); }

void DebugGuiHost::OnPointerUp(const Pointer& pointer) {
  // During a drag the release is left to `OnDragEnd`.
  if (!dragging) Queue(Type::PointerUp, pointer.position);
}

bool DebugGuiHost::OnDragBegin(const Pointer& /*pointer*/) { return dragging = true; }

// Moves are queued only during a drag, so ImGui does not follow a pointer that merely hovers.
void DebugGuiHost::OnDrag(const Pointer& pointer) { Queue(Type::PointerMove, pointer.position); }

void DebugGuiHost::OnDragEnd(const Pointer& pointer) {
  dragging = false;
  Queue(Type::PointerUp, pointer.position);
}

bool DebugGuiHost::OnWheel(float notches) {
  Queue(Type::Wheel, Input::PointerPosition(), notches);
  return true;
}

void DebugGuiHost::OnUpdate() {
  ImGui::SetCurrentContext(context);
  // Copied now, because each pass clears `pass`.
  const Rect wasTypingAt = pass.typingAt;
  // A press elsewhere ends the typing, although it belongs to the scene.
  if (!wasTypingAt.IsEmpty() && Input::PointerPressed() && events.empty()) {
    // After the flip this point lies left of the screen and one unit below it, so ImGui sees a
    // click on nothing and lets go of the field.
    Queue(Type::PointerDown, {-1, -1});
    Queue(Type::PointerUp, {-1, -1});
  }
  // Keys follow the pointer events, so a click that picks a field takes effect before the text
  // typed in the same frame.
  events.insert(events.end(), Input::KeyboardEvents().begin(), Input::KeyboardEvents().end());
  // ImGui samples its input once a frame, and would miss a press and a release that come together.
  for (const InputEvent& event : std::exchange(events, {})) {
    Feed(event);
    // A press and a release in one frame make three passes: two of 0.0001 s and the one below.
    // `OnGui` must therefore bear being called several times a frame.
    RunPass(kInstant);
  }
  RunPass(std::max(Time::RealDelta(), kInstant));
  // ImGui's draw data lasts only until its next frame begins, so the triangles are copied out
  // here.
  CollectTriangles();
  SyncTextInput(wasTypingAt);
}

void DebugGuiHost::RunPass(float seconds) {
  const Vec2 canvas = Engine::Current().CanvasSize();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {canvas.x, canvas.y};
  io.DeltaTime = seconds;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("Screen", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
  // Emptied for each pass, so that hits and typing reflect only the controls just declared.
  pass = {};
  DebugGui gui(pass);
  // Walks a copy, because `OnGui` may create a component, which enrols in the list at once.
  for (const Ref<DebugGuiComponent>& component : std::vector(Local<Roster>().components)) {
    if (!component || !component->IsEnabled() || !component->IsActiveInScene()) continue;
    // Two components may declare the same rectangle; the address keeps their controls apart.
    ImGui::PushID(component.Get());
    Guarded("the debug GUI", [&] { component->OnGui(gui); });
    ImGui::PopID();
  }
  ImGui::End();
  ImGui::Render();
}

void DebugGuiHost::CollectTriangles() {
  std::vector<Triangle> collected;
  const ImDrawData& data = *ImGui::GetDrawData();
  for (const ImDrawList* list : std::span(data.CmdLists, static_cast<size_t>(data.CmdListsCount))) {
    for (const ImDrawCmd& command : list->CmdBuffer) {
      const auto corner = [&](unsigned index) {
        // `IdxOffset` is where the command's indices begin: with an offset of 6, corner 2 reads
        // index 8, which names the vertex.
        const ImDrawVert& vertex = list->VtxBuffer[list->IdxBuffer[static_cast<int>(command.IdxOffset + index)]];
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        return Corner{{vertex.pos.x, vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, {color.x, color.y, color.z, color.w}};
      };
      // ImGui gives a clip as left, top, right and bottom, not as a position and a size.
      const Rect clip{{command.ClipRect.x, command.ClipRect.y}, {command.ClipRect.z, command.ClipRect.w}};
      // Six indices give triangles at 0 and 3; an incomplete one at the end would be left out.
      for (unsigned i = 0; i + 2 < command.ElemCount; i += 3)
        collected.push_back({{corner(i), corner(i + 1), corner(i + 2)}, clip});
    }
  }
  Change(triangles, collected);
}

void DebugGuiHost::SyncTextInput(const Rect& wasTypingAt) const {
  // The display is told only when the active field changes. Going from one field to another starts
  // the input again at the new place, without a stop between.
  if (pass.typingAt == wasTypingAt) return;
  Engine& running = Engine::Current();
  if (!pass.typingAt.IsEmpty()) {
    running.GetDisplay().StartTextInput(
        running.CanvasToPixels().Bounds({Flipped(pass.typingAt.min), Flipped(pass.typingAt.max)}));
  } else if (!Input::Selected()) {
    // Left on while something in the scene is selected, as that may be taking text.
    running.GetDisplay().StopTextInput();
  }
}

void DebugGuiHost::Draw(DrawList& list, const DrawState& state) {
  // Turns y up again from the top left corner: the GUI's (10, 20) becomes 10 right of that corner
  // and 20 below it, and only then goes to pixels.
  const Transform toPixels = state.toPixels * Transform{{1, 0}, {0, -1}, state.rect.At(Anchor::TopLeft)};
  for (const auto& [corners, clip] : triangles) {
    Polygon polygon{corners[0], corners[1], corners[2]};
    polygon.Map(toPixels);
    // The clip takes the same way as the corners, then is narrowed to what the scene lets this
    // object show.
    list.AddPolygon(polygon, font.get(), toPixels.Bounds(clip).Intersect(state.clip));
  }
}

}  // namespace engine
