/*
 * Builds the side-story page and the template for its cards, and gives each part to the component
 * that drives it. A card has a picture and texts that stay in view, and an open and a closed face
 * that take turns on top of them. The story table is not read here: SideStoryPanel fills a card
 * once it has a row, and the page component creates the cards from the template.
 */
#include "screens/side_stories/side_story_layout.h"

#include "core/text_ids.h"
#include "framework/theme/controls.h"
#include "framework/theme/page_parts.h"
#include "screens/side_stories/side_story_panel.h"
#include "screens/side_stories/side_story_ui_component.h"

using namespace theme;

namespace {

constexpr float kCardHeight = 268;
constexpr float kPictureSide = 240;
// The picture ends at 14 + 240 = 254, so texts that start at 284 keep a gap of 30.
constexpr float kTextLeft = kPictureSide + 44;
constexpr float kFilterRow = 132;
constexpr Place kPicturePlace = Place::At(Anchor::Left, {14, 0}, {kPictureSide, kPictureSide});

// The owned plate and the gold one fill the same tag, and the price is a separate child over them.
// SideStoryPanel shows either the first or the other two.
void AddOpenFace(SideStoryPanel& card) {
  card.openObj = card.Object().AddChild("Open");
  SceneObject& tag = card.openObj->AddChild("Tag", Place::At(Anchor::BottomRight, {-24, 22}, {290, 84}));

  SceneObject& owned = Panel(tag, "Owned", Place::Fill(), {.color = kTide, .radius = kPill});
  card.havePanelImage = owned.Get<Image>();
  Glyph(owned, "play", Place::At(Anchor::Left, {26, 0}, {44, 44}), kWhite);
  card.haveText = Label(owned, "Label", "", Place::Fill({74, 22, 4, 4}), Sized(kButtonText, 35));

  const Gradient gold{Color::Hex(0xFFD888), Color::Hex(0xF5AE48)};
  card.notHavePanelImage = Panel(tag, "ForSale", Place::Fill(), {.radius = kPill, .gradient = gold}).Get<Image>();
  const TextStyle amount = Tinted(kButtonText, Color::Hex(0x573510));
  const PriceTag price = Price(tag, "Price", Place::Fill(), amount);
  card.priceImage = price.icon;
  card.priceText = price.amount;
}

void AddClosedFace(SideStoryPanel& card) {
  card.notOpenObj = card.Object().AddChild("Closed");
  // Covers the picture exactly, so a closed story's thumbnail shows dimmed behind the lock while
  // its title stays readable.
  card.lockObj = Panel(*card.notOpenObj, "Lock", kPicturePlace, {.color = kNight.WithAlpha(0.8f), .radius = 20});
  Glyph(*card.lockObj, "lock", Place::Centered({96, 96}), kLantern);
  SceneObject& note = Panel(*card.notOpenObj, "HowToOpen", Place::BottomStrip(96, {kTextLeft - 6, 20, 0, 16}),
                            {.color = kSand, .radius = 20});
  card.lockText = Label(note, "Text", "", Place::Fill({22, 22, 4, 4}), Left(Tinted(kCaption, kInk)));
  // A new card shows its open face until SideStoryPanel::CheckIsOpen chooses one; SetData leaves
  // the faces alone.
  card.notOpenObj->SetActive(false);
}

Ref<SideStoryPanel> BuildCard(SceneObject& parent) {
  SceneObject& plate = Panel(parent, "SideStory", Place::TopStrip(kCardHeight));
  SideStoryPanel& card = plate.Add<SideStoryPanel>();
  card.canvasGroup = plate.Add<CanvasGroup>();
  card.button = MakePressable(plate);
  card.button->onClick.Add(&card, &SideStoryPanel::OnSideStoryBtnClick);
  card.thumbnailImage = Picture(plate, "Picture", kPicturePlace, SpriteFit::Cover);
  card.thumbnailImage->SetCornerRadius(20);
  card.subText =
      Label(plate, "About", "", Place::TopStrip(44, {kTextLeft, 24, 24, 0}), Left(Tinted(kCaption, kAccentInk)));
  card.mainText = Label(plate, "Title", "", Place::TopStrip(76, {kTextLeft, 24, 68, 0}), Left(kHeading));
  AddOpenFace(card);
  AddClosedFace(card);
  return card;
}

}  // namespace

Ref<SideStoryUIComponent> BuildSideStoryPage(SceneObject& parent) {
  const auto page = Page<SideStoryUIComponent>(parent, "SideStoryPage");
  page->titleText = TitleOf(*page);
  page->bg = PageWash(*page->popupBg, "th_archive");
  SceneObject& body = PageBody(*page->popupBg);

  AtlasPicture(body, "Emblem", "menu_side_story", Place::At(Anchor::TopLeft, {44, -14}, {108, 108}));
  page->sortDropdown = DropdownControl(body, "Filter", Place::At(Anchor::TopRight, {-38, -24}, {440, 92}));
  // The new index can be ignored because SortDropdownChange reads the dropdown itself, which also
  // lets the page call it without an event.
  page->sortDropdown->onValueChanged.Add(page, [page](int) { page->SortDropdownChange(); });

  // The filter ends 24 + 92 = 116 below the body's top, so the list starts 16 below it.
  page->scrollView = ScrollList(body, "Stories", Place::Fill({kGap, kGap, kFilterRow, 0}));
  page->sideStoryPanelParent = page->scrollView->Content();
  // Initialize creates the cards from this template under `sideStoryPanelParent`, so both must be
  // set before it runs.
  page->sideStoryPrefab = Template("SideStoryCard", BuildCard);
  page->emptyObj = EmptyNote(body, "Empty", "book", GameText{texts::kBagEmpty})->Object().Parent();
  return page;
}
