// The submap editor `cvsub`: runs from the game's home folder, next to the
// game program; the command line names a submap or map file to open.

#include <wx/init.h>

#include "Application.h"
#include "addons/FileSettingsStore.h"
#include "addons/Startup.h"
#include "xmfc/WxUi.h"

namespace {

constexpr const char* kProgramKey = "cvsub";

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(Application);

int main(int argc, char** argv) {
  RouteWxDiagnosticsToStderr();
  RecordProgramName(argv[0]);
  SetCompanyName(kCompanyName);
  if (!RecordHomeDirectory()) return 1;
  InstallProgramSettings(kProgramKey);
  InstallWxUi();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CharString file = CommandLineFile(arguments);
  wxApp::SetInstance(new Application);
  static_cast<Application*>(wxApp::GetInstance())->commandLineFile = file;
  return wxEntry(argc, argv);
}
