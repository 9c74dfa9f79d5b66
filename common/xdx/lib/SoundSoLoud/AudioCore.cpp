/*
 * Mixes playing voices into one block of stereo floats. Play and PlayBus add voices to a shared
 * list, and each Mix call pulls resampled frames from the unpaused sounds, sends those on a bus
 * through that bus's volume and pan, then applies the global volume and drops finished voices.
 * Public calls and the mixing thread share this state through one lock. The private helpers that
 * search or change the list take no lock themselves, so their caller must already hold it.
 */
#include "xdx/AudioCore.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames a voice pulls from its source at a time.
constexpr std::size_t kPullFrames = 512;

// A negative volume stands for full level, so -1 becomes 1.0 while 0 stays silent.
float EffectiveVolume(float volume) { return volume < 0.0f ? 1.0f : volume; }

// Centre keeps both sides at full level; panning only lowers the far side.
float LeftGain(float pan) { return pan <= 0.0f ? 1.0f : 1.0f - pan; }
float RightGain(float pan) { return pan >= 0.0f ? 1.0f : 1.0f + pan; }

}  // namespace

struct AudioCore::Voice {
  VoiceHandle handle = 0;
  VoiceHandle bus = 0;
  bool isBus = false;
  bool paused = false;
  bool ended = false;
  float volume = 1.0f;
  float pan = 0.0f;
  Fade fade;

  std::shared_ptr<AudioSource> source;
  std::unique_ptr<SourceReader> reader;
  std::vector<float> chunk;
  std::size_t chunkPos = 0;
  std::size_t chunkLen = 0;
  bool sourceDone = false;

  // Linear resampling from the source's rate to the mix rate: the output
  // lies `frac` of the way from `current` to `next`.
  double step = 1.0;
  double frac = 0.0;
  float current[2] = {0.0f, 0.0f};
  float next[2] = {0.0f, 0.0f};
  bool currentValid = false;
  bool nextValid = false;

  // Past the end the next frame is silence, so the last frame fades out
  // over one resampling step instead of repeating.
  bool PullFrame(float* frame) {
    // Prime must have sized the chunk first. A read shorter than 512 frames marks the source as
    // done, so 700 frames arrive as 512 and then 188, with no third read.
    frame[0] = frame[1] = 0.0f;
    if (chunkPos == chunkLen) {
      if (sourceDone) return false;
      chunkLen = reader->Read(chunk.data(), kPullFrames);
      chunkPos = 0;
      if (chunkLen < kPullFrames) sourceDone = true;
      if (chunkLen == 0) return false;
    }
    frame[0] = chunk[2 * chunkPos];
    frame[1] = chunk[2 * chunkPos + 1];
    ++chunkPos;
    return true;
  }

  // Loads the first two frames, because interpolation needs both ends from the first output on. An
  // empty source leaves currentValid false, and the first mix then ends the voice.
  void Prime() {
    chunk.resize(2 * kPullFrames);
    currentValid = PullFrame(current);
    nextValid = currentValid && PullFrame(next);
  }

  // Moves on by one output frame. A 22,050 Hz source in a 44,100 Hz mix has step 0.5, so each
  // source frame spans two outputs; a step above 1 can pass several source frames in one call.
  void Advance() {
    frac += step;
    while (frac >= 1.0) {
      frac -= 1.0;
      current[0] = next[0];
      current[1] = next[1];
      currentValid = nextValid;
      nextValid = nextValid && PullFrame(next);
      if (!currentValid) return;
    }
  }

  float TakeVolume() { return AudioCore::TakeVolume(volume, fade); }
};

// Returns the volume for this frame and then moves the fade on, so a fade from 1 to 0 over 4
// frames yields 1, 0.75, 0.5, 0.25 and then stays at 0. The last step stores the target itself,
// which removes the rounding error of the repeated additions.
float AudioCore::TakeVolume(float& volume, Fade& fade) {
  const float now = volume;
  if (fade.remaining > 0) {
    volume += fade.step;
    if (--fade.remaining == 0) volume = fade.target;
  }
  return now;
}

AudioCore::AudioCore(unsigned sampleRate) : sampleRate(sampleRate) {}

// Defined here because destroying the voice list needs the complete Voice type, which only this
// file has.
AudioCore::~AudioCore() = default;

void AudioCore::SetSampleRate(unsigned rate) {
  if (rate == 0) return;  // a rate of nothing would stall every voice
  std::lock_guard guard(lock);
  sampleRate = rate;
  // Playing sounds keep their position and get a new step, so their pitch holds at the new rate.
  // Buses have no source and are skipped.
  for (auto& voice : voices)
    if (voice->source) voice->step = static_cast<double>(voice->source->SampleRate()) / rate;
}

unsigned AudioCore::SampleRate() const {
  std::lock_guard guard(lock);
  return sampleRate;
}

AudioCore::Voice* AudioCore::Find(VoiceHandle handle) {
  for (auto& voice : voices)
    if (voice->handle == handle) return voice.get();
  return nullptr;
}

const AudioCore::Voice* AudioCore::Find(VoiceHandle handle) const {
  for (const auto& voice : voices)
    if (voice->handle == handle) return voice.get();
  return nullptr;
}

VoiceHandle AudioCore::Start(std::unique_ptr<Voice> voice) {
  voice->handle = ++lastHandle;
  // Appending keeps the list ordered from oldest to newest, which EndOldestSounds relies on.
  voices.push_back(std::move(voice));
  return lastHandle;
}

unsigned AudioCore::SoundCount() const {
  return static_cast<unsigned>(std::count_if(voices.begin(), voices.end(), [](const auto& v) { return !v->isBus; }));
}

// The oldest sounds of `bus` go first, so a burst of effects never cuts the
// music; only when that bus has none left does the oldest sound go.
void AudioCore::EndOldestSounds(std::optional<VoiceHandle> bus, unsigned keep) {
  while (SoundCount() > keep) {
    // Without a bus given, nothing matches here and the next search takes the oldest sound of all.
    // That search always finds one, since the count above shows a sound is left.
    auto oldest = std::find_if(voices.begin(), voices.end(), [bus](const auto& v) { return !v->isBus && v->bus == bus; });
    if (oldest == voices.end()) oldest = std::find_if(voices.begin(), voices.end(), [](const auto& v) { return !v->isBus; });
    voices.erase(oldest);
  }
}

VoiceHandle AudioCore::Play(const std::shared_ptr<AudioSource>& source, float volume, float pan,
                            bool paused, VoiceHandle bus) {
  if (!source) return 0;
  auto voice = std::make_unique<Voice>();
  voice->source = source;
  voice->reader = source->Open();
  voice->volume = EffectiveVolume(volume);
  voice->pan = pan;
  voice->paused = paused;
  // Opening and first decoding happen before the lock is taken, so they do not hold up a running
  // mix.
  voice->Prime();
  std::lock_guard guard(lock);
  const Voice* busVoice = Find(bus);
  // A handle that is unknown or belongs to a sound falls back to 0, which mixes straight into the
  // output.
  voice->bus = busVoice && busVoice->isBus ? bus : 0;
  voice->step = static_cast<double>(source->SampleRate()) / sampleRate;
  // Makes room for the new sound: with a limit of 16, at most 15 stay. SetMaxActiveVoiceCount
  // never stores a limit below 1, which would wrap here.
  EndOldestSounds(voice->bus, maxActiveVoices - 1);
  return Start(std::move(voice));
}

VoiceHandle AudioCore::PlayBus(float volume, float pan, bool paused) {
  auto voice = std::make_unique<Voice>();
  voice->isBus = true;
  voice->volume = EffectiveVolume(volume);
  voice->pan = pan;
  voice->paused = paused;
  std::lock_guard guard(lock);
  return Start(std::move(voice));
}

bool AudioCore::IsValidVoiceHandle(VoiceHandle voice) const {
  std::lock_guard guard(lock);
  return voice != 0 && Find(voice) != nullptr;
}

bool AudioCore::GetPause(VoiceHandle handle) const {
  std::lock_guard guard(lock);
  const Voice* voice = Find(handle);
  return voice && voice->paused;
}

void AudioCore::SetPause(VoiceHandle handle, bool paused) {
  std::lock_guard guard(lock);
  if (Voice* voice = Find(handle)) voice->paused = paused;
}

void AudioCore::Stop(VoiceHandle handle) {
  std::lock_guard guard(lock);
  // Stopping a bus also removes the sounds on it.
  std::erase_if(voices, [handle](const auto& v) { return v->handle == handle || v->bus == handle; });
}

void AudioCore::StopAll() {
  std::lock_guard guard(lock);
  voices.clear();
}

void AudioCore::SetPan(VoiceHandle handle, float pan) {
  std::lock_guard guard(lock);
  if (Voice* voice = Find(handle)) voice->pan = std::clamp(pan, -1.0f, 1.0f);
}

void AudioCore::SetVolume(VoiceHandle handle, float volume) {
  std::lock_guard guard(lock);
  if (Voice* voice = Find(handle)) {
    voice->volume = EffectiveVolume(volume);
    // A fade left running would pull the volume away from the new value at the next mixed frame.
    voice->fade = {};
  }
}

float AudioCore::GetVolume(VoiceHandle handle) const {
  std::lock_guard guard(lock);
  const Voice* voice = Find(handle);
  return voice ? voice->volume : 0.0f;
}

// Turns seconds into mixed frames, so 0.5 s at 44,100 Hz takes 22,050 steps. The fade starts from
// the present value, so replacing a running one makes no jump. It advances only as frames are
// mixed, so a paused voice holds its fade.
void AudioCore::StartFade(float& value, Fade& fade, float to, double seconds) const {
  const auto frames = static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * sampleRate));
  // Also keeps the division below from dividing by zero.
  if (frames == 0) {
    value = to;
    fade = {};
    return;
  }
  fade.target = to;
  fade.step = (to - value) / static_cast<float>(frames);
  fade.remaining = frames;
}

void AudioCore::FadeVolume(VoiceHandle handle, float to, double seconds) {
  std::lock_guard guard(lock);
  if (Voice* voice = Find(handle)) StartFade(voice->volume, voice->fade, EffectiveVolume(to), seconds);
}

void AudioCore::SetGlobalVolume(float volume) {
  std::lock_guard guard(lock);
  globalVolume = EffectiveVolume(volume);
  globalFade = {};
}

float AudioCore::GetGlobalVolume() const {
  std::lock_guard guard(lock);
  return globalVolume;
}

void AudioCore::FadeGlobalVolume(float to, double seconds) {
  std::lock_guard guard(lock);
  StartFade(globalVolume, globalFade, EffectiveVolume(to), seconds);
}

void AudioCore::SetMaxActiveVoiceCount(unsigned count) {
  std::lock_guard guard(lock);
  maxActiveVoices = std::max(1u, count);
  // Lowering the limit ends surplus sounds at once, oldest first on whatever bus; buses do not
  // count.
  EndOldestSounds(std::nullopt, maxActiveVoices);
}

unsigned AudioCore::GetActiveVoiceCount() const {
  std::lock_guard guard(lock);
  return SoundCount();
}

// Adds to the buffer rather than overwriting it, so the caller must clear it first.
void AudioCore::MixVoice(Voice& voice, float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    if (!voice.currentValid) {
      voice.ended = true;
      return;
    }
    const auto blend = static_cast<float>(voice.frac);
    const float left = voice.current[0] + (voice.next[0] - voice.current[0]) * blend;
    const float right = voice.current[1] + (voice.next[1] - voice.current[1]) * blend;
    const float volume = voice.TakeVolume();
    stereo[2 * i] += left * volume * LeftGain(voice.pan);
    stereo[2 * i + 1] += right * volume * RightGain(voice.pan);
    voice.Advance();
  }
  // Catches a voice that ran out exactly on the block's last frame, so it goes now and not one
  // block later.
  if (!voice.currentValid) voice.ended = true;
}

void AudioCore::MixBus(Voice& bus, float* stereo, std::size_t frames) {
  // The sounds are summed apart first, so that the bus's volume and pan act on their sum alone.
  busScratch.assign(2 * frames, 0.0f);
  for (auto& voice : voices)
    if (!voice->isBus && voice->bus == bus.handle && !voice->paused) MixVoice(*voice, busScratch.data(), frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float volume = bus.TakeVolume();
    stereo[2 * i] += busScratch[2 * i] * volume * LeftGain(bus.pan);
    stereo[2 * i + 1] += busScratch[2 * i + 1] * volume * RightGain(bus.pan);
  }
}

void AudioCore::Mix(float* stereo, std::size_t frames) {
  std::lock_guard guard(lock);
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  for (auto& voice : voices)
    if (!voice->isBus && voice->bus == 0 && !voice->paused) MixVoice(*voice, stereo, frames);
  for (auto& voice : voices)
    if (voice->isBus && !voice->paused) MixBus(*voice, stereo, frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float volume = TakeVolume(globalVolume, globalFade);
    // Clamped only after the global volume, so a loud sum that the volume brings back into range
    // is not clipped.
    stereo[2 * i] = std::clamp(stereo[2 * i] * volume, -1.0f, 1.0f);
    stereo[2 * i + 1] = std::clamp(stereo[2 * i + 1] * volume, -1.0f, 1.0f);
  }
  // Removal waits until here because erasing inside the loops above would invalidate their
  // iterators.
  RemoveEnded();
}

void AudioCore::RemoveEnded() {
  // Only MixVoice sets the ended mark, and it runs on sounds alone, so a bus stays until it is
  // stopped.
  std::erase_if(voices, [](const auto& v) { return v->ended; });
}
