// The campaign editor `cvcamp`: runs from the game's home folder, next to the
// game program; the command line names a campaign file to open.

#include "Base/Title.h"
#include "MainWindow.h"
#include "xmfc/EditorApplication.h"

using Application = EditorApplication<MainWindow>;
wxIMPLEMENT_APP_NO_MAIN(Application);

int main(int argc, char** argv) { return RunEditor<MainWindow>(argc, argv, "cvcamp", FindInstalledTitle); }
