// Sounds, music and the intro: effects of fire, melee and movement on bus 0
// (they lower the background sounds while they play), background sounds on
// bus 1 and music on bus 2, each track followed by a random next one.

#include <wx/filename.h>

#include <filesystem>
#include <strings.h>

#include "Ai/Control/Control.h"
#include "addons/Logging.h"
#include "addons/Paths.h"
#include "cvb/Appl/ApplWindow.h"
#include "view/Draw.h"
#include "xdx/SoundSoLoud.h"
#include "xdx/SplashSoLoud.h"
#include "xdx/WxAudioOwner.h"
#include "xmfc/XCCurtain.h"
#include "xmfc/XCVideoDS.h"

namespace fs = std::filesystem;

namespace {

constexpr float kLoweredShare = 0.25f;
constexpr int kCoverDisplayMilliseconds = 2000;

// The file and line logged are those of this helper, so the function name passed in is what tells
// which call failed.
void LogAudioError(const SLException& error, const char* function) {
  LogMessage(LogDestination::ErrorLog, false, LogKind::Error, error.code, __FILE__, __LINE__, function, "%s",
             error.what());
}

// The file as named, or the folder's file whose name differs only in case
// (the sound names keep their historic mixed spelling).
std::string ExistingSoundPath(const std::string& path) {
  // The exact name is tried first, and the folder is searched only if that fails. An unknown
  // folder or name gives the path back unchanged, so the caller still hands it to the engine and
  // catches an SLException from there.
  std::optional<std::string> located = LocateGameFile(path);
  if (located) return *located;
  const fs::path wanted(path);
  std::optional<std::string> folder = LocateGameFile(wanted.parent_path().string());
  std::error_code error;
  if (!folder || !fs::is_directory(*folder, error)) return path;
  for (const auto& entry : fs::directory_iterator(*folder, error)) {
    if (strcasecmp(entry.path().filename().c_str(), wanted.filename().c_str()) == 0) return entry.path().string();
  }
  return path;
}

RandomSC& Generator(std::unique_ptr<RandomSC>& generator) {
  if (!generator) generator = std::make_unique<RandomSC>();
  return *generator;
}

}  // namespace

std::string ApplWindow::FolderFile(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

void ApplWindow::InitializeSoundEngine() {
  if (!audio || audio->IsRunning()) return;
  try {
    // The volumes must follow this call, since their handlers fade only on a running engine. If it
    // throws, they are skipped and the error is logged.
    audio->Initialize(MakeWxAudioOwner(this));
    // The stored volumes reach the running engine through their handlers.
    Options().volumeGlobal.Register();
    Options().volumeFx.Register();
    Options().volumeBg.Register();
    Options().volumeMx.Register();
  } catch (const SLException& error) {
    LogAudioError(error, "ApplWindow::InitializeSoundEngine");
  }
}

unsigned ApplWindow::PlaySoundFile(const std::string& name) {
  if (!Options().sound.Get() || !audio || !audio->IsRunning()) return 0;
  const std::string path = ExistingSoundPath(FolderFile(soundsFolder.c_str(), name));
  // Remembers whether an earlier effect had already lowered the background, so that a failure here
  // does not raise it while that effect is still playing.
  const bool wasLowered = backgroundLowered;
  const bool lowered = LowerBackground();
  try {
    const unsigned voice = audio->Play(path, kBusEffects, false, kNotifyEffectEnded);
    if (lowered) ++loweringEffects;
    return voice;
  } catch (const SLException& error) {
    if (lowered && !wasLowered) RestoreBackground();
    LogAudioError(error, "ApplWindow::PlaySoundFile");
    return 0;
  }
}

void ApplWindow::PlayMusic(const std::string& name) {
  if (!Options().music.Get() || !audio || !audio->IsRunning()) return;
  if (musicVoice) audio->Stop(musicVoice, true);
  try {
    musicVoice = audio->Play(ExistingSoundPath(FolderFile(musicFolder.c_str(), name)), kBusMusic, true,
                             kNotifyMusicEnded);
  } catch (const SLException& error) {
    musicVoice = 0;
    LogAudioError(error, "ApplWindow::PlayMusic");
  }
}

void ApplWindow::PlayBack(const std::string& name) {
  if (!Options().back.Get() || !audio || !audio->IsRunning()) return;
  if (backgroundVoice) audio->Stop(backgroundVoice, true);
  try {
    backgroundVoice = audio->Play(ExistingSoundPath(FolderFile(backgroundFolder.c_str(), name)), kBusBackground,
                                  true, kNotifyBackgroundEnded);
  } catch (const SLException& error) {
    backgroundVoice = 0;
    LogAudioError(error, "ApplWindow::PlayBack");
  }
}

// Goes through the folder once; each accepted offer replaces the choice so far, so the last
// accepted name is played. If nothing new is found, lastTrack keeps its old name: a folder holding
// only the track just played plays it again, and with an empty name nothing is played.
void ApplWindow::PlayRandomTrack(const CharString& folder, CharString& lastTrack,
                                 void (ApplWindow::*play)(const std::string&)) {
  // A copy, because lastTrack changes during the loop and the comparison must stay with the track
  // played before.
  const std::string kept = lastTrack.c_str();
  RandomChooser chooser(&Generator(trackRandom));
  std::error_code error;
  if (std::optional<std::string> located = LocateGameFile(folder.c_str());
      located && fs::is_directory(*located, error)) {
    for (const auto& entry : fs::directory_iterator(*located, error)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".wav" || name == kept) continue;
      if (chooser.Offer()) lastTrack = name.c_str();
    }
  }
  if (*lastTrack.c_str() != 0) (this->*play)(lastTrack.c_str());
}

void ApplWindow::PlayRandomMusic() { PlayRandomTrack(musicFolder, lastMusicTrack, &ApplWindow::PlayMusic); }

void ApplWindow::PlayRandomBackground() {
  PlayRandomTrack(backgroundFolder, lastBackgroundTrack, &ApplWindow::PlayBack);
}

void ApplWindow::StartMusicAndBackground() {
  if (Options().music.Get()) PlayRandomMusic();
  if (Options().back.Get()) PlayRandomBackground();
}

// Forgetting the last track lets the next start choose any track of the folder, this one included.
void ApplWindow::StopMusic() {
  if (audio && musicVoice) audio->Stop(musicVoice, true);
  musicVoice = 0;
  lastMusicTrack = "";
}

void ApplWindow::StopBackground() {
  if (audio && backgroundVoice) audio->Stop(backgroundVoice, true);
  backgroundVoice = 0;
  lastBackgroundTrack = "";
}

// Keeps the full volume even while the background is lowered. Setting 0.8 then fades the bus to
// 0.2, and RestoreBackground later goes up to 0.8.
void ApplWindow::SetBackgroundVolume(float volume) {
  backgroundVolume = volume;
  if (audio && audio->IsRunning())
    audio->FadeBusVolume(kBusBackground, backgroundLowered ? volume * kLoweredShare : volume, 0.05);
}

// Returns true if the background is lowered after the call, also when an earlier effect had done
// it; the fade is not started a second time. False means that there was nothing playing to lower
// or that the option is off.
bool ApplWindow::LowerBackground() {
  if (!Options().back.Get() || !audio || !backgroundVoice || !audio->IsPlaying(backgroundVoice)) return false;
  if (!backgroundLowered) {
    audio->FadeBusVolume(kBusBackground, backgroundVolume * kLoweredShare, 0.5);
    backgroundLowered = true;
  }
  return true;
}

void ApplWindow::RestoreBackground() {
  if (!backgroundLowered || !audio || !audio->IsRunning()) return;
  backgroundLowered = false;
  audio->FadeBusVolume(kBusBackground, backgroundVolume, 1.0);
}

void ApplWindow::OnSoundNotify(int code) {
  switch (code) {
    case 1: StartMusicAndBackground(); break;
    case kNotifyMusicEnded:
      // Cleared before the next track is chosen, as PlayMusic would otherwise stop a voice that
      // has already ended. The background case does the same.
      musicVoice = 0;
      PlayRandomMusic();
      break;
    case kNotifyBackgroundEnded:
      backgroundVoice = 0;
      PlayRandomBackground();
      break;
    case kNotifyEffectEnded:
      // Three counted effects go from 3 to 2 to 1 as the first two end, and the third end restores
      // the background. An end that arrives at count 0 leaves it at 0 instead of going negative.
      if (loweringEffects <= 1) {
        loweringEffects = 0;
        RestoreBackground();
      } else {
        --loweringEffects;
      }
      break;
    case kNotifySplashEnded:
      if (activeSplash) activeSplash->OnAudioNotify(code);
      break;
    default: break;
  }
}

// Letter "a" and variant 2 give "aweapon2.wav" or "aexplosion2.wav". The variant is drawn anew at
// each call, so a shot and its explosion may have different numbers. A unit without a letter, or a
// letter without sounds, gives no name, and nothing is drawn.
std::optional<std::string> ApplWindow::WeaponSoundName(const MapUnit& unit, bool weapon) {
  const std::optional<char> letter = WeaponSoundLetter(*soundTable, unit);
  if (!letter) return std::nullopt;
  const int count = soundTable->WeaponCount(*letter);
  if (count == 0) return std::nullopt;
  const int variant = SoundVariant(Generator(weaponRandom).Draw(), count);
  return std::string(1, *letter) + (weapon ? "weapon" : "explosion") + std::to_string(variant) + ".wav";
}

// The steps follow the event: shot, the unit's fire, explosion, impact. In continuous mode only
// the redraw of the map is left.
void ApplWindow::ShowFireEffect(const MapUnit& unit, int firingColumn, int firingRow, int targetColumn,
                                int targetRow) {
  mapView->RedrawIf2D();
  if (continuousMode != 0) return;
  if (auto name = WeaponSoundName(unit, true)) PlaySoundFile(*name);
  if (Options().sound.Get() || mapView->Is3D()) mapView->AnimateUnitFire(unit, firingColumn, firingRow);
  if (auto name = WeaponSoundName(unit, false)) PlaySoundFile(*name);
  if (mapView->Is3D()) mapView->AnimateImpact(unit, targetColumn, targetRow);
}

// The position counts from 0 along the hex's stack; one past its end shows nothing.
void ApplWindow::AnimateFire(int column, int row, int position, int targetColumn, int targetRow) {
  if (!game->IsOnMap(column, row)) return;
  int index = 0;
  for (auto* node = game->UnitsAt(column, row).first; node; node = node->next, ++index) {
    if (index == position) return ShowFireEffect(node->value, column, row, targetColumn, targetRow);
  }
}

// A hex off the map counts as infantry. With variant 3 the names are "cmelee3.wav" and
// "imelee3.wav".
std::optional<std::string> ApplWindow::MeleeSoundName(int column, int row) {
  const bool cavalry = game->IsOnMap(column, row) && IsCavalryMeleeHex(*game, column, row);
  const int count = cavalry ? soundTable->cavalryMeleeCount : soundTable->infantryMeleeCount;
  if (count == 0) return std::nullopt;
  const int variant = SoundVariant(Generator(meleeRandom).Draw(), count);
  return std::string(1, cavalry ? 'c' : 'i') + "melee" + std::to_string(variant) + ".wav";
}

void ApplWindow::PlayMeleeEffect(int column, int row) {
  if (auto name = MeleeSoundName(column, row)) PlaySoundFile(*name);
  if (mapView->Is3D()) mapView->AnimateMelee(column, row);
}

namespace {

// The first unit of the highest item kind among the given units.
const MapUnit* HighestKind(const std::vector<const MapUnit*>& units) {
  // Units without an item are passed over, and on equal kinds the earlier unit stays. The result
  // is null if none has an item.
  const MapUnit* best = nullptr;
  for (const MapUnit* unit : units) {
    if (!unit->item) continue;
    if (!best || unit->item->Kind() > best->item->Kind()) best = unit;
  }
  return best;
}

}  // namespace

void ApplWindow::PlayMoveSoundAt(int column, int row) {
  if (!game->IsOnMap(column, row)) return;
  std::vector<const MapUnit*> units;
  for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) units.push_back(&node->value);
  if (const MapUnit* unit = HighestKind(units)) ChooseMoveSound(column, row, *unit);
}

// Positions count from 1 here, not from 0 as in AnimateFire. Those outside the stack are dropped:
// 1 and 3 in a stack of two leave just the first unit.
void ApplWindow::PlayMoveSoundForSelection(int column, int row, const int* positions, int count) {
  if (!game->IsOnMap(column, row)) return;
  std::vector<const MapUnit*> stack;
  for (auto* node = game->UnitsAt(column, row).first; node; node = node->next) stack.push_back(&node->value);
  std::vector<const MapUnit*> units;
  for (int i = 0; i < count; ++i) {
    const int index = positions[i] - 1;
    if (index >= 0 && index < static_cast<int>(stack.size())) units.push_back(stack[static_cast<size_t>(index)]);
  }
  if (const MapUnit* unit = HighestKind(units)) ChooseMoveSound(column, row, *unit);
}

void ApplWindow::ChooseMoveSound(int column, int row, const MapUnit& unit) {
  const bool water = game->IsOnMap(column, row) && game->IsWater(column, row);
  const char letter = MovementLetter(unit, water, true);
  // The same letter again does nothing, so a move of several steps does not restart its sound at
  // each one.
  if (letter == movementSoundLetter) return;
  movementSoundLetter = letter;
  moveSoundTimer.Stop();
  moveSoundTimer.StartOnce(kMoveSoundMilliseconds);
  const int count = soundTable->MovementCount(letter);
  if (count == 0) return;
  const int variant = SoundVariant(Generator(moveRandom).Draw(), count);
  movementVoice = PlaySoundFile(std::string(1, letter) + "Movement" + std::to_string(variant) + ".wav");
}

// Shows the video, if there is one, and then the cover picture, both over introCover; each runs
// modally, so the next step waits for it.
void ApplWindow::PlayIntro() {
  introCover = new XCCurtain();
  introCover->Create("BlankDialog", this);
  introCover->Show();
  std::optional<std::string> video = LocateGameFile(FolderFile(videosFolder.c_str(), "intro.wmv"));
  if (!video) video = LocateGameFile(FolderFile(videosFolder.c_str(), "intro.avi"));
  if (video) {
    XCVideoDS player("VideoDialog", introCover, *video);
    player.DoModal();
  }
  std::optional<std::string> picture = LocateGameFile("Screens/cover.png");
  if (!picture) picture = LocateGameFile("Screens/cover.bmp");
  // The engine is started only after the video. If it is not running by then, the splash gets null
  // for both sound and engine and has only the picture to show.
  if (Options().sound.Get()) InitializeSoundEngine();
  const bool withSound = audio && audio->IsRunning();
  const std::string sound = LocateGameFile("Media/cover.wav").value_or("Media/cover.wav");
  SplashSoLoud splash("BlankDialog", introCover, withSound ? sound.c_str() : nullptr,
                      picture ? picture->c_str() : nullptr, withSound ? audio.get() : nullptr,
                      kCoverDisplayMilliseconds);
  // The splash is a local, so the pointer is set just for the time of ShowModal and cleared before
  // the splash goes; OnSoundNotify then has nothing left to call.
  activeSplash = &splash;
  splash.ShowModal();
  activeSplash = nullptr;
  Raise();
  if (introCover) introCover->Close();
}
