/*
 * Builds the album's windows and cells out of theme parts and stores the pieces in the components'
 * fields, where their methods find them later. Many texts start empty, for the components to fill.
 * PictureContent serves both the album grid and the history row, and BuildPictureView both the
 * detail page and the history description, so a change to either shows in two places. The order in
 * which cards, grids and type objects are added is also their index.
 */
#include "screens/album/album_layout.h"

#include "core/define.h"
#include "engine/ui/mask.h"
#include "framework/theme/page_parts.h"
#include "screens/album/gallery_info_ui.h"
#include "screens/album/gallery_list_ui_component.h"
#include "screens/album/gallery_ui_component.h"
#include "screens/album/history_panels.h"

namespace {

using qirn::UIExtension::HistoryCellView;
using qirn::UIExtension::HistoryDescriptionUIComponent;
using qirn::UIExtension::TransitionType;

constexpr Vec2 kCellSize{316, 430};
constexpr float kThumbnailSide = 288;
constexpr float kThumbnailRadius = 18;
constexpr TextStyle kCellTitle{.size = 30, .color = theme::kInk, .bold = true, .lineSpacing = 1, .minSize = 17};

struct Category {
  const char* cover;
  Color accent;
};
// The position is the category's number, the same that picks its page and its name. Raising
// GALLERY_LIST_CNT without adding a row here would leave a null cover, from which AddCategory
// could not build its string_view.
constexpr Category kCategories[Define::GALLERY_LIST_CNT] = {{"badge_0", theme::kBrass},
                                                            {"th_cg_arrival", theme::kCoral},
                                                            {"photo_cat", theme::kTide},
                                                            {"keep_key", theme::kDusk},
                                                            {"th_dawn", theme::kDeepSea}};

// The room of the Tide Post shows faintly through every page.
constexpr const char* kWallpaper = "lobby_room";

// Adds one card to the list. Its count, red dot and cell go into three lists that must keep the
// same order, because GalleryListUIComponent::Initialize numbers the cells by position and a click
// uses that number to find the dot. Calls therefore have to come in ascending index.
void AddCategory(GalleryListUIComponent& list, SceneObject& parent, int index) {
  const Category& category = kCategories[index];
  SceneObject& card = theme::Panel(parent, fmt::format("Category{}", index), Place::TopStrip(232));
  auto& cell = card.Add<GalleryListCellView>();
  cell.canvasGroup = card.Add<CanvasGroup>();
  const auto button = theme::MakePressable(card);
  button->transitionType |= TransitionType::Sound;
  button->onClick.Add(&cell, &GalleryListCellView::OnClick);

  SceneObject& cover = theme::Panel(card, "Cover", Place::At(Anchor::Left, {18, 0}, {280, 196}),
                                    {.color = theme::kSand, .radius = kThumbnailRadius});
  // Emblems such as badge_0 and keep_key are fitted whole inside the frame, while a scene such as
  // photo_cat fills it and may be cropped.
  const bool isEmblem =
      std::string_view(category.cover).starts_with("badge") || std::string_view(category.cover).starts_with("keep");
  theme::AtlasPicture(cover, "Picture", category.cover, Place::Fill(), isEmblem ? SpriteFit::Contain : SpriteFit::Cover)
      ->SetCornerRadius(kThumbnailRadius);
  cell.index_text = theme::Label(card, "Number", "", Place::TopStrip(44, {.left = 334, .right = 260, .top = 50}),
                                 theme::Left(theme::Tinted(theme::kCaption, category.accent)));
  cell.title = theme::Label(card, "Name", "", Place::TopStrip(84, {.left = 334, .right = 240, .top = 94}),
                            theme::Left(theme::Sized(theme::kHeading, 52)));
  list.cntText.push_back(
      theme::Badge(card, "Count", "", Place::At(Anchor::Right, {-90, 0}, {136, 60}), category.accent));
  theme::Glyph(card, "next", Place::At(Anchor::Right, {-24, 0}, {48, 48}), theme::kBrass);
  list.alertObj.emplace_back(theme::RedDot(card));
  list.galleryListCellViews.emplace_back(cell);
}

// Covers the whole well.
Ref<Image> LockCover(SceneObject& well, std::string picture) {
  const Ref<Image> cover = theme::AtlasPicture(well, "Lock", std::move(picture), Place::Fill(), SpriteFit::Cover);
  cover->SetCornerRadius(kThumbnailRadius);
  return cover;
}

Ref<Text> CellTitle(SceneObject& parent) {
  // Starts 288 + 22 = 310 below the card's top, 8 under the thumbnail, and ends 12 above its
  // bottom, which leaves 430 - 310 - 12 = 108 for the words.
  return theme::Label(parent, "Name", "", Place::Fill({14, 14, kThumbnailSide + 22, 12}), kCellTitle);
}

SceneObject& ThumbnailWell(SceneObject& parent) {
  return theme::Panel(parent, "Well", Place::At(Anchor::Top, {0, -14}, {kThumbnailSide, kThumbnailSide}),
                      {.color = theme::kSand, .radius = kThumbnailRadius});
}

album::ContentInfo PictureContent(SceneObject& parent, Ref<theme::UiButton> button) {
  SceneObject& well = ThumbnailWell(parent);
  well.Add<Mask>();
  album::ContentInfo content{.button = std::move(button)};
  content.image = theme::Picture(well, "Base", Place::Centered({200, 200}));
  content.empty_Image =
      theme::Picture(well, "Thumbnail", Place::Fill(), SpriteFit::Cover)->SetCornerRadius(kThumbnailRadius);
  content.lock_Image = LockCover(well, Define::ARTIFACTS_LOCK_IMG);
  // Reached through content, since the button parameter was moved from above. ShowLockState writes
  // the caption through this link.
  content.button->text = CellTitle(parent);
  return content;
}

// Makes one card that can show either kind of entry, because a single template serves the whole
// album. The achievement and picture parts are both built here, and GalleryCellView chooses
// between them once it has its row.
Ref<GalleryCellView> BuildAlbumCell(SceneObject& parent) {
  SceneObject& card = theme::Panel(parent, "Entry", Place::Centered(kCellSize));
  auto& cell = card.Add<GalleryCellView>();
  cell.button = theme::MakePressable(card);
  cell.button->transitionType |= TransitionType::Sound;
  cell.button->onClick.Add(&cell, &GalleryCellView::OnClick);

  // The picture's own button is only its frame and caption; presses belong to the card.
  SceneObject& picture = card.AddChild("Picture");
  auto& frame = picture.Add<theme::UiButton>();
  frame.SetEnabled(false);
  cell.contents = PictureContent(picture, frame);
  // ShowLockState activates the picture through its button; an achievement does not call that, so
  // this part stays out of its card.
  picture.SetActive(false);

  SceneObject& achievement = card.AddChild("Achievement");
  SceneObject& well = ThumbnailWell(achievement);
  cell.image = theme::Picture(well, "Badge", Place::Fill(Insets::All(24)));
  cell.lockImg = LockCover(well, Define::ACHIVE_LOCK_IMG)->Object();
  cell.title = CellTitle(achievement);

  SceneObject& clipMark = theme::Panel(card, "Animated", Place::At(Anchor::TopRight, {-24, -24}, {56, 56}),
                                       {.color = theme::kCoral, .radius = 28});
  theme::Glyph(clipMark, "play", Place::Centered({34, 34}), kWhite);
  // Indexed by galleryType: 0 achievement, 1 history, 2 animation. The empty Still object holds
  // place 1, so that a history entry switches off both the achievement part and the play mark, and
  // the mark keeps its place at 2.
  cell.galleryTypeObj = {achievement, card.AddChild("Still"), clipMark};
  cell.index_text = theme::Badge(card, "Number", "", Place::At(Anchor::TopLeft, {24, -24}, {112, 42}),
                                 theme::kNight.WithAlpha(0.66f));
  return cell;
}

// `onTap` is bound to the picture and to its play button.
album::PictureView BuildPictureView(SceneObject& parent, const Owner& owner, const Action& onTap) {
  album::PictureView view;
  parent.Add<Image>(theme::kNight);
  parent.Add<Mask>();
  parent.Add<Button>().onClick.Add(owner, onTap);
  view.image = theme::Picture(parent, "Picture", Place::Fill());

  auto& player = parent.AddChild("Clip").Add<HistoryAnimationUIComponent>();
  player.contentImage = player.Object().AddChild("Content").Add<Image>();
  player.animator = player.contentImage->Object().Add<Animator>();
  view.m_animationCtrl = player;

  // GalleryInfoUI::OnDescEscClick takes this object being active as the sign that the description
  // is up.
  view.popoverImage = parent.AddChild("Overlay").Add<Image>(kClear);
  view.descriptionText = theme::Label(parent, "Description", "", Place::Fill({110, 110, 120, 120}),
                                      theme::Tinted(theme::Sized(theme::kBody, 46), theme::kPaper));
  // It has no words: the mark inside it says that there is more to read.
  view.tap2descriptionText = theme::Label(parent, "Hint", "", Place::At(Anchor::BottomRight, {-36, 36}, {96, 96}));
  theme::Glyph(theme::Panel(view.tap2descriptionText->Object(), "Mark", Place::Fill(),
                            {.color = theme::kNight.WithAlpha(0.8f), .radius = 48}),
               "info", Place::Centered({56, 56}));

  // Centred on the same spot as the hint, 84 from the right and bottom edges: 20 + 128 / 2 here
  // and 36 + 96 / 2 there.
  const auto play = theme::IconButton(parent, "Play", "play", Place::At(Anchor::BottomRight, {-20, 20}, {128, 128}),
                                      theme::ButtonKind::Primary);
  play->onClick.Add(owner, onTap);
  view.m_animationPlayBtn = play->Object();
  return view;
}

}  // namespace

Ref<GalleryListUIComponent> BuildAlbumList(SceneObject& parent) {
  const auto list = theme::Page<GalleryListUIComponent>(parent, "AlbumList");
  list->titleText = theme::TitleOf(*list);
  list->bg = theme::PageWash(*list->popupBg, kWallpaper);
  SceneObject& body = theme::PageBody(*list->popupBg);
  list->tipText = theme::Label(body, "Tip", "", Place::TopStrip(96, {.left = 48, .right = 48, .top = 8}),
                               theme::Tinted(theme::kBody, theme::kFaintInk));
  const Ref<ScrollView> categories = theme::ScrollList(body, "Categories", Place::Fill({34, 34, 96, 0}));
  // Has to be complete before GalleryListUIComponent::Initialize runs, which gives ids to the
  // cards it finds then.
  for (int i = 0; i < Define::GALLERY_LIST_CNT; ++i) AddCategory(*list, *categories->Content(), i);
  return list;
}

Ref<qirn::ui::GalleryUIComponent> BuildAlbumPage(SceneObject& parent) {
  const auto page = theme::Page<qirn::ui::GalleryUIComponent>(parent, "AlbumPage");
  page->titleText = theme::TitleOf(*page);
  page->bg = theme::PageWash(*page->popupBg, kWallpaper);
  SceneObject& body = theme::PageBody(*page->popupBg);
  // One grid for each category, all filling the same area; GalleryUIComponent::Show leaves the
  // chosen one active. Their order in scrollViews is the galleryIndex of the table's rows.
  for (int i = 0; i < Define::GALLERY_LIST_CNT; ++i) {
    const Ref<ScrollView> grid = theme::ScrollGrid(body, fmt::format("Page{}", i), Place::Fill(), kCellSize);
    grid->Content()->Get<GridLayout>()->options.padding = {.top = 36, .bottom = 36};
    page->scrollViews.push_back(grid);
  }
  page->cellPrefab = Template("AlbumCell", BuildAlbumCell);
  return page;
}

Ref<GalleryInfoUI> BuildAlbumDetail(SceneObject& parent) {
  const auto detail = theme::Page<GalleryInfoUI>(parent, "AlbumDetail");
  detail->titleText = theme::TitleOf(*detail);
  detail->bg = theme::PageWash(*detail->popupBg, kWallpaper);
  SceneObject& body = theme::PageBody(*detail->popupBg);

  detail->historyObj = body.AddChild("History");
  detail->picture = BuildPictureView(*detail->historyObj, detail, Tie(detail, &GalleryInfoUI::SwitchContent));

  detail->achievementObj = theme::Panel(body, "Achievement", Place::Centered({840, 940}), theme::kWindowPlate);
  // The glow and the badge share a centre 350 below the plate's top. The badge, 440 high, ends at
  // 350 + 220 = 570, above the divider at 660. The words begin at 720, with 940 - 720 - 24 = 196
  // to scroll in.
  theme::AtlasPicture(*detail->achievementObj, "Glow", "glow", Place::Around(Anchor::Top, {0, -350}, {760, 760}))
      ->SetColor(theme::kLantern);
  detail->m_Image = theme::Picture(*detail->achievementObj, "Badge", Place::Around(Anchor::Top, {0, -350}, {440, 440}));
  theme::Divider(*detail->achievementObj, Place::TopStrip(20, {.left = 120, .right = 120, .top = 660}));
  detail->m_ScrollRect = theme::ScrollList(*detail->achievementObj, "Words", Place::Fill({48, 48, 720, 24}));
  // Starts without height and grows with its text, so a long description makes the list scroll;
  // ShowAchievement updates the layout after changing the words.
  detail->m_description = theme::Label(*detail->m_ScrollRect->Content(), "Description", "", Place::TopStrip(0),
                                       theme::Growing(theme::Sized(theme::kHeading, 56)));
  return detail;
}

Ref<HistoryCellView> BuildHistoryRow(SceneObject& parent) {
  auto& row = parent.AddChild("HistoryRow", Place::TopStrip(kHistoryRowHeight)).Add<HistoryCellView>();
  for (int i = 0; i < kHistoryRowEntries; ++i) {
    // Puts the middle entry at 0 and its neighbours one cell and one gap away: i = 0 gives -(316 +
    // kGap), i = 2 the opposite. The 1 is the middle of three, so it has to change together with
    // kHistoryRowEntries.
    const Vec2 offset{static_cast<float>(i - 1) * (kCellSize.x + theme::kGap), 0};
    SceneObject& card = theme::Panel(row.Object(), fmt::format("Entry{}", i), Place::Centered(kCellSize, offset));
    row.contents.push_back(PictureContent(card, theme::MakePressable(card)));
    // The bound i tells ShowContent which entry was pressed, and equals the entry's place in
    // contents.
    row.contents.back().button->onClick.Add(&row, &HistoryCellView::ShowContent, i);
  }
  return row;
}

Ref<HistoryDescriptionUIComponent> BuildHistoryDescription(SceneObject& parent) {
  const theme::Frame frame = theme::PageFrame(parent, "HistoryDescription", "");
  auto& panel = frame.root->Add<HistoryDescriptionUIComponent>();
  panel.titleText = frame.title;
  panel.picture = BuildPictureView(theme::PageBody(*frame.panel).AddChild("History"), panel,
                                   Tie(&panel, &HistoryDescriptionUIComponent::SwitchContent));
  theme::Silent(frame.close)->onClick.Add(&panel, &HistoryDescriptionUIComponent::Close);
  return panel;
}

Ref<qirn::ui::AchievementInfoUI> BuildAchievementPanel(SceneObject& parent) {
  // GALLERY_LIST_ID with nothing added is also the name of category 0 in the album's list, so the
  // two share a title.
  const theme::Frame frame = theme::PageFrame(parent, "AchievementPanel", theme::GameText{Define::GALLERY_LIST_ID});
  auto& panel = frame.root->Add<qirn::ui::AchievementInfoUI>();
  panel.m_closeBtn = frame.close;
  panel.m_ScrollRect = theme::ScrollList(theme::PageBody(*frame.panel), "List", Place::Fill({34, 34, 20, 0}));
  return panel;
}
