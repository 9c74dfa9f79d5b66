#pragma once
// What the scenario editor keeps in a scenario file beyond the game's text:
// an author line and free description lines after the AI scripts, to the end
// of the file (the game stops reading before them). Also the checks the
// editor runs on every scenario it opens, with the caption of each report.

#include <istream>
#include <ostream>
#include <vector>

#include "addons/CharString.h"
#include "addons/List.h"

class Scenario;

struct ScenarioDescription {
  CharString author;
  List<CharString> lines;

  void Clear();
  // Reads the trailer from where the scenario reader stopped: the author
  // line, then every line that ends with a line break (a last line without
  // one is not kept). Carriage returns at line ends are dropped; lines of any
  // length are kept whole. A stream at its end gives an empty description.
  void Read(std::istream& in);
  // The author and each line, each followed by a line break.
  void Write(std::ostream& out) const;
};

// One check's findings and the caption they are shown under.
struct ScenarioCheckReport {
  const char* caption;
  CharString text;
};

// "Start Side Error: ..." when a battle at its start has a side to move
// other than the parameter table's First Side (that side moves first in
// every later turn, so the first turn would have only one side's move).
CharString CheckStartSide(const Scenario& scenario);

// The checks run after a scenario is opened, in their order, each with its
// report (empty when the check found nothing).
std::vector<ScenarioCheckReport> RunOpenChecks(const Scenario& scenario);
