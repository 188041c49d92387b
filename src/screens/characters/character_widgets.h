// The pieces that the layouts of the bag and of the profiles share.
#pragma once

#include <array>

#include "framework/theme/theme.h"

namespace theme {

struct CastLook {
  const char* name;  // of the objects that stand for the character
  const char* bust;
  const char* sticker;
  Color tint;
};

// By character number: the heroine, then the four leads.
inline constexpr std::array<CastLook, 5> kCast = {{{"Nara", "profile_nara", "cha_sticker_1", Color::Hex(0xF9C6C0)},
                                                   {"Ilan", "profile_ilan", "cha_sticker_2", Color::Hex(0xB4C3EE)},
                                                   {"Teo", "profile_teo", "cha_sticker_3", Color::Hex(0xA5DDD2)},
                                                   {"Soren", "profile_soren", "cha_sticker_4", Color::Hex(0xCDBBE8)},
                                                   {"Jun", "profile_jun", "cha_sticker_5", Color::Hex(0xFFDB9C)}}};
inline constexpr int kLeadCount = 4;

struct AffectionGauge {
  Ref<Image> heart;
  Ref<Image> bar;
};
// A heart on a dark disc as high as `place`, with a bar running out of it.
AffectionGauge Gauge(SceneObject& parent, const Place& place);

// A grey button that turns gold while it has gems to give. Its `text` is the amount.
struct GemButton {
  Ref<UiButton> button;
  Ref<SceneObject> rewardable;
  Ref<Text> lockedText;
};
GemButton RewardButton(SceneObject& parent, const Place& place);

}  // namespace theme
