// FirebaseManager's mailbox: global mails are copied into the player's own box, from which they are listed and taken.
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_screens.h"
#include "services/cloud/cloud_database.h"

using namespace cloud_keys;
using services::ChildrenOf;
using services::DatabaseRef;
using services::IntOf;
using services::Json;
using services::TextOf;

namespace {

std::string Join(std::string_view node, std::string_view key) { return fmt::format("{}/{}", node, key); }

Json ChildOf(const Json& node, const char* key) { return node.is_object() ? node.value(key, Json()) : Json(); }

// A counter that was never written stands at 0; one that is no number gives none.
std::optional<int> CounterOf(const Json& value) {
  const std::optional<int> counter = value.is_null() ? 0 : IntOf(value);
  if (!counter) LogWarning("A mail counter in the cloud is not a number");
  return counter;
}

std::string ReceiptOf(const MailData& mail) {
  const nlohmann::ordered_json receipt{{"id", mail.id},        {kMailTitle, mail.title}, {kMailDesc, mail.desc},
                                       {kMailType, mail.type}, {kMailCount, mail.count}, {kMailIndex, mail.index}};
  return receipt.dump();
}

// Adds, to an update of the player's mail node, the copy of one mail.
void AddCopy(Json& update, const std::string& key, const Json& mail) {
  if (!mail.is_object()) return;
  for (const auto& [field, value] : ChildrenOf(mail)) update[Join(Join(kMailBox, key), field)] = value;
}

}  // namespace

std::optional<MailData> ParseMail(const std::string& key, const Json& mail) {
  const auto title = TextOf(ChildOf(mail, kMailTitle)), desc = TextOf(ChildOf(mail, kMailDesc));
  const auto type = IntOf(ChildOf(mail, kMailType)), count = IntOf(ChildOf(mail, kMailCount));
  const auto index = IntOf(ChildOf(mail, kMailIndex));
  if (!title || !desc || !type || !count || !index) return std::nullopt;
  const auto time = DateTime::Parse(TextOf(ChildOf(mail, kMailTime)).value_or(""));
  return MailData{key, *title, *desc, *type, *count, *index, time.value_or(DateTime::Min())};
}

std::optional<DatabaseRef> FirebaseManager::GetPersonalMailRef() const { return MyRef(Join(kMail, kMailBox)); }
std::optional<DatabaseRef> FirebaseManager::GetMailRef() const { return MyRef(Join(kMail, kGetMail)); }
std::optional<DatabaseRef> FirebaseManager::GetMyMailIdRef() const { return MyRef(Join(kMail, kMailId)); }

void FirebaseManager::ReadMyMailId(Action endCallback) {
  Read(GetMyMailIdRef(), [this, endCallback](const Json& value) {
    // Starting over is safe: a mail that was taken before is not listed again.
    DataManager::Ins()->myMailID = CounterOf(value).value_or(0);
    Queue(endCallback);
  });
}

void FirebaseManager::ReadCommonMailId(std::function<void(int)> endCallback) {
  if (!user) return;
  Read(database->Root(*user).Child(kGlobalMailCounter), [this, endCallback](const Json& value) {
    const int counter = CounterOf(value).value_or(DataManager::Ins()->myMailID);
    Queue([endCallback, counter] { Call(endCallback, counter); });
  });
}

void FirebaseManager::NewCopyCommonMailToMyMailBox(int serverMailId) {
  CopyGlobalMails(serverMailId, [serverMailId](const std::string& key, int) {
    constexpr std::string_view kPrefix = kGlobalMailPrefix;
    const int number = key.starts_with(kPrefix) ? ParseInt(key.substr(kPrefix.size())).value_or(-1) : -1;
    return number >= DataManager::Ins()->myMailID && number < serverMailId;
  });
}

void FirebaseManager::CopyCommonMailToMyMailBox(int serverMailId) {
  CopyGlobalMails(serverMailId,
                  [](const std::string&, int position) { return position >= DataManager::Ins()->myMailID; });
}

// The copies and the counter are one update, so the counter never passes a mail that was not copied.
void FirebaseManager::CopyGlobalMails(int serverMailId, MailFilter isDue) {
  if (!user) return;
  Read(database->Root(*user).Child(kGlobalMailBox), [this, serverMailId, isDue](const Json& globalMailBox) {
    if (isRemoveProc) return;
    Json update{{kMailId, std::to_string(serverMailId)}};
    int position = 0;
    for (const auto& [key, mail] : ChildrenOf(globalMailBox)) {
      if (isDue(key, position++)) AddCopy(update, key, mail);
    }
    MyRef(kMail)->Update(update, this, [this, serverMailId, receiver = user](const services::DatabaseResult& result) {
      if (!result || user != receiver) return;
      DataManager::Ins()->myMailID = serverMailId;
      Queue([this] { ReadMailBox(); });
    });
  });
}

void FirebaseManager::CopyMail(const std::string& key, const Json& mailDic) {
  Json update = Json::object();
  AddCopy(update, key, mailDic);
  if (user) MyRef(kMail)->Mirror(update);
}

void FirebaseManager::ReadMailBox(Action endCallback, Action failCallback) {
  const auto list = [this, endCallback](const Json& mailNode) {
    ListMails(mailNode);
    online_screens::RefreshRedDots();
    Queue(endCallback);
  };
  Read(MyRef(kMail), list, std::move(failCallback));
}

void FirebaseManager::ListMails(const Json& mailNode) {
  for (const auto& [key, receipt] : ChildrenOf(ChildOf(mailNode, kGetMail))) takenMails.insert(key);
  for (const auto& [key, entry] : ChildrenOf(ChildOf(mailNode, kMailBox))) {
    if (takenMails.contains(key)) {
      GetPersonalMailRef()->Mirror({{key, nullptr}});
    } else if (const std::optional<MailData> mail = ParseMail(key, entry)) {
      online_screens::AddMail(*mail);
    } else {
      LogWarning("Skipped the mail {}: it is incomplete", key);
    }
  }
}

void FirebaseManager::RemoveMyMailBox(const MailData& data, bool isGet) {
  if (!user || isRemoveProc) return;
  takenMails.insert(data.id);
  const Json receipt = {{Join(kMail, Join(kGetMail, data.id)), isGet ? ReceiptOf(data) : kExpiryReceipt},
                        {Join(kMail, Join(kMailBox, data.id)), nullptr}};
  // A mail claimed lands with its reward, which has been noted before it. Either receipt, a claim's or an expiry's, is
  // marked done where the record holds a claim's already, so that a claim made in time elsewhere stands.
  const MailClaim claiming(data.id);
  SaveWithCounts(receipt);
}
