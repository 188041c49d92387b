// The content of the notice popup: the current notice's picture and text, and the buttons under them.
#pragma once

#include <optional>

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "framework/widgets/button.h"
#include "online/notices/notice_list.h"

// A notice's picture. Without one by its first frame, it closes the window.
class GameLinkItem : public Component {
 public:
  void Init(std::optional<NoticeItemJsonFormat> data, Action action);
  void OnClick();

  Ref<Image> rawImage;

 protected:
  void OnFirstFrame() override;

 private:
  std::optional<NoticeItemJsonFormat> notice;
  Action closeAction;
};

class GameLinkWindow : public Component {
 public:
  void OnClose();
  void OnStopNoticeToday();
  void OnClickTwitter();

  Template mainItemTemplate;
  Template emptyItemTemplate;
  Ref<SceneObject> contentPanel;
  Ref<Text> noticeText;
  Ref<Text> stopTodayText;
  Ref<qirn::UIExtension::Button> closeButton;  // the popup's own

 protected:
  void OnEnable() override;
  void OnDisable() override { contentPanel->DestroyChildren(); }

 private:
  std::optional<NoticeItemJsonFormat> notice;
};
