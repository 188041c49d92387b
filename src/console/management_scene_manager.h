// The operator console: staff sign in, send reward mails, and look at and change a player's balances and items. It
// works directly on the cloud database, whose access rules are what keeps players out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_journal.h"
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

  // The whole number in a field's text, with any dash or minus sign before it taken as a minus; none for anything else.
  static std::optional<int> WholeNumber(std::string_view text);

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

  // A mail found in the global mailbox, unreleased, after the console's journal was damaged
  void OnSendUnreleasedBtnClick();
  void OnTakeBackUnreleasedBtnClick();

  Ref<SceneObject> loginPanel, sendPanel, sendCompletePanel, checkMoneyPanel, changeCompletePanel;
  Ref<SceneObject> unreleasedPanel;
  Ref<Text> unreleasedText;
  Ref<InputField> idInputfield, pwInputfield, uidInputfield;
  Ref<InputField> countInputfield, descriptionInputfield, titleInputfield, timeInputfield, itemBuffIndexInputfield;
  Ref<InputField> changeTicketInputField, changeGemInputField, changeitemBuffInputField;
  Ref<Text> haveTicketText, haveGemText, currentItemBuffNameText, haveItemBuffCntText;
  Ref<Text> statusText;       // what is going on, or went wrong; its parent is shown with it
  Ref<Text> signInAgainText;  // on the sign-in, why it is back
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
  using DatabaseResult = services::DatabaseResult;
  static constexpr int kNoType = -1;

  // Why an operation that is not settled yet is being settled, which decides what staff are told.
  enum class Settling {
    ThisSend,  // the tap that made it, whose write failed or lost its answer
    NextTap,   // a later tap, whose own mail or change may be the same one
    AtStart,   // an earlier run of the console left it
  };

  // management_scene_manager.cpp
  Routine LoadTablesCor();
  Routine FetchTablesCor();
  void OnSignedIn(const services::AuthResult& result);
  void SettleJournal();
  void CreateObjectBtn();
  Ref<Button> AddObjectBtn(ScrollView& list, int mailType, int row, int titleId, bool shown);
  void OnObjectBtnClick(int mailType, int row);
  void FocusBtn();
  void Tell(const std::string& status);
  // Adds a line to what staff are told.
  void Note(const std::string& line);
  // What staff are told of a request that failed. A sign-in that the server no longer knows brings the sign-in back.
  std::string Failure(const DatabaseResult& result);
  void SignInAgain();
  // True when the operation succeeded; otherwise staff are told that `what` did not.
  bool Succeeded(const DatabaseResult& result, std::string_view what);
  services::DatabaseRef Root();
  services::DatabaseRef PlayerNode(const std::string& userId);
  // The user id in its field; none, and staff are told, when that is no user id.
  std::optional<std::string> UserId();
  static std::string Capitalized(std::string text);
  // Stores the journal; false, and no mail to everyone before the global mailbox was looked at, when it cannot.
  bool KeepJournal();
  // "the console cannot keep its journal (…), and …", for when KeepJournal failed.
  std::string CannotKeepJournal() const;

  // console_mail.cpp
  // Tells staff what is missing or wrong.
  bool IsSendable();
  Json GetMailDictionary();
  void StartGlobalMail(const Json& mail);
  void ClaimGlobalMail();
  void ReleaseGlobalMail(Settling how);
  void SettleGlobalMail(Settling how, const std::string& failure, const Json& again);
  void WithdrawGlobalMail(Settling how, const std::string& failure, const Json& again);
  static std::string GlobalMailNotSettled(Settling how, const std::string& failure, const std::string& reason);
  void OnGlobalMailSent(Settling how, const Json& again);
  void EndGlobalMail(Settling how, const std::string& status);
  void TellOfDamagedJournal();
  // Looks in the global mailbox for a mail that stands there unreleased, and asks staff what becomes of it;
  // `saysNone`: tells staff when there is none.
  void CheckUnreleasedMail(bool saysNone);
  bool AdoptUnreleasedMail();
  void SendPersonalMail(const Json& mail, const std::string& userId);
  void SettlePersonalMail(Settling how, const std::string& failure, const Json& again, const std::string& againUser);
  void OnPersonalMailSent(Settling how, bool isThisTap);
  void EndPersonalMail(Settling how, const std::string& status);
  static Json LogRecord(const Json& mail, const std::string& user);
  void OnMailSent(const std::string& mailId, bool isThisTap);
  void SendCompleteInit();
  // Writes the log record that the journal keeps for the mail; `isLeft`: an earlier run of the console left it.
  void SaveMailLog(const std::string& mailId, bool isLeft);
  static std::string GetTypeStr(int mailType, int row);

  // console_player.cpp
  // A change that staff asked for.
  struct ChangeRequest {
    std::string user;
    Json amounts;  // paths below the player's record, and what to add to each
  };
  void ReadCount(const services::DatabaseRef& player, const std::string& path, Ref<Text> shown, Action onRead = {});
  // `amounts`: paths below the player's record and what to add to each.
  void ChangeCounts(const std::string& userId, const Json& amounts);
  void ApplyChange(Settling how);
  void MakeChange(const ChangeRequest& request);
  void SettleChange(Settling how, const std::string& failure, const std::optional<ChangeRequest>& again = {});
  bool IsOnScreen(const std::string& userId) const;
  void OnChangeMade(Settling how, const Json& record, bool isThisTap);
  void OnChangeNotMade(Settling how, const std::string& status, const Json& record);
  // True when the fields ask for `change` again: the same player, and the same amounts of the same counts.
  bool FormHolds(const ConsoleJournal::Change& change) const;
  void ShowCounts(const Json& amounts, const Json& record, bool emptiesFields);
  static std::string Describe(const ConsoleJournal::Change& change);

  services::CloudAuth auth;  // remembers nobody: every run signs in anew
  std::unique_ptr<services::CloudDatabase> database;
  std::optional<ConsoleJournal> journal;
  bool isLogin = false;
  bool isSigningIn = false;
  int sendsUnderWay = 0;
  // After the journal was damaged, no mail goes to everyone before the global mailbox has been checked.
  bool mustCheckMailBox = false;
  bool isCheckingMailBox = false;
  bool isToldOfDamage = false;
  bool isToldOfWaiting = false;
  std::optional<ConsoleJournal::GlobalMail> unreleased;  // what staff are asked about
  int firstUnreleasedToCheck = 0;                        // past those that staff have settled
  bool isChanging = false;
  int type = kNoType;
  int index = 0;
  std::vector<Ref<Button>> itemBtns, packageBtns;  // by row key
  std::optional<ItemBuffManagementData> currentData;
};

}  // namespace Management
