// The console's reading and changing of one player's balances and counts.
#include "console/management_scene_manager.h"
#include "core/saturating.h"
#include "core/text_parsing.h"
#include "online/cloud/cloud_keys.h"

namespace Management {
namespace {

using services::DatabaseRef;
using services::DatabaseResult;

std::string PathOf(const ItemBuffManagementData& data) {
  return fmt::format("{}/{}", data.isItem ? cloud_keys::kItem : "buff", data.id);
}

int ChangeIn(const InputField& field) { return ParseInt(field.GetText()).value_or(0); }

}  // namespace

void ItemBuffManagementPrefab::SetData(const ItemBuffManagementData& data) {
  text->SetText(data.name);
  button->onClick.Clear();
  button->onClick.Add(ManagementSceneManager::Ins(), &ManagementSceneManager::OnItemBuffBtnClick, data);
}

void ManagementSceneManager::OnCheckMoneyBtnClick() {
  Tell("");
  const std::optional<DatabaseRef> player = PlayerNode();
  if (!player) return;
  const Action show = Tie(checkMoneyPanel, &SceneObject::SetActive, true);
  ReadCount(*player, cloud_keys::kTicket, haveTicketText, show);
  ReadCount(*player, cloud_keys::kGem, haveGemText, show);
}

void ManagementSceneManager::OnUserDataChangeBtnClick() {
  if (changesUnderWay > 0) return;
  Tell("");
  const std::optional<DatabaseRef> player = PlayerNode();
  if (!player) return;
  if (ChangeIn(*changeTicketInputField) != 0)
    AddToCount(*player, cloud_keys::kTicket, changeTicketInputField, haveTicketText);
  if (ChangeIn(*changeGemInputField) != 0) AddToCount(*player, cloud_keys::kGem, changeGemInputField, haveGemText);
}

void ManagementSceneManager::OnItemBuffBtnClick(const ItemBuffManagementData& data) {
  Tell("");
  currentData = data;
  currentItemBuffNameText->SetText(data.name);
  if (const std::optional<DatabaseRef> player = PlayerNode()) ReadCount(*player, PathOf(data), haveItemBuffCntText);
}

void ManagementSceneManager::OnItemBuffChangeBtnClick() {
  if (changesUnderWay > 0) return;
  if (!currentData || changeitemBuffInputField->GetText().empty()) return Tell("Choose an item, and enter the change.");
  Tell("");
  if (const std::optional<DatabaseRef> player = PlayerNode()) {
    AddToCount(*player, PathOf(*currentData), changeitemBuffInputField, haveItemBuffCntText);
  }
}

void ManagementSceneManager::ReadCount(const DatabaseRef& player, const std::string& path, Ref<Text> shown,
                                       Action onRead) {
  // Meanwhile it must not show the number of the player, or the item, before this one.
  shown->SetText("–");
  player.Child(cloud_keys::kUserData).Child(path).Read(this, [=, this](const DatabaseResult& result) {
    if (!Succeeded(result, "Reading")) return;
    const std::optional<int> count = services::IntOf(result.value);
    if (!count) return Tell("Reading failed: the player has no such value.");
    shown->SetText(std::to_string(*count));
    Call(onRead);
  });
}

void ManagementSceneManager::AddToCount(const DatabaseRef& player, const std::string& path, Ref<InputField> change,
                                        Ref<Text> shown) {
  const auto add = [amount = ChangeIn(*change)](const Json& stored) -> std::optional<Json> {
    const std::optional<int> count = services::IntOf(stored);
    if (!count) return std::nullopt;
    return SaturatingAdd(*count, amount);
  };
  ++changesUnderWay;
  player.Child(cloud_keys::kUserData).Child(path).Transact(add, this, [=, this](const DatabaseResult& result) {
    --changesUnderWay;
    if (!Succeeded(result, "The change")) return;
    change->SetText("");
    shown->SetText(result.value.dump());
    player.Child(cloud_keys::kCommand).Set(1, this, {});
    changeCompletePanel->SetActive(true);
  });
}

}  // namespace Management
