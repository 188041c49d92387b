/*
 * Builds the interface out of small pieces, where the richer builders call the simpler ones: a
 * text button is a panel made pressable, given a label and then coloured by `SetKind`. Wordings
 * given by id and atlas sprites are not fetched while building but by a component that acts each
 * time its object is enabled. `SetKind` and `SetTabSelected` can restyle a button later, and rely
 * on the `Plate` that `Panel` puts on its object.
 */
#include "framework/theme/theme.h"

#include "core/string_table.h"
#include "engine/graphics/sprite_lookup.h"
#include "engine/ui/pointer.h"

namespace theme {
namespace {

using qirn::UIExtension::TransitionType;

// Room around a list's rows, so that their shadows and badges are not cut off.
constexpr float kListPadding = 14;

// Runs an action whenever its object is shown. The action may only touch that object.
class WhenShown : public Component {
 public:
  explicit WhenShown(Action action) : action(std::move(action)) {}

 private:
  void OnEnable() override { action(); }

  // The builders below capture a bare reference to a component of the same object, which lives as
  // long as this one does. A reference to another object could dangle by the time this runs.
  Action action;
};

// Gives the active children equal columns before each layout, so hiding one widens the others.
// With three shown, the anchors run from 0 to 1/3, 1/3 to 2/3 and 2/3 to 1.
class EvenColumns : public Component {
  void OnBeforeLayout() override {
    std::vector<SceneObject*> shown;
    for (const auto& child : Object().Children()) {
      if (child->IsActive()) shown.push_back(child.get());
    }
    // Counts at least one child, which keeps the share finite when none is active.
    const float share = 1 / static_cast<float>(std::max<size_t>(shown.size(), 1));
    for (float left = 0; SceneObject * child : shown) {
      child->SetAnchors({left, 0}, {left + share, 1});
      left += share;
    }
  }
};

struct ButtonLook {
  PlateStyle plate;
  Color ink;
};

ButtonLook Glossy(std::uint32_t top, std::uint32_t bottom, Color ink) {
  const Gradient gradient{Color::Hex(top), Color::Hex(bottom)};
  return {{.radius = kPill, .gradient = gradient, .outline = kWhite.WithAlpha(0.28f), .shadow = 8}, ink};
}

// The plate's own colour stays white, for the button's press and disabled tints.
ButtonLook LookOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return Glossy(0xF5868A, 0xDD5468, kWhite);
    case ButtonKind::Secondary:
      return Glossy(0x3E97A8, 0x286C86, kWhite);
    case ButtonKind::Reward:
      return Glossy(0xFFD888, 0xF5AE48, Color::Hex(0x573510));
    case ButtonKind::Quiet:
      return {{.radius = kPill, .gradient = Gradient{kWhite, Color::Hex(0xF7EAD4)}, .outline = kRule, .shadow = 6},
              kInk};
    case ButtonKind::Glass:
      // Glass gets its look after the switch, so that every path through the function returns one.
      break;
  }
  const Gradient glass{kDeepSea.WithAlpha(0.82f), kNight.WithAlpha(0.86f)};
  return {{.radius = kPill, .gradient = glass, .outline = kLantern.WithAlpha(0.5f)}, kPaper};
}

// Overrides the transition and scale that `MakePressable` has just set, so it must come after that
// call. The panel has the default card style until the caller runs `SetKind`.
Ref<UiButton> PlainButton(SceneObject& parent, std::string name, const Place& place) {
  const Ref<UiButton> button = MakePressable(Panel(parent, std::move(name), place));
  button->transitionType = TransitionType::Scale | TransitionType::ColorFade | TransitionType::Sound;
  button->scaleFactorOnPressed = 0.95f;
  return button;
}

}  // namespace

// A wording given by id is written anew at each showing, through `WhenShown`. A plain string is
// written once, here, and stays until other code changes it.
Ref<Text> Label(SceneObject& parent, std::string name, const Wording& wording, const Place& place,
                const TextStyle& style) {
  SceneObject& object = parent.AddChild(std::move(name), place);
  Text& text = object.Add<Text>("", style);
  if (const auto* game = std::get_if<GameText>(&wording)) {
    object.Add<WhenShown>([&text, id = game->id] { text.SetText(Lang(id)); });
  } else if (const auto* builtIn = std::get_if<BuiltInText>(&wording)) {
    object.Add<WhenShown>([&text, id = builtIn->id] { text.SetText(BaseDBLang(id)); });
  } else {
    text.SetText(std::get<std::string>(wording));
  }
  return text;
}

Ref<Image> Picture(SceneObject& parent, std::string name, const Place& place, SpriteFit fit) {
  return parent.AddChild(std::move(name), place).Add<Image>().SetFit(fit);
}

Ref<Image> AtlasPicture(SceneObject& parent, std::string name, std::string spriteName, const Place& place,
                        SpriteFit fit) {
  Image& image = *Picture(parent, std::move(name), place, fit);
  image.Object().Add<WhenShown>([&image, spriteName = std::move(spriteName)] {
    // Tested at each showing, so a sprite set by code is kept, and an image that is still without
    // one is looked up again the next time.
    if (!image.GetSprite()) image.SetSprite(FindSprite(spriteName));
  });
  return image;
}

// The glyph "close" is the resource "Icons/close".
Sprite GlyphSprite(std::string_view glyph) { return Sprite::Resource(fmt::format("Icons/{}", glyph)); }

// The child's name is fixed, because `SetKind` finds the glyph by it.
Ref<Image> Glyph(SceneObject& parent, std::string_view glyph, const Place& place, Color color) {
  return parent.AddChild("Glyph", place).Add<Image>(GlyphSprite(glyph), color).SetFit(SpriteFit::Contain);
}

SceneObject& Panel(SceneObject& parent, std::string name, const Place& place, const PlateStyle& style) {
  return parent.AddChild(std::move(name), place).Add<Plate>(style).Object();
}

SceneObject& Backdrop(SceneObject& parent, Color color) {
  // It reaches well past its parent, which may be inset for a notch or the banner.
  SceneObject& backdrop = parent.AddChild("Backdrop", Place::Fill({.top = -400, .bottom = -400}));
  backdrop.Add<Image>(color);
  backdrop.Add<InputBlocker>();
  return backdrop;
}

Ref<Image> Scrim(SceneObject& parent, std::string name, const Place& place, Color top, Color bottom) {
  return parent.AddChild(std::move(name), place).Add<Image>(kWhite).SetGradient(Gradient{top, bottom});
}

SceneObject& Divider(SceneObject& parent, const Place& place, Color color) {
  SceneObject& divider = parent.AddChild("Divider", place);
  // The same colour at zero alpha, so the lines fade out at their outer ends without a shift in
  // hue.
  const Color faded = color.WithAlpha(0);
  // Each line covers its half of the width less 24 next to the middle, which leaves room for the
  // diamond. At a width of 600, the left one runs from 0 to 276 and the right one from 324 to 600.
  divider.AddChild("Left", {Anchor::Left, Anchor::Center, Anchor::Center, {-12, 0}, {-24, 3}})
      .Add<Image>(kWhite)
      .SetGradient(Gradient{faded, color, true});
  divider.AddChild("Right", {Anchor::Center, Anchor::Right, Anchor::Center, {12, 0}, {-24, 3}})
      .Add<Image>(kWhite)
      .SetGradient(Gradient{color, faded, true});
  Panel(divider, "Diamond", Place::Centered({16, 16}), {.color = color, .radius = 3}).SetRotation(45);
  return divider;
}

Ref<UiButton> TextButton(SceneObject& parent, std::string name, const Wording& label, const Place& place,
                         ButtonKind kind) {
  const Ref<UiButton> button = PlainButton(parent, std::move(name), place);
  // A button less than 100 high gets text of 42% of its height, but at least 28: a height of 80
  // gives 33.6, and 60 gives 28 rather than 25.2. A height that is not above 0 keeps the standard
  // size.
  const float height = button->Object().Size().y;
  const TextStyle style =
      height > 0 && height < 100 ? Sized(kButtonText, std::max(28.0f, height * 0.42f)) : kButtonText;
  button->text = Label(button->Object(), "Label", label, Place::Fill({24, 24, 6, 6}), style);
  // Comes after the label is set, since `SetKind` colours the text that the button has at that
  // moment.
  SetKind(*button, kind);
  return button;
}

Ref<UiButton> IconButton(SceneObject& parent, std::string name, std::string_view glyph, const Place& place,
                         ButtonKind kind) {
  const Ref<UiButton> button = PlainButton(parent, std::move(name), place);
  Glyph(button->Object(), glyph, {.anchorMin = {0.22f, 0.22f}, .anchorMax = {0.78f, 0.78f}});
  // Comes after the glyph is added, or the glyph would keep its default colour instead of the ink
  // of this kind.
  SetKind(*button, kind);
  return button;
}

// Needs a button that has a text, because the glyph takes its size and colour from it. A text size
// of 42 gives a glyph 54.6 wide and moves the label's left inset to 94.6.
Ref<Image> AddGlyph(UiButton& button, std::string_view glyph) {
  const float side = button.text->Style().size * 1.3f;
  button.text->Object().SetPlace(Place::Fill({side + 40, 28, 6, 6}));
  return Glyph(button.Object(), glyph, Place::At(Anchor::Left, {30, 0}, {side, side}), button.text->GetColor());
}

// Works on a new button as well as on one in use. The object must carry a `Plate`, while the text
// and the glyph are optional.
void SetKind(UiButton& button, ButtonKind kind) {
  const ButtonLook look = LookOf(kind);
  const Ref<Plate> plate = button.Object().Get<Plate>();
  plate->SetStyle(look.plate);
  // `SetStyle` has just reset the colour, so a disabled button needs its tint put back or it would
  // look enabled.
  if (!button.Interactable()) plate->SetColor(button.colorOnDisabled);
  if (button.text) button.text->SetColor(look.ink);
  if (const Ref<SceneObject> glyph = button.Object().Find("Glyph")) glyph->Get<Image>()->SetColor(look.ink);
}

Ref<UiButton> MakePressable(SceneObject& object) {
  // The dip scales about the pivot, so that moves to the centre.
  Place place = object.GetPlace();
  // Makes up for the moved pivot, so that the object stays where it was. With the pivot on the
  // left edge and a width of 200, the position moves right by 200 * 0.5 = 100.
  place.position += place.sizeDelta * (Anchor::Center - place.pivot);
  place.pivot = Anchor::Center;
  object.SetPlace(place);

  UiButton& button = object.Add<UiButton>();
  button.transitionType = TransitionType::Scale;
  button.scaleFactorOnPressed = 0.97f;
  // Looked up once, so the object's graphic has to be added before this call.
  button.targetGraphic = object.Get<Graphic>();
  return button;
}

Ref<UiButton> Silent(Ref<UiButton> button) {
  // Clears the sound bit alone; the dip and any colour fade stay.
  button->transitionType &= ~TransitionType::Sound;
  return button;
}

SceneObject& TabBar(SceneObject& parent, const Place& place) {
  SceneObject& bar = Panel(parent, "Tabs", place, {.color = kSand, .radius = kPill});
  bar.Add<EvenColumns>();
  return bar;
}

Ref<UiButton> Tab(SceneObject& bar, std::string name, const Wording& label) {
  // Fills the bar at first, inset by 8. The bar's `EvenColumns` then narrows the anchors to one
  // column, so `bar` should come from `TabBar`.
  const Ref<UiButton> tab = MakePressable(Panel(bar, std::move(name), Place::Fill(Insets::All(8))));
  tab->transitionType |= TransitionType::Sound;
  tab->text = Label(tab->Object(), "Label", label, Place::Fill({14, 14, 2, 2}), Sized(kButtonText, 35));
  // The text must be assigned by now, since `SetTabSelected` uses it without a check.
  SetTabSelected(*tab, false);
  return tab;
}

// A selected tab wears the plate of a secondary button, and an unselected one is clear, so that
// the bar shows through. Only this tab changes: the one selected before needs its own call with
// false.
void SetTabSelected(UiButton& tab, bool selected) {
  tab.Object().Get<Plate>()->SetStyle(selected ? LookOf(ButtonKind::Secondary).plate : PlateStyle{.color = kClear});
  tab.text->SetColor(selected ? kWhite : kFaintInk);
}

Ref<ScrollView> ScrollList(SceneObject& parent, std::string name, const Place& place, float spacing) {
  ScrollView& scroll = ScrollView::AddTo(parent.AddChild(std::move(name), place));
  scroll.Content()->Add<VerticalLayout>(
      StackOptions{.spacing = spacing, .padding = Insets::All(kListPadding), .stretch = true, .fit = true});
  return scroll;
}

Ref<ScrollView> ScrollGrid(SceneObject& parent, std::string name, const Place& place, Vec2 cellSize, int columns) {
  ScrollView& scroll = ScrollView::AddTo(parent.AddChild(std::move(name), place));
  // Pads only above and below, which leaves the whole width to the columns.
  scroll.Content()->Add<GridLayout>(GridOptions{.cellSize = cellSize,
                                                .spacing = {kGap, kGap},
                                                .padding = {.top = kListPadding, .bottom = kListPadding},
                                                .columns = columns,
                                                .fit = true});
  return scroll;
}

Ref<Text> EmptyNote(SceneObject& parent, std::string name, std::string_view glyph, const Wording& wording) {
  // Of the 400 in height, the disc takes the top 200 and the text the bottom 170, which leaves 30
  // between them.
  SceneObject& note = parent.AddChild(std::move(name), Place::Centered({700, 400}));
  SceneObject& disc = Panel(note, "Disc", Place::At(Anchor::Top, {}, {200, 200}), {.color = kSand, .radius = 100});
  Glyph(disc, glyph, Place::Centered({112, 112}), kBrass);
  return Label(note, "Text", wording, Place::BottomStrip(170), Aligned(Tinted(kBody, kFaintInk), Anchor::Top));
}

SceneObject& RedDot(SceneObject& parent, Vec2 offset) {
  // The radius is half of the side, which makes the plate a circle.
  SceneObject& dot = Panel(parent, "RedDot", Place::Around(Anchor::TopRight, offset, {34, 34}),
                           {.color = kAlert, .radius = 17, .outline = kWhite, .outlineWidth = 4});
  // Keeps a layout on `parent` from giving the dot a place among its items.
  dot.Add<IgnoreLayout>();
  dot.SetActive(false);
  return dot;
}

Ref<Text> Badge(SceneObject& parent, std::string name, const Wording& wording, const Place& place, Color color) {
  SceneObject& badge = Panel(parent, std::move(name), place, {.color = color, .radius = kPill});
  return Label(badge, "Text", wording, Place::Fill({12, 12, 2, 2}), Sized(kButtonText, 29));
}

Ref<Image> ProgressBar(SceneObject& parent, std::string name, const Place& place, Color color, Color track) {
  SceneObject& well = Panel(parent, std::move(name), place, {.color = track, .radius = kPill});
  return well.AddChild("Bar").Add<Image>(Sprite::Rounded(kPill), color);
}

PriceTag Price(SceneObject& parent, std::string name, const Place& place, const TextStyle& style) {
  SceneObject& root = parent.AddChild(std::move(name), place);
  root.Add<HorizontalLayout>(StackOptions{.spacing = 10, .align = Anchor::Center});
  TextStyle amount = style;
  // A minimum of 0 turns shrinking off. The amount's box starts with no width and widens with its
  // text instead, and the row keeps icon and amount centred together.
  amount.minSize = 0;
  amount.fitWidth = true;
  // The icon is a little larger than the text: a size of 42 gives a side of 60.9.
  const float side = style.size * 1.45f;
  return {root, Picture(root, "Icon", Place::Centered({side, side})),
          Label(root, "Amount", "", Place::Centered({0, side}), amount)};
}

}  // namespace theme
