/*
 * Fills the notice popup each time it is enabled, with one tile for the manager's current notice
 * or an empty tile when there is none. Tile and buttons close the window by one route, through the
 * popup's close button.
 */
#include "online/notices/game_link_window.h"

#include <cmath>

#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "engine/engine.h"
#include "engine/os/device.h"
#include "online/notices/notice_manager.h"
#include "online/notices/web_texture_cache.h"

void GameLinkItem::Init(std::optional<NoticeItemJsonFormat> data, Action action) {
  // Makes a negative width positive: -840 becomes 840.
  Object().SetWidth(std::abs(Object().Size().x));
  notice = std::move(data);
  closeAction = std::move(action);
  if (notice)
    WebTextureCache::GetTexture(notice->ImgUrl, this, [this](const Sprite& picture) { rawImage->SetSprite(picture); });
}

void GameLinkItem::OnFirstFrame() {
  // The picture must be there by now, which is why `NoticeManager` loads the pictures ahead.
  if (!rawImage->GetSprite()) Call(closeAction);
}

void GameLinkItem::OnClick() {
  if (notice && !notice->AOS_Url.empty()) Device::OpenUrl(notice->AOS_Url);
}

void GameLinkWindow::OnEnable() {
  Object().SetSize(Engine::Current().CanvasSize());
  stopTodayText->SetText(Lang(texts::kNotAgainToday));

  const Ref<NoticeManager> notices = NoticeManager::Ins();
  notice = notices ? notices->GetCurrentItem() : std::nullopt;
  const Template& tile = notice ? mainItemTemplate : emptyItemTemplate;
  // `OnDisable` destroys the tile again, so reopening does not pile them up.
  tile.Instantiate<GameLinkItem>(*contentPanel)->Init(notice, Tie(this, &GameLinkWindow::OnClose));
  // The id arrives as a text; one that is no number leaves the line blank.
  const std::optional<int> textId = notice ? ParseInt(notice->Text2_ID) : std::nullopt;
  noticeText->SetText(textId ? Lang(*textId) : "");
}

void GameLinkWindow::OnClose() { closeButton->OnProcessOnClick(); }

void GameLinkWindow::OnStopNoticeToday() {
  // Without a readable type nothing is remembered, but the window closes all the same.
  if (const std::optional<int> type = notice ? ParseInt(notice->Type) : std::nullopt)
    DataManager::Ins()->SetCheckStopNotice(static_cast<NoticeType>(*type));
  OnClose();
}

void GameLinkWindow::OnClickTwitter() { Device::OpenUrl(Settings().ToString(CoreSystem::Setting::TWITTER_URL)); }
