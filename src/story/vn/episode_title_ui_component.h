// The card that opens an episode: it types a title and a subtitle, holds, lets the story go on and fades.
#pragma once

#include "data/tables/rows.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class EpisodeTitleUIComponent : public Component {
 public:
  // The current row's delay is how long the finished card stays.
  void Show(const Prologue& prologue);

  Ref<CanvasGroup> canvasGroup;
  Ref<Text> episodeText;
  Ref<Text> titleText;
  Ref<Image> backImage;
  Ref<Image> btnImage;  // the plate behind the title

 private:
  Routine ShowCor(Prologue prologue, int rowId, float delay);
  Routine FadeCor(int rowId, float waitTime, float fadeTime);
  Routine UpdateScript(Ref<Text> text, std::string line);
};
