/*
 * Picks the picture by language, steps the loading dots with a routine, and turns the hourglass
 * with an endless tween.
 */
#include "framework/title/title_widgets.h"

#include "data/save/data_manager.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qirn::ui::Title {

void TitleImage::OnEnable() { image->SetSprite(DataManager::Ins()->LanguageSetting() == Languages::KOR ? kor : eng); }

void LoadingText::SetEnable(bool myEnable) {
  SetActive(myEnable);
  ShowDots(0);
  myEnable ? DoBegin() : DoEnd();
}

void LoadingText::DoBegin() {
  // Stops the loop that may still be running, or two routines would write the same text.
  DoEnd();
  dots = StartRoutine(DoUpdateLoadingText());
}

Routine LoadingText::DoUpdateLoadingText() {
  constexpr size_t kMostDots = 3;
  // The count runs 0, 1, 2, 3 and then 1 again, since 3 % 3 + 1 is 1.
  for (size_t count = 0;; count = count % kMostDots + 1) {
    ShowDots(count);
    co_await Seconds(LoadingTextUpdateDelay);
  }
}

void LoadingText::ShowDots(size_t count) {
  loadingText->SetText(fmt::format(LoadingStatusString, std::string(count, '.')));
}

void SandGlass::Begin() {
  SceneObject& glass = icon->Object();
  // Ending the old turn puts the angle back to 0, so the relative one starts upright.
  tween::Kill(glass);
  if (!IsActive()) return;
  tween::Rotate(glass, 360, 1)
      .SetRelative()
      .SetEase(Ease::InOutCubic)
      .SetLoops(Tween::kForever)
      .OnKill(glass, [&glass] { glass.SetRotation(0); });
}

void SandGlass::End() {
  tween::Kill(icon->Object(), true);
  SetActive(false);
}

}  // namespace qirn::ui::Title
