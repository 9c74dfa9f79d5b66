#pragma once
// The "Order Dialog" of the script dialog: the ordered item (a tree of the
// order of battle), the date-time, the objective hex ("column row") and the
// order type. It works on a copy of the order; OK refuses a date that is not
// in the calendar and an objective off the map and stays open. Choosing an
// item in the tree tells the owner, which shows it on the map.

#include <wx/treebase.h>

#include <functional>
#include <memory>

#include "DateControls.h"
#include "Units/Records/AIScripts.h"
#include "xmfc/CSmartDialog.h"

class Control;
class OrgTree;

namespace cvedit {

inline constexpr char kOrderDialogTemplate[] = "OrderDialog";

// The names of the order types 0-4.
extern const char* const kOrderTypeNames[5];

class OrderDialog : public CSmartDialog {
 public:
  static constexpr int kTree = 101, kYear = 102, kMonth = 103, kDay = 104, kHour = 105, kMinute = 106;
  static constexpr int kObjective = 107, kType = 108, kHelp = 9;

  OrderDialog(wxWindow* parent, Control* game, const ScriptOrder& order,
              std::function<void(const Item*)> itemChosen = nullptr);
  ~OrderDialog() override;

  bool OnInitDialog() override;
  void OnOK() override;

  // Reads the controls into the copy. Empty when every field reads, else the
  // name of the first field refused, which keeps its old value.
  std::string ReadControls();
  const ScriptOrder& Order() const { return order; }
  OrgTree* Tree() const { return tree; }

 private:
  void OnTreeSelection(wxTreeEvent& event);

  Control* game;
  ScriptOrder order;
  std::function<void(const Item*)> itemChosen;
  OrgTree* tree;
  std::unique_ptr<DateControls> date;
};

}  // namespace cvedit
