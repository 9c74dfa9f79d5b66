// Every test of this program finds the bundled weapon tables.
#include "src/Units/GameHome.h"
