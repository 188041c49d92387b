// The bag's tabs are bookmarks that hang from the header; the chosen one hangs lower.
#include "core/text_ids.h"
#include "framework/theme/page_parts.h"
#include "screens/characters/character_widgets.h"
#include "screens/characters/characters_layout.h"
#include "screens/characters/love_letter_item_ui.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/shop/shop_layout.h"

using namespace theme;

namespace {

constexpr Vec2 kBookmarkSize{240, 140};
// The row of bookmarks is moved up by this much inside a strip of 140, so 106 of each shows and 34
// below stays free for the chosen one to drop into.
constexpr float kBookmarkTucked = 34;  // how much of one is hidden behind the header
constexpr float kTabsHeight = 140;
constexpr float kTipHeight = 72;
constexpr int kGiftCells = 8;
constexpr Vec2 kSlotSize{232, 260};

// What AddTab makes for one tab. The bag keeps these in separate fields, which AddTabs fills
// through Parts.
struct Bookmark {
  Ref<UiButton> button;
  Ref<Text> label;
  Ref<SceneObject> alert;
  Ref<SceneObject> page;

  // The tuple refers to this object's own members, so it has to be assigned in the same statement
  // that makes the Bookmark.
  auto Parts() const { return std::tie(button, label, alert, page); }
};

// The slot is what the row's layout places and what takes the press. The ribbon is a child of it,
// so it can move up or down without the layout putting it back, and the label and the dot move
// with it.
Bookmark AddTab(MyInfoUIComponent& bag, SceneObject& bar, SceneObject& body, const std::string& name, ItemType tab) {
  SceneObject& slot = bar.AddChild(name + "Tab", Place::Centered(kBookmarkSize));
  const Ref<UiButton> button = MakePressable(slot);
  // Replaces whatever transition the button had, where a letter slot adds the sound to it.
  button->transitionType = qirn::UIExtension::TransitionType::Sound;
  button->onClick.Add(&bag, &MyInfoUIComponent::SwitchTab, static_cast<int>(tab));
  const Ref<Image> ribbon = Picture(slot, "Ribbon", Place::Centered(kBookmarkSize));
  button->targetGraphic = ribbon;
  // The label's top inset of 40 keeps it clear of the 34 that are tucked away, and the dot sits 56
  // down for the same reason. The page begins at 140 + 72 = 212, under the tabs and the tip.
  return {button, Label(ribbon->Object(), "Label", "", Place::Fill({14, 14, 40, 28}), Sized(kButtonText, 35)),
          RedDot(ribbon->Object(), {-16, -56}), body.AddChild(name, Place::Fill({.top = kTabsHeight + kTipHeight}))};
}

void AddTabs(MyInfoUIComponent& bag, SceneObject& body) {
  SceneObject& clip = body.AddChild("Tabs", Place::TopStrip(kTabsHeight));
  // Cuts off the part of the bookmarks that reaches above the strip, so that they seem to come out
  // from behind the header.
  clip.Add<Mask>();
  SceneObject& bar = clip.AddChild("Row", Place::TopStrip(kBookmarkSize.y, {.top = -kBookmarkTucked}));
  bar.Add<HorizontalLayout>(StackOptions{.spacing = 16, .align = Anchor::Center});
  // The order of these calls is the order on screen. A press passes on the ItemType, not the
  // position, so tabs can change places without changing what they open.
  std::tie(bag.memoryBtn, bag.memoryText, bag.memoryAlert, bag.memoryUIObject) =
      AddTab(bag, bar, body, "Keepsakes", ItemType::Memory).Parts();
  std::tie(bag.itemBtn, bag.itemText, bag.itemAlert, bag.itemUIObject) =
      AddTab(bag, bar, body, "Items", ItemType::Item).Parts();
  std::tie(bag.buffBtn, bag.buffText, bag.buffAlert, bag.buffUIObject) =
      AddTab(bag, bar, body, "Gifts", ItemType::Buff).Parts();
  std::tie(bag.loveletterBtn, bag.loveLetterBtnText, bag.loveLetterAlert, bag.loveLetterUIObject) =
      AddTab(bag, bar, body, "Letters", ItemType::LoveLetter).Parts();

  bag.selectSprite = Sprite::Resource("Bag/tab_on");
  bag.unSelectSprite = Sprite::Resource("Bag/tab_off");
  bag.loveLetterSelectSprite = Sprite::Resource("Bag/letter_tab_on");
  bag.loveLetterUnSelectSprite = Sprite::Resource("Bag/letter_tab_off");
}

void FillCellPages(MyInfoUIComponent& bag) {
  bag.buyItemPrefab = Template("ItemCell", BuildItemCell);
  bag.memoryScrollView = ScrollGrid(*bag.memoryUIObject, "Cells", Place::Fill(), kItemCellSize);
  bag.memoryParent = bag.memoryScrollView->Content();
  // EmptyNote returns its text, while the parent is the whole note with its glyph. This wording is
  // fixed, so only the parent is kept. The items' note starts blank, and its text is kept as well.
  bag.memoryLockObj = EmptyNote(*bag.memoryUIObject, "Empty", "sparkle", GameText{texts::kBagEmpty})->Object().Parent();

  bag.itemScrollView = ScrollGrid(*bag.itemUIObject, "Cells", Place::Fill(), kItemCellSize);
  bag.buyItemParent = bag.itemScrollView->Content();
  bag.noItemText = EmptyNote(*bag.itemUIObject, "Empty", "bag", "");
  bag.itemLockObj = bag.noItemText->Object().Parent();
}

// Puts the leads' affection on a board at the top and the gift cells in a scrolling grid below.
// The four lists filled in the loop run in step: entry 0 of each is lead 1.
void FillGiftPage(MyInfoUIComponent& bag) {
  constexpr Vec2 kBoardSize{984, 340};
  SceneObject& board = Panel(*bag.buffUIObject, "Affections", Place::At(Anchor::Top, {0, -8}, kBoardSize));
  bag.likeText =
      Label(board, "Caption", "", Place::TopStrip(56, {kGap, kGap, 10, 0}), Tinted(Sized(kHeading, 36), kAccentInk));
  SceneObject& leads = board.AddChild("Leads", Place::Fill({.top = 68}));
  // Two rows take 2 * 124 + 6 = 254 of the 272 that the board has left below its caption.
  leads.Add<GridLayout>(GridOptions{.cellSize = {456, 124}, .spacing = {kGap, 6}, .columns = 2});
  // Starts at 1 because `kCast` has the heroine at 0.
  for (int lead = 1; lead <= kLeadCount; ++lead) {
    SceneObject& line = leads.AddChild(kCast[lead].name);
    AtlasPicture(line, "Sticker", kCast[lead].sticker, Place::At(Anchor::Left, {}, {120, 120}));
    const Place top = Place::TopStrip(52, {132, 10, 6, 0});
    bag.buffCharacterNameText.push_back(Label(line, "Name", "", top, Left(Sized(kHeading, 36))));
    bag.percentText.push_back(
        Label(line, "Percent", "", top, Aligned(Tinted(Sized(kHeading, 36), kAccentInk), Anchor::Right)));
    const AffectionGauge gauge = Gauge(line, Place::BottomStrip(54, {128, 10, 0, 8}));
    bag.heartImage.push_back(gauge.heart);
    bag.buffPercentImage.push_back(gauge.bar);
  }

  // The board ends at 8 + 340 = 348, so a start at 360 leaves 12 between them.
  const Place below = Place::Fill({.top = kBoardSize.y + 20});
  bag.buffParent = ScrollGrid(*bag.buffUIObject, "Cells", below, kItemCellSize)->Content();
  // These cells are made once, here, and kept in `buffUi`; the keepsakes and items get a template
  // instead.
  for (int i = 0; i < kGiftCells; ++i) bag.buffUi.push_back(BuildItemCell(*bag.buffParent));
}

// Builds one letter slot, whose frame is at once the background, the pressable object and the
// slot's `maskImage`. Children made later are drawn on top, so the order below is picture, name,
// lock, character.
Ref<LoveLetterItemUI> BuildLetterSlot(SceneObject& row, int id) {
  const Ref<Image> frame = Picture(row, "Letter", Place::Centered(kSlotSize));
  SceneObject& object = frame->Object();
  LoveLetterItemUI& slot = object.Add<LoveLetterItemUI>();
  slot.id = id;
  slot.maskImage = frame;
  const Ref<UiButton> button = MakePressable(object);
  button->transitionType |= qirn::UIExtension::TransitionType::Sound;
  button->onClick.Add(&slot, &LoveLetterItemUI::OnBtnClick);
  slot.itemImage = Picture(object, "Picture", Place::At(Anchor::Top, {0, -20}, {160, 160}));
  slot.nameText = Label(object, "Name", "", Place::BottomStrip(64, {16, 16, 0, 16}), Sized(kHeading, 28));
  // Spans 16 to 180 from the top and so covers the picture, which lies between 20 and 180. The
  // name below stays readable.
  slot.lockObj =
      Panel(object, "Lock", Place::TopStrip(164, {16, 16, 16, 0}), {.color = kSand.WithAlpha(0.78f), .radius = 18});
  Glyph(*slot.lockObj, "lock", Place::Centered({72, 72}), kBrass);
  slot.characterIcon = Picture(object, "Character", Place::At(Anchor::TopRight, {6, 6}, {88, 88}));
  return slot;
}

void FillLetterPage(MyInfoUIComponent& bag) {
  SceneObject& page = *bag.loveLetterUIObject;
  bag.loveLetterBackImage = Sprite::Resource("Bag/slot_on");
  bag.loveLetterBackImage2 = Sprite::Resource("Bag/slot_off");
  SceneObject& row = page.AddChild("Slots", Place::TopStrip(kSlotSize.y, {.top = 8}));
  row.Add<HorizontalLayout>(StackOptions{.spacing = 18, .align = Anchor::Center});
  // Slot ids run from 0 to 3, while `kCast` numbers the leads from 1.
  for (int id = 0; id < kLeadCount; ++id) bag.loveletterItemUI.push_back(BuildLetterSlot(row, id));

  // The slots end at 8 + 260 = 268 and the sheet starts at 292, which leaves 24 between them.
  SceneObject& sheet = Panel(page, "Sheet", Place::Fill({kMargin, kMargin, kSlotSize.y + 32, kGap}),
                             {.color = Color::Hex(0xFFFCF5), .outline = kBlush, .outlineWidth = 5, .shadow = 12});
  Divider(sheet, Place::TopStrip(20, {160, 160, 30, 0}), kCoral);
  // The bottom inset of 140 keeps the text off the reward button, which reaches up to 28 + 96 =
  // 124.
  bag.loveLetterScrollRect = ScrollList(sheet, "Reading", Place::Fill({44, 44, 64, 140}));
  bag.loveLetterText = Label(*bag.loveLetterScrollRect->Content(), "Text", "", Place::TopStrip(0),
                             Growing(Aligned(kBody, Anchor::TopLeft)));
  bag.loveLetterLockText = EmptyNote(sheet, "Unwritten", "letter", "");
  bag.loveLetterLockObj = bag.loveLetterLockText->Object().Parent();

  const GemButton reward = RewardButton(sheet, Place::At(Anchor::Bottom, {0, 28}, {320, 96}));
  reward.button->onClick.Add(&bag, &MyInfoUIComponent::OnLoveLetterRewardBtnClick);
  bag.loveLetterRewardBtn = reward.button;
  bag.loveLetterRewardableObj = reward.rewardable;
  bag.notCompleteText = reward.lockedText;
  bag.loveLetterNotCompleteObj = reward.lockedText->Object();
}

}  // namespace

Ref<MyInfoUIComponent> BuildBagPage(SceneObject& parent) {
  const auto bag = Page<MyInfoUIComponent>(parent, "BagPage");
  bag->titleText = TitleOf(*bag);
  bag->bg = PageWash(*bag->popupBg, "th_harbor");
  SceneObject& body = PageBody(*bag->popupBg);
  body.Add<MyInfoDragHandler>();
  // Runs from 144 to 204, between the tabs, which end at 140, and the pages, which start at 212.
  bag->tipText = Label(body, "Tip", "", Place::TopStrip(kTipHeight - 12, {kMargin, kMargin, kTabsHeight + 4, 0}),
                       Tinted(Sized(kCaption, 34), kInk));
  // Has to come before the three fill steps, which build into the page objects that it stores in
  // the bag.
  AddTabs(*bag, body);
  FillCellPages(*bag);
  FillGiftPage(*bag);
  FillLetterPage(*bag);
  return bag;
}
