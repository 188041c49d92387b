// The console's reading and changing of one player's balances and counts.
//
// A change is one conditional update of the player's record that writes the new counts together with the change's
// number under the console's own key among the record's count writers. When the answer is lost, that number in the
// record says whether the change landed, and a tap again writes nothing when it did.
#include <fmt/ranges.h>

#include "console/management_scene_manager.h"
#include "core/saturating.h"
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
  return field.GetText().empty() ? std::optional(0) : ParseInt(field.GetText());
}

// The count at `path` (keys joined by "/") in a record; arrays and objects alike.
std::optional<int> CountAt(const services::Json& record, const std::string& path) {
  const services::Json::json_pointer pointer("/" + path);
  if (!record.is_structured() || !record.contains(pointer)) return std::nullopt;
  return IntOf(record.at(pointer));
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

std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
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
  if (!isChanging && journal->change && journal->change->user == *userId) {
    isChanging = true;
    SettleChange(Settling::NextTap, "");
  }
}

void ManagementSceneManager::OnUserDataChangeBtnClick() {
  if (isChanging) return;
  Tell("");
  const std::optional<std::string> userId = UserId();
  if (!userId) return;
  const std::optional<int> tickets = AmountIn(*changeTicketInputField), gems = AmountIn(*changeGemInputField);
  if (!tickets || !gems) {
    return Tell(
        fmt::format("Enter whole numbers of tickets and gems to add, up to {}, with − before those to take away.",
                    std::numeric_limits<int>::max()));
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
  if (isChanging) return;
  if (!currentData || changeitemBuffInputField->GetText().empty()) return Tell("Choose an item, and enter the change.");
  Tell("");
  const std::optional<int> amount = ParseInt(changeitemBuffInputField->GetText());
  if (!amount) return Tell("Enter a whole number as the change, with − before it to take away.");
  if (const std::optional<std::string> userId = UserId()) ChangeCounts(*userId, {{PathOf(*currentData), *amount}});
}

void ManagementSceneManager::ReadCount(const DatabaseRef& player, const std::string& path, Ref<Text> shown,
                                       Action onRead) {
  // Meanwhile it must not show the number of the player, or the item, before this one.
  shown->SetText("–");
  player.Child(cloud_keys::kUserData).Child(path).Read(this, [=, this](const DatabaseResult& result) {
    if (!Succeeded(result, "Reading")) return;
    const std::optional<int> count = IntOf(result.value);
    if (!count) return Tell("Reading failed: the player has no such value.");
    shown->SetText(std::to_string(*count));
    Call(onRead);
  });
}

// A change that is not settled yet is settled first: one that the same tap makes again keeps its number, so that it
// lands once at most; another one waits for the next tap once the earlier one is known to have landed.
void ManagementSceneManager::ChangeCounts(const std::string& userId, const Json& amounts) {
  isChanging = true;
  if (journal->change) {
    if (journal->change->user == userId && journal->change->amounts == amounts) return ApplyChange(Settling::NextTap);
    return SettleChange(Settling::NextTap, "", amounts);
  }
  journal->change = {userId, amounts, journal->NewChangeNumber()};
  journal->Save();
  ApplyChange(Settling::ThisSend);
}

void ManagementSceneManager::ApplyChange(Settling how) {
  const ConsoleJournal::Change change = *journal->change;
  const std::string writer = WriterPath(journal->Writer());
  const auto add = [change, writer](const Json& record) -> std::optional<Json> {
    if (CountAt(record, writer).value_or(0) >= change.number) return std::nullopt;  // it landed before
    Json update = Json::object();
    for (const auto& [path, amount] : change.amounts.items()) {
      // A player without the value keeps it so.
      if (const std::optional<int> count = CountAt(record, path))
        update[path] = SaturatingAdd(*count, amount.get<int>());
    }
    if (update.empty()) return std::nullopt;
    update[writer] = change.number;
    return update;
  };
  PlayerNode(change.user)
      .Child(cloud_keys::kUserData)
      .TransactUpdate(add, this, [=, this](const DatabaseResult& result) {
        if (result ||
            (result.status == DatabaseStatus::Aborted && CountAt(result.value, writer).value_or(0) >= change.number)) {
          return OnChangeMade(how, result.value, true);
        }
        if (result.status == DatabaseStatus::Aborted) {
          return OnChangeNotMade(how, "The change failed: the player has no such value.", result.value);
        }
        SettleChange(Settling::ThisSend, Reason(result));
      });
}

// `again` holds the amounts of a later tap, which are changed once the earlier change is known not to have landed.
void ManagementSceneManager::SettleChange(Settling how, const std::string& failure, const Json& again) {
  const ConsoleJournal::Change change = *journal->change;
  const std::string writer = WriterPath(journal->Writer());
  PlayerNode(change.user).Child(cloud_keys::kUserData).Read(this, [=, this](const DatabaseResult& record) {
    if (!record) {
      isChanging = false;
      const std::string status =
          how == Settling::ThisSend
              ? fmt::format(
                    "Whether the change was made is not known yet: {}. Tap Change again, and it is made once "
                    "at most.",
                    failure)
              : fmt::format("Whether {} was made is not known yet: {}. Make it again, and it is made once at most.",
                            Describe(change), Reason(record));
      return how == Settling::AtStart ? Note(status) : Tell(status);
    }
    if (CountAt(record.value, writer).value_or(0) >= change.number) {
      OnChangeMade(how, record.value, how == Settling::ThisSend);
      if (!again.is_null()) Note("Tap Change again to make the new one.");
      return;
    }
    if (!again.is_null()) {
      journal->change = {change.user, again, journal->NewChangeNumber()};
      journal->Save();
      return ApplyChange(Settling::ThisSend);
    }
    OnChangeNotMade(how,
                    how == Settling::ThisSend
                        ? fmt::format("The change was not made: {}. Tap Change to try again.", failure)
                        : Capitalized(fmt::format("{} was not made.", Describe(change))),
                    record.value);
  });
}

// `isThisTap`: the change is the one in the fields, which are emptied.
void ManagementSceneManager::OnChangeMade(Settling how, const Json& record, bool isThisTap) {
  const ConsoleJournal::Change change = *std::exchange(journal->change, std::nullopt);
  journal->Save();
  isChanging = false;
  PlayerNode(change.user).Child(cloud_keys::kCommand).Set(1, this, {});
  if (how == Settling::AtStart) return Note(Capitalized(fmt::format("{} was made.", Describe(change))));
  if (uidInputfield->GetText() == change.user) ShowCounts(change.amounts, record, isThisTap);
  std::vector<std::string> missing;
  for (const auto& [path, amount] : change.amounts.items()) {
    if (!CountAt(record, path)) missing.push_back(NameOf(path));
  }
  if (!isThisTap) {
    Tell(Capitalized(fmt::format("{} was made.", Describe(change))));
  } else if (!missing.empty()) {
    Tell(fmt::format("Changed, but not {}: the player has no such value.", fmt::join(missing, " or ")));
  }
  changeCompletePanel->SetActive(true);
}

void ManagementSceneManager::OnChangeNotMade(Settling how, const std::string& status, const Json& record) {
  const ConsoleJournal::Change change = *std::exchange(journal->change, std::nullopt);
  journal->Save();
  isChanging = false;
  if (how == Settling::AtStart) return Note(status);
  if (uidInputfield->GetText() == change.user) ShowCounts(change.amounts, record, false);
  Tell(status);
}

// Shows what the player holds now of the counts that a change was about; with `emptiesFields`, the fields of those
// that changed are emptied.
void ManagementSceneManager::ShowCounts(const Json& amounts, const Json& record, bool emptiesFields) {
  for (const auto& [path, amount] : amounts.items()) {
    const bool isTickets = path == cloud_keys::kTicket, isGems = path == cloud_keys::kGem;
    const Ref<Text> shown = isTickets ? haveTicketText : isGems ? haveGemText : haveItemBuffCntText;
    const Ref<InputField> field = isTickets ? changeTicketInputField
                                  : isGems  ? changeGemInputField
                                            : changeitemBuffInputField;
    const std::optional<int> count = CountAt(record, path);
    shown->SetText(count ? std::to_string(*count) : "–");
    if (count && emptiesFields) field->SetText("");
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
