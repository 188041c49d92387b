/*
 * Builds the story's popovers and connects their widgets to the fields that the popover classes
 * fill when activated. BuildStoryPopovers stores five of them on the chat component, while the
 * image and video builders leave it to their caller to keep the result. All of them begin with
 * AddPopover, which creates them hidden.
 */
#include "framework/hub_layout.h"
#include "framework/theme/theme.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/animation_popover_ui_component.h"
#include "story/vn/flourishes.h"
#include "story/vn/focused_chat_popover_ui_component.h"
#include "story/vn/image_popover_ui_component.h"
#include "story/vn/monolog_popover_ui_component.h"
#include "story/vn/up_image_popover_ui_component.h"
#include "story/vn/vn_layout.h"

using namespace qirn::ui;

namespace {

template <class T>
T& AddPopover(SceneObject& parent, std::string name, const Place& place = Place::Fill()) {
  SceneObject& object = parent.AddChild(std::move(name), place);
  // Switched off before any component is added, so nothing shows during building and the fades
  // from AppearWhenShown wait for the first showing.
  object.SetActive(false);
  return object.Add<T>();
}

Ref<FocusedChatPopoverUIComponent> BuildFocusedChat(SceneObject& parent) {
  auto& popover = AddPopover<FocusedChatPopoverUIComponent>(parent, "FocusedChat");
  AppearWhenShown(popover.Object(), 0.25f);
  theme::Scrim(popover.Object(), "Scrim", Place::Fill(), theme::kNight.WithAlpha(0.1f), theme::kNight.WithAlpha(0.92f));
  // The bubble is as wide as the screen, so the whole group is drawn a little smaller.
  SceneObject& group = AddSafeArea(popover.Object()).AddChild("Group", Place::At(Anchor::Bottom, {0, 160}, {}));
  // The bubble is 980 of text plus 100 of padding, so its 1080 is drawn about 994 wide.
  group.SetScale(0.92f);
  // Added before the bubble, so the bubble lies in front where the two overlap. Neither has a size
  // here, as Activate sets both.
  popover.profileImage = theme::Picture(group, "Portrait", Place::At(Anchor::Bottom, {0, 100}, {}));
  popover.chatBackground =
      theme::Panel(group, "Bubble", Place::At(Anchor::Bottom, {}, {}),
                   {.color = theme::kPaper, .radius = 48, .outline = theme::kLantern, .outlineWidth = 5, .shadow = 24})
          .Get<Image>();
  // A child of the bubble, so the words stay centred in it whatever size Activate gives the two.
  popover.text = theme::Label(popover.chatBackground->Object(), "Line", "", Place::Centered({}),
                              {.size = 50, .color = theme::kInk, .bold = true, .lineSpacing = 1.25f});
  return popover;
}

Ref<AnimationPopoverUIComponent> BuildAnimation(SceneObject& parent) {
  auto& popover = AddPopover<AnimationPopoverUIComponent>(parent, "Animation");
  popover.animator = popover.Object().Add<Animator>();
  popover.contentImage = theme::Picture(popover.Object(), "Content", Place::Fill());
  return popover;
}

Ref<MonologPopoverUIComponent> BuildMonolog(SceneObject& parent) {
  auto& popover = AddPopover<MonologPopoverUIComponent>(parent, "Monolog");
  // The pulse is off by default. resizeElementsOnActive stays off, so the fixed bubble and text
  // sizes below hold and the class's 700 by 400 default is not used.
  popover.animateOnActive = true;
  AppearWhenShown(popover.Object(), 0.25f);
  AddShade(popover.Object(), theme::kNight.WithAlpha(0.55f));
  // Bubble, portrait and words share this parent, so the shift of 40 moves them together.
  SceneObject& thought = popover.Object().AddChild("Thought", Place::Centered({}, {0, 40}));
  popover.backgroundImage = theme::Picture(thought, "Bubble", Place::Centered({1020, 860}), SpriteFit::Stretch);
  popover.thumbnailImage = theme::Picture(thought, "Portrait", Place::Centered({230, 230}, {0, 190}));
  // The negative insets carry the ring 5 beyond the portrait on each side. That makes it 240
  // across, and a corner radius of 120 turns it into a full circle.
  popover.thumbnailImage->Object()
      .AddChild("Ring", Place::Fill(Insets::All(-5)))
      .Add<Image>(Sprite::RoundedOutline(120, 8), kWhite);
  // This place holds for a line without a portrait; Activate moves the text 200 down when there is
  // one. Longer lines can shrink from 48 to 30 to fit.
  popover.text = theme::Label(thought, "Line", "", Place::Centered({700, 480}),
                              {.size = 48, .color = theme::kInk, .lineSpacing = 1.2f, .minSize = 30});
  return popover;
}

Ref<MonologMiniPopoverUIComponent> BuildMiniMonolog(SceneObject& parent) {
  // The nine places are raised, so that the top row floats over the figures' heads.
  SceneObject& places = parent.AddChild("MiniMonologPlaces", Place::Around(Anchor::Bottom, {0, 1200}, {}));
  // The position passed to Activate is local to this parent, so it counts from the raised point.
  // The size is left empty because Activate sets 300 or 550 by image type.
  auto& popover = AddPopover<MonologMiniPopoverUIComponent>(places, "MiniMonolog", Place::Centered({}));
  popover.animateOnActive = true;
  // The bubble fades itself in through this group, so it goes without AppearWhenShown, which would
  // drive an alpha of its own.
  popover.canvasGroup = popover.Object().Add<CanvasGroup>();
  popover.backgroundImage = theme::Picture(popover.Object(), "Bubble", Place::Fill(), SpriteFit::Stretch);
  // Anchors given as shares keep the words inside the bubble at either size: 64% by 52% is 192 by
  // 156 in the small one and 352 by 286 in the large one.
  popover.text = theme::Label(popover.Object(), "Line", "", {.anchorMin = {0.18f, 0.24f}, .anchorMax = {0.82f, 0.76f}},
                              {.color = theme::kInk, .bold = true, .minSize = 20});
  return popover;
}

Ref<UpImagePopoverUIComponent> BuildUpImage(SceneObject& parent) {
  auto& popover = AddPopover<UpImagePopoverUIComponent>(parent, "UpImage");
  popover.boxPadding = 40;
  // Raised, so that the box comes to rest above the talk box.
  SceneObject& track = AddSafeArea(popover.Object()).AddChild("Track", Place::Around(Anchor::Bottom, {0, 1440}, {}));
  SceneObject& box = theme::Panel(track, "Box", Place::Centered({}),
                                  {.radius = 44,
                                   .gradient = Gradient{theme::kPaper, theme::kSand},
                                   .outline = theme::kBrass,
                                   .outlineWidth = 5,
                                   .shadow = 36});
  box.AddChild("InnerLine", Place::Fill(Insets::All(18)))
      .Add<Image>(Sprite::RoundedOutline(28, 2), theme::kBrass.WithAlpha(0.5f));
  popover.boxImage = box.Get<Image>();
  // A child of the box, so the picture moves along with it.
  popover.contentImage = theme::Picture(box, "Picture", Place::Centered({}));
  return popover;
}

}  // namespace

void BuildStoryPopovers(ChatUIComponent& chat, SceneObject& parent) {
  chat.focusedChatPopoverUIComponent = BuildFocusedChat(parent);
  chat.animationPopoverUIComponent = BuildAnimation(parent);
  chat.monologPopoverUIComponent = BuildMonolog(parent);
  chat.monologMiniPopoverUIComponent = BuildMiniMonolog(parent);
  chat.upImagePopoverUIComponent = BuildUpImage(parent);
}

Ref<ImagePopoverUIComponent> BuildImagePopover(SceneObject& parent) {
  auto& popover = AddPopover<ImagePopoverUIComponent>(parent, "ImagePopover");
  // The fade is over after 0.3 seconds, before the popover starts to accept taps at 0.5.
  AppearWhenShown(popover.Object(), 0.3f);
  AddShade(popover.Object(), Color::Hex(0x0D0F22, 0.96f));
  // No size is given, since Activate fits each picture to the width after loading it.
  popover.contentImage = theme::Picture(popover.Object(), "Picture", Place::Centered({}));
  // The arrow keeps to the safe area, while the shade and the picture are placed against the whole
  // popover.
  AddNextArrow(AddSafeArea(popover.Object()), Place::At(Anchor::Bottom, {0, 220}, {64, 64}));
  return popover;
}

Ref<AnimationPopoverUIComponent2> BuildVideoPopover(SceneObject& parent) {
  auto& popover = AddPopover<AnimationPopoverUIComponent2>(parent, "VideoPopover");
  popover.Object().Add<VideoPlayer>();
  AddShade(popover.Object(), kBlack);
  popover.rawImage = theme::Picture(popover.Object(), "Video", Place::Fill());
  // The popover starts with only the black shade, as the picture for the video is switched off
  // separately from the popover itself.
  popover.rawImage->SetActive(false);
  return popover;
}
