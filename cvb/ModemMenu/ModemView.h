#pragma once
// What the play modes' core shows, on the game's frame: the core's requests
// (redraws, jumps, effects, map messages, reports, chat, status lines and
// message boxes, the frame's hooks) become the frame's and the map view's
// operations. Also the battle the core works on: the frame's own.

#include <memory>
#include <string>

#include "cvb/PlayModes/PlayCore.h"

class ModemMenu;
class ReportDialog;

class ModemView : public PlayView, public PlayBattle {
 public:
  explicit ModemView(ModemMenu& menu);
  ~ModemView() override;

  // --- PlayBattle ---
  Control& Game() override;
  void ReplaceGame(std::unique_ptr<Control> fresh, const std::string& battleText) override;

  // --- PlayView ---
  void RedrawHex(HexCoor hex) override;
  void JumpToHex(HexCoor hex) override;
  void ShowFire(const MapUnit& unit, HexCoor firingHex, HexCoor targetHex, bool jump) override;
  void EndFire(HexCoor firingHex, HexCoor targetHex) override;
  void PlayMeleeEffects(HexCoor hex) override;
  void ShowMapMessage(HexCoor hex, const std::string& text) override;
  bool ShowReport(const std::string& text, ReportShow how) override;
  void ShowCommandReport(const std::string& text, int side) override;
  void ShowChat(const std::string& text) override;
  void ShowStatus(const std::string& text) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void RefreshHexInfo(HexCoor hex) override;
  bool IsObjectiveDisplayOn() const override;
  HexCoor CursorHex() const override;
  bool BattleReplaced() override;
  void RemotePhaseAdvance() override;
  void SessionKeyArrived() override;
  void ControlChanged() override;
  void SetModified() override;
  void LocalSideSwitched() override;
  void TimerWarning() override;
  void ReportsStopped() override;
  void PlayersChanged() override;
  void ShowPlayers() override;
  std::string AskSessionKey() override;

 private:
  ModemMenu& menu;
  // The network report window, made on first use; the frame owns it as
  // its child window.
  ReportDialog* reportWindow = nullptr;
};
