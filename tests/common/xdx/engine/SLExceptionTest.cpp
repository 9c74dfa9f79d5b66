#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "xdx/SLException.h"

TEST(SLException, LoadResultsBecomeTheirExceptions) {
  struct Case {
    int result;
    const char* message;
    int code;
  };
  const Case cases[] = {
      {AUDIO_FILE_NOT_FOUND, "File not found: Media/cover.wav", 100},
      {AUDIO_FILE_LOAD_FAILED, "Can't read file: Media/cover.wav", 107},
      {AUDIO_OUT_OF_MEMORY, "Out of memory!", 200},
      {AUDIO_UNKNOWN_ERROR, "Unknown error!", 800},
      {4, "Unknown error!", 800},
  };
  EXPECT_NO_THROW(ThrowLoadError(AUDIO_OK, "Media/cover.wav"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    try {
      ThrowLoadError(c.result, "Media/cover.wav");
      ADD_FAILURE() << "nothing thrown";
    } catch (const SLException& error) {
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.code, c.code);
    }
  }
}

TEST(SLException, EngineFailuresCarryTheirTextAndCode800) {
  const std::unique_ptr<SLException> failures[] = {
      std::make_unique<SLNoWindowException>(), std::make_unique<SLNoDriverException>(),
      std::make_unique<SLNoAudioException>(), std::make_unique<SLThreadException>()};
  const char* texts[] = {"Can't attach audio engine to the application window!",
                         "Can't find a driver for the audio engine!",
                         "Can't initialize the audio engine -- sounds will not be played.",
                         "Can't create audio engine management thread -- sounds will not play!"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_STREQ(failures[i]->what(), texts[i]);
    EXPECT_EQ(failures[i]->code, 800);
  }
}
