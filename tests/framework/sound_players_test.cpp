/*
 * Checks the two sound players against the audio engine, reading back what plays, at which volume
 * and from which position. Time passes only through the waits, so their lengths decide which
 * moment of a track or a fade is examined.
 */
#include "data/save/data_manager.h"
#include "framework/sound_players/global_sound_component.h"
#include "framework/sound_players/sound_manager2.h"
#include "tests/support/engine_test.h"

namespace {

using qirn::media::SoundManager2;
using SoundPlayers = test::EngineTest;

TEST_F(SoundPlayers, ItemsAreMadeOnDemandAndTheOldestSoundGivesWay) {
  Scene::Root().AddChild("Player").Add<SoundManager2>().Object().Wake();
  SoundManager2::PlaySound("Story/efm_bell");
  // The bell and five waves make six sounds, all still playing; the next wave pushes out the bell
  // and leaves six waves.
  for (int i = 0; i < 5; ++i) SoundManager2::PlaySound("efm_wave");
  EXPECT_TRUE(Audio::IsPlaying("efm_bell"));
  SoundManager2::PlaySound("efm_wave");
  EXPECT_FALSE(Audio::IsPlaying("efm_bell"));
  EXPECT_EQ(Audio::PlayingCount("efm_wave"), 6);

  // The unknown name is dropped, so three names give two clips.
  SoundManager2::AddRandomSoundGroup("sea", {"efm_wave", "no such clip", "efm_splash"});
  const AudioItem* group = Audio::FindCategory(Audio::kSoundCategory)->FindItem("sea");
  EXPECT_EQ(group->clips.size(), 2u);
  EXPECT_EQ(group->pickMode, PickMode::RandomNotSameTwice);

  SoundManager2::PlayMusic("bgm_lobby");
  test::Wait(2);
  // Asking for the current track again must not restart it, or the position would be near 0
  // instead of about 2.
  SoundManager2::PlayMusic("bgm_lobby");
  EXPECT_GT(Audio::CurrentMusic().Position(), 1.9);
}

TEST_F(SoundPlayers, ANewTrackIsNotSilencedByTheLastOnesFade) {
  Scene::Root().AddChild("Save").Add<DataManager>();
  const auto player = qirn::util::BuildGlobalSound(Scene::Root());
  player->PlayBackgroundMusic("bgm_lobby", true, true, false);
  test::Wait(1.1f);
  player->StopBackgroundMusic(true, false);
  test::Wait(0.5f);
  EXPECT_EQ(DataManager::Ins()->GetBackgroundMusicHistory(), "");

  player->PlayBackgroundMusic("bgm_dream", true, true, true);
  // Long enough for a leftover fade from the stopped track to silence this one or lower its
  // volume.
  test::Wait(1);
  EXPECT_TRUE(player->backgroundMusicAudioSource->IsPlaying());
  EXPECT_EQ(player->backgroundMusicAudioSource->Volume(), DataManager::Ins()->BackgroundMusicVolume());
  EXPECT_EQ(DataManager::Ins()->GetBackgroundMusicHistory(), "bgm_dream");
}

}  // namespace
