// The stage: a background with its effect, three figures and an illustration. What it shows is also kept in the save
// store, so that it can be rebuilt after a skip or a restart.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "story/vn/stage_script.h"
#include "story/vn/vn_component.h"

class CharacterImage;
class VNUIComponent;
namespace qirn::ui {
class BackGroundEffectUI;
}

class VnImageUIComponent : public VNComponent {
 public:
  // By slot: left, right, centre.
  static constexpr std::array<Vec2, stage::kSlotCount> characterPos{{{-100, 300}, {100, 300}, {0, 300}}};

  // Rows and pictures (vn_image_ui_component.cpp)
  void Initialize();
  void UpdateVNUI(const ChatData& data) override;
  // Fades the illustration in (`Set`) or out (`Clear`), then leaves the row.
  void VnillustrationFade(Command command, const std::string& value);
  // An empty name changes nothing.
  void SetBackGroundImg(const std::string& imgFileName);
  // For these two an empty name hides.
  void SetBackGroundEffectImg(const std::string& imgFileName);
  void SetVnillustImg(const std::string& imgFileName);
  // Rebuilds the stage from the save store.
  void SetBeforeData();

  // The camera (stage_camera.cpp). `param` names what is moved: the camera, the characters or the background.
  void Move(Parameter param, Vec2 position, float seconds);
  void Shake(Parameter param, float strength, float seconds);
  void Zoom(Parameter param, stage::ZoomStep step, float seconds);
  void PunchScale(Parameter param, float amount, float seconds);
  void ResetZoomScale();
  void ResetDotweenEvent();

  // The figures (stage_figures.cpp)
  // The shown figure of the row's character; for one who enters, else a figure to take.
  Ref<CharacterImage> GetCharacterImage(const ChatData& data) const;
  // Jumps to the end of the figures' movement.
  void DirectUpdate();
  // Drops it where it is.
  void SkipDirectUpdate();

  Ref<VNUIComponent> controller;
  std::vector<Ref<CharacterImage>> characterImages;
  Ref<SceneObject> underCharacterBackgroundParent;
  Ref<SceneObject> overCharacterBackgroundParent;
  Ref<SceneObject> characterParent;
  Ref<Image> backgroundImage;
  Ref<SceneObject> illustrationObj;
  Ref<CanvasGroup> illustrationBackgroundCanvasGroup;
  Ref<Image> illustrationImage;  // with a PictureTransition
  Ref<qirn::ui::BackGroundEffectUI> backGroundEffectUI;

  bool isCanDirect = false;  // the figures are moving, and a tap can finish that

 protected:
  void OnBeforeLayout() override;

 private:
  // The first command of an event row or a character row.
  void CheckCommand(const ChatData& row);
  // Leaves the row once the illustration has faded.
  void NextIdProcWaitAutoDelay(bool keepsIllustration);
  void ShowEpisodeTitle(const ChatData& row);
  void ShowIllustration(const std::string& name, float factor);
  void FitPictures();
  void RestoreMusic();
  void LeaveRow(int rowId);

  bool RunCameraCommand(const ChatData& row);
  void RestoreZoom();
  void ResetLayers();
  // What `param` stands for. The character layer counts only while a figure is shown.
  std::vector<Ref<SceneObject>> Layers(Parameter param) const;
  std::vector<Ref<SceneObject>> Poses(Parameter param) const;
  void MoveLayer(SceneObject& layer, Vec2 position, float seconds);

  std::vector<Ref<CharacterImage>> ShownFigures() const;
  void HideFigures();
  void RestoreFigures();
  void HighlightSpeaker(const ChatData& row);
  // The sequence starts playing by itself.
  void CreateSequence(const ChatData& row);
  void RunFigureCommand(const ChatData& row);
  void Enter(const ChatData& row, CharacterImage& figure);
  void Cross(const ChatData& row, CharacterImage& figure);
  void Exit(const ChatData& row, CharacterImage& figure);
  void ExitAll(const ChatData& row);
  void SettleFigures();
  void EndSequence();
  void DropSequence();
  void HandOver(const ChatData& row);

  Sequence animationSequence;
  std::vector<Action> animationEndCallback;  // puts the figures as they are at the sequence's end
  ChatData sequenceRow;
  std::map<const SceneObject*, Tween> layerMoves, layerZooms;
  Tween illustrationEnd;
  Vec2 fittedSize;
};
