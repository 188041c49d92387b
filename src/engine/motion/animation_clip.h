// An animation read from a text file: pictures to add, keyed properties and timed events.
//
//   length 1.2                                  # seconds
//   loop
//   layer glow Effect/glow                      # a picture under the animated object; later layers are in front
//   glow alpha 0:0 0.4:1 1.2:0 ease=InOutSine   # a layer, a child's name, or "." for the object itself
//   event 0.4 PlayEffectSound efm_bell
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motion/ease.h"
#include "engine/scene/ref.h"

inline namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string name;
  std::string argument;
};

struct AnimationClip {
  using Ptr = std::shared_ptr<const AnimationClip>;

  enum class Property { X, Y, Scale, ScaleX, ScaleY, Rotation, Alpha, Width, Height, Sprite };

  struct Layer {
    std::string name;
    std::string sprite;
  };

  struct Keyframe {
    float time = 0;
    float value = 0;
    std::string sprite;
  };

  struct Track {
    std::string target;
    Property property = Property::X;
    Ease ease = Ease::Linear;
    std::vector<Keyframe> keys;  // at least one, in time order

    // The last key that has been reached, or the first.
    const Keyframe& KeyAt(float time) const;
    float ValueAt(float time) const;
  };

  // A malformed line is logged, under `fileName` and its number, and left out.
  static Ptr Parse(std::string_view text, std::string_view fileName);
  // Animations/NAME.clip among the built-in assets, or none.
  static Ptr Load(std::string_view name);
  static void LoadAsync(std::string_view name, const Owner& owner, std::function<void(Ptr)> done);

  float length = 0;
  bool loop = false;
  std::vector<Layer> layers;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // in time order, none after `length`
};

}  // namespace engine
