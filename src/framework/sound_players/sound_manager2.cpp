/*
 * Plays music and effects through toolkit categories whose items are made from clips on demand.
 * The static methods share one `PlayerState`, which `OnCreate` readies by making both categories
 * and the list of counted sounds. `PlayMusic` and `PlaySound` look for the item, add it if it is
 * missing and then start it, whereas the methods that only add do nothing until their category
 * exists. Effects go through `PlayCounted`, which stops the oldest sound when too many are
 * running.
 */
#include "framework/sound_players/sound_manager2.h"

#include <deque>

#include "core/define.h"
#include "engine/scene/local.h"

namespace qirn::media {
namespace {

struct PlayerState {
  AudioCategory* musicCategory = nullptr;
  AudioCategory* soundCategory = nullptr;
  float musicVolume = 0.5f;
  float soundVolume = 1;
  int instanceLimit = 0;
  int totalLimit = 5;
  std::optional<std::deque<PlayingSound>> counted;  // oldest first; none until the player's object exists
};

PlayerState& State() { return Local<PlayerState>(); }

AudioCategory& MusicCategory() {
  PlayerState& state = State();
  if (!state.musicCategory) state.musicCategory = &Audio::AddCategory(Audio::kMusicCategory, state.musicVolume);
  return *state.musicCategory;
}

AudioCategory& SoundCategory() {
  PlayerState& state = State();
  if (!state.soundCategory) state.soundCategory = &Audio::AddCategory(Audio::kSoundCategory, state.soundVolume);
  return *state.soundCategory;
}

// Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole name is kept: "ui/tap"
// becomes "tap", and "tap" stays "tap".
std::string ShortName(std::string_view name) { return std::string(name.substr(name.rfind('/') + 1)); }

AudioClip LoadClip(std::string_view name) {
  return name.empty() ? AudioClip() : AudioClip::Resource(fmt::format("{}{}", SoundManager2::SOUND_PATH, name));
}

void AddSoundItem(std::string id, AudioClip clip, SoundManager2::Volume volume, SoundManager2::Limit limit) {
  SoundCategory().AddItem({.id = std::move(id),
                           .clips = {std::move(clip)},
                           .volume = volume.value_or(State().soundVolume),
                           .maxInstances = limit.value_or(State().instanceLimit)});
}

// Whether the category has that item, which then gets the volume.
bool Revoice(const AudioCategory& category, std::string_view id, SoundManager2::Volume volume) {
  AudioItem* item = category.FindItem(id);
  if (item && volume) item->volume = *volume;
  return item != nullptr;
}

void PlayCounted(std::string_view id) {
  const PlayingSound sound = Audio::Play(id);
  PlayerState& state = State();
  // A failed start is not counted, nor is anything before `OnCreate` has run or while the cap is
  // 0.
  if (!sound || !state.counted || state.totalLimit == 0) return;
  if (std::ssize(*state.counted) > state.totalLimit) {
    state.counted->front().Stop();
    state.counted->pop_front();
  }
  state.counted->push_back(sound);
  // A sound that ends takes itself off the list, so it no longer uses up a place under the cap.
  sound.OnCompletelyPlayed(Owner::Engine(), [](const PlayingSound& ended) { std::erase(*State().counted, ended); });
}

}  // namespace

void SoundManager2::OnCreate() {
  MusicCategory();
  SoundCategory();
  State().counted.emplace();
}

void SoundManager2::Init() { AddSound(Define::UI_CLICK_EFM); }
void SoundManager2::Click() { PlaySound(Define::UI_CLICK_EFM); }
void SoundManager2::LimitSoundPlay(int count) { State().instanceLimit = count; }
void SoundManager2::TotalLimitSoundPlay(int count) { State().totalLimit = std::max(count, 0); }

void SoundManager2::MusicVolum(float value) {
  // Kept even when there is no category yet, because `MusicCategory` makes a new one with this
  // volume.
  State().musicVolume = value;
  if (State().musicCategory) State().musicCategory->volume = value;
}

void SoundManager2::SoundVolum(float value) {
  // Besides being the category's volume, this is the default for items added later; items already
  // there keep their own.
  State().soundVolume = value;
  if (State().soundCategory) State().soundCategory->volume = value;
}

void SoundManager2::AddMusic(std::string_view musicName, Volume volume) {
  const AudioClip clip = LoadClip(musicName);
  if (!clip || !State().musicCategory) return;
  MusicCategory().AddItem({.id = ShortName(musicName),
                           .clips = {clip},
                           .volume = volume.value_or(State().soundVolume),
                           .maxInstances = 1,
                           .loop = true});
}

void SoundManager2::AddSound(std::string_view soundName, Volume volume, Limit limitPlayCount) {
  const AudioClip clip = LoadClip(soundName);
  // An item of the same short name is left as it is, so after "a/tap" a call for "b/tap" adds
  // nothing.
  if (!clip || !State().soundCategory || SoundCategory().FindItem(ShortName(soundName))) return;
  AddSoundItem(ShortName(soundName), clip, volume, limitPlayCount);
}

void SoundManager2::AddRandomSoundGroup(std::string_view groupName, const std::vector<std::string>& soundNameList,
                                        Volume groupVolume, Limit groupLimitPlayCount) {
  if (groupName.empty() || !State().soundCategory) return;
  for (const std::string& soundName : soundNameList) {
    const AudioClip clip = LoadClip(soundName);
    if (!clip) continue;
    // The first clip that loads makes the item, and the group's volume and limit count only then.
    // Further clips join it and turn on the random choice. If one of three names fails to load, a
    // new group holds the other two clips.
    if (AudioItem* group = SoundCategory().FindItem(groupName)) {
      group->clips.push_back(clip);
      group->pickMode = PickMode::RandomNotSameTwice;
    } else {
      AddSoundItem(std::string(groupName), clip, groupVolume, groupLimitPlayCount);
    }
  }
}

void SoundManager2::RemoveAudio(std::string_view name) { Audio::RemoveItem(ShortName(name)); }

void SoundManager2::PlayMusic(std::string_view musicName, Volume volume) {
  if (musicName.empty()) return;
  const std::string id = ShortName(musicName);
  // `MusicCategory()` makes the category if need be, and it runs before `AddMusic`, which would
  // otherwise give up. A volume given here is written to the item, so it holds for later plays
  // too.
  if (!Revoice(MusicCategory(), id, volume)) AddMusic(id, volume);
  if (!Audio::IsPlaying(id)) Audio::PlayMusic(id);
}

void SoundManager2::PlaySound(std::string_view soundName, Volume volume) {
  if (soundName.empty()) return;
  const std::string id = ShortName(soundName);
  if (!Revoice(SoundCategory(), id, volume)) AddSound(id, volume);
  PlayCounted(id);
}

void SoundManager2::PlaySound2(std::string_view soundName) {
  if (soundName.empty()) return;
  // Called only for its effect: the category is made if it does not exist yet.
  SoundCategory();
  PlayCounted(soundName);
}

void SoundManager2::PlayRandomSoundGroup(std::string_view groupName, Volume volume) {
  if (State().soundCategory && Revoice(SoundCategory(), groupName, volume)) PlayCounted(groupName);
}

void SoundManager2::StopSound(std::string_view soundName, float fadeOut) { Audio::Stop(ShortName(soundName), fadeOut); }

}  // namespace qirn::media
