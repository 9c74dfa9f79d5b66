// The scenario editor `cvedit`: runs from the game's home folder, next to the
// game program, whose settings it shares. The command line may carry option
// words ('f': started by the launcher) and names a scenario to open.

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/init.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/Title.h"
#include "MainWindow.h"
#include "StartUp.h"
#include "addons/FileSettingsStore.h"
#include "addons/Startup.h"
#include "xmfc/WxUi.h"

namespace {

class Application : public wxApp {
 public:
  bool OnInit() override {
    // Nothing is written before the installed game is known.
    if (!FindInstalledTitle()) return false;
    InstallProgramSettings(cvedit::InstalledProgramCode());
    SetupLogFiles(LogFileSet::ScenarioEditor);
    auto* frame = new cvedit::MainWindow(commandLine.scenario);
    if (frame->OnCreate() != 0) {
      frame->Destroy();
      return false;
    }
    SetTopWindow(frame);
    // Without a window manager a maximise request does nothing; the
    // display's work area stands in.
    frame->SetSize(wxGetClientDisplayRect());
    frame->Maximize();
    frame->Show();
    frame->Update();
    return true;
  }

  int OnExit() override {
    cvedit::HandBackToLauncher(commandLine.launcher);
    return wxApp::OnExit();
  }

  cvedit::CommandLine commandLine;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(Application);

int main(int argc, char** argv) {
  RouteWxDiagnosticsToStderr();
  RecordProgramName(argv[0]);
  SetCompanyName(kCompanyName);
  if (!RecordHomeDirectory()) return 1;
  InstallWxUi();
  auto* application = new Application;
  application->commandLine =
      cvedit::ParseCommandLine(cvedit::JoinArguments(std::vector<std::string>(argv + 1, argv + argc)));
  wxApp::SetInstance(application);
  return wxEntry(argc, argv);
}
