// The game-data client's front: a waiting popup, and one with the result of a save.
#pragma once

#include "engine/scene/callback.h"
#include "online/game_data/user_game_data_container.h"

namespace qirn::UIExtension {
class PopupMessage;
}

namespace qirn::net {

class IDataServerCallbackListener {
 public:
  using ResponseData = Orvendel::API::UserGameData::ResponseData;

  virtual ~IDataServerCallbackListener() = default;
  virtual void OnSaveComplete(const ResponseData& responseData) = 0;
  virtual void OnLoadComplete(const ResponseData& responseData) = 0;
};

}  // namespace qirn::net

class UserGameDataStorage : public qirn::net::IDataServerCallbackListener {
 public:
  static UserGameDataStorage& Instance();

  void OnSaveComplete(const ResponseData& responseData) override;
  // What becomes of the loaded text, and of the waiting popup, is the caller's business.
  void OnLoadComplete(const ResponseData& /*responseData*/) override {}

  void DoShowWaitingPopUp();
  void DoInitWaitingPopUp() { DoCloseWaitingPopUp(); }
  void DoCloseWaitingPopUp();
  // Runs `onComplete` once.
  void DoCompleteCallBack() { Call(std::exchange(onComplete, nullptr)); }

  Action onComplete;

 private:
  Ref<qirn::UIExtension::PopupMessage> waitingPopup;
};
