// vmk, the game: run from its home folder, e.g. `vmk MorrowKeep.scn`.
#include "cvb/Cvb/Application.h"

int main(int argc, char** argv) { return RunGame(argc, argv); }
