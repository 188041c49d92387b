/*
 * Fetches the picture bundles and serves sprites from them. A download runs from the size query
 * through the player's consent to `OnDownloadEnded`, with `isFetching` set all the while and a
 * routine drawing the progress frame by frame. `SetSprite` looks in the cache first; otherwise
 * `LoadSprite` fills it and the waiting image takes the picture from there.
 */
#include "online/assets/addressable_manager.h"

#include <cmath>

#include "core/format.h"
#include "core/util.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "online/online_screens.h"
#include "services/bundles/bundle_store.h"

namespace {

constexpr char kBundleFolder[] = "Bundles";

}  // namespace

// Defined here because the header just declares `BundleStore`, and the unique_ptr needs the whole
// type to delete it.
AddressableManager::AddressableManager() = default;
AddressableManager::~AddressableManager() = default;

void AddressableManager::OnCreate() {
  bundles = std::make_unique<services::BundleStore>(Engine::Current().Options().dataFolder / kBundleFolder, assetLabel);
}

std::string AddressableManager::SizeText(double bytes) {
  // Rounded once, as whole hundredths, so that a carry reaches the megabytes: 1.999 becomes 200
  // and prints as 2.00mb, 5.05 becomes 505 and prints as 5.05mb.
  const long long hundredths = std::llround(Util::ConvertSize(bytes, Util::SizeUnit::MB) * 100);
  return Format("{0:n0}.{1:00}mb", hundredths / 100, hundredths % 100);
}

void AddressableManager::DownloadStartAsync() {
  if (std::exchange(isFetching, true)) return;
  bundles->QuerySize(this, [this](std::optional<std::int64_t> size) {
    // An empty optional, from a failed query, is not greater than 0, so it falls through together
    // with a size of 0. While the player is being asked, `isFetching` stays set.
    if (size > 0) {
      downloadSize = *size;
      return CreateCheckDownPopup(*size);
    }
    isFetching = false;
    if (size) isComplete = true;
    // A later pass of the start-up sequence already has its pictures.
    if (!isComplete) OfferRetry();
  });
}

void AddressableManager::CreateCheckDownPopup(std::int64_t size) {
  online_screens::ConfirmDownload(SizeText(static_cast<double>(size)), Tie(this, &AddressableManager::DownloadBundle));
}

void AddressableManager::DownloadBundle() {
  if (percentRoutine) return;
  percentRoutine = StartRoutine(PercentCor());
  bundles->Download(this, Tie(this, &AddressableManager::OnDownloadEnded));
}

// Never ends by itself; `OnDownloadEnded` stops it and draws the progress a last time.
Routine AddressableManager::PercentCor() {
  while (true) {
    ShowProgress();
    co_await NextFrame();
  }
}

void AddressableManager::ShowProgress() {
  downloadPercent = bundles->Progress();
  const auto total = static_cast<float>(downloadSize);
  online_screens::ShowDownloadProgress(downloadPercent,
                                       fmt::format("Downloading {}% ({} / {})", std::lround(downloadPercent * 100),
                                                   SizeText(downloadPercent * total), SizeText(total)));
}

void AddressableManager::OnDownloadEnded(bool succeeded) {
  percentRoutine.Stop();
  isFetching = false;
  ShowProgress();
  // On the first pass the panel stays for the tables, whose check takes it away.
  if (!succeeded || isComplete) online_screens::CloseDownloadPanel();
  if (!succeeded) return OfferRetry();
  // Set after the panel check above, which needs to know whether an earlier pass had finished.
  isComplete = true;
}

// From the size query on, as the server may have published other bundles meanwhile.
void AddressableManager::OfferRetry() {
  online_screens::OfferDownloadRetry(Tie(this, &AddressableManager::DownloadStartAsync));
}

void AddressableManager::SetSprite(const std::string& sprite, Ref<Image> image, Action endCallback) {
  // Done for cached pictures too, so that an older load still running cannot replace them.
  std::erase_if(awaited, [&](const auto& wish) { return !wish.first || wish.first == image; });
  if (const auto cached = loadSpriteDictionary.find(sprite); cached != loadSpriteDictionary.end()) {
    image->SetSprite(cached->second);
    return Call(endCallback);
  }
  awaited.emplace_back(image, sprite);
  LoadSprite(sprite, Tie(image, [=, this] {
               // If the image has asked for Bg/b since, its wish for Bg/a is gone: the picture is
               // left alone, but the callback still runs. A failed load sets an empty sprite.
               if (std::erase(awaited, std::pair(image, sprite)) > 0) {
                 const auto loaded = loadSpriteDictionary.find(sprite);
                 image->SetSprite(loaded != loadSpriteDictionary.end() ? loaded->second : Sprite());
               }
               Call(endCallback);
             }));
}

void AddressableManager::SetHeadSprite(const std::string& sprite, Ref<Image> image, Action endCallback) {
  SetSprite("Head/" + sprite, std::move(image), std::move(endCallback));
}

void AddressableManager::SetBodySprite(const std::string& sprite, Ref<Image> image, Action endCallback) {
  SetSprite("Body/" + sprite, std::move(image), std::move(endCallback));
}

void AddressableManager::SetBgSprite(const std::string& sprite, Ref<Image> image, Action endCallback) {
  SetSprite("Bg/" + sprite, std::move(image), std::move(endCallback));
}

void AddressableManager::LoadSprite(const std::string& sprite, Action endcallback) {
  Sprite::Load(sprite, bundles->SourceOf(sprite + ".png"), this, [this, sprite, endcallback](Sprite loaded) {
    if (loaded) {
      // Two loads of one address may overlap; the first to arrive stays in the cache.
      loadSpriteDictionary.try_emplace(sprite, std::move(loaded));
    } else {
      LogWarning("The picture {} is not in the bundles", sprite);
    }
    Call(endcallback);
  });
}

void AddressableManager::ClearBundle() { bundles->Clear(); }

void AddressableManager::CheckCatalog(Action endcallback) {
  bundles->QuerySize(this, [endcallback](std::optional<std::int64_t> size) {
    // A size of 0 counts as success, since the test is whether there is a size, not how large it
    // is.
    if (size) Call(endcallback);
  });
}
