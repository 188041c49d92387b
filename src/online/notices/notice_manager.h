// Fetches the notices once per run, picks those to show today, and shows them one after another in the lobby.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "data/save/save_types.h"
#include "online/notices/notice_list.h"

class NoticeManager : public MonoSingleton<NoticeManager> {
 public:
  using NoticeType = ::NoticeType;

  void Initialize();
  // Shows the current notice; closing it shows the next.
  void Show();
  bool CheckNextItem() const { return !m_currentViewItems.empty(); }
  const std::optional<NoticeItemJsonFormat>& GetCurrentItem() const { return m_CurrentItem; }
  // Drops the current notice and makes the next one current.
  void SetCurrentItem();
  void DeleteItem();

  // Every emergency, then one notice of each other kind that is not muted.
  static std::vector<NoticeItemJsonFormat> Select(const std::vector<NoticeItemJsonFormat>& notices);

  std::string NOTICE_SET_URL;  // empty: the configured list

 protected:
  void OnFirstFrame() override { Initialize(); }

 private:
  void OnListLoaded();
  void PreloadFrom(std::vector<std::string> addresses);

  Orvendel::RecommendationGamesLink::Controller m_NoticeSettingInfo;
  std::vector<NoticeItemJsonFormat> m_currentViewItems;
  std::optional<NoticeItemJsonFormat> m_CurrentItem;
  bool isShowing = false;
};
