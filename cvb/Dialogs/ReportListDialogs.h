#pragma once
// The report lists of the "Info" menu: leader casualties, named map
// locations, objectives, supply sources and organisation strengths. Picking
// a row of the first four tells the owner through the dialog's callback,
// which moves the map to the row's hex.

#include <vector>

#include "cvb/Dialogs/ReportRows.h"
#include "cvb/Dialogs/RowListDialog.h"

class Control;

inline constexpr char kCasualtyTemplate[] = "CasualtyDialog";
inline constexpr char kLocationTemplate[] = "LocationDialog";
inline constexpr char kObjectiveTemplate[] = "ObjectiveDialog";
inline constexpr char kSourceTemplate[] = "SourceDialog";
inline constexpr char kStrengthTemplate[] = "StrengthDialog";

// Two lists, one per side, headed by the sides' names.
class TwoSideListDialog : public RowListDialog {
 public:
  static constexpr int kSecondListId = 102;
  static constexpr int kFirstHeadingId = 103;
  static constexpr int kSecondHeadingId = 104;

  TabbedList* SecondList() const { return secondList; }

 protected:
  TwoSideListDialog(const char* templateName, wxWindow* parent, float vertical, float horizontal,
                    const char* helpDestination);
  wxRect ListRect() const override;
  void MakeLists() override;
  std::vector<LayoutEntry> Layout() const override;
  unsigned LayoutSharing() const override { return 2; }
  void SetHeadings(const char* suffix);

  TabbedList* secondList = nullptr;
};

class CasualtyDialog : public TwoSideListDialog {
 public:
  CasualtyDialog(wxWindow* parent, Control& game);
  // The kind of the casualty last selected: 0 killed, 1 wounded, 2 captured.
  int SelectedKind() const { return selectedKind; }

 protected:
  void Fill() override;
  void OnSelectRow(int listId, int row) override;

 private:
  Control& game;
  CasualtyRows rows;
  int selectedKind = 0;
};

class StrengthDialog : public TwoSideListDialog {
 public:
  StrengthDialog(wxWindow* parent, Control& game);

 protected:
  std::vector<int> TabStops() const override { return {16}; }
  void Fill() override;

 private:
  Control& game;
};

// One list of places: a heading, the rows and the hex of each.
class HexListDialog : public RowListDialog {
 public:
  const std::vector<HexRow>& Rows() const { return rows; }

 protected:
  HexListDialog(const char* templateName, wxWindow* parent, Control& game, const char* helpDestination);
  wxRect ListRect() const override;
  void OnSelectRow(int listId, int row) override;

  Control& game;
  std::vector<HexRow> rows;
  void FillRows(std::vector<HexRow> built);
};

class LocationDialog : public HexListDialog {
 public:
  LocationDialog(wxWindow* parent, Control& game);

 protected:
  void Fill() override { FillRows(LocationRows(game)); }
};

class ObjectiveDialog : public HexListDialog {
 public:
  ObjectiveDialog(wxWindow* parent, Control& game);

 protected:
  void Fill() override { FillRows(ObjectiveRows(game)); }
};

class SourceDialog : public HexListDialog {
 public:
  SourceDialog(wxWindow* parent, Control& game);

 protected:
  void Fill() override { FillRows(SupplySourceRows(game)); }
};
