/*
 * Reads and writes one objective record as words in a stream. Reading splits off the value text
 * and the owner word first, checks owner and hex, and only then lets Objective parse the values,
 * so a record refused before that leaves the objective untouched. Owners by turn are read last, if
 * the line goes on. Writing follows the same field order and must produce value texts that the
 * parser accepts again.
 */
#include "Units/Records/ObjectiveText.h"

#include <charconv>
#include <string>

#include "addons/Paths.h"

namespace {

constexpr int kTypeAndFlagVersion = 16;

bool HasBracket(const std::string& word) {
  return word.find_first_of("[(") != std::string::npos;
}

// A plain number or a per-side pair is the whole value text; turn ranges
// run on, one word each, until the first word without a bracket.
bool ReadValueTextAndOwnerWord(std::istream& in, std::string& valueText, std::string& ownerWord) {
  std::string word;
  if (!(in >> word)) return false;
  if (IsInteger(word) || (word.find('/') != std::string::npos && !HasBracket(word))) {
    valueText = word;
    return static_cast<bool>(in >> ownerWord);
  }
  // A first word that is neither number nor pair nor range leaves the text empty and serves as the
  // owner word, which ParseNation then refuses as no integer.
  valueText.clear();
  // From "1-3[5] 4-6[7] 2" the text becomes "1-3[5] 4-6[7]" and the owner word "2".
  while (HasBracket(word)) {
    valueText += word + " ";
    if (!(in >> word)) return false;
  }
  if (!valueText.empty()) valueText.pop_back();
  ownerWord = word;
  return true;
}

bool ParseNation(const std::string& word, const RecordBounds& bounds, int32_t& nation) {
  if (!IsInteger(word)) return false;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), nation);
  return error == std::errc() && end == word.data() + word.size() && bounds.IsOwner(nation);
}

bool AtLineEnd(std::istream& in) {
  const int next = in.peek();
  return next == '\n' || next == '\r' || next == std::char_traits<char>::eof();
}

bool ReadOwnersByTurn(std::istream& in, const RecordBounds& bounds, Objective& objective) {
  objective.Allocate(bounds.lastTurn);
  for (auto& owner : objective.ownerByTurn) {
    std::string word;
    if (!(in >> word) || !ParseNation(word, bounds, owner)) return false;
  }
  return true;
}

// The single number written for types whose value is fixed.
int32_t FixedValue(const Objective& objective) {
  return objective.sideValues[0] != 0 ? objective.sideValues[0] : objective.sideValues[1];
}

}  // namespace

bool ReadObjectiveRecord(std::istream& in, int version, const RecordBounds& bounds, HexCoor& hex,
                         Objective& objective) {
  int32_t type = kSideValuesObjective;
  int32_t flag = 0;
  hex.Read(in);
  if (version >= kTypeAndFlagVersion) in >> type >> flag;
  std::string valueText;
  std::string ownerWord;
  if (!in || !ReadValueTextAndOwnerWord(in, valueText, ownerWord)) return false;
  int32_t owner = -1;
  if (!ParseNation(ownerWord, bounds, owner) || !bounds.IsOnMap(hex)) return false;

  objective.Allocate(bounds.lastTurn);
  if (!objective.ParseObjectiveValues(valueText, bounds.lastTurn, type)) {
    objective.Clear();
    objective.type = kSideValuesObjective;
    return false;
  }
  objective.flag = flag != 0 ? 1 : 0;
  objective.owner = owner;
  // Taken after parsing, which may have turned type 0 into type 1.
  objective.type = type;
  objective.valueText = valueText;
  if (!AtLineEnd(in) && bounds.lastTurn > 0) return ReadOwnersByTurn(in, bounds, objective);
  return true;
}

void WriteObjectiveRecord(std::ostream& out, const HexCoor& hex, const Objective& objective,
                          int32_t lastTurn) {
  hex.Write(out);
  out << ' ' << objective.type << ' ' << static_cast<int>(objective.flag) << ' ';
  // The number is written instead of the typed text, because "-1" typed for type 0 is stored as
  // type 1 with value 0, and "-1" under type 1 would be refused on reading.
  if (objective.type == kHiddenObjective ||
      (objective.type == kBracketObjective && !objective.byTurns)) {
    out << FixedValue(objective);
  } else {
    out << objective.valueText;
  }
  out << ' ' << objective.owner;
  if (objective.shared == kValuesPerSide) {
    // OwnerAtTurn gives -1 past the table, so the count of numbers written is lastTurn even when
    // the table is shorter.
    for (int32_t turn = 1; turn <= lastTurn; ++turn) out << ' ' << objective.OwnerAtTurn(turn);
  }
}
