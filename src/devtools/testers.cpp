/*
 * Drives fade overlays, a gradient sweep, a group's fade and video playback. The debug-GUI testers
 * keep their state in plain fields, such as the picked fade type or the next clip index, which
 * OnGui reads and changes. The sweep is a routine that OffSet restarts, and the group's fade is a
 * tween that BtnClick restarts. For video, a button picks a file, PlayUrl prepares it and the
 * prepared event starts it.
 */
#include "devtools/testers.h"

#include <nlohmann/json.hpp>

#include "engine/motion/tween.h"
#include "engine/os/time.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/assets.h"
#include "engine/storage/files.h"
#include "online/notices/notice_list.h"

namespace {

constexpr float kRowHeight = 55;
constexpr GuiStyle kGreenLabel{.color = {0, 1, 0, 1}, .size = 32};

const char* NameOf(FadeInOutManager::FADE_TYPE type) {
  using enum FadeInOutManager::FADE_TYPE;
  return type == CLOCK ? "CLOCK" : type == WAVE ? "WAVE" : "NONE";
}

// Only runs the parser, for a debugger to watch.
void TryNoticeFile() {
  // Parsing runs with exceptions off. A missing file gives empty text, which like malformed text
  // gives a discarded value; `contains` is then false and nothing more happens.
  const auto table = nlohmann::json::parse(ReadFile("DB/Notice/setting.json").value_or(""), nullptr, false);
  if (table.contains("datas")) Orvendel::RecommendationGamesLink::NoticeTableJsonFormat::Parse(table["datas"].dump());
}

template <class Item>
const Item& TakeInTurn(const std::vector<Item>& items, size_t& next) {
  // `at` throws on an empty list, so callers check for that first. With three items `next` runs 0,
  // 1, 2, 0.
  const Item& item = items.at(next);
  next = (next + 1) % items.size();
  return item;
}

}  // namespace

void FadeInoutAniTest::OnGui(DebugGui& gui) {
  const float x = dropDownRect.x;
  const float y = dropDownRect.y;
  if (gui.Button({x - 100, y + 200, 200, kRowHeight}, "FadeIN"))
    FadeInOutManager::Ins()->PlayFadeIN(FadeTypeList.at(indexNumber), {}, {});
  if (gui.Button({x + 100, y + 200, 200, kRowHeight}, "FadeOUT")) FadeInOutManager::Ins()->PlayFadeOUT({}, {});
  if (gui.Button({200, 500, 200, kRowHeight}, "json load")) TryNoticeFile();
  DeclareDropDown(gui);
}

void FadeInoutAniTest::DeclareDropDown(DebugGui& gui) {
  const auto [x, y, width, height] = dropDownRect;
  if (gui.Button({x - 100, y, width, kRowHeight}, "")) show = !show;
  if (!show) return gui.Label({x - 95, y, 300, kRowHeight}, NameOf(FadeTypeList.at(indexNumber)), kGreenLabel);

  // The content is at least as tall as the view. Two types need 110, so the height stays 800;
  // scrolling starts at 15 types, which need 825.
  const Vec2 content{width, std::max(height, kRowHeight * static_cast<float>(FadeTypeList.size()))};
  gui.ScrollView({x - 100, y + kRowHeight, width, height}, scrollViewVector, content, [&] {
    gui.Box({0, 0, content.x, content.y});
    for (int i = 0; i < std::ssize(FadeTypeList); ++i) {
      const float top = kRowHeight * static_cast<float>(i);
      if (gui.Button({0, top, content.x, kRowHeight}, "")) {
        indexNumber = i;
        show = false;
      }
      gui.Label({5, top, content.x - 5, kRowHeight}, NameOf(FadeTypeList[i]), kGreenLabel);
    }
  });
}

void EffectTest::OffSet(int target) {
  offsetCor.Stop();
  // The old sweep is stopped first, so that two never write the offset together. For target 1 the
  // gradient jumps to -1 and then climbs.
  if (target == -1 || target == 1) SetOffset(static_cast<float>(-target));
  offsetCor = StartRoutine(OffsetCor(static_cast<float>(target)));
}

Routine EffectTest::OffsetCor(float target) {
  for (;; co_await NextFrame()) {
    if (std::abs(target) != 1) continue;
    const float offset = uIGradient->GetGradient().value().offset;
    // Multiplying by the target lets one test serve both directions: at target -1, an offset of -1
    // gives 1 and ends the sweep. SetOffset clamps, so the end is met exactly.
    if (offset * target >= 1) break;
    SetOffset(offset + target * Time::Delta() * fadeSpeed);
  }
}

void EffectTest::SetOffset(float offset) {
  Gradient gradient = uIGradient->GetGradient().value();
  gradient.offset = std::clamp(offset, -1.0f, 1.0f);
  uIGradient->SetGradient(gradient);
}

void TestSceneManager::BtnClick() {
  // A fade left from an earlier click would go on writing the alpha beside the new one.
  tween::Kill(canvasGroup);
  canvasGroup->SetAlpha(startValue);
  tween::Fade(*canvasGroup, 1, fadeTime).OnComplete(this, [this] { canvasGroup->SetAlpha(0); });
}

namespace qirn::media {

void MovieManager::OnCreate() {
  if (!m_videoPlayer) m_videoPlayer = Object().Get<VideoPlayer>();
  m_videoPlayer->onPrepared.Add(this, &MovieManager::OnPrepareComplete);
}

void MovieManager::PlayUrl(const std::string& _url, bool _loop) {
  // Looping and address are set before Prepare; playback itself begins in OnPrepareComplete.
  m_videoPlayer->SetLooping(_loop);
  m_videoPlayer->SetUrl(_url);
  m_videoPlayer->Prepare();
}

void MovieManager::OnGui(DebugGui& gui) {
  const bool isIdle = !m_videoPlayer->IsPlaying();
  // The button comes first in the condition so that it is still declared while a video plays; only
  // its effect depends on the player being idle.
  if (gui.Button({100, 100, 200, 100}, "Play") && isIdle && !clips.empty())
    PlayClip(TakeInTurn(clips, clips_index), false);
  if (gui.Button({300, 100, 200, 100}, "URL") && isIdle && !mp4_names.empty())
    PlayUrl(AssetPath("Mp4/" + TakeInTurn(mp4_names, stream_index), ".mp4").string(), false);
}

}  // namespace qirn::media
