#include "Ai/AIFire/AIFire.h"

AIFire::AIFire() = default;

AIFire::~AIFire() = default;
