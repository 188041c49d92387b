/*
 * Drives the interface controls as a player would, with taps, drags, wheel turns and typed text,
 * and reads back what they report or show. Input is injected into the engine and takes effect as
 * frames are stepped, so a test that sends raw events has to step between them. Button clicks
 * collect in one list on the fixture, which grows through a test, so later expectations include
 * the earlier clicks.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layouts.h"
#include "engine/ui/slider.h"
#include "tests/support/engine_test.h"
#include "tests/support/numbered_list.h"

namespace {

using testing::ElementsAre;

// The centre of the 1080 x 1920 layout, where centred places put their objects unless they are
// given an offset.
constexpr Vec2 kMiddle{540, 960};

class ControlsTest : public test::EngineTest {
 protected:
  Button& AddButton(SceneObject& parent, const std::string& name, const Place& place = Place::Centered({400, 400})) {
    auto& button = parent.AddChild(name, place).Add<Button>();
    // The button is the owner of its own handler, and the name is copied because the handler
    // outlives this call.
    button.onClick.Add(button, [this, name] { clicks.push_back(name); });
    return button;
  }

  std::vector<std::string> clicks;
};

TEST_F(ControlsTest, APressReachesOnlyTheTopMostTarget) {
  AddButton(Scene::Root(), "Back");
  SceneObject& layer = Scene::Root().AddChild("Layer");
  auto& group = layer.Add<CanvasGroup>();
  Button& front = AddButton(layer, "Front");
  test::TapAt(kMiddle);

  // A disabled button, or one in a disabled group, still catches the press: neither tap may reach
  // the button behind it.
  front.SetInteractable(false);
  test::TapAt(kMiddle);
  front.SetInteractable(true);
  group.interactable = false;
  test::TapAt(kMiddle);
  EXPECT_THAT(clicks, ElementsAre("Front"));

  // Giving up input is different from being disabled: the press now passes through the whole
  // group.
  group.takesInput = false;
  test::TapAt(kMiddle);
  EXPECT_THAT(clicks, ElementsAre("Front", "Back"));
}

TEST_F(ControlsTest, AFreshlyShownGroupTakesPressesFromWhatItCoversAndGivesThemToNothing) {
  AddButton(Scene::Root(), "Back");
  SceneObject& layer = Scene::Root().AddChild("Layer");
  Button& front = AddButton(layer, "Front");
  layer.SetActive(false);

  // A press that began before the layer was shown clicks nothing where it ends.
  engine->Inject({.type = InputEvent::Type::PointerDown, .pixel = engine->CanvasToPixels()(kMiddle)});
  // The press has to be handled while only the back button is there, so the frames are stepped
  // before the layer appears.
  test::StepFrames();
  layer.SetActive(true);
  layer.Add<CanvasGroup>().HoldPressesWhileOpening(0.3f);
  engine->Inject({.type = InputEvent::Type::PointerUp, .pixel = engine->CanvasToPixels()(kMiddle)});
  test::StepFrames();
  EXPECT_THAT(clicks, ElementsAre());

  // Nor does a press that begins before the hold has passed, even when it ends afterwards.
  engine->Inject({.type = InputEvent::Type::PointerDown, .pixel = engine->CanvasToPixels()(kMiddle)});
  // The wait outlasts the hold of 0.3 s, so the press starts inside it and ends outside.
  test::Wait(0.4f);
  engine->Inject({.type = InputEvent::Type::PointerUp, .pixel = engine->CanvasToPixels()(kMiddle)});
  test::StepFrames();
  EXPECT_THAT(clicks, ElementsAre());

  // With the hold over the front button works again. Once disabled, it swallows the second tap
  // without passing it to the back one.
  test::TapAt(kMiddle);
  front.SetInteractable(false);
  test::TapAt(kMiddle);
  EXPECT_THAT(clicks, ElementsAre("Front"));
}

TEST_F(ControlsTest, ADragScrollsOnByInertiaAndCancelsTheClick) {
  ScrollView& scroll = ScrollView::AddTo(Scene::Root().AddChild("List", Place::Centered({600, 600})));
  scroll.Content()->SetHeight(5000);
  AddButton(*scroll.Content(), "Row", Place::Fill());
  // The row fills 5000 units of content, but this point lies 400 below the centre of a view that
  // reaches only 300 down, so the tap must miss it.
  test::TapAt(kMiddle - Vec2{0, 400});
  test::Drag(kMiddle, kMiddle + Vec2{0, 200});
  // The bound is below the 200 units dragged, which leaves room for the distance that a press
  // moves before it counts as a drag.
  const float released = scroll.Position().y;
  EXPECT_GT(released, 150);
  test::Wait(3);
  EXPECT_GT(scroll.Position().y, released + 100);
  EXPECT_THAT(clicks, ElementsAre());

  // The wheel brings the list back to its start, so that the next drag pulls it beyond the edge:
  // the position goes below 0 and then springs back to exactly 0.
  test::TurnWheel(kMiddle, 100);
  test::Wait(1);
  test::Drag(kMiddle, kMiddle - Vec2{0, 250});
  EXPECT_LT(scroll.Position().y, 0);
  test::Wait(2);
  EXPECT_EQ(scroll.Position().y, 0);
  test::TapAt(kMiddle);
  EXPECT_THAT(clicks, ElementsAre("Row"));
}

TEST_F(ControlsTest, TheRecyclingListKeepsCellsOnlyForWhatIsVisible) {
  auto& numbers = test::NumberedList::AddTo(Scene::Root().AddChild("List", Place::Centered({600, 1000})), 10000);
  RecyclingList& list = *numbers.list;
  // The start, a point inside and the very end. At each the first and last visible cells must
  // reach the edges of the view, within one unit, so that no gap shows.
  for (const float factor : {0.0f, 0.37f, 1.0f}) {
    list.Reload(factor);
    const Rect view = list.Object().ScreenRect();
    const auto cell = [&](int index) { return list.CellAt(index)->Object().ScreenRect(); };
    EXPECT_GE(cell(list.FirstVisibleIndex()).max.y, view.max.y - 1);
    EXPECT_LE(cell(list.LastVisibleIndex()).min.y, view.min.y + 1);
    // Labels count from 1 and indices from 0.
    EXPECT_TRUE(test::ShowsText(std::to_string(list.FirstVisibleIndex() + 1)));
  }
  EXPECT_EQ(list.LastVisibleIndex(), 9999);

  test::Drag(kMiddle, kMiddle - Vec2{0, 400}, 3);
  test::Wait(3);
  EXPECT_LT(list.LastVisibleIndex(), 9990);
  // The number of cells follows the height of the view, not the 10000 rows, even after scrolling
  // has brought other rows in.
  EXPECT_LT(list.Scroll()->Content()->Children().size(), 16u);
}

TEST_F(ControlsTest, LayoutsFitTheirContent) {
  SceneObject& column = Scene::Root().AddChild("Column", Place::Centered({320, 0}));
  column.Add<VerticalLayout>(StackOptions{.spacing = 10, .padding = Insets::All(10), .stretch = true, .fit = true});
  Text& text =
      column.AddChild("Text").Add<Text>("Long enough to need several lines here", TextStyle{.fitHeight = true});
  // An inactive child takes no room: its 500 units and the spacing beside it are absent from the
  // height expected below.
  column.AddChild("Hidden", Place::Centered({10, 500})).SetActive(false);
  SceneObject& grid = column.AddChild("Grid");
  grid.Add<GridLayout>(GridOptions{.cellSize = {140, 50}, .spacing = {20, 20}, .fit = true});
  for (int i = 0; i < 3; ++i) grid.AddChild("Cell");
  test::StepFrames();

  EXPECT_GT(text.Layout().LineCount(), 1);
  EXPECT_FALSE(text.Overflows());
  // The column leaves 320 - 2 * 10 = 300 units, which hold two cells: 140 + 20 + 140. The third
  // starts a second row, giving 50 + 20 + 50 = 120.
  EXPECT_EQ(grid.Size(), (Vec2{300, 120}));
  // The 30 is one gap of 10 between text and grid plus the padding of 10 above and below.
  EXPECT_FLOAT_EQ(column.Size().y, text.Object().Size().y + 120 + 30);
  EXPECT_LT((grid.Children()[2]->ScreenRect().min - column.ScreenRect().min - Vec2{10, 10}).Length(), 0.01f);
}

TEST_F(ControlsTest, ATextShrinksToFitOnlyWhenAllowed) {
  for (const float minSize : {0.0f, 12.0f}) {
    const Text& text = Scene::Root()
                           .AddChild("Text", Place::Centered({300, 50}))
                           .Add<Text>("Configurações avançadas do jogo", TextStyle{.minSize = minSize});
    // A minimum size of 0 turns shrinking off, so the text stays too large for its box.
    EXPECT_EQ(text.Overflows(), minSize == 0);
  }
}

TEST_F(ControlsTest, AFieldEditsWholeCharactersAndMasksAPassword) {
  auto& field = Scene::Root().AddChild("Field", Place::Centered({600, 100})).Add<InputField>();
  field.Build(field.Object(), {}, "Name");
  // Nothing has the focus yet, so this text must not reach the field.
  test::Type("ignored");
  test::Tap("Field");
  test::Type("a한ç\n");
  // The caret moves in front of the last letter, and Backspace then removes the whole Korean
  // syllable, though it takes three bytes in UTF-8.
  test::PressKey(Key::Left);
  test::PressKey(Key::Backspace);
  engine->Inject({.type = InputEvent::Type::Composition, .text = "그"});
  test::StepFrames();
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("a그ç"));
  // The finished syllable takes the place of the one being composed, which was shown at the caret.
  test::Type("글");
  EXPECT_EQ(field.GetText(), "a글ç");

  field.content = InputField::Content::Password;
  // The text now has four characters, so four dots are shown; a count of bytes would give more.
  test::Type("!");
  EXPECT_THAT(test::VisibleTexts(), ElementsAre("••••"));

  field.content = InputField::Content::Integer;
  field.SetText("");
  // Characters that do not fit are dropped one by one: the x goes, and so does the second minus,
  // as it is not in front.
  test::Type("-1x-2");
  EXPECT_EQ(field.GetText(), "-12");
  // Each minus or dash that a keyboard gives is a minus in front of the number, and nothing elsewhere.
  for (const char* minus : {"\u2212", "\u2013", "\u2014", "\u2012", "\u2010", "\uFF0D", "\uFE63"}) {
    field.SetText("");
    test::Type(std::string(minus) + "30" + minus + "1");
    EXPECT_EQ(field.GetText(), "-301") << minus;
  }
}

TEST_F(ControlsTest, SlidersAndDropdownsReportTheirChanges) {
  std::vector<float> values;
  auto& slider = Scene::Root().AddChild("Slider", Place::Centered({400, 80})).Add<Slider>();
  slider.track = slider.Object();
  slider.maxValue = 4;
  slider.wholeNumbers = true;
  slider.onValueChanged.Add(slider, [&](float value) { values.push_back(value); });
  // The press starts at the middle of the track, value 2, and ends 300 units past its right end,
  // where the value stays at the maximum of 4.
  test::Drag(kMiddle, kMiddle + Vec2{500, 0});

  auto& dropdown = Scene::Root().AddChild("Dropdown", Place::Centered({400, 80}, {0, 200})).Add<Dropdown>();
  dropdown.buildPanel = [](SceneObject&) {};
  // The dropdown leaves the look of its panel and rows to these hooks; a bare button is enough to
  // be tapped.
  dropdown.buildOption = [](SceneObject& row, const std::string&, bool) -> Button& { return row.Add<Button>(); };
  dropdown.SetOptions(std::vector<std::string>(20, "option"));
  dropdown.onValueChanged.Add(dropdown, [&](int value) { values.push_back(static_cast<float>(value)); });
  test::Tap("Dropdown");
  test::Tap("Option17");
  EXPECT_FALSE(dropdown.IsOpen());
  // The slider reports a whole number once, not for each move that rounds to it; the dropdown then
  // reports the index of the chosen row.
  EXPECT_THAT(values, ElementsAre(2, 3, 4, 17));
}

}  // namespace
