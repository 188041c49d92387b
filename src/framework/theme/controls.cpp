/*
 * Builds a slider, dropdown, text field and check box out of the theme's panels, labels and
 * glyphs, and hands each back wired to its parts. The dropdown and the text field stand on a field
 * panel whose outline changes while the control is selected. The check box does not switch its own
 * mark, which is left to the caller.
 */
#include "framework/theme/controls.h"

namespace theme {
namespace {

constexpr float kFieldRadius = 20;
constexpr PlateStyle kFieldPlate{.radius = kFieldRadius, .outline = kRule};
constexpr PlateStyle kFocusedFieldPlate{.radius = kFieldRadius, .outline = kTide, .outlineWidth = 4};

SceneObject& FieldPanel(SceneObject& parent, std::string name, const Place& place) {
  return Panel(parent, std::move(name), place, kFieldPlate);
}

// The control's object must already carry a plate, as those from `FieldPanel` do. The plate is
// also the owner of the handler that restyles it.
void OutlineWhenSelected(Selectable& control) {
  const Ref<Plate> plate = control.Object().Get<Plate>();
  control.targetGraphic = plate;
  control.onSelectedChanged.Add(
      plate, [plate](bool selected) { plate->SetStyle(selected ? kFocusedFieldPlate : kFieldPlate); });
}

}  // namespace

Ref<Slider> SliderControl(SceneObject& parent, std::string name, const Place& place) {
  constexpr float kHandleSide = 60;
  Slider& slider = parent.AddChild(std::move(name), place).Add<Slider>();
  // The track is one handle narrower than the slider, which leaves half a handle free at either
  // end. In a slider 400 wide it spans 340, so a handle centred on the track's end still fits.
  slider.track = Panel(slider.Object(), "Track", {Anchor::Left, Anchor::Right, Anchor::Center, {}, {-kHandleSide, 20}},
                       {.color = kRule, .radius = 10});
  slider.fill = Panel(*slider.track, "Fill", Place::Fill(), {.color = kCoral, .radius = 10});
  slider.handle = Panel(*slider.track, "Handle", Place::Centered({kHandleSide, kHandleSide}),
                        {.radius = kHandleSide / 2, .outline = kCoral, .outlineWidth = 7, .shadow = 6});
  return slider;
}

Ref<Dropdown> DropdownControl(SceneObject& parent, std::string name, const Place& place) {
  Dropdown& dropdown = FieldPanel(parent, std::move(name), place).Add<Dropdown>();
  OutlineWhenSelected(dropdown);
  // The wide inset on the right keeps a long caption clear of the arrow.
  dropdown.caption = Label(dropdown.Object(), "Caption", "", Place::Fill({28, 80, 4, 4}), Left(kBody));
  Glyph(dropdown.Object(), "down", Place::At(Anchor::Right, {-22, 0}, {44, 44}), kTide);
  dropdown.buildPanel = [](SceneObject& panel) {
    panel.Add<Plate>(PlateStyle{.radius = kFieldRadius, .outline = kRule, .shadow = 16});
  };
  dropdown.buildOption = [](SceneObject& row, const std::string& label, bool isCurrent) -> Button& {
    // The tint is added before the label, so that it lies behind the text.
    if (isCurrent)
      Panel(row, "Current", Place::Fill(Insets::All(8)), {.color = kSeaGlass.WithAlpha(0.4f), .radius = 14});
    Label(row, "Label", label, Place::Fill({28, 28, 4, 4}), Left(kBody));
    // The row itself becomes the button, so a tap counts anywhere on it and not just on the label.
    return *MakePressable(row);
  };
  return dropdown;
}

Ref<InputField> TextField(SceneObject& parent, std::string name, std::string placeholder, const Place& place,
                          const TextStyle& style) {
  InputField& field = FieldPanel(parent, std::move(name), place).Add<InputField>();
  OutlineWhenSelected(field);
  field.Build(field.Object().AddChild("Area", Place::Fill({24, 24, 4, 4})), style, std::move(placeholder));
  return field;
}

CheckBox Check(SceneObject& parent, std::string name, const Wording& label, const Place& place,
               const TextStyle& style) {
  constexpr float kBoxSide = 60;
  SceneObject& row = parent.AddChild(std::move(name), place);
  const Ref<UiButton> button = MakePressable(row);
  button->transitionType = qirn::UIExtension::TransitionType::Sound;
  SceneObject& box = Panel(row, "Box", Place::At(Anchor::Left, {}, {kBoxSide, kBoxSide}),
                           {.radius = 16, .outline = kBrass, .outlineWidth = 4});
  SceneObject& mark = Panel(box, "Mark", Place::Fill(), {.color = kTide, .radius = 16});
  // The glyph is a child of the mark, so switching the mark shows or hides both.
  Glyph(mark, "check", Place::Fill(Insets::All(8)), kWhite);
  mark.SetActive(false);
  // The left inset is the box's 60 plus a gap, so the text starts beside the box and not on it.
  button->text = Label(row, "Label", label, Place::Fill({.left = kBoxSide + kGap}), Left(style));
  return {button, mark};
}

}  // namespace theme
