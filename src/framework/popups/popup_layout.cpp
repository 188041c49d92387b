/*
 * Builds the popups' object trees and registers a builder for each kind with the factory on the
 * popup root. A builder starts with Sheet, which makes the backdrop and a panel that stacks its
 * rows, then adds rows from top to bottom and stores the created objects in the popup's public
 * fields. The order of the calls is therefore the order on screen, and the order in which buttons
 * are added gives the indices that the setup methods use. Texts and labels start empty and are
 * filled when a popup is shown.
 */
#include "framework/popups/popup_layout.h"

#include "framework/popups/change_money_popup_message.h"
#include "framework/popups/get_mail_reward_popup_message.h"
#include "framework/popups/guest_sign_check_popup.h"
#include "framework/popups/image_popup_message.h"
#include "framework/popups/item_buy_popup_message.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/theme/theme.h"
#include "online/notices/notice_layout.h"

namespace {

using qirn::UIExtension::PopupMessage;
using qirn::UIExtension::PopupMessageUtility;
using theme::ButtonKind;

constexpr float kWidth = 900;
// Leaves (900 - 760) / 2 = 70 on either side of the sheet. Two wide buttons and their gap fill it
// exactly: 370 + 20 + 370 = 760.
constexpr float kTextWidth = 760;
constexpr float kButtonGap = 20;
constexpr float kWideButton = 370;
constexpr float kNarrowButton = 300;
constexpr int kRewardColumns = 4;
// Four full rows of four. The slots are built once, so this is also the most rewards the grid can
// show.
constexpr int kRewardSlots = 16;

constexpr TextStyle kMessage = theme::Growing(theme::Sized(theme::kBody, 42));
constexpr TextStyle kHeadline = theme::Growing(theme::Sized(theme::kHeading, 50));
constexpr TextStyle kDetail = theme::Growing(theme::Tinted(theme::kBody, theme::kFaintInk));

// The height is a starting value: rows of text begin at 0 and get their real height from
// SetupText.
Place Row(float height) { return Place::Centered({kTextWidth, height}); }

// A sheet of paper with a brass border, as high as the rows that are added to it.
template <class T>
T& Sheet(SceneObject& parent, std::string name) {
  SceneObject& root = parent.AddChild(std::move(name));
  T& popup = root.Add<T>();
  // PopupMessage uses the canvas group on opening and closing without a null check, so it has to
  // be set here.
  popup.canvasGroup = root.Add<CanvasGroup>();
  popup.mainTextMaxWidth = kTextWidth;
  theme::Backdrop(root);
  // The height of 0 is a placeholder, as the fitted vertical layout below sizes the panel to its
  // rows.
  SceneObject& sheet = theme::Panel(root, "Panel", Place::Centered({kWidth, 0}), theme::kWindowPlate);
  sheet.Add<VerticalLayout>(StackOptions{.spacing = 36, .padding = {.top = 68, .bottom = 60}, .fit = true});
  // The border fills the panel and is not a row, so it is excluded from the layout. Otherwise it
  // would be stacked with the texts and add to the height.
  sheet.AddChild("Border", Place::Fill(Insets::All(16)))
      .Add<Image>(Sprite::RoundedOutline(theme::kWindowRadius - 14, 3), theme::kBrass.WithAlpha(0.5f))
      .Object()
      .Add<IgnoreLayout>();
  // Must be set before any row is added, because the helpers below find the panel through this
  // field.
  popup.backgroundImageRect = sheet;
  return popup;
}

Ref<Text> AddText(const PopupMessage& popup, std::string name, const TextStyle& style) {
  return theme::Label(*popup.backgroundImageRect, std::move(name), "", Row(0), style);
}

void AddDivider(const PopupMessage& popup) { theme::Divider(*popup.backgroundImageRect, Place::Centered({420, 16})); }

void AddMessage(PopupMessage& popup, const TextStyle& style = kMessage) {
  popup.mainText = AddText(popup, "Message", style);
}

SceneObject& ButtonRow(const PopupMessage& popup) {
  return popup.backgroundImageRect->AddChild("Buttons", Row(theme::kButtonHeight + 16));
}

// Appends to the popup's buttons, so the first call makes index 0, which takes the first label and
// action of SetupElement.
void AddButton(PopupMessage& popup, SceneObject& row, std::string name, float x, float width, ButtonKind kind) {
  const Place place = Place::At(Anchor::Bottom, {x, 0}, {width, theme::kButtonHeight});
  popup.buttons.push_back(theme::TextButton(row, std::move(name), "", place, kind));
}

void AddOneButton(PopupMessage& popup, ButtonKind kind) { AddButton(popup, ButtonRow(popup), "Confirm", 0, 440, kind); }

// Going ahead is always on the right and backing out on the left.
void AddTwoButtons(PopupMessage& popup, ButtonKind confirmKind = ButtonKind::Primary, float width = kWideButton) {
  SceneObject& row = ButtonRow(popup);
  // Distance of each button's centre from the middle: (370 + 20) / 2 = 195 for wide buttons, (300
  // + 20) / 2 = 160 for narrow ones.
  const float x = (width + kButtonGap) / 2;
  AddButton(popup, row, "Confirm", x, width, confirmKind);
  AddButton(popup, row, "Cancel", -x, width, ButtonKind::Quiet);
}

// A warm disc for a picture to stand on.
Ref<Image> Halo(SceneObject& parent, const Place& place) {
  // Half the height as corner radius makes a circle, provided that the place is square.
  const theme::PlateStyle style{.radius = place.sizeDelta.y / 2,
                                .gradient = Gradient{Color::Hex(0xFFE9BC), Color::Hex(0xFBD9C6)},
                                .outline = kWhite,
                                .outlineWidth = 6};
  return theme::Panel(parent, "Halo", place, style).Get<Image>();
}

// A picture over an amount, on a card.
MailRewardItem& RewardCard(SceneObject& parent, std::string name, const Place& place) {
  // The label takes 24% of the card, so the proportions hold at any size. A card 310 high gets a
  // label of 74.4 and keeps 80.4 free under the picture.
  const float labelHeight = place.sizeDelta.y * 0.24f;
  SceneObject& card = theme::Panel(parent, std::move(name), place);
  auto& item = card.Add<MailRewardItem>();
  item.itemImage = theme::Picture(card, "Picture", Place::Fill({18, 18, 16, labelHeight + 6}));
  item.cntText = theme::Label(card, "Amount", "", Place::BottomStrip(labelHeight, {8, 8, 0, 8}),
                              {.size = labelHeight * 0.66f, .color = theme::kInk, .bold = true, .minSize = 16});
  return item;
}

// Leaves the buttons empty, so only the SetupElement overload without a button fits this popup.
// The others would throw at buttons.at(0).
PopupMessage& NoButton(SceneObject& parent) {
  auto& popup = Sheet<PopupMessage>(parent, "NotePopup");
  AddMessage(popup);
  AddDivider(popup);
  return popup;
}

PopupMessage& OneButton(SceneObject& parent) {
  auto& popup = Sheet<PopupMessage>(parent, "OneButtonPopup");
  AddDivider(popup);
  AddMessage(popup);
  AddOneButton(popup, ButtonKind::Secondary);
  return popup;
}

PopupMessage& TwoButton(SceneObject& parent) {
  auto& popup = Sheet<PopupMessage>(parent, "TwoButtonPopup");
  AddDivider(popup);
  AddMessage(popup);
  AddTwoButtons(popup);
  return popup;
}

// The headline is the main text and the line under the divider is the subText that
// ItemBuyPopupMessage fills.
PopupMessage& ItemBuy(SceneObject& parent) {
  auto& popup = Sheet<ItemBuyPopupMessage>(parent, "ItemBuyPopup");
  AddMessage(popup, kHeadline);
  AddDivider(popup);
  popup.subText = AddText(popup, "Detail", kDetail);
  AddTwoButtons(popup, ButtonKind::Reward);
  return popup;
}

PopupMessage& ImageTwoButton(SceneObject& parent) {
  auto& popup = Sheet<ImagePopupMessage>(parent, "ImagePopup");
  // The picture is a child of the halo, so the disc lies behind it and both move as one row.
  SceneObject& halo = Halo(*popup.backgroundImageRect, Place::Centered({280, 280}))->Object();
  popup.image = theme::Picture(halo, "Picture", Place::Fill(Insets::All(26)));
  AddMessage(popup);
  AddTwoButtons(popup);
  return popup;
}

PopupMessage& ChangeMoney(SceneObject& parent) {
  constexpr Vec2 kCard{270, 310};
  auto& popup = Sheet<ChangeMoneyPopupMessage>(parent, "ExchangePopup");
  AddMessage(popup);
  SceneObject& trade = popup.backgroundImageRect->AddChild("Trade", Row(kCard.y));
  // The cards are 270 wide with centres at -210 and 210, so their inner edges are at -75 and 75.
  // That leaves 150 for the arrow, which is 88 wide.
  const MailRewardItem& price = RewardCard(trade, "Price", Place::Centered(kCard, {-210, 0}));
  theme::Glyph(trade, "next", Place::Centered({88, 88}), theme::kBrass);
  const MailRewardItem& goods = RewardCard(trade, "Goods", Place::Centered(kCard, {210, 0}));
  // The popup writes to the images and texts directly, so the reward cards serve here just for
  // their layout.
  popup.priceImage = price.itemImage;
  popup.priceText = price.cntText;
  popup.itemImage = goods.itemImage;
  popup.itemText = goods.cntText;
  AddTwoButtons(popup, ButtonKind::Reward);
  return popup;
}

PopupMessage& BuyComplete(SceneObject& parent) {
  auto& popup = Sheet<BuyCompletePopupMessage>(parent, "BuyCompletePopup");
  AddMessage(popup, kHeadline);
  // The stage is a single row that holds the halo, the picture and the icon on top of one another,
  // in that order from back to front.
  SceneObject& stage = popup.backgroundImageRect->AddChild("Item", Place::Centered({340, 340}));
  popup.itemBgImage = Halo(stage, Place::Centered({340, 340}));
  popup.itemImage = theme::Picture(stage, "Picture", Place::Fill(Insets::All(40)));
  popup.iconImage = theme::Picture(stage, "Icon", Place::Around(Anchor::BottomRight, {-30, 50}, {130, 130}));
  popup.subText = AddText(popup, "Detail", theme::Growing(theme::kBody));
  // Narrow buttons put the second one at x = -160, the value that BuyCompletePopupMessage restores
  // when both show. Changing the width or the gap means changing it there too.
  AddTwoButtons(popup, ButtonKind::Primary, kNarrowButton);
  return popup;
}

PopupMessage& GuestLogin(SceneObject& parent) {
  auto& popup = Sheet<GuestSignCheckPopup>(parent, "GuestPopup");
  popup.titleText = AddText(popup, "Title", kHeadline);
  AddDivider(popup);
  AddMessage(popup, theme::Growing(theme::kBody));
  // The swap below exchanges the indices and leaves the places alone: a caller's first label and
  // action go to the quiet button on the left, the second to the primary one on the right.
  AddTwoButtons(popup);
  // Here it is the first button that backs out.
  std::swap(popup.buttons.at(0), popup.buttons.at(1));
  return popup;
}

PopupMessage& GetMailReward(SceneObject& parent) {
  constexpr Vec2 kSlot{176, 204};
  auto& popup = Sheet<GetMailRewardPopupMessage>(parent, "RewardPopup");
  SceneObject& sheet = *popup.backgroundImageRect;
  AddMessage(popup, kHeadline);
  AddDivider(popup);
  popup.onceMailRewardItem = RewardCard(sheet, "Reward", Place::Centered({320, 360}));
  // The large card is its own container, so hiding onceObj hides the whole row, just as hiding
  // multiObj hides the grid.
  popup.onceObj = popup.onceMailRewardItem->Object();
  popup.multiObj = sheet.AddChild("Rewards", Row(0));
  // Four columns take 4 * 176 + 3 * 18 = 758, which just fits the row's 760.
  popup.multiObj->Add<GridLayout>(GridOptions{
      .cellSize = kSlot, .spacing = {18, 18}, .columns = kRewardColumns, .centerLastRow = true, .fit = true});
  for (int i = 0; i < kRewardSlots; ++i)
    popup.mailRewardItems.emplace_back(RewardCard(*popup.multiObj, "Slot", Place::Centered(kSlot)));
  AddOneButton(popup, ButtonKind::Reward);
  return popup;
}

}  // namespace

SceneObject& BuildPopups(SceneObject& parent) {
  SceneObject& root = parent.AddChild("PopUpRoot");
  // The factory finds this object by its tag when it shows its first popup, and adds the popups as
  // its children.
  root.SetTag(PopupMessageUtility::kRootTag);
  auto& factory = root.Add<PopupMessageUtility>();
  // A template is a name and the function that builds the popup, so nothing is built by these
  // assignments. A kind that is left out here cannot be created.
  factory.popupMessagePrefab = {"NotePopup", NoButton};
  factory.oneButtonMessagePrefab = {"OneButtonPopup", OneButton};
  factory.twoButtonMessagePrefab = {"TwoButtonPopup", TwoButton};
  factory.noticeMessagePrefab = {"NoticePopup", BuildNoticePopup};
  factory.itemBuyPopupMessagePrefab = {"ItemBuyPopup", ItemBuy};
  factory.imageTwoButtonMessagePrefab = {"ImagePopup", ImageTwoButton};
  factory.changeMoneyMessagePrefab = {"ExchangePopup", ChangeMoney};
  factory.itemBuyCompletePopupMessagePrefab = {"BuyCompletePopup", BuyComplete};
  factory.guestLoginPopupMessagePrefab = {"GuestPopup", GuestLogin};
  factory.getMailRewardPopupMessagePrefab = {"RewardPopup", GetMailReward};
  return root;
}
