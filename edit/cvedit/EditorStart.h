#pragma once
// The editor's start once the window system runs: find the installed game
// (or end after "Configuration Error", having written nothing), take the
// game's settings file and the editor's log files, then build, create and
// show the frame maximised.

#include "MainWindow.h"
#include "StartUp.h"

namespace cvedit {

// The shown frame; null when the program must end.
MainWindow* StartEditor(const CommandLine& commandLine);

}  // namespace cvedit
