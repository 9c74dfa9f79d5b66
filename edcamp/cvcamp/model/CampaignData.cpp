/*
 * Holds the ordered situations and moves them to and from the text format. Reading parses into a
 * separate campaign in three steps: the header, then the records with their result ids, then the
 * turning of ids into pointers; only a full success is moved into this object. The searches and
 * edits walk the same owning list, whose order is also the file order and whose first entry is the
 * start for the reachability walk.
 */
#include "model/CampaignData.h"

#include <set>

#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "addons/RegularFile.h"
#include "model/CampaignText.h"
#include "model/MatrixGame.h"

namespace {

constexpr const char* kHeaderWord = "CampaignData:";
// The last line the editor writes. Readers that do not know it take it for
// what follows the last situation, which they ignore.
constexpr const char* kEndMark = "EndCampaign";

// A new, empty situation of the kind the keyword names, or null.
Situation* NewSituationFor(const CharString& word) {
  // The colon is part of the keyword, so a bare "Branch" gives null and ends the list of
  // situations.
  if (word == "Branch:") return new BranchSituation;
  if (word == "Terminal:") return new TerminalSituation;
  return nullptr;
}

// Blanks only: a tab after the keyword belongs to the title.
std::istream& SkipBlanks(std::istream& in) {
  while (in.peek() == ' ') in.get();
  return in;
}

// Terminals are never examined: they have no choices to weigh.
template <typename Test>
BranchSituation* FirstBranchWhere(const List<Situation*>& situations, Test test) {
  // Walks in list order, so the earliest matching branch is the one reported.
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    if (node->value->IsTerminal()) continue;
    auto* branch = static_cast<BranchSituation*>(node->value);
    if (test(*branch)) return branch;
  }
  return nullptr;
}

}  // namespace

// The situations are deleted before the list drops its nodes, since afterwards their pointers
// would be lost. Outcomes that pointed at them dangle from here on.
void CampaignData::Clear() {
  title = "";
  description = "";
  map = "";
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) delete node->value;
  situations.Clear();
}

// The order is fixed by the reader: title on the keyword's line, then the map line, then the
// description, whose closing empty line separates it from the first record.
std::ostream& CampaignData::Write(std::ostream& out) const {
  out << kHeaderWord << ' ' << title << '\n';
  WriteIndentedLine(out, map);
  WriteWrappedText(out, description);
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) node->value->Write(out);
  return out << kEndMark << '\n';
}

std::istream& CampaignData::Read(std::istream& original) {
  // One line-end rule whichever way the file came in.
  std::istringstream in = UnifiedStream(original);
  // Parsing into a local leaves this campaign untouched on failure; the local's destructor then
  // deletes whatever situations were read.
  CampaignData loaded;
  ListEnd end = ListEnd::EndOfFile;
  // Links are resolved only after both parts were read, because an unknown id must fail the load
  // but a half-read list would make good ids look unknown.
  if (loaded.ReadHeader(in) && loaded.ReadSituations(in, end) && !loaded.ResolveLinks()) {
    in.setstate(std::ios::failbit);
  }
  // Without the end mark (older files) the file must end on a whole record,
  // with nothing after it: a cut can leave the start of a keyword.
  if (in && end != ListEnd::EndMark && (end == ListEnd::OtherWord || TextBlockWasCut(in)))
    in.setstate(std::ios::failbit);
  // The parsing used its own stream, so its failure has to be passed on to the one the caller
  // tests.
  if (!in) {
    original.setstate(std::ios::failbit);
    return original;
  }
  TakeFrom(loaded);
  return original;
}

std::istream& CampaignData::ReadHeader(std::istream& in) {
  CharString word;
  // A first word other than the header keyword fails the stream at once, before any text is taken
  // from it.
  if (!word.ReadWord(in) || word != kHeaderWord) {
    in.setstate(std::ios::failbit);
    return in;
  }
  SkipBlanks(in);
  title.ReadLine(in, '\n');
  ReadTrimmedLine(in, map);
  // At the end of the file the block is read too: it marks the file cut.
  if (!in.fail()) {
    ReadTextBlock(in, description, BlockEnd::BlankLine);
    // A campaign of only a header may end inside its description.
    in.clear();
  }
  return in;
}

std::istream& CampaignData::ReadSituations(std::istream& in, ListEnd& end) {
  CharString word;
  end = ListEnd::EndOfFile;
  while (word.ReadWord(in)) {
    Situation* situation = NewSituationFor(word);
    if (!situation) {
      // Read treats the two endings differently: text after the end mark is accepted, while any
      // other word in place of a keyword makes the load fail.
      end = word == kEndMark ? ListEnd::EndMark : ListEnd::OtherWord;
      break;
    }
    // A situation that failed to read is not in the list yet, so it is deleted here. Returning
    // before the clear below keeps the stream failed, which Read relies on.
    if (!situation->Read(in)) {
      delete situation;
      return in;
    }
    // From here the list owns the situation, and Clear will delete it.
    situations.Append(situation);
  }
  // Whatever follows the last situation is not ours to judge.
  in.clear();
  return in;
}

// Needs the complete list, because a result may name a situation that comes later in the file. On
// false some links are already set, which does no harm in Read: it discards the whole local
// campaign.
bool CampaignData::ResolveLinks() {
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    if (node->value->IsTerminal()) continue;
    OutcomeMatrix& outcomes = static_cast<BranchSituation*>(node->value)->outcomes;
    for (int cell = 0; cell < outcomes.CellCount(); ++cell) {
      Outcome& outcome = outcomes.Cell(cell);
      for (int result = 0; result < kResultCount; ++result) {
        outcome.results[result] = FindSituation(outcome.resultIds[result]);
        if (!outcome.results[result]) return false;
      }
    }
  }
  return true;
}

// The situations are moved, not copied, so that they have one owner: `other` deletes whatever its
// list still holds when it is destroyed.
void CampaignData::TakeFrom(CampaignData& other) {
  Clear();
  title = other.title;
  description = other.description;
  map = other.map;
  situations = std::move(other.situations);
}

Situation* CampaignData::FindSituation(const CharString& id) const {
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    // With duplicate ids the earliest situation wins, so links resolved from the file lead to that
    // one.
    if (node->value->id == id) return node->value;
  }
  return nullptr;
}

BranchSituation* CampaignData::FindSaddleBranch() const {
  return FirstBranchWhere(situations, [](const BranchSituation& branch) { return HasSaddlePoint(branch); });
}

BranchSituation* CampaignData::FindDominanceBranch() const {
  return FirstBranchWhere(situations, [](const BranchSituation& branch) {
    return HasDominatingRow(branch) || HasDominatingColumn(branch);
  });
}

// Compares addresses, not ids, so two situations sharing an id are still told apart.
ListNode<Situation*>* CampaignData::NodeOf(const Situation* situation) const {
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    if (node->value == situation) return node;
  }
  return nullptr;
}

void CampaignData::InsertSituation(Situation* situation, Situation* after) {
  ListNode<Situation*>* afterNode = after ? NodeOf(after) : nullptr;
  // An `after` that is not in the list counts as null and puts the situation first. If `after` is
  // the last node, `before` is null.
  ListNode<Situation*>* before = afterNode ? afterNode->next : situations.first;
  situations.InsertBefore(situation, before);
}

void CampaignData::RemoveSituation(Situation* situation) {
  ListNode<Situation*>* node = NodeOf(situation);
  // A situation that is not in the list is left alone and not deleted.
  if (!node) return;
  situations.Remove(node);
  delete situation;
}

bool CampaignData::MoveSituationUp(Situation* situation) { return situations.MoveUp(NodeOf(situation)); }

bool CampaignData::MoveSituationDown(Situation* situation) { return situations.MoveDown(NodeOf(situation)); }

// Walks the results from the first situation with a stack. If S leads to A and A back to S, both
// are reached; an X that leads only to itself is returned. An empty list gives an empty result.
std::vector<const Situation*> CampaignData::UnreachableSituations() const {
  std::set<const Situation*> reached;
  std::vector<const Situation*> open;
  if (situations.first) open.push_back(situations.first->value);
  while (!open.empty()) {
    const Situation* situation = open.back();
    open.pop_back();
    // The failed insert of a situation already seen is what ends the walk on cycles. Null results
    // are skipped, and terminals are marked as reached but have no results to follow.
    if (!situation || !reached.insert(situation).second || situation->IsTerminal()) continue;
    const OutcomeMatrix& outcomes = static_cast<const BranchSituation*>(situation)->outcomes;
    for (int cell = 0; cell < outcomes.CellCount(); ++cell)
      for (const Situation* target : outcomes.Cell(cell).results) open.push_back(target);
  }
  std::vector<const Situation*> unreachable;
  // Going through the list again, instead of the set, gives the answer in list order; the set is
  // ordered by address.
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next())
    if (!reached.count(node->value)) unreachable.push_back(node->value);
  return unreachable;
}

bool CampaignData::IsResultOfOtherBranch(const Situation* situation) const {
  ListIterator<Situation*> walk(situations);
  while (ListNode<Situation*>* node = walk.Next()) {
    // A branch that leads to itself does not count, so such a loop alone gives false.
    if (node->value == situation || node->value->IsTerminal()) continue;
    const OutcomeMatrix& outcomes = static_cast<BranchSituation*>(node->value)->outcomes;
    for (int cell = 0; cell < outcomes.CellCount(); ++cell) {
      for (const Situation* target : outcomes.Cell(cell).results) {
        if (target == situation) return true;
      }
    }
  }
  return false;
}
