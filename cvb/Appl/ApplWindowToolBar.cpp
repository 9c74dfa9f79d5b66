// The toolbar: a drawn bar of the chosen type and category along the top of
// the frame, its buttons' help from the string table, its rows broken to fit
// the frame.

#include <wx/display.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "addons/Logging.h"
#include "addons/Paths.h"
#include "cvb/Appl/ApplWindow.h"
#include "cvb/Appl/ToolBarRules.h"
#include "cvb/Resources/StringTable.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCDrawnToolBar.h"

namespace {

// The bar's button strip from the picture sheet of the home folder; a
// missing sheet gives plain buttons.
wxBitmap ButtonStrip(int type, int category, int pictures) {
  const ToolBarSize size = ToolBarSizeOf(type);
  wxImage sheet;
  if (auto path = LocateGameFile(ToolBarStripName(type, category) + ".png"))
    sheet.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG);
  if (!sheet.IsOk() || sheet.GetWidth() < pictures * size.imageSize) {
    sheet.Create(pictures * size.imageSize, size.imageSize);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 255, 255, 255);
  }
  return ButtonStripFromPictures(sheet, size.imageSize, size.buttonWidth, size.buttonHeight);
}

}  // namespace

bool ApplWindow::CreateToolBar() {
  const ToolBarSize size = ToolBarSizeOf(toolBarType);
  toolBarHost = new wxWindow(this, WxCommandId(kToolBarId), wxPoint(0, 0), wxSize(GetClientSize().x, size.barHeight));
  toolBarHost->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  if (size.barHeight == 3) return true;  // type 0: a bar with nothing on it
  const std::vector<int>& list = ToolBarButtons(toolBarType, toolBarCategory);
  int pictures = 0;
  for (int id : list) pictures += id != 0;
  drawnToolBar = new XCDrawnToolBar(ButtonStrip(toolBarType, toolBarCategory, pictures));
  if (!drawnToolBar->Create(toolBarHost)) return false;
  std::vector<unsigned> ids(list.begin(), list.end());
  drawnToolBar->SetButtons(ids.data(), static_cast<int>(ids.size()));
  for (int id : list) {
    if (id != 0)
      drawnToolBar->SetButtonHelp(static_cast<unsigned>(id), wxString::FromUTF8(ResourceToolTip(id)),
                                  wxString::FromUTF8(ResourcePrompt(id)));
  }
  drawnToolBar->SetButtonChecked(1615, !IsMoveMode());
  // The category shown is the one pressed among the category choices.
  static constexpr int kCategoryCommands[7] = {1151, 1152, 1153, 1151, 1154, 1155, 1156};
  if (toolBarCategory >= 0 && toolBarCategory < 7)
    drawnToolBar->SetButtonChecked(static_cast<unsigned>(kCategoryCommands[toolBarCategory]), true);
  // A click reaches the frame as the button's menu command, through the host.
  return true;
}

void ApplWindow::DestroyToolBar() {
  if (toolBarHost) toolBarHost->Destroy();
  toolBarHost = nullptr;
  drawnToolBar = nullptr;
}

void ApplWindow::SetToolBarCategory(int category) {
  DestroyToolBar();
  toolBarCategory = category;
  CreateToolBar();
  Relayout();
}

void ApplWindow::SetToolBarType(int type) {
  DestroyToolBar();
  toolBarType = type;
  CreateToolBar();
  Relayout();
}

void ApplWindow::WrapToolBar(int frameWidth) {
  if (!toolBarHost) return;
  const ToolBarSize size = ToolBarSizeOf(toolBarType);
  if (!drawnToolBar) {
    toolBarHost->SetSize(frameWidth, size.barHeight);
    return;
  }
  ToolBarWrapInput input{toolBarType, toolBarCategory, frameWidth, wxGetDisplaySize().x, IsMaximized()};
  const std::vector<int>& list = ToolBarButtons(toolBarType, toolBarCategory);
  const ToolBarWrap wrap = WrapToolBarButtons(list, size.buttonWidth, input);
  drawnToolBar->SetSeparatorWidth(wrap.separatorWidth);
  const int rows = drawnToolBar->SetWrapMarks(wrap.marks);
  // The bar keeps its margin around the rows of buttons.
  const int margin = size.barHeight - size.buttonHeight;
  drawnToolBar->Move(1, margin / 2);
  toolBarHost->SetSize(frameWidth, rows * size.buttonHeight + margin);
}
