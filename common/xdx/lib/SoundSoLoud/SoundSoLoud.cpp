/*
 * Plays sound files on mixer buses and tells an owner callback when they end. Initialize opens the
 * first back-end that works, starts one bus voice per bus and then the management thread; until
 * then playback calls do nothing. Play loads a source and notes its voice in the playing map,
 * which the management thread checks at a fixed interval for handles that are no longer valid.
 * That map is shared between threads and guarded by playingLock, while the running flag ends the
 * thread's loop.
 */
#include "xdx/SoundSoLoud.h"

#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// How often the management thread looks for finished voices.
constexpr auto kManagementInterval = std::chrono::milliseconds(30);
// Frames the back-end is asked to buffer (about 93 ms at 44,100 Hz).
constexpr unsigned kOutputBufferFrames = 4096;

}  // namespace

SoundSoLoud::SoundSoLoud(unsigned sampleRate, unsigned busCount, unsigned maxVoices, bool threeD,
                         std::vector<AudioOutputFactory> outputs)
    : sampleRate(sampleRate),
      busCount(busCount),
      maxVoices(maxVoices),
      threeD(threeD),
      outputFactories(std::move(outputs)),
      core(sampleRate) {}

SoundSoLoud::~SoundSoLoud() {
  // The thread is joined first because it still uses the core and the playing map; only then can
  // the output and the voices go.
  if (running.exchange(false) && management.joinable()) management.join();
  if (output) output->Close();
  output.reset();
  core.StopAll();
}

void SoundSoLoud::StartOutput() {
  for (const auto& factory : outputFactories) {
    std::unique_ptr<AudioOutput> candidate = factory ? factory() : nullptr;
    if (candidate && candidate->Open(core, sampleRate, kOutputBufferFrames) == AUDIO_OK) {
      output = std::move(candidate);
      break;
    }
  }
  // A failure is remembered, so a later Initialize returns quietly without running and the
  // playback calls stay without effect.
  if (!output) {
    failed = true;
    throw SLNoDriverException();
  }
  if (output->IsSilent()) {
    failed = true;
    throw SLNoAudioException();
  }
}

void SoundSoLoud::Initialize(AudioOwner newOwner) {
  if (running) return;
  if (!newOwner) throw SLNoWindowException();
  if (!output && !failed) StartOutput();
  if (failed) return;

  core.SetMaxActiveVoiceCount(maxVoices);
  core.SetGlobalVolume(1.0f);
  // Starting at the current size keeps a repeated call, such as one after the thread failed to
  // start, from adding the same buses twice.
  for (auto i = static_cast<unsigned>(busVoices.size()); i < busCount; ++i) {
    const VoiceHandle bus = core.PlayBus(AudioCore::kSourceVolume, 0.0f, false);
    core.SetPan(bus, 0.0f);
    busVoices.push_back(bus);
  }
  // Positional sound is not built: the game always passes it off.
  (void)threeD;

  owner = std::move(newOwner);
  // Set before the thread starts, since Run would otherwise see false and finish at once.
  running = true;
  try {
    management = std::thread(&SoundSoLoud::Run, this);
  } catch (const std::system_error&) {
    running = false;
    throw SLThreadException();
  }
}

int SoundSoLoud::LoadSource(const std::string& file, bool streamed, std::shared_ptr<AudioSource>& source) {
  try {
    if (streamed)
      source = std::make_shared<WavStream>();
    else
      source = std::make_shared<WavSource>();
  } catch (const std::bad_alloc&) {
    // Turned into a result code so that Play handles it in the same way as a failed load.
    return AUDIO_OUT_OF_MEMORY;
  }
  const int result = source->Load(file);
  if (result != AUDIO_OK) source.reset();
  return result;
}

VoiceHandle SoundSoLoud::Play(const std::string& file, unsigned bus, bool streamed, int notifyCode) {
  if (!running) return 0;
  std::shared_ptr<AudioSource> source;
  ThrowLoadError(LoadSource(file, streamed, source), file);
  if (bus >= busVoices.size()) throw std::out_of_range("audio bus " + std::to_string(bus));
  // Started paused and routed through the bus voice, so fading that bus also fades this sound.
  const VoiceHandle voice = core.Play(source, 1.0f, 0.0f, true, busVoices[bus]);
  // Recorded before the voice runs, so even a very short sound is reported.
  RecordPlaying(voice, source, notifyCode);
  core.SetPause(voice, false);
  return voice;
}

void SoundSoLoud::RecordPlaying(VoiceHandle voice, std::shared_ptr<AudioSource> source, int notifyCode) {
  std::lock_guard guard(playingLock);
  // The entry shares ownership of the source, which keeps it alive until the voice has ended and
  // the entry is erased.
  playing[voice] = PlayingEntry{std::move(source), notifyCode};
}

void SoundSoLoud::ForgetNotification(VoiceHandle voice) {
  if (!core.IsValidVoiceHandle(voice)) return;
  std::lock_guard guard(playingLock);
  if (auto entry = playing.find(voice); entry != playing.end()) entry->second.notifyCode = 0;
}

void SoundSoLoud::Stop(VoiceHandle voice, bool forget) {
  if (!running) return;
  // Forgetting comes before stopping, because ForgetNotification ignores a handle that is no
  // longer valid.
  if (forget) ForgetNotification(voice);
  core.Stop(voice);
}

bool SoundSoLoud::IsPlaying(VoiceHandle voice) const {
  return running && core.IsValidVoiceHandle(voice) && !core.GetPause(voice);
}

void SoundSoLoud::FadeBusVolume(unsigned bus, float volume, double seconds) {
  if (!running) return;
  if (bus >= busVoices.size()) throw std::out_of_range("audio bus " + std::to_string(bus));
  core.FadeVolume(busVoices[bus], volume, seconds);
}

void SoundSoLoud::FadeGlobalVolume(float volume, double seconds) {
  if (running) core.FadeGlobalVolume(volume, seconds);
}

std::string SoundSoLoud::OutputName() const { return output ? output->Name() : ""; }

void SoundSoLoud::NotifyEndedVoices() {
  std::lock_guard guard(playingLock);
  for (auto entry = playing.begin(); entry != playing.end();) {
    if (core.IsValidVoiceHandle(entry->first)) {
      ++entry;
      continue;
    }
    // Code 0 means nothing is to be reported. The owner runs on the management thread with
    // playingLock held, so a slow owner would hold up Play.
    if (entry->second.notifyCode != 0) owner(kAudioNotifyMessage, entry->second.notifyCode, 0);
    entry = playing.erase(entry);
  }
}

void SoundSoLoud::StopEverything() {
  {
    std::lock_guard guard(playingLock);
    for (const auto& entry : playing) core.Stop(entry.first);
    // Cleared without calling the owner: sounds cut off by shutdown send no end notice.
    playing.clear();
  }
  for (VoiceHandle bus : busVoices) core.Stop(bus);
}

void SoundSoLoud::Run() {
  while (running) {
    NotifyEndedVoices();
    std::this_thread::sleep_for(kManagementInterval);
  }
  StopEverything();
}
