#include "EditorStart.h"

#include <wx/gdicmn.h>

#include "Base/Title.h"
#include "addons/FileSettingsStore.h"
#include "addons/Startup.h"

namespace cvedit {

MainWindow* StartEditor(const CommandLine& commandLine) {
  if (!FindInstalledTitle()) return nullptr;
  InstallProgramSettings(InstalledProgramCode());
  SetupLogFiles(LogFileSet::ScenarioEditor);
  auto* frame = new MainWindow(commandLine.scenario);
  if (frame->OnCreate() != 0) {
    frame->Destroy();
    return nullptr;
  }
  // Without a window manager a maximise request does nothing; the display's
  // work area stands in.
  frame->SetSize(wxGetClientDisplayRect());
  frame->Maximize();
  frame->Show();
  frame->Update();
  return frame;
}

}  // namespace cvedit
