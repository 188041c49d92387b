// The jump panel: a button for each chapter and each side story, which starts it from its first row. It works from the
// lobby.
#pragma once

#include <string>

#include "engine/scene/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

class ChapterTestPanel : public Component {
 public:
  void Init();
  void TestBtnClick(int chapter);
  // `storyNum` counts from 0.
  void SideStoryTestBtnClick(int storyNum);

  Template chapterTestBtn;
  Ref<SceneObject> contentTr;
  Ref<SceneObject> sideStoryContentTr;

 protected:
  void OnFirstFrame() override { Init(); }

 private:
  void AddButton(SceneObject& parent, const std::string& label, Action onClick);
};
