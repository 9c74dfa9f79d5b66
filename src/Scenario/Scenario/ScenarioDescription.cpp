/*
 * Reads and writes the author and description lines that follow the scenario text, and gathers the
 * editor's checks on an opened scenario. Read depends on the stream position the scenario reader
 * left: it finishes that line, then takes the author, then the description lines. Write puts them
 * back in the same order.
 */
#include "Scenario/Scenario/ScenarioDescription.h"

#include <string>

#include "Scenario/Scenario/Scenario.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"

namespace {

// The scenario reader stops right after the last number of the AI scripts;
// the rest of that line (its line break) is not part of the description.
void SkipRestOfScenarioLine(std::istream& in) {
  const std::streampos here = in.tellg();
  if (here == std::streampos(-1) || here == std::streampos(0)) return;
  // Looks at the character just consumed. With "7\nSmith", a reader that stopped after the 7 still
  // has the break to skip; one already past the break must not skip, or "Smith" would be lost.
  in.seekg(here - std::streamoff(1));
  const int previous = in.get();
  if (!in) {
    // Clears the failure first, since seekg does nothing on a failed stream.
    in.clear();
    in.seekg(here);
    return;
  }
  if (previous == '\n') return;
  std::string rest;
  std::getline(in, rest);
}

bool ReadTrailerLine(std::istream& in, CharString& line) {
  std::string text;
  if (!std::getline(in, text)) return false;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = text;
  return true;
}

}  // namespace

void ScenarioDescription::Clear() {
  author = CharString();
  lines.Clear();
}

void ScenarioDescription::Read(std::istream& in) {
  Clear();
  if (!in) return;
  SkipRestOfScenarioLine(in);
  // Unlike the description lines, an author line without a final line break is kept.
  ReadTrailerLine(in, author);
  CharString line;
  // A line cut off by the end of the file is not a stored line.
  while (in && !in.eof() && ReadTrailerLine(in, line) && !in.eof()) lines.Append(line);
}

void ScenarioDescription::Write(std::ostream& out) const {
  author.PrintLine(out, '\n');
  for (auto* node = lines.first; node; node = node->next) node->value.PrintLine(out, '\n');
}

CharString CheckStartSide(const Scenario& scenario) {
  const int firstSide = scenario.parameters->Value(IntParameter::FirstSide);
  const bool atTheStart = scenario.turn <= 1 && scenario.phase == MovementPhase;
  // A First Side other than 0 or 1 gives no report, as no side could match it.
  if (!atTheStart || scenario.side == firstSide || (firstSide != 0 && firstSide != 1)) return CharString();
  const std::string text = "Start Side Error: " + std::string(SideName(scenario.side).c_str()) +
                           " moves first, but the parameter table's First Side is " +
                           SideName(firstSide).c_str() + "\n";
  return CharString(text.c_str());
}

std::vector<ScenarioCheckReport> RunOpenChecks(const Scenario& scenario) {
  return {
      {"Duplicate Leader Check", scenario.CheckDuplicateLeaders()},
      {"Dangle Leader Check", scenario.CheckDanglingLeaders()},
      {"Hex Error Check", scenario.CheckHexErrors()},
      {"Objective Nation Error Check", scenario.CheckObjectiveNations()},
      {"Start Side Check", CheckStartSide(scenario)},
  };
}
