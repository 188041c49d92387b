/*
 * Joins the data layer to the screens through callbacks. OnCreate registers this component as save
 * listener and sprite source, ties the volume options to SoundManager and subscribes to the
 * troubles of save files. From then on the other methods run when those layers call, and pass the
 * news on to the hub's components, several of which are tested first because they may be absent.
 */
#include "app/game_wiring.h"

#include "core/app_main.h"
#include "core/core.h"
#include "data/save/data_manager.h"
#include "engine/graphics/sprite_lookup.h"
#include "engine/motion/animator.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/notification_utility.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "framework/title/title_text_ids.h"
#include "online/cloud/firebase_manager.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/shop/store_ui_component.h"
#include "story/chat/chat_ui_component.h"

using qirn::media::SoundManager;
using qirn::ui::GameUIComponent;

namespace {

// WriteFailed leaves the switch for the final return, so a value outside the enum gets a text too.
int TextOf(SaveTrouble::Kind kind) {
  switch (kind) {
    case SaveTrouble::Kind::Damaged:
      return base_texts::kSaveDamaged;
    case SaveTrouble::Kind::Unreadable:
      return base_texts::kSaveUnreadable;
    case SaveTrouble::Kind::WriteFailed:
      break;
  }
  return base_texts::kSaveWriteFailed;
}

}  // namespace

void GameWiring::OnCreate() {
  const Ref<GameWiring> self = this;
  DataManager::Ins()->AddListener(self);
  DataManager::Ins()->SetMirror(FirebaseManager::Ins());
  DataBaseManager::SetSpriteSource(self);
  // The lookup may outlive this component, so it tests `self` and falls back to an empty sprite.
  SetSpriteLookup([self](std::string_view name) { return self ? self->GetSprite(name) : Sprite(); });
  Core::System().OptionSetting().onMusicVolumeSet.Add(self, &SoundManager::Music_Volume);
  Core::System().OptionSetting().onEffectVolumeSet.Add(self, &SoundManager::EFM_Volume);
  SaveFile::OnTrouble().Add(self, &GameWiring::OnSaveTrouble);
}

void GameWiring::OnMoneyChanged(PriceType type, int amount) {
  EffectManager::Ins()->ShowMoneyEffect(type, amount, true);
}

void GameWiring::OnStatNotice(int statId, int change) {
  // Character 0 is the heroine, so stat n is the affection of character n + 1.
  qirn::util::NotificationUtility::Ins()->Append(statId + 1, change);
}

void GameWiring::OnAlertChanged() {
  const GameUIComponent& hub = *GameUIComponent::Ins();
  if (hub.titleBarUI) hub.titleBarUI->CheckAlert();
  if (hub.lobbyUIComponent) hub.lobbyUIComponent->CheckAlertImage();
}

// False as well while there is no shop.
bool GameWiring::IsShopEnding() {
  const auto shop = GameUIComponent::Ins()->storeUIComponent;
  return shop && shop->isEnding;
}

void GameWiring::OnSaveReset() {
  GameUIComponent& hub = *GameUIComponent::Ins();
  // Mail is cleared ahead of the chat test, so it goes even when there is no chat component.
  hub.mailDatas.clear();
  if (!hub.chatUIComponent) return;
  hub.chatUIComponent->m_MainStorySaveChatDataList.clear();
  hub.chatUIComponent->m_SideStorySaveChatDataList.clear();
}

// Gives a copy. No value means that there is no chat component, which differs from a chat whose
// history is empty.
std::optional<ChatHistory> GameWiring::CurrentChatHistory() {
  const auto chat = GameUIComponent::Ins()->chatUIComponent;
  return chat ? std::optional(chat->m_MainStorySaveChatDataList) : std::nullopt;
}

Sprite GameWiring::GetSprite(std::string_view name) { return AppMain::Ins()->GetSprite(name); }

void GameWiring::OnSaveTrouble(const SaveTrouble& trouble) {
  // insert tells whether the kind was new: three failed writes at once show one popup, while a
  // damaged file in the meantime still gets its own.
  if (troublesBeingTold.insert(trouble.kind).second) StartRoutine(TellOfTroubleCor(trouble.kind));
}

// Most troubles come up at launch, before there are texts to tell of them with.
Routine GameWiring::TellOfTroubleCor(SaveTrouble::Kind kind) {
  co_await Until([] { return AppMain::Ins()->isLogoAnimEnd && DataBaseManager::Ins()->isBaseDBLoad; });
  const auto popup = qirn::UIExtension::PopupMessageUtility::Ins()->CreateOneButtonPopup(BaseDBLang(TextOf(kind)));
  co_await Until([popup] { return !popup || !popup->IsActive(); });
  // The kind is freed once its popup has closed, so the same trouble arising later is told again.
  troublesBeingTold.erase(kind);
}
