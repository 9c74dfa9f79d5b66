/*
 * Reads and writes campaign situations as text records, and edits a branch's choices together with
 * its outcome matrix. A record holds a keyword, id, title, map line and text; a branch adds its
 * choices and then, after the outcome word, one outcome per cell. The record holds no cell count:
 * the reader works it out from the choices, so these must come first. Each edit changes the choice
 * list and the matrix in one call, which keeps their sizes equal.
 */
#include "model/Situation.h"

#include <istream>
#include <ostream>
#include <vector>

#include "model/CampaignText.h"

namespace {

constexpr const char* kSideKeywords[kSideCount] = {"SideA: ", "SideB: "};
constexpr const char* kSideWords[kSideCount] = {"SideA:", "SideB:"};
constexpr const char* kOutcomeWord = "Outcome:";
constexpr const char* kDefaultScenario = "scenario.scn";
// The longest scenario name the reader keeps before it looks for the payoff.
constexpr int kScenarioWidth = 256;

int SideOfWord(const CharString& word) {
  for (int side = 0; side < kSideCount; ++side) {
    if (word == kSideWords[side]) return side;
  }
  return -1;
}

std::ostream& WriteChoice(std::ostream& out, const char* keyword, const Choice& choice) {
  out << keyword << choice.name << '\n';
  WriteIndentedLine(out, choice.map);
  return WriteWrappedText(out, choice.description);
}

std::istream& ReadChoice(std::istream& in, Choice& choice) {
  ReadLineAfterSpace(in, choice.name);
  ReadTrimmedLine(in, choice.map);
  // At the end of the file the block is read too: it marks the file cut.
  if (!in.fail()) ReadTextBlock(in, choice.description, BlockEnd::EmptyLine);
  // Clearing the stream lets a choice cut short by the end of the file still be appended; the next
  // ReadWord in ReadChoices decides whether the loop goes on.
  in.clear();
  return in;
}

std::ostream& WriteOutcome(std::ostream& out, const Outcome& outcome) {
  // A default cell starts "scenario.scn/ 0": ReadScenarioName stops at the slash, and the number
  // extraction skips the blank.
  out << outcome.scenario << "/ " << outcome.payoff;
  for (int result = 0; result < kResultCount; ++result) {
    const Situation* target = outcome.results[result];
    out << ' ';
    // Links decide what is written, so renaming a situation renames its uses.
    WriteIdWord(out, target ? target->id : outcome.resultIds[result]);
  }
  out << '\n';
  WriteWrappedText(out, outcome.sideAText);
  return WriteWrappedText(out, outcome.sideBText);
}

// The name ends at a slash or a line end (both consumed) or after 256 kept
// characters, so a name without a slash still leaves the payoff readable.
std::istream& ReadScenarioName(std::istream& in, CharString& scenario) {
  std::string name;
  char c;
  while (name.size() < kScenarioWidth && in.get(c) && c != '/' && c != '\n') name += c;
  scenario = name;
  return in;
}

std::istream& ReadOutcome(std::istream& in, Outcome& outcome) {
  ReadScenarioName(in, outcome.scenario);
  in >> outcome.payoff;
  for (CharString& id : outcome.resultIds) ReadIdWord(in, id);
  SkipRestOfLine(in);
  ReadTextBlock(in, outcome.sideAText, BlockEnd::EmptyLine);
  return ReadTextBlock(in, outcome.sideBText, BlockEnd::EmptyLine);
}

}  // namespace

void Situation::Clear() {
  id = "";
  title = "";
}

// Write puts the keyword first, but reading starts at the id, so the caller must already have
// consumed the keyword.
std::istream& Situation::Read(std::istream& in) {
  ReadIdWord(in, id);
  ReadLineAfterSpace(in, title);
  ReadTrimmedLine(in, map);
  text = "";
  if (!in.fail()) {
    ReadTextBlock(in, text, BlockEnd::BlankLine);
    // The last record of a file may end without its closing blank line.
    in.clear();
  }
  return in;
}

std::ostream& Situation::Write(std::ostream& out) const {
  out << Keyword();
  WriteIdWord(out, id);
  out << ' ' << title << '\n';
  WriteIndentedLine(out, map);
  return WriteWrappedText(out, text);
}

void TerminalSituation::SetDefaults() {
  id = "TERM";
  title = "Terminal";
  map = kDefaultMap;
}

const char* TerminalSituation::Keyword() const { return "Terminal: "; }

const char* BranchSituation::Keyword() const { return "Branch: "; }

void BranchSituation::Clear() {
  Situation::Clear();
  for (List<Choice>& list : choices) list.Clear();
  outcomes.Resize(0, 0);
}

void BranchSituation::SetDefaults() {
  id = "BRANCH";
  title = "Branch";
  map = kDefaultMap;
  // Choices are appended without clearing, so the 1 x 1 matrix fits only a branch that had none
  // before.
  for (List<Choice>& list : choices) list.Append(Choice());
  outcomes.Resize(1, 1);
  outcomes.At(0, 0) = DefaultOutcome();
}

Outcome BranchSituation::DefaultOutcome() {
  Outcome outcome;
  outcome.scenario = kDefaultScenario;
  outcome.results.fill(this);
  return outcome;
}

Choice* BranchSituation::ChoiceAt(int side, int p) const {
  if (p < 0) return nullptr;
  ListNode<Choice>* node = choices[side].Get(p + 1);
  return node ? &node->value : nullptr;
}

void BranchSituation::AddChoice(int side, int p) {
  // In the list's 1-based count p + 2 is the choice after p, while the matrix counts from 0 and
  // opens p + 1. With p = 0 the new choice goes before Get(2) and gets row or column 1.
  ListNode<Choice>* before = choices[side].Get(p + 2);
  choices[side].InsertBefore(Choice(), before);
  if (side == kSideB) {
    outcomes.InsertRow(p + 1, DefaultOutcome());
  } else {
    outcomes.InsertColumn(p + 1, DefaultOutcome());
  }
}

void BranchSituation::RemoveChoice(int side, int p) {
  ListNode<Choice>* node = p < 0 ? nullptr : choices[side].Get(p + 1);
  // A position without a choice must stop here, because the matrix methods do not check their
  // index.
  if (!node) return;
  choices[side].Remove(node);
  if (side == kSideB) {
    outcomes.RemoveRow(p);
  } else {
    outcomes.RemoveColumn(p);
  }
}

bool BranchSituation::MoveChoiceDown(int side, int p) {
  ListNode<Choice>* node = p < 0 ? nullptr : choices[side].Get(p + 1);
  if (!choices[side].MoveDown(node)) return false;
  // Cells are swapped only after the list has moved the node, so the neighbour at p + 1 is known
  // to exist.
  SwapChoiceCells(side, p, p + 1);
  return true;
}

bool BranchSituation::MoveChoiceUp(int side, int p) {
  ListNode<Choice>* node = p < 0 ? nullptr : choices[side].Get(p + 1);
  if (!choices[side].MoveUp(node)) return false;
  SwapChoiceCells(side, p, p - 1);
  return true;
}

void BranchSituation::SwapChoiceCells(int side, int a, int b) {
  if (side == kSideB) {
    outcomes.SwapRows(a, b);
  } else {
    outcomes.SwapColumns(a, b);
  }
}

std::ostream& BranchSituation::Write(std::ostream& out) const {
  if (!Situation::Write(out)) return out;
  for (int side = 0; side < kSideCount; ++side) {
    ListIterator<Choice> walk(choices[side]);
    while (ListNode<Choice>* node = walk.Next()) WriteChoice(out, kSideKeywords[side], node->value);
  }
  out << kOutcomeWord << '\n';
  for (int cell = 0; cell < outcomes.CellCount(); ++cell) WriteOutcome(out, outcomes.Cell(cell));
  return out;
}

std::istream& BranchSituation::Read(std::istream& in) {
  // ReadChoices appends to the lists, so choices left from an earlier read would add to the count
  // and spoil the matrix size.
  Clear();
  if (!Situation::Read(in)) return in;
  CharString word;
  ReadChoices(in, word);
  // word holds whatever ended the choices. Anything but the outcome word, or a stream that ran
  // out, is reported through failbit.
  if (!in || word != kOutcomeWord) {
    in.setstate(std::ios::failbit);
    return in;
  }
  SkipRestOfLine(in);
  return ReadOutcomes(in);
}

std::istream& BranchSituation::ReadChoices(std::istream& in, CharString& word) {
  while (word.ReadWord(in)) {
    int side = SideOfWord(word);
    if (side < 0) break;
    Choice choice;
    ReadChoice(in, choice);
    // Each side has its own list, so the two sides' choices may be mixed in the file; only the
    // order within a side counts.
    choices[side].Append(choice);
  }
  return in;
}

// Cells are gathered before the matrix is sized, so a file that claims many
// choices but holds few outcomes never makes the editor reserve the whole
// matrix.
std::istream& BranchSituation::ReadOutcomes(std::istream& in) {
  // Two choices for Side B and three for Side A want 6 outcomes. The factors are widened first, so
  // the product is not formed in int.
  std::size_t wanted = static_cast<std::size_t>(ChoiceCount(kSideB)) * static_cast<std::size_t>(ChoiceCount(kSideA));
  std::vector<Outcome> read;
  while (read.size() < wanted && in) {
    Outcome outcome;
    if (ReadOutcome(in, outcome)) read.push_back(outcome);
  }
  if (!in) return in;
  outcomes.Resize(ChoiceCount(kSideB), ChoiceCount(kSideA));
  // File order is row-major, as Write leaves it: with three columns the fifth outcome, cell 4,
  // lands in row 1, column 1.
  for (std::size_t cell = 0; cell < read.size(); ++cell) outcomes.Cell(static_cast<int>(cell)) = read[cell];
  return in;
}
