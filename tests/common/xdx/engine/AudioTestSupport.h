#pragma once
// Helpers for the audio tests: sound files written on the spot with
// libsndfile, an owner that records the notices it is posted, and SDL held
// to its dummy driver so nothing is heard and no device is needed.

#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "xdx/SoundSoLoud.h"

// Writes interleaved samples as a sound file; `format` is a libsndfile format
// such as SF_FORMAT_WAV | SF_FORMAT_PCM_16. Returns the path.
inline std::string WriteSound(const std::filesystem::path& path, const std::vector<float>& samples,
                              int channels, int rate, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return {};
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
  sf_close(file);
  return path.string();
}

// A quiet tone of `frames` stereo frames whose samples are easy to tell apart.
inline std::vector<float> Ramp(std::size_t frames) {
  std::vector<float> samples(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<float>(i % 100) / 256.0f;
    samples[2 * i + 1] = -static_cast<float>(i % 100) / 512.0f;
  }
  return samples;
}

// Records what the audio layer posts, from whatever thread it posts on.
class RecordingOwner {
 public:
  struct Post {
    unsigned message;
    std::intptr_t first;
    std::intptr_t second;
  };

  AudioOwner Owner() {
    return [this](unsigned message, std::intptr_t first, std::intptr_t second) {
      std::lock_guard guard(lock);
      posts.push_back({message, first, second});
    };
  }

  std::vector<Post> Posts() const {
    std::lock_guard guard(lock);
    return posts;
  }

  // Waits until `count` posts arrived or the time is up; returns the posts.
  std::vector<Post> WaitFor(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Posts().size() < count && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Posts();
  }

 private:
  mutable std::mutex lock;
  std::vector<Post> posts;
};

// Picks SDL's audio driver for the life of one test.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~ScopedAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Waits until `done` holds or the time is up; returns its last answer.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}
