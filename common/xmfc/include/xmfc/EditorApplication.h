#pragma once
// The start of an editor program: name itself and its maker, take the
// current folder as the home folder, install the program's settings file and
// the message boxes, take the command line as the one file to open, then
// find the installed title (the game program must stand in the home folder)
// and show the frame maximised; its StartUp runs once the window is up. The
// editors keep no log files.

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/init.h>

#include <string>
#include <vector>

#include "addons/CharString.h"
#include "addons/FileSettingsStore.h"
#include "addons/Startup.h"
#include "xmfc/WxUi.h"

// Shows the frame maximised and runs its StartUp once the frame is up, so
// that a start-up dialog opens over the shown frame, never before it.
template <class Frame>
void ShowEditorFrame(Frame& frame) {
  // Without a window manager a maximise request does nothing; the display's
  // work area stands in.
  frame.SetSize(wxGetClientDisplayRect());
  frame.Maximize();
  frame.Show();
  frame.Raise();
  frame.CallAfter([window = &frame] {
    window->Update();
    window->StartUp();
  });
}

// Frame: an XCWindow made from the start-up file, with StartUp().
template <class Frame>
class EditorApplication : public wxApp {
 public:
  bool OnInit() override {
    if (!findTitle || !findTitle()) return false;
    mainWindow = new Frame(commandLineFile);
    ShowEditorFrame(*mainWindow);
    return true;
  }

  // The file named on the command line; empty for none.
  CharString commandLineFile;
  // Finds and installs the title; false (after its box) ends the program.
  bool (*findTitle)() = nullptr;
  Frame* mainWindow = nullptr;
};

// The editor's main(): the settings file of `programKey`.
template <class Frame>
int RunEditor(int argc, char** argv, const char* programKey, bool (*findTitle)()) {
  RouteWxDiagnosticsToStderr();
  RecordProgramName(argv[0]);
  SetCompanyName(kCompanyName);
  if (!RecordHomeDirectory()) return 1;
  InstallProgramSettings(programKey);
  InstallWxUi();
  auto* application = new EditorApplication<Frame>;
  application->commandLineFile = CommandLineFile(std::vector<std::string>(argv + 1, argv + argc));
  application->findTitle = findTitle;
  wxApp::SetInstance(application);
  return wxEntry(argc, argv);
}
