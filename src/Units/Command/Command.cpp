#include "Units/Command/Command.h"

Command::Command() = default;

Command::~Command() = default;
