/*
 * Builds the mailbox, the daily reward window and the event calendar, and hands their parts to the
 * components that fill them. Texts that depend on data start empty. Mail rows and calendar days
 * are given as templates made from the two build functions, so that the components can create them
 * as needed. The daily reward window also builds the calendar under itself and opens it from a
 * button.
 */
#include "screens/mail/mail_layout.h"

#include "framework/theme/window.h"
#include "screens/mail/attendance_desc_panel.h"
#include "screens/mail/attendance_panel.h"
#include "screens/mail/mail_content.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/shop/shop_text_ids.h"
#include "screens/shop/showcase.h"

using namespace theme;

namespace {

Ref<MailContent> BuildMailRow(SceneObject& parent) {
  // At this height the 180 high reward well, centred on the card, keeps 18 free above and below.
  constexpr float kLeastHeight = 216;
  SceneObject& card = Panel(parent, "Letter", Place::TopStrip(kLeastHeight));
  // The card grows with its words, so that a long subject or body never runs over the expiry or the next mail.
  card.Add<VerticalLayout>(StackOptions{.spacing = 6,
                                        .padding = {.left = 210, .right = 216, .top = 16, .bottom = 16},
                                        .align = Anchor::Center,
                                        .stretch = true,
                                        .fit = true,
                                        .minLength = kLeastHeight});
  MailContent& row = card.Add<MailContent>();
  SceneObject& well = Panel(card, "Reward", Place::At(Anchor::Left, {18, 0}, {170, 180}),
                            {.radius = 20, .gradient = Gradient{Color::Hex(0xCBE9E0), kSand}});
  // The well and the claim button have places of their own; the vertical layout would otherwise
  // stack them with the three texts. Its side padding keeps the words clear of both: the well ends
  // at 18 + 170 = 188 of 210, and the button takes 18 + 186 = 204 of 216.
  well.Add<IgnoreLayout>();
  row.itemImage = Picture(well, "Picture", Place::Centered({124, 124}, {0, 20}));
  row.unknownSprite = GlyphSprite("letter");
  row.countText = Badge(well, "Count", "", Place::At(Anchor::Bottom, {0, 8}, {130, 42}), kDeepSea);

  // Subject and body may hold words typed by staff, hence Verbatim; MailContent turns markup on
  // when the wording is a text number. The expiry is put together by the game and needs no such
  // care.
  row.titleText = Label(card, "Subject", "", {}, Verbatim(Growing(Left(Sized(kHeading, 37)))));
  row.descText = Label(card, "Body", "", {}, Verbatim(Growing(Aligned(Sized(kCaption, 29), Anchor::TopLeft))));
  row.TimeText = Label(card, "Expiry", "", {}, Growing(Left(Tinted(Sized(kCaption, 26), kAccentInk))));
  row.rewradBtn = TextButton(card, "Claim", "", Place::At(Anchor::Right, {-18, 0}, {186, 88}), ButtonKind::Reward);
  row.rewradBtn->Object().Add<IgnoreLayout>();
  row.rewradBtn->onClick.Add(&row, &MailContent::GetRewardBtnClick);
  return row;
}

// Used for the card and for the grid cell, so the two stay the same size. Four columns take 784 of
// the window's 940, which leaves 156 for the gaps and margins.
constexpr Vec2 kDaySize{196, 260};

Ref<AttendanceItem> BuildCalendarDay(SceneObject& parent) {
  SceneObject& card = Panel(parent, "Day", Place::Centered(kDaySize));
  AttendanceItem& day = card.Add<AttendanceItem>();
  // AttendanceItem fades the whole card through this group, to half for the days still to come.
  day.canvasGroup = card.Add<CanvasGroup>();
  day.dayText = Badge(card, "Number", "", Place::TopStrip(48, {14, 14, 14, 0}), kTide);
  day.itemImage = Picture(card, "Picture", Place::Centered({112, 112}, {0, 2}));
  day.cntText = Label(card, "Amount", "", Place::BottomStrip(56, {10, 10, 0, 12}), kHeading);
  SceneObject& tick = Panel(card, "Tick", Place::Around(Anchor::BottomRight, {-22, 22}, {60, 60}),
                            {.color = kCoral, .radius = kPill, .outline = kWhite, .outlineWidth = 4});
  Glyph(tick, "check", Place::Centered({38, 38}), kWhite);
  // The check lies under this image's object, so the badge and its mark show and hide as one.
  day.completeImage = tick.Get<Image>();
  return day;
}

}  // namespace

Ref<MailUIComponent> BuildMailWindow(SceneObject& parent) {
  const auto window = Window<MailUIComponent>(parent, "Mailbox", {.size = {980, 1460}});
  SceneObject& panel = *window->popupBg;
  window->titleText = TitleOf(*window);
  SceneObject& tray = panel.AddChild("Tray", Place::Fill({22, 22, kHeaderHeight + 12, 250}));
  // The rows go under the scrolling content and not under the list itself, or they would not move
  // with it.
  window->mailParent = ScrollList(tray, "Mails", Place::Fill(), 18)->Content();
  window->mailContentPrefab = Template("MailContent", BuildMailRow);
  window->emptyText = EmptyNote(tray, "Empty", "mail", "");
  // The rule is 3 thick and starts at 247, so it meets the tray, whose lower inset is 250. The tip
  // below reaches up to 176 + 64 = 240. Changing one of these numbers means changing the others.
  panel.AddChild("Rule", Place::BottomStrip(3, {22, 22, 0, 247})).Add<Image>(kRule);
  window->tipText = Label(panel, "Tip", "", Place::BottomStrip(64, {kMargin, kMargin, 0, 176}), kCaption);

  // With a width of 410 and centres at -222 and 222, the buttons reach from 17 to 427 on either
  // side and leave a gap of 34.
  const auto at = [](float x) { return Place::At(Anchor::Bottom, {x, kMargin}, {410, kButtonHeight}); };
  const Ref<UiButton> cancel = TextButton(panel, "Cancel", "", at(-222), ButtonKind::Quiet);
  cancel->onClick.Add(window, &MailUIComponent::OnCloseBtnClick);
  // Only the text is kept, for the window to fill in; the button itself needs no further changes
  // here.
  window->closeText = cancel->text;
  window->getAllBtn = TextButton(panel, "ClaimAll", "", at(222));
  window->getAllBtn->onClick.Add(window, &MailUIComponent::OnGetAllRewardBtnClick);
  return window;
}

Ref<AttendancePanel> BuildAttendanceWindow(SceneObject& parent) {
  // It has no close button: it would only open again until the reward is claimed.
  const auto window = Window<AttendancePanel>(parent, "Attendance", {.size = {880, 1020}, .closable = false});
  SceneObject& panel = *window->popupBg;
  window->titleText = TitleOf(*window);
  window->descText = Label(panel, "Description", "", Place::TopStrip(110, {60, 60, kHeaderHeight + 30, 0}));
  SceneObject& stage = panel.AddChild("Stage", Place::Centered({540, 540}, {0, -20}));
  Sunburst(stage, Place::Fill());
  window->resultImage = Picture(stage, "Picture", Place::Centered({290, 290}, {0, 24}));
  SceneObject& amount = Panel(stage, "Amount", Place::At(Anchor::Bottom, {0, 30}, {230, 92}),
                              {.color = kDeepSea, .radius = kPill, .outline = kLantern, .outlineWidth = 4});
  window->resultRewardText = Label(amount, "Text", "", Place::Fill({16, 16, 4, 4}), kTitle);

  const auto at = [](float x, float width) { return Place::At(Anchor::Bottom, {x, kMargin}, {width, kButtonHeight}); };
  // This button spans -390 to -114 and the double one -90 to 390, so the pair is centred with a
  // gap of 24.
  window->getRewardBtn = TextButton(panel, "Claim", "", at(-252, 276), ButtonKind::Quiet);
  window->getRewardBtn->onClick.Add(window, &AttendancePanel::OnRewardOkBtnClick);
  // The 150 has to match kDoubleButtonX in the panel's code, because UpdateUI puts the button back
  // at that x whenever the plain one is shown.
  window->adRewardBtn = TextButton(panel, "ClaimDouble", "", at(150, 480), ButtonKind::Reward);
  window->adRewardBtn->onClick.Add(window, &AttendancePanel::OnAdX2BtnClick);

  window->calendarBtn = IconButton(panel, "Calendar", "calendar", Place::At(Anchor::TopRight, {-26, -24}, {88, 88}));
  // The calendar is built right here, while the handler is attached, and not at the click. The
  // click only opens it, and it then picks the event afresh.
  window->calendarBtn->onClick.Add(BuildAttendanceCalendar(window->Object()), &AttendanceDescPanel::OnComponentAppears);
  return window;
}

Ref<AttendanceDescPanel> BuildAttendanceCalendar(SceneObject& parent) {
  const Frame frame = WindowFrame(parent, "AttendanceCalendar", {.size = {940, 780}});
  const auto calendar = ScreenOn<AttendanceDescPanel>(frame);
  calendar->titleText = frame.title;
  SceneObject& body = frame.panel->AddChild("Body", Place::Fill({.top = kHeaderHeight + kMargin, .bottom = kMargin}));
  calendar->attendanceTr = body.AddChild("Days");
  // Seven days in four columns leave three for the last row, which is centred under the first.
  calendar->attendanceTr->Add<GridLayout>(
      GridOptions{.cellSize = kDaySize, .spacing = {kGap, kGap}, .columns = 4, .centerLastRow = true});
  calendar->attendanceItemPrefab = Template("AttendanceItem", BuildCalendarDay);
  // Keeps the parent of the note's text, so that hiding it takes the icon away along with the
  // words.
  calendar->noEventObj = EmptyNote(body, "NoEvent", "calendar", GameText{texts::kNoAttendanceEvent})->Object().Parent();
  return calendar;
}
