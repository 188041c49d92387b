// The operator console: staff sign in, send reward mails, and look at and change a player's balances and items. It
// works directly on the cloud database, whose access rules are what keeps players out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/item_buff_management.h"
#include "core/mono_singleton.h"
#include "engine/scene/template.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "framework/widgets/keyboard_focus.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"

namespace Management {

class ManagementSceneManager : public MonoSingleton<ManagementSceneManager> {
 public:
  using Button = qirn::UIExtension::Button;

  void OnLoginBtnClick();

  // The mail form. A type is one of MailData's.
  void OnChangeTypeBtnClick(int mailType);
  void OnCountChanged();
  void CopyTimeStr();
  void OnAllSendBtnClick();
  void OnSendBtnClick();

  // One player
  void OnCheckMoneyBtnClick();
  void OnUserDataChangeBtnClick();
  void OnItemBuffBtnClick(const ItemBuffManagementData& data);
  void OnItemBuffChangeBtnClick();

  Ref<SceneObject> loginPanel, sendPanel, sendCompletePanel, checkMoneyPanel, changeCompletePanel;
  Ref<InputField> idInputfield, pwInputfield, uidInputfield;
  Ref<InputField> countInputfield, descriptionInputfield, titleInputfield, timeInputfield, itemBuffIndexInputfield;
  Ref<InputField> changeTicketInputField, changeGemInputField, changeitemBuffInputField;
  Ref<Text> haveTicketText, haveGemText, currentItemBuffNameText, haveItemBuffCntText;
  Ref<Text> statusText;  // what is going on, or went wrong; its parent is shown with it
  Ref<Button> loginBtn, allSendBtn;
  std::vector<Ref<Button>> changeTypeBtns;  // by mail type
  Template objectBtnPrefab, itemBuffPrefab;
  Ref<ScrollView> itemScrollRect, packageScrollRect, itemBuffScrollRect;
  InputFieldTabManager sendPanelFields;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  using Json = services::Json;
  static constexpr int kNoType = -1;

  // management_scene_manager.cpp
  Routine LoadTablesCor();
  Routine FetchTablesCor();
  void OnSignedIn(const services::AuthResult& result);
  void CreateObjectBtn();
  Ref<Button> AddObjectBtn(ScrollView& list, int mailType, int row, int titleId, bool shown);
  void OnObjectBtnClick(int mailType, int row);
  void FocusBtn();
  void Tell(const std::string& status);
  // True when the operation succeeded; otherwise staff are told that `what` did not.
  bool Succeeded(const services::DatabaseResult& result, std::string_view what);
  services::DatabaseRef Root();
  // The node of the player in the user id field; none, and staff are told, when that is no user id.
  std::optional<services::DatabaseRef> PlayerNode();

  // console_mail.cpp
  // Tells staff what is missing.
  bool IsSendable();
  Json GetMailDictionary();
  void ClaimGlobalMail(const Json& mail, int number);
  void ReleaseGlobalMail(const Json& mail, int number);
  void SendPersonalMail(const services::DatabaseRef& player, const Json& mailDic, const std::string& userId,
                        const std::string& mailId);
  void OnMailSent(const Json& mail, const std::string& user, const std::string& mailId);
  void SendCompleteInit();
  void SaveMailLog(const std::string& mailId, const Json& dic);
  static std::string GetTypeStr(int mailType, int row);

  // console_player.cpp
  void ReadCount(const services::DatabaseRef& player, const std::string& path, Ref<Text> shown, Action onRead = {});
  void AddToCount(const services::DatabaseRef& player, const std::string& path, Ref<InputField> change,
                  Ref<Text> shown);

  services::CloudAuth auth;  // remembers nobody: every run signs in anew
  std::unique_ptr<services::CloudDatabase> database;
  bool isLogin = false;
  bool isSigningIn = false;
  bool isSending = false;
  int changesUnderWay = 0;
  int type = kNoType;
  int index = 0;
  std::vector<Ref<Button>> itemBtns, packageBtns;  // by row key
  std::optional<ItemBuffManagementData> currentData;
  // The last mail that was not confirmed. It may have been written all the same, so sending it again takes its place
  // instead of making a second one.
  struct {
    Json mail;
    std::string userId;
    std::string key;
    int number = 0;
  } unconfirmed;
};

}  // namespace Management
