// The item dialog and the bag's item cell.
#include "core/define.h"
#include "framework/theme/window.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/item_ui.h"
#include "screens/shop/shop_layout.h"
#include "screens/shop/showcase.h"

using namespace theme;

namespace {

// The height is just a start: FitToDescription sets it anew before each layout, so vertical places
// are measured from the top or the bottom edge and not from the middle.
constexpr Vec2 kDialogSize{900, 1240};
constexpr float kStageHeight = 420;
constexpr float kStageBottom = kHeaderHeight + 20 + kStageHeight;  // from the dialog's top
constexpr float kButtonsTop = kMargin + kButtonHeight;             // from its bottom
constexpr Vec2 kButtonSize{380, kButtonHeight};
constexpr Place kPricePlace = Place::At(Anchor::Bottom, {0, kButtonsTop + 30}, {460, 92});
// Starts 16 below the stage and ends 14 above the price, whose top is at kButtonsTop + 122. When
// the dialog's height changes, this is the part that grows or shrinks.
constexpr Place kAbovePrice = Place::Fill({60, 60, kStageBottom + 16, kButtonsTop + 136});
constexpr Place kCharacterPlace = Place::At(Anchor::TopRight, {-70, -kHeaderHeight - 40}, {170, 170});

// Makes the dialog as high as its description needs: a line for most items, a page for a letter.
class FitToDescription : public Component {
  // The least space a description gets, and the greatest height of the dialog. A text that needs
  // more than that height does not make the dialog grow further.
  static constexpr float kLeastRoom = 130, kMostHeight = 1560;

  // Looks for a child named "Description" in the active children of the panel, so the forms have
  // to sit directly in it and keep that name for their text. Hidden forms are skipped, which
  // leaves the height to the form that ShowForm has chosen.
  void OnBeforeLayout() override {
    for (const auto& form : Object().Children()) {
      const Ref<SceneObject> box = form->IsActive() ? form->Find("Description") : nullptr;
      if (!box) continue;
      const float room = std::max(kLeastRoom, std::ceil(box->Get<Text>()->PreferredHeight()) + kGap);
      // The box is stretched between insets, so its SizeDelta is minus their sum, and subtracting
      // it adds them back. With insets of 700 in all, a short text with the least room gives 130 +
      // 700 = 830; a room of 1000 would give 1700 and is cut to 1560.
      Object().SetHeight(std::min(kMostHeight, room - box->SizeDelta().y));
    }
  }
};

// A heart and the affection that an item adds. The text's parent is the whole badge.
Ref<Text> AffectionBadge(SceneObject& parent, const Place& place, float textSize) {
  SceneObject& badge = Panel(parent, "Affection", place, {.color = kCoral, .radius = kPill, .outline = kWhite});
  // All measures follow the text size. At 40 the heart is 44 wide and starts at 17.6, so it ends
  // at 61.6, which is where the text's inset of 1.4 sides begins.
  const float side = textSize * 1.1f;
  Glyph(badge, "heart", Place::At(Anchor::Left, {side * 0.4f, 0}, {side, side}), kWhite);
  return Label(badge, "Text", "", Place::Fill({side * 1.4f, 12, 2, 2}), Sized(kButtonText, textSize));
}

// Used twice: the one on the panel serves items and products, and the side story's form has its
// own. The caller has to store the icon and the amount in the matching fields.
PriceTag PriceWell(SceneObject& parent) {
  const PriceTag tag = Price(parent, "Price", kPricePlace, Tinted(kButtonText, kInk));
  tag.root->Add<Plate>(PlateStyle{.color = kSand, .radius = kPill});
  return tag;
}

Ref<UiButton> AddButton(ItemInfoUIComponent& dialog, SceneObject& form, std::string name, const Wording& label, float x,
                        ButtonKind kind) {
  const Place place = Place::At(Anchor::Bottom, {x, kMargin}, kButtonSize);
  // Registering the button in btns is what lets BtnInteractable reach it; one made without this
  // would still react during a purchase or while the dialog closes. The reference is returned by
  // value, so later growth of the list does not matter to the caller.
  return dialog.btns.emplace_back(TextButton(form, std::move(name), label, place, kind));
}

void AddCancel(ItemInfoUIComponent& dialog, SceneObject& form, float x) {
  const Ref<UiButton> cancel = AddButton(dialog, form, "Cancel", "", x, ButtonKind::Quiet);
  cancel->onClick.Add(&dialog, &ItemInfoUIComponent::OnCloseBtnClick);
  // UpdateUI writes the caption into all the texts in this list, so the label can start empty.
  dialog.closeText.push_back(cancel->text);
}

void AddPurchaseButtons(ItemInfoUIComponent& dialog, SceneObject& form) {
  // The centres are 412 apart and the buttons 380 wide, which leaves 32 between them and 54 at
  // each side of the dialog.
  AddCancel(dialog, form, -206);
  AddButton(dialog, form, "Confirm", GameText{Define::BUY}, 206, ButtonKind::Reward)
      ->onClick.Add(&dialog, &ItemInfoUIComponent::OnBuyBtnClick);
}

void AddItemForms(ItemInfoUIComponent& dialog) {
  const Place affection = Place::At(Anchor::TopLeft, {80, -kHeaderHeight - 56}, {170, 72});
  SceneObject& collected = dialog.popupBg->AddChild("ItemForm");
  dialog.itemObj = collected;
  dialog.itemDescText = Label(collected, "Description", "", kAbovePrice);
  dialog.buffIncreaseText = AffectionBadge(collected, affection, 40);
  AddCancel(dialog, collected, 0);

  SceneObject& gift = dialog.popupBg->AddChild("GiftForm");
  dialog.buffObj = gift;
  dialog.buffDescText = Label(gift, "Description", "", kAbovePrice);
  dialog.buffIncreaseText2 = AffectionBadge(gift, affection, 40);
  // The badge starts 52 above the stage's bottom edge and, being 58 high, ends 6 below it. The
  // raised position of a gift's picture depends on this.
  dialog.haveBuffText = Badge(gift, "Held", "", Place::At(Anchor::Top, {0, 52 - kStageBottom}, {260, 58}), kTide);
  AddCancel(dialog, gift, -206);
  dialog.buffUseBtn = AddButton(dialog, gift, "Use", "", 206, ButtonKind::Primary);
  dialog.buffUseBtn->onClick.Add(&dialog, &ItemInfoUIComponent::OnUseBtnClick);
}

void AddPurchaseForms(ItemInfoUIComponent& dialog) {
  SceneObject& story = dialog.popupBg->AddChild("SideStoryForm");
  dialog.sideStoryBuyObj = story;
  // Stands in the header, where the dialog's common title is left empty for side stories.
  Label(story, "Heading", GameText{Define::SIDESTORY}, Place::TopStrip(kHeaderHeight - 26, {130, 130, 10, 0}), kTitle);
  // This line ends at kStageBottom + 86, and the description below starts at + 90, lower than in
  // the other forms.
  dialog.sideDescText2 = Label(story, "Subject", "", Place::TopStrip(70, {60, 60, kStageBottom + 16, 0}), kHeading);
  dialog.sideDescText = Label(story, "Description", "", Place::Fill({60, 60, kStageBottom + 90, kButtonsTop + 136}));
  const PriceTag price = PriceWell(story);
  dialog.priceTypeIcon2 = price.icon;
  dialog.priceText2 = price.amount;
  AddPurchaseButtons(dialog, story);

  // Has no price of its own: it leaves the space for the one on the panel, which FillProduct turns
  // on.
  SceneObject& product = dialog.popupBg->AddChild("ProductForm");
  dialog.itemBuyObj = product;
  dialog.itemBuyDescText = Label(product, "Description", "", kAbovePrice);
  dialog.itemBuyTypeIconImage = Picture(product, "Character", kCharacterPlace);
  AddPurchaseButtons(dialog, product);
}

// Covers the whole cell and starts hidden; ItemUI decides when it shows. An opacity below 1 lets
// the cell shine through, and 1 conceals it.
SceneObject& Lock(SceneObject& cell, std::string name, float opacity) {
  SceneObject& lock = Panel(cell, std::move(name), Place::Fill(), {.color = kSand.WithAlpha(opacity)});
  lock.SetActive(false);
  return lock;
}

}  // namespace

Ref<ItemInfoUIComponent> BuildItemDialog(SceneObject& parent) {
  const Frame frame = WindowFrame(parent, "ItemDialog", {.size = kDialogSize});
  const auto dialog = ScreenOn<ItemInfoUIComponent>(frame);
  frame.panel->Add<FitToDescription>();
  dialog->itemNameText = frame.title;
  // The close button is built by the frame and not by AddButton, so it has to be put into the list
  // by hand.
  dialog->btns.push_back(frame.close);

  // Place::Around takes the centre, which is half the stage's height above its bottom edge. The
  // stage thus runs from kHeaderHeight + 20 down to kStageBottom.
  SceneObject& stage = frame.panel->AddChild(
      "Stage", Place::Around(Anchor::Top, {0, kStageHeight / 2 - kStageBottom}, {kDialogSize.x, kStageHeight}));
  dialog->itemBgImage = Sunburst(stage, Place::Centered({470, 470}));
  dialog->itemImage = Picture(stage, "Picture", Place::Centered({640, 330}));
  dialog->itemImage->SetCornerRadius(kCardRadius);
  dialog->typeIconImage = Picture(*frame.panel, "Character", kCharacterPlace);
  const PriceTag price = PriceWell(*frame.panel);
  dialog->priceTypeIcon = price.icon;
  dialog->priceText = price.amount;
  // The forms come after the stage, the character and the price, so their badges and buttons lie
  // over these common parts.
  AddItemForms(*dialog);
  AddPurchaseForms(*dialog);
  return dialog;
}

Ref<ItemUI> BuildItemCell(SceneObject& parent) {
  SceneObject& card = Panel(parent, "Item", Place::Centered(kItemCellSize));
  ItemUI& cell = card.Add<ItemUI>();
  // The whole card is the button that opens the item dialog, so whatever is to keep a tap from it
  // must lie over it and take the input.
  MakePressable(card)->onClick.Add(&cell, &ItemUI::OnBtnClick);

  const Place stagePlace = Place::TopStrip(250, {12, 12, 12, 0}), picturePlace = Place::Centered({190, 190});
  SceneObject& stage = Panel(card, "Stage", stagePlace, {.color = kPaper, .radius = 20});
  cell.itemImage = Picture(stage, "Picture", picturePlace);
  // Lies exactly over the plain stage and starts hidden. ItemUI::ShowKind turns it on for gifts
  // and hides the plain picture.
  SceneObject& giftStage = Panel(card, "GiftStage", stagePlace, {.radius = 20, .gradient = Gradient{kBlush, kPaper}});
  cell.buffItemImage = Picture(giftStage, "Picture", picturePlace);
  giftStage.SetActive(false);
  cell.nameText = Label(card, "Name", "", Place::BottomStrip(84, {14, 14, 0, 12}), Sized(kHeading, 32));
  cell.characterIcon = Picture(card, "Character", Place::At(Anchor::TopRight, {-8, -8}, {88, 88}));
  cell.buffIncreaseText = AffectionBadge(card, Place::At(Anchor::TopLeft, {20, -22}, {116, 48}), 28);

  // The order of the next parts matters: the held count is added after this veil and stays
  // readable on it, while the keepsake's lock comes later still and covers the count too.
  cell.buffLockObj = Lock(card, "GiftLock", 0.6f);
  cell.haveText = Badge(card, "Held", "", Place::At(Anchor::Top, {0, -232}, {200, 46}), kTide);
  // A keepsake stays a secret until it is found.
  cell.memoryLockObj = Lock(card, "KeepsakeLock", 1);
  Glyph(*cell.memoryLockObj, "lock", Place::Centered({110, 110}), kBrass);
  // Keeps taps from reaching the card, so a locked keepsake does not open the dialog and give
  // itself away.
  cell.memoryLockObj->Add<InputBlocker>();

  cell.memoryRewardBtn =
      Silent(TextButton(card, "Reward", "", Place::At(Anchor::Top, {0, -208}, {200, 72}), ButtonKind::Reward));
  // The gem starts at 30 and is 48 wide, so the caption's left inset of 78 begins right at its
  // edge.
  cell.memoryRewardBtn->text->Object().SetPlace(Place::Fill({78, 22, 4, 4}));
  AtlasPicture(cell.memoryRewardBtn->Object(), "Gem", "gem", Place::At(Anchor::Left, {30, 0}, {48, 48}));
  cell.memoryRewardBtn->onClick.Add(&cell, &ItemUI::GetMemoryRewardBtnClick);
  return cell;
}
