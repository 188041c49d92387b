// The full-screen cards: episode title, ending, dream, prologue and death.
#include <array>

#include "core/define.h"
#include "framework/hub_layout.h"
#include "framework/theme/theme.h"
#include "story/vn/dream2_ui_component.h"
#include "story/vn/end_ui_component.h"
#include "story/vn/episode_title_ui_component.h"
#include "story/vn/flourishes.h"
#include "story/vn/tap_cards.h"
#include "story/vn/vn_layout.h"

using namespace qirn::ui;

namespace {

constexpr Color kMidnight = Color::Hex(0x0D0F22);
constexpr TextStyle kCardTitle = theme::OverArt(theme::Sized(theme::kTitle, 72));
constexpr TextStyle kCardLine = theme::OverArt(theme::Sized(theme::kBody, 44));
constexpr TextStyle kEyebrow = theme::Tinted(theme::Sized(theme::kTitle, 42), theme::kLantern);

// Happy endings get a picture each; the others a plaque below them.
constexpr std::array kHappyEndings{0, 1, 2, 3, 4, 7};
constexpr std::array kOtherEndings{5, 6};
// Stops the build when the number of endings changes without a place on the board. Only the count
// is checked, so a repeated id would get through.
static_assert(kHappyEndings.size() + kOtherEndings.size() == Define::END_CNT);

// Makes a card that starts out hidden. The shade is its first child, so what a builder adds later
// is drawn over it.
template <class T>
T& AddCard(SceneObject& parent, std::string name) {
  SceneObject& object = parent.AddChild(std::move(name));
  object.SetActive(false);
  AddShade(object, kMidnight);
  return object.Add<T>();
}

Ref<Image> AddCardPicture(SceneObject& card) {
  // Cover fills the whole screen and crops what does not fit the picture's proportions.
  return theme::Picture(card, "Picture", Place::Fill(), SpriteFit::Cover);
}

// Darkens the foot of a picture for text, with a soft edge above. It follows the safe area and reaches well below it.
void AddFootScrim(SceneObject& card) {
  // The lower scrim is 1000 tall and starts 500 below the safe area, so its top is at 500, just
  // where the edge strip begins. Both have the colour `dark` at that height, which hides the seam;
  // a change to one strip has to be carried over to the other.
  constexpr float kHeight = 500, kBelow = 500;
  const Color dark = kMidnight.WithAlpha(0.76f);
  SceneObject& area = AddSafeArea(card);
  theme::Scrim(area, "ScrimEdge", Place::BottomStrip(300, {.bottom = kHeight}), dark.WithAlpha(0), dark);
  theme::Scrim(area, "Scrim", Place::BottomStrip(kHeight + kBelow, {.bottom = -kBelow}), dark, kMidnight);
}

// "Tap to continue", with the arrow below it.
template <class Card>
void AddContinueCue(Card& card, SceneObject& area, float y) {
  // Works for a card type that has a `continueText` and an OnTap. The text starts empty and is
  // left for the card to fill.
  card.continueText = theme::Label(area, "Continue", "", Place::At(Anchor::Bottom, {0, y}, {800, 60}),
                                   theme::Tinted(theme::Sized(theme::kBody, 34), theme::kPaper.WithAlpha(0.8f)));
  SceneObject& cue = card.continueText->Object();
  // The button is on the words themselves, so a tap elsewhere counts only if the card has a button
  // of its own, as the ending card does.
  cue.Add<Button>().onClick.Add(&card, &Card::OnTap);
  AppearWhenShown(cue, 0.5f);
  // A child of the words, so it appears together with them.
  AddNextArrow(cue, Place::At(Anchor::Bottom, {0, -52}, {52, 52}));
}

// The part that both kinds of ending share. Callers add their picture, title and lock afterwards,
// which puts those on top of the plate.
EndPanel& AddEndPanel(SceneObject& board, int endId, const Place& place) {
  SceneObject& object = board.AddChild(fmt::format("Ending{}", endId), place);
  auto& panel = object.Add<EndPanel>();
  panel.endId = endId;
  // The glow reaches 44 beyond the panel on each side and is added before the plate, which covers
  // its middle and leaves a lit rim.
  panel.reachedMark = object.AddChild("Reached", Place::Fill(Insets::All(-44)));
  panel.reachedMark->Add<Image>(Sprite::SoftShadow(68, 56), theme::kLantern);
  theme::Panel(object, "Plate", Place::Fill(),
               {.gradient = Gradient{theme::kDeepSea, theme::kNight}, .outline = theme::kBrass, .outlineWidth = 4});
  return panel;
}

EndPanel& BuildHappyPanel(SceneObject& board, int endId, const Place& place) {
  constexpr float kCaption = 92;
  EndPanel& panel = AddEndPanel(board, endId, place);
  SceneObject& object = panel.Object();
  panel.isHappyEnd = true;
  // The picture stops 92 above the foot. The title strip below it is 80 tall and raised by 8, so
  // it ends at 88 and stays clear of the picture.
  panel.endImage = theme::Picture(object, "Picture", Place::Fill({10, 10, 10, kCaption}), SpriteFit::Cover);
  panel.endImage->SetCornerRadius(20);
  panel.endText = theme::Label(object, "Title", "", Place::BottomStrip(kCaption - 12, {14, 14, 0, 8}),
                               {.size = 29, .color = theme::kPaper, .bold = true, .lineSpacing = 1.05f, .minSize = 20});
  // Added after the picture and the title, so it is drawn over them.
  panel.lockObj = theme::AtlasPicture(object, "Lock", Define::ENDING_LOCK_IMG, Place::Centered({110, 110}))->Object();
  return panel;
}

EndPanel& BuildPlaque(SceneObject& board, int endId, const Place& place) {
  EndPanel& panel = AddEndPanel(board, endId, place);
  SceneObject& object = panel.Object();
  // The lock takes up 22 + 56 = 78 at the left, so the title starts at 84; the same inset at the
  // right keeps it centred.
  panel.endText = theme::Label(object, "Title", "", Place::Fill({84, 84, 8, 8}), theme::Sized(theme::kTitle, 31));
  panel.lockObj =
      theme::AtlasPicture(object, "Lock", Define::ENDING_LOCK_IMG, Place::At(Anchor::Left, {22, 0}, {56, 56}))
          ->Object();
  return panel;
}

// Fills `endPanels` with the happy endings first, so a position in that list is not an ending's
// id: ending 7 is at position 5, and endings 5 and 6 are at 6 and 7. Look a panel up by its
// `endId`.
void BuildEndingBoard(EndUIComponent& card, SceneObject& parent) {
  // The sizes fit together: three panels take 3 * 300 + 2 * 28 = 956 across and two plaques 2 *
  // 464 + 28 = 956, within the board's 1000. Downwards, 104 + 2 * 428 + 100 fills its 1060
  // exactly.
  constexpr Vec2 kPanel{300, 400}, kPlaque{464, 100};
  constexpr float kGap = 28;
  constexpr int kColumns = 3;
  SceneObject& board = parent.AddChild("Board", Place::Centered({1000, 1060}, {0, 280}));
  card.titleText = theme::Label(board, "Title", "", Place::TopStrip(80), theme::Tinted(theme::kTitle, theme::kLantern));
  const float top = -104;
  for (int i = 0; const int endId : kHappyEndings) {
    // Columns run from -1 to 1 around the middle. Ending 7 is the sixth, so i is 5, which gives
    // column 1 and row 1, at 328 and -104 - 428 = -532.
    const int column = i % kColumns - 1, row = i / kColumns;
    ++i;
    const Vec2 at{static_cast<float>(column) * (kPanel.x + kGap), top - static_cast<float>(row) * (kPanel.y + kGap)};
    card.endPanels.push_back(BuildHappyPanel(board, endId, Place::At(Anchor::Top, at, kPanel)));
  }
  // The plaques are centred at -246 and 246, in the row below both rows of pictures.
  for (float x = -(kPlaque.x + kGap) / 2; const int endId : kOtherEndings) {
    card.endPanels.push_back(
        BuildPlaque(board, endId, Place::At(Anchor::Top, {x, top - 2 * (kPanel.y + kGap)}, kPlaque)));
    x += kPlaque.x + kGap;
  }
}

}  // namespace

Ref<EpisodeTitleUIComponent> BuildEpisodeTitle(SceneObject& parent) {
  auto& card = AddCard<EpisodeTitleUIComponent>(parent, "EpisodeTitle");
  SceneObject& object = card.Object();
  // Takes the input over the whole card, which has no button and no continue cue.
  object.Add<InputBlocker>();
  card.canvasGroup = object.Add<CanvasGroup>();
  card.backImage = AddCardPicture(object);
  card.btnImage = theme::Picture(object, "Plate", Place::Centered({900, 360}, {0, 60}));
  SceneObject& plate = card.btnImage->Object();
  card.episodeText = theme::Label(plate, "Episode", "", Place::TopStrip(70, {60, 60, 48}), kEyebrow);
  // The line above ends at 48 + 70 = 118, so the title's space starts at 120.
  card.titleText = theme::Label(plate, "Title", "", Place::Fill({50, 50, 120, 44}), theme::Sized(theme::kTitle, 66));
  return card;
}

Ref<EndUIComponent> BuildEndCard(SceneObject& parent) {
  auto& card = AddCard<EndUIComponent>(parent, "EndCard");
  SceneObject& object = card.Object();
  card.canvasGroup = object.Add<CanvasGroup>();
  card.delayToEnableInteraction = 1;
  // A tap anywhere on the card counts, not just one on the continue cue; both lead to the same
  // OnTap.
  object.Add<Button>().onClick.Add(&card, &EndUIComponent::OnTap);
  card.endImage = AddCardPicture(object);
  AddFootScrim(object);
  // The board and its sky have a parent of their own, so they can be shown or hidden apart from
  // the ending's picture.
  card.endPanelsObj = object.AddChild("Endings");
  theme::AtlasPicture(*card.endPanelsObj, "Sky", "endingEpisodeTitle", Place::Fill(), SpriteFit::Cover);
  theme::Scrim(*card.endPanelsObj, "Scrim", Place::Fill(), kMidnight.WithAlpha(0.55f), kMidnight.WithAlpha(0.8f));
  BuildEndingBoard(card, AddSafeArea(*card.endPanelsObj));

  // A second safe area, added after the board, so the name, the cue and the button are drawn over
  // the sky.
  SceneObject& area = AddSafeArea(object);
  card.contentText =
      theme::Label(area, "Name", "", Place::BottomStrip(100, {60, 60, 0, 440}), theme::Sized(kCardTitle, 64));
  theme::Divider(area, Place::At(Anchor::Bottom, {0, 416}, {560, 20}), theme::kLantern);
  card.subTitleText =
      theme::Label(area, "Line", "", Place::BottomStrip(120, {50, 50, 0, 284}), theme::Sized(kCardLine, 37));
  AddContinueCue(card, area, 70);
  // Starts at 150, above the continue cue, which takes up 70 to 130.
  card.newGameBtn = theme::Silent(
      theme::TextButton(area, "Continue", "", Place::At(Anchor::Bottom, {0, 150}, {520, theme::kButtonHeight})));
  return card;
}

Ref<Dream2UIComponent> BuildDreamCard(SceneObject& parent) {
  auto& card = AddCard<Dream2UIComponent>(parent, "DreamCard");
  SceneObject& object = card.Object();
  AppearWhenShown(object, 0.6f);
  // The group is looked up and not added, so AppearWhenShown has to come first.
  card.canvasGroup = object.Get<CanvasGroup>();
  card.endImage = AddCardPicture(object);
  AddFootScrim(object);
  SceneObject& area = AddSafeArea(object);
  // The texts are stacked from the foot: the line takes up 160 to 450, the divider 460 to 480 and
  // this name 500 to 570. A taller line needs the other two moved up.
  card.subTitleText = theme::Label(area, "Name", "", Place::BottomStrip(70, {80, 80, 0, 500}), kEyebrow);
  theme::Divider(area, Place::At(Anchor::Bottom, {0, 460}, {640, 20}), theme::kLantern);
  card.contentText = theme::Label(area, "Line", "", Place::BottomStrip(290, {70, 70, 0, 160}), kCardLine);
  card.contentText->SetLineSpacing(1.45f);
  AddContinueCue(card, area, 110);
  return card;
}

Ref<PrologueUIComponent> BuildPrologueCard(SceneObject& parent) {
  auto& card = AddCard<PrologueUIComponent>(parent, "PrologueCard");
  card.delayToEnableInteraction = 1;
  card.image = AddCardPicture(card.Object());
  AddFootScrim(card.Object());
  SceneObject& area = AddSafeArea(card.Object());
  // The title stands right on the divider, which takes up 220 to 240, and has 320 above it for
  // several lines of large text.
  card.titleText = theme::Label(area, "Title", "", Place::BottomStrip(320, {60, 60, 0, 240}), kCardTitle);
  theme::Divider(area, Place::At(Anchor::Bottom, {0, 220}, {560, 20}), theme::kLantern);
  AddContinueCue(card, area, 110);
  return card;
}

Ref<DeathUIComponent> BuildDeathCard(SceneObject& parent) {
  auto& card = AddCard<DeathUIComponent>(parent, "DeathCard");
  card.delayToEnableInteraction = 1;
  // This card has no picture; the gradient covers the shade and serves as the background.
  theme::Scrim(card.Object(), "Depths", Place::Fill(), theme::kDeepSea, kBlack);
  SceneObject& area = AddSafeArea(card.Object());
  theme::Glyph(area, "hourglass", Place::Centered({140, 140}, {0, 330}), theme::kSeaGlass);
  // Heights are measured from the middle of the safe area: the hourglass takes up 260 to 400, the
  // title 40 to 220, the divider 0 to 20 and the line -240 to -20, so none of them overlap.
  card.titleText = theme::Label(area, "Title", "", Place::Centered({940, 180}, {0, 130}), kCardTitle);
  theme::Divider(area, Place::Centered({560, 20}, {0, 10}), theme::kSeaGlass);
  card.subtitleText = theme::Label(area, "Line", "", Place::Centered({880, 220}, {0, -130}), kCardLine);
  AddContinueCue(card, area, 110);
  return card;
}
