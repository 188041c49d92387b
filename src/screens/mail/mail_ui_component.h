// The mailbox: lists the reward mails that wait in the cloud, to be claimed one by one or all at once.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"
#include "online/cloud/mail_data.h"

class MailContent;

class MailUIComponent : public qirn::ui::TabUIComponent {
 public:
  // Reads the mailbox anew; every opening does.
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void UpdateUI();
  void AddMailContent(const MailData& data);
  void RemoveMailContent(MailContent& row);
  void OnGetAllRewardBtnClick();

  std::vector<Ref<MailContent>> mailContents;  // in mailbox order

  Ref<SceneObject> mailParent;
  Template mailContentPrefab;
  Ref<Text> emptyText;  // shown and hidden by its parent
  Ref<Text> titleText, closeText, tipText;
  Ref<qirn::UIExtension::Button> getAllBtn;

 private:
  void ClearRows();
  void OnMailBoxRead();
  void ClaimAll();
};
