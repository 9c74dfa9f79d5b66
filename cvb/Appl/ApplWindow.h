#pragma once
// The base of the game's frame chain. It owns the battle (the game object),
// the map view, the hex information panel, the status bar, the toolbar, the
// audio engine and the sound table; it lays its windows out, keeps cursor,
// selection and status line in step, shows reports, plays sounds and music,
// and offers the hooks through which each menu layer above takes part in
// loading, resetting, phase changes and dialogs. Its work is split by
// topic: ApplWindow.cpp (construction, creation, hooks, frame commands),
// ApplWindowLayout.cpp, ApplWindowCursor.cpp, ApplWindowReports.cpp,
// ApplWindowToolBar.cpp and ApplWindowSound.cpp.

#include <wx/menu.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "addons/CharString.h"
#include "addons/GameOptions/GameSettings.h"
#include "addons/List.h"
#include "addons/Random.h"
#include "cvb/Appl/FrameKeys.h"
#include "cvb/Appl/MapStatus.h"
#include "cvb/Appl/SoundTable.h"
#include "Units/MinPath/MinPath.h"
#include "xmfc/XCWindow.h"

class Control;
class Draw;
class HexInfo;
class SoundSoLoud;
class SplashSoLoud;
class XCCurtain;
class XCDrawnToolBar;
struct MenuPruning;

// Makes the battle the frame plays. Throws what the game object's
// construction throws.
using GameFactory = std::function<std::unique_ptr<Control>()>;
std::unique_ptr<Control> DefaultGameFactory();
// The frame's second construction step: the game object, or, when its
// construction fails, the error's text in a box and the end of the program
// with exit code 1 (a frame never runs without a game).
std::unique_ptr<Control> CreateGameState(const GameFactory& factory);

// The most selected rows the frame reads from the panel.
inline constexpr int kMaxSelection = 128;

class ApplWindow : public XCWindow {
 public:
  // Timers of the frame: the computer opponent, replay, the multiplayer turn
  // timer and the movement-sound letter.
  static constexpr int kAITimer = 1;
  static constexpr int kReplayTimer = 5;
  static constexpr int kTurnTimer = 6;
  static constexpr int kMoveSoundTimer = 9;
  static constexpr int kMoveSoundMilliseconds = 4000;
  static constexpr int kToolBarId = 0xE800;

  ApplWindow(bool campaignBattle, int campaignSide, const GameFactory& factory = DefaultGameFactory);
  ~ApplWindow() override;

  // The frame's creation: windows, options, status bar, toolbar, panel,
  // menu, dialogs, intro and audio. 0, or -1 when the window failed.
  virtual int OnCreate();

  // --- Hooks of the menu layers, in their order ---
  virtual void HideDialogs() {}
  virtual void ResetViews();
  virtual bool OnGameLoaded();
  virtual void CreateDialogs() {}
  virtual void DestroyDialogs() {}
  virtual CharString GetStatusText();
  // What the status line says while no battle is open (none by default).
  virtual CharString IdleStatusText() { return CharString(); }
  virtual bool AdvancePhase(bool /*send*/) { return true; }
  virtual bool IsLocalControl() { return true; }
  virtual bool OnFirstShow() { return true; }
  virtual bool StartPhase() { return true; }
  virtual void HideMainDialogs() {}

  // --- Frame state ---
  bool IsMoveMode() const;
  void SetMoveMode(bool move);
  void RestoreMoveMode();
  void ToggleFullScreenMap();
  bool IsFullScreenMap() const { return fullScreenMap; }
  void UpdateTurnMenu();
  void UpdateAIMenu();
  // --- Settings (ApplWindowOptions.cpp) ---
  // Installs the options' change handlers, registers and loads the options
  // and hands "rules" to the game.
  virtual void RegisterOptions();
  // At the window's end: the last zoom type when "last" is on, every option
  // to the settings store, then the handlers this frame installed go.
  void SaveOptions();
  void RemoveOptionHandlers();
  // The stored volumes to the engine that has just started.
  void ApplyStoredVolumes();
  // The toolbar type a stored word stands for (0, 3, 4 or 5).
  static int NormalizedToolBarType(int value);
  // Docks the hex information panel; the undocked place docks at the left.
  void PlaceHexInfo(int value, bool firstCall);

  // --- Frame commands ---
  void OnRoamingMode();
  void OnContinuousMode();
  void OnVerboseReports();
  void OnMoveFireMode();
  // Arrow keys scroll the map by one step.
  void OnKeyDown(int keyCode);
  // The timers' work (timer 9 here; the layers handle theirs).
  virtual void OnTimer(int id);
  // The first paint: closes the intro's cover and runs the start-up action once.
  void OnFirstPaint();
  // The window's end: the last zoom type when "last" is on, every option
  // to the settings store, then the layers' dialogs go. Runs once, from Destroy.
  virtual void OnDestroy();
  bool Destroy() override;

  // --- Layout ---
  void OnSize(int width, int height);
  void Relayout();

  // --- Status line, cursor, selection and refresh ---
  void SetStatusPaneText(const std::string& text);
  void ShowStatusError(const std::string& text);
  void UpdateStatusText();
  void UpdateSelection();
  void SetCursorHex(int column, int row);
  void MoveCursorHex(int column, int row);
  void SelectUnits(int column, int row, const int* positions, int count);
  void UpdateCursorHex();
  void JumpToHex(int column, int row, bool centre);
  void JumpToHexIfMoved(int column, int row, bool centre);
  void RefreshHex(int column, int row);
  void RefreshCursorHex();
  void RepaintAround(int column, int row, bool wide);
  void EndFireDisplay(int firingColumn, int firingRow, int targetColumn, int targetRow);
  void ShowMeleeResult(int column, int row);
  void ClearLastEvent();
  void ClearUndoMarks();
  void ClearPreparedMelee();
  // The displays that follow the selection (ApplWindowHighlights.cpp).
  void HighlightSelectedOrganization();
  void ShowCommandRange();
  void ShowReachableHexes();
  void ShowFireRange();
  // The selected rows of the panel as 1-based stack positions of the cursor hex.
  std::vector<int32_t> SelectedPositions() const;
  // The unit a selection's reachable hexes and fire range are about: the
  // first selected non-leader, else the first selected unit.
  const MapUnit* SelectionSubject(const std::vector<int32_t>& positions) const;
  // The unit's side plays under fog of war.
  bool IsUnderFogOfWar(const MapUnit& unit) const;
  // The hexes the unit can fire at from the hex; the hex alone when none.
  void FireRangeOf(const MapUnit& unit, HexCoor hex, List<HexCoor>& hexes);
  // Set while a command reselects units whose overlay it refreshes itself,
  // or not at all: the selection then reaches the view but no overlay.
  bool holdOverlays = false;
  // The main map view's overlay (Draw::OverlayMode).
  int MapOverlay() const;
  // The repaint of one hex through the map view; every refresh above comes here.
  virtual void RepaintHex(int column, int row);
  void RepaintHexAndNeighbours(int column, int row);

  // --- Reports ---
  void ShowReport(const std::string& text, const std::string& title, int column, int row);
  void SetReportDelay(int milliseconds);
  void RestoreReportDelay();
  void SetReportContext(wxWindow* owner, bool autoAdvance, int milliseconds);
  void RestoreReportContext();
  void ShowCommandReport(const std::string& text, int side);

  // --- Toolbar ---
  bool CreateToolBar();
  void DestroyToolBar();
  void SetToolBarCategory(int category);
  void SetToolBarType(int type);
  void WrapToolBar(int frameWidth);

  // --- Sounds, music and intro ---
  void InitializeSoundEngine();
  unsigned PlaySoundFile(const std::string& name);
  void PlayMusic(const std::string& name);
  void PlayBack(const std::string& name);
  void PlayRandomMusic();
  void PlayRandomBackground();
  void StartMusicAndBackground();
  void StopMusic();
  void StopBackground();
  void SetBackgroundVolume(float volume);
  bool LowerBackground();
  void RestoreBackground();
  void OnSoundNotify(int code);
  void ShowFireEffect(const MapUnit& unit, int firingColumn, int firingRow, int targetColumn, int targetRow);
  void AnimateFire(int column, int row, int position, int targetColumn, int targetRow);
  void PlayMeleeEffect(int column, int row);
  void PlayMoveSoundAt(int column, int row);
  void PlayMoveSoundForSelection(int column, int row, const int* positions, int count);
  void ChooseMoveSound(int column, int row, const MapUnit& unit);
  std::optional<std::string> WeaponSoundName(const MapUnit& unit, bool weapon);
  std::optional<std::string> MeleeSoundName(int column, int row);
  void PlayIntro();
  // Folder and name joined by "/".
  static std::string FolderFile(const std::string& folder, const std::string& name);

  // --- Seams for the program and its tests ---
  void SetKeys(std::unique_ptr<FrameKeys> source) { keys = std::move(source); }
  std::function<void()> beep;
  // Runs inside each option handler's guarded call, before its target;
  // tests make it throw.
  std::function<void(const std::string& option)> optionTargetProbe;
  // The map view's first paint also counts as the frame's.
  bool firstPaintPending = true;

  // --- Owned parts (read by the layers) ---
  Control* Game() const { return game.get(); }
  Draw* MapView() const { return mapView; }
  HexInfo* Panel() const { return hexInfo; }
  MapStatus* StatusBar() const { return statusBar; }
  XCDrawnToolBar* DrawnToolBar() const { return drawnToolBar; }
  wxWindow* ToolBarWindow() const { return toolBarHost; }
  SoundSoLoud* Audio() const { return audio.get(); }
  const SoundTable& Sounds() const { return *soundTable; }
  wxMenuBar* MainMenu() const { return mainMenu; }

  // Frame state named by the game's design.
  XCCurtain* introCover = nullptr;
  SplashSoLoud* activeSplash = nullptr;  // the cover picture or the end-of-battle screen while it shows
  unsigned musicVoice = 0, backgroundVoice = 0, movementVoice = 0;
  bool backgroundLowered = false;
  int loweringEffects = 0;
  float backgroundVolume = 1.0f;
  bool moveMode = true;
  bool savedMoveMode = true;
  char movementSoundLetter = ' ';
  List<ReachableHex> reachableHexes;
  CharString soundsFolder, musicFolder, backgroundFolder, videosFolder;
  bool campaignBattle;
  int continuousMode = 0;
  int campaignSide;
  CharString lastMusicTrack, lastBackgroundTrack;
  wxWindow* reportOwner = nullptr;
  wxWindow* savedReportOwner = nullptr;
  bool reportAutoAdvance = false, savedReportAutoAdvance = false;
  int reportDisplayTime = 1500, savedReportDisplayTime = 1500;
  bool has3DImages = false;
  int toolBarType = 4;
  int toolBarCategory = 0;

  // Process-wide flags of the frame.
  static bool continuousModeOn;
  static bool verboseReports;
  static bool commandReportOpen;

 protected:
  // Builds the menu bar from "MainMenu" and applies the pruning plan.
  void LoadMainMenu();
  void ApplyMenuPruning(const MenuPruning& plan);
  GameOptions::GameOptionSet& Options() const;

 private:
  void OnSizeEvent(wxSizeEvent& event);
  void OnPaintEvent(wxPaintEvent& event);
  void OnKeyDownEvent(wxKeyEvent& event);
  void OnTimerEvent(wxTimerEvent& event);
  void OnSoundNotifyEvent(wxThreadEvent& event);
  void OnRoamingModeCommand(wxCommandEvent&) { OnRoamingMode(); }
  void OnContinuousModeCommand(wxCommandEvent&) { OnContinuousMode(); }
  void OnVerboseReportsCommand(wxCommandEvent&) { OnVerboseReports(); }
  void OnMoveFireModeCommand(wxCommandEvent&) { OnMoveFireMode(); }
  void OnUpdateRoamingMode(wxUpdateUIEvent& event);
  void OnUpdateMoveFireMode(wxUpdateUIEvent& event);
  void PlayRandomTrack(const CharString& folder, CharString& lastTrack, void (ApplWindow::*play)(const std::string&));
  void ResolveFireLines();
  void InstallOptionHandlers();
  template <typename T, typename Apply>
  void InstallHandler(GameOptions::TypedOption<T>& option, const char* failureText, Apply apply);

  std::unique_ptr<Control> game;
  std::unique_ptr<SoundTable> soundTable;
  std::unique_ptr<SoundSoLoud> audio;
  Draw* mapView = nullptr;
  HexInfo* hexInfo = nullptr;
  MapStatus* statusBar = nullptr;
  wxWindow* toolBarHost = nullptr;
  XCDrawnToolBar* drawnToolBar = nullptr;
  wxMenuBar* mainMenu = nullptr;
  bool fullScreenMap = false;
  bool destroyed = false;
  std::unique_ptr<FrameKeys> keys;
  std::unique_ptr<GameOptions::GameOptionRegistry> optionRegistry;
  wxTimer aiTimer, replayTimer, turnTimer, moveSoundTimer;
  std::unique_ptr<RandomSC> weaponRandom, meleeRandom, moveRandom, trackRandom;

  wxDECLARE_EVENT_TABLE();
};
