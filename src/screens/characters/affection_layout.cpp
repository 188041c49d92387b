/*
 * Builds the affection page: two small cards in the first row, two rows of lead cards below them,
 * then a description and the shop button. A card's number is the count of red dots made before it,
 * so the order of the ProfileCard calls decides what a press reports. The lists of icons,
 * percentages and like lines hold the leads alone, in that same order.
 */
#include "core/text_ids.h"
#include "framework/theme/page_parts.h"
#include "screens/characters/character_widgets.h"
#include "screens/characters/characters_layout.h"
#include "screens/characters/like_ui_component.h"

using namespace theme;

namespace {

constexpr int kHeroine = 0;
// Card numbers: the leads take 1 to 4, between the heroine's 0 and this one.
constexpr int kIslanders = 5;
constexpr float kCardWidth = 480;
constexpr float kSmallCardHeight = 150;
constexpr float kLeadCardHeight = 500;
constexpr float kFirstRowTop = 64;
constexpr float kLeadsTop = kFirstRowTop + kSmallCardHeight + kGap;
// Comes to 64 + 150 + 2 * 500 = 1214, plus two gaps.
constexpr float kLeadsBottom = kLeadsTop + 2 * kLeadCardHeight + kGap;

// Cards are added in the order of their profiles, which is that of the red dots.
SceneObject& ProfileCard(LikeUIComponent& page, SceneObject& board, std::string name, int column, float top,
                         float height) {
  const Vec2 corner = column == 0 ? Anchor::TopLeft : Anchor::TopRight;
  SceneObject& card = Panel(board, std::move(name), Place::At(corner, {0, -top}, {kCardWidth, height}));
  // The number is read before this card's own dot is added, so the first card gets 0. Adding the
  // dot first would shift them all by one.
  MakePressable(card)->onClick.Add(&page, &LikeUIComponent::OnProfileInfoBtnClick,
                                   static_cast<int>(page.alertObj.size()));
  page.alertObj.emplace_back(RedDot(card));
  return card;
}

Ref<Text> FillSmallCard(SceneObject& card, const char* picture, const Wording& name) {
  AtlasPicture(card, "Picture", picture, Place::At(Anchor::Left, {20, 0}, {126, 126}));
  Glyph(card, "next", Place::At(Anchor::Right, {-20, 0}, {40, 40}), kBrass);
  return Label(card, "Name", name, Place::Fill({166, 66, 8, 8}), Left(kHeading));
}

void AddLead(LikeUIComponent& page, SceneObject& board, int lead) {
  const CastLook& look = kCast.at(lead);
  // Leads fill the rows from left to right: lead 3 gives row 1 and column 0, lead 4 row 1 and
  // column 1.
  const int row = (lead - 1) / 2;
  const float top = kLeadsTop + static_cast<float>(row) * (kLeadCardHeight + kGap);
  SceneObject& card = ProfileCard(page, board, look.name, (lead - 1) % 2, top, kLeadCardHeight);

  SceneObject& stage = Panel(card, "Stage", Place::TopStrip(330, {12, 12, 12, 0}),
                             {.radius = 20, .gradient = Gradient{look.tint, kPaper}});
  // The bust is 440 high and raised by 28 on a stage of 330, so the mask cuts 28 off its top and
  // 82 off its bottom.
  stage.Add<Mask>();
  AtlasPicture(stage, "Bust", look.bust, Place::At(Anchor::Top, {0, 28}, {440, 440}));
  // The dot was made along with the card, before the stage, which would otherwise be drawn over
  // it.
  page.alertObj.back()->BringToFront();

  const Place namePlace = Place::BottomStrip(60, {28, 28, 0, 88});
  const Ref<Text> name = Label(card, "Name", "", namePlace, Left(kHeading));
  CharacterIcon& icon = name->Object().Add<CharacterIcon>();
  icon.nameText = name;
  page.characterIcons.emplace_back(icon);
  // Shares the name's strip, the name at its left end and the percentage at its right.
  page.percentText.push_back(
      Label(card, "Percent", "", namePlace, Aligned(Tinted(kHeading, kAccentInk), Anchor::Right)));

  const AffectionGauge gauge = Gauge(card, Place::BottomStrip(64, {24, 28, 0, 20}));
  LikeLine& line = card.Add<LikeLine>();
  line.heartImage = gauge.heart;
  line.progressImage = gauge.bar;
  page.likeLines.emplace_back(line);
}

}  // namespace

Ref<LikeUIComponent> BuildAffectionPage(SceneObject& parent) {
  const auto page = Page<LikeUIComponent>(parent, "AffectionPage");
  page->titleText = TitleOf(*page);
  page->bg = PageWash(*page->popupBg, "th_dawn");
  SceneObject& board = PageBody(*page->popupBg).AddChild("Board", Place::Centered({2 * kCardWidth + kGap, 1470}));
  page->tipText = Label(board, "Tip", "", Place::TopStrip(50), Tinted(Sized(kCaption, 34), kInk));

  FillSmallCard(ProfileCard(*page, board, kCast[kHeroine].name, 0, kFirstRowTop, kSmallCardHeight),
                kCast[kHeroine].sticker, GameText{texts::kCharacterNameBase + kHeroine});
  // Has to stay between the heroine's card and the islanders' card, or the card numbers no longer
  // match.
  for (int lead = kHeroine + 1; lead < kIslanders; ++lead) AddLead(*page, board, lead);
  page->otherCharacterText =
      FillSmallCard(ProfileCard(*page, board, "Islanders", 1, kFirstRowTop, kSmallCardHeight), "menu_profile", "");

  page->descText = Label(board, "Description", "", Place::TopStrip(60, {.top = kLeadsBottom + 16}), kBody);
  const auto shop = Silent(TextButton(board, "GiftShop", GameText{texts::kGoToShop},
                                      Place::At(Anchor::Bottom, {0, 6}, {520, kButtonHeight})));
  AddGlyph(*shop, "gift");
  shop->onClick.Add(page, &LikeUIComponent::OnStoreBtnClick);
  return page;
}
