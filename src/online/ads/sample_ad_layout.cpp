/*
 * Builds the looks of the sample ads and the sample offerwall and hooks them to the local
 * services. The two public builders add a service component to the scene and give it templates,
 * pairs of a name and a function that builds the view under a parent. Those functions keep in the
 * view's members the parts that are needed later, such as its buttons. The insets of a strip or a
 * fill read left, right, top, bottom.
 */
#include "online/ads/sample_ad_layout.h"

#include "core/string_table.h"
#include "engine/motion/tween.h"
#include "framework/effects/effect_manager.h"
#include "framework/theme/window.h"
#include "online/connectivity/network_manager.h"
#include "services/ads/local_ad_sdk.h"
#include "services/ads/local_offerwall_sdk.h"

namespace {

using services::LocalAdSdk;
using services::LocalOfferwallSdk;
using services::SampleAdView;
using namespace theme;

constexpr BuiltInText kSampleAd{365100}, kNoNetwork{365101}, kBakeryName{365102}, kBakeryLine{365103},
    kFerryName{365104}, kFerryLine{365105}, kRadioLine{365106}, kKeepWatching{365107}, kRewardEarned{365108},
    kSampleOffers{365109}, kOfferName{365110}, kOfferLine{365111}, kTakeOffer{365112}, kOfferDone{365113},
    kOfferNote{365114};
// A plain number rather than a BuiltInText, because the alert looks the text up with `BaseDBLang`
// and formats the amount into it.
constexpr int kGemsEarned = 365115;

struct Poster {
  const char* picture;
  BuiltInText name;
  BuiltInText line;
  Color top;
};

// Lays out what both full-screen ads share and sets just the view's close button. Offsets count
// upwards from the middle: the picture, 520 high around 260, spans 0 to 520, the name -75 to -185,
// the divider -200 to -220 and the line -235 to -385.
SampleAdView& FullScreenAd(SceneObject& parent, std::string name, const Poster& poster) {
  SceneObject& root = parent.AddChild(std::move(name));
  auto& view = root.Add<SampleAdView>();
  Backdrop(root, kNight);
  Scrim(root, "Sky", Place::Fill(), poster.top, kNight);

  AtlasPicture(root, "Glow", "glow", Place::Centered({1300, 1300}, {0, 260}))->SetColor(kLantern.WithAlpha(0.55f));
  SceneObject& picture = AtlasPicture(root, "Picture", poster.picture, Place::Centered({520, 520}, {0, 260}))->Object();
  // The tween starts from the angle set here, so the picture swings between -4 and 4 degrees, 1.4
  // seconds each way, without end.
  picture.SetRotation(-4);
  tween::Rotate(picture, 4, 1.4f).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, LoopType::Yoyo);
  Label(root, "Name", poster.name, Place::Centered({920, 110}, {0, -130}), Sized(kTitle, 76));
  Divider(root, Place::Centered({560, 20}, {0, -210}), kLantern);
  Label(root, "Line", poster.line, Place::Centered({860, 150}, {0, -310}), Sized(Tinted(kBody, kPaper), 44));

  Badge(root, "Sample", kSampleAd, Place::At(Anchor::TopLeft, {40, -62}, {340, 60}), kNight.WithAlpha(0.7f));
  Label(root, "Note", kNoNetwork, Place::BottomStrip(90, {60, 60, 0, 50}), Tinted(kCaption, kSeaGlass));
  view.closeButton = IconButton(root, "Close", "close", Place::At(Anchor::TopRight, {-40, -40}, {104, 104}));
  return view;
}

SampleAdView& RewardedSpot(SceneObject& parent) {
  SampleAdView& view = FullScreenAd(parent, "RewardedAd", {"item_bun", kBakeryName, kBakeryLine, kDusk});
  // Both panels get this one place, so that the reward message takes the spot of the countdown. It
  // covers 200 to 370 above the bottom edge and clears the note, which ends at 50 + 90 = 140.
  const Place status = Place::At(Anchor::Bottom, {0, 200}, {860, 170});

  SceneObject& playing = Panel(view.Object(), "Playing", status, kGlassPlate);
  Label(playing, "Hint", kKeepWatching, Place::TopStrip(70, {40, 130, 24, 0}), Left(Tinted(kBody, kPaper)));
  view.secondsLeft =
      Label(playing, "Seconds", "", Place::At(Anchor::Right, {-24, 0}, {100, 100}), Tinted(kTitle, kLantern));
  view.progress = ProgressBar(playing, "Progress", Place::BottomStrip(22, {40, 140, 0, 36}), kLantern, kDeepSea);
  view.whilePlaying = playing;

  SceneObject& rewarded = Panel(view.Object(), "Rewarded", status, kGlassPlate);
  Glyph(rewarded, "check", Place::At(Anchor::Left, {40, 0}, {84, 84}), kSeaGlass);
  Label(rewarded, "Text", kRewardEarned, Place::Fill({150, 40, 16, 16}), Left(Tinted(kHeading, kLantern)));
  rewarded.SetActive(false);
  view.whenRewarded = rewarded;
  return view;
}

SampleAdView& Interstitial(SceneObject& parent) {
  return FullScreenAd(parent, "InterstitialAd", {"deco_ship", kFerryName, kFerryLine, kTide});
}

// The strip is built switched off. The text's insets leave room for its neighbours: the picture
// ends at 18 + 76 = 94, before 112, and the badge takes 18 + 256 = 274 from the right, less than
// 290.
SceneObject& Banner(SceneObject& parent) {
  SceneObject& strip = parent.AddChild("BannerAd", Place::BottomStrip(LocalAdSdk::kBannerHeight));
  strip.SetActive(false);
  strip.Add<Image>(kBlack);
  strip.Add<InputBlocker>();
  SceneObject& ad = Panel(strip, "Ad", Place::Centered({1040, 84}),
                          {.radius = 16, .gradient = Gradient{Color::Hex(0x3A3263), kNight, true}});
  AtlasPicture(ad, "Picture", "deco_radio", Place::At(Anchor::Left, {18, 0}, {76, 76}));
  Label(ad, "Line", kRadioLine, Place::Fill({112, 290, 4, 4}), Left(Tinted(kCaption, kBlush)));
  Badge(ad, "Sample", kSampleAd, Place::At(Anchor::Right, {-18, 0}, {256, 48}), kDeepSea);
  return strip;
}

services::SampleOfferwallView& OfferPage(SceneObject& parent) {
  const Frame frame = PageFrame(parent, "OfferwallPage", kSampleOffers);
  auto& view = frame.root->Add<services::SampleOfferwallView>();
  view.closeButton = frame.close;
  SceneObject& page = *frame.panel;
  page.SetPlace(Place::Fill());  // it covers the title bar too
  // The page covers the title bar, so the header's height is added to the gap of 70.
  AtlasPicture(page, "Board", "shop_offers", Place::At(Anchor::Top, {0, -kHeaderHeight - 70}, {320, 320}));
  Label(page, "Note", kOfferNote, Place::At(Anchor::Top, {0, -550}, {880, 170}), Tinted(kBody, kFaintInk));

  SceneObject& card = Panel(page, "Card", Place::At(Anchor::Top, {0, -760}, {960, 440}));
  AtlasPicture(card, "Picture", "deco_cat", Place::At(Anchor::TopLeft, {36, -24}, {220, 220}));
  Label(card, "Name", kOfferName, Place::TopStrip(70, {290, 36, 44, 0}), Left(kHeading));
  Label(card, "Line", kOfferLine, Place::TopStrip(120, {290, 36, 120, 0}), Aligned(kBody, Anchor::TopLeft));
  SceneObject& reward =
      Panel(card, "Reward", Place::At(Anchor::BottomLeft, {36, 40}, {220, kButtonHeight}), kWellPlate);
  AtlasPicture(reward, "Gem", "gem", Place::At(Anchor::Left, {26, 0}, {68, 68}));
  Label(reward, "Amount", std::to_string(LocalOfferwallSdk::kOfferReward), Place::Fill({100, 20, 0, 0}), kHeading);

  // The button and the done mark share this place, as one stands in for the other. The left inset
  // of 290 clears the reward plate, which ends at 36 + 220 = 256.
  const Place action = Place::BottomStrip(kButtonHeight, {290, 36, 0, 40});
  view.offerButton = TextButton(card, "Offer", kTakeOffer, action, ButtonKind::Reward);
  SceneObject& done = Panel(card, "Done", action, {.color = kSeaGlass.WithAlpha(0.4f), .radius = kPill});
  Glyph(done, "check", Place::At(Anchor::Left, {36, 0}, {56, 56}), kTide);
  Label(done, "Text", kOfferDone, Place::Fill({100, 40, 6, 6}), Tinted(kHeading, kTide));
  view.doneMark = done;
  frame.root->SetActive(true);
  return view;
}

}  // namespace

// The banner's layer is added before the ads' object. With the same parent for both, as
// `PluginManager::Init` passes, the full-screen ads therefore come after the banner among the
// children.
Ref<services::AdSdk> BuildSampleAds(SceneObject& bannerParent, SceneObject& adParent) {
  SceneObject& bannerLayer = bannerParent.AddChild("BannerLayer");
  auto& sdk = adParent.AddChild("SampleAds").Add<LocalAdSdk>();
  sdk.rewardedTemplate = {"RewardedAd", RewardedSpot};
  sdk.interstitialTemplate = {"InterstitialAd", Interstitial};
  sdk.bannerTemplate = {"BannerAd", Banner};
  sdk.adParent = sdk.Object();
  sdk.bannerParent = bannerLayer;
  return sdk;
}

Ref<services::OfferwallSdk> BuildSampleOfferwall(SceneObject& parent) {
  auto& sdk = parent.AddChild("SampleOfferwall").Add<LocalOfferwallSdk>();
  sdk.pageTemplate = {"OfferwallPage", OfferPage};
  sdk.pageParent = sdk.Object();
  // Both hooks look up their manager at the moment of the call; nothing is fetched while the
  // sample is built.
  sdk.isOnline = [] { return NetworkManager::Ins()->isConnect; };
  sdk.earnedAlert = [](int amount) { EffectManager::Ins()->ShowAlertText(Format(BaseDBLang(kGemsEarned), amount)); };
  return sdk;
}
