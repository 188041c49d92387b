// What the album's windows and cells share.
#pragma once

#include <string>

#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"

// The values of a Gallery row's `galleryType`.
enum class GalleryCellViewType : int { achievement = 0, history = 1, animation = 2 };

namespace album {

// The parts of one picture's cell.
struct ContentInfo {
  Ref<qirn::UIExtension::Button> button;  // its text is the caption
  Ref<Image> image;
  Ref<Image> empty_Image;  // the thumbnail, over `image`
  Ref<Image> lock_Image;

  // Shows the lock or leaves the pictures to the caller; true for an entry that is unlocked.
  bool ShowLockState(const Gallery& entry, int titleId) const;
};

inline GalleryCellViewType KindOf(const Gallery& entry) { return static_cast<GalleryCellViewType>(entry.galleryType); }
std::string NumberText(int number);
// Its hint once the story has revealed that, otherwise `unknown`.
std::string LockedTitle(const Gallery& entry, std::string_view unknown);
// Scaled so that its shorter side is `targetSize`, then by `myRatio`.
Vec2 ResizeImage(Vec2 originalSize, float targetSize, float myRatio);

void OpenWindow(qirn::ui::TabUIComponent& window, const Ref<Image>& bg);
void CloseWindow(qirn::ui::TabUIComponent& window);

}  // namespace album
