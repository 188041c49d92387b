/*
 * Builds the timeline's cells and its three side panels out of themed widgets and connects them to
 * their components. BuildTimelineCell returns a cell that is already filled, while the panel
 * builders leave Initialize to the caller, who has to run it before showing a panel. The order in
 * which BuildPlayHistory registers its templates decides which one PlayHistoryUIComponent picks
 * for a row.
 */
#include "screens/timeline/timeline_layout.h"

#include "core/define.h"
#include "core/prefab_manager.h"
#include "engine/graphics/sprite_lookup.h"
#include "framework/theme/window.h"
#include "online/ads/banner_ad_rect.h"
#include "screens/timeline/play_history_ui_component.h"
#include "screens/timeline/route_panels.h"
#include "screens/timeline/timeline_cells.h"

namespace {

using namespace qirn::UIExtension::TimelineUIComponentExtension;
using qirn::data::TimelineData;

// The offset stays zero because TimelineCell::Initialize sets the real position afterwards.
constexpr Place CellPlace(Vec2 size) { return Place::Around(Anchor::Top, {}, size); }

TitleCell& BuildTitleCell(SceneObject& parent, Color color) {
  SceneObject& plate =
      theme::Panel(parent, "TitleCell", CellPlace({460, 120}), {.color = color, .radius = theme::kPill, .shadow = 8});
  auto& cell = plate.Add<TitleCell>();
  cell.text =
      theme::Label(plate, "Title", "", Place::Fill({30, 30, 8, 8}), theme::Tinted(theme::kHeading, theme::kPaper));
  return cell;
}

ChapterTitleCell& BuildChapterCell(SceneObject& parent) {
  SceneObject& card = theme::Panel(parent, "ChapterCell", CellPlace({460, 170}));
  auto& cell = card.Add<ChapterTitleCell>();
  cell.text = theme::Label(card, "Title", "", Place::Fill(Insets::All(16)), theme::kHeading);
  // The label starts empty; ChapterTitleCell::Initialize writes it.
  cell.showHistoryButton = theme::TextButton(card, "History", "", Place::Around(Anchor::Bottom, {0, -20}, {300, 76}),
                                             theme::ButtonKind::Secondary);
  return cell;
}

HistoryCell& BuildHistoryCell(SceneObject& parent) {
  SceneObject& card = theme::Panel(parent, "HistoryCell", CellPlace({260, 290}));
  auto& cell = card.Add<HistoryCell>();
  cell.defaultSprite = FindSprite(Define::DEFAULT_LOCK_IMG);
  const Ref<Image> picture = theme::Picture(card, "History", Place::Fill({16, 16, 16, 70}));
  // The picture itself is the button, and it is also the targetGraphic whose sprite
  // HistoryCell::SetData replaces.
  cell.showHistoryButton = theme::MakePressable(picture->Object());
  cell.showHistoryButton->targetGraphic = picture;
  // Button and cell share one label, so the text that ChapterTitleCell::Initialize gives the
  // button becomes the caption.
  cell.showHistoryButton->text = cell.text =
      theme::Label(card, "Caption", "", Place::BottomStrip(60, {12, 12, 0, 8}), theme::kCaption);
  return cell;
}

CheckpointCell& BuildCheckpointCell(SceneObject& parent) {
  const auto button = theme::TextButton(parent, "Checkpoint", theme::GameText{Define::CHECK_POINT_POP_TITLE},
                                        CellPlace({400, 100}), theme::ButtonKind::Reward);
  theme::AddGlyph(*button, "route");
  // The cell sits on the button's own object, so moving the cell moves the button.
  auto& cell = button->Object().Add<CheckpointCell>();
  cell.button = button;
  button->onClick.Add(&cell, &CheckpointCell::TransitToCheckpoint);
  return cell;
}

TimelineCell& BuildEmptyCell(SceneObject& parent, const TimelineData::CellInfo& info) {
  switch (info.cellType) {
    case TimelineData::CellType::Checkpoint:
      return BuildCheckpointCell(parent);
    case TimelineData::CellType::History:
      return BuildHistoryCell(parent);
    case TimelineData::CellType::EndTitle:
      return BuildTitleCell(parent, theme::kDusk);
    case TimelineData::CellType::Title:
      break;
  }
  // Plain titles arrive here from the switch. A chapterCode other than 0 makes a chapter card,
  // which shows that text; with 0 the cell is a plate that shows titleCode.
  return info.chapterCode != 0 ? BuildChapterCell(parent) : BuildTitleCell(parent, theme::kTide);
}

qirn::ui::TimeLineRouteItem& BuildRouteRow(SceneObject& parent) {
  SceneObject& card = theme::Panel(parent, "Route", Place::TopStrip(140));
  auto& row = card.Add<qirn::ui::TimeLineRouteItem>();
  // The whole card takes the tap, not just the arrow at its right end.
  row.m_btn = theme::MakePressable(card);
  theme::Glyph(card, "route", Place::At(Anchor::Left, {32, 0}, {64, 64}), theme::kTide);
  row.m_text = theme::Label(card, "Name", "", Place::Fill({124, 100, 8, 8}), theme::Left(theme::kHeading));
  theme::Glyph(card, "next", Place::At(Anchor::Right, {-28, 0}, {48, 48}), theme::kBrass);
  return row;
}

// Below the header and above the banner.
SceneObject& BodyOf(const theme::Frame& frame) {
  // Two nested objects: the outer one keeps clear of the header, the inner one of the banner.
  // BuildPlayHistory relies on this when it colours the parent.
  SceneObject& clear = frame.panel->AddChild("Body", Place::Fill({.top = theme::kHeaderHeight})).AddChild("Clear");
  clear.Add<BannerAdRect>();
  return clear;
}

}  // namespace

Ref<TimelineCell> BuildTimelineCell(SceneObject& parent, const TimelineData::CellInfo& info) {
  TimelineCell& cell = BuildEmptyCell(parent, info);
  // Initialize stores the info that SetData reads, so the two cannot change places.
  cell.Initialize(info);
  cell.SetData();
  return cell;
}

Ref<qirn::ui::TimeLineRoutePopUI> BuildRouteList(SceneObject& parent) {
  const theme::Frame frame = theme::PageFrame(parent, "RouteList", "");
  auto& list = frame.root->Add<qirn::ui::TimeLineRoutePopUI>();
  // The panel's Close plays the click itself, so the button must not add a second one. Its handler
  // is attached in Initialize.
  list.m_closeBtn = theme::Silent(frame.close);
  list.m_Title_txt = frame.title;
  // Kept as a template, because rows are made when the list is shown and destroyed when it is
  // cleared.
  list.m_routeItemPrefab = Template("RouteRow", BuildRouteRow);
  theme::ScrollList(BodyOf(frame), "Routes", Place::Fill({34, 34, 20, 0}));
  return list;
}

Ref<qirn::ui::TimeLineRouteInfoUI> BuildRouteInfo(SceneObject& parent) {
  const theme::Frame frame = theme::PageFrame(parent, "RouteInfo", theme::GameText{Define::TIME_LINE});
  auto& panel = frame.root->Add<qirn::ui::TimeLineRouteInfoUI>();
  // In front of the backdrop, which would keep the taps to itself.
  frame.panel->Add<Button>().onClick.Add(&panel, &qirn::ui::TimeLineRouteInfoUI::Close);
  // Silent for the same reason as in the route list: Close already plays the click.
  panel.m_closeBtn = theme::Silent(frame.close);
  panel.m_text =
      theme::Label(BodyOf(frame), "Description", "", Place::Fill(Insets::All(90)), theme::Sized(theme::kBody, 46));
  return panel;
}

Ref<qirn::ui::PlayHistoryUIComponent> BuildPlayHistory(SceneObject& parent) {
  using enum eChatCellViewPrefab;
  const theme::Frame frame = theme::PageFrame(parent, "PlayHistory", "");
  auto& history = frame.root->Add<qirn::ui::PlayHistoryUIComponent>();
  history.titleText = frame.title;
  // Connected here because PlayHistoryUIComponent::Initialize does not do it. This Close plays no
  // sound, so the button is left as the frame made it.
  frame.close->onClick.Add(&history, &qirn::ui::PlayHistoryUIComponent::Close);

  SceneObject& body = BodyOf(frame);
  // The colour goes on the outer object, so it also fills the strip that the list leaves to the
  // banner.
  body.Parent()->Add<Image>(theme::kDeepSea);
  history.scroller = RecyclingList::AddTo(body.AddChild("Messages"));
  history.scroller->spacing = 12;
  history.scroller->topPadding = history.scroller->bottomPadding = theme::kGap;

  // Appends the forms of one kind side by side and returns the index of the first. PrefabIdOf adds
  // a row's position to that index, so the forms must stay together and in the order of their
  // positions.
  const auto add = [&history](eChatCellViewPrefab kind, int forms) {
    const int first = static_cast<int>(history.prefabs.size());
    for (int position = 0; position < forms; ++position)
      history.prefabs.push_back(PrefabManager::Ins()->GetChatCellView(kind, position));
    return first;
  };
  // The blank cell gets index 0, animations 1 to 3, artifacts 4 to 6 and images 7 to 9. An image
  // row with position 2 therefore uses 7 + 2 = 9.
  history.blankCellPrefabId = add(ChatCell_Blank, 1);
  history.animationCellPrefabId = add(ChatCell_Animation_Center, 3);
  history.artifactCellPrefabId = add(ChatCell_Artifact_Center, 3);
  history.imageCellPrefabId = add(ChatCell_Image_Center, 3);
  history.monologDialogCellPrefabId = add(ChatCell_MonologDialog_Center, 3);
  history.normalDialogCellPrefabId = add(ChatCell_NormalDialog_Center, 3);
  // System messages have a single form, and PrefabIdOf adds no position for them; adding one would
  // run into the next kind.
  history.systemMessage1CellPrefabId = add(ChatCell_SystemMessage_1, 1);
  history.systemMessage2CellPrefabId = add(ChatCell_SystemMessage_2, 1);
  // The last three of 21 templates, at 18 to 20, used for entries that show a name.
  history.thumbnailCellPrefabId = add(ChatCell_Thumbnail_Center, 3);
  return history;
}
