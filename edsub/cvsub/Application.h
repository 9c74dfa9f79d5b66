#pragma once
// The submap editor's start: the file named on the command line, the
// maker's settings key, the installed title (the game program must stand in
// the home folder) and the maximised main window. The program keeps no log
// files; its four options and the dialogs' places are remembered.

#include <wx/app.h>

#include "Base/Title.h"
#include "addons/CharString.h"
#include "addons/Startup.h"

class MainWindow;

class Application : public wxApp {
 public:
  bool OnInit() override;

  // The file named on the command line; empty for none.
  CharString commandLineFile;
  MainWindow* mainWindow = nullptr;
};
