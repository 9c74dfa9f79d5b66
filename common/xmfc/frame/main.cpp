// The bare frame program: the window library's frame on a grid document.
// Runs from the home folder; "-L<digit>" sets the log level and a file name
// opens that document.

#include <wx/app.h>
#include <wx/init.h>

#include "BareFrame.h"
#include "addons/FileSettingsStore.h"
#include "addons/Logging.h"
#include "addons/Startup.h"
#include "xmfc/WxUi.h"

namespace {

std::string documentToOpen;

class FrameApp : public wxApp {
 public:
  bool OnInit() override {
    InstallWxUi();
    auto* frame = new BareFrame();
    frame->Show();
    if (!documentToOpen.empty()) {
      frame->SetFileName(documentToOpen.c_str());
      frame->ReadFile();
    }
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(FrameApp);

int main(int argc, char** argv) {
  RouteWxDiagnosticsToStderr();
  StartupSettings settings = StartupSettingsFromMain(argc, argv);
  settings.logFiles = LogFileSet::ScenarioEditor;
  settings.versionText = "1.0";
  if (!StartupServices(settings)) return 1;
  InstallProgramSettings(ProgramKeyName());
  for (const std::string& argument : settings.arguments)
    if (!argument.empty() && argument[0] != '-') documentToOpen = argument;
  return wxEntry(argc, argv);
}
