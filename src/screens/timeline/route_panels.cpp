/*
 * Opens, closes and empties the timeline's route panels, and lets a route row give back the
 * banner's room or reload the story. Both panels start hidden, and their close buttons work once
 * Initialize has run.
 */
#include "screens/timeline/route_panels.h"

#include "core/app_main.h"
#include "framework/banner_space.h"
#include "framework/sound_manager.h"
#include "framework/widgets/side_panel.h"
#include "screens/timeline/timeline_cells.h"

namespace qirn::ui {

float TimeLineRouteItem::GetHeight() const { return Object().Size().y; }

Routine TimeLineRouteItem::HideBannerCor() {
  co_await NextFrame();
  Util::HideBannerSpace();
}

void TimeLineRouteItem::DoOnInterstitialAdClosed() { UIExtension::TimelineUIComponentExtension::ReloadCurrentRow(); }

void TimeLineRoutePopUI::Initialize() {
  TabUIComponent::Initialize();
  AppMain::Ins()->FontManager().ChangeFont(Object());
  SetActive(false);
  // Removing first keeps a repeated Initialize from registering Close twice, which would play the
  // click and start the slide twice per tap.
  m_closeBtn->onClick.Remove(this);
  m_closeBtn->onClick.Add(this, &TimeLineRoutePopUI::Close);
  ClearData();
  m_Title_txt->SetText("");
}

void TimeLineRoutePopUI::Show(int chapterId) {
  m_Chapter = chapterId;
  ClearData();
  side_panel::Open(Object());
}

void TimeLineRoutePopUI::Close() {
  media::SoundManager::Click();
  // The rows go before the slide starts, so the panel leaves empty.
  ClearData();
  side_panel::SlideOut(Object());
}

bool TimeLineRoutePopUI::OnEscClick() {
  if (!IsActive()) return false;
  Close();
  return true;
}

void TimeLineRoutePopUI::ClearData() {
  for (const Ref<SceneObject>& row : m_routePrefabList) {
    // A row may already be gone by the time the list is cleared.
    if (row) row->Destroy();
  }
  m_routePrefabList.clear();
}

void TimeLineRouteInfoUI::Initialize() {
  SetActive(false);
  m_closeBtn->onClick.Remove(this);
  m_closeBtn->onClick.Add(this, &TimeLineRouteInfoUI::Close);
}

void TimeLineRouteInfoUI::Close() {
  media::SoundManager::Click();
  side_panel::SlideOut(Object());
}

bool TimeLineRouteInfoUI::OnEscClick() {
  if (!IsActive()) return false;
  Close();
  return true;
}

}  // namespace qirn::ui
