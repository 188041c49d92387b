/*
 * Builds the popup's object tree and wires its parts together. The window frame supplies the title
 * and close button, `PopupMessage` drives the popup, and `GameLinkWindow` gets references to the
 * widgets it fills later. The two tile functions are not called here but handed over as templates.
 */
#include "online/notices/notice_layout.h"

#include "framework/popups/popup_message.h"
#include "framework/theme/window.h"
#include "online/notices/game_link_window.h"

namespace {

using namespace theme;

constexpr GameText kSocialPage{365200}, kNoNotice{365201};
constexpr Vec2 kWindowSize{920, 1520};
constexpr Vec2 kPictureSize{840, 1026};
constexpr float kInset = 40;

// `Init` and the first frame both use `rawImage`, so it is set here, before the tile is handed
// out.
GameLinkItem& PictureTile(SceneObject& parent) {
  const Ref<Image> picture = Picture(parent, "NoticePicture", Place::Fill(), SpriteFit::Cover);
  picture->SetCornerRadius(kCardRadius);
  auto& tile = picture->Object().Add<GameLinkItem>();
  tile.rawImage = picture;
  picture->Object().Add<Button>().onClick.Add(&tile, &GameLinkItem::OnClick);
  return tile;
}

GameLinkItem& EmptyTile(SceneObject& parent) {
  SceneObject& well = Panel(parent, "NoNotice", Place::Fill({.bottom = -110}), kWellPlate);
  auto& tile = well.Add<GameLinkItem>();
  // The first-frame check reads `rawImage` on this tile too, so it needs an image although it has
  // no notice.
  tile.rawImage = Glyph(well, "letter", Place::Centered({200, 200}, {0, 90}), kBrass);
  Label(well, "Text", kNoNotice, Place::Centered({700, 140}, {0, -110}), Tinted(kBody, kFaintInk));
  return tile;
}

}  // namespace

Ref<qirn::UIExtension::PopupMessage> BuildNoticePopup(SceneObject& parent) {
  const Frame frame = WindowFrame(parent, "NoticePopup", {.size = kWindowSize});
  SceneObject& panel = *frame.panel;
  auto& popup = frame.root->Add<qirn::UIExtension::PopupMessage>();
  popup.canvasGroup = frame.group;
  popup.backgroundImageRect = panel;
  popup.mainText = frame.title;
  popup.mainText->SetStyle(Sized(kTitle, 46));
  // 920 - 260 leaves 660 for the title.
  popup.mainTextMaxWidth = kWindowSize.x - 260;
  // The same button is also given to the window below, so the player's click and
  // `GameLinkWindow::OnClose` take the same path.
  popup.buttons = {frame.close};

  auto& window = frame.root->AddChild("GameLinkWindow", Place::Centered({})).Add<GameLinkWindow>();
  // Moves the whole panel under the window's object; what is added to the panel from here on
  // therefore belongs to the window.
  panel.SetParent(window.Object());
  window.mainItemTemplate = {"NoticePicture", PictureTile};
  window.emptyItemTemplate = {"NoNotice", EmptyTile};
  window.closeButton = frame.close;
  window.contentPanel = panel.AddChild("Content", Place::At(Anchor::Top, {0, -kHeaderHeight - 36}, kPictureSize));
  window.noticeText = Label(panel, "NoticeText", "", Place::BottomStrip(140, {60, 60, 0, 160}));

  // Two buttons and the gap between them span the picture's width. This fits the insets: 920 less
  // 40 on either side is 840.
  const Vec2 buttonSize{(kPictureSize.x - kGap) / 2, 96};
  // Created without a label, because `OnEnable` writes it in the current language through
  // `stopTodayText`.
  const auto stop =
      TextButton(panel, "NotToday", "", Place::At(Anchor::BottomLeft, {kInset, kInset}, buttonSize), ButtonKind::Quiet);
  stop->onClick.Add(&window, &GameLinkWindow::OnStopNoticeToday);
  window.stopTodayText = stop->text;
  const auto social = TextButton(panel, "SocialPage", kSocialPage,
                                 Place::At(Anchor::BottomRight, {-kInset, kInset}, buttonSize), ButtonKind::Secondary);
  AddGlyph(*social, "link");
  social->onClick.Add(&window, &GameLinkWindow::OnClickTwitter);
  return popup;
}
