// The root of the game. It drives the boot until the title screen takes over, then runs the back key and the job queue.
// It also swaps the loaded chapter, and holds the animations that all windows share.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_manager.h"
#include "core/mono_singleton.h"
#include "core/prefabs.h"
#include "core/scene_manager.h"
#include "core/sprite_atlas.h"
#include "engine/motion/ease.h"

inline namespace engine {
class AudioSource;
class CanvasGroup;
class ScrollView;
}  // namespace engine
namespace qirn::ui {
class TabUIComponent;
}
namespace qirn::UIExtension {
class PopupMessage;
}
namespace qirn::global {
enum class EPatchServer : int { LOCAL = 0, STREAMING_ASSET = 1, DEVELOP = 2, TEST = 3, REAL = 4 };
}
class SplashLogoAnimation;

class AppMain : public MonoSingleton<AppMain> {
 public:
  static constexpr const char* TagMainCanvas = Manager::FontManager::kMainCanvasTag;
  static constexpr const char* TagSubCanvas = Manager::FontManager::kSubCanvasTag;
  static constexpr const char* TagNotUpdate = Manager::FontManager::kKeepFontTag;
  static constexpr const char* TagObjectPool = Manager::FontManager::kObjectPoolTag;
  static constexpr const char* TagPopUpRoot = "PopUpRoot";

  // What the addresses of the downloaded pictures begin with.
  static constexpr const char* bgPath = "Bg/";
  static constexpr const char* headPath = "Head/";
  static constexpr const char* bodyPath = "Body/";

  Ref<AudioSource> titleBgm;
  Ref<SceneObject> popupTr;  // the parent of the alert panels
  Ref<SplashLogoAnimation> splashLogoAnimation;
  std::string networkUrl;
  bool isMailId = true;  // the global mails are copied into the mailbox before it is read

  // Each of these is set once in a run and stays set.
  bool isLogoAnimEnd = false;
  bool isInitSoundManager = false;
  bool isDBLoaded = false;  // the common tables

  std::vector<int> chapterNumList;  // the row ids of the loaded chapter, in table order

  Manager::FontManager& FontManager() { return fontManager; }
  Manager::Scene& SceneManager() { return sceneManager; }
  Manager::SpriteAtlas& SpriteAtlas() { return spriteAtlas; }

  // Services (app_main.cpp)

  // Any thread. The job runs on the main thread, in this frame or the next.
  void AddJob(Action newJob);
  // After `time` seconds of game time, and never within the call.
  void DelayedCall(float time, Action action);
  // Goes by the connectivity monitor's last result. When offline it tells the player and runs `failCallback` at once.
  void CheckNetwork(Action endCallback, Action failCallback = {});
  // The same, by fetching `networkUrl`.
  Routine CheckNetworkCor(Action endCallback, Action failCallback);
  bool IsConnectInternet() const;
  qirn::global::EPatchServer GetPatchServer() const { return qirn::global::EPatchServer::TEST; }
  // Loads the common tables unless they are loaded, then sets `isDBLoaded`. A damaged file is first downloaded again.
  void DataBaseManager_CommLoad();

  Sprite GetSprite(std::string_view myRawSpriteName) const { return spriteAtlas.GetSprite(myRawSpriteName); }
  Sprite GetThumbnailSprite(std::string_view myRawSpriteName) const {
    return spriteAtlas.GetThumbnailSprite(myRawSpriteName);
  }
  template <class T>
  Ref<T> GetPrefab(const std::string& myPrefabPath, bool myForceActive) {
    return prefabs.GetPrefab<T>(myPrefabPath, myForceActive);
  }

  // Chapters (chapter_switch.cpp)

  // Opens the first game screen: the chat for a new game, otherwise the lobby.
  void NextChapterStart();
  void DoOnCompleteLoadAtlas();
  // Reloads the progress record from the local save.
  void SetCompleteAndReStart();
  // Moves to a row and loads its chapter. When there is no such chapter the lobby comes back instead.
  void ResetChatDataProc(int id, bool isRemoveSaveData);
  // Loads the chapter of the current row. Without a callback, the game screen then starts on it. A damaged file is
  // first downloaded again, with the player's leave.
  void DoChapterLoad(Action endcallback = {});
  void DoOnCallBackChapterLoad();
  // Tells the player that the story's data is damaged and, once they agree, downloads the tables again and calls
  // `reload`.
  void OfferToMendTables(Action reload);
  void SetChapterNumList();
  // 0 for a row that is not in the loaded chapter.
  int GetCurrentNumIndex(int chatid) const;

  // Pictures (chapter_preload.cpp)

  // The addresses of what the chapter shows from the current row on; unless `isFirstID`, also of the saved stage.
  std::vector<std::string> ChapterPictures(bool isFirstID) const;
  void LoadChapterResources(bool isFirstID) { LoadResources(ChapterPictures(isFirstID)); }
  // One after another. A picture that cannot be loaded is left out of the cache, and the rest still load.
  void LoadResources(std::vector<std::string> idList);
  // `endCallback` runs at once for a cached picture, and also when the picture could not be loaded.
  void LoadResources(const std::string& id, Action endCallback);
  bool IsPreloading() const { return runningPreloads > 0; }

  // Animations (animation_presets.cpp). A new one cuts off the last one on the same target, with its callback.

  // Opening calls back at once; closing does at its end.
  void TabUITweenTest(qirn::ui::TabUIComponent& tab, bool isOpen, Action endCallback = {});
  // Calls back at the end; a closed popup is back in its pool by then.
  void PopupTweenTest(qirn::UIExtension::PopupMessage& target, bool isOpen, Action endCallback = {});
  // Activates the group's object before it opens, and deactivates it after the callback of a close.
  void CanvasGroupFadeTest(CanvasGroup& group, bool isOpen, Action endCallback = {});
  // The panels fade in one after another: growing from nothing, or (2) with a punch.
  void CanvasGroupAnimationTest(const std::vector<Ref<CanvasGroup>>& canvasGroups);
  void CanvasGroupAnimationTest2(const std::vector<Ref<CanvasGroup>>& canvasGroups);
  // Sweeps a list from its end to its top, as soon as it has content.
  void ScrollViewAnimation(Ref<ScrollView> scrollView, float duration);
  void TweenTest(SceneObject& target, Ease ease, float targetScale, float duration);
  void MailImageAnim(SceneObject& mailImage);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  Routine InitSoundCor();
  void DoOnCallBackLoadAudioComplete();
  void DoInitFirstConnet();
  void DoInit();
  void DoOnCallBackCommonDBLoad();
  Routine MendTablesCor(Action reload);
  Action TakeJob();
  Routine LoadResourcesCor(std::vector<std::string> idList);

  std::mutex jobsMutex;
  std::deque<Action> jobs;
  Manager::FontManager fontManager;
  Manager::Scene sceneManager;
  Manager::SpriteAtlas spriteAtlas;
  Manager::Prefabs prefabs;
  int runningPreloads = 0;
};
