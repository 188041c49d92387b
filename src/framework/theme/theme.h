// The builders that every layout is made of, so that the game looks like one thing. Each adds one named child to
// `parent`. Windows and pages are in window.h, form controls in controls.h.
#pragma once

#include <string>
#include <variant>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scroll_view.h"
#include "framework/theme/palette.h"
#include "framework/theme/plate.h"
#include "framework/widgets/button.h"

namespace theme {

using UiButton = qirn::UIExtension::Button;

// A text given by id is looked up whenever its label is shown: the tables, or the language, may come later. It then
// replaces whatever code has put there, so give no wording to a label that code fills.
struct GameText {
  int id;
};
struct BuiltInText {
  int id;
};
using Wording = std::variant<std::string, GameText, BuiltInText>;

// Texts and pictures

Ref<Text> Label(SceneObject& parent, std::string name, const Wording& wording, const Place& place,
                const TextStyle& style = kBody);
// Empty, for code to give a sprite.
Ref<Image> Picture(SceneObject& parent, std::string name, const Place& place, SpriteFit fit = SpriteFit::Contain);
// An atlas sprite, looked up when it is shown unless code has given the image one.
Ref<Image> AtlasPicture(SceneObject& parent, std::string name, std::string spriteName, const Place& place,
                        SpriteFit fit = SpriteFit::Contain);
// One of the interface glyphs, such as "close" or "heart".
Sprite GlyphSprite(std::string_view glyph);
Ref<Image> Glyph(SceneObject& parent, std::string_view glyph, const Place& place, Color color = kPaper);

// Surfaces

SceneObject& Panel(SceneObject& parent, std::string name, const Place& place, const PlateStyle& style = kCardPlate);
// Fills `parent` with a colour, and keeps presses from what is behind.
SceneObject& Backdrop(SceneObject& parent, Color color = kDim);
// A square-cornered blend from top to bottom, to settle a picture behind text.
Ref<Image> Scrim(SceneObject& parent, std::string name, const Place& place, Color top, Color bottom);
// A thin line with a brass diamond in its middle, as wide as `place`.
SceneObject& Divider(SceneObject& parent, const Place& place, Color color = kBrass);

// Buttons. They sound the click themselves; pass them through `Silent` when their handler plays a sound.

enum class ButtonKind {
  Primary,    // coral: the thing to do
  Secondary,  // teal: another thing to do
  Reward,     // gold: claim, buy, watch
  Quiet,      // paper: cancel, close
  Glass,      // over the story or a picture
};

Ref<UiButton> TextButton(SceneObject& parent, std::string name, const Wording& label, const Place& place,
                         ButtonKind kind = ButtonKind::Primary);
Ref<UiButton> IconButton(SceneObject& parent, std::string name, std::string_view glyph, const Place& place,
                         ButtonKind kind = ButtonKind::Glass);
// Puts a glyph before the label of a text button.
Ref<Image> AddGlyph(UiButton& button, std::string_view glyph);
void SetKind(UiButton& button, ButtonKind kind);
// Makes any object, such as a card, a button that dips when pressed. It is silent, since a list is dragged by its
// cards.
Ref<UiButton> MakePressable(SceneObject& object);
Ref<UiButton> Silent(Ref<UiButton> button);

// Tabs

// A well that shares its width among the tabs added to it.
SceneObject& TabBar(SceneObject& parent, const Place& place);
Ref<UiButton> Tab(SceneObject& bar, std::string name, const Wording& label);
void SetTabSelected(UiButton& tab, bool selected);

// Lists

// Rows stacked from the top, each stretched to the list's width; give a row its height with `Place::TopStrip`.
Ref<ScrollView> ScrollList(SceneObject& parent, std::string name, const Place& place, float spacing = kGap);
// `columns` 0 takes as many as fit.
Ref<ScrollView> ScrollGrid(SceneObject& parent, std::string name, const Place& place, Vec2 cellSize, int columns = 0);
// What an empty or locked list shows: a faint glyph over a line. The text's parent is the whole note.
Ref<Text> EmptyNote(SceneObject& parent, std::string name, std::string_view glyph, const Wording& wording);

// Badges

// On the top right corner of `parent`, hidden.
SceneObject& RedDot(SceneObject& parent, Vec2 offset = {-14, -14});
// A small pill with a text. The text's parent is the whole badge.
Ref<Text> Badge(SceneObject& parent, std::string name, const Wording& wording, const Place& place,
                Color color = kCoral);
// The bar; set its fill amount. Its parent is the track.
Ref<Image> ProgressBar(SceneObject& parent, std::string name, const Place& place, Color color = kCoral,
                       Color track = kSand);

// An icon and an amount side by side, centred in `place`.
struct PriceTag {
  Ref<SceneObject> root;
  Ref<Image> icon;
  Ref<Text> amount;
};
PriceTag Price(SceneObject& parent, std::string name, const Place& place, const TextStyle& style = kButtonText);

}  // namespace theme
