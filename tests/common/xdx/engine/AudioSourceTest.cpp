/*
 * Writes small sound files, loads them and reads the frames back. WavSource and WavStream are held
 * to the same frames for the same file, given out in stereo whatever the file's channel count.
 * Load comes first; Open then hands out a reader that starts at the beginning and is read until it
 * returns 0 frames.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "common/addons/LoggingTestSupport.h"
#include "xdx/AudioSource.h"
#include "xdx/SLException.h"

namespace {

std::vector<float> ReadAll(const AudioSource& source) {
  std::vector<float> all;
  // Read counts frames, not floats, so each returned frame adds two values. The last chunk may be
  // short, and only its filled part is copied.
  auto reader = source.Open();
  std::vector<float> chunk(2 * 333);  // not a divisor of the file, to cross chunk edges
  while (std::size_t got = reader->Read(chunk.data(), 333)) all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * got);
  return all;
}

}  // namespace

using AudioSourceTest = LogFixture;

TEST_F(AudioSourceTest, WholeAndStreamedSourcesGiveTheFileFrames) {
  const std::vector<float> samples = Ramp(1000);
  const std::string file = WriteSound(folder / "ramp.wav", samples, 2, 22050);
  WavSource whole;
  WavStream stream;
  ASSERT_EQ(whole.Load(file), AUDIO_OK);
  ASSERT_EQ(stream.Load(file), AUDIO_OK);
  EXPECT_EQ(whole.SampleRate(), 22050u);
  EXPECT_EQ(stream.SampleRate(), 22050u);
  EXPECT_EQ(ReadAll(whole), samples);
  EXPECT_EQ(ReadAll(stream), samples);
  // Each play starts from the beginning.
  EXPECT_EQ(ReadAll(stream), samples);
}

TEST_F(AudioSourceTest, MonoPlaysOnBothSidesAndExtraChannelsAreLeftOut) {
  const std::string mono = WriteSound(folder / "mono.wav", {0.25f, -0.5f}, 1, 44100);
  const std::string quad = WriteSound(folder / "quad.wav", {0.1f, 0.2f, 0.3f, 0.4f}, 4, 44100);
  WavSource source;
  ASSERT_EQ(source.Load(mono), AUDIO_OK);
  EXPECT_EQ(ReadAll(source), (std::vector<float>{0.25f, 0.25f, -0.5f, -0.5f}));
  // The same source is loaded again, so the mono sound must be gone; of the single four-channel
  // frame only the first two values remain.
  ASSERT_EQ(source.Load(quad), AUDIO_OK);
  EXPECT_EQ(ReadAll(source), (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(AudioSourceTest, FlacOggAndMp3AreRead) {
  const std::vector<float> samples = Ramp(4410);
  const std::string flac = WriteSound(folder / "ramp.flac", samples, 2, 44100, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
  const std::string ogg = WriteSound(folder / "ramp.ogg", samples, 2, 44100, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  for (const std::string& file : {flac, ogg}) {
    SCOPED_TRACE(file);
    WavStream source;
    ASSERT_EQ(source.Load(file), AUDIO_OK);
    // Vorbis does not keep samples exactly, so the length is compared and not the content.
    EXPECT_EQ(ReadAll(source).size(), samples.size());
  }
  // MP3 frames pad the sound, so only its rate and some length are certain.
  const std::string mp3 =
      WriteSound(folder / "ramp.mp3", samples, 2, 44100, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
  WavSource source;
  ASSERT_EQ(source.Load(mp3), AUDIO_OK);
  EXPECT_EQ(source.SampleRate(), 44100u);
  EXPECT_GE(ReadAll(source).size(), samples.size() / 2);
}

TEST_F(AudioSourceTest, FilesThatCannotBePlayedAreReported) {
  // The length is given because the text holds zero bytes; taken as a plain C string it would end
  // after five characters.
  WriteFile(folder / "noise.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16));
  WriteFile(folder / "empty.wav", "");
  std::filesystem::create_directories(folder / "folder.wav");
  struct Case {
    const char* name;
    int result;
  };
  // A folder counts as not found, while a file that exists but cannot be decoded counts as failed
  // to load.
  const Case cases[] = {{"missing.wav", AUDIO_FILE_NOT_FOUND},
                        {"folder.wav", AUDIO_FILE_NOT_FOUND},
                        {"noise.wav", AUDIO_FILE_LOAD_FAILED},
                        {"empty.wav", AUDIO_FILE_LOAD_FAILED}};
  const std::vector<float> samples = Ramp(10);
  const std::string good = WriteSound(folder / "good.wav", samples, 2, 44100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavSource whole;
    WavStream stream;
    // A good sound goes in first, so that the failed load below has something to lose.
    ASSERT_EQ(whole.Load(good), AUDIO_OK);
    ASSERT_EQ(stream.Load(good), AUDIO_OK);
    EXPECT_EQ(whole.Load((folder / c.name).string()), c.result);
    EXPECT_EQ(stream.Load((folder / c.name).string()), c.result);
    // A failed load keeps the sound that was there.
    EXPECT_EQ(ReadAll(whole), samples);
    EXPECT_EQ(ReadAll(stream), samples);
  }
}
