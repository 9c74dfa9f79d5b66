#pragma once
// The engine core: voices playing sources, buses that group voices under one
// volume, volume fades and the global volume, mixed into interleaved stereo
// floats. The output back-end calls Mix from its own thread; everything else
// runs on the caller's threads, so one lock serialises the whole core.
// Fades advance with the mixed frames, which keeps a mix reproducible.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "xdx/AudioSource.h"

// Names one voice; 0 names none. Handles are never reused while the core
// lives, so a stale handle stays invalid.
using VoiceHandle = std::uint32_t;

class AudioCore {
 public:
  // Volume that means "the source's own" (full volume).
  static constexpr float kSourceVolume = -1.0f;

  explicit AudioCore(unsigned sampleRate = 44100);
  ~AudioCore();
  AudioCore(const AudioCore&) = delete;
  AudioCore& operator=(const AudioCore&) = delete;

  // The mix rate; the back-end sets the device's rate before mixing starts.
  void SetSampleRate(unsigned rate);
  unsigned SampleRate() const;

  // Plays a source, directly or on a bus (a bus handle, 0 for none). At the
  // voice limit the oldest voice of the same bus makes room, else the oldest.
  VoiceHandle Play(const std::shared_ptr<AudioSource>& source, float volume = kSourceVolume,
                   float pan = 0.0f, bool paused = false, VoiceHandle bus = 0);
  // Starts a bus: a voice without a source whose volume applies to every
  // voice played on it.
  VoiceHandle PlayBus(float volume = kSourceVolume, float pan = 0.0f, bool paused = false);

  bool IsValidVoiceHandle(VoiceHandle voice) const;
  bool GetPause(VoiceHandle voice) const;
  void SetPause(VoiceHandle voice, bool paused);
  // Stopping a bus also stops the voices on it.
  void Stop(VoiceHandle voice);
  void StopAll();

  // Pan from -1 (left) to 1 (right); centre plays both sides at full level.
  void SetPan(VoiceHandle voice, float pan);
  void SetVolume(VoiceHandle voice, float volume);
  float GetVolume(VoiceHandle voice) const;
  void FadeVolume(VoiceHandle voice, float to, double seconds);

  void SetGlobalVolume(float volume);
  float GetGlobalVolume() const;
  void FadeGlobalVolume(float to, double seconds);

  // Voices (not buses) that may play at once.
  void SetMaxActiveVoiceCount(unsigned count);
  unsigned GetActiveVoiceCount() const;

  // Mixes `frames` stereo frames into `stereo`, clipped to [-1, 1]. Voices
  // whose source has ended are dropped.
  void Mix(float* stereo, std::size_t frames);

 private:
  struct Fade {
    float target = 0.0f;
    float step = 0.0f;
    std::size_t remaining = 0;
  };
  struct Voice;

  // The volume for this frame; a running fade moves one frame on.
  static float TakeVolume(float& volume, Fade& fade);

  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  VoiceHandle Start(std::unique_ptr<Voice> voice);
  unsigned SoundCount() const;
  void EndOldestSounds(std::optional<VoiceHandle> bus, unsigned keep);
  void RemoveEnded();
  void StartFade(float& value, Fade& fade, float to, double seconds) const;
  void MixVoice(Voice& voice, float* stereo, std::size_t frames);
  void MixBus(Voice& bus, float* stereo, std::size_t frames);

  mutable std::mutex lock;
  std::vector<std::unique_ptr<Voice>> voices;  // in order of starting
  std::vector<float> busScratch;
  VoiceHandle lastHandle = 0;
  unsigned sampleRate;
  unsigned maxActiveVoices = 16;
  float globalVolume = 1.0f;
  Fade globalFade;
};
