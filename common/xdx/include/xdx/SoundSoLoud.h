#pragma once
// The game's audio layer: starts the engine on the first output back-end that
// works, keeps one bus per kind of sound, plays files on them, fades volumes
// and stops voices. A management thread notices finished voices and posts
// their notify code to the owner, which handles it on its own thread.
// Every failure is an SLException; callers log it and go on without sound.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "xdx/AudioCore.h"
#include "xdx/AudioOutput.h"
#include "xdx/SLException.h"

// The message the owner receives when a voice ends, and the notify codes the
// game gives (first message parameter).
constexpr unsigned kAudioNotifyMessage = 0x3B9;
constexpr int kNotifyMusicEnded = 0x8001;
constexpr int kNotifyBackgroundEnded = 0x8002;
constexpr int kNotifyEffectEnded = 0x8003;
constexpr int kNotifySplashEnded = 0x8032;

// The buses as the game uses them.
constexpr unsigned kBusEffects = 0;     // whole files; also the splash sounds
constexpr unsigned kBusBackground = 1;  // streamed
constexpr unsigned kBusMusic = 2;       // streamed

// Posts a message to the owner window (message, first and second parameter).
// Called from the management thread: it must only queue the message.
using AudioOwner = std::function<void(unsigned message, std::intptr_t first, std::intptr_t second)>;

class SoundSoLoud {
 public:
  // Stores the settings; starts nothing. The game passes 44100, 3, 16, false.
  SoundSoLoud(unsigned sampleRate, unsigned busCount, unsigned maxVoices, bool threeD,
              std::vector<AudioOutputFactory> outputs = DefaultAudioOutputs());
  ~SoundSoLoud();
  SoundSoLoud(const SoundSoLoud&) = delete;
  SoundSoLoud& operator=(const SoundSoLoud&) = delete;

  // Starts the engine and the management thread. Throws SLNoWindowException
  // (no owner), SLNoDriverException, SLNoAudioException (only the silent
  // back-end started) or SLThreadException. After a failure the layer stays
  // silent and a later call does nothing.
  void Initialize(AudioOwner owner);

  // Plays a file on a bus and returns its voice; 0 when the engine is not
  // running. Throws the SLException of a file that cannot be loaded and
  // std::out_of_range for a bus that does not exist.
  VoiceHandle Play(const std::string& file, unsigned bus, bool streamed, int notifyCode);
  // Stops a voice; with `forget` its end is not reported to the owner.
  void Stop(VoiceHandle voice, bool forget);
  bool IsPlaying(VoiceHandle voice) const;
  // Throws std::out_of_range for a bus that does not exist.
  void FadeBusVolume(unsigned bus, float volume, double seconds);
  void FadeGlobalVolume(float volume, double seconds);

  bool IsRunning() const { return running; }
  bool HasFailed() const { return failed; }
  // The back-end in use, "" before a successful start.
  std::string OutputName() const;
  // The engine core, for volumes the tests check.
  AudioCore& Core() { return core; }

 private:
  struct PlayingEntry {
    std::shared_ptr<AudioSource> source;
    int notifyCode = 0;
  };

  int LoadSource(const std::string& file, bool streamed, std::shared_ptr<AudioSource>& source);
  void StartOutput();
  void RecordPlaying(VoiceHandle voice, std::shared_ptr<AudioSource> source, int notifyCode);
  void ForgetNotification(VoiceHandle voice);
  void Run();
  void NotifyEndedVoices();
  void StopEverything();

  const unsigned sampleRate;
  const unsigned busCount;
  const unsigned maxVoices;
  const bool threeD;
  std::vector<AudioOutputFactory> outputFactories;

  AudioCore core;
  std::unique_ptr<AudioOutput> output;
  std::vector<VoiceHandle> busVoices;
  std::unordered_map<VoiceHandle, PlayingEntry> playing;
  mutable std::mutex playingLock;
  std::atomic<bool> running{false};
  bool failed = false;
  AudioOwner owner;
  std::thread management;
};
