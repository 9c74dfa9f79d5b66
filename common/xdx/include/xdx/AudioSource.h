#pragma once
// Sounds the engine can play, decoded by libsndfile (WAV, Ogg, FLAC and
// whatever else the installed library reads). A whole-file source decodes
// everything when loaded and can be played any number of times at once; a
// streamed source reads the file while it plays, so long music costs little
// memory. Both hand the mixer interleaved stereo floats at the file's rate.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One playing pass through a source.
class SourceReader {
 public:
  virtual ~SourceReader() = default;
  // Writes up to `frames` stereo frames; fewer means the sound has ended.
  virtual std::size_t Read(float* stereo, std::size_t frames) = 0;
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // An AudioResult: AUDIO_OK, or why the file cannot be played.
  virtual int Load(const std::string& file) = 0;
  virtual unsigned SampleRate() const = 0;
  // A fresh pass from the start; never null after a successful Load.
  virtual std::unique_ptr<SourceReader> Open() const = 0;
};

// The whole file decoded into memory.
class WavSource : public AudioSource {
 public:
  int Load(const std::string& file) override;
  unsigned SampleRate() const override { return sampleRate; }
  std::unique_ptr<SourceReader> Open() const override;
  // Builds a source from frames already in memory (interleaved stereo).
  void SetFrames(std::vector<float> stereo, unsigned rate);

 private:
  std::shared_ptr<const std::vector<float>> frames;
  unsigned sampleRate = 0;
};

// The file read while it plays.
class WavStream : public AudioSource {
 public:
  int Load(const std::string& file) override;
  unsigned SampleRate() const override { return sampleRate; }
  std::unique_ptr<SourceReader> Open() const override;

 private:
  std::string fileName;
  unsigned sampleRate = 0;
};
