#include "Units/TripFire/TripFire.h"

TripFire::TripFire() = default;

TripFire::~TripFire() = default;
