/*
 * Keeps the playing sounds on engine time and makes the device follow. On each frame `Advance`
 * moves a voice's delay, fade and position, then drops it, completes it or hands it to `Steer`,
 * which writes gain and pause to its stream. The end is judged by the voice's own position, so it
 * comes without a device too.
 */
#include "engine/audio/voices.h"

#include "engine/audio/clip_stream.h"
#include "engine/audio/sound_output.h"
#include "engine/engine.h"
#include "engine/os/time.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

bool IsHeld(const Voice& voice) { return voice.state != Voice::State::Playing && voice.fade == 0; }

void Fade(Voice& voice, float seconds) {
  // A frame of 0.1 s in a fade of 2 s is a step of 0.05; with no fade the step is the whole way.
  const float step = voice.fadeSeconds > 0 ? seconds / voice.fadeSeconds : 1;
  voice.fade = std::clamp(voice.fade + (voice.state == Voice::State::Playing ? step : -step), 0.0f, 1.0f);
}

void Pass(Voice& voice, float seconds) {
  if (IsHeld(voice)) return;
  if (voice.delay > 0 && voice.state == Voice::State::Playing) {
    voice.delay -= seconds;
    return;
  }
  Fade(voice, seconds);
  // A voice paused or stopped during its delay only fades; the delay stands still.
  if (voice.delay <= 0) voice.position += seconds;
  // At 10.03 s in a clip of 10 s this gives 0.03, so a loop does not reach its end in `Advance`.
  if (voice.loop) voice.position = std::fmod(voice.position, voice.clip.Length());
}

void Silence(Voice& voice) {
  if (const auto stream = std::exchange(voice.stream, nullptr)) stream->stopped = true;
}

}  // namespace

Voices::Voices() : output(Local<SoundOutput>()) { Engine::Current().onFrame.Add(this, &Voices::Advance); }

Voices::Ptr Voices::Start(Voice voice) {
  const Ptr started = voices.emplace_back(std::make_shared<Voice>(std::move(voice)));
  Steer(*started);
  return started;
}

void Voices::Restart(Voice& voice) {
  Silence(voice);
  voice.state = Voice::State::Playing;
  voice.delay = voice.position = 0;
  voice.fade = 1;
  Steer(voice);
}

void Voices::Stop(const Ptr& voice, float fadeOut) {
  const bool wasStopping = std::exchange(voice->state, Voice::State::Stopping) == Voice::State::Stopping;
  // A second stop can only hasten the fade: 1 s after 3 s gives 1 s, but 5 s after 3 s leaves 3 s.
  voice->fadeSeconds = wasStopping ? std::min(voice->fadeSeconds, fadeOut) : fadeOut;
  // `Advance` lets the fade run and calls again with 0.
  if (fadeOut > 0 && voice->fade > 0) return;
  Silence(*voice);
  std::erase(voices, voice);
}

void Voices::SetPaused(Voice& voice, bool paused, float fadeSeconds) {
  // A voice that is stopping matches neither case, so unpausing cannot revive it.
  if (voice.state != (paused ? Voice::State::Playing : Voice::State::Paused)) return;
  voice.state = paused ? Voice::State::Paused : Voice::State::Playing;
  voice.fadeSeconds = fadeSeconds;
  // Zero seconds change nothing in a real fade, but without one this jumps to the end at once.
  Fade(voice, 0);
  Steer(voice);
}

float Voices::Loudness(const Voice& voice) const {
  if (voice.delay > 0 || (soundMuted && voice.item && !voice.isMusic)) return 0;
  const float setting = voice.item ? voice.item->volume * voice.category->volume : 1;
  // Clamped before the fade, so a product of 1.5 halfway through a fade gives 0.5, not 0.75.
  return std::clamp(voice.volume * setting, 0.0f, 1.0f) * voice.fade;
}

void Voices::Advance() {
  std::vector<Ptr> completed;
  // `All` gives a copy, so the list may shrink during the loop.
  for (const Ptr& voice : All()) {
    Pass(*voice, Time::RealDelta());
    const bool atEnd = voice->position >= voice->clip.Length();
    if (voice->state == Voice::State::Stopping && (atEnd || voice->fade == 0)) {
      Stop(voice, 0);
    } else if (atEnd) {
      // The device is a little behind, so its stream is left to run out.
      std::erase(voices, voice);
      completed.push_back(voice);
    } else {
      Steer(*voice);
    }
  }
  for (Ptr& voice : completed) {
    const PlayingSound sound(voice);
    const auto action = std::move(voice->onCompletelyPlayed);
    // Lets go of the voice before the call, so that this loop does not keep it alive during the
    // action.
    voice.reset();
    Guarded("a sound's completion", [&] { Call(action, sound); });
  }
}

void Voices::Steer(Voice& voice) {
  if (!output.IsOpen() || voice.delay > 0) return;
  const bool isNew = !voice.stream;
  // Starting at the voice's position lets a sound that began without a device join in at the right
  // place.
  if (isNew) voice.stream = StreamClip(voice.clip, voice.position, voice.loop);
  voice.stream->gain = Loudness(voice);
  voice.stream->paused = IsHeld(voice);
  // Comes last, so that the device's thread finds gain and pause already set.
  if (isNew) output.Play(voice.stream);
}

}  // namespace engine
