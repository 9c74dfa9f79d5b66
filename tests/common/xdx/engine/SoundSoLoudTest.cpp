#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>

#include "AudioTestSupport.h"
#include "common/addons/LoggingTestSupport.h"
#include "xdx/SdlOutput.h"
#include "xdx/SoundSoLoud.h"

namespace {

class FailingOutput : public AudioOutput {
 public:
  int Open(AudioCore&, unsigned, unsigned) override { return AUDIO_UNKNOWN_ERROR; }
  void Close() override {}
  const char* Name() const override { return "failing"; }
};

class SoundSoLoudTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    shortSound = WriteSound(folder / "short.wav", Ramp(441), 2, 44100);   // 10 ms
    longSound = WriteSound(folder / "long.wav", Ramp(441000), 2, 44100);  // 10 s
  }

  // A layer as the game starts it.
  std::unique_ptr<SoundSoLoud> Started() {
    auto audio = std::make_unique<SoundSoLoud>(44100, 3, 16, false);
    audio->Initialize(owner.Owner());
    return audio;
  }

  RecordingOwner owner;
  std::string shortSound;
  std::string longSound;
};

}  // namespace

TEST_F(SoundSoLoudTest, StartsOnTheSdlBackEndWithThreeBusesAtFullVolume) {
  auto audio = Started();
  EXPECT_TRUE(audio->IsRunning());
  EXPECT_FALSE(audio->HasFailed());
  EXPECT_EQ(audio->OutputName(), "SDL2");
  EXPECT_FLOAT_EQ(audio->Core().GetGlobalVolume(), 1.0f);
  // A second start changes nothing.
  audio->Initialize(owner.Owner());
  EXPECT_TRUE(audio->IsRunning());
}

TEST_F(SoundSoLoudTest, AFinishedVoicePostsItsNotifyCode) {
  auto audio = Started();
  const VoiceHandle voice = audio->Play(shortSound, kBusEffects, false, kNotifyEffectEnded);
  ASSERT_NE(voice, 0u);
  const auto posts = owner.WaitFor(1);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].message, 0x3B9u);
  EXPECT_EQ(posts[0].first, 0x8003);
  EXPECT_EQ(posts[0].second, 0);
  EXPECT_FALSE(audio->IsPlaying(voice));
}

TEST_F(SoundSoLoudTest, StoppedVoicesAreReportedUnlessForgotten) {
  auto audio = Started();
  const VoiceHandle forgotten = audio->Play(longSound, kBusMusic, true, kNotifyMusicEnded);
  const VoiceHandle silent = audio->Play(shortSound, kBusEffects, false, 0);
  const VoiceHandle stopped = audio->Play(longSound, kBusBackground, true, kNotifyBackgroundEnded);
  EXPECT_TRUE(audio->IsPlaying(forgotten));
  audio->Stop(forgotten, true);
  audio->Stop(stopped, false);
  EXPECT_FALSE(audio->IsPlaying(stopped));
  ASSERT_TRUE(WaitUntil([&] { return !audio->Core().IsValidVoiceHandle(silent); }));
  const auto posts = owner.WaitFor(2, std::chrono::milliseconds(300));
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].first, kNotifyBackgroundEnded);
}

TEST_F(SoundSoLoudTest, BadFilesAndBusesThrowAndNothingPlays) {
  auto audio = Started();
  try {
    audio->Play((folder / "missing.wav").string(), kBusEffects, false, kNotifyEffectEnded);
    ADD_FAILURE() << "nothing thrown";
  } catch (const SLFileNotFoundException& error) {
    EXPECT_EQ(std::string(error.what()), "File not found: " + (folder / "missing.wav").string());
  }
  WriteFile(folder / "text.wav", "not a sound");
  EXPECT_THROW(audio->Play((folder / "text.wav").string(), kBusMusic, true, kNotifyMusicEnded),
               SLFileCantReadException);
  EXPECT_THROW(audio->Play(shortSound, 3, false, kNotifyEffectEnded), std::out_of_range);
  EXPECT_THROW(audio->FadeBusVolume(3, 0.5f, 0.05), std::out_of_range);
  EXPECT_EQ(audio->Core().GetActiveVoiceCount(), 0u);
}

TEST_F(SoundSoLoudTest, BusAndGlobalFadesReachTheirVolume) {
  auto audio = Started();
  audio->FadeBusVolume(kBusMusic, 0.25f, 0.05);
  audio->FadeGlobalVolume(0.5f, 0.05);
  const VoiceHandle voice = audio->Play(longSound, kBusMusic, true, kNotifyMusicEnded);
  EXPECT_TRUE(WaitUntil([&] { return audio->Core().GetGlobalVolume() == 0.5f; }));
  EXPECT_TRUE(audio->IsPlaying(voice));
}

TEST_F(SoundSoLoudTest, StartingFailuresLeaveTheLayerSilent) {
  {
    ScopedAudioDriver noDevice("no-such-driver");
    auto audio = std::make_unique<SoundSoLoud>(44100, 3, 16, false);
    EXPECT_THROW(audio->Initialize(owner.Owner()), SLNoAudioException);
    EXPECT_TRUE(audio->HasFailed());
    EXPECT_FALSE(audio->IsRunning());
    EXPECT_EQ(audio->Play(shortSound, kBusEffects, false, kNotifyEffectEnded), 0u);
    EXPECT_NO_THROW(audio->Initialize(owner.Owner()));
    EXPECT_FALSE(audio->IsRunning());
  }
  SoundSoLoud noDriver(44100, 3, 16, false, {[] { return std::make_unique<FailingOutput>(); }});
  EXPECT_THROW(noDriver.Initialize(owner.Owner()), SLNoDriverException);
  EXPECT_EQ(noDriver.Play(shortSound, kBusEffects, false, kNotifyEffectEnded), 0u);

  SoundSoLoud noOwner(44100, 3, 16, false);
  EXPECT_THROW(noOwner.Initialize(AudioOwner()), SLNoWindowException);
  EXPECT_TRUE(owner.Posts().empty());
}

TEST_F(SoundSoLoudTest, SdlBackEndReopensTheDeviceAndTheVoicePlaysOn) {
  SetLogFilePath(LogDestination::EngineLog, (folder / "engine.log").string());
  AudioCore core(44100);
  SdlOutput output;
  ASSERT_EQ(output.Open(core, 44100, 1024), AUDIO_OK);
  EXPECT_TRUE(AcceptFormat(output.Format()));
  auto source = std::make_shared<WavStream>();
  ASSERT_EQ(source->Load(longSound), AUDIO_OK);
  const VoiceHandle voice = core.Play(source);
  output.RequestReinit();
  ASSERT_TRUE(WaitUntil([&] { return output.ReinitCount() == 1; }));
  EXPECT_TRUE(core.IsValidVoiceHandle(voice));
  // A new output device is followed; a new microphone is not.
  SDL_Event added{};
  added.adevice.type = SDL_AUDIODEVICEADDED;
  added.adevice.iscapture = 1;
  ASSERT_EQ(SDL_PushEvent(&added), 1);
  added.adevice.iscapture = 0;
  ASSERT_EQ(SDL_PushEvent(&added), 1);
  ASSERT_TRUE(WaitUntil([&] { return output.ReinitCount() == 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(output.ReinitCount(), 2);
  EXPECT_TRUE(core.IsValidVoiceHandle(voice));
  output.Close();
  const std::string log = ReadFile(folder / "engine.log");
  EXPECT_NE(log.find("SDL2 initialization: device=\"(default)\", driver=\"dummy\""), std::string::npos) << log;
  EXPECT_NE(log.find("SDL2 device reinitialization:"), std::string::npos) << log;
  EXPECT_NE(log.find("sampleRate=44100"), std::string::npos) << log;
}
