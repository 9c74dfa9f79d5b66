#pragma once
// The frame layer of the "Command" menu: every order a player gives to units
// from the map. The rules belong to the game object; this layer gathers the
// selection, calls the game object, repaints, tells the other players and
// runs the reaction-fire check. Its work is split by topic: UnitsMenu.cpp
// (the layer, its callbacks and the command frame every unit command
// shares), UnitsMenuMoves.cpp (moves, undo, removal and the selection
// dialog), UnitsMenuFire.cpp (fire, the Artillery and Target dialogs and the
// prepared melee) and UnitsMenuStates.cpp (formation, facing, stack and
// siege commands, one table of them).

#include <memory>
#include <string>
#include <vector>

#include "Base/DirectionSet.h"
#include "Units/Forces/UnitSelection.h"
#include "cvb/Dialogs/ArtDialog.h"
#include "cvb/PhaseMenu/PhaseMenu.h"

class KeyState;
struct StateCommand;

class UnitsMenu : public PhaseMenu {
 public:
  UnitsMenu(bool campaignBattle, int campaignSide, const GameFactory& factory = DefaultGameFactory);
  ~UnitsMenu() override;

  int OnCreate() override;
  void CreateDialogs() override;
  void DestroyDialogs() override;
  void HideDialogs() override;

  // Hands the two callbacks to the game object, which owns them; again
  // whenever the frame's game object is replaced.
  void InstallGameCallbacks();
  // A rule changed the hex's stack on its own.
  void OnHexChanged(HexCoor hex);
  // A unit went from the origin to the destination.
  void OnUnitTransferred(HexCoor origin, HexCoor destination);

  // --- Moves (UnitsMenuMoves.cpp) ---
  // The move order of the selection at the map view's target hex; Alt or
  // Right Alt moves as a group, Shift by column.
  void MoveToTarget();
  void MoveAlongPath();
  void MoveByColumn(bool group);
  // One step of the selection into an adjacent hex; true when it moved.
  bool StepTo(HexCoor destination);
  // A column or group move towards an adjacent hex; true when it began.
  bool ColumnStepTo(HexCoor goal, bool group, bool takeLeaders);
  // The capture message after a move; a capture cannot be undone.
  void ShowCaptures(const std::string& units, const std::string& wagons, HexCoor at);
  void OnStepInDirection(DirectionSet direction);
  void OnUndoLastMovement();
  void OnRemoveFromMap();
  void OnSelectUnits();

  // --- Fire (UnitsMenuFire.cpp) ---
  void FireAtTarget();
  void FireArtilleryAt(ArtDialog::UnitRef unit, HexCoor target);
  void AutoFire();
  // One fire whose order passed its checks; true when the target choice was
  // cancelled or reaction fire followed.
  bool ExecuteFire(std::vector<int32_t> positions, HexCoor firing, HexCoor target);
  // Carries out the prepared melee; the report for the Melee menu to show.
  void ResolvePreparedMelee(CharString& report);
  void OnArtilleryDialog();
  void OnArtillerySelection();
  void OnArtilleryFind();
  ArtDialog* Artillery() const { return artDialog; }

  // --- Formation, facing, stack and siege commands (UnitsMenuStates.cpp) ---
  // Runs a command of the Command menu by its id; false for an id that is none.
  bool RunUnitCommand(int id);
  bool FacingChangeDrawsFire(const UnitSelection& selection);
  void OnExtendedLine();
  void OnBreastworksOrLadders(bool ladders);
  void OnMining();
  void OnColumnOfMarch();
  bool IsColumnOfMarchAllowed() const;
  bool AreArcherStakesAllowed() const;

  // --- Play-mode and reaction-fire services of the layers below ---
  // Kept in one place (UnitsMenuPeers.cpp), so the commands read alike.
  bool OwnsSelection(const UnitSelection& selection);
  void MarkModified();
  bool IsSpecialPlayMode();
  // Virtual, so a frame can watch what the commands send and check.
  virtual bool TripFireAt(HexCoor firing, HexCoor target, bool report);
  virtual void SendMoveOf(HexCoor origin, HexCoor destination);
  virtual void SendStackChangeOf(HexCoor hex);
  virtual void SendHexUpdateOf(HexCoor hex);
  virtual void SendHexStateOf(HexCoor hex);
  virtual void SendObjectiveValueOf(HexCoor hex);
  virtual void SendLossListsNow();
  virtual void SendFireOf(int position, HexCoor firing, HexCoor target);
  virtual void SendMeleeOf(HexCoor hex);
  virtual void SendReportOf(const std::string& report, HexCoor hex);

  // The modifier keys of the map's mouse actions.
  const KeyState& Keys() const;

 protected:
  // The shared frame of a unit command: the remote-control refusal, the
  // last event cleared, the hex and the selection read, the ownership check.
  // False after a refusal.
  bool BeginUnitCommand(const char* remoteControlText, UnitSelection& selection);
  // The map view's selected hex with the panel's selection there.
  UnitSelection ReadSelection() const;
  // Shows a non-empty refusal; true when there was one.
  bool Refused(const CharString& text);
  bool Refused(const std::string& text);

 private:
  void RunStateCommand(const StateCommand& command);
  void RunStateSteps(const StateCommand& command, UnitSelection& selection, bool skirmishersOnly,
                     const std::string& threat);
  void ReselectAtPanel(const UnitSelection& selection);
  void RefreshOverlay(bool fireRangeToo);
  void ShowThreat(const std::string& threat);
  void ClearColumnMoveState();
  bool IsOwnStepHex(HexCoor hex) const;
  void OnCommand(wxCommandEvent& event);
  void OnUpdateColumnOfMarch(wxUpdateUIEvent& event);
  void OnUpdateArcherStakes(wxUpdateUIEvent& event);

  ArtDialog* artDialog = nullptr;
  // While a command of this layer runs: the hexes its own steps repaint and
  // check for reaction fire, which the game object's callbacks leave alone.
  int commandDepth = 0;
  std::vector<HexCoor> ownStepHexes;

  friend class CommandScope;
  wxDECLARE_EVENT_TABLE();
};
