#pragma once
// The step loop's battle: the game object and its computer opponent behind
// the loop's interface. Needs no window, so the loop can be driven on a real
// battle headless.

#include "cvb/AIMenu/AIStepMachine.h"

class Control;

class ControlStepGame : public AIStepGame {
 public:
  // The game is used, never owned.
  explicit ControlStepGame(Control& game) : game(game) {}

  // The mirror of the setting "On Map Results", kept by the window.
  bool onMapResults = false;

  int SideToMove() const override;
  int PhaseNow() const override;
  uint32_t RuleWord() const override;
  int AIMode(int side) const override;
  bool HasFogOfWar(int side) const override;
  bool OnMapResults() const override { return onMapResults; }
  bool AIInControl() const override;
  void SetAIInControl(bool on) override;

  void SetManual(int side) override;
  void SetCommandControl(int side, const List<Item*>& leaders) override;
  void SetAutomatic(int side) override;
  void SetAutomaticWithFog(int side) override;
  int Advantage() const override;
  void SetAdvantage(int value) override;
  void AutoFireRanges(int side, int& infantry, int& artillery) const override;
  void SetAutoFireRanges(int side, int infantry, int artillery) override;

  void PrimeForActivation() override;
  bool PlanQueuedOrders(AIOrder& order, List<AIOrder>& subOrders) override;
  void PlaceOrders(const AIOrder& order, const List<AIOrder>& subOrders) override;
  std::string MoveStep(std::vector<HexCoor>& path) override;
  std::string FireStep(HexCoor& firingHex, HexCoor& targetHex, int& firingPosition, bool firstPass) override;
  std::string ExecuteFire(HexCoor& firingHex, HexCoor& targetHex, std::string& extraText) override;
  std::string MeleeStep(HexCoor& meleeHex) override;
  std::string ExecuteMelee(HexCoor& meleeHex) override;
  std::string MoveAfterFire(HexCoor firingHex, std::vector<HexCoor>& path) override;
  std::vector<HexCoor> ChangedBesidePath() const override { return besidePath; }

  bool IsHexMarkedFiredOn(HexCoor hex) const override;
  bool IsVisibleToSideToMove(HexCoor hex) const override;
  void ClearUndo() override;
  bool HasTripFire() const override;
  std::vector<HexCoor> MarkedNeighbours(HexCoor hex) const override;

 private:
  Control& game;
  std::vector<HexCoor> besidePath;
};
