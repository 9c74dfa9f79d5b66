#pragma once
// A small modal list of units by name with their symbols: the units of one
// scheduled reinforcement and the units removed from the map. The list
// keeps copies of the units as they were when the dialog was made.

#include <string>
#include <vector>

#include "Units/Forces/MapUnit.h"
#include "addons/List.h"
#include "view/IconList.h"
#include "xmfc/CSmartDialog.h"

inline constexpr char kUnitListTemplate[] = "UnitListDialog";

class CounterList : public IconList {
 public:
  explicit CounterList(const List<MapUnit>& source);
  const MapUnit* UnitForRow(size_t row) const override;
  // One row per unit, its name.
  void AddUnitRows();
  size_t UnitCount() const { return units.size(); }

 private:
  std::vector<MapUnit> units;
};

class UnitListDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 101;

  UnitListDialog(const std::string& templateName, wxWindow* parent, const List<MapUnit>& units);
  ~UnitListDialog() override;
  bool OnInitDialog() override;
  CounterList* Counters() const { return counters; }

 private:
  CounterList* counters;
  bool listCreated = false;
};
