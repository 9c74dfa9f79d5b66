#pragma once
// The dialogs of the "Units" menu: the schedule of reinforcements, the
// arrived groups waiting to be placed, and the scheduled releases and
// withdrawals. Each lists its rows afresh when it opens and tells its
// owner through one callback when the player picks a row.

#include <vector>

#include "cvb/Dialogs/ReportRows.h"
#include "cvb/Dialogs/RowListDialog.h"

class Control;

inline constexpr char kScheduleTemplate[] = "ScheduleDialog";
inline constexpr char kArrivedTemplate[] = "ArrivedDialog";
inline constexpr char kReleaseTemplate[] = "ReleaseDialog";
inline constexpr char kWithdrawTemplate[] = "WithdrawDialog";

// A double click opens the units of the entry in a unit list.
class ScheduleDialog : public RowListDialog {
 public:
  ScheduleDialog(wxWindow* parent, Control& game);
  const std::vector<ScheduleRow>& Rows() const { return rows; }

 protected:
  wxRect ListRect() const override;
  void Fill() override;
  void OnSelectRow(int listId, int row) override;
  void OnDoubleClickRow(int listId, int row) override;

 private:
  Control& game;
  std::vector<ScheduleRow> rows;
};

// A double click places the group (through the callback) and lists again;
// OK places the selected group, the first when the player chose none.
class ArrivedDialog : public RowListDialog {
 public:
  ArrivedDialog(wxWindow* parent, Control& game);
  // The 1-based group number of the selected row; 0 for none.
  int SelectedGroup() const;
  const std::vector<ArrivedRow>& Rows() const { return rows; }
  // Lists the groups again (after one was placed).
  void Refill() { Fill(); }

 protected:
  wxRect ListRect() const override;
  std::vector<LayoutEntry> Layout() const override { return OkCancelHelpLayout(); }
  void Fill() override;
  void OnSelectRow(int listId, int row) override;
  void OnDoubleClickRow(int listId, int row) override;

 private:
  Control& game;
  std::vector<ArrivedRow> rows;
  int selectedRow = -1;
};

// Releases or withdrawals: the selected entry's item is what the callback shows.
class ScheduledItemDialog : public RowListDialog {
 public:
  const Item* SelectedItem() const { return selectedItem; }
  const std::vector<ItemRow>& Rows() const { return rows; }

 protected:
  ScheduledItemDialog(const char* templateName, wxWindow* parent, Control& game, const char* helpDestination);
  wxRect ListRect() const override;
  std::vector<LayoutEntry> Layout() const override { return OkCancelHelpLayout(); }
  void OnSelectRow(int listId, int row) override;

  Control& game;
  std::vector<ItemRow> rows;
  const Item* selectedItem = nullptr;
};

class ReleaseDialog : public ScheduledItemDialog {
 public:
  ReleaseDialog(wxWindow* parent, Control& game);

 protected:
  void Fill() override;
};

class WithdrawDialog : public ScheduledItemDialog {
 public:
  WithdrawDialog(wxWindow* parent, Control& game);

 protected:
  void Fill() override;
};
