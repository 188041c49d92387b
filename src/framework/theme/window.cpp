#include "framework/theme/window.h"

#include "engine/ui/mask.h"

namespace theme {
namespace {

constexpr Gradient kHeaderBlend{Color::Hex(0x354A8A), Color::Hex(0x222C59)};
constexpr Vec2 kCloseSize{88, 88};

Frame BareFrame(SceneObject& parent, std::string name) {
  SceneObject& root = parent.AddChild(std::move(name));
  root.SetActive(false);
  const Ref<CanvasGroup> group = root.Add<CanvasGroup>();
  Backdrop(root);
  return {.root = root, .group = group};
}

// A rounded plate cut off at the bottom, so that only its top corners are round.
SceneObject& Header(Frame& frame, float radius, const Wording& title) {
  SceneObject& header = frame.panel->AddChild("Header", Place::TopStrip(kHeaderHeight));
  // Wider than the band, since a mask cuts at whole pixels and would let a hairline of paper show beside it.
  SceneObject& clip = header.AddChild("Clip", Place::Fill({.left = -kGap, .right = -kGap}));
  clip.Add<Mask>();
  Panel(clip, "Band", Place::Fill({.left = kGap, .right = kGap, .bottom = -radius}),
        {.radius = radius, .gradient = kHeaderBlend});
  Scrim(header, "Trim", Place::BottomStrip(6), kLantern, kBrass);
  frame.title = Label(header, "Heading", title, Place::Fill({130, 130, 10, 16}), kTitle);
  return header;
}

}  // namespace

Frame WindowFrame(SceneObject& parent, std::string name, const WindowOptions& options) {
  Frame frame = BareFrame(parent, std::move(name));
  // The paper starts under the header, or its light edge would show around the header's corners.
  frame.panel = frame.root->AddChild("Panel", Place::Centered(options.size));
  Panel(*frame.panel, "Paper", Place::Fill({.top = kWindowRadius}), kWindowPlate);
  SceneObject& header = Header(frame, kWindowRadius, options.title);
  if (options.closable)
    frame.close = IconButton(header, "Close", "close", Place::At(Anchor::Right, {-26, 3}, kCloseSize));
  return frame;
}

Frame PageFrame(SceneObject& parent, std::string name, const Wording& title) {
  Frame frame = BareFrame(parent, std::move(name));
  frame.root->AddChild("UnderTitleBar", Place::TopStrip(kTitleBarHeight)).Add<Image>(kNight);
  frame.panel = frame.root->AddChild("Panel", Place::Fill({.top = kTitleBarHeight}));
  Scrim(*frame.panel, "Paper", Place::Fill(), kPaper, Color::Hex(0xFBE9D8));
  SceneObject& header = Header(frame, 1, title);
  frame.close = IconButton(header, "Close", "back", Place::At(Anchor::Left, {26, 3}, kCloseSize));
  return frame;
}

Ref<Text> TitleOf(const Component& screen) { return screen.Object().Find("Heading")->Get<Text>(); }

}  // namespace theme
