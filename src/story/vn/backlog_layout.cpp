/*
 * Builds the story's log page: a hidden page with a heading, a close button and a recycling list,
 * and the cell that shows one line of it. The same cell builder serves twice, once for a hidden
 * cell that the log holds directly and once as a registered template. The page is then handed to
 * the chat component and its `vnUIComponent`, which has to be set before this runs.
 */
#include "core/define.h"
#include "framework/hub_layout.h"
#include "framework/theme/theme.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/log_cell.h"
#include "story/vn/vn_layout.h"
#include "story/vn/vn_log_ui_component.h"
#include "story/vn/vn_text_ids.h"
#include "story/vn/vn_ui_component.h"

using qirn::UIExtension::ChatUIComponentExtension::LogThumbnailCell;

namespace {

constexpr float kHeadingHeight = 130;

LogThumbnailCell& BuildLogCell(SceneObject& parent) {
  // The strip starts with no height, as do the bubble and the text inside it; their sizes depend
  // on the line shown.
  SceneObject& object = parent.AddChild("LogCell", Place::TopStrip(0));
  auto& cell = object.Add<LogThumbnailCell>();
  cell.maxWidth = 600;
  cell.textPadding = {100, 56};
  cell.contentPaddingHeight = 76;
  cell.talkSprite = Sprite::Rounded(36);
  cell.systemMessageSprite = Sprite::RoundedOutline(36, 3);

  SceneObject& middle = object.AddChild("Middle", Place::Centered({}));
  cell.backImage = middle.AddChild("Bubble", Place::Centered({})).Add<Image>(cell.talkSprite, Color::Hex(0x35477F));
  cell.imageTransform = cell.backImage->Object();
  cell.text = theme::Label(*cell.imageTransform, "Line", "", Place::Centered({}),
                           {.size = 35, .color = theme::kPaper, .align = Anchor::Left, .lineSpacing = 1.3f});

  SceneObject& speaker = middle.AddChild("Speaker", Place::Centered({184, 116}));
  cell.thumbnailRectTransform = speaker;
  SceneObject& ring =
      theme::Panel(speaker, "Ring", Place::Centered({116, 116}), {.color = theme::kLantern, .radius = theme::kPill});
  cell.thumbnailImage = theme::Picture(ring, "Portrait", Place::Fill(Insets::All(4)), SpriteFit::Cover);
  // The ring is 116 across and the portrait is inset by 4 on each side, which leaves 108; a radius
  // of 54 is half of that and makes it a circle.
  cell.thumbnailImage->SetCornerRadius(54);
  // Hangs below the portrait and is wider than the ring. A long name shrinks from 28 down to 16
  // and does not wrap.
  cell.characterNameText =
      theme::Label(speaker, "Name", "", Place::At(Anchor::Bottom, {0, -42}, {184, 40}),
                   {.size = 28, .color = theme::kLantern, .bold = true, .wrap = false, .minSize = 16});
  return cell;
}

}  // namespace

void BuildVnBacklog(qirn::ui::ChatUIComponent& chat, SceneObject& parent) {
  SceneObject& object = parent.AddChild("Backlog");
  object.SetActive(false);
  auto& log = object.Add<VNLogUIComponent>();
  log.chatUI = chat;
  log.canvasGroup = object.Add<CanvasGroup>();
  // Added first and outside the safe area, so it lies behind the rest and reaches the screen's
  // edges.
  theme::Scrim(object, "Scrim", Place::Fill(), Color::Hex(0x141730), theme::kNight);

  SceneObject& area = AddSafeArea(object);
  SceneObject& heading = area.AddChild("Heading", Place::TopStrip(kHeadingHeight, {.top = theme::kTitleBarHeight}));
  // The side insets of 160 keep the title clear of the close button, which takes up 36 + 92 = 128
  // at the right, and keep it centred.
  theme::Label(heading, "Title", theme::GameText{texts::kBacklogTitle}, Place::Fill({160, 160, 0, 16}), theme::kTitle);
  theme::Divider(heading, Place::BottomStrip(16, {80, 80}));
  theme::IconButton(heading, "Close", "close", Place::At(Anchor::Right, {-36, 8}, {92, 92}))
      ->onClick.Add(&log, &VNLogUIComponent::OnComponentDisappears);
  // The list starts where the heading ends, so both depend on `kHeadingHeight`.
  log.scroller =
      RecyclingList::AddTo(area.AddChild("Lines", Place::Fill({.top = theme::kTitleBarHeight + kHeadingHeight})));
  log.logThumbnailCell = BuildLogCell(object);
  // This cell is a child of the page and not of the list, so it would show on top of the lines if
  // left active.
  log.logThumbnailCell->SetActive(false);

  chat.vnUIComponent->vNlogUIComponent = log;
  chat.vnUIComponent->vNlogActiveObj = object;
  chat.vNComponents.push_back(log);
}

void RegisterVnTemplates() {
  // The name has to match the one the list asks for, prefix included.
  Template::Register(std::string(Define::VN_CHAT_CELL_VIEW_PREFAB_PATH) + "VN_LogThumbnail_Center", BuildLogCell);
}
