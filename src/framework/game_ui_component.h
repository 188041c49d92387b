// The hub of the game screen. It holds the one instance of every window and the story screen in use (lobby or chat),
// runs the back key, pauses the story behind windows, and offers the services that screens share.
#pragma once

#include <vector>

#include "core/mono_singleton.h"
#include "data/tables/row_enums.h"
#include "engine/graphics/color.h"
#include "engine/graphics/sprite.h"
#include "engine/motion/tween.h"
#include "online/cloud/mail_data.h"

class AccountLinkPopup;
class AttendancePanel;
class EpisodeTitleUIComponent;
class GalleryInfoUI;
class GalleryListUIComponent;
class ItemInfoUIComponent;
class LikeUIComponent;
class LobbyUIComponent;
class MailUIComponent;
class MyInfoUIComponent;
class ProfileInfoUIComponent;
class SideStoryUIComponent;
class StoreProductPopupNoticeUI;
class TitleBarUI;

namespace qirn::UIExtension {
class HistoryDescriptionUIComponent;
}  // namespace qirn::UIExtension

namespace qirn::ui {

class AchievementInfoUI;
class ChatUIComponent;
class CreditUIComponent;
class Dream2UIComponent;
class EndingCreditUIComponent;
class EndUIComponent;
class GalleryUIComponent;
class ImagePopoverUIComponent;
class SettingUIComponent;
class StoreUIComponent;

enum class UIType : int { Lobby = 0, Chat = 1 };

class GameUIComponent : public MonoSingleton<GameUIComponent> {
 public:
  // Unlike other singletons, the hub is also found while it is inactive behind the title screen.
  static Ref<GameUIComponent> Ins();

  // Life cycle

  // Sets every window up; only the first call acts.
  void InitTabUI();
  // Prepares the game screen for a chapter whose tables have just been loaded.
  void InitChatUI();
  // Closes every window and destroys the story screen.
  void DespawnAllUI();
  // Hides the episode title, the picture popover, the shop and the item dialog at once.
  void ClearUI();
  UIType CurrentUIType() const { return uiType; }
  void SetCurrentUIType(UIType type);
  // Starts the second and minute ticks anew, as after `StopAllRoutines`.
  void StartTicks();
  void DoInitBgm();
  void DoShowBannerSpace();

  // The back key and the story player

  // One press closes exactly one thing.
  void OnEscClick();
  // Pauses (false) or resumes (true) the story player. Does nothing in the lobby.
  void OnFocusChanged(bool focused);
  // Resumes the story after a popup, unless a window or another popup still holds it paused.
  void OnPopupClosed();
  // Whether a popup, or a window that resumes the story itself when it closes, is showing.
  bool IsStoryHeld() const;
  // Fades out, runs `callback`, goes back to the lobby and fades in.
  void OnLobbyBtnClick(Action callback = {});
  void OnLobbyPopupBtnClick();
  void DoShowGameExitWindow(bool isChat);

  // The title bar

  void OnMailBtnClick();
  void OnProfileBtnClick();
  void OnSettingBtnClick();
  void OnStoreBtnClick();
  void UpdateTicketUI(bool isAni);
  void UpdateGemUI(bool isAni);
  void UpdateUI();

  // Services

  // Tells the player what they lack and where to get it. `price` and `itemIndex` only matter for an item.
  void NotEnoughMoney(PriceType type, int price = 0, int itemIndex = 0);
  // The ticket or gem prompt, with its button leading to `storeTab` of the shop.
  void ShowCurrencyShortage(PriceType currency, int storeTab);
  // Leaves the shop and the affection window for the bag.
  void GoToBag(ItemType tab);
  // Pays out the lobby's rewarded video.
  void OnLobbyAdBtnClick();
  // An expired mail is removed from the cloud instead.
  void AddMailData(const MailData& data);
  bool IsMailDataExist(const MailData& data) const;
  void UpdateLikeUI();
  void OpenServiceURL();
  void OpenPrivacyURL();

  // Layout

  // These size a picture whose anchors are one point. `SetSize` covers the screen, `SetLetterBoxSize` suits a 9:16
  // illustration, `SetWidthSize` fills the height and at least the width.
  void SetSize(Ref<Image> image);
  void SetLetterBoxSize(Ref<Image> image);
  void SetWidthSize(Ref<Image> image);
  void UpdateSafeAreaController(float bottomPadding);
  // The last of those, for a panel that is made or shown later.
  float BannerPadding() const { return bannerPadding; }
  void UpdateBannerSpace();
  // Slides `target` in from the left (1) or out to it (-1).
  void SwitchTab(SceneObject& target, int moveDirection, Action endCallback = {});

  // Layers, from back to front. Each fills the screen; see hub_layout.h.
  Ref<SceneObject> lobbyParent;
  Ref<SceneObject> chatParent;
  Ref<SceneObject> cardParent;
  Ref<SceneObject> pageParent;
  Ref<SceneObject> titleBarParent;
  Ref<SceneObject> windowParent;
  Ref<SceneObject> dialogParent;
  Ref<SceneObject> coverParent;

  // At most one of these two exists.
  Ref<LobbyUIComponent> lobbyUIComponent;
  Ref<ChatUIComponent> chatUIComponent;

  Ref<GalleryListUIComponent> galleryListUIComponent;
  Ref<MyInfoUIComponent> myinfoUIComponent;
  Ref<GalleryUIComponent> galleryUIComponent;
  Ref<ProfileInfoUIComponent> profileInfoUIComponent;
  Ref<ItemInfoUIComponent> itemInfoUIComponent;
  Ref<SideStoryUIComponent> sideStoryUIComponent;
  Ref<LikeUIComponent> likeUIComponent;
  Ref<AccountLinkPopup> accountLinkUIComponent;
  Ref<EpisodeTitleUIComponent> episodeTitleUIComponent;
  Ref<ImagePopoverUIComponent> imagePopoverUIComponent;
  Ref<MailUIComponent> mailUIComponent;
  Ref<AttendancePanel> attendancePanel;
  Ref<SettingUIComponent> settingUIComponent;
  Ref<StoreUIComponent> storeUIComponent;
  Ref<CreditUIComponent> creditUIComponent;
  Ref<GalleryInfoUI> galleryInfoUI;
  Ref<AchievementInfoUI> achievementInfoUI;
  Ref<UIExtension::HistoryDescriptionUIComponent> historyDescriptionUIComponent;
  Ref<StoreProductPopupNoticeUI> storeProductPopupNoticeUI;
  Ref<EndUIComponent> endUIComponent;
  Ref<Dream2UIComponent> dream2UIComponent;
  Ref<EndingCreditUIComponent> endCreditUIComponent;
  Ref<TitleBarUI> titleBarUI;

  bool interactable = false;  // false while a screen change is under way
  bool autoSaveEnabled = false;
  bool m_focused = false;  // false while a window or popup holds the story paused
  std::vector<MailData> mailDatas;
  // The reward icons of the ad removal and of packages; set once the atlases are there, by `InitTabUI`.
  Sprite noAdsSprite;
  Sprite packageSprite;
  Color heartFullColor;

  // For a scene that adds screens of its own: asked after the hub's windows, and true when it took the back key.
  std::function<bool()> extraBackKeyStep;

  Event<> OnLobbyBtnClickEvent;
  // Both are cleared at every chapter load.
  Event<> SecondEvent;
  Event<> MinuteEvent;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  void Initialize();
  void DoInitChatUI();
  void DoInitChatData();
  void DoInitUI();
  void DoInitBgImage();
  Routine DoBeginShowBannerSpace();
  void CalcGalleryCnt();
  void ReturnToLobby();
  bool SaveProgress();

  void Init();
  void ClearEvent();
  Routine TimerCor();
  Routine MinuteTimerCor();
  void CheckServerTime();
  void CheckAttendance();

  bool CloseFrontWindow();
  bool IsVnAutoAdvancing() const;

  UIType uiType = UIType::Lobby;
  bool isInitTabUi = false;
  RoutineHandle timeCor;
  RoutineHandle minuteTimeCor;
  Sequence _tabUISwitchingSequence2;
  float bannerPadding = 0;
};

}  // namespace qirn::ui
