#pragma once
// The frame layer of the "Info" menu: reports on the battle that change nothing.

#include <memory>

#include "cvb/ReinfMenu/ReinfMenu.h"
#include "cvb/Dialogs/ReportListDialogs.h"

class StatusMenu : public ReinfMenu {
 public:
  using ReinfMenu::ReinfMenu;
  ~StatusMenu() override;

  void CreateDialogs() override;
  void DestroyDialogs() override;

  // The commands of the menu.
  void OnStrength();
  void OnObjectives();
  void OnSupplySources();
  void OnLeaderCasualties();
  void OnRemovedUnits();
  void OnVictory();
  void OnLocations();
  void OnNameOfMusic();
  void OnWeatherForecast();

  // The casualty list's selection callback: the map goes to the row's hex
  // and says what befell the leader there (the other lists' rows only move
  // the map).
  void ShowCasualty();

  ObjectiveDialog* Objectives() const { return objectiveDialog.get(); }
  CasualtyDialog* Casualties() const { return casualtyDialog.get(); }
  LocationDialog* Locations() const { return locationDialog.get(); }
  SourceDialog* Sources() const { return sourceDialog.get(); }

 private:
  void OnInfoCommand(wxCommandEvent& event);

  std::unique_ptr<ObjectiveDialog> objectiveDialog;
  std::unique_ptr<CasualtyDialog> casualtyDialog;
  std::unique_ptr<LocationDialog> locationDialog;
  std::unique_ptr<SourceDialog> sourceDialog;

  wxDECLARE_EVENT_TABLE();
};
