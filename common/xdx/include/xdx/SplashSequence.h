#pragma once
// What a splash screen does apart from drawing: which picture file to show,
// and on its first paint either play its sound or ask for a closing timer.
// Kept free of windows so it can be checked without a display.

#include <string>
#include <vector>

#include "xdx/SoundSoLoud.h"

// The longest picture name kept; longer names are cut.
constexpr std::size_t kSplashPictureNameLimit = 259;

// Files to try in order: the ".png" form first (a last extension ".bmp" of
// any case is replaced, any other name gets ".png" appended), then the name
// as given. Empty for no name.
std::vector<std::string> SplashPictureCandidates(const char* pictureFile);

// The splash screen's sound and timer.
class SplashSequence {
 public:
  // The timer that closes a splash without sound.
  static constexpr int kTimerId = 1;

  // `soundFile` may be null (no sound); the name is copied, so the caller's
  // text need not outlive the splash. `delay` 0 means no timer.
  SplashSequence(const char* soundFile, SoundSoLoud* audio, int delay);

  // Call on every paint; only the first acts. True when the caller must start
  // timer kTimerId with Delay() milliseconds. A sound that cannot be played
  // is logged and the timer is asked for as without sound.
  bool OnPaint();
  // Call when the splash goes: stops the sound without an end notice. True
  // when the caller must kill the timer.
  bool OnDestroy();

  bool HasSound() const { return withSound && audio != nullptr; }
  VoiceHandle Voice() const { return voice; }
  int Delay() const { return delay; }

 private:
  bool withSound;
  std::string soundFile;
  SoundSoLoud* audio;
  int delay;
  VoiceHandle voice = 0;
  bool firstPaint = true;
};
