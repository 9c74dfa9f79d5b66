/*
 * RunGame brings up the start-up services in a fixed order, parses the command line, installs the
 * application object and gives control to wxEntry. From there wx calls OnInit, which builds and
 * shows the main window, and OnExit when the event loop has ended. The parsed command line and the
 * program's folder are settled before wx starts and travel inside the application object, since
 * the hand-back at exit needs both.
 */
#include "cvb/Cvb/Application.h"

#include <wx/display.h>
#include <wx/init.h>

#include <filesystem>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "addons/FileSettingsStore.h"
#include "addons/Logging.h"
#include "addons/Manuals.h"
#include "addons/Paths.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"
#include "cvb/MainWindow/MainWindow.h"
#include "cvb/PhaseMenu/PhaseMenu.h"
#include "xmfc/DrawHelpers.h"
#include "xmfc/WxUi.h"

namespace {

constexpr char kProgramKey[] = "vmk";
constexpr char kVersion[] = "4.06.5";

// The folder of the running program, for the launcher beside it.
std::string ProgramFolder(const char* argv0) {
  // The link gives the real path even when argv[0] is a bare name found through the PATH. The
  // fallback resolves argv[0] against the current folder, and the error_code overloads keep both
  // calls from throwing.
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path().string();
}

}  // namespace

// wxApp::OnInit is not called, so wx's own command line parser does not see the game's switches.
bool Application::OnInit() {
  auto* frame = new MainWindow(line.scenario, line.mode, line.openSaved, line.campaign, line.campaignSide);
  frame->SetTitle(MainWindow::kCaption);
  if (frame->OnCreate() == -1) {
    // Returning false makes wxEntry end before the event loop starts.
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
  if (line.gettingStarted) OpenManual("Started.pdf");
  return true;
}

int Application::OnExit() {
  HandBack();
  return wxApp::OnExit();
}

void Application::HandBack() { HandBackToLauncher(line, programFolder); }

void HandBackToLauncher(const CommandLine& line, const std::string& programFolder) {
  const std::vector<std::string> arguments =
      HandBackArguments(line, LauncherProgram(programFolder), PhaseMenu::battleResult, FileMenu::exchangeState);
  if (arguments.empty()) return;
  WaitCursor wait;
  StartLauncher(arguments);
}

int RunGame(int argc, char** argv, const ApplicationMaker& makeApplication) {
  RouteWxDiagnosticsToStderr();
  StartupSettings settings = StartupSettingsFromMain(argc, argv);
  settings.versionText = kVersion;
  settings.logFiles = LogFileSet::Game;
  settings.detectTitle = DetectAndInstallTitle;
  if (!StartupServices(settings)) return 1;
  InstallProgramSettings(kProgramKey);
  InstallWxUi();
  if (!InstalledTitle()) {
    GetUi().MessageBox("Cannot determine main program in this directory", "Configuration Error", MB_OK);
    return 1;
  }
  std::error_code error;
  // A folder that already exists is no error, and a failure is ignored, so start-up goes on
  // without it.
  std::filesystem::create_directories(std::filesystem::path(_GameHomeDirectory) / kSavesFolder, error);
  const CommandLine line = ParseCommandLine(settings.arguments);
  const std::string programFolder = ProgramFolder(argv[0]);
  // The instance must be set before wxEntry, which then uses this object instead of making one and
  // deletes it at its end.
  wxApp::SetInstance(makeApplication ? makeApplication(line, programFolder) : new Application(line, programFolder));
  return wxEntry(argc, argv);
}
