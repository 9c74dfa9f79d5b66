#pragma once
// The modeless "Artillery Dialog": every gun of the side to move that may
// fire now, one line each ("<name> at (column, row)"). Guns with no spotted
// enemy in reach are grey (in the list's grey bold italics). The frame fires the selected gun at the hex the
// player right-clicks, and the list follows what was fired.

#include <memory>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/Callback.h"
#include "view/IconList.h"
#include "xmfc/CSmartDialogNonModal.h"

class Control;
class MapUnit;

inline constexpr char kArtDialogTemplate[] = "ArtDialog";

class ArtList : public IconList {
 public:
  // One gun of the list: its 1-based stack position and hex, and whether it
  // can fire at some spotted enemy hex.
  struct UnitRef {
    int32_t position = 0;
    int32_t column = -1;
    int32_t row = -1;
    uint8_t hasTarget = 0;
  };

  explicit ArtList(Control& game);

  // Lists the guns of the side to move that may fire; true when any is.
  bool Fill();
  void AddUnit(int32_t position, HexCoor hex);
  // Marks the guns that can fire at some spotted enemy hex.
  void UpdateTargets();
  void MarkTargetsAt(HexCoor hex);
  void RemoveEntry(size_t row);
  void Clear();

  const MapUnit* UnitForRow(size_t row) const override;
  bool IsRowGreyed(size_t row) const override;
  const std::vector<UnitRef>& Entries() const { return entries; }
  UnitRef& EntryAt(size_t row) { return entries[row]; }

 private:
  Control& game;
  std::vector<UnitRef> entries;
};

class ArtDialog : public CSmartDialogNonModal {
 public:
  using UnitRef = ArtList::UnitRef;
  static constexpr int kListId = 101;
  static constexpr int kFindId = 102;
  static constexpr int kHelpId = 9;

  explicit ArtDialog(Control& game);
  ~ArtDialog() override;

  // The two callbacks of the owning frame; the dialog owns them.
  void SetCallbacks(std::unique_ptr<Callbackk> selectionChanged, std::unique_ptr<Callbackk> find);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Lists the guns afresh and shows the dialog when any is listed (the line
  // selected before stays selected); true when any is.
  bool Refresh();
  // Drops the line of the gun that has just fired.
  void RemoveSelected();
  // The selected gun while the dialog lists any; null otherwise.
  UnitRef* GetSelectedEntry();
  // Forgets the selection and says so to the frame.
  void ClearSelection();
  void Hide();

  ArtList* List() const { return list; }
  bool listsUnits = false;

 private:
  void SelectionChanged();
  static void Raise(const std::unique_ptr<Callbackk>& callback);

  Control& game;
  ArtList* list = nullptr;
  std::unique_ptr<Callbackk> selectionChanged, find;
};
