// A row of buttons that promote other games. It fetches its list; a button stays hidden until it is given a game.
#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "online/notices/notice_list.h"

class LinkButton : public Component {
 public:
  // Shows the button once its picture has arrived.
  void Init(const Orvendel::RecommendationGamesLink::MarketAppData& data);
  void OnClick();

  Ref<Image> image;

 private:
  std::string linkAddress;
};

class RecommendationGamesLinkGroup : public Component {
 protected:
  void OnFirstFrame() override;

 private:
  Orvendel::RecommendationGamesLink::Controller controller;
};
