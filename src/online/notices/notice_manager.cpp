/*
 * Chooses which notices to show and presents them one after another. `Initialize` starts the
 * download, and `OnListLoaded` fills the queue, sets the current item and begins loading pictures.
 * `Show` opens a popup for the current item, which the window inside reads back from here; closing
 * it removes the item and calls `Show` again for the next. Until the list has arrived the queue is
 * empty and `Show` does nothing.
 */
#include "online/notices/notice_manager.h"

#include <algorithm>
#include <map>

#include "core/string_table.h"
#include "core/text_parsing.h"
#include "core/weighted_random_picker.h"
#include "data/save/data_manager.h"
#include "framework/popups/popup_message_utility.h"
#include "online/notices/web_texture_cache.h"
#include "services/service_config.h"

namespace {

using qirn::UIExtension::PopupMessageUtility;
using Notices = std::vector<NoticeItemJsonFormat>;

// An unreadable weight becomes -1, which `Select` rejects along with other negative ones.
int WeightOf(const NoticeItemJsonFormat& notice) { return ParseInt(notice.Weight).value_or(-1); }

// A weight of 0 means "always".
const NoticeItemJsonFormat& Pick(const Notices& notices) {
  // The first notice of weight 0 wins outright, whatever the others weigh; the picker decides only
  // when there is none. The list must not be empty, and the result refers into it.
  WeightedRandomPicker<size_t> picker;
  for (size_t index = 0; index < notices.size(); ++index) {
    if (WeightOf(notices[index]) == 0) return notices[index];
    picker.Add(index, WeightOf(notices[index]));
  }
  return notices[picker.GetRandomPick()];
}

}  // namespace

void NoticeManager::Initialize() {
  m_currentViewItems.clear();
  m_CurrentItem.reset();
  if (NOTICE_SET_URL.empty()) NOTICE_SET_URL = services::ServiceConfig::Current().noticeListUrl;
  m_NoticeSettingInfo.Load(Tie(this, &NoticeManager::OnListLoaded), NOTICE_SET_URL);
}

void NoticeManager::OnListLoaded() {
  if (!m_NoticeSettingInfo.noticeTableData) return;
  m_currentViewItems = Select(m_NoticeSettingInfo.noticeTableData->datas);
  if (CheckNextItem()) m_CurrentItem = m_currentViewItems.front();

  std::vector<std::string> pictures;
  for (const NoticeItemJsonFormat& notice : m_currentViewItems) pictures.push_back(notice.ImgUrl);
  PreloadFrom(std::move(pictures));
}

// Takes all emergencies, then one notice of each other type that the player has not stopped. Two
// emergencies, three ads and one notice give four: both emergencies, the notice and one ad.
Notices NoticeManager::Select(const Notices& notices) {
  std::map<NoticeType, Notices> byType;
  for (const NoticeItemJsonFormat& notice : notices) {
    const std::optional<int> type = ParseInt(notice.Type);
    if (type && WeightOf(notice) >= 0 && notice.IsVisibleAt(DateTime::Now()))
      byType[static_cast<NoticeType>(*type)].push_back(notice);
  }
  // Without emergencies, `[]` creates an empty list, so there is always something to move from.
  Notices chosen = std::move(byType[NoticeType::EMERGENCY]);
  for (const NoticeType type : {NoticeType::NOTICE, NoticeType::AD, NoticeType::CLOSS_PROMOTION}) {
    if (byType.contains(type) && !DataManager::Ins()->GetCheckStopNotice(type)) chosen.push_back(Pick(byType[type]));
  }
  return chosen;
}

// Loads one picture at a time, starting the next from the callback of the last. An empty picture
// ends the chain.
void NoticeManager::PreloadFrom(std::vector<std::string> addresses) {
  if (addresses.empty()) return;
  const std::string first = addresses.front();
  addresses.erase(addresses.begin());
  WebTextureCache::GetTexture(first, this, [this, addresses](const Sprite& picture) {
    if (picture) PreloadFrom(addresses);
  });
}

void NoticeManager::Show() {
  if (isShowing || !CheckNextItem() || !m_CurrentItem) return;
  const std::optional<int> heading = ParseInt(m_CurrentItem->Text1_ID);
  // Both text ids must be numbers before a popup is created.
  if (!heading || !ParseInt(m_CurrentItem->Text2_ID)) return;

  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::Notice);
  const auto showNext = [this, popup] {
    // A further click while the popup fades out must not skip another notice.
    if (popup->isCloseFading) return;
    popup->Dispose();
    // The order matters: `Show` returns at once while `isShowing` is set, so the popup's closing
    // callback has to clear it first, and the current item must already be the next one.
    SetCurrentItem();
    Show();
  };
  popup->SetupElement(Lang(*heading), "", Tie(this, showNext), Tie(this, [this] { isShowing = false; }));
  isShowing = true;
}

void NoticeManager::SetCurrentItem() {
  if (!CheckNextItem()) return;
  DeleteItem();
  // With A and B queued, closing A makes B current; closing B leaves none, and `Show` stops.
  m_CurrentItem = CheckNextItem() ? std::optional(m_currentViewItems.front()) : std::nullopt;
}

void NoticeManager::DeleteItem() {
  if (!m_CurrentItem) return;
  // Looks the item up by its ID, since `m_CurrentItem` is a copy and not a place in the queue.
  const auto found = std::ranges::find(m_currentViewItems, m_CurrentItem->ID, &NoticeItemJsonFormat::ID);
  if (found != m_currentViewItems.end()) m_currentViewItems.erase(found);
}
