/*
 * Applies a clip to a live object and takes it off again. The constructor looks up the sprites,
 * adds a child for each layer and then binds the tracks; Show writes sampled values through the
 * bindings, and Undo runs the restorers and removes the layers. The order counts: a layer takes
 * its size from its sprite, and tracks look for their target among the layers first. Bindings
 * point into the clip's own tracks, which stay valid because the playback shares ownership of the
 * clip.
 */
#include "engine/motion/clip_playback.h"

#include "engine/graphics/sprite_lookup.h"
#include "engine/os/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

inline namespace engine {
namespace {

using Property = AnimationClip::Property;

// A picture with nothing under it fades by its colour; anything else needs a group.
Ref<Image> LonePicture(const SceneObject& object) {
  return object.Children().empty() && !object.Get<CanvasGroup>() ? object.Get<Image>() : nullptr;
}

float GetAlpha(const SceneObject& object) {
  if (const Ref<Image> image = LonePicture(object)) return image->GetColor().a;
  const Ref<CanvasGroup> group = object.Get<CanvasGroup>();
  // Without a group the object counts as fully opaque.
  return group ? group->Alpha() : 1;
}

void SetAlpha(SceneObject& object, float alpha) {
  if (const Ref<Image> image = LonePicture(object)) return image->SetAlpha(alpha);
  const Ref<CanvasGroup> group = object.Get<CanvasGroup>();
  (group ? *group : object.Add<CanvasGroup>()).SetAlpha(alpha);
}

void SetNumber(SceneObject& object, Property property, float value) {
  switch (property) {
    case Property::X:
      // The other axis is read back from the object, so an X track and a Y track on one target do
      // not overwrite each other. ScaleX and ScaleY work the same way.
      return object.SetAnchoredPosition({value, object.AnchoredPosition().y});
    case Property::Y:
      return object.SetAnchoredPosition({object.AnchoredPosition().x, value});
    case Property::Scale:
      return object.SetScale(value);
    case Property::ScaleX:
      return object.SetScale({value, object.Scale().y});
    case Property::ScaleY:
      return object.SetScale({object.Scale().x, value});
    case Property::Rotation:
      return object.SetRotation(value);
    case Property::Alpha:
      // Back and elastic easings run past their end values, so an interpolated alpha can leave the
      // range.
      return SetAlpha(object, std::clamp(value, 0.0f, 1.0f));
    case Property::Width:
      return object.SetWidth(value);
    case Property::Height:
      return object.SetHeight(value);
    // Show sets sprites itself, as they have no number.
    case Property::Sprite:
      return;
  }
}

// Puts `property` back to what it is now.
Action Restorer(SceneObject& object, Property property) {
  SceneObject* target = &object;
  switch (property) {
    case Property::X:
    case Property::Y:
      // Saves both axes even when the track drives only one.
      return Tie(target, &SceneObject::SetAnchoredPosition, object.AnchoredPosition());
    case Property::Scale:
    case Property::ScaleX:
    case Property::ScaleY:
      return Tie(target, [target, scale = object.Scale()] { target->SetScale(scale); });
    case Property::Rotation:
      return Tie(target, &SceneObject::SetRotation, object.Rotation());
    case Property::Alpha:
      return Tie(target, [target, alpha = GetAlpha(object)] { SetAlpha(*target, alpha); });
    case Property::Width:
    case Property::Height:
      return Tie(target, &SceneObject::SetSizeDelta, object.SizeDelta());
    case Property::Sprite:
      break;
  }
  // Reached only for Sprite. Bind has already checked that the target has an Image.
  const Ref<Image> image = object.Get<Image>();
  return Tie(image, [image, sprite = image->GetSprite()] { image->SetSprite(sprite); });
}

}  // namespace

ClipPlayback::ClipPlayback(SceneObject& object, AnimationClip::Ptr played) : clip(std::move(played)) {
  FindSprites();
  for (const AnimationClip::Layer& layer : clip->layers) {
    // `at` finds an entry for every layer, because FindSprites has entered them all, including
    // those whose sprite does not exist.
    const Sprite& sprite = sprites.at(layer.sprite);
    SceneObject& child = object.AddChild(layer.name, Place::Centered(sprite.Size()));
    child.Add<Image>(sprite);
    layers[layer.name] = child;
  }
  for (const AnimationClip::Track& track : clip->tracks) Bind(object, track);
  object.Wake();
}

void ClipPlayback::FindSprites() {
  // try_emplace keeps one entry per name, so a sprite used by many keys is looked up, and warned
  // about, only once.
  for (const auto& layer : clip->layers) sprites.try_emplace(layer.sprite);
  for (const auto& track : clip->tracks) {
    if (track.property != Property::Sprite) continue;
    for (const auto& key : track.keys) sprites.try_emplace(key.sprite);
  }
  for (auto& [name, sprite] : sprites) {
    sprite = FindSprite(name);
    if (sprite) {
      sprite.Preload();
    } else {
      LogWarning("A clip names the sprite \"{}\", which does not exist", name);
    }
  }
}

void ClipPlayback::Bind(SceneObject& object, const AnimationClip::Track& track) {
  // A layer hides an existing child of the same name. It needs no restorer, since Undo destroys
  // it.
  if (const auto layer = layers.find(track.target); layer != layers.end()) {
    bindings.push_back({&track, layer->second});
    return;
  }
  const Ref<SceneObject> target = track.target == "." ? Ref<SceneObject>(object) : object.Find(track.target);
  // A sprite track needs an Image both to write to and to restore. A track that cannot be bound is
  // dropped, and the rest of the clip still plays.
  if (!target || (track.property == Property::Sprite && !target->Get<Image>())) {
    LogWarning("A clip on {} finds no \"{}\" to animate", object.Path(), track.target);
    return;
  }
  bindings.push_back({&track, target});
  // Restorers are made for all the tracks before the first Show, so two tracks on one property
  // save the same original value, and the order in which they are undone does not matter.
  restorers.push_back(Restorer(*target, track.property));
}

// Writes in track order, so of two tracks on the same property and target the later one wins.
void ClipPlayback::Show(float at) const {
  for (const auto& [track, target] : bindings) {
    // The target may have been destroyed since it was bound.
    if (!target) continue;
    if (track->property == Property::Sprite) {
      target->Get<Image>()->SetSprite(sprites.at(track->KeyAt(at).sprite));
    } else {
      SetNumber(*target, track->property, track->ValueAt(at));
    }
  }
}

void ClipPlayback::Undo() const {
  for (const Action& restore : restorers) restore();
  for (const auto& [name, layer] : layers) {
    if (!layer) continue;
    layer->SetActive(false);
    layer->Destroy();
  }
}

}  // namespace engine
