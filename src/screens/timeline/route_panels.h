// The timeline's two side panels, a chapter's list of routes and a route's description, and a row of that list.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

namespace qirn::ui {

class TimeLineRouteItem : public Component {
 public:
  float GetHeight() const;
  // Takes the banner's room back on the next frame.
  void DoHideBanner() { StartRoutine(HideBannerCor()); }
  void DoOnInterstitialAdClosed();

  Ref<engine::Button> m_btn;
  Ref<Text> m_text;

 private:
  static Routine HideBannerCor();
};

// It opens empty; whoever shows it adds the rows to `m_routePrefabList`, and it destroys them.
class TimeLineRoutePopUI : public TabUIComponent {
 public:
  void Initialize() override;
  void Show(int chapterId);
  void Close();
  bool OnEscClick() override;
  void ClearData();

  Ref<engine::Button> m_closeBtn;
  Template m_routeItemPrefab;
  int m_Chapter = 0;
  Ref<Text> m_Title_txt;
  std::vector<Ref<SceneObject>> m_routePrefabList;
};

// A tap anywhere on it closes it.
class TimeLineRouteInfoUI : public Component, public PointerHandler {
 public:
  void Initialize();
  void Close();
  bool OnEscClick();
  void OnPointerClick(const Pointer& /*pointer*/) override { Close(); }

  Ref<engine::Button> m_closeBtn;
  Ref<Text> m_text;
};

}  // namespace qirn::ui
