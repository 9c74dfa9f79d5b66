#pragma once
// The campaign editor's start: the file named on the command line, the
// maker's settings key, the installed title (the game program must stand in
// the home folder) and the maximised main window. The program keeps no log
// files and no options; only the dialogs' places are remembered.

#include <string>
#include <vector>

#include <wx/app.h>

#include "addons/CharString.h"

// The command line as one text: the arguments joined with single blanks,
// leading blanks skipped, quotes and switches kept.
CharString CommandLineFile(const std::vector<std::string>& arguments);

class MainWindow;

class Application : public wxApp {
 public:
  bool OnInit() override;

  // The file named on the command line; empty for none.
  CharString commandLineFile;
  MainWindow* mainWindow = nullptr;
};

// Finds and installs the title whose game program stands beside the editor
// or in the home folder; false, after the "Configuration Error" box, when
// there is none.
bool FindInstalledTitle();
