/*
 * Mixes short generated sounds and compares the output buffer with values worked out by hand.
 * Sounds are played as voices, either directly or on a bus; samples are scaled by the voice, its
 * pan, its bus and the global volume, and the sum is clipped. The tests move time on by calling
 * Mix, so fades, pauses and the end of a voice can be checked at exact frames. Handles then tell
 * whether a voice still lives.
 */
#include <gtest/gtest.h>

#include "xdx/AudioCore.h"

namespace {

// A source of `frames` stereo frames: left i/1000, right -i/1000.
std::shared_ptr<AudioSource> Counting(std::size_t frames, unsigned rate = 44100) {
  std::vector<float> samples(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<float>(i) / 1000.0f;
    samples[2 * i + 1] = -static_cast<float>(i) / 1000.0f;
  }
  auto source = std::make_shared<WavSource>();
  source->SetFrames(std::move(samples), rate);
  return source;
}

std::shared_ptr<AudioSource> Constant(std::size_t frames, float value, unsigned rate = 44100) {
  auto source = std::make_shared<WavSource>();
  source->SetFrames(std::vector<float>(2 * frames, value), rate);
  return source;
}

std::vector<float> MixFrames(AudioCore& core, std::size_t frames) {
  // The filler lies far outside the clipped range, so a sample that Mix failed to write stands
  // out.
  std::vector<float> out(2 * frames, 99.0f);
  core.Mix(out.data(), frames);
  return out;
}

}  // namespace

TEST(AudioCore, VoiceVolumePanAndBusVolumeScaleEachSample) {
  struct Case {
    const char* name;
    float voiceVolume;
    float pan;
    float busVolume;
    float leftGain;
    float rightGain;
  };
  // Panning leaves the near side at full gain and takes from the far side: at 0.5 to the right,
  // the left keeps 1 - 0.5 = 0.5, so frame 4 gives 0.002 left and -0.004 right.
  const Case cases[] = {
      {"full, centre", 1.0f, 0.0f, 1.0f, 1.0f, 1.0f},
      {"half voice", 0.5f, 0.0f, 1.0f, 0.5f, 0.5f},
      {"half bus", 1.0f, 0.0f, 0.5f, 0.5f, 0.5f},
      {"hard left", 1.0f, -1.0f, 1.0f, 1.0f, 0.0f},
      {"half right", 1.0f, 0.5f, 1.0f, 0.5f, 1.0f},
      {"source's own", AudioCore::kSourceVolume, 0.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioCore core(44100);
    const VoiceHandle bus = core.PlayBus(c.busVolume);
    core.Play(Counting(8), c.voiceVolume, c.pan, false, bus);
    const std::vector<float> out = MixFrames(core, 8);
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_FLOAT_EQ(out[2 * i], i / 1000.0f * c.leftGain) << i;
      EXPECT_FLOAT_EQ(out[2 * i + 1], -(i / 1000.0f) * c.rightGain) << i;
    }
  }
}

TEST(AudioCore, VoicesAddUpAndTheSumIsClipped) {
  AudioCore core(44100);
  core.Play(Constant(4, 0.75f));
  core.Play(Constant(2, 0.5f));
  const std::vector<float> out = MixFrames(core, 4);
  // While both play, 0.75 + 0.5 = 1.25 is cut to 1.0; after two frames the second voice has ended
  // and 0.75 remains.
  EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 0.75f, 0.75f, 0.75f, 0.75f}));
}

TEST(AudioCore, FinishedVoicesGoAndTheRestOfTheBufferIsSilent) {
  AudioCore core(44100);
  const VoiceHandle voice = core.Play(Counting(3));
  EXPECT_TRUE(core.IsValidVoiceHandle(voice));
  const std::vector<float> out = MixFrames(core, 5);
  EXPECT_EQ(out, (std::vector<float>{0.0f, -0.0f, 0.001f, -0.001f, 0.002f, -0.002f, 0, 0, 0, 0}));
  EXPECT_FALSE(core.IsValidVoiceHandle(voice));
  // A source that ends exactly with the buffer also goes with that mix.
  const VoiceHandle exact = core.Play(Counting(4));
  MixFrames(core, 4);
  EXPECT_FALSE(core.IsValidVoiceHandle(exact));
  EXPECT_FALSE(core.IsValidVoiceHandle(0));
}

TEST(AudioCore, PausedVoicesKeepTheirPlace) {
  AudioCore core(44100);
  const VoiceHandle voice = core.Play(Counting(10), 1.0f, 0.0f, true);
  EXPECT_TRUE(core.GetPause(voice));
  EXPECT_EQ(MixFrames(core, 2), std::vector<float>(4, 0.0f));
  core.SetPause(voice, false);
  // Index 2 is the left side of the second frame: 0.001 shows that playing began at frame 0, not
  // after the two silent ones.
  EXPECT_FLOAT_EQ(MixFrames(core, 2)[2], 0.001f);
  EXPECT_TRUE(core.IsValidVoiceHandle(voice));
}

TEST(AudioCore, FadesMoveOneStepPerFrameAndStopAtTheTarget) {
  AudioCore core(1000);  // one frame per millisecond
  const VoiceHandle bus = core.PlayBus();
  core.Play(Constant(10, 0.5f, 1000), 1.0f, 0.0f, false, bus);
  // Going from 1.0 to 0.0 in 4 ms takes four frames of 0.25 each. The first frame still has the
  // old volume, giving 0.5 * 1, then 0.5 * 0.75 and so on.
  core.FadeVolume(bus, 0.0f, 0.004);
  std::vector<float> out = MixFrames(core, 6);
  const float expected[] = {0.5f, 0.375f, 0.25f, 0.125f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
  EXPECT_FLOAT_EQ(core.GetVolume(bus), 0.0f);

  // The bus has to be back at full volume, or the global fade would be multiplied by 0. That fade
  // drops 0.25 a frame: 0.5, 0.375, 0.25.
  core.SetVolume(bus, 1.0f);
  core.FadeGlobalVolume(0.5f, 0.002);
  out = MixFrames(core, 3);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[2], 0.375f);
  EXPECT_FLOAT_EQ(out[4], 0.25f);
  EXPECT_FLOAT_EQ(core.GetGlobalVolume(), 0.5f);

  // A fade of no time sets the volume at once.
  core.FadeGlobalVolume(1.0f, 0.0);
  EXPECT_FLOAT_EQ(core.GetGlobalVolume(), 1.0f);
}

TEST(AudioCore, SourcesAtAnotherRateAreResampled) {
  AudioCore core(44100);
  core.Play(Counting(4, 22050));
  const std::vector<float> out = MixFrames(core, 8);
  // Each output frame moves half a source frame, so every second one lies midway between two
  // neighbours. The last lies between 0.003 and the silence after the end, hence 0.0015.
  const float expected[] = {0.0f, 0.0005f, 0.001f, 0.0015f, 0.002f, 0.0025f, 0.003f, 0.0015f};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * i], expected[i], 1e-7) << i;
}

TEST(AudioCore, AtTheLimitTheOldestVoiceOfTheSameBusMakesRoom) {
  AudioCore core(44100);
  core.SetMaxActiveVoiceCount(3);
  const VoiceHandle effects = core.PlayBus();
  const VoiceHandle music = core.PlayBus();
  const VoiceHandle song = core.Play(Constant(100, 0.1f), 1.0f, 0.0f, false, music);
  const VoiceHandle shot1 = core.Play(Constant(100, 0.1f), 1.0f, 0.0f, false, effects);
  const VoiceHandle shot2 = core.Play(Constant(100, 0.1f), 1.0f, 0.0f, false, effects);
  // The song is older, but shot1 is the oldest on the effects bus and goes instead.
  const VoiceHandle shot3 = core.Play(Constant(100, 0.1f), 1.0f, 0.0f, false, effects);
  EXPECT_TRUE(core.IsValidVoiceHandle(song));
  EXPECT_FALSE(core.IsValidVoiceHandle(shot1));
  EXPECT_TRUE(core.IsValidVoiceHandle(shot2));
  EXPECT_TRUE(core.IsValidVoiceHandle(shot3));
  // A sound whose bus plays nothing yet ends the oldest of all.
  const VoiceHandle direct = core.Play(Constant(100, 0.1f));
  EXPECT_FALSE(core.IsValidVoiceHandle(song));
  EXPECT_TRUE(core.IsValidVoiceHandle(direct));
  EXPECT_TRUE(core.IsValidVoiceHandle(effects));
  EXPECT_TRUE(core.IsValidVoiceHandle(music));
  // The three are shot2, shot3 and direct; the two buses do not count.
  EXPECT_EQ(core.GetActiveVoiceCount(), 3u);
  core.SetMaxActiveVoiceCount(1);
  // Lowering the limit ends the oldest voices at once, so the newest remains.
  EXPECT_EQ(core.GetActiveVoiceCount(), 1u);
  EXPECT_TRUE(core.IsValidVoiceHandle(direct));
}

TEST(AudioCore, StoppingABusStopsItsVoicesAndHandlesAreNotReused) {
  AudioCore core(44100);
  const VoiceHandle bus = core.PlayBus();
  const VoiceHandle onBus = core.Play(Constant(100, 0.1f), 1.0f, 0.0f, false, bus);
  const VoiceHandle direct = core.Play(Constant(100, 0.1f));
  core.Stop(bus);
  EXPECT_FALSE(core.IsValidVoiceHandle(bus));
  EXPECT_FALSE(core.IsValidVoiceHandle(onBus));
  EXPECT_TRUE(core.IsValidVoiceHandle(direct));
  // Played after the stop, so that a freed handle would turn up again here if handles were reused.
  const VoiceHandle later = core.Play(Constant(100, 0.1f));
  EXPECT_NE(later, bus);
  EXPECT_NE(later, onBus);
  core.StopAll();
  EXPECT_EQ(core.GetActiveVoiceCount(), 0u);
}
