// The three small parts of the title screen: its picture, the "Loading" text and the hourglass.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

inline namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qirn::ui::Title {

class TitleImage : public Component {
 public:
  Ref<Image> image;
  Sprite kor;
  Sprite eng;  // for every other language

 protected:
  void OnEnable() override;
};

class LoadingText : public Component {
 public:
  static constexpr const char* LoadingStatusString = "Loading{0}";
  static constexpr float LoadingTextUpdateDelay = 0.5f;

  Ref<Text> loadingText;

  void SetEnable(bool myEnable);
  // Starts and stops the dots.
  void DoBegin();
  void DoEnd() { dots.Stop(); }

 private:
  Routine DoUpdateLoadingText();
  void ShowDots(size_t count);

  RoutineHandle dots;
};

class SandGlass : public Component {
 public:
  Ref<Image> icon;

  void Begin();
  // Hides it for the rest of the run.
  void End();
};

}  // namespace qirn::ui::Title
