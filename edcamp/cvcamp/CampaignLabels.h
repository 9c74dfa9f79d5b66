#pragma once
// The texts the campaign tree and the branching window show for the model's
// records. No window code: the labels are tested on their own.

#include <string>

#include "model/CampaignData.h"

// The title, " (", the id and ")".
std::string SituationLabel(const Situation& situation);

// The result's prefix, then the label of the situation it leads to.
std::string ResultLabel(const Outcome& outcome, int result);

// "A<column + 1> <scenario> [<payoff>]", followed by a blank and the title
// line (second line) of the scenario file in "Scenarios" when the file is
// there; empty when the named file is missing. A '?' in the name stands for
// the first digit that names an existing file, a '*' for the first matching
// file name. A name that could leave the folder (absolute, or with "..")
// gets the plain text only.
std::string OutcomeLabel(const Outcome& outcome, int column);
