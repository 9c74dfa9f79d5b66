#pragma once
// The frame of the game's modal list dialogs: a template with OK (and
// Cancel) and Help, the text list 101 made when the dialog first opens and
// filled anew each time it opens, remembered placement, the manual's page
// for Help, and the callbacks that the owning menu layer gives to follow the
// selection: one told that it changed, one given the hex of the row picked.
// A double click is OK unless the dialog says otherwise.

#include <memory>
#include <string>
#include <vector>

#include "Base/HexCoor.h"
#include "addons/Callback.h"
#include "addons/Manuals.h"
#include "cvb/Dialogs/TabbedList.h"
#include "xmfc/CSmartDialog.h"

class RowListDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 101;
  static constexpr int kHelpId = 9;

  void SetSelectionCallback(std::unique_ptr<Callbackk> callback) { onSelect = std::move(callback); }
  // Told the hex of each row picked that names one, most often to move the
  // map there.
  void SetHexPickedCallback(std::unique_ptr<Callbackk1<HexCoor>> callback) { onHexPicked = std::move(callback); }
  bool OnInitDialog() override;

  TabbedList* List() const { return list; }
  // The hex of the row last selected; (-1, -1) before any.
  HexCoor SelectedHex() const { return selectedHex; }

  HelpTopic help;

 protected:
  RowListDialog(const std::string& templateName, wxWindow* parent, float vertical, float horizontal,
                const char* helpDestination);
  // Where the list stands in the template, and its tab stops.
  virtual wxRect ListRect() const = 0;
  virtual std::vector<int> TabStops() const { return {}; }
  // Makes list 101 (a dialog with two lists makes both).
  virtual void MakeLists();
  virtual void Fill() = 0;
  virtual std::vector<LayoutEntry> Layout() const;
  virtual unsigned LayoutSharing() const { return 0; }
  // A row of a list was selected or double clicked.
  virtual void OnSelectRow(int /*listId*/, int /*row*/) {}
  virtual void OnDoubleClickRow(int /*listId*/, int /*row*/) { OnOK(); }
  void NotifySelection() {
    if (onSelect) onSelect->Call();
    if (onHexPicked && selectedHex.IsValid()) onHexPicked->Call(selectedHex);
  }
  TabbedList* MakeList(int id, const wxRect& rect, std::vector<int> tabStops = {});

  TabbedList* list = nullptr;
  HexCoor selectedHex;

 private:
  std::unique_ptr<Callbackk> onSelect;
  std::unique_ptr<Callbackk1<HexCoor>> onHexPicked;
};

// Layout rows of the dialogs' controls: {control, anchor, growth}.
std::vector<LayoutEntry> OkHelpLayout();
std::vector<LayoutEntry> OkCancelHelpLayout();
