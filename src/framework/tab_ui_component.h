// The base of every page and window of the game screen, so that the hub can set up, open, close and back-key one
// without knowing its class. A screen is built once, then only activated and deactivated.
#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace qirn::ui {

class TabUIComponent : public Component {
 public:
  // Lays the screen over its parent and takes its canvas group.
  virtual void Initialize();
  // The back key. True when this screen took the key; a closed or closing screen passes it on.
  virtual bool OnEscClick();
  virtual void OnComponentAppears();
  virtual void OnComponentDisappears();
  virtual void OnCloseBtnClick();

  Ref<CanvasGroup> canvasGroup;
  Ref<SceneObject> popupBg;    // the panel that the open and close presets scale
  bool isCloseFading = false;  // kept by the presets

 protected:
  // Activates the screen and plays the open preset.
  void OpenAnimated();
  // Plays the close preset; at its end the screen is deactivated and `closed` runs.
  void CloseAnimated(Action closed = {});
};

}  // namespace qirn::ui
