// The title screen. Each time it is shown it runs the start-up sequence (version, terms, downloads, sign-in, the
// player's data, the chapter), and then waits for the tap that leads into the game.
#pragma once

#include <vector>

#include "core/mono_singleton.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer.h"

inline namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class AgreeToTermsPopup;
class BundleDownloadPanel;
class SelectLanguagePopup;
class SignInButton;

namespace qirn::ui {

namespace Title {
class LoadingText;
class SandGlass;
}  // namespace Title

class LoadingUIComponent : public Component, public PointerHandler {
 public:
  static constexpr const char* kMagnifierState = "Start2";

  // Active or not. Throws when the scene has no title.
  static Ref<LoadingUIComponent> Ins();

  Ref<Image> titleImage;
  Ref<Text> continueText;  // its parent is the message box
  Ref<Text> soundText;
  Ref<Title::SandGlass> loadingIcon;
  Ref<Animator> magnifierIcon;
  Ref<Title::LoadingText> loadingText;
  std::vector<Sprite> signInIconSprite;  // by SignType
  Ref<SceneObject> signInBtnObj;
  std::vector<Ref<SignInButton>> signinBtns;
  Ref<SceneObject> popupParent;
  Ref<SelectLanguagePopup> selectLanguagePopup;
  Template bundleDownloadPanelPrefab;
  Template agreeToTermsPopupPrefab;
  Ref<BundleDownloadPanel> downloadPanel;
  Ref<AgreeToTermsPopup> agreeToTermsPopup;
  bool isChangeLanguage = false;  // the next pass keeps the player's data as it is

  // Makes the title refuse taps until a pass completes.
  void Init() { interactable = false; }
  bool IsInteractable() const { return interactable; }
  void OnActivate();
  void OnDisActivate() { SetActive(false); }

  void Ready() { DoSetNextDescription(); }
  void DoSetNextDescription();
  void DoSetLoadingText(bool myEnable);
  void DoSetEnableMessageBox(bool myEnable);
  void DoOnEndStartAnimnation() { DoSetLoadingDescription(); }
  void DoSetLoadingDescription();
  void DoInitUI();

  void CreateSignInBtn();
  // They stay hidden until the tables are in: a sign-in before that would upload a record without its defaults.
  void ShowSignInButtons(bool areWanted);
  // Hides the sign-in buttons for a few seconds, while a sign-in is under way.
  void LoginBtnClick();
  void CreateAgreeToTermsPopup();
  // The current panel or a new one, which the caller stores in `downloadPanel`.
  Ref<BundleDownloadPanel> GetDownloadBundlePanel();

  void OnPointerClick(const Pointer& pointer) override;

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  // The sequence (start_up_sequence.cpp)
  Routine IntroBgmCor();
  Routine LoadingFlowCor();
  void PrepareNewRecord();
  Routine SignInAndLoadPlayerCor();
  void LoadPlayerData(Action failCallback);
  Routine LoadChapterCor();
  Routine DownloadAgainCor();
  void OnInitializeComplete();

  bool interactable = false;
  float waitTime = 0;     // seconds until the sign-in buttons are refreshed again
  bool onceInit = false;  // the settings, options and cell templates are set up
  bool isLogin = false;   // the start has been reported to analytics
};

}  // namespace qirn::ui
