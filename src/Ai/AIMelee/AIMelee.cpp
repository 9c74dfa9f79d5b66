#include "Ai/AIMelee/AIMelee.h"

AIMelee::AIMelee() = default;

AIMelee::~AIMelee() = default;
