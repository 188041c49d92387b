// Covers and uncovers the whole screen with numbered presets. It does not block input.
#pragma once

#include <array>
#include <vector>

#include "engine/ui/screen_fade.h"

namespace qirn::data {

struct TransitionPresetData {
  float transitionTime = 1;
  Color fadeColor = kBlack;
  std::array<bool, 2> useShader{};  // whether slots 1 and 2 are laid over slot 0
  std::array<FadeSlot, 3> selectedShaders{};
};

}  // namespace qirn::data

namespace qirn::util {

class TransitionComponent : public Component {
 public:
  // Preset ids. Any other id means `kBlackFade`.
  static constexpr int kKeepPreset = -1, kBlackFade = 0, kWhiteFade = 1, kFlash = 2, kIris = 3, kBlinds = 4, kWipe = 5,
                       kDissolve = 6;

  static Ref<TransitionComponent> Ins();

  // Covers the screen. Each of these three returns the length of one fade in seconds.
  float FadeOut(int id, float time, Action onCompleteAction = {});
  // Uncovers it, in the colour that it was covered with.
  float FadeIn(int id, float time, Action onCompleteAction = {});
  float Flash(Action onCompleteAction = {});
  void SetTransitionShader(int id, bool setTransitionColor);
  // From the start of a `FadeOut` to the end of the next `FadeIn`.
  bool IsFadeRunning() const { return IsFadeAlive; }

  Ref<ScreenFade> fadePackTransitionComponent;
  std::vector<data::TransitionPresetData> transitionPresets;

 private:
  bool IsFadeAlive = false;
  int coversStarted = 0;
};

}  // namespace qirn::util
