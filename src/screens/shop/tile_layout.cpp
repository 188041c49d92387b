/*
 * Builds the object tree of a shop tile and hands its parts to the panel component that fills them
 * later. A shape is first turned into an Arrangement of places and font sizes; one template then
 * builds the tile from it, so product, offerwall and ad tiles share one structure. Texts that
 * depend on the product start empty, and the gilded look, the cash plate and the two veils start
 * hidden until the panel shows them.
 */
#include "screens/shop/tile_layout.h"

#include "screens/shop/shop_text_ids.h"
#include "screens/shop/showcase.h"
#include "screens/shop/store_product_panel.h"

using namespace theme;

namespace {

constexpr Vec2 kIconSize{176, 176};
constexpr float kStageRadius = 20;

// Where a shape puts the parts of a tile.
struct Arrangement {
  Vec2 size;
  Place stage;
  float pictureScale;
  Place title, desc, button;
  float titleSize, descSize;
  Vec2 textAlign = Anchor::Center;
};

// Stacks the parts from the top down and pins the button 22 above the bottom edge. For a Card the
// title starts at 280 + 20 = 300 and is 80 high, the description starts at 380 and ends 92 + 32 =
// 124 above the bottom, which leaves it 600 - 380 - 124 = 96.
Arrangement Upright(Vec2 size, float stageHeight, float pictureScale, float titleSize, float descSize, Vec2 button) {
  const float titleTop = stageHeight + 20, titleHeight = titleSize * 2;
  return {size,
          Place::TopStrip(stageHeight, {12, 12, 12, 0}),
          pictureScale,
          Place::TopStrip(titleHeight, {14, 14, titleTop, 0}),
          Place::Fill({18, 18, titleTop + titleHeight, button.y + 32}),
          Place::At(Anchor::Bottom, {0, 22}, button),
          titleSize,
          descSize};
}

Arrangement ArrangementOf(TileShape shape) {
  switch (shape) {
    case TileShape::Card:
      return Upright({490, 600}, 280, 1.35f, 40, 30, {340, 92});
    case TileShape::SmallCard:
      return Upright({320, 510}, 204, 1, 31, 25, {236, 76});
    case TileShape::Poster:
      return Upright({740, 900}, 460, 2.05f, 54, 37, {440, kButtonHeight});
    case TileShape::Banner:
      break;
  }
  // The stage ends at 14 + 330 = 344, so the texts start 30 further right, at 374. The title takes
  // 30 to 100 from the top and the description 100 to 204; the button's upper edge is at 340 - 26
  // - 92 = 222, so it stays clear of both.
  return {{1000, 340},
          Place::At(Anchor::Left, {14, 0}, {330, 312}),
          1.42f,
          Place::TopStrip(70, {374, 30, 28, 0}),
          Place::TopStrip(104, {374, 30, 100, 0}),
          Place::At(Anchor::BottomRight, {-28, 26}, {300, 92}),
          48,
          32,
          Anchor::Left};
}

// A tile's paper, and the backdrop of its picture.
SceneObject& Look(SceneObject& card, std::string name, const Arrangement& at, const PlateStyle& paper,
                  Gradient backdrop, Color light) {
  SceneObject& look = Panel(card, std::move(name), Place::Fill(), paper);
  SceneObject& stage = Panel(look, "Stage", at.stage, {.radius = kStageRadius, .gradient = backdrop});
  // The rays fill a square as high as the stage, because the width of a strip depends on its
  // parent.
  const float side = at.stage.sizeDelta.y;
  Sunburst(stage, Place::Centered({side, side}), light);
  return look;
}

SceneObject& Veil(SceneObject& card, std::string name) {
  SceneObject& veil = Panel(card, std::move(name), Place::Fill(), {.color = kNight.WithAlpha(0.6f)});
  veil.SetActive(false);
  return veil;
}

void AddPrice(StoreProductPanel& tile, const Arrangement& at, ButtonKind kind) {
  const float height = at.button.sizeDelta.y;
  tile.buyBtn = TextButton(tile.Object(), "Buy", "", at.button, kind);
  tile.priceText = tile.buyBtn->text;
  tile.priceText->Object().SetPlace({Anchor::Left, Anchor::Right, Anchor::Center, {}, {-40, height - 12}});
  tile.priceTypeIcon =
      Picture(tile.buyBtn->Object(), "Currency", Place::Around({0.33f, 0.5f}, {}, Vec2{height, height} * 0.68f));
  tile.priceTypeIcon->SetActive(false);

  // Takes exactly the button's place, so the panel can swap the two without moving anything else.
  SceneObject& cash = Panel(tile.Object(), "Unavailable", at.button, {.color = kSand, .radius = kPill});
  tile.cashPriceText = Label(cash, "Text", "", Place::Fill({20, 20, 4, 4}), Tinted(Sized(kButtonText, 32), kFaintInk));
  cash.SetActive(false);
}

void AddOverlays(StoreProductPanel& tile, const Arrangement& at) {
  SceneObject& card = tile.Object();
  const Ref<Text> once =
      Badge(card, "OnceOnly", GameText{texts::kOneTimeOffer}, Place::At(Anchor::TopLeft, {-6, 10}, {240, 52}));
  // Badge returns its text, but the plate around it has to vanish too, so the parent is what the
  // panel keeps.
  tile.onceOnlyObj = once->Object().Parent();

  tile.openConditionObj = Veil(card, "Locked");
  Glyph(*tile.openConditionObj, "lock", Place::Centered({110, 110}));

  tile.purchaseCompleteObj = Veil(card, "SoldOut");
  // Raised by a fifth of the tile's height: 120 above the centre of a 600 high Card.
  SceneObject& stamp = Panel(*tile.purchaseCompleteObj, "Stamp", Place::Centered({270, 88}, {0, at.size.y * 0.2f}),
                             {.color = kPaper, .radius = 14, .outline = kAccentInk, .outlineWidth = 6});
  stamp.SetRotation(9);
  tile.purchaseCompleteText = Label(stamp, "Text", "", Place::Fill({16, 16, 6, 6}), Tinted(kButtonText, kAccentInk));
}

// Tile has to be StoreProductPanel or derive from it, since the helpers and the click handlers
// work on that type. AddPrice must run before the clicks are bound, because it creates `buyBtn`.
template <class Tile>
Ref<Tile> BuildTile(SceneObject& parent, TileShape shape, ButtonKind kind) {
  const Arrangement at = ArrangementOf(shape);
  SceneObject& card = parent.AddChild("Tile", Place::Centered(at.size));
  Tile& tile = card.Add<Tile>();
  // Both looks are built from the same arrangement and fill the card, so switching between them
  // shifts nothing.
  tile.notRecommendObj = Look(card, "Plain", at, {.color = kPaper, .shadow = 12},
                              {Color::Hex(0xCBE9E0), Color::Hex(0xF3E7CF)}, kWhite.WithAlpha(0.85f));
  tile.recommendObj =
      Look(card, "Gilded", at,
           {.gradient = Gradient{kPaper, Color::Hex(0xFFE4BC)}, .outline = kLantern, .outlineWidth = 5, .shadow = 12},
           {Color::Hex(0x5B4B97), Color::Hex(0xE8858F)}, kLantern.WithAlpha(0.8f));
  tile.recommendObj->SetActive(false);

  tile.productIconSize = kIconSize;
  // This second stage lies over the stages of both looks and has no paper of its own, so one
  // picture serves either look. The picture keeps its 176 by 176 size and is enlarged by scale: on
  // a Card it appears 176 * 1.35 = 237.6 wide.
  tile.productIcon = Picture(card.AddChild("Stage", at.stage), "Picture", Place::Centered(kIconSize));
  tile.productIcon->Object().SetScale(at.pictureScale);
  TextStyle title = Aligned(Sized(kHeading, at.titleSize), at.textAlign);
  title.lineSpacing = 1;
  tile.titleText = Label(card, "Name", "", at.title, title);
  // The shape decides the horizontal alignment; the 1 keeps a short text at the top, right under
  // the title.
  tile.descText = Label(card, "Description", "", at.desc, Aligned(Sized(kCaption, at.descSize), {at.textAlign.x, 1}));
  AddPrice(tile, at, kind);
  AddOverlays(tile, at);

  tile.buyBtn->onClick.Add(&tile, &StoreProductPanel::OnBuyBtnClick);
  MakePressable(card)->onClick.Add(&tile, &StoreProductPanel::OnBuyBtnClick);
  return tile;
}

}  // namespace

Vec2 TileSize(TileShape shape) { return ArrangementOf(shape).size; }

Ref<StoreProductPanel> BuildProductTile(SceneObject& parent, TileShape shape) {
  return BuildTile<StoreProductPanel>(parent, shape, ButtonKind::Reward);
}

Ref<StoreProductPanel> BuildOfferwallTile(SceneObject& parent, TileShape shape) {
  return BuildTile<StoreProductPanel>(parent, shape, ButtonKind::Secondary);
}

Ref<StoreAdPanel> BuildAdTile(SceneObject& parent, TileShape shape) {
  const Ref<StoreAdPanel> tile = BuildTile<StoreAdPanel>(parent, shape, ButtonKind::Secondary);
  tile->priceType = PriceType::AD;
  // Both names refer to one button, so the glyph lands on the button that already carries the
  // price and the click.
  tile->btn = tile->buyBtn;
  AddGlyph(*tile->btn, "video");
  return tile;
}
