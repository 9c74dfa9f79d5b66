#include <gtest/gtest.h>

#include <memory>

#include "AudioTestSupport.h"
#include "common/addons/LoggingTestSupport.h"
#include "xdx/SplashSequence.h"

TEST(SplashPicture, ThePngFormIsTriedFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> candidates;
  };
  const std::string longName(300, 'a');
  const Case cases[] = {
      {"Screens/avictory.bmp", {"Screens/avictory.png", "Screens/avictory.bmp"}},
      {"Screens/COVER.BMP", {"Screens/COVER.png", "Screens/COVER.BMP"}},
      {"Screens/cover.png", {"Screens/cover.png.png", "Screens/cover.png"}},
      {"Screens/cover", {"Screens/cover.png", "Screens/cover"}},
      {"old.bmp/cover", {"old.bmp/cover.png", "old.bmp/cover"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplashPictureCandidates(c.name), c.candidates) << c.name;
  EXPECT_TRUE(SplashPictureCandidates(nullptr).empty());
  EXPECT_EQ(SplashPictureCandidates(longName.c_str())[1].size(), kSplashPictureNameLimit);
}

namespace {

class SplashSequenceTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetLogFilePath(LogDestination::ErrorLog, (folder / "error.log").string());
    SetLogFilePath(LogDestination::EngineLog, (folder / "engine.log").string());
    sound = WriteSound(folder / "cover.wav", Ramp(441000), 2, 44100);
    audio.Initialize(owner.Owner());
  }

  RecordingOwner owner;
  SoundSoLoud audio{44100, 3, 16, false};
  std::string sound;
};

}  // namespace

TEST_F(SplashSequenceTest, WithoutSoundTheFirstPaintAsksForTheTimer) {
  SplashSequence timed(nullptr, &audio, 2000);
  EXPECT_TRUE(timed.OnPaint());
  EXPECT_FALSE(timed.OnPaint());
  EXPECT_EQ(timed.Delay(), 2000);
  EXPECT_TRUE(timed.OnDestroy());

  SplashSequence untimed(nullptr, &audio, 0);
  EXPECT_FALSE(untimed.OnPaint());
}

TEST_F(SplashSequenceTest, TheSoundPlaysOnceAndStopsWithoutANotice) {
  SplashSequence splash(sound.c_str(), &audio, 2000);
  EXPECT_FALSE(splash.OnPaint());
  const VoiceHandle voice = splash.Voice();
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_FALSE(splash.OnPaint());
  EXPECT_EQ(splash.Voice(), voice);
  EXPECT_FALSE(splash.OnDestroy());
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_TRUE(owner.WaitFor(1, std::chrono::milliseconds(200)).empty());
}

// The end-of-battle screen is made from a name its caller builds and drops
// before the first paint: the splash plays the name it was given.
TEST_F(SplashSequenceTest, TheSoundNameNeedNotOutliveTheCaller) {
  auto name = std::make_unique<std::string>(sound);
  SplashSequence splash(name->c_str(), &audio, 2000);
  name->assign(name->size(), 'x');
  name.reset();
  EXPECT_FALSE(splash.OnPaint());
  ASSERT_NE(splash.Voice(), 0u);
  EXPECT_TRUE(audio.IsPlaying(splash.Voice()));
  EXPECT_FALSE(splash.OnDestroy());
}

// Without its sound no end notice comes, so the timer must close the splash.
TEST_F(SplashSequenceTest, ASoundThatCannotPlayIsLoggedAndFallsBackToTheTimer) {
  const std::string missing = (folder / "Media" / "cover.wav").string();
  SplashSequence splash(missing.c_str(), &audio, 2000);
  EXPECT_TRUE(splash.OnPaint());
  EXPECT_EQ(splash.Voice(), 0u);
  const std::string errors = ReadFile(folder / "error.log");
  EXPECT_NE(errors.find("[ERROR ID 100] ("), std::string::npos) << errors;
  EXPECT_NE(errors.find("SplashSoLoud::OnPaint()) File not found: " + missing + "\n"), std::string::npos) << errors;
  EXPECT_NE(ReadFile(folder / "engine.log").find("File not found: " + missing), std::string::npos);
}
