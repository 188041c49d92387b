// The talk box: the speaker's name, the line as it is typed, and the arrow that asks for a tap.
#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "story/vn/typewriter.h"
#include "story/vn/vn_component.h"

class VNUIComponent;

class VNTalkBoxUIComponent : public VNComponent {
 public:
  void UpdateVNUI(const ChatData& data) override;
  // For a character row, once its figures have stopped moving.
  void UpdateVnCharacterTalkBox(const ChatData& data);
  // Shows the rest of the line at once.
  void DirectUpdate();
  // Abandons the line where it is.
  void StopScriptCoroutine();
  // Hides the name plate and empties the line.
  void Clear();
  void TalkBoxAnimation();

  Ref<VNUIComponent> controller;
  Ref<SceneObject> vnTalkBoxObj;
  Ref<Text> characterNameText;  // its parent is the name plate
  Ref<Text> talkBoxText;
  Ref<SceneObject> endImage;
  Ref<CanvasGroup> canvasGroup;
  bool isEndTypingDelay = false;

  bool isCanDirect = false;  // a line is being typed, and a tap can finish it

 protected:
  void OnCreate() override;
  void OnEnable() override { StartRoutine(CheckEndImageCor()); }
  void OnDisable() override { StopScriptCoroutine(); }

 private:
  void StartLine(const ChatData& row);
  Routine UpdateScript(ChatData row);
  void OnLineEnd();
  Routine CheckEndImageCor();

  Typewriter typewriter;
  RoutineHandle scriptCoroutine;
  int lineRowId = 0;
};
