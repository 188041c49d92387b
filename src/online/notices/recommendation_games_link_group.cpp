/*
 * Hides the row's buttons and asks for the list on the first frame, then fills and shows a button
 * as its picture arrives.
 */
#include "online/notices/recommendation_games_link_group.h"

#include "engine/os/device.h"
#include "online/notices/web_texture_cache.h"

void LinkButton::Init(const Orvendel::RecommendationGamesLink::MarketAppData& data) {
  linkAddress = data.GooglePlay.linkAddress;
  WebTextureCache::GetTexture(data.GooglePlay.imageURL, this, [this](const Sprite& picture) {
    // Returning here leaves the button hidden, as OnFirstFrame set it.
    if (!picture) return;
    image->SetSprite(picture);
    SetActive(true);
  });
}

void LinkButton::OnClick() {
  if (!linkAddress.empty()) Device::OpenUrl(linkAddress);
}

void RecommendationGamesLinkGroup::OnFirstFrame() {
  for (const Ref<LinkButton>& button : Object().GetAllInChildren<LinkButton>()) button->SetActive(false);
  controller.Load({});
}
