#pragma once
// The View menu: what the map view shows, the five zoom types, zooming in
// and out by key, button and mouse wheel, and the full-screen map.

#include "UnitsMenu.h"

namespace cvedit {

class DisplayMenu : public UnitsMenu {
 public:
  explicit DisplayMenu(std::unique_ptr<Control> scenario = nullptr);

  // After the lower layers: the initial zoom type of the settings.
  int OnCreate() override;
  void RunViewCommand(int id);
  bool IsViewChecked(int id) const;

 private:
  void OnViewCommand(wxCommandEvent& event);
  void OnUpdateView(wxUpdateUIEvent& event);
  void OnWheel(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
