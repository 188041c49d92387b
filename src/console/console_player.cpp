// The console's reading and changing of one player's balances and counts.
//
// A change is one conditional update of the player's record that writes the new counts together with the change's
// number under the console's own key among the record's count writers. When the answer is lost, that number in the
// record says whether the change landed, and a tap again writes nothing when it did.
#include <fmt/ranges.h>

#include "console/management_scene_manager.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/tables/table.h"
#include "online/cloud/cloud_keys.h"

namespace Management {
namespace {

using services::DatabaseRef;
using services::DatabaseStatus;
using services::IntOf;

constexpr char kBuff[] = "buff";

std::string PathOf(const ItemBuffManagementData& data) {
  return fmt::format("{}/{}", data.isItem ? cloud_keys::kItem : kBuff, data.id);
}

// 0 for an empty field; none for one that holds no whole number.
std::optional<int> AmountIn(const InputField& field) {
  return Trim(field.GetText()).empty() ? std::optional(0) : ManagementSceneManager::WholeNumber(field.GetText());
}

// The value at `path` (keys joined by "/") in a record, arrays and objects alike; null where there is none.
services::Json ValueAt(const services::Json& record, const std::string& path) {
  const services::Json::json_pointer pointer("/" + path);
  if (!record.is_structured() || !record.contains(pointer)) return nullptr;
  return record.at(pointer);
}

services::StoredCount CountAt(const services::Json& record, const std::string& path) {
  return services::CountOf(ValueAt(record, path));
}

// The number of the writer's last change that a record holds.
int MarkAt(const services::Json& record, const std::string& writerPath) {
  return IntOf(ValueAt(record, writerPath)).value_or(0);
}

std::string WriterPath(const std::string& writer) { return fmt::format("{}/{}", cloud_keys::kCountWrites, writer); }

// What staff call the count at `path`.
std::string NameOf(const std::string& path) {
  if (path == cloud_keys::kTicket) return "tickets";
  if (path == cloud_keys::kGem) return "gems";
  const std::string itemPrefix = fmt::format("{}/", cloud_keys::kItem);
  const std::optional<int> row = path.starts_with(itemPrefix) ? ParseInt(path.substr(itemPrefix.size())) : std::nullopt;
  return row && Table::Item().Contains(*row) ? Lang(Table::Item()[*row].title) : path;
}

// "the player's gems hold "lots", which is no count", for a value that neither the game nor the console counts with.
std::string OddCount(const std::string& path, const services::Json& stored) {
  const bool isOutOfRange = services::CountOf(stored).kind == services::StoredCount::Kind::OutOfRange;
  return fmt::format("the player's {} hold {}, {}", NameOf(path), stored.dump(),
                     isOutOfRange ? "beyond what a count can be" : "which is no count");
}

// "the player's tickets hold 2147483647, and +1 would take them past 2147483647", for a sum that no count can be;
// empty for one that can.
std::string PastTheLimit(const std::string& path, int count, int amount) {
  using Limits = std::numeric_limits<int>;
  const int64_t sum = int64_t{count} + amount;
  if (sum >= Limits::min() && sum <= Limits::max()) return "";
  return fmt::format("the player's {} hold {}, and {:+} would take them past {}", NameOf(path), count, amount,
                     sum > 0 ? Limits::max() : Limits::min());
}

// Why a change of `amounts` cannot be made on `record`; empty when it can.
std::string WhyNotChangeable(const services::Json& amounts, const services::Json& record) {
  std::vector<std::string> odd;
  bool hasAny = false;
  for (const auto& [path, amount] : amounts.items()) {
    const services::StoredCount count = CountAt(record, path);
    if (count.IsOdd()) odd.push_back(OddCount(path, ValueAt(record, path)));
    if (count.IsWhole()) {
      if (std::string past = PastTheLimit(path, count.value, amount.get<int>()); !past.empty())
        odd.push_back(std::move(past));
    }
    hasAny = hasAny || count.IsWhole();
  }
  if (!odd.empty()) return fmt::format("{}. Nothing was changed", fmt::join(odd, "; "));
  return hasAny ? "" : "the player has no such value";
}

}  // namespace

void ItemBuffManagementPrefab::SetData(const ItemBuffManagementData& data) {
  text->SetText(data.name);
  button->onClick.Clear();
  button->onClick.Add(ManagementSceneManager::Ins(), &ManagementSceneManager::OnItemBuffBtnClick, data);
}

void ManagementSceneManager::OnCheckMoneyBtnClick() {
  Tell("");
  const std::optional<std::string> userId = UserId();
  if (!userId) return;
  const DatabaseRef player = PlayerNode(*userId);
  const Action show = Tie(checkMoneyPanel, &SceneObject::SetActive, true);
  ReadCount(player, cloud_keys::kTicket, haveTicketText, show);
  ReadCount(player, cloud_keys::kGem, haveGemText, show);
  // A change left unsettled is settled now, whoever it was for, so that staff hear of it before they change more.
  if (!isChanging && journal->change) {
    isChanging = true;
    SettleChange(Settling::NextTap, "");
  }
}

void ManagementSceneManager::OnUserDataChangeBtnClick() {
  if (isChanging) return Tell("The change before is still under way: wait for its answer.");
  Tell("");
  const std::optional<std::string> userId = UserId();
  if (!userId) return;
  const std::optional<int> tickets = AmountIn(*changeTicketInputField), gems = AmountIn(*changeGemInputField);
  if (!tickets || !gems) {
    const std::string& wrong = (tickets ? changeGemInputField : changeTicketInputField)->GetText();
    return Tell(fmt::format(
        "\"{}\" is no whole number. Enter whole numbers of tickets and gems to add, up to {}, with − before those to "
        "take away.",
        wrong, std::numeric_limits<int>::max()));
  }
  if (*tickets == 0 && *gems == 0)
    return Tell("Enter how many tickets or gems to add, with − before those to take away.");
  Json amounts = Json::object();
  if (*tickets != 0) amounts[cloud_keys::kTicket] = *tickets;
  if (*gems != 0) amounts[cloud_keys::kGem] = *gems;
  ChangeCounts(*userId, amounts);
}

void ManagementSceneManager::OnItemBuffBtnClick(const ItemBuffManagementData& data) {
  Tell("");
  currentData = data;
  currentItemBuffNameText->SetText(data.name);
  if (const std::optional<std::string> userId = UserId())
    ReadCount(PlayerNode(*userId), PathOf(data), haveItemBuffCntText);
}

void ManagementSceneManager::OnItemBuffChangeBtnClick() {
  if (isChanging) return Tell("The change before is still under way: wait for its answer.");
  if (!currentData || changeitemBuffInputField->GetText().empty()) return Tell("Choose an item, and enter the change.");
  Tell("");
  const std::optional<int> amount = WholeNumber(changeitemBuffInputField->GetText());
  if (!amount) {
    return Tell(
        fmt::format("\"{}\" is no whole number. Enter a whole number as the change, with − before it to take "
                    "away.",
                    changeitemBuffInputField->GetText()));
  }
  if (const std::optional<std::string> userId = UserId()) ChangeCounts(*userId, {{PathOf(*currentData), *amount}});
}

void ManagementSceneManager::ReadCount(const DatabaseRef& player, const std::string& path, Ref<Text> shown,
                                       Action onRead) {
  // Meanwhile it must not show the number of the player, or the item, before this one.
  shown->SetText("–");
  player.Child(cloud_keys::kUserData).Child(path).Read(this, [=, this](const DatabaseResult& result) {
    if (!Succeeded(result, "Reading")) return;
    const services::StoredCount count = services::CountOf(result.value);
    if (count.kind == services::StoredCount::Kind::Missing)
      return Tell("Reading failed: the player has no such value.");
    if (count.IsWhole()) {
      shown->SetText(std::to_string(count.value));
    } else {
      // Shown as the record holds it, and never as a number that it is not.
      shown->SetText(result.value.dump());
      Note(Capitalized(fmt::format("{}: the console leaves it as it is.", OddCount(path, result.value))));
    }
    Call(onRead);
  });
}

// A change that is not settled yet is settled first: one that the same tap makes again keeps its number, so that it
// lands once at most; another one is made once the earlier one is known to have landed or not, except that one for
// the same player waits for the next tap, lest it be taken for a correction of the earlier.
void ManagementSceneManager::ChangeCounts(const std::string& userId, const Json& amounts) {
  if (!KeepJournal()) return Tell(Capitalized(fmt::format("The change was not made: {}.", CannotKeepJournal())));
  isChanging = true;
  if (journal->change) {
    if (journal->change->user == userId && journal->change->amounts == amounts) return ApplyChange(Settling::NextTap);
    return SettleChange(Settling::NextTap, "", ChangeRequest{userId, amounts});
  }
  MakeChange({userId, amounts});
}

void ManagementSceneManager::MakeChange(const ChangeRequest& request) {
  isChanging = true;
  journal->change = journal->NewChange(request.user, request.amounts);
  if (!KeepJournal()) {
    journal->change.reset();
    isChanging = false;
    return Tell(Capitalized(fmt::format("The change was not made: {}.", CannotKeepJournal())));
  }
  ApplyChange(Settling::ThisSend);
}

// With Settling::ThisSend the change is new: no earlier try of it can have landed.
void ManagementSceneManager::ApplyChange(Settling how) {
  const ConsoleJournal::Change change = *journal->change;
  const std::string writer = WriterPath(change.writer);
  const auto add = [change, writer](const Json& record) -> std::optional<Json> {
    if (MarkAt(record, writer) >= change.number) return std::nullopt;  // it landed before
    if (!WhyNotChangeable(change.amounts, record).empty()) return std::nullopt;
    Json update = Json::object();
    for (const auto& [path, amount] : change.amounts.items()) {
      // A player without the value keeps it so.
      if (const services::StoredCount count = CountAt(record, path); count.IsWhole())
        update[path] = count.value + amount.get<int>();
    }
    update[writer] = change.number;
    return update;
  };
  PlayerNode(change.user)
      .Child(cloud_keys::kUserData)
      .TransactUpdate(add, this, [=, this](const DatabaseResult& result) {
        if (result || (result.status == DatabaseStatus::Aborted && MarkAt(result.value, writer) >= change.number)) {
          return OnChangeMade(how, result.value, true);
        }
        if (result.status == DatabaseStatus::Aborted) {
          return OnChangeNotMade(
              how, fmt::format("The change was not made: {}.", WhyNotChangeable(change.amounts, result.value)),
              result.value);
        }
        if (result.status == DatabaseStatus::NotSignedIn) {
          // The server turned the sign-in away before it changed anything; only an earlier try may have landed.
          if (how == Settling::ThisSend)
            return OnChangeNotMade(how, fmt::format("The change was not made: {}.", Failure(result)), {});
          isChanging = false;
          return Tell(
              fmt::format("Whether the change was made is not known yet: {}. Sign in again, and the console "
                          "settles it.",
                          Failure(result)));
        }
        SettleChange(Settling::ThisSend, Failure(result));
      });
}

// `again` is a later tap's change, which is made once the earlier change is known to have landed or not.
void ManagementSceneManager::SettleChange(Settling how, const std::string& failure,
                                          const std::optional<ChangeRequest>& again) {
  const ConsoleJournal::Change change = *journal->change;
  const std::string writer = WriterPath(change.writer);
  PlayerNode(change.user).Child(cloud_keys::kUserData).Read(this, [=, this](const DatabaseResult& record) {
    if (!record) {
      isChanging = false;
      const std::string reason = Failure(record);
      const std::string afterwards = record.status == DatabaseStatus::NotSignedIn
                                         ? "Sign in again, and the console settles it."
                                         : "Make it again, and it is made once at most.";
      std::string status;
      if (how == Settling::ThisSend) {
        status = record.status == DatabaseStatus::NotSignedIn
                     ? fmt::format("Whether the change was made is not known yet: {}. {}", failure, afterwards)
                     : fmt::format(
                           "Whether the change was made is not known yet: {}. Tap Change again, and it is "
                           "made once at most.",
                           failure);
      } else if (again) {
        status = fmt::format(
            "This change was not made: whether {} was made is not known yet ({}). Tap Change "
            "again once the server answers.",
            Describe(change), reason);
      } else {
        status = fmt::format("Whether {} was made is not known yet: {}. {}", Describe(change), reason, afterwards);
      }
      return how == Settling::ThisSend || again ? Tell(status) : Note(status);
    }
    if (MarkAt(record.value, writer) >= change.number) {
      OnChangeMade(how, record.value, how == Settling::ThisSend);
      if (!again) return;
      if (again->user == change.user) return Note("Tap Change again to make the new one.");
      return MakeChange(*again);
    }
    if (again) {
      if (again->user != change.user) Note(Capitalized(fmt::format("{} was not made.", Describe(change))));
      return MakeChange(*again);
    }
    OnChangeNotMade(how,
                    how == Settling::ThisSend
                        ? fmt::format("The change was not made: {}. Tap Change to try again.", failure)
                        : Capitalized(fmt::format("{} was not made.", Describe(change))),
                    record.value);
  });
}

bool ManagementSceneManager::IsOnScreen(const std::string& userId) const {
  return Trim(uidInputfield->GetText()) == userId;
}

// `isThisTap`: the change is the one in the fields, which are emptied. Only a change for the player on screen is
// shown as changed there; any other is told of in words.
void ManagementSceneManager::OnChangeMade(Settling how, const Json& record, bool isThisTap) {
  const ConsoleJournal::Change change = *std::exchange(journal->change, std::nullopt);
  KeepJournal();  // when it cannot, the next start finds the change made again
  isChanging = false;
  PlayerNode(change.user).Child(cloud_keys::kCommand).Set(1, this, {});
  if (how == Settling::AtStart) return Note(Capitalized(fmt::format("{} was made.", Describe(change))));
  const bool isOnScreen = IsOnScreen(change.user);
  // Fields that still ask for the change are emptied, lest a tap make it twice.
  if (isOnScreen) ShowCounts(change.amounts, record, isThisTap || FormHolds(change));
  std::vector<std::string> missing;
  for (const auto& [path, amount] : change.amounts.items()) {
    if (!CountAt(record, path).IsWhole()) missing.push_back(NameOf(path));
  }
  if (!isThisTap || !isOnScreen) {
    Note(Capitalized(fmt::format("{} was made.", Describe(change))));
  } else if (!missing.empty()) {
    Tell(fmt::format("Changed, but not {}: the player has no such value.", fmt::join(missing, " or ")));
  }
  // The window says that this tap changed something.
  if (isOnScreen && isThisTap) changeCompletePanel->SetActive(true);
}

void ManagementSceneManager::OnChangeNotMade(Settling how, const std::string& status, const Json& record) {
  const ConsoleJournal::Change change = *std::exchange(journal->change, std::nullopt);
  KeepJournal();
  isChanging = false;
  if (how == Settling::AtStart) return Note(status);
  if (IsOnScreen(change.user) && record.is_object()) ShowCounts(change.amounts, record, false);
  how == Settling::ThisSend ? Tell(status) : Note(status);
}

bool ManagementSceneManager::FormHolds(const ConsoleJournal::Change& change) const {
  if (!IsOnScreen(change.user)) return false;
  const bool isItem = !change.amounts.contains(cloud_keys::kTicket) && !change.amounts.contains(cloud_keys::kGem);
  if (isItem) {
    const std::string path = change.amounts.begin().key();
    return currentData && PathOf(*currentData) == path &&
           AmountIn(*changeitemBuffInputField) == change.amounts[path].get<int>();
  }
  return AmountIn(*changeTicketInputField) == change.amounts.value(cloud_keys::kTicket, 0) &&
         AmountIn(*changeGemInputField) == change.amounts.value(cloud_keys::kGem, 0);
}

// Shows what the player holds now of the counts that a change was about; with `emptiesFields`, the fields of those
// that changed are emptied. An item's count shows only while that item is the chosen one.
void ManagementSceneManager::ShowCounts(const Json& amounts, const Json& record, bool emptiesFields) {
  for (const auto& [path, amount] : amounts.items()) {
    const bool isTickets = path == cloud_keys::kTicket, isGems = path == cloud_keys::kGem;
    if (!isTickets && !isGems && !(currentData && PathOf(*currentData) == path)) continue;
    const Ref<Text> shown = isTickets ? haveTicketText : isGems ? haveGemText : haveItemBuffCntText;
    const Ref<InputField> field = isTickets ? changeTicketInputField
                                  : isGems  ? changeGemInputField
                                            : changeitemBuffInputField;
    const services::StoredCount count = CountAt(record, path);
    shown->SetText(count.IsWhole() ? std::to_string(count.value) : "–");
    if (count.IsWhole() && emptiesFields) field->SetText("");
  }
  if (amounts.contains(cloud_keys::kTicket) || amounts.contains(cloud_keys::kGem)) checkMoneyPanel->SetActive(true);
}

// "the change of +100 tickets and +50 gems for <user id>"
std::string ManagementSceneManager::Describe(const ConsoleJournal::Change& change) {
  std::vector<std::pair<std::string, int>> amounts;
  for (const auto& [path, amount] : change.amounts.items()) amounts.emplace_back(path, amount.get<int>());
  // Tickets before gems, as on the screen.
  std::ranges::stable_partition(amounts, [](const auto& amount) { return amount.first == cloud_keys::kTicket; });
  std::vector<std::string> parts;
  for (const auto& [path, amount] : amounts) parts.push_back(fmt::format("{:+} {}", amount, NameOf(path)));
  return fmt::format("the change of {} for {}", fmt::join(parts, " and "), change.user);
}

}  // namespace Management
