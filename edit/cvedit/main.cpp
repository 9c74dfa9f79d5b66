// The scenario editor `cvedit`: runs from the game's home folder, next to the
// game program, whose settings it shares. The command line may carry option
// words ('f': started by the launcher) and names a scenario to open.

#include <wx/app.h>
#include <wx/init.h>

#include <string>
#include <vector>

#include "EditorStart.h"
#include "addons/Startup.h"
#include "xmfc/WxUi.h"

namespace {

class Application : public wxApp {
 public:
  bool OnInit() override {
    cvedit::MainWindow* frame = cvedit::StartEditor(commandLine);
    if (frame) SetTopWindow(frame);
    return frame != nullptr;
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
