// The shop is a stall: a striped awning with its sign, a row of tab boards, and the goods against a painted wall.
#include "core/define.h"
#include "framework/hub_layout.h"
#include "framework/theme/window.h"
#include "screens/shop/shop_layout.h"
#include "screens/shop/shop_text_ids.h"
#include "screens/shop/store_product_panel.h"
#include "screens/shop/store_product_popup_notice_ui.h"
#include "screens/shop/store_ui_component.h"
#include "screens/shop/tile_layout.h"

using namespace theme;
using qirn::ui::StoreUIComponent;

namespace {

// `name` is the stem of the object names, as in "GemsTab" and "GemsGoods". `picture` is the icon
// on the board, and `shape` decides both the tiles and the kind of scroll view.
struct TabLook {
  const char* name;
  const char* picture;
  TileShape shape;
};
// The position in this table is the tab's number, which a product's `tabType` refers to and which
// `kTabCaptions` in the shop's own code follows as well. A tab that moves here has to move there
// and in the product table too.
constexpr TabLook kTabs[StoreUIComponent::kTabCount] = {{"Featured", "menu_package", TileShape::Banner},
                                                        {"Gems", "gems_sticker", TileShape::Card},
                                                        {"Tickets", "tickets_sticker", TileShape::Card},
                                                        {"Gifts", "menu_affection", TileShape::SmallCard}};

constexpr float kAwningHeight = 320;
// Shared by the sign and the back button, which keeps the two on one line.
constexpr float kSignY = -236;
constexpr Vec2 kTabSize{244, 150};
constexpr float kTabsTop = 334;
constexpr float kCounterHeight = 22;
// 334 + 150 + 10 = 494, so the goods begin 10 below the tab boards and follow them when the boards
// change size.
constexpr float kGoodsTop = kTabsTop + kTabSize.y + 10;

// Tells the tiles that are made under its object which shape to take.
struct Shelf : Component {
  explicit Shelf(TileShape shape) : shape(shape) {}
  TileShape shape;
};

// Puts off the choice of a shape until a tile is made: the template reads the `Shelf` of the
// object that it is instantiated under. One product template can thus serve banners and both sizes
// of card, but every parent that is handed to it needs a `Shelf`.
template <class Build>
Template TileTemplate(std::string name, Build build) {
  return {std::move(name), [build](SceneObject& shelf) { return build(shelf, shelf.Get<Shelf>()->shape); }};
}

// Returns the back button, which `BuildStorePage` hands to the screen as its way to close.
Ref<UiButton> AddAwning(SceneObject& stall) {
  Picture(stall, "Awning", Place::TopStrip(kAwningHeight), SpriteFit::Cover)
      ->SetSprite(Sprite::Resource("Shop/awning"));
  SceneObject& sign = Panel(stall, "Sign", Place::Around(Anchor::Top, {0, kSignY}, {440, 124}),
                            {.radius = 34,
                             .gradient = Gradient{Color::Hex(0x354A8A), Color::Hex(0x222C59)},
                             .outline = kLantern,
                             .outlineWidth = 6,
                             .shadow = 14});
  Label(sign, "Heading", GameText{Define::STORE}, Place::Fill({90, 90, 8, 8}), Sized(kTitle, 62));
  Glyph(sign, "sparkle", Place::At(Anchor::Left, {34, 0}, {48, 48}), kLantern);
  Glyph(sign, "sparkle", Place::At(Anchor::Right, {-34, 0}, {48, 48}), kLantern);
  return IconButton(stall, "Close", "back", Place::Around(Anchor::TopLeft, {84, kSignY}, {104, 104}));
}

// The goods scroll away behind it. It reaches down past the room that is kept for the banner.
void AddCounter(SceneObject& stall) {
  // The offset is the negative of the strip's own height, so the front lies wholly below the
  // stall's lower edge.
  constexpr float kFrontHeight = 600;
  Scrim(stall, "CounterFront", Place::BottomStrip(kFrontHeight, {.bottom = -kFrontHeight}), Color::Hex(0x6E4434),
        kNight);
  // The shade stands directly on the counter's upper edge, 22 above the bottom, and darkens the
  // last 36 of the goods as they scroll under it.
  Scrim(stall, "CounterShade", Place::BottomStrip(36, {.bottom = kCounterHeight}), kNight.WithAlpha(0),
        kNight.WithAlpha(0.45f));
  Scrim(stall, "Counter", Place::BottomStrip(kCounterHeight), Color::Hex(0xDDA763), Color::Hex(0x9C6539));
}

// Fills the shop's button, scroll view and product parent for one tab, all at the same index. It
// reads `unSelectSprite`, so the shop's sprites must be set before the first call.
void AddTab(StoreUIComponent& shop, SceneObject& bar, SceneObject& stall, int tab) {
  const TabLook& look = kTabs[tab];
  SceneObject& board = bar.AddChild(fmt::format("{}Tab", look.name), Place::Centered(kTabSize));
  board.Add<Image>(shop.unSelectSprite);
  const Ref<UiButton> button = MakePressable(board);
  // Adds the sound to the transitions that the button already has instead of replacing them.
  button->transitionType |= qirn::UIExtension::TransitionType::Sound;
  AtlasPicture(board, "Icon", look.picture, Place::At(Anchor::Top, {0, -8}, {82, 82}));
  // Left empty here, as `OnComponentAppears` writes the caption whenever the shop opens.
  button->text = Label(board, "Label", "", Place::BottomStrip(46, {12, 12, 0, 16}), Sized(kHeading, 34));
  button->onClick.Add(&shop, &StoreUIComponent::OnStoreTabSwitchBtnClick, tab);
  shop.storeTabBtns[tab] = button;

  const std::string name = fmt::format("{}Goods", look.name);
  const Place place = Place::Fill({.left = 22, .right = 22, .top = kGoodsTop, .bottom = kCounterHeight});
  // Banners stand in a list with gaps of 32; the other shapes fill a grid whose cells are the size
  // of their tile.
  shop.storeTabs[tab] = look.shape == TileShape::Banner ? ScrollList(stall, name, place, 32)
                                                        : ScrollGrid(stall, name, place, TileSize(look.shape));
  shop.storeProductParent[tab] = shop.storeTabs[tab]->Content();
  // Has to be in place before `StoreUIComponent::Initialize` makes the tiles, since the product
  // template looks here for their shape.
  shop.storeProductParent[tab]->Add<Shelf>(look.shape);
}

}  // namespace

// Builds the page from back to front: wall, awning, tabs with their goods, counter. The tiles are
// not made here; the shop gets templates and fills the goods itself when it is initialized.
Ref<StoreUIComponent> BuildStorePage(SceneObject& parent) {
  SceneObject& root = parent.AddChild("ShopPage");
  root.SetActive(false);
  root.Add<InputBlocker>();
  const Ref<Image> wall = Picture(root, "Wall", Place::Centered({1080, 1920}), SpriteFit::Cover);
  wall->SetSprite(Sprite::Resource("Shop/wall"));
  SceneObject& stall = AddSafeArea(root).AddChild("Panel");
  const auto shop = ScreenOn<StoreUIComponent>(
      {.root = root, .group = root.Add<CanvasGroup>(), .panel = stall, .close = AddAwning(stall)});

  shop->bg = wall;
  shop->selectSprite = Sprite::Resource("Shop/tab_on");
  shop->unSelectSprite = Sprite::Resource("Shop/tab_off");
  shop->storeProductPanelPrefab = TileTemplate("ProductTile", BuildProductTile);
  shop->storeAdPanelPrefab = TileTemplate("AdTile", BuildAdTile);
  shop->tabJoyProductPrefab = TileTemplate("OfferwallTile", BuildOfferwallTile);

  SceneObject& bar = stall.AddChild("Tabs", Place::TopStrip(kTabSize.y, {.top = kTabsTop}));
  bar.Add<HorizontalLayout>(StackOptions{.spacing = 12, .align = Anchor::Center});
  for (int tab = 0; tab < StoreUIComponent::kTabCount; ++tab) AddTab(*shop, bar, stall, tab);
  // Comes after the tabs so that it is drawn over the goods.
  AddCounter(stall);
  return shop;
}

Ref<StoreProductPopupNoticeUI> BuildProductNotice(SceneObject& parent) {
  // The poster's size with a margin on each side, plus the header's height on top of the vertical
  // margins.
  const Vec2 size = TileSize(TileShape::Poster) + Vec2{2 * kMargin, 2 * kMargin + kHeaderHeight};
  const auto notice = Window<StoreProductPopupNoticeUI>(parent, "ProductNotice",
                                                        {.size = size, .title = GameText{texts::kSpecialOffer}});
  // Called directly and not through a template, so the shape is passed in and no `Shelf` is
  // needed.
  notice->productPanel =
      BuildProductTile(notice->popupBg->AddChild("Offer", Place::Fill({.top = kHeaderHeight})), TileShape::Poster);
  // Lets the tile show a product that the shop has not opened yet.
  notice->productPanel->isPopupNotice = true;
  return notice;
}
