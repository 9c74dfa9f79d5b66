/*
 * Decides which picture files a splash tries and whether its sound or a timer ends it, without
 * touching any window. The first OnPaint starts the sound and returns true if the caller must
 * start the timer instead. OnDestroy stops the sound, or returns true if the caller must stop the
 * timer.
 */
#include "xdx/SplashSequence.h"

#include <algorithm>
#include <cctype>

#include "addons/Logging.h"

namespace {

bool EndsWithBmp(const std::string& name) {
  const auto dot = name.find_last_of('.');
  // A dot followed by a slash belongs to a folder: "a.bmp/logo" has no extension.
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return false;
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".bmp";
}

}  // namespace

std::vector<std::string> SplashPictureCandidates(const char* pictureFile) {
  if (pictureFile == nullptr || *pictureFile == '\0') return {};
  std::string name(pictureFile);
  if (name.size() > kSplashPictureNameLimit) name.resize(kSplashPictureNameLimit);
  // The PNG comes first: "logo.BMP" gives "logo.png" then "logo.BMP", and "logo" gives "logo.png"
  // then "logo".
  std::string png = EndsWithBmp(name) ? name.substr(0, name.find_last_of('.')) + ".png" : name + ".png";
  return {png, name};
}

SplashSequence::SplashSequence(const char* soundFile, SoundSoLoud* audio, int delay)
    : withSound(soundFile != nullptr), soundFile(soundFile ? soundFile : ""), audio(audio), delay(delay) {}

bool SplashSequence::OnPaint() {
  if (!firstPaint) return false;
  firstPaint = false;
  if (HasSound()) {
    try {
      voice = audio->Play(soundFile, kBusEffects, true, kNotifySplashEnded);
    } catch (const SLException& error) {
      voice = 0;
      LOG_MESSAGE_IN("SplashSoLoud::OnPaint", LogDestination::ErrorLog, false, LogKind::Error, error.code,
                     "%s", error.what());
    }
    // A sound that did not start sends no end notice: the timer closes the
    // splash instead, or the screen would stay black for good.
    if (voice != 0) return false;
    withSound = false;
  }
  // With a delay of 0 no timer is asked for, and the splash stays until the player closes it.
  return delay != 0;
}

bool SplashSequence::OnDestroy() {
  if (HasSound()) {
    // The end notice is dropped as well, since the window that would receive it is going away.
    audio->Stop(voice, true);
    return false;
  }
  return true;
}
