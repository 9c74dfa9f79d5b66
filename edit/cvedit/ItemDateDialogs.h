#pragma once
// The dialogs that schedule an event for an item of the order of battle:
// "Add Release Dialog" (with "FIXES Units") and "Add Withdrawal Dialog". An
// order-of-battle tree grouped by nation, the date controls and the chance.
// Selecting an item tells the frame, which shows it on the map. OK refuses
// a field without a number and a chance outside 0-100, tells why and stays
// open; the command applies what the dialog read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "DateControls.h"
#include "xmfc/CSmartDialog.h"

class Forces;
class Item;
class OrgTree;
class wxTreeEvent;

namespace cvedit {

inline constexpr char kRelAddDialogTemplate[] = "RelAddDialog";
inline constexpr char kWithAddDialogTemplate[] = "WithAddDialog";

// What the dialogs read.
struct ScheduledItemValues {
  Item* item = nullptr;
  Date date;
  int32_t chance = 100;
  bool fixesUnits = false;
};

class ItemDateDialog : public CSmartDialog {
 public:
  static constexpr int kTree = 101, kYear = 102, kMonth = 103, kDay = 104, kHour = 105, kMinute = 106;
  static constexpr int kChance = 107, kHelp = 9;

  ~ItemDateDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;
  // Reads the controls; empty when they read, else the refusal to show (a
  // refused field keeps its old value).
  virtual std::string ReadControls();
  const ScheduledItemValues& Values() const { return values; }
  OrgTree* Tree() const { return tree; }

 protected:
  // `event` names what is scheduled ("Release") in the refusal of a chance;
  // `selected` hears of each item selected in the tree.
  ItemDateDialog(const std::string& templateName, wxWindow* parent, float vertical, float horizontal,
                 const char* event, Forces& game, const Date& date, std::function<void(Item*)> selected);

  ScheduledItemValues values;

 private:
  void OnTreeSelection(wxTreeEvent& event);

  const char* event;
  // Created with the window, which then owns it.
  OrgTree* tree;
  std::unique_ptr<DateControls> date;
  std::function<void(Item*)> selected;
};

class RelAddDialog : public ItemDateDialog {
 public:
  static constexpr int kFixesUnits = 108;

  // Centred at three quarters of the frame's width and height.
  RelAddDialog(wxWindow* parent, Forces& game, const Date& date, std::function<void(Item*)> selected);
  bool OnInitDialog() override;
  std::string ReadControls() override;
};

class WithAddDialog : public ItemDateDialog {
 public:
  WithAddDialog(wxWindow* parent, Forces& game, const Date& date, std::function<void(Item*)> selected);
};

}  // namespace cvedit
