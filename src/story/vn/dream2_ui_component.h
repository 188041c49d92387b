// The dream inside the story: a picture with a line. A tap goes back to the story, or on to the lobby.
#pragma once

#include "engine/ui/pointer.h"
#include "story/vn/picture_card.h"

namespace qirn::ui {

class Dream2UIComponent : public PictureCard, public PointerHandler {
 public:
  // `type` is `Dream2`, or `Lobby`, which also ends the chapter.
  void Show(int id, Parameter type, Callback callback = {});
  void OnPointerClick(const Pointer& /*pointer*/) override { OnTap(); }
  void OnTap() { Call(Action(onClick)); }
  void MoveToLobby();

 private:
  void Fill();

  Action onClick;
};

}  // namespace qirn::ui
