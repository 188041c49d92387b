/*
 * Builds the chat's cells and the timed choice popover out of scene objects. A builder adds a cell
 * component to a new child of the given parent, creates its bubble, picture or buttons, and stores
 * references to them in the cell's fields. `RegisterChatCellTemplates` files the builders under
 * template names, by side where a cell has one. The looks and sizes are settled here; texts, such
 * as a bubble's line or a speaker's name, start out empty.
 */
#include "story/chat/chat_cell_layout.h"

#include "core/define.h"
#include "framework/theme/theme.h"
#include "story/chat/option_layout.h"
#include "story/chat/select_cell.h"
#include "story/chat/time_select_popover_ui.h"

namespace {

using namespace qirn::UIExtension::ChatUIComponentExtension;

enum class Side { Center, Left, Right };

constexpr float kEdge = 30;
constexpr float kPortrait = 108;
// 30 + 108 + 22 = 160.
constexpr float kIndent = kEdge + kPortrait + 22;  // messages line up beside the portraits
constexpr float kBubbleRadius = 40;
constexpr Color kOwnBubble = Color::Hex(0xFFDF9E);
constexpr TextStyle kMessageText{.size = 40, .color = theme::kInk, .align = Anchor::Left, .lineSpacing = 1.2f};

// Hanging from the cell's top edge, `inset` from that side.
Place OnSide(Side side, float inset, float top, Vec2 size) {
  // Offsets grow to the right and upwards, so the right side negates `inset` and all three negate
  // `top`. The middle ignores `inset`.
  if (side == Side::Left) return Place::At(Anchor::TopLeft, {inset, -top}, size);
  if (side == Side::Right) return Place::At(Anchor::TopRight, {-inset, -top}, size);
  return Place::At(Anchor::Top, {0, -top}, size);
}

template <class Cell>
Cell& AddCell(SceneObject& parent, std::string name) {
  // The strip has no height of its own yet; the builders hand the cell its limits and paddings
  // instead.
  return parent.AddChild(std::move(name), Place::TopStrip(0)).Add<Cell>();
}

struct BubbleLook {
  theme::PlateStyle plate;
  TextStyle text;
  float maxWidth = 660;
  // Both sides together: 68 leaves 34 to the left and 34 to the right of the centred text.
  Vec2 padding{68, 48};
  float margin = 0;  // above and below
};

// The shared base of messages, thoughts, notices and headings, which differ in their `BubbleLook`.
// The cell keeps the bubble's transform and its label, and gets the same width limit and padding
// that the bubble is built with.
NormalDialogCell& BuildBubble(SceneObject& parent, std::string name, Side side, const BubbleLook& look) {
  auto& cell = AddCell<NormalDialogCell>(parent, std::move(name));
  cell.maxWidth = look.maxWidth;
  cell.textPadding = look.padding;
  // A margin of 18 adds 36 to the height, half of it above the bubble.
  cell.contentPaddingHeight = 2 * look.margin;
  // The widest line plus its padding, 660 + 68 = 728 by default. The height is left at 0.
  const Vec2 widest{look.maxWidth + look.padding.x, 0};
  cell.imageTransform = theme::Panel(cell.Object(), "Bubble", OnSide(side, kIndent, look.margin, widest), look.plate);
  // Beside a portrait the text keeps the alignment of its look; in the middle it is centred
  // whatever the look says.
  const TextStyle style = side == Side::Center ? theme::Aligned(look.text, Anchor::Center) : look.text;
  cell.text = theme::Label(*cell.imageTransform, "Line", "", Place::Centered({}), style);
  return cell;
}

// The square corner is 44 wide, enough to cover the bubble's rounding of 40, and shares its colour
// so that the two read as one shape. It goes to the back, behind the text. A centred message has
// no speaker beside it and keeps four round corners.
NormalDialogCell& BuildDialog(SceneObject& parent, Side side) {
  const Color color = side == Side::Right ? kOwnBubble : theme::kPaper;
  auto& cell =
      BuildBubble(parent, "Message", side, {{.color = color, .radius = kBubbleRadius, .shadow = 8}, kMessageText});
  // The corner towards the speaker is nearly square, in place of a tail.
  if (side != Side::Center)
    theme::Panel(*cell.imageTransform, "Corner", OnSide(side, 0, 0, {44, 44}), {.color = color, .radius = 8})
        .SendToBack();
  return cell;
}

NormalDialogCell& BuildThought(SceneObject& parent, Side side) {
  TextStyle style = theme::Tinted(kMessageText, theme::kPaper);
  style.italic = true;
  // Names just the plate and the text, so width, padding and margin are the defaults of
  // `BubbleLook`.
  return BuildBubble(
      parent, "Thought", side,
      {{.color = theme::kDusk.WithAlpha(0.88f), .radius = kBubbleRadius, .outline = kWhite.WithAlpha(0.3f)}, style});
}

// A notice of the messenger itself.
NormalDialogCell& BuildNotice(SceneObject& parent) {
  // At its widest the plate is 800 + 80 = 880.
  return BuildBubble(
      parent, "Notice", Side::Center,
      {.plate = {.color = theme::kNight.WithAlpha(0.72f), .radius = 36, .outline = kWhite.WithAlpha(0.14f)},
       .text = {.size = 33, .color = theme::kPaper, .lineSpacing = 1.2f},
       .maxWidth = 800,
       .padding = {80, 40},
       .margin = 18});
}

// A heading across the chat: a time, a place, a new conversation.
NormalDialogCell& BuildHeading(SceneObject& parent) {
  auto& cell = BuildBubble(parent, "Heading", Side::Center,
                           {.plate = theme::kGlassPlate,
                            .text = {.size = 35, .color = theme::kLantern, .bold = true, .lineSpacing = 1.2f},
                            .maxWidth = 740,
                            .padding = {140, 44},
                            .margin = 24});
  // One diamond near either end, mirrored by the sign of x. The heading's padding of 140 leaves 70
  // on each side, which keeps them clear of the text.
  for (const auto& [anchor, x] : {std::pair{Anchor::Left, 38.0f}, {Anchor::Right, -38.0f}}) {
    theme::Panel(*cell.imageTransform, "Diamond", Place::Around(anchor, {x, 0}, {16, 16}),
                 {.color = theme::kBrass, .radius = 3})
        .SetRotation(45);
  }
  return cell;
}

// Places a round portrait and the speaker's name. At the left or right, both hang from that side;
// in the middle they form a pair around the centre line.
ThumbnailCell& BuildSpeaker(SceneObject& parent, Side side) {
  auto& cell = AddCell<ThumbnailCell>(parent, "Speaker");
  // At a side the portrait reaches down beside the first message; in the middle there is no room beside it.
  const bool centered = side == Side::Center;
  const float size = centered ? 84 : kPortrait;
  // In the middle the portrait spans -162 to -78 and the name, 440 wide around 160, starts at -60,
  // which leaves a gap of 18.
  const Place place =
      centered ? Place::At(Anchor::Top, {-120, -14}, {size, size}) : OnSide(side, kEdge, 50, {size, size});
  // A radius of half the size makes the frame a circle.
  SceneObject& frame =
      theme::Panel(cell.Object(), "Frame", place, {.color = theme::kPaper, .radius = size / 2, .shadow = 8});
  cell.thumbnailImage = theme::Picture(frame, "Portrait", Place::Fill(Insets::All(4)), SpriteFit::Cover);
  // The inset of 4 leaves a ring of the frame visible. At size 108 the picture is 100 wide, and
  // its radius of 50 makes it a circle too.
  cell.thumbnailImage->SetCornerRadius(size / 2 - 4);
  // In the middle the name is aligned left, towards the portrait that stands before it.
  const TextStyle style = theme::Aligned(theme::OverArt(theme::Sized(theme::kHeading, 33)),
                                         side == Side::Right ? Anchor::Right : Anchor::Left);
  // At a side the name starts at 166, slightly further in than the bubbles at 160.
  cell.text = theme::Label(
      cell.Object(), "Name", "",
      centered ? Place::At(Anchor::Top, {160, -32}, {440, 48}) : OnSide(side, kIndent + 6, 54, {600, 48}), style);
  return cell;
}

struct PictureLook {
  float maxWidth;
  float maxHeight;
  float margin;  // above and below
};

// The shared base of photos, keepsakes, animations and spaces. The picture gets a position but no
// size; the cell is given the largest width and height instead. `Cell` needs the image limits,
// `contentPaddingHeight` and `button`.
template <class Cell>
Cell& BuildPicture(SceneObject& parent, std::string name, Side side, const PictureLook& look) {
  auto& cell = AddCell<Cell>(parent, std::move(name));
  cell.imageMaxWidth = look.maxWidth;
  cell.imageMaxHeight = look.maxHeight;
  cell.contentPaddingHeight = 2 * look.margin;
  Image& picture = *theme::Picture(cell.Object(), "Picture", OnSide(side, kIndent, look.margin, {}));
  // The button sits on the picture's own object, so the builders below reach the picture through
  // `cell.button`.
  cell.button = picture.Object().Add<theme::UiButton>();
  cell.button->targetGraphic = picture;
  // A tap on a picture hurries the story like any other.
  cell.button->SetEnabled(false);
  return cell;
}

ImageCell& BuildPhoto(SceneObject& parent, Side side) {
  auto& cell = BuildPicture<ImageCell>(
      parent, "Photo", side, {640, side == Side::Center ? 400.0f : 520.0f, side == Side::Center ? 20.0f : 2.0f});
  // `targetGraphic` is still the picture that `BuildPicture` made.
  cell.button->targetGraphic.As<Image>()->SetCornerRadius(theme::kCardRadius);
  return cell;
}

// A keepsake, on a card.
ImageCell& BuildArtifact(SceneObject& parent, Side side) {
  // The card reaches this far beyond the picture on all sides. The margin of 30 + 14 = 44
  // therefore leaves 14 free above and below the card.
  constexpr float kBorder = 30;
  auto& cell = BuildPicture<ImageCell>(parent, "Artifact", side, {460, 320, kBorder + 14});
  SceneObject& holder = cell.button->Object();
  // Moved in by the border, so that the card's edge, not the picture's, lines up with the bubbles:
  // the picture starts at 190 and the card at 160.
  holder.SetPlace(OnSide(side, kIndent + kBorder, kBorder + 14, {}));
  // The card is a child of this object and would cover its image. The image is switched off, and a
  // second picture is added after the card, in front of it.
  holder.Get<Image>()->SetEnabled(false);
  theme::Panel(
      holder, "Card", Place::Fill(Insets::All(-kBorder)),
      {.color = theme::kPaper, .radius = kBubbleRadius, .outline = theme::kBrass, .outlineWidth = 5, .shadow = 12});
  // Whoever reaches the picture through the button must now find the visible one.
  cell.button->targetGraphic = theme::Picture(holder, "Keepsake", Place::Fill());
  return cell;
}

AnimationCell& BuildAnimation(SceneObject& parent, Side side) {
  auto& cell = BuildPicture<AnimationCell>(parent, "Animation", side, {640, 520, 8});
  // Put on the picture's object, so that it sits beside the image it animates.
  cell.animator = cell.button->Object().Add<Animator>();
  return cell;
}

// `anchor` is the point of the parent's top edge that the options line up at.
template <class Host>
void AddOptions(Host& host, SceneObject& parent, Vec2 anchor) {
  // Serves the choice cells and the popover alike. A host needs these two paddings, the lists
  // `selectCells` and `buttons`, and an `OnClick` that takes the option's index.
  host.contentPaddingHeight = 64;
  host.textPadding = {104, 72};
  // Buttons are made for all slots up front, whatever number a choice will use.
  for (int i = 0; i < ChatData::kSlotCount; ++i) {
    const Ref<TestSelectCellCost> option = BuildOptionButton(parent, i, {});
    // The pivot shares the anchor's x: at the right edge an option widens to the left, and in the
    // middle it widens both ways.
    option->Object().SetPlace({anchor, anchor, {anchor.x, 0.5f}});
    option->isChatType = true;
    option->m_text->Object().SetPlace(Place::Centered({}, {0, 3}));
    option->m_text->SetStyle(theme::Aligned(kMessageText, Anchor::Center));
    // The index passed on is also the option's place in both lists below, so the order of the
    // pushes matters.
    option->button->onClick.Add(&host, &Host::OnClick, i);
    host.selectCells.push_back(option);
    host.buttons.push_back(option->button);
  }
}

// The options are the player's replies, so they stand on the player's side.
template <class Cell>
Cell& BuildChoice(SceneObject& parent) {
  auto& cell = AddCell<Cell>(parent, "Choice");
  // Negative, as it counts from the right edge that the options are anchored to.
  cell.defaultAnchorPositionX = -kEdge;
  cell.maxTextWidth = 780;
  AddOptions(cell, cell.Object(), Anchor::TopRight);
  return cell;
}

TimeSelectCell& BuildTimedChoice(SceneObject& parent) {
  auto& cell = BuildChoice<TimeSelectCell>(parent);
  cell.timerText = theme::Badge(cell.Object(), "Timer", "", Place::At(Anchor::TopRight, {}, {420, 60}));
  // `Badge` hands back its text. The parent of that text is kept as `timerCell`, so another object
  // put between them would change what this field refers to.
  cell.timerCell = cell.timerText->Object().Parent();
  return cell;
}

template <class Build>
void Register(std::string_view name, Build build) {
  // "Select" becomes "ChatCell_Select" behind the path. A template is found by this exact text, so
  // renaming one here affects whoever asks for it.
  Template::Register(fmt::format("{}ChatCell_{}", Define::CHAT_CELL_VIEW_PREFAB_PATH, name), std::move(build));
}

template <class Cell>
void RegisterSides(std::string_view family, Cell& (*build)(SceneObject&, Side)) {
  // Registers three templates for a family: "Image" gives ChatCell_Image_Center,
  // ChatCell_Image_Left and ChatCell_Image_Right. The side is captured by value, as `entry` is
  // gone when the template is built.
  for (const auto& entry : {std::pair{Side::Center, "Center"}, {Side::Left, "Left"}, {Side::Right, "Right"}}) {
    Register(fmt::format("{}_{}", family, entry.second),
             [build, side = entry.first](SceneObject& parent) -> Cell& { return build(parent, side); });
  }
}

}  // namespace

// Registers 24 templates: six families with three sides, and six single ones. The names differ
// from the builders' in places; "Image" is built by `BuildPhoto` and "MonologDialog" by
// `BuildThought`.
void RegisterChatCellTemplates() {
  RegisterSides("Animation", BuildAnimation);
  RegisterSides("Artifact", BuildArtifact);
  RegisterSides("Image", BuildPhoto);
  RegisterSides("Thumbnail", BuildSpeaker);
  RegisterSides("MonologDialog", BuildThought);
  RegisterSides("NormalDialog", BuildDialog);
  Register("SystemMessage_1", BuildNotice);
  Register("SystemMessage_2", BuildHeading);
  Register("Select", BuildChoice<StatItemSelectCell>);
  Register("TimeSelect", BuildTimedChoice);
  // The return type is spelled out because a lambda would otherwise deduce a value and copy the
  // cell.
  Register("Blank", [](SceneObject& parent) -> ChatCellView& { return AddCell<ChatCellView>(parent, "Blank"); });
  Register("Space", [](SceneObject& parent) -> SpaceCell& {
    return BuildPicture<SpaceCell>(parent, "Space", Side::Center, {640, 160, 12});
  });
}

// Builds the popover back to front: the dimming, the glow, then the panel with its countdown and
// options. It is returned inactive and has to be activated to be seen.
Ref<TimeSelectPopoverUI> BuildTimeSelectPopover(SceneObject& parent) {
  SceneObject& object = parent.AddChild("TimedChoice");
  auto& popover = object.Add<TimeSelectPopoverUI>();
  // The negative insets stretch the dimming 400 beyond the popover's top and bottom.
  object.AddChild("Dim", Place::Fill({.top = -400, .bottom = -400})).Add<Image>(theme::kDim.WithAlpha(0.45f));

  // Only the glow beats. The panel on it stands still, so that its options can be read and hit.
  SceneObject& glow = object.AddChild("Pulse", Place::Centered({TimeSelectPopoverUI::kWidth, 0}, {0, -240}));
  // Rounded by 8 more than the panel that lies over it.
  glow.Add<Image>(Sprite::Rounded(theme::kWindowRadius + 8), theme::kCoral.WithAlpha(0.4f));
  popover.backgroundImageRectTransform = glow;
  // Takes the glow's place but is its sibling, not its child, and so does not inherit the beat.
  SceneObject& panel = theme::Panel(object, "Panel", glow.GetPlace(),
                                    {.color = theme::kNight, .radius = theme::kWindowRadius, .outline = theme::kCoral});
  popover.panel = panel;

  popover.topBottomPadding = 72;
  popover.maxTextWidth = 620;
  // The hourglass ends at 44 + 48 = 92, and the bar beside it starts at 108. Both are centred 52
  // below the panel's top: 28 + 24 and 42 + 10.
  theme::Glyph(panel, "hourglass", Place::At(Anchor::TopLeft, {44, -28}, {48, 48}), theme::kLantern);
  popover.timeProgressImage =
      theme::ProgressBar(panel, "Countdown", Place::TopStrip(20, {.left = 108, .right = 52, .top = 42}), theme::kCoral,
                         kWhite.WithAlpha(0.16f));
  // The options get a parent of their own, set 24 lower than the panel's top, and line up at its
  // middle instead of the player's side.
  AddOptions(popover, panel.AddChild("Options", Place::Fill({.top = 24})), Anchor::Top);
  object.SetActive(false);
  return popover;
}
