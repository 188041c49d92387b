/*
 * Builds the lobby's backdrop in the units of a 1080 by 1920 drawing, and FitRoom scales the whole
 * to the screen's width. The parts are added from back to front: ceiling, walls, decorations,
 * dust, heroine, then the dusk and the floor. Decorations start hidden and the heroine has no
 * outfit yet. Their references go into LobbyUIComponent, whose CheckLobbyCollectItem shows what
 * the player owns, so the room must be built before that runs.
 */
#include "screens/lobby/lobby_room_layout.h"

#include "engine/graphics/sprite_lookup.h"
#include "engine/motion/tween.h"
#include "framework/theme/theme.h"
#include "screens/lobby/lobby_ui_component.h"

namespace {

using namespace theme;

constexpr Vec2 kRoomSize{1080, 1920};
constexpr Color kCeiling = Color::Hex(0x5E4039);
constexpr Color kFloorShadow = Color::Hex(0x221B33);

// Positions in the room are measured as in its drawing: from the top left, y down.
struct Decoration {
  const char* picture;
  Vec2 point;  // where it stands, or hangs from
  // Side of the square picture. For a hanging decoration it also sets the pace and width of the
  // swing.
  float size;
  bool hangs = false;
};

// In the order of their items.
constexpr Decoration kDecorations[]{
    {"deco_lanterns", {880, 190}, 290, true}, {"deco_geranium", {975, 980}, 170},    {"deco_cat", {245, 1184}, 220},
    {"deco_radio", {100, 910}, 160},          {"deco_ship", {265, 912}, 175},        {"deco_clock", {262, 648}, 200},
    {"deco_telescope", {845, 980}, 165},      {"deco_chime", {975, 432}, 190, true},
};

// Dust in the light of the window and the door.
constexpr Vec2 kMotes[]{{820, 600}, {960, 760}, {790, 860}, {330, 520}, {230, 780}, {700, 420}, {1010, 1040}};

// Shows the room at the screen's whole width. A tall screen gets more ceiling and floor, a wide one loses some.
class FitRoom : public Component {
  void OnBeforeLayout() override {
    const Vec2 screen = Object().Parent()->Size();
    const float scale = screen.x / kRoomSize.x;
    const float spare = screen.y - kRoomSize.y * scale;
    Object().SetScale(scale);
    // At 1080 by 2400 the scale is 1 and 480 units are spare: the room moves down 172.8, leaving
    // 307.2 below. At 1080 by 1620 it moves up 126, so 126 units are lost at the top and 174 at
    // the bottom.
    Object().SetAnchoredPosition({0, -spare * (spare > 0 ? 0.36f : 0.42f)});
  }
};

Place InRoom(Vec2 point, Vec2 size, Vec2 pivot = Anchor::Center) {
  // The layout's y axis points up, so a drawing's y of 910 becomes -910 from the top left corner.
  return {Anchor::TopLeft, Anchor::TopLeft, pivot, {point.x, -point.y}, size};
}

void ToAndFro(const Tween& tween) { tween.SetEase(Ease::InOutSine).SetLoops(Tween::kForever, LoopType::Yoyo); }

void Sway(SceneObject& object, float degrees, float seconds) {
  // Starting at one extreme lets the yoyo swing evenly about the upright position.
  object.SetRotation(-degrees);
  ToAndFro(tween::Rotate(object, degrees, seconds));
}

void AddDecorations(LobbyUIComponent& lobby, SceneObject& room) {
  for (const Decoration& decoration : kDecorations) {
    const Place place =
        InRoom(decoration.point, {decoration.size, decoration.size}, decoration.hangs ? Anchor::Top : Anchor::Bottom);
    SceneObject& object = AtlasPicture(room, decoration.picture, decoration.picture, place)->Object();
    // Larger things swing less and more slowly: the lanterns, size 290, turn about 1.4 degrees in
    // 2.9 seconds, the chime, size 190, about 2.1 degrees in 1.9.
    if (decoration.hangs) Sway(object, 400 / decoration.size, decoration.size / 100);
    object.SetActive(false);
    lobby.lobbyCollectItem.push_back(object);
  }
}

void AddMotes(SceneObject& room) {
  for (float order = 0; const Vec2 point : kMotes) {
    // `order` spreads the motes so that they don't pulse together. The first is 26 units wide and
    // fades in over 1.5 seconds at once; the seventh is 50 wide, takes 2.88 seconds and waits 2.4.
    const float size = 26 + 4 * order;
    Image& mote = *AtlasPicture(room, "Mote", "fx_twinkle", InRoom(point, {size, size}));
    mote.SetAlpha(0);
    ToAndFro(tween::Fade(mote, 0.85f, 1.5f + 0.23f * order).SetDelay(0.4f * order));
    // Relative, so (10, 36) is a drift from the mote's own place. Otherwise the motes would all
    // head for one point.
    ToAndFro(tween::MoveAnchored(mote.Object(), {10, 36}, 4.5f + 0.5f * order).SetRelative());
    ++order;
  }
}

void AddHeroine(LobbyUIComponent& lobby, SceneObject& room) {
  constexpr float kScale = 0.76f;
  constexpr float kBodyCentre = 880;  // above the hem
  constexpr float kNeck = 620;        // above the body's centre
  constexpr float kFaceCentre = 800;  // likewise

  SceneObject& heroine = room.AddChild("Heroine", InRoom({565, 1930}, {}));
  heroine.SetScale(kScale);
  // The target is an absolute scale, so it has to include kScale.
  ToAndFro(tween::Scale(heroine, {kScale * 1.002f, kScale * 1.006f}, 2.1f));
  lobby.lobbyCharacterImage = Picture(heroine, "Body", Place::Centered({}));
  lobby.faceRootTr = heroine.AddChild("Neck", Place::Centered({}));
  // The face hangs 180 units above the neck and is its child, so swaying the neck tilts the head
  // about that point.
  lobby.faceImage = Picture(*lobby.faceRootTr, "Face", Place::Centered({520, 600}, {0, kFaceCentre - kNeck}));
  Sway(*lobby.faceRootTr, 1.1f, 3.4f);

  for (int outfit = 0; outfit < LobbyUIComponent::kOutfitCount; ++outfit) {
    lobby.lobbyCharacterSprite[outfit] = FindSprite(fmt::format("lobby_body_{}", outfit));
    lobby.faceSprite[outfit] = FindSprite(fmt::format("lobby_face_{}", outfit));
    lobby.bodyRootVec[outfit] = {0, kBodyCentre};
    lobby.faceRootVec[outfit] = {0, kBodyCentre + kNeck};
  }
}

}  // namespace

void BuildLobbyRoom(LobbyUIComponent& lobby) {
  SceneObject& room = lobby.Object().AddChild("Room", Place::At(Anchor::Top, {}, kRoomSize));
  room.Add<FitRoom>();
  // The strip reaches 400 units above the room and 2 into it, where the walls cover the overlap
  // and no seam shows.
  room.AddChild("Ceiling", Place::TopStrip(402, {.top = -400})).Add<Image>(kCeiling);
  AtlasPicture(room, "Walls", "lobby_room", Place::Fill(), SpriteFit::Stretch);
  AddDecorations(lobby, room);
  AddMotes(room);
  AddHeroine(lobby, room);
  Scrim(room, "Dusk", Place::BottomStrip(520), kFloorShadow.WithAlpha(0), kFloorShadow);
  room.AddChild("Floor", Place::BottomStrip(602, {.bottom = -600})).Add<Image>(kFloorShadow);
}
