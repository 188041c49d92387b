// Delivers the downloadable pictures: asks before downloading them, shows the progress, and afterwards serves them from
// a cache by address ("Bg/harbour"). It also builds the lobby and the chat screen, of which only one exists at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/graphics/sprite.h"

inline namespace engine {
class Image;
}
namespace services {
class BundleStore;
}

class AddressableManager : public MonoSingleton<AddressableManager> {
 public:
  AddressableManager();
  ~AddressableManager() override;

  std::vector<std::string> assetLabel{"Bg", "Head", "Body"};  // read when the component is created
  bool isComplete = false;                                    // nothing is left to download; never cleared
  float downloadPercent = 0;                                  // from 0 to 1
  std::int64_t downloadSize = 0;                              // bytes
  std::map<std::string, Sprite> loadSpriteDictionary;         // by address; only grows

  // Sets `isComplete`, at once or after a download that the player has agreed to. A failure offers to try again.
  void DownloadStartAsync();
  void CreateCheckDownPopup(std::int64_t size);
  void DownloadBundle();
  // "1,177.38mb"
  static std::string SizeText(double bytes);

  // A cached picture is set within the call. `endCallback` runs once, unless the image is gone by then; a picture that
  // cannot be loaded leaves the image empty.
  void SetSprite(const std::string& sprite, Ref<Image> image, Action endCallback = {});
  void SetHeadSprite(const std::string& sprite, Ref<Image> image, Action endCallback = {});
  void SetBodySprite(const std::string& sprite, Ref<Image> image, Action endCallback = {});
  void SetBgSprite(const std::string& sprite, Ref<Image> image, Action endCallback = {});
  // Loads a picture into the cache. `endcallback` runs on a later frame, also when the picture could not be loaded.
  void LoadSprite(const std::string& sprite, Action endcallback = {});

  void CreateLobbyUI(Action endCallback = {});
  void CreateChatUI(Action endCallback = {});

  // The cache keeps every picture for the run, so there is nothing to prepare or release between chapters.
  void InitAsyncOperationHandles() {}
  void ReleaseAsyncOperationHandles() {}

  // Deletes the downloaded bundles.
  void ClearBundle();
  // Fetches the list of bundles anew; no callback when that fails.
  void CheckCatalog(Action endcallback);

 protected:
  void OnCreate() override;

 private:
  Routine PercentCor();
  void ShowProgress();
  void OnDownloadEnded(bool succeeded);
  void OfferRetry();

  std::unique_ptr<services::BundleStore> bundles;
  RoutineHandle percentRoutine;
  bool isFetching = false;  // from the size query until the download has ended
  // Images that wait for a load. Each has only its latest wish here, so a slow load cannot cover a later picture.
  std::vector<std::pair<Ref<Image>, std::string>> awaited;
};
