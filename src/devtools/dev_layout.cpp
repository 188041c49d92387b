/*
 * Builds the scene objects of the developer tools and connects their buttons to the components
 * that do the work. BuildDevTools puts the menu, the jump panel, the debug overlay and the speed
 * strip under one layer of the game's UI. Each of these builders adds a component and fills in its
 * references to the objects around it. BuildDevStage makes the page for a menu entry separately,
 * from the same sheet, button size and gaps as the menu's list.
 */
#include "devtools/dev_layout.h"

#include "devtools/chapter_test_panel.h"
#include "devtools/dev_entries.h"
#include "devtools/game_helper.h"
#include "engine/ui/layouts.h"
#include "framework/game_ui_component.h"
#include "framework/theme/controls.h"
#include "framework/theme/window.h"
#include "online/ads/banner_ad_rect.h"

namespace {

using theme::ButtonKind;
using Overlay = Tools::GameHelper::GameHelper;

constexpr Vec2 kButtonSize{488, 92};
constexpr Vec2 kGridGap{16, 16};

// Paper from the bar down; the result keeps clear of the banner.
SceneObject& AddSheet(SceneObject& parent) {
  theme::Backdrop(parent, theme::kPaper);
  // The outer object leaves room for the title bar and the inner one carries the BannerAdRect,
  // which keeps the two insets apart.
  SceneObject& clear = parent.AddChild("Sheet", Place::Fill({.top = theme::kTitleBarHeight})).AddChild("Clear");
  clear.Add<BannerAdRect>();
  return clear;
}

// A heading and the grid under it, in a list.
SceneObject& AddGroup(ScrollView& list, const std::string& heading, Vec2 cellSize) {
  theme::Label(*list.Content(), "Heading", heading, Place::TopStrip(64),
               theme::Aligned(theme::kHeading, Anchor::Bottom));
  // The strip starts with no height and depends on `fit` to grow with its rows, since the caller
  // adds the buttons only after this returns.
  SceneObject& grid = list.Content()->AddChild("Group", Place::TopStrip(0));
  grid.Add<GridLayout>(GridOptions{.cellSize = cellSize, .spacing = kGridGap, .fit = true});
  return grid;
}

void BuildMenu(SceneObject& parent) {
  SceneObject& root = parent.AddChild("DevMenu");
  auto& menu = root.Add<DevMenu>();
  // At the right, where the screens under the bar keep clear: their titles are centred and their back buttons left.
  const auto opener =
      theme::TextButton(root, "Dev", "Dev", Place::At(Anchor::TopRight, {-24, -theme::kTitleBarHeight - 4}, {150, 68}),
                        ButtonKind::Glass);
  opener->onClick.Add(&menu, &DevMenu::Open);
  menu.opener = opener->Object();

  menu.list = root.AddChild("Entries");
  const Ref<ScrollView> list = theme::ScrollList(AddSheet(*menu.list), "List", Place::Fill(), 12);
  for (const DevSection& section : DevSections()) {
    SceneObject& group = AddGroup(*list, section.title, kButtonSize);
    for (const DevEntry& entry : section.entries)
      BuildDevButton(group, entry.title)->onClick.Add(&menu, &DevMenu::Choose, entry);
  }
  menu.stageParent = root.AddChild("Stages");

  // Its lower part is left to the testers, whose controls start 100 units from the top.
  menu.bar = root.AddChild("Bar", Place::TopStrip(theme::kTitleBarHeight));
  menu.bar->Add<Image>(theme::kNight);
  menu.bar->Add<InputBlocker>();
  menu.titleText = theme::Label(*menu.bar, "Title", "", Place::TopStrip(80, {.left = 44, .right = 260, .top = 18}),
                                theme::Left(theme::kTitle));
  theme::TextButton(*menu.bar, "DevBack", "Back", Place::At(Anchor::Right, {-32, 0}, {200, 92}), ButtonKind::Secondary)
      ->onClick.Add(&menu, &DevMenu::GoBack);
  // With the list and the bar hidden and no stage built yet, only the Dev button shows at the
  // start.
  menu.list->SetActive(false);
  menu.bar->SetActive(false);
}

void BuildJumpPanel(SceneObject& parent) {
  // Three cells of 290 with two gaps of 16 take 902 units, which fit into the 948 that the side
  // margins leave of the window's 980.
  constexpr Vec2 kCellSize{290, 80};
  const theme::Frame frame = theme::WindowFrame(parent, "JumpPanel", {.size = {980, 1560}, .title = "Jump to a story"});
  // Closing only deactivates the window, so its buttons stay built for the next time.
  frame.close->onClick.Add(frame.root, &SceneObject::SetActive, false);
  const Ref<ScrollView> list =
      theme::ScrollList(*frame.panel, "Stories", Place::Fill({16, 16, theme::kHeaderHeight, 24}), 12);
  auto& panel = frame.root->Add<ChapterTestPanel>();
  // The two grids and the template have to be set before the panel's first frame, when its Init
  // instantiates a button for every story.
  panel.contentTr = AddGroup(*list, "Chapters", kCellSize);
  panel.sideStoryContentTr = AddGroup(*list, "Side stories", kCellSize);
  // The label is empty because ChapterTestPanel::AddButton sets the name and the text of each
  // copy.
  panel.chapterTestBtn = Template("JumpButton", [](SceneObject& grid) { return BuildDevButton(grid, ""); });
}

Overlay& BuildOverlay(SceneObject& parent) {
  SceneObject& root = parent.AddChild("DebugOverlay");
  const theme::Frame frame = theme::WindowFrame(root, "Canvas", {.size = {860, 900}, .title = "Debug overlay"});
  // The rows differ only in their distance from the top of the window, so a new control needs a
  // free stretch between these offsets.
  const auto row = [](float top) {
    return Place::TopStrip(theme::kButtonHeight, {.left = 60, .right = 60, .top = top});
  };
  auto& view = root.Add<GameHelperUI>();
  view.canvas = frame.root;
  view.graphicRaycaster = frame.group;
  view.closeButton = frame.close;
  theme::SetKind(*frame.close, ButtonKind::Primary);
  theme::Label(*frame.panel, "Hint", "Row id: chapter × 100000 + row, or side story × 10000000 + row", row(150),
               theme::kCaption);
  // By the formula in the hint, the sample id 100010 is chapter 1, row 10: 1 × 100000 + 10. Row 10
  // of side story 2 would be 20000010.
  view.gameIdInputField = theme::TextField(*frame.panel, "RowId", "100010", row(266));
  view.resetSaveDataStartButton = theme::TextButton(*frame.panel, "StartHere", "Play from this row", row(430));
  view.gameIdAdoptionButton =
      theme::TextButton(*frame.panel, "Jump", "Move to this row", row(570), ButtonKind::Secondary);
  view.resetSaveDataButton =
      theme::TextButton(*frame.panel, "Reset", "Back to the first row", row(710), ButtonKind::Quiet);
  // Added last, to a root whose GameHelperUI already has its references.
  return root.Add<Overlay>();
}

void BuildSpeedStrip(SceneObject& parent) {
  SceneObject& root = parent.AddChild("BackKeyToggle");
  // A different class from the Overlay alias above, although both are called GameHelper; the
  // namespace tells them apart.
  auto& toggle = root.Add<qirn::util::GameHelper>();
  // Four buttons of 76 and three gaps of 12 need 340 of the strip's 372 units. Another speed would
  // add 88 and require a taller strip.
  toggle.canvas = theme::Panel(root, "SpeedStrip", Place::At(Anchor::Left, {12, 0}, {132, 372}), theme::kGlassPlate);
  toggle.canvas->Add<VerticalLayout>(StackOptions{.spacing = 12, .align = Anchor::Center});
  // Naming std::pair in the first element fixes the type of the list; with bare braces throughout,
  // the loop would have nothing to deduce it from.
  for (const auto& [label, scale] : {std::pair{"×0.2", 0.2f}, {"×1", 1.0f}, {"×3", 3.0f}, {"×10", 10.0f}}) {
    theme::TextButton(*toggle.canvas, label, label, Place::Centered({112, 76}), ButtonKind::Secondary)
        ->onClick.Add(&toggle, &qirn::util::GameHelper::SetTimeScale, scale);
  }
  // Only the strip is hidden. The component sits on the root, which stays active.
  toggle.canvas->SetActive(false);
}

}  // namespace

void BuildDevTools(qirn::ui::GameUIComponent& hub) {
  SceneObject& layer = hub.Object().AddChild("DevLayer");
  BuildMenu(layer);
  BuildJumpPanel(layer);
  // Registers the builder under the overlay's template path, so an overlay instantiated from there
  // has the same layout as the one built on the next line.
  Template::Register(Overlay::kTemplatePath, BuildOverlay);
  BuildOverlay(layer);
  BuildSpeedStrip(layer);
}

void Explain(DevStage& stage, std::string_view glyph, const std::string& words) {
  // Needs a stage whose `area` is already set, as BuildDevStage leaves it.
  theme::EmptyNote(*stage.area, "Note", glyph, words);
}

Ref<DevStage> BuildDevStage(SceneObject& parent) {
  // Four rows of 92 and three gaps of 16 are 416, and the other 64 take in the margin below them.
  // A fifth row would need 524 and reach up into the area.
  constexpr float kActionsHeight = 480;  // four rows
  SceneObject& root = parent.AddChild("Stage");
  auto& stage = root.Add<DevStage>();
  SceneObject& sheet = AddSheet(root);
  stage.area = sheet.AddChild("Area", Place::Fill({44, 44, 44, kActionsHeight}));
  // Anchored to the bottom with no height of its own, so the grid's rows decide how far it reaches
  // up.
  stage.actions = sheet.AddChild("Actions", Place::BottomStrip(0, {.bottom = theme::kGap}));
  stage.actions->Add<GridLayout>(
      GridOptions{.cellSize = kButtonSize, .spacing = kGridGap, .columns = 2, .centerLastRow = true, .fit = true});
  return stage;
}

// `label` serves as both the object's name and its text. The size is that of the menu's cells,
// also when the button goes into the jump panel's smaller grid.
Ref<qirn::UIExtension::Button> BuildDevButton(SceneObject& parent, const std::string& label) {
  const auto button = theme::TextButton(parent, label, label, Place::Centered(kButtonSize), ButtonKind::Quiet);
  button->text->SetFontSize(36);
  return button;
}
