/*
 * Shows a line in a thought bubble, large or small. Both forms get their background from
 * BubbleSprite and their words from ShowLine, and can pulse. StartPulse replaces the shared
 * sequence with an empty one and AddBeat inserts into it, so StartPulse has to come first.
 */
#include "story/vn/monolog_popover_ui_component.h"

#include <fmt/core.h>

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/tables/data_base_manager.h"
#include "story/chat/script_text.h"

namespace qirn::ui {
namespace {

constexpr float kBeatSeconds = 0.5f;
constexpr Vec2 kTextUnderPortrait{0, -200};

// "monologue" with kind 2 asks for "monologue2". Where that gives no sprite, "monologue0" stands
// in, for the mini family too.
Sprite BubbleSprite(std::string_view family, int kind) {
  const Sprite sprite = AppMain::Ins()->GetSprite(fmt::format("{}{}", family, kind));
  return sprite ? sprite : AppMain::Ins()->GetSprite("monologue0");
}

}  // namespace

void MonologBubble::Inactivate() {
  // The pulse has no end of its own, so closing the bubble has to stop it.
  animationSequence.Kill();
  SetActive(false);
}

void MonologBubble::ShowLine(int index) { text->SetText(script::WithLineBreaks(ChatLang(index))); }

void MonologBubble::StartPulse() {
  animationSequence.Kill();
  animationSequence = tween::MakeSequence(this);
  animationSequence.SetLoops(Tween::kForever);
}

void MonologBubble::AddBeat(SceneObject& object, float swellAt, float settleAt) {
  // A killed pulse may have stopped halfway through a swell.
  object.SetScale(1);
  animationSequence.Insert(swellAt, tween::Scale(object, animationScaleFactor, kBeatSeconds).SetEase(Ease::InOutCubic));
  animationSequence.Insert(settleAt, tween::Scale(object, 1, kBeatSeconds).SetEase(Ease::InOutCubic));
}

void MonologPopoverUIComponent::Activate(int index) {
  const RowRef<ChatData> row = GetChatData(index);
  const bool hasPortrait = row->thumbnail != 0;
  SetActive(true);
  thumbnailImage->SetActive(hasPortrait);
  if (hasPortrait)
    thumbnailImage->SetSprite(AppMain::Ins()->GetSprite(DataBaseManager::GetSourceList(row->thumbnail)->Image));
  text->SetAlign(hasPortrait ? Anchor::Top : Anchor::Center);
  text->Object().SetAnchoredPosition(hasPortrait ? kTextUnderPortrait : Vec2{});
  backgroundImage->SetSprite(BubbleSprite("monologue", ParseInt(row->value1).value_or(0)));
  ShowLine(index);
  // Has to follow ShowLine, because it measures the text just set.
  if (resizeElementsOnActive) ResizeElements();
  if (!animateOnActive) return;
  StartPulse();
  // The background swells from 0 to 0.5 seconds and settles from 0.75 to 1.25. The portrait does
  // the same a quarter second later, so one round lasts 1.5 seconds.
  AddBeat(backgroundImage->Object(), 0, 0.75f);
  AddBeat(thumbnailImage->Object(), 0.25f, 1);
}

void MonologPopoverUIComponent::ResizeElements() {
  const Vec2 needed = text->Measure(defaultTextRectSize.x);
  const float height = std::max(needed.y, defaultTextRectSize.y);
  text->Object().SetSize({std::min(text->PreferredWidth(), defaultTextRectSize.x), height});
  // With the default sizes, a text of up to 400 high gives a background of 800 by 1000; a taller
  // one adds twice its extra height.
  backgroundImage->Object().SetSize(Vec2{defaultTextRectSize.x, 2 * height + contentSpace} + contentPadding);
}

void MonologMiniPopoverUIComponent::Activate(int index, Vec2 pos, int imageType) {
  // A fade still running from the last showing would work against the reset to 0.
  tween::Kill(canvasGroup);
  canvasGroup->SetAlpha(0);
  SetActive(true);
  tween::Fade(*canvasGroup, 1, duration);

  const bool isSmall = imageType == 0;
  const float side = isSmall ? 300 : 550;
  Object().SetSize({side, side});
  Object().SetLocalPosition(pos);
  backgroundImage->SetSprite(BubbleSprite("minimonologue", imageType));
  text->SetFontSize(isSmall ? 31 : 40);
  ShowLine(index);
  if (!animateOnActive) return;
  StartPulse();
  // Settling begins as the swell ends, so a round takes one second without a rest.
  AddBeat(backgroundImage->Object(), 0, kBeatSeconds);
}

}  // namespace qirn::ui
