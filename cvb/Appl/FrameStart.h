#pragma once
// What the game's frame and the scenario editor's do alike when their
// window is created: look for the 3D symbol sheets, hook the start-up action
// to the first paint, put the status bar in and build the menu bar from its
// table, with check boxes only where an item shows a state.

#include <wx/event.h>

#include <functional>
#include <vector>

#include "cvb/Resources/MainMenu.h"

class MapStatus;
class wxFrame;
class wxMenu;
class wxMenuBar;
class wxWindow;

// The 3D views need "Map/3DSymbols100" as a bitmap or a PNG.
bool Has3DSymbolSheets();

// Runs `action` from `owner`'s event loop after each paint of `painted` while
// `pending` is set: the map view covers the frame, so its first paint is the
// frame's. The action clears `pending`.
void RunAfterFirstPaint(wxWindow& painted, wxEvtHandler& owner, const bool& pending, std::function<void()> action);

// A new status bar, created and installed in the frame.
MapStatus* AttachStatusBar(wxFrame& frame);
// Takes the status bar out of the frame and deletes it; null afterwards.
void DetachStatusBar(wxFrame& frame, MapStatus*& statusBar);

// The menu bar of the rows: a popup row opens a menu that its end row closes,
// into the bar or into the menu around it; `appendItem` adds each item row
// to the menu it stands in, or leaves it out.
wxMenuBar* BuildMenuBar(const std::vector<MenuRow>& rows,
                        const std::function<void(wxMenu& menu, const MenuRow& row)>& appendItem);

// Whether the command's item shows a check mark: its update handler in the
// frame's chain sets one. GTK fixes an item's kind when it is appended (a
// plain item never shows a mark, a checkable one always shows its box), so
// the frame asks this before it appends the item.
bool CarriesCheckMark(wxWindow& frame, int commandId);
