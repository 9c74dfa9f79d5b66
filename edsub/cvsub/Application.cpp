#include "Application.h"

#include <wx/gdicmn.h>

#include "MainWindow.h"

bool Application::OnInit() {
  if (!FindInstalledTitle()) return false;
  mainWindow = new MainWindow(commandLineFile);
  // Without a window manager a maximise request does nothing; the display's
  // work area stands in.
  mainWindow->SetSize(wxGetClientDisplayRect());
  mainWindow->Maximize();
  mainWindow->Show();
  mainWindow->CallAfter([window = mainWindow] { window->StartUp(); });
  return true;
}
