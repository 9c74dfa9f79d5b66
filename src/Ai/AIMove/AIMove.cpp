#include "Ai/AIMove/AIMove.h"

AIMove::AIMove() = default;

AIMove::~AIMove() = default;
