// The toolbar: the buttons the screen width (or the "complete" option)
// allows, their pictures cut from the generated strip of the complete bar,
// their help from the string table, the rows broken to fit the frame.

#include <wx/display.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <optional>
#include <string>

#include "ApplWindow.h"
#include "Base/Title.h"
#include "EditorResources.h"
#include "ToolBarRules.h"
#include "addons/Paths.h"
#include "xmfc/CommandIds.h"
#include "xmfc/XCDrawnToolBar.h"

namespace cvedit {

namespace {

// The pictures of the complete bar on white; blank when the strip is missing.
wxImage CompletePictures(bool large, int pictureSize, int count) {
  wxImage sheet;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const std::string name = large ? "Resources/EditorToolbar40.png" : "Resources/EditorToolbar20.png";
  if (std::optional<std::string> path = LocateGameFile(name); path && IsRegularFile(*path)) {
    sheet.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG);
  }
  if (!sheet.IsOk() || sheet.GetWidth() < count * pictureSize || sheet.GetHeight() < pictureSize) {
    sheet.Create(count * pictureSize, pictureSize);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), 255, 255, 255);
  }
  return sheet;
}

// The pictures of the chosen buttons, in their order.
wxImage PicturesFor(const EditorToolBar& bar, int pictureSize) {
  const std::vector<int>& complete = CompleteEditorButtons(bar.large);
  std::vector<int> pictures;
  for (int id : complete) {
    if (id != 0) pictures.push_back(id);
  }
  const wxImage sheet = CompletePictures(bar.large, pictureSize, static_cast<int>(pictures.size()));
  int count = 0;
  for (int id : bar.buttons) count += id != 0;
  wxImage chosen(count * pictureSize, pictureSize);
  int slot = 0;
  for (int id : bar.buttons) {
    if (id == 0) continue;
    const auto at = std::find(pictures.begin(), pictures.end(), id) - pictures.begin();
    chosen.Paste(sheet.GetSubImage(wxRect(static_cast<int>(at) * pictureSize, 0, pictureSize, pictureSize)),
                 slot++ * pictureSize, 0);
  }
  return chosen;
}

}  // namespace

bool ApplWindow::CreateToolBar() {
  const int width = screenWidth > 0 ? screenWidth : wxGetDisplaySize().x;
  const EditorToolBar bar = ChooseEditorToolBar(TitleType(), width, Options().complete.Get());
  const int picture = bar.large ? kLargePicture : kSmallPicture;
  const int buttonWidth = bar.large ? kLargeButtonWidth : kSmallButtonWidth;
  const int buttonHeight = bar.large ? kLargeButtonHeight : kSmallButtonHeight;
  toolBarHost = new wxWindow(this, WxCommandId(kToolBarId), wxPoint(0, 0), wxSize(GetClientSize().x, buttonHeight));
  toolBarHost->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  // White in the pictures shows as the button face.
  toolBar = new XCDrawnToolBar(ButtonStripFromPictures(PicturesFor(bar, picture), picture, buttonWidth, buttonHeight),
                               std::array<wxColour, 3>{wxColour(255, 255, 255), wxColour(kButtonLight, kButtonLight, kButtonLight),
                                                       wxColour(kButtonDark, kButtonDark, kButtonDark)});
  if (!toolBar->Create(toolBarHost)) return false;
  std::vector<unsigned> ids(bar.buttons.begin(), bar.buttons.end());
  toolBar->SetButtons(ids.data(), static_cast<int>(ids.size()));
  for (int id : bar.buttons) {
    if (id != 0) {
      toolBar->SetButtonHelp(static_cast<unsigned>(id), wxString::FromUTF8(EditorToolTip(id)),
                             wxString::FromUTF8(EditorPrompt(id)));
    }
  }
  toolBar->SetButtonChecked(1701, IsMoveMode());
  return true;
}

void ApplWindow::DestroyToolBar() {
  if (toolBarHost) toolBarHost->Destroy();
  toolBarHost = nullptr;
  toolBar = nullptr;
}

void ApplWindow::RebuildToolBar() {
  DestroyToolBar();
  CreateToolBar();
  Relayout();
}

}  // namespace cvedit
