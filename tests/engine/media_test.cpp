/*
 * Drives the engine's sound and video against real files that ffmpeg renders for each test. The
 * fixture starts the engine on those files with a manual clock, and Pass steps it frame by frame,
 * so what a test sees after a given time can be set against clips of half a second. The mixer and
 * the decoder are also tried on their own, with samples and pixels read straight from them.
 */
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_stream.h"
#include "engine/os/main_queue.h"
#include "engine/storage/files.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;

// An engine whose assets are a tone of half a second under several names.
class Media : public test::EngineTest {
 protected:
  Media() {
    std::filesystem::create_directories(folder / "Sounds");
    Render("-f lavfi -i sine=d=0.5:r=22050 -c:a libvorbis", "Sounds/efm_a.ogg");
    for (const char* copy : {"Sounds/bgm_a.ogg", "Sounds/bgm_b.ogg"})
      copy_file(folder / "Sounds/efm_a.ogg", folder / copy);
    // Any engine that the base class made is closed first, as the new one works on the same folder
    // but reads its assets from there.
    engine.reset();
    engine.emplace(EngineOptions{.display = {.headless = true},
                                 .dataFolder = folder / "data",
                                 .assetsFolder = folder.Path(),
                                 .manualClock = true});
    Audio::LoadCatalogue("Sounds", Owner::Engine(), nullptr);
    engine->Step();
  }

  // A fatal assertion needs a function that returns void, so it cannot stand in the constructor
  // itself. It leaves Render alone: a failure during construction keeps the test body from
  // running, but one under RenderVideo lets the body go on.
  void Render(std::string_view recipe, std::string_view file) {
    const std::string command =
        fmt::format("ffmpeg -nostdin -loglevel error {} '{}'", recipe, (folder / file).string());
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  void RenderVideo() { Render("-f lavfi -i color=red:s=34x20:d=0.5 -f lavfi -i sine=d=0.5 -c:v mpeg4", "red.mp4"); }

  // Rounds up to whole frames, so about the asked time or slightly more goes by.
  void Pass(float seconds) {
    for (float time = 0; time < seconds; time += Engine::kFrameSeconds) engine->Step();
  }
};

// Takes the highest sample, not the largest magnitude, and needs a span that is not empty.
float Peak(std::span<const float> samples) { return std::ranges::max(samples); }

TEST_F(Media, MusicLoopsCrossFadesAndFollowsItsCategory) {
  const PlayingSound first = Audio::PlayMusic("bgm_a");
  // Two seconds are four times the clip's length, so only looping can keep the music alive this
  // long.
  Pass(2);
  EXPECT_FALSE(Audio::PlayMusic("absent"));
  EXPECT_EQ(Audio::CurrentMusic(), first);
  EXPECT_EQ(first.CategoryName(), Audio::kMusicCategory);

  const PlayingSound second = Audio::PlayMusic("bgm_b");
  Pass(0.5f);
  // Half a second into the change both stand near 0.5, and by 1.1 seconds the old handle is false,
  // so the fade takes about a second.
  EXPECT_NEAR(first.Loudness(), 0.5, 0.05);
  EXPECT_NEAR(second.Loudness(), 0.5, 0.05);
  Pass(0.6f);
  EXPECT_FALSE(first);
  Audio::FindCategory(Audio::kMusicCategory)->volume = 0.25f;
  Audio::SetSoundMuted(true);
  EXPECT_EQ(second.Loudness(), 0.25f);
  EXPECT_EQ(Audio::Play("efm_a").Loudness(), 0);

  // Music that fades out stops being current at once, while its handle stays true. Asking for the
  // same id meanwhile starts a new sound and does not take the old one back.
  Audio::StopMusic(1);
  EXPECT_FALSE(Audio::CurrentMusic());
  EXPECT_NE(Audio::PlayMusic("bgm_b"), second);
  EXPECT_TRUE(second);
}

TEST_F(Media, OnlyASoundThatPlaysOutCompletes) {
  Audio::FindCategory(Audio::kSoundCategory)->FindItem("efm_a")->maxInstances = 2;
  std::vector<PlayingSound> sounds;
  std::vector<PlayingSound> completed;
  // With two instances allowed, the third Play pushes out the oldest, which then never reports
  // completion.
  for (int i = 0; i < 3; ++i) {
    sounds.push_back(Audio::Play("efm_a"));
    sounds.back().OnCompletelyPlayed(Owner::Engine(), [&](PlayingSound sound) { completed.push_back(sound); });
  }
  EXPECT_FALSE(sounds[0]);
  // The fade of five seconds outlasts the clip, so this sound can run out while it is stopping,
  // and that must not count as completed.
  sounds[1].Stop(5);
  Audio::RemoveItem("efm_a");
  // During two paused seconds the last sound makes no headway. The half second after UnpauseAll is
  // enough for its rest, although its item has left the catalogue.
  Audio::PauseAll(0.1f);
  Pass(2);
  EXPECT_TRUE(sounds[2]);
  Audio::UnpauseAll();
  Pass(0.5f);
  EXPECT_THAT(completed, ElementsAre(sounds[2]));
}

TEST_F(Media, AGroupCanAvoidPickingTheSameClipTwice) {
  const AudioClip clip = AudioClip::Resource("Sounds/efm_a");
  const AudioItem& group = Audio::AddCategory("Steps").AddItem(
      {.id = "step", .clips = {clip, clip, clip}, .pickMode = PickMode::RandomNotSameTwice});
  // Picks are told apart by index, as the three clips are the same. A free choice among three
  // would pass one round with a chance of 2/3, and 49 in a row about twice in a billion.
  for (int i = 0; i < 50; ++i) {
    const int last = group.lastPick;
    Audio::Play("step");
    ASSERT_NE(group.lastPick, last);
  }
}

TEST_F(Media, ASourceStopsWithItsObject) {
  auto& source = Scene::Root().AddChild("Title").Add<AudioSource>();
  source.SetClip(AudioClip::Resource("Sounds/bgm_a"));
  source.SetLoop(true);
  source.Play();
  Pass(1);
  EXPECT_TRUE(source.IsPlaying());
  source.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Media, TheMixerStreamsAClipAtItsOwnSpeedAndGain) {
  // The sine source of ffmpeg has an amplitude of 1/8.
  constexpr float kTonePeak = 0.125f;
  SoundMixer mixer;
  std::vector<float> tenth(kSampleRate / 10 * kChannelCount);
  // The buffer is reused, so the result is the peak of the last tenth of a second alone. Four
  // blocks end at 0.4 seconds, inside the tone, and three more at 0.7, past its end at 0.5.
  const auto peakAfter = [&](int blocks) {
    while (blocks-- > 0) mixer.Mix(tenth);
    return Peak(tenth);
  };
  const AudioClip clip = AudioClip::Resource("Sounds/efm_a");
  mixer.Add(StreamClip(clip, 0, false));
  EXPECT_NEAR(peakAfter(4), kTonePeak, 0.02);
  EXPECT_EQ(peakAfter(3), 0);

  const auto looping = StreamClip(clip, 0.25, true);
  looping->gain = 0.5f;
  mixer.Add(looping);
  EXPECT_NEAR(peakAfter(20), kTonePeak / 2, 0.01);
  looping->stopped = true;
  EXPECT_EQ(peakAfter(2), 0);
  // The mixer has let go of the stopped stream, which leaves this pointer as its one owner.
  EXPECT_EQ(looping.use_count(), 1);
}

TEST_F(Media, AVideoDecodesToPicturesAndSound) {
  RenderVideo();
  const auto sound = std::make_shared<QueuedSound>();
  VideoDecoder decoder(folder / "red.mp4", sound);
  MainQueue::Current()->WaitForWork();
  const auto rgba = decoder.TakePicture(0).value().rgba;
  // 34 x 20 pixels of four bytes make 2720, so the rows carry no padding. The check is fatal
  // because the next one reads the last four bytes.
  ASSERT_EQ(rgba.size(), 34u * 20 * 4);
  EXPECT_THAT(std::vector(rgba.end() - 4, rgba.end()),
              ElementsAre(testing::Gt(240), testing::Lt(15), testing::Lt(15), 255));
  std::vector<float> samples(8192);
  sound->Read(samples);
  EXPECT_GT(Peak(samples), 0.05f);
}

TEST_F(Media, AVideoRaisesItsEventsInOrder) {
  RenderVideo();
  auto& player = Scene::Root().AddChild("Video").Add<VideoPlayer>();
  std::vector<std::string> events;
  player.onPrepared.Add(&player, &VideoPlayer::Play);
  player.onStarted.Add(player, [&] { events.push_back("started"); });
  // The first end, at about 0.5 seconds, turns looping off from inside the event. At 0.8 the
  // second and last pass is running, which raises one more end but no second "started".
  player.onLoopPointReached.Add(player, [&] {
    events.push_back("end");
    player.SetLooping(false);
  });
  player.onError.Add(player, [&](const std::string&) { events.push_back("error"); });

  player.SetClip(VideoClip::Resource("red"));
  player.SetLooping(true);
  player.Prepare();
  Pass(0.8f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.Picture().Size(), Vec2(34, 20));
  Pass(1);
  EXPECT_FALSE(player.IsPlaying());

  WriteFileAtomically(folder / "broken.mp4", "no video");
  player.SetUrl(folder / "broken.mp4");
  player.Play();
  Pass(0.1f);
  EXPECT_THAT(events, ElementsAre("started", "end", "end", "error"));
}

}  // namespace
