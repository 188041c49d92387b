/*
 * Keeps a catalogue of sounds by id, grouped in categories, and controls the voices that play
 * them. Play and PlayMusic both go through Start, which picks a clip, makes room under the item's
 * instance limit, passes a voice to Voices and returns a weak handle to it. The catalogue, the
 * current music and the play event share one Local<Toolkit>, while Voices holds what is sounding
 * and SoundOutput the device. An id must be in the catalogue before it is played; otherwise the
 * handle comes back empty.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <list>

#include "engine/audio/sound_output.h"
#include "engine/audio/voices.h"
#include "engine/os/random.h"
#include "engine/os/workers.h"
#include "engine/scene/local.h"
#include "engine/storage/assets.h"

inline namespace engine {
namespace {

constexpr std::string_view kMusicPrefix = "bgm_";
constexpr float kCrossFadeSeconds = 1;
// Keeps a skipped scene from piling up one effect.
constexpr int kCatalogueSoundInstances = 4;

struct Toolkit {
  // A list, because voices and entries keep pointers to categories, and a vector would move them
  // as it grows.
  std::list<AudioCategory> categories;
  // Weak, so that remembering the music does not keep a finished voice alive.
  std::weak_ptr<Voice> music;
  Event<const std::string&> onPlayed;
};

struct Entry {
  AudioCategory* category = nullptr;
  std::shared_ptr<AudioItem> item;
};

// Searches the categories in the order they were added; the first match wins when two hold the
// same id.
Entry FindEntry(std::string_view id) {
  for (AudioCategory& category : Local<Toolkit>().categories) {
    for (const auto& item : category.items) {
      if (item->id == id) return {&category, item};
    }
  }
  return {};
}

// Those that are fading out to stop are left out.
std::vector<Voices::Ptr> VoicesOf(std::string_view id) {
  // This is a copy of the voice list, so erasing from it does not touch what is playing, and
  // callers can stop voices while they loop over the result.
  std::vector<Voices::Ptr> voices = Local<Voices>().All();
  std::erase_if(voices, [&](const Voices::Ptr& voice) {
    return !voice->item || voice->item->id != id || voice->state == Voice::State::Stopping;
  });
  return voices;
}

AudioClip PickClip(AudioItem& item) {
  const int count = static_cast<int>(item.clips.size());
  if (count < 2) return count == 1 ? item.clips.front() : AudioClip();
  const bool avoidLast = item.pickMode == PickMode::RandomNotSameTwice && item.lastPick >= 0;
  // The upper bound of Range is exclusive. With 3 clips and a last pick of 2, the step is 1 or 2,
  // which gives 0 or 1 and never 2 again. A negative lastPick means nothing was picked yet, so the
  // whole range is open.
  item.lastPick = avoidLast ? (item.lastPick + Random::Range(1, count)) % count : Random::Range(0, count);
  return item.clips[item.lastPick];
}

PlayingSound Start(std::string_view id, Voice voice) {
  const auto [category, item] = FindEntry(id);
  if (item) voice.clip = PickClip(*item);
  // Covers both an unknown id and an item without clips; past this line `item` is not null.
  if (!voice.clip) return {};
  voice.item = item;
  voice.category = category;
  voice.loop = item->loop;

  // The old music fades out while the new one rises from 0 over the same second. This must happen
  // before Toolkit::music is replaced below, since StopMusic acts on that pointer.
  if (voice.isMusic && Audio::CurrentMusic()) {
    Audio::StopMusic(kCrossFadeSeconds);
    voice.fade = 0;
    voice.fadeSeconds = kCrossFadeSeconds;
  }
  // Comes after the music is stopped: a track that is fading out no longer counts, so restarting
  // the same track under a limit of 1 still cross-fades. Otherwise the first voice in the list is
  // cut without a fade; at a limit of 4 with 4 playing, the new one becomes the fourth. A limit of
  // 0 means no limit.
  if (const auto others = VoicesOf(id); item->maxInstances > 0 && std::ssize(others) >= item->maxInstances) {
    Local<Voices>().Stop(others.front(), 0);
  }
  // Read before the voice is moved away on the next line.
  const bool isMusic = voice.isMusic;
  const std::weak_ptr<Voice> started = Local<Voices>().Start(std::move(voice));
  if (isMusic) Local<Toolkit>().music = started;
  Audio::OnPlayed().Raise(item->id);
  return PlayingSound(started);
}

std::vector<AudioClip> ReadClips(const std::filesystem::path& folder) {
  std::vector<AudioClip> clips;
  std::error_code absent;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, absent)) {
    if (entry.path().extension() != ".ogg") continue;
    if (AudioClip clip = AudioClip::FromFile(entry.path())) {
      clips.push_back(std::move(clip));
    } else {
      // One unreadable file is logged and skipped; the rest still load.
      LogError("{} holds no sound", entry.path().string());
    }
  }
  return clips;
}

void AddToCatalogue(const std::vector<AudioClip>& clips) {
  for (const std::string_view name : {Audio::kMusicCategory, Audio::kSoundCategory}) {
    if (!Audio::FindCategory(name)) Audio::AddCategory(name);
  }
  for (const AudioClip& clip : clips) {
    const std::string id = clip.File().stem().string();
    const bool isMusic = id.starts_with(kMusicPrefix);
    // An id that is already known keeps its item, so loading a folder twice adds nothing. The id
    // is the file name without extension: bgm_town.ogg becomes looping music with one instance,
    // door.ogg a sound with up to four.
    if (Audio::IsValidId(id)) continue;
    Audio::FindCategory(isMusic ? Audio::kMusicCategory : Audio::kSoundCategory)
        ->AddItem({.id = id, .clips = {clip}, .maxInstances = isMusic ? 1 : kCatalogueSoundInstances, .loop = isMusic});
  }
}

void SetAllPaused(bool paused, float fadeSeconds) {
  for (const auto& voice : Local<Voices>().All()) {
    // Voices without a catalogue item are left as they are.
    if (voice->item) Local<Voices>().SetPaused(*voice, paused, fadeSeconds);
  }
}

}  // namespace

AudioItem* AudioCategory::FindItem(std::string_view id) const {
  const auto found = std::ranges::find_if(items, [&](const auto& item) { return item->id == id; });
  return found == items.end() ? nullptr : found->get();
}

AudioItem& AudioCategory::AddItem(AudioItem item) {
  // Each item has its own allocation, so the returned reference stays valid when more items are
  // added.
  return *items.emplace_back(std::make_shared<AudioItem>(std::move(item)));
}

// True for as long as the voice exists, which includes the time it spends fading out.
PlayingSound::operator bool() const { return !voice.expired(); }

std::string PlayingSound::AudioId() const {
  const auto playing = voice.lock();
  return playing ? playing->item->id : "";
}

std::string PlayingSound::CategoryName() const {
  const auto playing = voice.lock();
  return playing ? playing->category->name : "";
}

double PlayingSound::Position() const {
  const auto playing = voice.lock();
  return playing ? playing->position : 0;
}

float PlayingSound::Loudness() const {
  const auto playing = voice.lock();
  return playing ? Local<Voices>().Loudness(*playing) : 0;
}

// Restarts the voice only while it still exists; a handle to a finished sound does nothing.
void PlayingSound::Play() const {
  if (const auto playing = voice.lock()) Local<Voices>().Restart(*playing);
}

void PlayingSound::Stop(float fadeOut) const {
  if (const auto playing = voice.lock()) Local<Voices>().Stop(playing, fadeOut);
}

void PlayingSound::OnCompletelyPlayed(const Owner& owner, std::function<void(PlayingSound)> action) const {
  // A later call replaces the earlier action. If the voice is already gone, the action is dropped
  // without being run.
  if (const auto playing = voice.lock()) playing->onCompletelyPlayed = Tie(owner, std::move(action));
}

void Audio::LoadCatalogue(std::string_view folder, const Owner& owner, Action done) {
  // Opening the device takes a moment, which is better spent now than at the first sound.
  Local<SoundOutput>();
  // The files are read on a worker under the engine's ownership, so the catalogue is filled even
  // if the caller goes away meanwhile. Only `done` depends on the owner.
  ComputeOnWorker([path = AssetPath(folder)] { return ReadClips(path); }, Owner::Engine(),
                  [owner, done = std::move(done)](const std::vector<AudioClip>& clips) {
                    AddToCatalogue(clips);
                    if (owner.Exists()) Call(done);
                  });
}

// Reads the files on the calling thread, so the sounds can be played as soon as this returns.
void Audio::LoadCatalogue(std::string_view folder) {
  Local<SoundOutput>();
  AddToCatalogue(ReadClips(AssetPath(folder)));
}

AudioCategory* Audio::FindCategory(std::string_view name) {
  auto& categories = Local<Toolkit>().categories;
  const auto found = std::ranges::find(categories, name, &AudioCategory::name);
  return found == categories.end() ? nullptr : &*found;
}

AudioCategory& Audio::AddCategory(std::string_view name, float volume) {
  AudioCategory* category = FindCategory(name);
  // A category that exists keeps its items and only takes the new volume.
  if (!category) category = &Local<Toolkit>().categories.emplace_back(std::string(name));
  category->volume = volume;
  return *category;
}

bool Audio::IsValidId(std::string_view id) { return FindEntry(id).item != nullptr; }

void Audio::RemoveItem(std::string_view id) {
  // The entry holds its own shared pointer, as do voices already playing the item, so these can
  // finish after it has left the catalogue.
  if (const Entry entry = FindEntry(id); entry.item) std::erase(entry.category->items, entry.item);
}

PlayingSound Audio::Play(std::string_view id, float volume) { return Start(id, {.volume = volume}); }

PlayingSound Audio::PlayMusic(std::string_view id, float volume, float delay, float startTime) {
  return Start(id, {.volume = volume, .isMusic = true, .delay = delay, .position = std::max(startTime, 0.0f)});
}

PlayingSound Audio::CurrentMusic() {
  const auto music = Local<Toolkit>().music.lock();
  // Music that is fading out counts as none, so a track started during that fade begins without a
  // cross-fade.
  return music && music->state != Voice::State::Stopping ? PlayingSound(music) : PlayingSound();
}

int Audio::PlayingCount(std::string_view id) { return static_cast<int>(VoicesOf(id).size()); }

// When no music was started or it has ended, the handle is empty and nothing happens.
void Audio::StopMusic(float fadeOut) { PlayingSound(Local<Toolkit>().music).Stop(fadeOut); }

void Audio::Stop(std::string_view id, float fadeOut) {
  for (const auto& voice : VoicesOf(id)) Local<Voices>().Stop(voice, fadeOut);
}

void Audio::StopCategory(std::string_view name, float fadeOut) {
  // Unlike Stop by id, this also reaches voices that are already fading out, so they are stopped
  // again with the fade given here.
  for (const auto& voice : Local<Voices>().All()) {
    if (voice->category && voice->category->name == name) Local<Voices>().Stop(voice, fadeOut);
  }
}

void Audio::PauseAll(float fadeOut) { SetAllPaused(true, fadeOut); }
void Audio::UnpauseAll(float fadeIn) { SetAllPaused(false, fadeIn); }
void Audio::SetSoundMuted(bool muted) { Local<Voices>().soundMuted = muted; }
bool Audio::IsSoundMuted() { return Local<Voices>().soundMuted; }

AudioConfiguration Audio::Configuration() { return Local<SoundOutput>().Configuration(); }
void Audio::Reset(const AudioConfiguration& configuration) { Local<SoundOutput>().Reset(configuration); }
Event<bool>& Audio::OnConfigurationChanged() { return Local<SoundOutput>().onConfigurationChanged; }
Event<const std::string&>& Audio::OnPlayed() { return Local<Toolkit>().onPlayed; }

}  // namespace engine
