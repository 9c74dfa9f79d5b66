#pragma once
// The modeless "Script Dialog": the scenario's computer-opponent scripts
// with their trigger chances, and the timed orders of the selected script.
// Every edit goes into the game object at once; OK asks only that the
// chances total 100. The frame learns of each change through the callbacks
// (its map view shows the selected script's orders while the dialog is up).

#include <functional>
#include <string>
#include <vector>

#include "Units/Records/AIScripts.h"
#include "xmfc/CSmartDialogNonModal.h"

class Control;
class Draw;
class HexInfo;
class Item;
class wxListBox;

namespace cvedit {

inline constexpr char kScriptDialogTemplate[] = "ScriptDialog";

// The lines of the two lists.
std::string ScriptLine(const AIScript& script);
std::string OrderLine(const ScriptOrder& order);
// A for an army ... B for a brigade, L leader, U unit, S supply, V ship, else ?.
char ItemKindLetter(const Item* item);

class ScriptDialog : public CSmartDialogNonModal {
 public:
  static constexpr int kScripts = 101, kAddScript = 102, kDeleteScript = 103, kModifyScript = 104;
  static constexpr int kAnimate = 105, kOrders = 106, kAddOrder = 107, kDeleteOrder = 108, kModifyOrder = 109;
  static constexpr int kUp = 110, kDown = 111, kCopyScript = 112, kHelp = 9;

  struct Callbacks {
    std::function<void()> closed;
    std::function<void()> changed;
    std::function<void(int script)> scriptSelected;  // -1: none
    std::function<void(int number, const ScriptOrder* order)> orderSelected;  // 1-based; null: none
  };

  ScriptDialog(Control* game, Draw* view, HexInfo* panel, Callbacks callbacks);

  // The window, hidden, owned by the frame.
  bool Create(wxWindow* frame);
  // Fills the script list, selects the first script and shows the dialog.
  void Open();

  // The buttons.
  void AddScript();
  void DeleteScript();
  void ModifyScript();
  void CopyScript();
  void AddOrder();
  void DeleteOrder();
  void ModifyOrder();
  void MoveOrderUp();
  void MoveOrderDown();
  void Animate();
  void OnOK() override;
  void OnCancel() override;

  // Selections as the user makes them (the callbacks run); -1 for none.
  void SelectScript(int row);
  void SelectOrder(int row);
  int SelectedScript() const;
  int SelectedOrder() const;
  std::vector<std::string> ScriptLines() const;
  std::vector<std::string> OrderLines() const;

  // Shows an item chosen in the order dialog on the map and in the hex panel.
  void ShowItem(const Item* item);

 private:
  wxListBox* ListControl(int id) const;
  AIScript* Selected() const;
  void PlaceAtThreeQuarters();
  void FillScripts();
  // The order list of the selected script, sorting it first when needed.
  void OnScriptSelection();
  void FillOrders();
  void OnOrderSelection();
  void ScriptsChanged();
  // Opens the order dialog on the order; false on Cancel or without an item.
  bool EditOrder(ScriptOrder& order);
  void MoveOrder(int offset);
  bool MayAddScript(const char* caption) const;

  Control* game;
  Draw* view;
  HexInfo* panel;
  Callbacks callbacks;
};

}  // namespace cvedit
