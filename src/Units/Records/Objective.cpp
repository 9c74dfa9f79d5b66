/*
 * Turns a value text into an objective's whole-battle values or per-turn tables and answers value
 * and owner queries from them. Parsing splits the text at white space, ScanToken classifies each
 * word without touching the record, and ParseObjectiveValues checks the result against the
 * objective type and the turns covered so far before storing it. Refusals go through small helpers
 * that show a message box and return false, so callers can return their result directly. Value
 * queries follow one rule: a nonzero whole-battle value wins, otherwise the table entry for the
 * turn counts.
 */
#include "Units/Records/Objective.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

#include "addons/Logging.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"

namespace {

const char* const kInvalidInputCaption = "Invalid input";
const char* const kInvalidValues = "Invalid objective value(s)";
const char* const kInvalidTurns = "Invalid turn value(s)";

// Reads a value text token piece by piece, the way the scenario editor's
// formats "%d-%d[%d/%d]" and friends describe it.
class TokenScanner {
 public:
  explicit TokenScanner(std::string_view token) : rest(token) {}

  // Reads a signed number at the front and moves past it; on failure, overflow included, the
  // remaining text stays as it was.
  std::optional<int32_t> Int() {
    int32_t value = 0;
    const char* begin = rest.data();
    // The formats take a leading plus sign too.
    if (rest.size() > 1 && rest[0] == '+' && rest[1] >= '0' && rest[1] <= '9') ++begin;
    // from_chars accepts a minus but no plus, hence the skip above, which asks for a digit so that
    // "+-5" stays refused.
    auto [end, error] = std::from_chars(begin, rest.data() + rest.size(), value);
    if (error != std::errc()) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return value;
  }
  bool Char(char c) {
    if (rest.empty() || rest.front() != c) return false;
    rest.remove_prefix(1);
    return true;
  }
  // '[' or '(' when one comes next; the matching closer is then required.
  char Opening() {
    if (Char('[')) return ']';
    if (Char('(')) return ')';
    return 0;
  }
  bool AtEnd() const { return rest.empty(); }

 private:
  std::string_view rest;
};

// One token of a value text, once recognised.
struct ValueToken {
  enum Kind { kRangePair, kRangeOne, kPair, kOne, kUnknown } kind = kUnknown;
  int32_t first = 0;
  int32_t last = 0;
  int32_t a = 0;
  int32_t b = 0;
  int fieldsRead = 0;  // for the log line of an unknown token
};

// Takes "1-5[10/20]" apart as first 1, last 5, a 10 and b 20; "1-5[10]" ends after a and becomes
// kRangeOne. A word that breaks off leaves the kind unknown, and fieldsRead counts up to 3 of its
// numbers.
ValueToken ScanRange(std::string_view text) {
  ValueToken token;
  TokenScanner scan(text);
  auto first = scan.Int();
  if (!first) return token;
  token.fieldsRead = 1;
  if (!scan.Char('-')) return token;
  auto last = scan.Int();
  if (!last) return token;
  token.fieldsRead = 2;
  char closer = scan.Opening();
  if (!closer) return token;
  auto a = scan.Int();
  if (!a) return token;
  token.fieldsRead = 3;
  token.first = *first;
  token.last = *last;
  token.a = *a;
  if (scan.Char(closer) && scan.AtEnd()) {
    token.kind = ValueToken::kRangeOne;
    return token;
  }
  if (!scan.Char('/')) return token;
  auto b = scan.Int();
  if (!b || !scan.Char(closer) || !scan.AtEnd()) return token;
  token.b = *b;
  token.kind = ValueToken::kRangePair;
  return token;
}

// Each form is tried with a fresh scanner, because a failed try may have consumed part of the
// word. An unknown word returns the range attempt's token, so the logged field count comes from
// there.
ValueToken ScanToken(std::string_view text) {
  ValueToken token = ScanRange(text);
  if (token.kind != ValueToken::kUnknown) return token;
  TokenScanner pair(text);
  auto a = pair.Int();
  if (a && pair.Char('/')) {
    auto b = pair.Int();
    if (b && pair.AtEnd()) return {ValueToken::kPair, 0, 0, *a, *b, 2};
  }
  TokenScanner one(text);
  auto value = one.Int();
  if (value && one.AtEnd() && IsInteger(text)) return {ValueToken::kOne, 0, 0, *value, 0, 1};
  return token;
}

bool ShowInvalidTurns() {
  GetUi().MessageBox(kInvalidTurns, kInvalidInputCaption, MB_OK);
  return false;
}

bool RefuseValues(const std::string& text) {
  LOG_MESSAGE_IN("Objective::ParseObjectiveValues", LogDestination::ErrorLog, false, LogKind::Error,
                 0, "%s: %s", kInvalidValues, text.c_str());
  GetUi().MessageBox(kInvalidValues, kInvalidInputCaption, MB_OK);
  return false;
}

void TraceAllocate(int id, const char* format) {
  if (_loglevel >= 5) {
    LOG_MESSAGE_IN("Objective::Allocate", LogDestination::EngineLog, false, LogKind::Trace, id,
                   format, "Objective::Allocate");
  }
}

// Turn 1 is entry 0; with 10 entries, turns 0 and 11 give the outside value.
int32_t TableValue(const std::vector<int32_t>& table, int32_t turn, int32_t outside) {
  if (turn < 1 || turn > static_cast<int32_t>(table.size())) return outside;
  return table[static_cast<std::size_t>(turn - 1)];
}

}  // namespace

void Objective::Allocate(int32_t turns) {
  TraceAllocate(kLogIdEntering, "entering %s()");
  const auto size = static_cast<std::size_t>(std::clamp(turns, 0, kMaxLastTurn));
  // resize keeps existing entries, so growing the tables fills in just the new turns and a smaller
  // count cuts off the last ones.
  ownerByTurn.resize(size, -1);
  valuesByTurn[0].resize(size, 0);
  valuesByTurn[1].resize(size, 0);
  TraceAllocate(kLogIdExiting, "exiting %s()");
}

void Objective::Clear() {
  *this = Objective();
}

// With previousLast 0 the first range must start at turn 1; after 1-5 the next must start at 6, so
// ranges can neither overlap nor leave a gap.
bool Objective::CheckTurnRange(int32_t first, int32_t last, int32_t previousLast, int32_t lastTurn) {
  if (first != previousLast + 1 || last < first || last > lastTurn) return ShowInvalidTurns();
  return true;
}

// Writes without a bounds check: the caller must have passed the range through CheckTurnRange and
// sized the tables to at least the last turn.
void Objective::SetTurnValues(int32_t first, int32_t last, int32_t side0, int32_t side1) {
  for (int32_t turn = first; turn <= last; ++turn) {
    const auto index = static_cast<std::size_t>(turn - 1);
    valuesByTurn[0][index] = side0;
    valuesByTurn[1][index] = side1;
  }
}

bool Objective::ParseObjectiveValues(const std::string& text, int32_t lastTurn, int32_t& objectiveType) {
  if (lastTurn < 0 || lastTurn > kMaxLastTurn) return ShowInvalidTurns();
  if (static_cast<int32_t>(valuesByTurn[0].size()) < lastTurn) Allocate(lastTurn);

  int32_t form = kNoValuesYet;
  bool ranges = false;
  int32_t end = 0;
  std::istringstream words(text);
  std::string word;
  bool firstToken = true;
  while (words >> word) {
    const ValueToken token = ScanToken(word);
    // A value for the whole battle must be the whole text: the scenario
    // text takes the word after it for the owner, so "5 5" or "1-5[3] 7"
    // would save a battle that cannot be read again.
    const bool wholeBattle = token.kind == ValueToken::kPair || token.kind == ValueToken::kOne;
    if (wholeBattle && !firstToken) return RefuseValues(text);
    firstToken = false;
    int32_t tokenForm = kNoValuesYet;
    switch (token.kind) {
      case ValueToken::kRangePair:
      case ValueToken::kRangeOne: {
        const bool pair = token.kind == ValueToken::kRangePair;
        const bool typeAllowed = pair ? objectiveType == kSideValuesObjective
                                      : (objectiveType == kSideValuesObjective ||
                                         objectiveType == kBracketObjective);
        const int32_t b = pair ? token.b : token.a;
        if (!typeAllowed || token.a < 0 || b < 0) return RefuseValues(text);
        if (!CheckTurnRange(token.first, token.last, end, lastTurn)) return false;
        SetTurnValues(token.first, token.last, token.a, b);
        end = token.last;
        // Zero whole-battle values make ValueForSide fall through to the tables.
        sideValues[0] = sideValues[1] = 0;
        ranges = true;
        tokenForm = pair ? kValuesPerSide : kOneValue;
        break;
      }
      case ValueToken::kPair:
        if (objectiveType != kSideValuesObjective || token.a < 0 || token.b < 0 ||
            (token.a == 0 && token.b == 0)) {
          return RefuseValues(text);
        }
        sideValues[0] = token.a;
        sideValues[1] = token.b;
        // The whole battle is now covered, so a range after this word fails in CheckTurnRange: it
        // would have to start at lastTurn + 1.
        end = lastTurn;
        tokenForm = kValuesPerSide;
        break;
      case ValueToken::kOne: {
        int32_t value = token.a;
        if (objectiveType == kSideValuesObjective) {
          if (value < 0) {
            // So "-1" typed for type 0 becomes a hidden objective worth 0, and the caller sees the
            // changed type through the reference.
            objectiveType = kHiddenObjective;
            value = 0;
          }
        } else if (objectiveType == kHiddenObjective) {
          if (value < 0) return RefuseValues(text);
        } else if (objectiveType != kBracketObjective) {
          return RefuseValues(text);
        }
        sideValues[0] = sideValues[1] = value;
        end = lastTurn;
        tokenForm = kOneValue;
        break;
      }
      case ValueToken::kUnknown:
        LOG_MESSAGE_IN("Objective::ParseObjectiveValues", LogDestination::ErrorLog, false,
                       LogKind::Error, 0, "expected %d assignments, but %d fields were assigned: %s",
                       3, token.fieldsRead, word.c_str());
        return RefuseValues(text);
    }
    if (form == kNoValuesYet) {
      form = tokenForm;
    } else if (form != tokenForm) {
      // Mixed forms are refused: "1-3[5] 4-6[5/10]" gives kOneValue first and then kValuesPerSide.
      // The tables have been written by then.
      return RefuseValues(text);
    }
  }
  shared = form;
  byTurns = ranges ? 1 : 0;
  // Ranges that stop early are refused, such as "1-5[10]" with 8 turns; an empty text passes only
  // when lastTurn is 0.
  if (end != lastTurn) return RefuseValues(text);
  return true;
}

int32_t Objective::ValueForTurn(int32_t turn) const {
  return ValueForSide(turn, 0);
}

int32_t Objective::ValueForSide(int32_t turn, int32_t side) const {
  if (owner == -1 || side < 0 || side > 1) return 0;
  if (sideValues[side] != 0) return sideValues[side];
  return TableValue(valuesByTurn[side], turn, 0);
}

int32_t Objective::OwnerAtTurn(int32_t turn) const {
  return TableValue(ownerByTurn, turn, -1);
}
