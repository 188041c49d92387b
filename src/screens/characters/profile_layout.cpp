/*
 * Builds the profile page, the character list, the companion picker and the rows that fill them.
 * The builders make the objects, store references to them in the components' fields and connect
 * the clicks; the components fill in texts and pictures later, which is why many labels start
 * empty. Rows whose number depends on data are handed over as templates, while the character list
 * gets one fixed row for each entry of kCast.
 */
#include "framework/theme/page_parts.h"
#include "screens/characters/character_lists.h"
#include "screens/characters/character_widgets.h"
#include "screens/characters/characters_layout.h"
#include "screens/characters/profile_cells.h"
#include "screens/characters/profile_info_ui_component.h"

using namespace theme;

namespace {

constexpr float kFactHeight = 156;
constexpr float kStageHeight = 540;
constexpr float kAboutHeight = 230;
constexpr Gradient kEvening{Color::Hex(0xB9A6DC), Color::Hex(0xFFD9BE)};

// A lock before two blanked-out lines.
SceneObject& Redacted(SceneObject& row) {
  // The glyph and the lines hang from one object, so a single SetActive shows or hides the whole
  // placeholder.
  SceneObject& lock = row.AddChild("Lock");
  Glyph(lock, "lock", Place::At(Anchor::Left, {36, 0}, {60, 60}), kBrass);
  Panel(lock, "Line", Place::At(Anchor::Left, {124, 20}, {460, 20}), {.color = kSand, .radius = 10});
  Panel(lock, "Line", Place::At(Anchor::Left, {124, -20}, {290, 20}), {.color = kSand, .radius = 10});
  return lock;
}

Ref<ProfileInfoContent> BuildFactRow(SceneObject& parent) {
  SceneObject& row = Panel(parent, "Fact", Place::TopStrip(kFactHeight));
  ProfileInfoContent& fact = row.Add<ProfileInfoContent>();
  // Panel has already put an Image on the row, and that is the background the cell switches on.
  fact.m_backImg = row.Get<Image>();
  fact.m_text = Label(row, "Text", "", Place::Fill({36, 260, 10, 10}), Left(Sized(kBody, 36)));
  fact.lockObj = Redacted(row);
  // The button hides this until the reward is taken.
  Glyph(row, "check", Place::Around(Anchor::Right, {-134, 0}, {56, 56}), kSeaGlass);
  // The button is 220 wide and ends 24 from the edge, so its centre lies at 134, right over the
  // check mark. The text's right inset of 260 leaves 16 before the button.
  const GemButton reward = RewardButton(row, Place::At(Anchor::Right, {-24, 0}, {220, 88}));
  reward.button->onClick.Add(&fact, &ProfileInfoContent::OnGetRewardBtnClick);
  fact.btnObj = reward.button->Object();
  fact.rewardableObj = reward.rewardable;
  fact.rewardCntText = reward.button->text;
  fact.notCompleteText = reward.lockedText;
  return fact;
}

Ref<SubCharacterPanel> BuildIslanderRow(SceneObject& parent) {
  SceneObject& row = Panel(parent, "Islander", Place::TopStrip(256));
  SubCharacterPanel& islander = row.Add<SubCharacterPanel>();
  // Shared by the backdrop, the picture and the lock, so that either state fills the same spot;
  // 228 plus 14 on each side makes the row's 256.
  const Place square = Place::At(Anchor::Left, {14, 0}, {228, 228});
  Panel(row, "Stage", square, {.radius = 20, .gradient = kEvening});
  islander.characterImage = Picture(row, "Picture", square, SpriteFit::Cover);
  islander.characterImage->SetCornerRadius(20);
  islander.lockObj = Panel(row, "Lock", square, {.color = kSand, .radius = 20});
  Glyph(*islander.lockObj, "question", Place::Centered({104, 104}), kBrass);
  islander.descText = Label(row, "About", "", Place::Fill({274, 28, 14, 14}), Left(Sized(kBody, 36)));
  return islander;
}

void FillMainPanel(ProfileInfoUIComponent& page) {
  SceneObject& panel = *page.mainCharacterPanel;
  SceneObject& stage = Scrim(panel, "Stage", Place::TopStrip(kStageHeight), kEvening.from, kEvening.to)->Object();
  // The bust is 680 high and the stage 540, so the mask cuts off what sticks out.
  stage.Add<Mask>();
  Panel(stage, "Halo", Place::Centered({500, 500}, {0, -20}), {.color = kPaper.WithAlpha(0.4f), .radius = 250});
  page.mainCharacterThumbnailImage = Picture(stage, "Bust", Place::At(Anchor::Top, {0, 20}, {680, 680}));

  // Starts at 504, 36 above the stage's lower edge, and so overlaps it. It ends at 734, and the
  // list of facts begins at 746, which leaves a gap of 12.
  SceneObject& about = Panel(panel, "About", Place::TopStrip(kAboutHeight, {38, 38, kStageHeight - 36, 0}),
                             {.color = kDeepSea, .outline = kLantern, .shadow = 12});
  page.nameText = Label(about, "Name", "", Place::TopStrip(66, {36, 36, 16, 0}), Tinted(kHeading, kLantern));
  page.descText = Label(about, "Description", "", Place::Fill({36, 36, 84, 18}), Tinted(Sized(kBody, 35), kPaper));
  page.scrollRect = ScrollList(panel, "Facts", Place::Fill({kGap, kGap, kStageHeight + kAboutHeight - 24, 0}), 18);
}

Ref<CharacterSelectContent> BuildPickerEntry(SceneObject& parent) {
  SceneObject& card = Panel(parent, "Companion", Place::Fill());
  Glyph(card, "profile", Place::Centered({130, 130}), kBrass);
  return card.Add<CharacterSelectContent>();
}

}  // namespace

Ref<ProfileInfoUIComponent> BuildProfilePage(SceneObject& parent) {
  const auto page = Page<ProfileInfoUIComponent>(parent, "ProfilePage");
  // Both fields name one label, so UpdateUI can write to either and the title is right for both
  // kinds of profile.
  page->titleText = page->otherCharacterTitleText = TitleOf(*page);
  page->bg = PageWash(*page->popupBg, "th_street");
  // The page spawns these rows as it needs them, so the builders take nothing but the parent, and
  // the content comes later through SetData.
  page->profileInfoContentPrefab = Template("FactRow", BuildFactRow);
  page->subCharacterPanelPrefab = Template("IslanderRow", BuildIslanderRow);

  SceneObject& body = PageBody(*page->popupBg);
  page->mainCharacterPanel = body.AddChild("Main");
  FillMainPanel(*page);
  // SetData shows one of the two panels at a time, so both can take up the same body.
  page->subCharacterPanel = body.AddChild("Others");
  page->subCharacterScrollRect = ScrollList(*page->subCharacterPanel, "List", Place::Fill({kGap, kGap, 12, 0}));
  return page;
}

Ref<CharacterProfileUIComponent> BuildCharacterListWindow(SceneObject& parent) {
  const auto window = Window<CharacterProfileUIComponent>(parent, "CharacterList", {.size = {860, 1140}});
  window->titleText = TitleOf(*window);
  SceneObject& list =
      *ScrollList(*window->popupBg, "Entries", Place::Fill({32, 32, kHeaderHeight + 24, 24}))->Content();
  // The id runs along with kCast: the first entry gets profile1 and the next one the alert after
  // it. The order of kCast must therefore match the order of the alerts.
  for (int id = 0; const CastLook& look : kCast) {
    SceneObject& row = Panel(list, look.name, Place::TopStrip(164));
    const Ref<CharacterProfileContent> entry = row.Add<CharacterProfileContent>();
    entry->canvasGroup = row.Add<CanvasGroup>();
    AtlasPicture(row, "Sticker", look.sticker, Place::At(Anchor::Left, {24, 0}, {140, 140}));
    Glyph(row, "next", Place::At(Anchor::Right, {-28, 0}, {44, 44}), kBrass);
    entry->nameText = Label(row, "Name", "", Place::Fill({196, 90, 8, 8}), Left(kHeading));
    entry->alertObj = RedDot(row);
    entry->alertType = AlertType::profile1 + id++;
    entry->button = MakePressable(row);
    // The entry is bound to the call, so one handler serves all the rows and knows which was
    // tapped.
    entry->button->onClick.Add(window, &CharacterProfileUIComponent::OnCharacterContentBtnClick, entry);
    window->characterProfiles.push_back(entry);
  }
  return window;
}

Ref<CharacterSelectUIComponent> BuildCharacterPickerWindow(SceneObject& parent) {
  const auto window = Window<CharacterSelectUIComponent>(parent, "CharacterPicker", {.size = {920, 1100}});
  SceneObject& panel = *window->popupBg;
  window->titleText = TitleOf(*window);
  window->tipText = Label(panel, "Tip", "", Place::TopStrip(70, {kMargin, kMargin, kHeaderHeight + 24, 0}));
  SceneObject& well = Panel(panel, "Well", Place::Fill({kMargin, kMargin, kHeaderHeight + 110, 196}), kWellPlate);
  window->scrollView = ScrollGrid(well, "Entries", Place::Fill(), {240, 280});
  window->contentParentTr = window->scrollView->Content();
  window->characterSelectPrefab = Template("CompanionEntry", BuildPickerEntry);
  const auto ok = TextButton(panel, "Ok", "", Place::At(Anchor::Bottom, {0, kMargin}, {420, kButtonHeight}));
  ok->onClick.Add(window, &CharacterSelectUIComponent::OnCloseBtnClick);
  window->okText = ok->text;
  return window;
}

Ref<CharacterInfoAddItem> BuildIconFactCell(SceneObject& parent) {
  SceneObject& row = Panel(parent, "IconFact", Place::TopStrip(kFactHeight));
  CharacterInfoAddItem& cell = row.Add<CharacterInfoAddItem>();
  cell.m_backImg = row.Get<Image>();
  // The icon takes 24 + 112 = 136 on the right, so the inset of 160 keeps the text 24 clear of it.
  cell.m_text = Label(row, "Text", "", Place::Fill({36, 160, 10, 10}), Left(Sized(kBody, 36)));
  cell.m_icon = Picture(row, "Icon", Place::At(Anchor::Right, {-24, 0}, {112, 112}));
  cell.m_lock = Redacted(row);
  return cell;
}
