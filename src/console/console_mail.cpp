// The console's sending of mails, and its log of them.
#include "console/management_scene_manager.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/tables/table.h"
#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/mail_data.h"

namespace Management {
namespace {

using services::DatabaseResult;
using namespace cloud_keys;

// The text id of the name of an item or a package; none for any other mail, or a row that does not exist.
std::optional<int> RowTitle(int mailType, int row) {
  if (mailType == MailData::kItem && Table::Item().Contains(row)) return Table::Item()[row].title;
  if (mailType == MailData::kPackage && Table::StoreProduct().Contains(row)) return Table::StoreProduct()[row].title;
  return std::nullopt;
}

std::string GlobalMailKey(int number) { return fmt::format("{}{}", kGlobalMailPrefix, number); }

// The random tail keeps apart two mails of the same second, from whichever console.
std::string NewPersonalMailKey() {
  return fmt::format("{} {}", DateTime::Now().ToLocalString(), ToHex(RandomBytes(4)));
}

}  // namespace

bool ManagementSceneManager::IsSendable() {
  const bool needsRow = type == MailData::kItem || type == MailData::kPackage;
  const std::optional<int> row = ParseInt(itemBuffIndexInputfield->GetText());
  const char* missing = type == kNoType                              ? "Choose what to send."
                        : needsRow && !(row && RowTitle(type, *row)) ? "Choose an item or a package."
                        : !ParseInt(countInputfield->GetText())      ? "Enter a whole number as the count."
                                                                     : "";
  Tell(missing);
  return *missing == '\0';
}

services::Json ManagementSceneManager::GetMailDictionary() {
  index = ParseInt(itemBuffIndexInputfield->GetText()).value_or(0);
  return {{kMailIndex, index},
          {kMailCount, ParseInt(countInputfield->GetText()).value()},
          {kMailDesc, descriptionInputfield->GetText()},
          {kMailTime, DateTime::Parse(Trim(timeInputfield->GetText())).value_or(DateTime::Min()).ToString()},
          {kMailTitle, titleInputfield->GetText()},
          {kMailType, type}};
}

void ManagementSceneManager::OnAllSendBtnClick() {
  if (isSending || !IsSendable()) return;
  if (type != MailData::kTickets && type != MailData::kGems) return Tell("Items and packages go to one player only.");
  const Json mail = GetMailDictionary();
  isSending = true;
  if (unconfirmed.mail == mail && unconfirmed.userId.empty()) return ClaimGlobalMail(mail, unconfirmed.number);

  Root().Child(kGlobalMailCounter).Read(this, [this, mail](const DatabaseResult& counter) {
    const std::optional<int> number = services::IntOf(counter.value);
    isSending = Succeeded(counter, "Sending") && number;
    if (isSending) return ClaimGlobalMail(mail, *number);
    if (counter) Tell(fmt::format("Sending failed: {} holds no number.", kGlobalMailCounter));
  });
}

// Takes the first free number from `number` on; another console may be after the same one.
void ManagementSceneManager::ClaimGlobalMail(const Json& mail, int number) {
  const bool mayBeOurs = unconfirmed.mail == mail && unconfirmed.userId.empty() && unconfirmed.number == number;
  const auto claim = [mail, mayBeOurs](const Json& stored) {
    return stored.is_null() || (mayBeOurs && stored == mail) ? std::optional(mail) : std::nullopt;
  };
  unconfirmed = {.mail = mail, .number = number};
  Root()
      .Child(kGlobalMailBox)
      .Child(GlobalMailKey(number))
      .Transact(claim, this, [=, this](const DatabaseResult& result) {
        if (result.status == services::DatabaseStatus::Aborted) return ClaimGlobalMail(mail, SaturatingAdd(number, 1));
        isSending = Succeeded(result, "Sending");
        if (isSending) ReleaseGlobalMail(mail, number);
      });
}

// Players copy the mails below the counter, so it passes a number only once that mail is written.
void ManagementSceneManager::ReleaseGlobalMail(const Json& mail, int number) {
  const auto raise = [number](const Json& stored) -> std::optional<Json> {
    return std::max(services::IntOf(stored).value_or(0), SaturatingAdd(number, 1));
  };
  Root().Child(kGlobalMailCounter).Transact(raise, this, [=, this](const DatabaseResult& result) {
    isSending = false;
    if (Succeeded(result, "Sending")) OnMailSent(mail, "all", GlobalMailKey(number));
  });
}

void ManagementSceneManager::OnSendBtnClick() {
  if (isSending || !IsSendable()) return;
  const std::optional<services::DatabaseRef> player = PlayerNode();
  if (!player) return;
  Json mail = GetMailDictionary();
  // As a text id, so that the player reads it in their own language.
  if (const std::optional<int> title = RowTitle(type, index)) mail[kMailTitle] = *title;

  const std::string userId(Trim(uidInputfield->GetText()));
  if (unconfirmed.mail != mail || unconfirmed.userId != userId) unconfirmed = {mail, userId, NewPersonalMailKey()};
  SendPersonalMail(*player, mail, userId, unconfirmed.key);
}

void ManagementSceneManager::SendPersonalMail(const services::DatabaseRef& player, const Json& mailDic,
                                              const std::string& userId, const std::string& mailId) {
  isSending = true;
  player.Child(kMail).Child(kMailBox).Child(mailId).Update(mailDic, this, [=, this](const DatabaseResult& result) {
    isSending = false;
    if (Succeeded(result, "Sending")) OnMailSent(mailDic, userId, mailId);
  });
}

void ManagementSceneManager::OnMailSent(const Json& mail, const std::string& user, const std::string& mailId) {
  unconfirmed = {};
  SendCompleteInit();
  SaveMailLog(mailId,
              {{"user", user}, {"type", GetTypeStr(mail[kMailType], mail[kMailIndex])}, {"count", mail[kMailCount]}});
}

void ManagementSceneManager::SendCompleteInit() {
  type = kNoType;
  index = 0;
  for (const auto& field :
       {countInputfield, descriptionInputfield, titleInputfield, timeInputfield, itemBuffIndexInputfield}) {
    field->SetText("");
  }
  sendCompletePanel->SetActive(true);
}

void ManagementSceneManager::SaveMailLog(const std::string& mailId, const Json& dic) {
  const std::string& email = auth.CurrentUser()->email;
  Root().Child(kLog).Child(services::EscapeKey(email.substr(0, email.find('@')))).Child(mailId).Set(dic, this, {});
}

std::string ManagementSceneManager::GetTypeStr(int mailType, int row) {
  if (const std::optional<int> title = RowTitle(mailType, row)) return Lang(*title);
  constexpr const char* kNames[] = {"ticket", "gem", "item", "package"};
  return mailType >= 0 && mailType < std::ssize(kNames) ? kNames[mailType] : "";
}

}  // namespace Management
