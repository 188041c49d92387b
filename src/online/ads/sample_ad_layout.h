// The local stand-ins for the ad network and the offerwall, with their looks. Every view says that it is a sample.
#pragma once

#include "engine/scene/scene_object.h"

namespace services {
class AdSdk;
class OfferwallSdk;
}  // namespace services

// Each adds a layer to a parent that fills the screen. The full-screen views belong over the popups.
Ref<services::AdSdk> BuildSampleAds(SceneObject& bannerParent, SceneObject& adParent);
Ref<services::OfferwallSdk> BuildSampleOfferwall(SceneObject& parent);
