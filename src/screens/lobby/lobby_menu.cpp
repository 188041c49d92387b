// What the lobby's buttons do.
#include <span>

#include "core/app_main.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "framework/transitions/transition_component.h"
#include "online/ads/plugin_manager.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "screens/album/gallery_list_ui_component.h"
#include "screens/characters/like_ui_component.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/shop/rewards.h"
#include "screens/shop/store_ui_component.h"
#include "screens/side_stories/side_story_ui_component.h"

namespace {

using qirn::media::SoundManager;
using qirn::ui::GameUIComponent;
using qirn::util::TransitionComponent;

constexpr float kLeaveSeconds = 1;

GameUIComponent& Hub() { return *GameUIComponent::Ins(); }
DataManager& Save() { return *DataManager::Ins(); }

// The flags are cleared after the screen has appeared, so its OnComponentAppears still finds them
// set and can tell what is new.
void Open(qirn::ui::TabUIComponent& screen, std::span<const AlertType> seenAlerts) {
  SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
  screen.OnComponentAppears();
  for (const AlertType alert : seenAlerts) Save().SetAlert(alert, false);
}

// `whenCovered` runs behind the fade, after every window has been closed. It outlives the lobby.
void LeaveLobby(Action whenCovered) {
  // OnGameStartBtnClick and OnSideStoryStartBtnClick return early while this is false, so a second
  // tap during the fade can't start another leave. Nothing in this function sets it or
  // autoSaveEnabled back to true.
  Hub().interactable = false;
  Save().SetBackgroundMusicHistory("");
  // Callers change isSideStory and the id before they get here, so this save already holds their
  // choice.
  Save().SaveGameDataToAutoSavedGameData();
  Hub().autoSaveEnabled = false;
  TransitionComponent::Ins()->FadeOut(TransitionComponent::kBlackFade, kLeaveSeconds,
                                      Tie(&Hub(), [whenCovered = std::move(whenCovered)] {
                                        // Closing comes first, because `whenCovered` creates the
                                        // chat screen, which would otherwise be closed along with
                                        // the rest.
                                        Hub().DespawnAllUI();
                                        whenCovered();
                                      }));
}

}  // namespace

// Runs from OnCreate. The layout must have filled these six button references by then, as they are
// used without a check.
void LobbyUIComponent::BindButtons() {
  sideStoryBtn->onClick.Add(this, &LobbyUIComponent::OnSideStoryBtnClick);
  myInfoBtn->onClick.Add(this, &LobbyUIComponent::OnMyInfoBtnClick);
  galleryBtn->onClick.Add(this, &LobbyUIComponent::OnGalleryBtnClick);
  gameStartBtn->onClick.Add(this, &LobbyUIComponent::OnGameStartBtnClick);
  likeBtn->onClick.Add(this, &LobbyUIComponent::OnLikeBtnClick);
  adBtn->onClick.Add(this, &LobbyUIComponent::OnAdBtnClick);
}

void LobbyUIComponent::OnMyInfoBtnClick() { Open(*Hub().myinfoUIComponent, kBagAlerts); }

void LobbyUIComponent::OnLikeBtnClick() { Open(*Hub().likeUIComponent, kProfileAlerts); }

void LobbyUIComponent::OnGalleryBtnClick() { Open(*Hub().galleryListUIComponent, kAlbumAlerts); }

// The span points into a temporary array, which lives until Open returns. Open must not keep it.
void LobbyUIComponent::OnSideStoryBtnClick() { Open(*Hub().sideStoryUIComponent, std::array{AlertType::sideStory}); }

void LobbyUIComponent::OnStoreBtnClick() {
  Hub().storeUIComponent->storeTabID = 0;
  Hub().storeUIComponent->OnComponentAppears();
}

// Marks the store as enabled and goes straight to the offerwall, without the OnComponentAppears
// call that OnStoreBtnClick makes.
void LobbyUIComponent::OnTabjoyBtnClick() {
  qirn::ui::StoreUIComponent& store = *Hub().storeUIComponent;
  store.uiState = qirn::ui::StoreUIComponent::UIState::Enabled;
  store.OpenOfferwall();
}

void LobbyUIComponent::OnAdBtnClick() {
  // The handler belongs to the hub, not to this lobby, which may be gone by the time the video
  // ends.
  AppMain::Ins()->CheckNetwork([] { rewards::WatchVideo(Tie(&Hub(), &GameUIComponent::OnLobbyAdBtnClick)); });
}

void LobbyUIComponent::TestLobbyAdBtnClick() {
  // Read before the flip, because the banner depends on the old state: going from ad-free to not
  // ad-free shows it, and the other way makes no banner call here.
  const bool wasAdFree = Save().GetAdState();
  Save().SetAdState(!wasAdFree, true);
  if (wasAdFree) PluginManager::Ins()->ShowBanner();
}

void LobbyUIComponent::OnGameStartBtnClick() {
  if (!Hub().interactable) return;
  Save().isSideStory = false;
  Save().SetId(Save().userData.id);
  LeaveLobby([] {
    AddressableManager::Ins()->CreateChatUI();
    // The id is read when the screen is covered, not when the button is pressed.
    AppMain::Ins()->ResetChatDataProc(Save().Id(), false);
  });
}

void LobbyUIComponent::OnSideStoryStartBtnClick(int storyNum) {
  if (!Hub().interactable) return;
  Save().isSideStory = true;
  SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  FirebaseManager::Ins()->LogEvent(fmt::format("sidestory_play_{}", storyNum));
  // Story 0 starts one DIGIT_VAR() above CHAPTER_FIRST_NUM and story 2 starts three above it, so
  // the first block is never used by a side story.
  const int firstRow = Define::CHAPTER_FIRST_NUM + Define::DIGIT_VAR() * (storyNum + 1);
  LeaveLobby([firstRow] {
    if (const auto catalogue = Hub().sideStoryUIComponent) catalogue->SetActive(false);
    // The rows are loaded from CreateChatUI's callback, so the chat screen is there to receive
    // them.
    AddressableManager::Ins()->CreateChatUI([firstRow] { AppMain::Ins()->ResetChatDataProc(firstRow, false); });
  });
}

void LobbyUIComponent::TestGameStartBtnClick(Action whenOpen) {
  SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  LeaveLobby([whenOpen = std::move(whenOpen)] { AddressableManager::Ins()->CreateChatUI(whenOpen); });
}
