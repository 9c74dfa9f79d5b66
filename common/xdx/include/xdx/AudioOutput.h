#pragma once
// Where the core's mix goes. A back-end opens a device, sets the core's mix
// rate to the device's and pulls the mix from its own thread until closed.
// The engine tries its back-ends in order and uses the first that opens.

#include <functional>
#include <memory>
#include <vector>

class AudioCore;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // An AudioResult: AUDIO_OK, or AUDIO_UNKNOWN_ERROR when the device cannot
  // be used. The requested rate is a wish; the device's own rate wins.
  virtual int Open(AudioCore& core, unsigned sampleRate, unsigned bufferFrames) = 0;
  virtual void Close() = 0;
  virtual const char* Name() const = 0;
  // True for the back-end that only pretends to play.
  virtual bool IsSilent() const { return false; }
};

// Opens nothing and mixes nothing: the layer runs, but no sound is heard.
class NullOutput : public AudioOutput {
 public:
  int Open(AudioCore& core, unsigned sampleRate, unsigned bufferFrames) override;
  void Close() override {}
  const char* Name() const override { return "NULL"; }
  bool IsSilent() const override { return true; }
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// The order the engine tries: the SDL back-end, then the null one.
std::vector<AudioOutputFactory> DefaultAudioOutputs();
