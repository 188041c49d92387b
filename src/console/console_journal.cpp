#include "console/console_journal.h"

#include <fmt/core.h>

#include <algorithm>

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
  if (const std::optional<std::string> text = ReadFile(file)) {
    Read(*text);
    if (!unreadable.empty()) KeepAside(*text);
  }
  if (writer.starts_with(cloud_keys::kConsoleWriterPrefix)) return;
  writer = cloud_keys::kConsoleWriterPrefix + ToHex(RandomBytes(kWriterBytes));
  lastChange = 0;
  Save();
}

// Each part is read on its own, so that damage to one loses only that one.
void ConsoleJournal::Read(const std::string& text) {
  const Json stored = Json::parse(text, nullptr, false);
  if (!stored.is_object()) {
    unreadable.push_back("everything");
    return;
  }
  const auto part = [&](const char* key, const char* what, const auto& take) {
    const auto found = stored.find(key);
    if (found == stored.end() || found->is_null()) return;
    try {
      take(*found);
    } catch (const Json::exception& error) {
      LogWarning("{} of {} cannot be read: {}", key, file.string(), error.what());
      unreadable.push_back(what);
    }
  };
  // The change numbers belong to the writer name: either both are read, or the console starts a new name.
  part("writer", "a change of counts", [&](const Json& name) {
    const std::string read = name.get<std::string>();
    lastChange = stored.at("lastChange").get<int>();
    writer = read;
  });
  part("globalMail", "a mail to everyone",
       [&](const Json& mail) { globalMail = GlobalMail{mail.at("mail"), mail.at("number").get<int>()}; });
  part("personalMail", "a mail to a player", [&](const Json& mail) {
    personalMail = PersonalMail{mail.at("mail"), mail.at("user").get<std::string>(), mail.at("key").get<std::string>()};
  });
  part("change", "a change of counts", [&](const Json& made) {
    if (writer.empty()) throw Json::other_error::create(501, "its writer is not known", nullptr);
    change = Change{made.at("user").get<std::string>(), made.at("amounts"), made.at("number").get<int>()};
  });
  std::ranges::sort(unreadable);
  unreadable.erase(std::ranges::unique(unreadable).begin(), unreadable.end());
}

// Never deleted: staff may still read in it what the console could not.
void ConsoleJournal::KeepAside(const std::string& text) {
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside.replace_filename(fmt::format("{}.damaged-{}.json", file.stem().string(), n));
    if (std::filesystem::exists(aside)) continue;
    if (WriteFileAtomically(aside, text)) {
      keptAside = aside;
      LogWarning("{} is damaged: it is kept as {}", file.string(), aside.string());
    } else {
      // It stays where it is, and the console keeps its journal beside it.
      keptAside = file;
      file.replace_filename(fmt::format("{}.after-damage-{}.json", file.stem().string(), n));
      LogWarning("{} is damaged and stays as it is; the console's journal is now {}", keptAside->string(),
                 file.string());
    }
    return;
  }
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
