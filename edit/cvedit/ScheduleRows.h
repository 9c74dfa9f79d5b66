#pragma once
// The rows of the schedule lists: a scheduled reinforcement with its chance,
// alternate arrival hexes, arrival hex, side and first unit; a release or a
// withdrawal with its chance, side and item; an alternate arrival hex of the
// reinforcement dialog. An entry due before the scenario's current date
// starts with "* ".

#include <cstdint>
#include <string>

#include "Units/Forces/Forces.h"

namespace cvedit {

std::string ReinforcementRow(const Forces::ScheduledReinforcement& entry, const Date& current);
// A release or a withdrawal.
std::string ScheduledItemRow(const Date& date, int32_t chance, const Item* item, const Date& current);
std::string AlternateRow(const EntryHex& alternate);

}  // namespace cvedit
