/*
 * Start-up help for a frame: work put off until a paint, the status bar and the menu bar. The menu
 * bar is built in one pass over flat rows, with a stack of open menus giving the nesting. A
 * command's check mark is found by sending the frame a trial update event and reading what its
 * handlers set.
 */
#include "cvb/Appl/FrameStart.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <string>

#include "addons/Paths.h"
#include "cvb/Appl/MapStatus.h"
#include "xmfc/CommandIds.h"

bool Has3DSymbolSheets() { return FileExists("Map/3DSymbols100.bmp") || FileExists("Map/3DSymbols100.png"); }

void RunAfterFirstPaint(wxWindow& painted, wxEvtHandler& owner, const bool& pending, std::function<void()> action) {
  // The handler keeps references to owner and pending, so both must live as long as it stays
  // bound. Further paints before the queued action has run queue it again.
  painted.Bind(wxEVT_PAINT, [&owner, &pending, action](wxPaintEvent& event) {
    event.Skip();
    if (pending) owner.CallAfter(action);
  });
}

MapStatus* AttachStatusBar(wxFrame& frame) {
  auto* statusBar = new MapStatus();
  statusBar->Create(&frame);
  frame.SetStatusBar(statusBar);
  return statusBar;
}

void DetachStatusBar(wxFrame& frame, MapStatus*& statusBar) {
  if (!statusBar) return;
  frame.SetStatusBar(nullptr);
  delete statusBar;
  statusBar = nullptr;
}

wxMenuBar* BuildMenuBar(const std::vector<MenuRow>& rows,
                        const std::function<void(wxMenu& menu, const MenuRow& row)>& appendItem) {
  auto* bar = new wxMenuBar();
  std::vector<wxMenu*> open;
  // Runs parallel to open, because a menu gets its title only when its end row attaches it.
  std::vector<std::string> titles;
  for (const MenuRow& row : rows) {
    switch (row.kind) {
      case MenuRowKind::Popup:
        open.push_back(new wxMenu());
        titles.push_back(row.text);
        break;
      case MenuRowKind::Item:
        if (!open.empty()) appendItem(*open.back(), row);
        break;
      case MenuRowKind::Separator:
        if (!open.empty()) open.back()->AppendSeparator();
        break;
      case MenuRowKind::End: {
        if (open.empty()) break;
        wxMenu* menu = open.back();
        open.pop_back();
        const wxString title = wxString::FromUTF8(titles.back());
        titles.pop_back();
        if (open.empty())
          bar->Append(menu, title);
        else
          open.back()->AppendSubMenu(menu, title);
        break;
      }
    }
  }
  return bar;
}

bool CarriesCheckMark(wxWindow& frame, int commandId) {
  wxUpdateUIEvent probe(WxCommandId(commandId));
  probe.SetEventObject(&frame);
  frame.ProcessWindowEvent(probe);
  return probe.GetSetChecked();
}
