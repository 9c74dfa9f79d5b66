#include "xdx/SdlOutput.h"

#include <SDL.h>

#include <chrono>

#include "addons/Logging.h"
#include "xdx/AudioCore.h"
#include "xdx/SLException.h"

namespace {

// How often the watcher looks for a lost device.
constexpr auto kWatchInterval = std::chrono::milliseconds(100);

// The sample formats the mix can be written in; SDL converts anything else
// from float itself.
struct SdlFormatInfo {
  SDL_AudioFormat sdlFormat;
  unsigned bits;
  bool isFloat;
};
constexpr SdlFormatInfo kDeviceFormats[] = {
    {AUDIO_U8, 8, false},
    {AUDIO_S16LSB, 16, false},
    {AUDIO_S32LSB, 32, false},
    {AUDIO_F32LSB, 32, true},
};

const SdlFormatInfo* FindFormat(SDL_AudioFormat format) {
  for (const auto& info : kDeviceFormats)
    if (info.sdlFormat == format) return &info;
  return nullptr;
}

bool ToDeviceFormat(const SDL_AudioSpec& spec, DeviceFormat& format) {
  const SdlFormatInfo* info = FindFormat(spec.format);
  if (!info) return false;
  format.channels = spec.channels;
  format.containerBits = info->bits;
  format.validBits = info->bits;
  format.isFloat = info->isFloat;
  format.blockAlign = format.channels * info->bits / 8;
  return AcceptFormat(format);
}

}  // namespace

SdlOutput::~SdlOutput() { Close(); }

int SdlOutput::Open(AudioCore& target, unsigned rate, unsigned frames) {
  core = &target;
  sampleRate = rate;
  bufferFrames = frames;
  // Starting audio starts SDL's event queue too; the program keeps its own
  // handling of interrupt and termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return AUDIO_UNKNOWN_ERROR;
  subsystemStarted = true;
  if (!OpenDevice(true, "initialization")) {
    Close();
    return AUDIO_UNKNOWN_ERROR;
  }
  // The devices present at start are announced once; they change nothing.
  OutputDevicesChanged();
  quit = false;
  watcher = std::thread(&SdlOutput::WatchDevice, this);
  return AUDIO_OK;
}

bool SdlOutput::OpenDevice(bool allowRateChange, const char* phase) {
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(sampleRate);
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::min(bufferFrames, 32768u));
  want.callback = &SdlOutput::Callback;
  want.userdata = this;
  // The core keeps its rate once mixing has started; on reopening SDL
  // converts the rate rather than the voices jumping in pitch.
  int changes = SDL_AUDIO_ALLOW_FORMAT_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  if (allowRateChange) changes |= SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
  SDL_AudioSpec have{};
  DeviceFormat accepted;
  deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
  if (deviceId != 0 && !ToDeviceFormat(have, accepted)) {
    // A device format the mix cannot be written in: let SDL convert.
    SDL_CloseAudioDevice(deviceId);
    changes &= ~SDL_AUDIO_ALLOW_FORMAT_CHANGE;
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
    if (deviceId != 0 && !ToDeviceFormat(have, accepted)) {
      SDL_CloseAudioDevice(deviceId);
      deviceId = 0;
    }
  }
  if (deviceId == 0) return false;
  {
    std::lock_guard guard(formatLock);
    format = accepted;
    mixBuffer.assign(2 * std::max<unsigned>(have.samples, 1), 0.0f);
  }
  if (allowRateChange) {
    sampleRate = static_cast<unsigned>(have.freq);
    core->SetSampleRate(sampleRate);
  }
  LogFormat(phase, have.freq);
  SDL_PauseAudioDevice(deviceId, 0);
  return true;
}

void SdlOutput::CloseDevice() {
  if (deviceId != 0) SDL_CloseAudioDevice(deviceId);
  deviceId = 0;
}

void SdlOutput::Close() {
  {
    std::lock_guard guard(watchLock);
    quit = true;
  }
  wake.notify_all();
  if (watcher.joinable()) watcher.join();
  CloseDevice();
  if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted = false;
}

void SdlOutput::RequestReinit() {
  reinitRequested = true;
  wake.notify_all();
}

DeviceFormat SdlOutput::Format() const {
  std::lock_guard guard(formatLock);
  return format;
}

// Runs on SDL's audio thread. The format and buffer only change while no
// device is open, so they need no lock here.
void SdlOutput::Callback(void* self, unsigned char* stream, int length) {
  auto& output = *static_cast<SdlOutput*>(self);
  const std::size_t chunk = output.mixBuffer.size() / 2;
  std::size_t frames = static_cast<std::size_t>(length) / output.format.blockAlign;
  while (frames > 0) {
    const std::size_t now = std::min(frames, chunk);
    output.core->Mix(output.mixBuffer.data(), now);
    ConvertMix(output.mixBuffer.data(), now, output.format, stream);
    stream += now * output.format.blockAlign;
    frames -= now;
  }
}

void SdlOutput::WatchDevice() {
  std::unique_lock guard(watchLock);
  while (!quit) {
    wake.wait_for(guard, kWatchInterval, [this] { return quit || reinitRequested.load(); });
    if (quit) break;
    guard.unlock();
    const bool changed = OutputDevicesChanged();
    const bool lost = deviceId == 0 || SDL_GetAudioDeviceStatus(deviceId) == SDL_AUDIO_STOPPED;
    if (reinitRequested.exchange(false) || changed || lost) {
      CloseDevice();
      // A failed reopening is retried on the next pass.
      if (OpenDevice(false, "device reinitialization")) ++reinitCount;
    }
    guard.lock();
  }
}

// A new output device may be the new default, so it is followed at once;
// of removed devices only our own matters.
bool SdlOutput::OutputDevicesChanged() {
  SDL_Event events[16];
  bool changed = false;
  int count = 0;
  while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED)) > 0) {
    for (int i = 0; i < count; ++i) {
      const SDL_AudioDeviceEvent& device = events[i].adevice;
      if (device.iscapture) continue;
      if (device.type == SDL_AUDIODEVICEADDED || device.which == deviceId) changed = true;
    }
  }
  return changed;
}

void SdlOutput::LogFormat(const char* phase, int rate) const {
  const char* driver = SDL_GetCurrentAudioDriver();
  LOG_MESSAGE_IN("SdlOutput::LogFormat", LogDestination::EngineLog, false, LogKind::Debug, 0,
                 "SDL2 %s: device=\"%s\", driver=\"%s\", subFormat=%s, channels=%u, sampleRate=%d, "
                 "containerBits=%u, validBits=%u, blockAlign=%u",
                 phase, "(default)", driver ? driver : "(unavailable)",
                 format.isFloat ? "IEEE_FLOAT" : "PCM", format.channels, rate, format.containerBits,
                 format.validBits, format.blockAlign);
}
