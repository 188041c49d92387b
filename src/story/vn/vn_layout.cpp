// The visual-novel layer, from back to front: stage, talk box, choice window, buttons.
#include "story/vn/vn_layout.h"

#include "engine/ui/mask.h"
#include "engine/ui/picture_transition.h"
#include "framework/hub_layout.h"
#include "framework/theme/theme.h"
#include "story/chat/chat_layout.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/option_layout.h"
#include "story/vn/back_ground_effect_ui.h"
#include "story/vn/character_image.h"
#include "story/vn/flourishes.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_select_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_text_ids.h"
#include "story/vn/vn_ui_component.h"

using qirn::ui::ChatUIComponent;

namespace {

// The slots are close together; this much sideways stretch of their positions lets two figures stand side by side.
constexpr float kSpread = 2.4f;
constexpr float kFigureOriginHeight = 960;
// The talk box stands on this strip, which is kept for the buttons. It therefore reaches from 156
// to 156 + 316 = 472 above the bottom of the safe area.
constexpr float kButtonRowHeight = 156;
constexpr float kTalkBoxHeight = 316;

// Continues a picture past its edges with its own reflections, so that a moving camera never runs off it.
class Reflections : public Component {
 public:
  // Lays a grid of three by three over the picture and fills the eight outer places. The anchors
  // are in units of the picture's own size: x = 1 spans 1 to 2, one full width to the right. The
  // copies are children of the picture, so they follow it when it is moved or resized.
  explicit Reflections(Image& picture) : picture(picture) {
    for (const float x : {-1.0f, 0.0f, 1.0f}) {
      for (const float y : {-1.0f, 0.0f, 1.0f}) {
        // The middle place is the picture itself.
        if (x == 0 && y == 0) continue;
        // Each overlaps the picture by a little, which hides the seam.
        SceneObject& copy = picture.Object().AddChild(
            "Reflection", {.anchorMin = {x, y}, .anchorMax = {x + 1, y + 1}, .position = {-x, -y}});
        // A copy is mirrored along the axis on which it is displaced, so that equal edges meet.
        // The right neighbour gets (-1, 1), and a corner gets (-1, -1).
        copy.SetScale({x == 0 ? 1.0f : -1.0f, y == 0 ? 1.0f : -1.0f});
        copies.push_back(copy.Add<Image>());
      }
    }
  }

 private:
  // The background's sprite arrives from a loader and its tint changes with the name, so both are
  // copied again before each layout. Without this the copies would keep the look of an earlier
  // background.
  void OnBeforeLayout() override {
    for (const Ref<Image>& copy : copies) {
      copy->SetSprite(picture->GetSprite());
      copy->SetColor(picture->GetColor());
    }
  }

  Ref<Image> picture;
  std::vector<Ref<Image>> copies;
};

// Nests three objects: the outer one stands in the stretched space and carries the alpha,
// "Upright" undoes the stretch, and "Pose" holds body and head so that they move as one. The head
// is added after the body and so lies in front of it.
Ref<CharacterImage> BuildFigure(SceneObject& spread, int index) {
  SceneObject& object = spread.AddChild(fmt::format("Figure{}", index), Place::Centered({}));
  auto& figure = object.Add<CharacterImage>();
  figure.canvasGroup = object.Add<CanvasGroup>();
  SceneObject& upright = object.AddChild("Upright", Place::Centered({}));
  // Cancels the parent's stretch, 2.4 × 1/2.4 = 1. The figure's position is spread but its picture
  // is not widened.
  upright.SetScale({1 / kSpread, 1});
  figure.pose = upright.AddChild("Pose", Place::Centered({}));
  figure.charImage = theme::Picture(*figure.pose, "Body", Place::Centered({}));
  figure.headImage = theme::Picture(*figure.pose, "Head", Place::Centered({}));
  object.SetActive(false);
  return figure;
}

// Starts behind the figures. SetBackGroundEffectImg gives the object another parent when an effect
// belongs in front of them, so nothing here may depend on where it hangs.
Ref<qirn::ui::BackGroundEffectUI> BuildEffect(SceneObject& layer) {
  SceneObject& object = layer.AddChild("Effect");
  auto& effect = object.Add<qirn::ui::BackGroundEffectUI>();
  effect.animator = object.Add<Animator>();
  effect.contentImage = theme::Picture(object, "Content", Place::Fill(), SpriteFit::Cover);
  object.SetActive(false);
  return effect;
}

void BuildIllustration(VnImageUIComponent& stage) {
  SceneObject& overlay = stage.Object().AddChild("Illustration");
  stage.illustrationObj = overlay;
  // The canvas group is on the shade alone, not on the overlay. The shade fades through its alpha
  // while the picture beside it has its own transition.
  stage.illustrationBackgroundCanvasGroup = AddShade(overlay, theme::kNight).Add<CanvasGroup>();
  stage.illustrationImage = theme::Picture(overlay, "Picture", Place::Centered({}));
  // The stage fetches this component from the image and uses it without a null check, so it has to
  // be here.
  stage.illustrationImage->Object().Add<PictureTransition>();
  overlay.SetActive(false);
}

Ref<VnImageUIComponent> BuildStage(VNUIComponent& controller) {
  SceneObject& object = controller.Object().AddChild("Stage");
  // Cuts off what reaches past the stage, such as the background's reflections and figures on
  // their way in or out.
  object.Add<Mask>();
  auto& stage = object.Add<VnImageUIComponent>();
  stage.controller = controller;
  AddShade(object, theme::kNight);

  // Children added later are drawn in front, so the order of the calls from here on is the order
  // of depth: background, effect, figures, front effects, illustration.
  stage.underCharacterBackgroundParent = object.AddChild("Under");
  // The component sets this image's size itself in FitPictures, so the sprite just stretches to
  // fill it.
  stage.backgroundImage =
      theme::Picture(*stage.underCharacterBackgroundParent, "Background", Place::Centered({}), SpriteFit::Stretch);
  stage.backgroundImage->Object().Add<Reflections>(*stage.backgroundImage);
  stage.backGroundEffectUI = BuildEffect(*stage.underCharacterBackgroundParent);

  // However tall the screen is, the figures stand on its bottom edge.
  stage.characterParent =
      object.AddChild("Floor", Place::Around(Anchor::Bottom, {0, kFigureOriginHeight}, {})).AddChild("Characters");
  SceneObject& spread = stage.characterParent->AddChild("Spread");
  // Slots at -100 and 100 come to lie at -240 and 240, which puts the outer two 480 apart instead
  // of 200. Heights stay as they are.
  spread.SetScale({kSpread, 1});
  for (int i = 0; i < stage::kSlotCount; ++i) stage.characterImages.push_back(BuildFigure(spread, i));

  stage.overCharacterBackgroundParent = object.AddChild("Over");
  BuildIllustration(stage);
  return stage;
}

Ref<Text> BuildNamePlate(SceneObject& box) {
  const Gradient gold{Color::Hex(0xFFDC94), Color::Hex(0xF5B24E)};
  // The pivot is in the middle of the plate's left side and sits 2 above the box's top edge, so
  // the plate straddles that edge. With a height of 76 it hangs 38 - 2 = 36 into the box.
  SceneObject& plate =
      theme::Panel(box, "NamePlate", {Anchor::TopLeft, Anchor::TopLeft, Anchor::Left, {40, 2}, {240, 76}},
                   {.radius = theme::kPill, .gradient = gold, .outline = theme::kPaper.WithAlpha(0.7f), .shadow = 10});
  // The plate fits itself around the name with 48 on either side: a name 200 wide gives a plate of
  // 296.
  plate.Add<HorizontalLayout>(StackOptions{.padding = {48, 48}, .align = Anchor::Center, .fit = true});
  return theme::Label(plate, "Name", "", Place::Centered({0, 76}),
                      {.size = 39, .color = theme::kInk, .bold = true, .fitWidth = true});
}

Ref<VNTalkBoxUIComponent> BuildTalkBox(VNUIComponent& controller) {
  SceneObject& object = controller.Object().AddChild("Talk");
  auto& talk = object.Add<VNTalkBoxUIComponent>();
  talk.controller = controller;
  talk.canvasGroup = object.Add<CanvasGroup>();
  talk.vnTalkBoxObj = object.AddChild("TalkBox");
  AppearWhenShown(*talk.vnTalkBoxObj, 0.18f);
  // Added to the full-screen object and not to the safe area, so that the darkening runs to the
  // screen's edge. Its 640 go beyond the box's top at 472, which softens the change to the
  // picture.
  theme::Scrim(*talk.vnTalkBoxObj, "Scrim", Place::BottomStrip(640), theme::kNight.WithAlpha(0),
               theme::kNight.WithAlpha(0.8f));

  const Gradient glass{theme::kDeepSea.WithAlpha(0.9f), theme::kNight.WithAlpha(0.94f)};
  SceneObject& box = theme::Panel(AddSafeArea(*talk.vnTalkBoxObj), "Box",
                                  Place::BottomStrip(kTalkBoxHeight, {28, 28, 0, kButtonRowHeight}),
                                  {.radius = 40, .gradient = glass, .outline = theme::kLantern.WithAlpha(0.75f)});
  // Set in by 11 from a corner radius of 40, the line needs a radius of about 29 to run parallel
  // to the edge.
  box.AddChild("InnerLine", Place::Fill(Insets::All(11)))
      .Add<Image>(Sprite::RoundedOutline(30, 2), theme::kPaper.WithAlpha(0.14f));
  // The top inset of 58 keeps the first line clear of the name plate, which hangs 36 into the box.
  talk.talkBoxText = theme::Label(box, "Line", "", Place::Fill({58, 58, 58, 34}),
                                  {.size = 36, .color = theme::kPaper, .align = Anchor::TopLeft, .minSize = 26});
  talk.characterNameText = BuildNamePlate(box);
  talk.endImage = AddNextArrow(box, Place::At(Anchor::BottomRight, {-30, 20}, {52, 52}));
  return talk;
}

void BuildTimer(VNSelectUIComponent& select, SceneObject& parent) {
  SceneObject& timer = theme::Panel(
      parent, "Timer", Place::Centered({768, 76}, {0, 300}),
      {.color = theme::kNight.WithAlpha(0.9f), .radius = theme::kPill, .outline = theme::kLantern.WithAlpha(0.6f)});
  theme::Glyph(timer, "hourglass", Place::At(Anchor::Left, {24, 0}, {46, 46}), theme::kLantern);
  // The bar starts at 88, past the hourglass, which ends at 24 + 46 = 70. The choice window hands
  // this image to the chat screen's timer.
  select.timeProgressImage =
      theme::ProgressBar(timer, "Time", Place::Fill({88, 30, 26, 26}), theme::kCoral, theme::kPaper.WithAlpha(0.18f));
  select.timerObj = timer;
}

void BuildPictureOptions(VNSelectUIComponent& select, SceneObject& parent) {
  // Two cells and the gap between them give a side of 2 × 420 + 48 = 888.
  constexpr float kSide = 420, kSpacing = 48, kGridSide = 2 * kSide + kSpacing;
  select.imageSelectObj = parent.AddChild("PictureOptions", Place::Centered({kGridSide, kGridSide}, {0, -40}));
  select.imageSelectObj->Add<GridLayout>(
      GridOptions{.cellSize = {kSide, kSide}, .spacing = {kSpacing, kSpacing}, .columns = 2, .centerLastRow = true});
  AppearWhenShown(*select.imageSelectObj, 0.35f, 0.92f);
  for (int i = 0; i < ChatData::kSlotCount; ++i) {
    const Ref<TestSelectCellCost> cell = BuildOptionButton(*select.imageSelectObj, i, Place::Centered({kSide, kSide}));
    cell->isImageSelect = true;
    // A picture may be a cut-out, through which the figures on the stage would show.
    SceneObject& card = theme::Panel(cell->Object(), "Card", Place::Fill(),
                                     {.radius = 36, .gradient = Gradient{theme::kPaper, theme::kSand}, .shadow = 20});
    cell->button->targetGraphic = theme::Picture(card, "Picture", Place::Fill(), SpriteFit::Cover);
    // Has to match the card's radius, or the picture's corners would stick out over the rounded
    // card.
    cell->ButtonImage().SetCornerRadius(36);
    // Lies 5 outside the card, so its radius is the card's 36 plus 5.
    card.AddChild("Frame", Place::Fill(Insets::All(-5))).Add<Image>(Sprite::RoundedOutline(41, 8), theme::kLantern);
    // Puts the card behind what BuildOptionButton has already placed in the cell.
    card.SendToBack();
    select.imageSelectCells.push_back(cell);
  }

  // The title's centre is at 444 + 80 = 524 and its lower edge at 439. The grid, shifted down by
  // 40, ends at 404, which leaves a gap of 35. As a sibling of the grid, the title is not hidden
  // with it and has to be switched separately.
  SceneObject& title = parent.AddChild("PictureTitle", Place::Centered({928, 170}, {0, kGridSide / 2 + 80}));
  select.imageSelectTitleObj = title;
  theme::Panel(
      title, "Plate", Place::Fill({.top = 10, .bottom = 30}),
      {.color = theme::kNight.WithAlpha(0.92f), .radius = theme::kPill, .outline = theme::kLantern.WithAlpha(0.6f)});
  select.imageSelectTitleText =
      theme::Label(title, "Title", "", Place::Fill({48, 48, 14, 34}), theme::OverArt(theme::kTitle));
}

Ref<VNSelectUIComponent> BuildChoiceWindow(ChatUIComponent& chat, SceneObject& layer) {
  SceneObject& object = layer.AddChild("Choice");
  auto& select = object.Add<VNSelectUIComponent>();
  select.chatUI = chat;
  select.canvasGroup = object.Add<CanvasGroup>();
  // Where the text options wait before they slide in. An option is the screen's width less 152, so
  // 1440 from the middle it is fully outside a screen up to 1516 wide.
  select.leftX = -1440;
  select.rightX = 1440;
  AppearWhenShown(AddShade(object, theme::kNight.WithAlpha(0.5f)), 0.3f);

  // Below the figures' faces.
  SceneObject& column = object.AddChild(
      "Column", {.anchorMin = Anchor::BottomLeft, .anchorMax = Anchor::BottomRight, .position = {0, 710}});
  select.selectObj = column.AddChild("Options");
  // The count comes from the table of positions, because SetContent looks up a place there for
  // each cell.
  for (int i = 0; i < std::ssize(VNSelectUIComponent::selectCellPos); ++i) {
    const Ref<TestSelectCellCost> cell = BuildOptionButton(
        *select.selectObj, i, {.anchorMin = Anchor::Left, .anchorMax = Anchor::Right, .sizeDelta = {-152, 120}});
    // Two lines have to keep clear of the price badge.
    cell->m_text->SetStyle({.size = 37, .color = theme::kInk, .lineSpacing = 1.05f, .minSize = 26});
    cell->m_text->Object().SetOffsets({44, 44, 20, 16});
    // The place in this list has to equal the index given to the button, as a tap finds its price
    // and its next row by that index.
    select.selectCells.push_back(cell);
  }
  BuildTimer(select, column);
  BuildPictureOptions(select, object);
  for (const auto* cells : {&select.selectCells, &select.imageSelectCells}) {
    for (const Ref<TestSelectCellCost>& cell : *cells)
      cell->button->onClick.Add(&select, &VNSelectUIComponent::OnClick, cell);
  }
  // UpdateVNUI switches the window on when a row offers a choice.
  object.SetActive(false);
  return select;
}

Ref<theme::UiButton> ToolButton(SceneObject& row, std::string name, std::string_view glyph, int textId) {
  const Ref<theme::UiButton> button = theme::TextButton(row, std::move(name), theme::GameText{textId},
                                                        Place::Centered({232, 80}), theme::ButtonKind::Glass);
  theme::AddGlyph(*button, glyph);
  return button;
}

// Along the bottom edge, beside the chat screen's play button.
void BuildButtons(VNUIComponent& vn, ChatUIComponent& chat) {
  // Added after the other parts, so the buttons lie in front of the stage, the talk box and the
  // choice window.
  SceneObject& area = AddSafeArea(vn.Object().AddChild("Buttons"));
  const Vec2 corner = kPlayButtonPlace.position, size = kPlayButtonPlace.sizeDelta;
  // Room kept free at each end of the row: the button's width, its distance from the edge and a
  // gap of 16. The play button's x is negative, so subtracting it adds the distance; a width of 88
  // at -24 would give 88 + 24 + 16 = 128.
  const float side = size.x - corner.x + 16;

  // Mirrors the play button's place to the left corner by negating x.
  const Ref<theme::UiButton> hide =
      theme::IconButton(area, "Hide", "eye", Place::At(Anchor::BottomLeft, {-corner.x, corner.y}, size));
  hide->onClick.Add(&chat, &ChatUIComponent::OnHideBtnClick2);
  vn.hideBtnCanvasGroup = hide->Object().Add<CanvasGroup>();
  // Relies on the child's name that IconButton uses for its glyph.
  vn.hideBtnImage = hide->Object().Find("Glyph")->Get<Image>();
  chat.hideSprite = theme::GlyphSprite("eye");
  chat.hideSprite2 = theme::GlyphSprite("eye_closed");

  SceneObject& row = area.AddChild("Tools", Place::BottomStrip(size.y, {side, side, 0, corner.y}));
  row.Add<HorizontalLayout>(StackOptions{.spacing = 18, .align = Anchor::Center});
  // The group is on the row, so its alpha applies to log, auto and skip together.
  vn.logBtnCanvasGroup = row.Add<CanvasGroup>();
  vn.logBtn = ToolButton(row, "Log", "log", texts::kBacklog);
  vn.logBtn->onClick.Add(&vn, &VNUIComponent::OnVnLogBtnClick);
  const Ref<theme::UiButton> autoBtn = ToolButton(row, "Auto", "auto", texts::kAutoAdvance);
  autoBtn->onClick.Add(&vn, &VNUIComponent::OnVnAutoBtnClick);
  vn.autoMark =
      theme::Panel(autoBtn->Object(), "On", Place::Fill(),
                   {.color = theme::kTide, .radius = theme::kPill, .outline = theme::kSeaGlass, .outlineWidth = 4});
  // Otherwise the button's own layout would line the mark up with the glyph and the label instead
  // of letting it fill the button.
  vn.autoMark->Add<IgnoreLayout>();
  vn.autoMark->SendToBack();
  vn.skipBtn = ToolButton(row, "Skip", "skip", texts::kSkip);
  vn.skipBtn->onClick.Add(&vn, &VNUIComponent::OnVnSkipBtnClick);
}

}  // namespace

SceneObject& BuildVnLayer(ChatUIComponent& chat, SceneObject& parent) {
  SceneObject& layer = parent.AddChild("VisualNovel");
  // Switched off before the parts are added, so that they do not appear while their references are
  // still being filled.
  layer.SetActive(false);
  auto& vn = layer.Add<VNUIComponent>();
  vn.vNImageUIComponent = BuildStage(vn);
  vn.vNTalkBoxUIComponent = BuildTalkBox(vn);
  vn.vNSelectUIComponent = BuildChoiceWindow(chat, layer);
  BuildButtons(vn, chat);
  chat.vnUIComponent = vn;
  // Also the order of updates: the later parts start timers and animations on the layer that the
  // first one shows.
  chat.vNComponents = {vn, vn.vNImageUIComponent, vn.vNTalkBoxUIComponent, vn.vNSelectUIComponent};
  return layer;
}
