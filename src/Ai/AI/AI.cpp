#include "Ai/AI/AI.h"

#include <string>

AI::AI() {
  // A missing file means the defaults; a rejected one is logged by the loader.
  std::string errorText;
  tuning.LoadFile(kAITuningFile, errorText);
}

AI::~AI() = default;
