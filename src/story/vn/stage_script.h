// The rules of the script that playing a row and skipping it have in common.
#pragma once

#include <string_view>

#include "data/tables/chat_data.h"

namespace qirn::ui {
class ChatUIComponent;
}

namespace stage {

inline constexpr int kSlotCount = 3;
inline constexpr int kLeftSlot = 0, kRightSlot = 1, kCenterSlot = 2;
inline constexpr int kEmptySlot = -1;  // in place of a saved portrait

constexpr int SlotOf(Parameter param) {
  return param == Parameter::Left ? kLeftSlot : param == Parameter::Right ? kRightSlot : kCenterSlot;
}

constexpr bool MovesFigures(Command command) {
  return command == Command::In || command == Command::Move || command == Command::Out;
}

// Whether the row lights its character's figure and dims the others.
bool NamesSpeaker(const ChatData& row);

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

bool IsCurrentRow(int rowId);
// For what ends a row after a while: by then the player may have left that row, and the next one is not to be cut
// short.
void LeaveRow(qirn::ui::ChatUIComponent& player, int rowId);

}  // namespace stage
