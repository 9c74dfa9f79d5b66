#pragma once
// The Info menu: the strengths of the organisations, and the lists of
// objectives, supply sources and named locations, whose picked row moves the
// map there. The game's report dialogs, with the editor's objective list and
// the editor's manual behind their Help buttons.

#include <memory>

#include "ReinfMenu.h"

class LocationDialog;
class SourceDialog;

namespace cvedit {

class ObjectiveDialog;

class StatusMenu : public ReinfMenu {
 public:
  explicit StatusMenu(std::unique_ptr<Control> scenario = nullptr);
  ~StatusMenu() override;

  void CreateDialogs() override;
  void DestroyDialogs() override;

  void OnStrength();
  void OnObjectives();
  void OnSupplySources();
  // The labels show while the list is open and are off afterwards, whatever
  // they were before.
  void OnLocations();

  ObjectiveDialog* Objectives() const { return objectiveDialog.get(); }
  LocationDialog* Locations() const { return locationDialog.get(); }
  SourceDialog* Sources() const { return sourceDialog.get(); }

 private:
  void OnInfoCommand(wxCommandEvent& event);
  // The lists' picked rows: the map goes to the row's hex.
  void ShowPickedHex(HexCoor hex);

  std::unique_ptr<ObjectiveDialog> objectiveDialog;
  std::unique_ptr<LocationDialog> locationDialog;
  std::unique_ptr<SourceDialog> sourceDialog;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
