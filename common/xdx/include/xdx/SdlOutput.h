#pragma once
// The audio back-end on SDL2. It opens the default output device at the
// device's own sample format and channel count, converts the mix into it,
// and reopens the device when it goes away (unplugged, driver restarted),
// when an output device is added (it may be the new default) or when told
// to, keeping the core's mix rate so voices play on without a jump. The
// chosen device and format go to the engine log.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "xdx/AudioOutput.h"
#include "xdx/MixConverter.h"

class SdlOutput : public AudioOutput {
 public:
  ~SdlOutput() override;
  int Open(AudioCore& core, unsigned sampleRate, unsigned bufferFrames) override;
  void Close() override;
  const char* Name() const override { return "SDL2"; }

  // Asks for the device to be reopened (a device was added or removed).
  void RequestReinit();
  // How often the device has been reopened since Open.
  int ReinitCount() const { return reinitCount; }
  DeviceFormat Format() const;

 private:
  static void Callback(void* self, unsigned char* stream, int length);
  bool OpenDevice(bool allowRateChange, const char* phase);
  void CloseDevice();
  void WatchDevice();
  bool OutputDevicesChanged();
  void LogFormat(const char* phase, int rate) const;

  AudioCore* core = nullptr;
  unsigned deviceId = 0;
  unsigned sampleRate = 0;
  unsigned bufferFrames = 0;
  DeviceFormat format;
  mutable std::mutex formatLock;  // format and mixBuffer change when the device is reopened
  std::vector<float> mixBuffer;
  bool subsystemStarted = false;

  std::thread watcher;
  std::mutex watchLock;
  std::condition_variable wake;
  bool quit = false;
  std::atomic<bool> reinitRequested{false};
  std::atomic<int> reinitCount{0};
};
