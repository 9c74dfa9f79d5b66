#pragma once
// The Scripts menu: the AI scripts and their orders (the modeless script
// dialog, whose selected script the map view draws), and Side B's scripts
// in an alternate colour.

#include "OptionsMenu.h"

namespace cvedit {

class ScriptDialog;

class ScriptMenu : public OptionsMenu {
 public:
  explicit ScriptMenu(std::unique_ptr<Control> scenario = nullptr);

  void CreateDialogs() override;
  void HideDialogs() override;
  void DestroyDialogs() override;

  ScriptDialog* Scripts() const { return scriptDialog; }

 private:
  void OnViewScripts(wxCommandEvent&);
  void OnAlternateColour(wxCommandEvent&);
  void OnUpdateAlternateColour(wxUpdateUIEvent& event);
  void OnOrderSelected(int number, const ScriptOrder* order);

  ScriptDialog* scriptDialog = nullptr;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace cvedit
