// The stage's camera commands. There is no real camera: its layers are moved and scaled.
#include <array>

#include "data/save/data_manager.h"
#include "engine/scene/scene_object.h"
#include "story/vn/character_image.h"
#include "story/vn/vn_image_ui_component.h"

namespace {

// By the step of a command's value. A step that is not listed counts as 0.
constexpr std::array<Vec2, 5> kMoveTargets{{{0, 0}, {0, -200}, {0, 200}, {200, 0}, {-200, 0}}};
// Picked by AtStep, so the bounds check there lets a table grow or shrink without a change to the
// commands.
constexpr std::array<float, 3> kShakeStrengths{10, 20, 30};
constexpr std::array<float, 3> kPunchAmounts{0.1f, 0.2f, 0.3f};

constexpr int kShakeVibrato = 50;
// Compared exactly with a saved scale. The scales of ZoomStepOf run from 1 to 1.8, so none of them
// can be mistaken for it.
constexpr float kNoSavedZoom = -1;

template <class T, std::size_t N>
T AtStep(const std::array<T, N>& values, int step) {
  // An unlisted step falls back to the first entry: step 7 shakes with strength 10, and a move
  // with step 7 goes to {0, 0}.
  return values.at(step >= 0 && step < std::ssize(values) ? step : 0);
}

bool TakesFigures(Parameter param) { return param == Parameter::Camera || param == Parameter::Character; }

}  // namespace

// True means that the row held a camera command, even if its parameter reached no layer. With Move
// and "3,0.5" the backgrounds and the figures' layer go to {200, 0} in half a second.
bool VnImageUIComponent::RunCameraCommand(const ChatData& row) {
  const auto [step, seconds] = stage::CameraValue::Read(row.value1);
  switch (row.command1) {
    case Command::Move:
      Move(row.param1, AtStep(kMoveTargets, step), seconds);
      return true;
    case Command::Shake:
      Shake(row.param1, AtStep(kShakeStrengths, step), seconds);
      return true;
    case Command::Zoom:
      Zoom(row.param1, stage::ZoomStepOf(step), seconds);
      return true;
    case Command::PunchScale:
      PunchScale(row.param1, AtStep(kPunchAmounts, step), seconds);
      return true;
    default:
      return false;
  }
}

// Camera yields three layers while a figure is shown and the two backgrounds otherwise. Character
// yields one layer or none, so callers must cope with an empty list.
std::vector<Ref<SceneObject>> VnImageUIComponent::Layers(Parameter param) const {
  std::vector<Ref<SceneObject>> layers;
  if (param == Parameter::Camera || param == Parameter::VnBackground)
    layers = {underCharacterBackgroundParent, overCharacterBackgroundParent};
  if (TakesFigures(param) && !ShownFigures().empty()) layers.push_back(characterParent);
  return layers;
}

// The poses sit inside the figures. Shaking or punching them leaves the position and scale of
// characterParent to Move and Zoom.
std::vector<Ref<SceneObject>> VnImageUIComponent::Poses(Parameter param) const {
  std::vector<Ref<SceneObject>> poses;
  if (!TakesFigures(param)) return poses;
  for (const Ref<CharacterImage>& figure : ShownFigures()) poses.push_back(figure->pose);
  return poses;
}

void VnImageUIComponent::MoveLayer(SceneObject& layer, Vec2 position, float seconds) {
  // The map keeps the handle of the layer's latest move. The new tween takes its place and the old
  // one is stopped, so two moves don't pull at one layer.
  std::exchange(layerMoves[&layer], tween::Move(layer, position, seconds)).Kill();
}

void VnImageUIComponent::Move(Parameter param, Vec2 position, float seconds) {
  // Other parameters do nothing here, though RunCameraCommand still answers true for them.
  if (param != Parameter::Camera) return;
  for (const Ref<SceneObject>& layer : Layers(param)) MoveLayer(*layer, position, seconds);
}

void VnImageUIComponent::Shake(Parameter param, float strength, float seconds) {
  for (const Ref<SceneObject>& pose : Poses(param)) {
    // Finishing the previous shake or punch first lets the new one start from the pose's rest.
    tween::Kill(pose, true);
    tween::Shake(*pose, strength, seconds, kShakeVibrato);
  }
  for (const Ref<SceneObject>& layer : Layers(param)) {
    // The figures were already shaken through their poses; shaking their layer too would add up.
    if (layer == characterParent) continue;
    tween::Kill(layer);
    // A stopped shake can leave the layer off centre, so it starts again from the origin. This
    // also gives up an earlier camera move.
    layer->SetLocalPosition({});
    // Stored as a move, so that the next MoveLayer ends the shake.
    layerMoves[layer.Get()] = tween::Shake(*layer, strength, seconds, kShakeVibrato);
  }
}

void VnImageUIComponent::Zoom(Parameter param, stage::ZoomStep step, float seconds) {
  // Saved before the tweens run, so a restore gets the final zoom even if the animation is cut
  // short.
  stage::SaveZoom(param, step);
  for (const Ref<SceneObject>& layer : Layers(param)) {
    // The figures' layer also shifts vertically as it grows: step 2 scales it to 1.4 and brings it
    // to y = -150. The backgrounds just scale.
    if (layer == characterParent) MoveLayer(*layer, {0, step.y}, seconds);
    std::exchange(layerZooms[layer.Get()], tween::Scale(*layer, step.scale, seconds)).Kill();
  }
}

// A punch swings about the scale that it finds, so whatever is still scaling is run to its end first.
void VnImageUIComponent::PunchScale(Parameter param, float amount, float seconds) {
  const auto punch = [&](SceneObject& object) { return tween::PunchScale(object, {amount, amount}, seconds, 0, 0); };
  for (const Ref<SceneObject>& pose : Poses(param)) {
    tween::Kill(pose, true);
    punch(*pose);
  }
  for (const Ref<SceneObject>& layer : Layers(param)) {
    // The figures' layer is skipped because its poses have been punched. The handle goes into
    // layerZooms, where a later Zoom finds and stops it.
    if (layer != characterParent) std::exchange(layerZooms[layer.Get()], punch(*layer)).Kill(true);
  }
}

// Touches the scene but not the save, so RestoreZoom can still bring the zoom back. The
// backgrounds keep their position.
void VnImageUIComponent::ResetLayers() {
  for (const auto& layer : {underCharacterBackgroundParent, overCharacterBackgroundParent, characterParent}) {
    tween::Kill(layer);
    layer->SetScale(1);
  }
  characterParent->SetLocalPosition({});
}

void VnImageUIComponent::ResetZoomScale() {
  // Tweens go first, since one still running would write over the values set below.
  for (const auto& layer : {underCharacterBackgroundParent, overCharacterBackgroundParent, characterParent})
    tween::Kill(layer);
  stage::ResetSavedZoom();
  characterParent->SetScale(1);
  characterParent->SetLocalPosition({});
}

void VnImageUIComponent::ResetDotweenEvent() {
  ResetZoomScale();
  // ResetZoomScale has already stopped the tweens of these layers, so the position holds.
  for (const Ref<SceneObject>& layer : Layers(Parameter::VnBackground)) layer->SetLocalPosition({});
}

// A layer takes its own saved scale; only without one does it take the camera's.
void VnImageUIComponent::RestoreZoom() {
  const DataManager& save = *DataManager::Ins();
  // The order matters, as later scales overwrite earlier ones. With camera 1.4, no character zoom
  // and background 1.2, the figures end at 1.4 and the backgrounds at 1.2.
  for (const int zoom : {stage::kCameraZoom, stage::kCharacterZoom, stage::kBackgroundZoom}) {
    const float scale = save.GetSkipZoomScale(zoom);
    if (scale == kNoSavedZoom) continue;
    if (zoom != stage::kBackgroundZoom) {
      characterParent->SetScale(scale);
      // Camera and character zooms share one saved height, that of whichever was saved last.
      characterParent->SetLocalPosition({0, save.SkipZoomYpos()});
    }
    if (zoom == stage::kCharacterZoom) continue;
    for (const Ref<SceneObject>& layer : Layers(Parameter::VnBackground)) layer->SetScale(scale);
  }
}
