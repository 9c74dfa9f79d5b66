#pragma once
// The Commands menu: the state of the selected units, and placing units from
// the unit dialog or moving them on the map.

#include "HexMenu.h"

namespace cvedit {

class UnitsMenu : public HexMenu {
 public:
  explicit UnitsMenu(std::unique_ptr<Control> scenario = nullptr);

 private:
  void OnDisplayUnitDialog(wxCommandEvent&);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
