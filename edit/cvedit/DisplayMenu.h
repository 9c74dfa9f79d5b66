#pragma once
// The View menu: what the map view shows, the "Highlight" submenu, the five
// zoom types, zooming in and out by key and mouse wheel, the full-screen map
// and the jump map; and the two View commands of the "Info" menu, the
// organisation dialog and the search of the order of battle. The commands
// are one table (DisplayMenu.cpp); the two searches live in
// DisplayMenuFind.cpp.

#include <memory>
#include <optional>

#include "UnitsMenu.h"

namespace cvedit {

class OrgDialog;

class DisplayMenu : public UnitsMenu {
 public:
  explicit DisplayMenu(std::unique_ptr<Control> scenario = nullptr);
  ~DisplayMenu() override;

  // After the lower layers: the initial zoom type of the settings.
  int OnCreate() override;
  void CreateDialogs() override;
  void DestroyDialogs() override;

  // Runs a View or Highlight command, a zoom key or one of the two searches
  // by its id; false for an id that is none of them.
  bool RunViewCommand(int id);
  // Whether the command's menu item shows its check mark now.
  // The command's check mark; none for a command that shows no state.
  std::optional<bool> ViewCheckMark(int id) const;
  // The wheel zooms while the option "wheel" is on: forward in, back out.
  void OnWheel(int wheelDelta);

  void OnShowOrganization();
  void OnFind();
  void OnJumpDialog();

  OrgDialog* Organisations() const { return orgDialog.get(); }

 private:
  void ToggleOverlay(int mode);
  void OnHighlight(int id);
  void OnOrganisationHighlight();
  void OnViewCommand(wxCommandEvent& event);
  void OnUpdateView(wxUpdateUIEvent& event);
  void OnUpdateZoomStep(wxUpdateUIEvent& event);
  void OnWheelEvent(wxMouseEvent& event);
  void OnMapKey(wxKeyEvent& event);

  std::unique_ptr<OrgDialog> orgDialog;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
