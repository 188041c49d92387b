#include "console/console_journal.h"

#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "engine/os/log.h"
#include "engine/storage/files.h"
#include "online/cloud/cloud_keys.h"

namespace Management {
namespace {

constexpr char kFileName[] = "console_journal.json";
constexpr size_t kWriterBytes = 8;

}  // namespace

ConsoleJournal::ConsoleJournal(const std::filesystem::path& folder) : file(folder / kFileName) {
  const std::optional<std::string> text = ReadFile(file);
  if (text) {
    try {
      const Json stored = Json::parse(*text);
      writer = stored.at("writer").get<std::string>();
      lastChange = stored.at("lastChange").get<int>();
      if (const Json mail = stored.value("globalMail", Json()); mail.is_object())
        globalMail = GlobalMail{mail.at("mail"), mail.at("number").get<int>()};
      if (const Json mail = stored.value("personalMail", Json()); mail.is_object())
        personalMail =
            PersonalMail{mail.at("mail"), mail.at("user").get<std::string>(), mail.at("key").get<std::string>()};
      if (const Json made = stored.value("change", Json()); made.is_object())
        change = Change{made.at("user").get<std::string>(), made.at("amounts"), made.at("number").get<int>()};
    } catch (const Json::exception& error) {
      LogWarning("{} is damaged ({}): the console starts a new one", file.string(), error.what());
      writer.clear();
      globalMail.reset();
      personalMail.reset();
      change.reset();
    }
  }
  if (writer.starts_with(cloud_keys::kConsoleWriterPrefix)) return;
  writer = cloud_keys::kConsoleWriterPrefix + ToHex(RandomBytes(kWriterBytes));
  lastChange = 0;
  Save();
}

int ConsoleJournal::NewChangeNumber() {
  ++lastChange;
  Save();
  return lastChange;
}

void ConsoleJournal::Save() const {
  Json stored{{"writer", writer}, {"lastChange", lastChange}};
  if (globalMail) stored["globalMail"] = {{"mail", globalMail->mail}, {"number", globalMail->number}};
  if (personalMail)
    stored["personalMail"] = {{"mail", personalMail->mail}, {"user", personalMail->user}, {"key", personalMail->key}};
  if (change) stored["change"] = {{"user", change->user}, {"amounts", change->amounts}, {"number", change->number}};
  WriteFileAtomically(file, stored.dump(2));
}

}  // namespace Management
