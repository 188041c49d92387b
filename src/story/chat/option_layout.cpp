/*
 * Builds one option button with its label and a price badge, and hands the parts to the button's
 * `TestSelectCellCost`.
 */
#include "story/chat/option_layout.h"

#include "framework/theme/theme.h"

namespace {

constexpr float kBadgeHeight = 60;
// Shared by the badge's first width, the label's left inset and the fitter; if they differed, the
// amount would not fit beside the icon.
constexpr float kIconRoom = 80;

// Keeps the badge as wide as its icon and text.
class BadgeFitter : public Component {
 public:
  explicit BadgeFitter(Ref<Text> amount) : amount(std::move(amount)) {}

 private:
  void OnBeforeLayout() override {
    // An amount 50 wide gives 80 + 50 + 24 = 154; without text the badge is 84 wide.
    Object().SetWidth(kIconRoom + (amount->GetText().empty() ? 4 : amount->PreferredWidth() + 24));
  }

  Ref<Text> amount;
};

void BuildBadge(TestSelectCellCost& option) {
  // The origin lies `kBadgeY` below the button's top edge and the badge as far above the origin,
  // so the two offsets cancel out at the edge.
  SceneObject& origin =
      option.Object().AddChild("BadgeOrigin", Place::At(Anchor::TopRight, {-34, -TestSelectCellCost::kBadgeY}, {}));
  SceneObject& badge = theme::Panel(
      origin, "Cost", Place::At(Anchor::Right, {0, TestSelectCellCost::kBadgeY}, {kIconRoom, kBadgeHeight}),
      {.color = theme::kNight, .radius = theme::kPill, .outline = theme::kLantern});
  option.costCanvasGroup = badge.Add<CanvasGroup>();
  option.m_iconImg = theme::Picture(badge, "Icon", Place::Around(Anchor::Left, {42, 0}, {96, 96}));
  option.m_costText =
      theme::Label(badge, "Amount", "", Place::Fill({.left = kIconRoom}),
                   {.size = 32, .color = theme::kLantern, .align = Anchor::Left, .bold = true, .wrap = false});
  badge.Add<BadgeFitter>(option.m_costText);
  badge.SetActive(false);
}

}  // namespace

Ref<TestSelectCellCost> BuildOptionButton(SceneObject& parent, int index, const Place& place) {
  SceneObject& object = theme::Picture(parent, fmt::format("Option{}", index), place, SpriteFit::Stretch)->Object();
  TestSelectCellCost& option = object.Add<TestSelectCellCost>();
  // `ShowPrices` reads the price from the command slot of this number.
  option.btnIndex = index;
  option.button = theme::MakePressable(object);
  // The sprite's lowest units are its shadow.
  option.m_text = theme::Label(object, "Label", "", Place::Fill({44, 44, 10, 16}),
                               {.size = 40, .color = theme::kInk, .minSize = 26});
  option.button->text = option.m_text;
  BuildBadge(option);
  return option;
}
