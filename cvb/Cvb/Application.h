#pragma once
// The game program: start-up services (title, home folder, logs, settings),
// the command line, the main window shown maximised, and at exit the
// hand-back to the launcher when the launcher started the game.

#include <wx/app.h>

#include <functional>
#include <string>
#include <vector>

#include "cvb/Cvb/CommandLine.h"

class MainWindow;

class Application : public wxApp {
 public:
  Application(CommandLine line, std::string programFolder)
      : line(std::move(line)), programFolder(std::move(programFolder)) {}

  bool OnInit() override;
  int OnExit() override;

  // Starts the launcher with the battle's result; nothing when the launcher
  // did not start the game. A launcher that cannot be started is an info line.
  void HandBack();

 private:
  CommandLine line;
  std::string programFolder;
};

// The hand-back itself: the battle's result and the e-mail exchange state,
// through the installed launcher, when the command line asks for it.
void HandBackToLauncher(const CommandLine& line, const std::string& programFolder);

// Makes the program's application object once the start-up services stand;
// a test program may run the game under an application of its own.
using ApplicationMaker = std::function<wxApp*(const CommandLine& line, const std::string& programFolder)>;

// main(): the start-up services, then the window's event loop; the exit code.
int RunGame(int argc, char** argv, const ApplicationMaker& makeApplication = {});
