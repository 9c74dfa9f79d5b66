#pragma once
// The frame layer of the "View" menu: what the map shows (units, highlights,
// overlays, number displays, the display options), the zoom by menu, keys
// and mouse wheel, the next and previous stack with something to do, the
// jump map, and the two View commands of the "Info" menu: the Organisation
// Dialog and the search of the order of battle. Most commands switch a
// display setting of the map view or one of the game's options, whose
// change handler redraws; the layer keeps no display state of its own.
// The commands are one table (DisplayMenu.cpp); find, stack stepping and
// the organisation dialog's callbacks live in DisplayMenuFind.cpp.

#include "cvb/MeleeMenu/MeleeMenu.h"
#include "view/MapState.h"

class Item;
class OrgDialog;

class DisplayMenu : public MeleeMenu {
 public:
  using MeleeMenu::MeleeMenu;
  using MeleeMenu::OnKeyDown;
  ~DisplayMenu() override;

  // The layers below, then the view at the zoom type of the option "initial".
  int OnCreate() override;
  void CreateDialogs() override;
  void DestroyDialogs() override;
  // A battle read anew has a new order of battle: the Organisation Dialog
  // keeps none of the old items.
  bool OnGameLoaded() override;
  // Tab, which GTK keeps from the menu's keys.
  void OnKeyDown(int keyCode, bool autoRepeat) override;

  // Runs a View command (View menu, Highlight submenu, zoom and stack keys,
  // "Show Organization...", "Find Leader or Units...") by its id; false for
  // an id that is none.
  bool RunViewCommand(int id);
  // Whether a View or Highlight item shows its check mark now.
  bool IsViewItemChecked(int id);

  // The view at zoom type 0 to 4 (Alt or Right Alt held: keeping the point
  // in the middle of the view, else the selected hex). Another type, or a 3D
  // type without the 3D pictures, changes nothing.
  void SelectZoom(int type);
  void ZoomIn();
  void ZoomOut();
  // The wheel zooms when the option "wheel" is on: towards the player in,
  // away out. Always 0.
  int OnMouseWheel(int wheelDelta);

  // The next (or previous) hex whose stack may still act in this phase.
  void OnNextStack(bool forward);
  void OnShowOrganization();
  void OnFindUnit();
  void OnJumpDialog();
  // The Organisation Dialog's callbacks: the organisation picked is shown
  // on the map; closing the dialog ends its highlight.
  void OnOrganisationSelected();
  void OnOrganisationClosed();

  OrgDialog* Organisations() const { return orgDialog; }

 private:
  void OnHighlight(int id);
  void OnOrganisationHighlight();
  // Shows a found item's hex with its row selected; the box when its hex
  // does not show its units.
  void ShowItemAt(HexCoor hex, int position);
  void OnViewCommand(wxCommandEvent& event);
  void OnUpdateViewItem(wxUpdateUIEvent& event);
  void OnUpdateZoomStep(wxUpdateUIEvent& event);
  void OnMouseWheelEvent(wxMouseEvent& event);

  OrgDialog* orgDialog = nullptr;

  wxDECLARE_EVENT_TABLE();
};
