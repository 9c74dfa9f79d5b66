#pragma once
// The modal "Find Unit Dialog": the player types part of a name, "Search"
// lists every item of the order of battle whose name contains it (case
// ignored), and picking a line copies its name into the text. When the
// dialog closes, the first item whose name contains the text is the result,
// whichever line was picked.

#include <optional>
#include <string>

#include "Base/HexCoor.h"

#include "addons/Manuals.h"
#include "xmfc/CSmartDialog.h"

class Draw;
class Forces;
class Item;
class wxListBox;
class wxTextCtrl;

inline constexpr char kFindDialogTemplate[] = "FindDialog";

class FindDialog : public CSmartDialog {
 public:
  static constexpr int kListId = 1201;
  static constexpr int kEditId = 1202;
  static constexpr int kSearchId = 1203;
  static constexpr int kPromptId = 1204;
  static constexpr int kResultsLabelId = 1205;
  static constexpr int kHelpId = 9;
  // Search texts and list lines are cut to this many characters.
  static constexpr std::size_t kMaxText = 79;

  FindDialog(wxWindow* parent, const Forces& game);

  bool OnInitDialog() override;
  // 1 for OK, 2 for Cancel; the found item is read either way.
  int DoModal();

  // Fills the list with the items matching the text and selects the first.
  void Search();
  // The first item whose name contains the text; null for none or no text.
  Item* Found() const { return found; }

  // Where the found unit lies, for the window to move there: its hex and its
  // 1-based place in the hex's stack. Nothing found, an enemy hidden by fog
  // of war (when asked) or a unit not on the map gets its box, and an
  // organisation is lit on the map; none of them gives a place.
  struct Place {
    HexCoor hex;
    int position;
  };
  std::optional<Place> Locate(Draw& view, bool refuseHiddenEnemy) const;

  wxListBox* List() const { return list; }
  wxTextCtrl* Edit() const { return edit; }

  HelpTopic help{"user.pdf", "CV_D_FindUnit"};

 private:
  std::string EditText() const;
  void OnListSelection(wxCommandEvent& event);

  const Forces& game;
  wxListBox* list = nullptr;
  wxTextCtrl* edit = nullptr;
  Item* found = nullptr;
};
