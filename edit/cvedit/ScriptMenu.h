#pragma once
// The Scripts menu: the AI scripts and their orders, and Side B's scripts in
// an alternate colour.

#include "OptionsMenu.h"

namespace cvedit {

class ScriptMenu : public OptionsMenu {
 public:
  explicit ScriptMenu(std::unique_ptr<Control> scenario = nullptr);

 private:
  void OnAlternateColour(wxCommandEvent&);
  void OnUpdateAlternateColour(wxUpdateUIEvent& event);

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
