/*
 * Puts the themed controls into one window to find text that does not show properly, and presses a
 * single button to test how it lets go. The first test builds the panel, then activates the
 * window, and only then types and opens the dropdown, so that the text check and the screenshot
 * include both.
 */
#include "framework/tab_ui_component.h"
#include "framework/theme/controls.h"
#include "framework/theme/window.h"
#include "tests/support/engine_test.h"

namespace {

using ThemeTest = test::EngineTest;
using theme::ButtonKind;

Place Row(float top, float height) { return Place::TopStrip(height, {.left = 48, .right = 48, .top = top}); }
// Takes `top` as a distance downwards, while the canvas's y grows upwards, hence the minus.
Place Spot(float x, float top, Vec2 size) { return Place::At(Anchor::TopLeft, {x, -top}, size); }

// The coordinates are set by hand for a panel 960 wide with margins of 48. Three buttons of 270 at
// 48, 345 and 642 leave gaps of 27 and end at 912, which is 960 - 48. A widget that is added or
// made taller needs the rows below it moved.
void AddEveryWidget(SceneObject& panel) {
  SceneObject& tabs = theme::TabBar(panel, Row(170, 96));
  theme::SetTabSelected(*theme::Tab(tabs, "First", "추억"), true);
  theme::RedDot(theme::Tab(tabs, "Second", "Configurações")->Object()).SetActive(true);
  theme::Tab(tabs, "Third", "Surat cinta");

  // Mixes scripts, accents, a dash and nested sizes and styles in one label, so that wrapping has
  // to cope with them together.
  theme::Label(panel, "Mixed",
               "열세 번째 종이 울리면 — Ação, coração. <b>Bold</b>, <i>italic</i>, <color=#CF4A5C>붉은</color> and "
               "<size=56>large</size>.",
               Row(290, 150));
  theme::Divider(panel, Row(450, 20));
  theme::TextButton(panel, "Primary", "계속하기", Spot(48, 490, {270, theme::kButtonHeight}));
  theme::TextButton(panel, "Secondary", "Não", Spot(345, 490, {270, theme::kButtonHeight}), ButtonKind::Secondary);
  theme::AddGlyph(
      *theme::TextButton(panel, "Reward", "Claim", Spot(642, 490, {270, theme::kButtonHeight}), ButtonKind::Reward),
      "gift");
  theme::TextButton(panel, "Quiet", "Cancel", Spot(48, 630, {270, 96}), ButtonKind::Quiet);
  theme::TextButton(panel, "Off", "Disabled", Spot(345, 630, {270, 96}))->SetInteractable(false);
  theme::IconButton(panel, "Icon", "settings", Spot(642, 630, {96, 96}));
  theme::Badge(panel, "Badge", "NEW", Spot(780, 652, {130, 52}));

  theme::SliderControl(panel, "Slider", Spot(48, 750, {420, 80}))->SetValue(0.6f);
  theme::ProgressBar(panel, "Progress", Spot(500, 772, {410, 36}))->SetFillAmount(0.4f);
  theme::TextField(panel, "Field", "Your name", Spot(48, 850, {420, 96}));
  const Ref<InputField> password = theme::TextField(panel, "Password", "", Spot(492, 850, {420, 96}));
  password->content = InputField::Content::Password;
  password->SetText("secret");
  theme::Check(panel, "Check", "I agree", Spot(48, 970, {420, 96})).mark->SetActive(true);
  theme::DropdownControl(panel, "Dropdown", Spot(492, 970, {420, 96}))
      ->SetOptions({"한국어", "English", "Português(BR)"});

  // Starts at 1080, just below the last row, which ends at 970 + 96 = 1066. In a window 1560 high
  // about 450 remain, less than the 750 that five cards of 150 need, so the list overflows and has
  // to scroll.
  const Ref<ScrollView> list = theme::ScrollList(panel, "List", Place::Fill({34, 34, 1080, 30}));
  for (int i = 0; i < 5; ++i) {
    SceneObject& card = theme::Panel(*list->Content(), "Card", Place::TopStrip(150));
    theme::Label(card, "Name", "A card in a list", Place::Fill({.left = 150}), theme::Left(theme::kHeading));
    theme::Picture(card, "Picture", Place::At(Anchor::Left, {20, 0}, {110, 110}), SpriteFit::Cover)
        ->SetCornerRadius(24)
        .SetSprite(Sprite::Resource("Title/card_nara"));
  }
}

TEST_F(ThemeTest, EveryWidgetShowsItsWholeText) {
  const auto window =
      theme::Window<qirn::ui::TabUIComponent>(Scene::Root(), "Widgets", {.size = {960, 1560}, .title = "Widgets"});
  AddEveryWidget(*window->popupBg);
  window->SetActive(true);
  test::Tap("Field");
  test::Type("나라 Vell");
  test::Tap("Dropdown");
  test::Wait(0.2f);

  EXPECT_THAT(test::TextFaults(), testing::IsEmpty());
  test::Screenshot(EngineOptions::BuildFolder("widgets.png"));
}

TEST_F(ThemeTest, AButtonSwitchedOffUnderTheFingerDoesNotStayPressed) {
  const auto button = theme::Silent(theme::TextButton(Scene::Root(), "Button", "Go", Place::Centered({300, 100})));
  int clicks = 0;
  button->onClick.Add(button, [&] { ++clicks; });
  // Taken before the press, which shrinks the button, and used for both events, so the release
  // lands where the press did.
  const Vec2 pixel = engine->CanvasToPixels()(button->Object().ScreenPosition());
  engine->Inject({.type = InputEvent::Type::PointerDown, .pixel = pixel});
  test::Wait(0.2f);
  EXPECT_LT(button->Object().Scale().x, 1);

  // The qualified call runs the base class's version even if the button's own class has one.
  button->Selectable::SetInteractable(false);
  engine->Inject({.type = InputEvent::Type::PointerUp, .pixel = pixel});
  test::Wait(0.2f);
  EXPECT_EQ(button->Object().Scale().x, 1);
  EXPECT_EQ(button->targetGraphic->GetColor(), button->colorOnDisabled);
  // Down and up at one spot would be a click on a button that is still switched on.
  EXPECT_EQ(clicks, 0);
}

}  // namespace
