#include "Ai/Control/Control.h"

std::unique_ptr<Control> Control::Create() { return std::unique_ptr<Control>(new Control()); }

Control::Control() = default;

Control::~Control() = default;
