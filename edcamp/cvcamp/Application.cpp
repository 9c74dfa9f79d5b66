/*
 * Starts the editor: the title is found and installed first, then the main window is built with
 * the command line's file and shown. A false return from OnInit makes wxWidgets end the program
 * without entering the event loop.
 */
#include "Application.h"

#include <wx/gdicmn.h>

#include "MainWindow.h"
#include "Base/Title.h"
#include "addons/MessageBoxX.h"
#include "addons/UiServices.h"

CharString CommandLineFile(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  // Arguments that are empty or all blanks give an empty text, the same as no file.
  std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? CharString() : CharString(line.substr(first));
}

bool FindInstalledTitle() {
  if (DetectTitle() < 0) {
    MessageBoxX("Cannot determine main program in this directory", "Configuration Error", MB_OK);
    return false;
  }
  return InstallTitle(InstalledTitleIndex());
}

bool Application::OnInit() {
  if (!FindInstalledTitle()) return false;
  mainWindow = new MainWindow(commandLineFile);
  // Without a window manager a maximise request does nothing; the display's
  // work area stands in.
  mainWindow->SetSize(wxGetClientDisplayRect());
  mainWindow->Maximize();
  mainWindow->Show();
  // StartUp is queued and runs from the event loop, after OnInit has returned.
  mainWindow->CallAfter([window = mainWindow] { window->StartUp(); });
  return true;
}
