// How the script's stage commands are read, for playing a row and for skipping it alike.
#pragma once

#include <string_view>

#include "data/tables/script_vocabulary.h"

namespace stage {

inline constexpr int kSlotCount = 3;
inline constexpr int kLeftSlot = 0, kRightSlot = 1, kCenterSlot = 2;
inline constexpr int kEmptySlot = -1;  // in place of a saved portrait

constexpr int SlotOf(Parameter param) {
  return param == Parameter::Left ? kLeftSlot : param == Parameter::Right ? kRightSlot : kCenterSlot;
}

// The value "step,seconds" of a camera command. What cannot be read is 0.
struct CameraValue {
  static CameraValue Read(std::string_view value);

  int step = 0;
  float seconds = 0;
};

struct ZoomStep {
  float scale = 1;
  float y = 0;  // of the character layer
};

// A step that does not exist means no zoom.
ZoomStep ZoomStepOf(int step);

// The three saved zoom scales.
inline constexpr int kCameraZoom = 0, kCharacterZoom = 1, kBackgroundZoom = 2;
void SaveZoom(Parameter param, ZoomStep step);
void ResetSavedZoom();

}  // namespace stage
