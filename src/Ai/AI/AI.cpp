#include "Ai/AI/AI.h"

AI::AI() = default;

AI::~AI() = default;
