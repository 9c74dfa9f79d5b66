/*
 * Adds the Help commands, the program icons and the parameter dialog to the window that FileMenu
 * provides. The constructor only registers the commands, while the icons and the dialog are made
 * in OnCreate once the base has succeeded. `parameterDialog` is null until then, so its users test
 * it first.
 */
#include "MainWindow.h"

#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

#include <optional>
#include <string>

#include "Base/Title.h"
#include "StartUp.h"
#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"
#include "cvb/Dialogs/ParameterDialog.h"
#include "xmfc/CommandIds.h"

namespace cvedit {

namespace {

constexpr int kGeneralHelp = 1401, kParameterData = 1402, kAbout = 1403;

// The placing button's picture as the program's icon.
wxIconBundle ProgramIcons() {
  // Every failure below returns this bundle empty, and OnCreate then leaves the window's icon
  // alone.
  wxIconBundle icons;
  // wxImage keeps the handlers in one list for the whole program and owns them, so the handler is
  // added only if none is there.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const std::optional<std::string> path = LocateGameFile("Resources/EditorToolbar40.png");
  wxImage sheet;
  if (!path || !IsRegularFile(*path) || !sheet.LoadFile(wxString::FromUTF8(*path), wxBITMAP_TYPE_PNG)) return icons;
  // The 40 by 40 square cut out next must lie inside the picture.
  if (sheet.GetWidth() < 40 || sheet.GetHeight() < 40) return icons;
  const wxImage first = sheet.GetSubImage(wxRect(0, 0, 40, 40));
  for (int size : {16, 32}) {
    wxIcon icon;
    // Each size is scaled from the 40-pixel original, not from the other size, so no loss adds up.
    icon.CopyFromBitmap(wxBitmap(first.Scale(size, size, wxIMAGE_QUALITY_HIGH)));
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace

MainWindow::MainWindow(const std::string& commandLineScenario, std::unique_ptr<Control> scenario)
    : FileMenu(commandLineScenario, std::move(scenario)) {
  // These are the ids that the event table sends to OnHelp.
  WireCommands({kGeneralHelp, kParameterData, kAbout});
}

MainWindow::~MainWindow() {
  if (parameterDialog) parameterDialog->Destroy();
}

// Events without a match here go on to FileMenu's table. The erase handler does nothing and does
// not skip, so the default erasing of the background is left out.
wxBEGIN_EVENT_TABLE(MainWindow, FileMenu)
  EVT_MENU(WxCommandId(kGeneralHelp), MainWindow::OnHelp)
  EVT_MENU(WxCommandId(kParameterData), MainWindow::OnHelp)
  EVT_MENU(WxCommandId(kAbout), MainWindow::OnHelp)
  EVT_ERASE_BACKGROUND(MainWindow::OnEraseBackground)
wxEND_EVENT_TABLE()

int MainWindow::OnCreate() {
  if (FileMenu::OnCreate() != 0) return -1;
  if (const wxIconBundle icons = ProgramIcons(); icons.GetIconCount() > 0) SetIcons(icons);
  // If OnCreate runs again, the earlier dialog goes first, so the window never holds two.
  if (parameterDialog) parameterDialog->Destroy();
  parameterDialog = new ParameterDialog(this);
  return 0;
}

void MainWindow::HideMainDialogs() {
  if (parameterDialog) parameterDialog->Hide();
  FileMenu::HideMainDialogs();
}

void MainWindow::OnHelp(wxCommandEvent& event) {
  // The event carries the wxWidgets id, which is turned back into the command number that the
  // constants use.
  const int id = CommandIdOf(event.GetId());
  if (id == kGeneralHelp) {
    OpenManual(InstalledTitleTypeInfo().editorManual);
    return;
  }
  if (id == kParameterData) {
    // A snapshot of the scenario's parameter table as it stands now.
    if (parameterDialog) parameterDialog->ShowParameters(*Game());
    return;
  }
  // Reached by any id not handled above, which for this table is kAbout. `__DATE__` is the day
  // this source file was compiled.
  GetUi().MessageBox(std::string(kEditorCaption) + "\nBuilt " + __DATE__, std::string("About ") + kEditorCaption,
                     MB_OK);
}

}  // namespace cvedit
