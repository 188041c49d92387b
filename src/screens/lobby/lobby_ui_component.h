// The screen between stretches of story: the heroine's room, the start button and the way to every other screen. A
// new lobby is made for each visit, and destroyed when the story starts.
#pragma once

#include <array>
#include <vector>

#include "data/save/save_types.h"
#include "data/tables/row_table.h"
#include "engine/motion/ease.h"
#include "engine/ui/image.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"

class RecommendPackagePanel;
struct Lobby;

class LobbyUIComponent : public qirn::ui::TabUIComponent {
 public:
  using UiButton = qirn::UIExtension::Button;

  static constexpr int kFirstDecorationItem = 15;
  static constexpr int kOutfitCount = 3;

  void Initialize() override;
  void OnComponentAppears() override;

  void UpdateUI();
  void SetLobby(int lobbyId);
  // Shows only the menu buttons that the lobby's row allows.
  void LobbyBtnInActive();
  void UpdateAdUI();
  // Dresses the room and the heroine with what the player owns.
  void CheckLobbyCollectItem();
  // Offers the package that belongs to the chapter just played.
  void CheckStoreProductPopupNotice();
  // Runs `action` once the tutorial is over, which may be at once.
  void CheckTutorial(Action action);
  void MailStart();
  void NoticePop();
  void CheckAlertImage();
  bool IsGalleryAlert() const;
  bool IsProfileAlert() const;
  void PlayUIAnimation();

  // The menu (lobby_menu.cpp)

  void OnMyInfoBtnClick();
  void OnLikeBtnClick();
  void OnGalleryBtnClick();
  void OnSideStoryBtnClick();
  void OnStoreBtnClick();
  void OnTabjoyBtnClick();
  void OnGameStartBtnClick();
  // `storyNum` counts from 0.
  void OnSideStoryStartBtnClick(int storyNum);
  // Opens the chat screen without loading a chapter. `whenOpen` runs while the screen is still covered.
  void TestGameStartBtnClick(Action whenOpen = {});
  // Flips the ad-free state.
  void TestLobbyAdBtnClick();

  Ref<UiButton> gameStartBtn;
  Ref<UiButton> myInfoBtn;
  Ref<UiButton> likeBtn;
  Ref<UiButton> galleryBtn;
  Ref<UiButton> sideStoryBtn;
  Ref<UiButton> storeBtn;
  Ref<UiButton> adBtn;
  Ref<Image> adBtnImage;
  Sprite adBtnSprite;   // ready
  Sprite adBtnSprite2;  // cooling down
  Ref<SceneObject> lobbyAdAlert;
  Ref<Text> tapjoyText;
  Ref<Text> episodeText;
  Ref<Text> episodeProgressText;
  Ref<Text> episodeStartText;
  // Each red dot may be none.
  Ref<SceneObject> myinfoAlert;
  Ref<SceneObject> sideStoryAlert;
  Ref<SceneObject> galleryAlert;
  Ref<SceneObject> profileAlert;

  Ref<Image> lobbyCharacterImage;
  Ref<SceneObject> faceRootTr;
  Ref<Image> faceImage;
  std::array<Sprite, kOutfitCount> lobbyCharacterSprite;
  std::array<Sprite, kOutfitCount> faceSprite;
  std::array<Vec2, kOutfitCount> bodyRootVec;
  std::array<Vec2, kOutfitCount> faceRootVec;
  std::vector<Ref<SceneObject>> lobbyCollectItem;  // element i shows item kFirstDecorationItem + i
  Ref<RecommendPackagePanel> recommendPack;
  Ref<SceneObject> testChapterPanel;  // may be none; the back key closes it

  // Where the entrance starts, from each one's resting place.
  Vec2 titleBarTargetPos;
  Vec2 bagTargetPos;
  Vec2 startBtnTargetPos;
  float animTime = 1;
  Ease animEase = Ease::OutCubic;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // The flags behind each menu button's red dot.
  static constexpr std::array kBagAlerts{AlertType::memory, AlertType::item, AlertType::buff, AlertType::loveletter};
  static constexpr std::array kProfileAlerts{AlertType::profile1, AlertType::profile2, AlertType::profile3,
                                             AlertType::profile4, AlertType::profile5, AlertType::profile6};
  static constexpr std::array kAlbumAlerts{AlertType::gallery1, AlertType::gallery2, AlertType::gallery3,
                                           AlertType::gallery4, AlertType::gallery5};

  void BindButtons();
  void ShowEpisodeCaption();
  void ShowOutfit(int outfit);
  void OnChapterEnded();
  void OnAdBtnClick();
  Routine SecondCor();

  RowRef<Lobby> lobby;
  int LOBBY_AD_COOLTIME = 0;  // seconds
  int lobbyAdCoolTime = 0;    // seconds left
  Vec2 titleBarPos;
  Vec2 bagPos;
  Vec2 startBtnPos;
};
