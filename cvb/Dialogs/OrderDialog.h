#pragma once
// The modeless "Order Dialog" of Command Control: the computer opponent has
// planned an order for an organisation whose leader the player kept, and
// shows it with the orders of its subordinate organisations. The player may
// change each order's type, and its destination by a right click on the
// map, then OK hands the orders back (Cancel stops the computer's turn).
// The leader's portrait comes from the sheet "Info/Leaders".

#include <functional>
#include <memory>
#include <string>

#include "Ai/AI/AIOrder.h"
#include "addons/List.h"
#include "xmfc/CSmartDialog.h"

class Control;
class XCMaskedBitmap;

inline constexpr char kOrderDialogTemplate[] = "OrderDialog";

class OrderDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 102;
  static constexpr int kFirstTypeButton = 103;  // 103-107: types 4 down to 0
  static constexpr int kLastTypeButton = 107;
  static constexpr int kNoOrderButton = 105;
  static constexpr int kObjectiveId = 108;
  static constexpr int kLocationId = 109;
  static constexpr int kSizeId = 110;
  static constexpr int kHealthId = 111;
  static constexpr int kLeaderNameId = 112;
  static constexpr int kHelpId = 9;
  static constexpr int kPortraitWidth = 48;
  static constexpr int kPortraitHeight = 60;

  // Created hidden on the frame, placed at the screen's lower right. The
  // game is read, never owned.
  OrderDialog(wxWindow* parent, Control* game);
  ~OrderDialog() override;

  // Called after each change of the shown order, and when the answer came.
  std::function<void()> onChange;
  // Called after OK, with the orders read back through the accessors.
  std::function<void()> onAccept;

  // Shows the order and its subordinate orders; an answer is awaited.
  void ShowOrders(const AIOrder& order, const List<AIOrder>& subOrders);
  // The map's right click while an answer is awaited: the destination of
  // the selected order, unless it is "No Order".
  void SetDestination(int column, int row);
  // Selects a row of the list (0 the main order) as a click would.
  void SelectRow(int row);
  // Checks a type button as a click would.
  void ClickTypeButton(int id);

  void OnOK() override;
  void OnCancel() override;

  bool Pending() const { return pending; }
  const AIOrder& MainOrder() const { return mainOrder; }
  const List<AIOrder>& SubOrders() const { return subOrders; }
  // The selected row's order: row 0 (or none) the main order.
  AIOrder& CurrentOrder();
  std::string FieldText(int id) const;
  int CheckedTypeButton() const;
  bool HasPortraits() const { return portraits != nullptr; }

  // The button of an order type (types outside 0..4 give "No Order"), and
  // the type of a button.
  static int ButtonOfType(int type);
  static int TypeOfButton(int id);

 private:
  void LoadPortraits();
  void RefreshFields();
  void Changed();
  void OnTypeButton(wxCommandEvent& event);
  void OnSelect(wxCommandEvent& event);
  void OnPaint(wxPaintEvent& event);

  Control* game;
  std::unique_ptr<XCMaskedBitmap> portraits;
  AIOrder mainOrder;
  List<AIOrder> subOrders;
  int destinationColumn = -1;
  int destinationRow = -1;
  bool pending = false;
  bool placed = false;
};
