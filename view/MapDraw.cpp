#include "view/MapState.h"
