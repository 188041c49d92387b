/*
 * Builds the title bar and hands its widgets to TitleBarUI. A root is stretched along the top of
 * the parent, and an inner bar under it carries the band, the buttons and the two currency pills
 * made by Counter. The clicks are attached later by TitleBarUI::Initialize, which uses these
 * references without a check, so the bar has to be built first.
 */
#include "framework/theme/theme.h"
#include "screens/lobby/lobby_layout.h"
#include "screens/lobby/title_bar_ui.h"

namespace {

using namespace theme;
using qirn::UIExtension::StoreButton;

constexpr Vec2 kRoundSize{96, 96};
constexpr Vec2 kCounterSize{284, 84};
constexpr float kEdge = 26;
constexpr float kNotchCover = 300;  // the band reaches this far up, behind a notch

// The text starts as "0" because StoreButton reads its starting number from it. The picture goes
// out through `icon`, still without a sprite.
Ref<StoreButton> Counter(SceneObject& bar, std::string name, float x, StoreButton::StoreButtonType type,
                         Ref<Image>& icon) {
  const auto button =
      TextButton(bar, std::move(name), "0", Place::At(Anchor::Left, {x, 0}, kCounterSize), ButtonKind::Glass);
  SceneObject& pill = button->Object();
  // The 92 on the left clears the icon, which ends at 14 + 74 = 88; the 74 on the right clears the
  // plus, which takes 16 + 52 = 68.
  button->text->Object().SetPlace(Place::Fill({92, 74, 8, 8}));
  TextStyle digits = Sized(kButtonText, 40);
  digits.wrap = false;
  button->text->SetStyle(digits);
  icon = Picture(pill, "Icon", Place::At(Anchor::Left, {14, 0}, {74, 74}));
  SceneObject& more =
      Panel(pill, "More", Place::At(Anchor::Right, {-16, 0}, {52, 52}), {.color = kLantern, .radius = 26});
  Glyph(more, "plus", Place::Centered({34, 34}), kNight);

  auto& counter = pill.Add<StoreButton>();
  counter.button = button;
  counter.type = type;
  return counter;
}

}  // namespace

Ref<TitleBarUI> BuildTitleBar(SceneObject& parent) {
  SceneObject& root = parent.AddChild(
      "TitleBar", {Anchor::TopLeft, Anchor::TopRight, Anchor::Center, {0, -kTitleBarHeight / 2}, {0, kTitleBarHeight}});
  auto& titleBar = root.Add<TitleBarUI>();
  SceneObject& bar = root.AddChild("Bar");
  // The group sits on the inner object, so that moving or fading it leaves the placement of the
  // root alone.
  titleBar.popupCanvasGroup = bar.Add<CanvasGroup>();
  bar.Add<InputBlocker>();
  Scrim(bar, "Band", Place::Fill({.top = -kNotchCover}), Color::Hex(0x101329), Color::Hex(0x20264B));
  Scrim(bar, "Trim", Place::BottomStrip(3), kLantern.WithAlpha(0.7f), kBrass.WithAlpha(0.7f));

  titleBar.backButton = IconButton(bar, "Home", "home", Place::At(Anchor::Left, {kEdge, 0}, kRoundSize));
  titleBar.ticketButton = Counter(bar, "Tickets", 184, StoreButton::StoreButtonType::Ticket, titleBar.ticketImage);
  titleBar.gemButton = Counter(bar, "Gems", 490, StoreButton::StoreButtonType::Coin, titleBar.gemImage);

  // Mail and profile share this slot, 26 + 96 + 20 = 142 in from the right. The profile button
  // starts hidden, and TitleBarUI::UpdateUI then shows one of the two.
  const Place second = Place::At(Anchor::Right, {-kEdge - kRoundSize.x - 20, 0}, kRoundSize);
  titleBar.mailBtn = IconButton(bar, "Mail", "mail", second);
  titleBar.mailAlertImage = RedDot(titleBar.mailBtn->Object());
  titleBar.profileBtn = IconButton(bar, "Profile", "heart", second);
  titleBar.profileAlertImage = RedDot(titleBar.profileBtn->Object());
  titleBar.profileBtn->SetActive(false);
  titleBar.settingButton = IconButton(bar, "Settings", "settings", Place::At(Anchor::Right, {-kEdge, 0}, kRoundSize));
  return titleBar;
}
