/*
 * Turns the text of script rows into camera steps and zooms, and keeps the zoom in the save.
 * CameraValue::Read supplies the step that ZoomStepOf maps to a scale and height, and SaveZoom
 * stores those. IsCurrentRow compares against the saved row id, which is how LeaveRow ignores late
 * calls.
 */
#include "story/vn/stage_script.h"

#include <array>

#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "story/chat/chat_ui_component.h"

namespace stage {

bool NamesSpeaker(const ChatData& row) {
  constexpr int kKeepHighlight = 1;  // in place of a portrait code
  if (row.thumbnail == kKeepHighlight || !IsVnNode(row.type)) return false;
  return row.type == NodeType::VnTalkBox || row.type == NodeType::VnCharacter || IsChoiceNode(row.type);
}

CameraValue CameraValue::Read(std::string_view value) {
  const std::vector<std::string> parts = Split(value, ',');
  // "2,0.5" gives step 2 and half a second, "2,x" gives step 2 and 0 seconds, and "2" alone gives
  // 0 for both.
  const std::optional<int> step = parts.size() == 2 ? ParseInt(parts[0]) : std::nullopt;
  if (!step) return {};
  return {*step, ParseFloat(parts[1]).value_or(0)};
}

ZoomStep ZoomStepOf(int step) {
  constexpr std::array<ZoomStep, 4> kSteps{{{1, 0}, {1.2f, -70}, {1.4f, -150}, {1.8f, -350}}};
  return step >= 0 && step < std::ssize(kSteps) ? kSteps.at(step) : ZoomStep{};
}

void SaveZoom(Parameter param, ZoomStep step) {
  DataManager& save = *DataManager::Ins();
  if (param == Parameter::VnBackground) save.SetSkipZoomScale(kBackgroundZoom, step.scale);
  // The height belongs to the figures' layer, so a background zoom must not overwrite it.
  if (param != Parameter::Camera && param != Parameter::Character) return;
  save.SetSkipZoomScale(param == Parameter::Camera ? kCameraZoom : kCharacterZoom, step.scale);
  save.SetSkipZoomYpos(step.y);
}

void ResetSavedZoom() {
  DataManager& save = *DataManager::Ins();
  for (const int zoom : {kCameraZoom, kCharacterZoom, kBackgroundZoom}) save.SetSkipZoomScale(zoom, 1);
  save.SetSkipZoomYpos(0);
}

bool IsCurrentRow(int rowId) { return DataManager::Ins()->Id() == rowId; }

void LeaveRow(qirn::ui::ChatUIComponent& player, int rowId) {
  if (IsCurrentRow(rowId)) player.ContinueToNextIdProc();
}

}  // namespace stage
