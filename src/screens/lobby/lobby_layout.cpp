/*
 * Builds the lobby, the tutorial and the recommended-package button, and returns components whose
 * fields point at the finished parts. Small helpers add behaviour to a button: Bouncy makes it
 * shrink when pressed, Clicking adds a sound, ThrobbingDot an alert and Copyable a template for
 * duplicating it. BuildLobby puts the parts together, sets the targets of the entrance animation
 * and adds Entrance last, which starts it on the first frame.
 */
#include "screens/lobby/lobby_layout.h"

#include "data/tables/data_base_manager.h"
#include "engine/graphics/sprite_lookup.h"
#include "engine/motion/tween.h"
#include "framework/effects/alert_tween.h"
#include "framework/hub_layout.h"
#include "framework/theme/theme.h"
#include "screens/lobby/lobby_room_layout.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/lobby/recommend_package_panel.h"
#include "screens/lobby/tutorial_manager.h"

namespace {

using namespace theme;
using qirn::UIExtension::TransitionType;

constexpr int kRecommendedProducts[]{2, 3, 4, 5, 6};

constexpr Vec2 kDockSize{1032, 196};
constexpr Vec2 kMenuButtonSize{190, 180};
constexpr Vec2 kCardSize{1032, 180};
constexpr Vec2 kSealSize{200, 200};
constexpr float kDockBottom = 16;
// This comes to 16 + 196 + 26 = 238, so the card floats 26 above the dock and moves along if the
// dock's size changes.
constexpr float kCardBottom = kDockBottom + kDockSize.y + 26;

// Shares the dock among the buttons that are shown. It sets only their anchors, so they can still be moved.
class MenuRow : public Component {
  // The shares are worked out before layout, so when a button is shown or hidden later, the others
  // make room or close up.
  void OnBeforeLayout() override {
    const auto& buttons = Object().Children();
    // Five shown buttons get 0.2 each, with centres at 0.1, 0.3, 0.5, 0.7 and 0.9; with four, the
    // share is 0.25 and the first centre 0.125. If none is shown, the loop below places nothing
    // and the share goes unused.
    const float share = 1.0f / static_cast<float>(std::ranges::count_if(buttons, &SceneObject::IsActive));
    for (float x = share / 2; const auto& button : buttons) {
      // A hidden button must not advance x, or it would leave a gap.
      if (!button->IsActive()) continue;
      button->SetAnchors({x, 0.5f}, {x, 0.5f});
      x += share;
    }
  }
};

// Must sit on the same object as LobbyUIComponent. Waiting for the first frame lets BuildLobby
// finish before anything moves.
class Entrance : public Component {
  void OnFirstFrame() override { Object().Get<LobbyUIComponent>()->PlayUIAnimation(); }
};

Ref<UiButton> Bouncy(SceneObject& object) {
  const Ref<UiButton> button = MakePressable(object);
  button->scaleFactorOnPressed = 0.9f;
  return button;
}

Ref<UiButton> Clicking(Ref<UiButton> button) {
  // Adds the sound to the button's other transitions without dropping them.
  button->transitionType |= TransitionType::Sound;
  return button;
}

SceneObject& ThrobbingDot(UiButton& button, Vec2 offset) {
  SceneObject& dot = RedDot(button.Object(), offset);
  dot.Add<AlertTween>().punchvec = {0.3f, 0.3f};
  return dot;
}

// Builds a button of which the tutorial can make a copy.
template <class Build>
Ref<UiButton> Copyable(SceneObject& parent, const std::string& name, Build build) {
  // The function makes the real button here and is then kept in the template for the copies, so it
  // must work for another parent and more than once.
  const Ref<UiButton> button = build(parent);
  // Replaces the name that the function chose, so that button and template share one.
  button->Object().SetName(name);
  button->Object().Add<ButtonLikeness>(Template(name, build));
  return button;
}

Ref<UiButton> MenuButton(SceneObject& row, const std::string& name, std::string icon) {
  // The icon is captured by value because the template keeps this function after MenuButton has
  // returned.
  return Copyable(row, name, [icon](SceneObject& parent) {
    SceneObject& object = parent.AddChild("MenuButton", Place::Centered(kMenuButtonSize));
    const Ref<UiButton> button = Bouncy(object);
    Panel(object, "Disc", Place::At(Anchor::Top, {0, -6}, {124, 124}),
          {.color = kPaper.WithAlpha(0.14f), .radius = 62});
    AtlasPicture(object, "Icon", icon, Place::At(Anchor::Top, {0, -10}, {114, 114}));
    TextStyle caption = Sized(kButtonText, 30);
    caption.color = kPaper;
    caption.wrap = false;
    button->text = Label(object, "Label", "", Place::BottomStrip(46), caption);
    return button;
  });
}

// A wax seal.
Ref<UiButton> StartButton(SceneObject& parent) {
  SceneObject& seal = parent.AddChild("Start", Place::Around(Anchor::Right, {-136, 14}, kSealSize));
  const Ref<UiButton> button = Clicking(Bouncy(seal));
  // Negative insets make the glow larger than the seal: 200 plus 110 at either end gives 420.
  Image& halo = *AtlasPicture(seal, "Halo", "glow", Place::Fill(Insets::All(-110)));
  halo.SetColor(kLantern.WithAlpha(0.35f));
  // The halo swings between an alpha of 0.35 and 1, taking 1.3 seconds each way.
  tween::Fade(halo, 1, 1.3f).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, LoopType::Yoyo);
  AtlasPicture(seal, "Wax", "lobby_seal", Place::Fill(Insets::All(-14)));
  Glyph(seal, "play", Place::Centered({78, 78}, {3, 24}), kWhite);
  TextStyle caption = Sized(kButtonText, 35);
  caption.wrap = false;
  button->text = Label(seal, "Label", "", Place::Centered({128, 48}, {0, -36}), caption);
  return button;
}

// The episode, as a letter that waits to be opened.
void AddEpisodeCard(LobbyUIComponent& lobby, SceneObject& area) {
  SceneObject& card =
      Panel(area, "Episode", Place::At(Anchor::Bottom, {0, kCardBottom}, kCardSize), {.color = kPaper, .shadow = 22});
  AtlasPicture(card, "Envelope", "lobby_envelope", Place::Fill(), SpriteFit::Stretch);
  AtlasPicture(card, "Stamp", "lobby_stamp", Place::At(Anchor::Left, {38, 0}, {150, 128}));
  // The stamp ends at 38 + 150 = 188, and the seal reaches 136 + 100 = 236 in from the right, so
  // insets of 208 and 270 keep the text clear of both.
  lobby.episodeProgressText =
      Label(card, "Chapter", "", Place::TopStrip(46, {208, 270, 28, 0}), Left(Tinted(Sized(kHeading, 33), kAccentInk)));
  TextStyle title = Left(Sized(kHeading, 50));
  title.lineSpacing = 1;
  lobby.episodeText = Label(card, "EpisodeTitle", "", Place::Fill({208, 270, 74, 26}), title);
  lobby.gameStartBtn = Copyable(card, "Start", StartButton);
  lobby.episodeStartText = lobby.gameStartBtn->text;
}

void AddDock(LobbyUIComponent& lobby, SceneObject& area) {
  PlateStyle glass = kGlassPlate;
  glass.radius = kWindowRadius;
  SceneObject& dock = Panel(area, "Menu", Place::At(Anchor::Bottom, {0, kDockBottom}, kDockSize), glass);
  SceneObject& row = dock.AddChild("Buttons", Place::Fill({16, 16, 0, 0}));
  row.Add<MenuRow>();
  lobby.myInfoBtn = MenuButton(row, "Bag", "menu_bag");
  lobby.likeBtn = MenuButton(row, "Affection", "menu_affection");
  lobby.galleryBtn = MenuButton(row, "Album", "menu_album");
  lobby.sideStoryBtn = MenuButton(row, "SideStories", "menu_side_story");
  // Of these five buttons, the shop's alone gets its sound and click handler here.
  lobby.storeBtn = Clicking(MenuButton(row, "Shop", "menu_shop"));
  lobby.storeBtn->onClick.Add(&lobby, &LobbyUIComponent::OnStoreBtnClick);

  constexpr Vec2 kDot{-44, -22};
  lobby.myinfoAlert = ThrobbingDot(*lobby.myInfoBtn, kDot);
  lobby.profileAlert = ThrobbingDot(*lobby.likeBtn, kDot);
  lobby.galleryAlert = ThrobbingDot(*lobby.galleryBtn, kDot);
  lobby.sideStoryAlert = ThrobbingDot(*lobby.sideStoryBtn, kDot);
}

// A paper disc with a ribbon of text; the icon is the button's picture.
Ref<UiButton> Token(SceneObject& parent, std::string name, std::string icon, float right) {
  // With the card's bottom at 238 and its height of 180, the token's centre lies at 548. The two
  // tokens are 290 - 106 = 184 apart and 176 wide, which leaves 8 between them.
  const Vec2 offset{-right, kCardBottom + kCardSize.y + 130};
  SceneObject& token = parent.AddChild(std::move(name), Place::Around(Anchor::BottomRight, offset, {176, 170}));
  const Ref<UiButton> button = Clicking(Bouncy(token));
  Panel(token, "Disc", Place::At(Anchor::Top, {}, {140, 140}),
        {.color = kPaper, .radius = 70, .outline = kLantern, .outlineWidth = 5, .shadow = 12});
  // With the icon as target graphic, the ad button can change its picture through adBtnImage while
  // disc and ribbon stay.
  button->targetGraphic = AtlasPicture(token, "Icon", std::move(icon), Place::At(Anchor::Top, {0, -18}, {98, 98}));
  SceneObject& ribbon = Panel(token, "Ribbon", Place::BottomStrip(46),
                              {.color = kNight, .radius = kPill, .outline = kBrass, .outlineWidth = 2});
  TextStyle caption = Tinted(Sized(kButtonText, 26), kPaper);
  caption.wrap = false;
  button->text = Label(ribbon, "Label", "", Place::Fill({10, 10, 2, 2}), caption);
  return button;
}

void AddRewardButtons(LobbyUIComponent& lobby, SceneObject& area) {
  const Ref<UiButton> offers = Token(area, "Offerwall", "menu_offer", 106);
  offers->onClick.Add(&lobby, &LobbyUIComponent::OnTabjoyBtnClick);
  lobby.tapjoyText = offers->text;

  lobby.adBtn = Token(area, "LobbyAd", "menu_ad", 290);
  lobby.adBtnImage = lobby.adBtn->targetGraphic.As<Image>();
  lobby.adBtnSprite = FindSprite("menu_ad");
  lobby.adBtnSprite2 = FindSprite("menu_ad_waiting");
  lobby.lobbyAdAlert = ThrobbingDot(*lobby.adBtn, {-36, -20});
}

UiButton& TutorialPanel(SceneObject& parent) {
  SceneObject& panel = parent.AddChild("TutorialNext");
  panel.Add<Image>(kDim);
  SceneObject& bubble = Panel(panel, "Bubble", Place::Centered({960, 300}), kWindowPlate);
  // The round frame ends at 36 + 212 = 248, so the text begins 32 after it.
  Label(bubble, "Text", "", Place::Fill({280, 56, 30, 50}), Left(Sized(kBody, 41)));
  SceneObject& frame = Panel(bubble, "Guide", Place::At(Anchor::Left, {36, 0}, {212, 212}),
                             {.color = kBlush, .radius = 106, .outline = kLantern, .outlineWidth = 6});
  AtlasPicture(frame, "Cat", "deco_cat", Place::Centered({176, 176}, {0, 10}));
  SceneObject& more = Glyph(bubble, "down", Place::At(Anchor::BottomRight, {-34, 22}, {52, 52}), kCoral)->Object();
  // The move is relative, so the arrow bobs by 10 from wherever its anchor put it, half a second
  // each way.
  tween::MoveAnchored(more, {0, -10}, 0.5f)
      .SetRelative()
      .SetEase(Ease::InOutSine)
      .SetLoops(Tween::kForever, LoopType::Yoyo);
  // The button is on the panel and not on the bubble, so a tap needn't hit the bubble.
  return panel.Add<UiButton>();
}

}  // namespace

Ref<LobbyUIComponent> BuildLobby(SceneObject& parent) {
  SceneObject& root = parent.AddChild("LobbyUI");
  root.Add<CanvasGroup>();
  auto& lobby = root.Add<LobbyUIComponent>();
  BuildLobbyRoom(lobby);

  SceneObject& area = AddSafeArea(root);
  AddEpisodeCard(lobby, area);
  AddDock(lobby, area);
  AddRewardButtons(lobby, area);
  lobby.recommendPack = BuildRecommendButton(area, Place::At(Anchor::TopLeft, {24, -kTitleBarHeight - 22}, {160, 160}));

  lobby.titleBarTargetPos = {0, kTitleBarHeight};
  lobby.bagTargetPos = {-240, 0};
  lobby.startBtnTargetPos = {320, 0};
  lobby.animTime = 0.9f;
  root.Add<Entrance>();
  return lobby;
}

Ref<TutorialManager> BuildTutorial(SceneObject& parent) {
  auto& tutorial = parent.AddChild("Tutorial").Add<TutorialManager>();
  tutorial.tutorialPrefab = {"TutorialNext", TutorialPanel};
  tutorial.tutorialParent = tutorial.Object();
  return tutorial;
}

Ref<RecommendPackagePanel> BuildRecommendButton(SceneObject& parent, const Place& place) {
  SceneObject& object = parent.AddChild("Recommend", place);
  auto& panel = object.Add<RecommendPackagePanel>();
  panel.btn = Clicking(Bouncy(object));
  panel.btn->onClick.Add(&panel, &RecommendPackagePanel::OnBtnClick);
  Panel(object, "Disc", Place::Fill(Insets::All(8)),
        {.color = kPaper, .radius = 90, .outline = kLantern, .outlineWidth = 5, .shadow = 12});
  // The anchors give the icon 0.83 - 0.17 = 0.66 of the button, about 106 at a size of 160, and
  // let it scale with the place it is given.
  panel.btn->targetGraphic = Picture(object, "Icon", {.anchorMin = {0.17f, 0.17f}, .anchorMax = {0.83f, 0.83f}});
  AtlasPicture(object, "Twinkle", "fx_twinkle", Place::Around(Anchor::TopRight, {-26, -26}, {76, 76}))
      ->SetColor(kLantern);

  for (const int key : kRecommendedProducts) {
    // A key with no product row is skipped, so packageDatas can be shorter than the list of keys.
    // Each entry therefore carries its key beside the picture.
    if (const RowRef<StoreProduct> product = Table::StoreProduct().Find(key))
      panel.packageDatas.push_back({key, DataBaseManager::GetAssetSprite(product->imageCode)});
  }
  return panel;
}
