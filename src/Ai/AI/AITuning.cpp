#include "Ai/AI/AITuning.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <istream>
#include <limits>
#include <ostream>
#include <type_traits>

#include "addons/AtomicFile.h"
#include "addons/Logging.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"

namespace {

// File order; the movement flag is the only value that must be 0 or 1.
constexpr std::array<const char*, AITuning::kValueCount> kValueNames = {
    "reserved1",          "reserved2",          "threatRadius",
    "reserved3",          "reserved4",          "stepLimit",
    "approachRange",      "divisionSkipPercent", "supplyRange",
    "mountedWeakPercent", "footWeakPercent",    "artilleryWeakPercent",
    "unitActionChance A", "unitActionChance B", "cavalryRange",
    "chargeRange",        "reserved5",          "supportLimit",
    "engageRange A",      "engageRange B",      "countLimit A",
    "countLimit B",       "movementFlag",       "linePercent",
    "columnPercent",      "marchDistance A",    "marchDistance B",
};
constexpr int kMovementFlagIndex = 22;
// 27 numbers with room for comments; anything far larger is not a tuning file.
constexpr size_t kMaxTuningFileBytes = 64 * 1024;

// Enough of a rejected word to recognise it without echoing a whole file.
constexpr size_t kQuotedWordLimit = 32;

std::optional<int> ParseWholeNumber(const std::string& word) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [stop, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string RejectText(int index, const std::string& word, const char* expected) {
  return "Value " + std::to_string(index + 1) + " (" + kValueNames[index] + ") is not " +
         expected + ": \"" + word.substr(0, kQuotedWordLimit) + "\"";
}

}  // namespace

namespace {

// Hands every field to `visit` in file order, so that the order is written
// down once for reading and writing; the flag arrives as a bool.
template <class Tuning, class Visit>
void VisitInFileOrder(Tuning& t, Visit visit) {
  visit(t.reserved1);
  visit(t.reserved2);
  visit(t.threatRadius);
  visit(t.reserved3);
  visit(t.reserved4);
  visit(t.stepLimit);
  visit(t.approachRange);
  visit(t.divisionSkipPercent);
  visit(t.supplyRange);
  visit(t.mountedWeakPercent);
  visit(t.footWeakPercent);
  visit(t.artilleryWeakPercent);
  visit(t.unitActionChance[0]);
  visit(t.unitActionChance[1]);
  visit(t.cavalryRange);
  visit(t.chargeRange);
  visit(t.reserved5);
  visit(t.supportLimit);
  visit(t.engageRange[0]);
  visit(t.engageRange[1]);
  visit(t.countLimit[0]);
  visit(t.countLimit[1]);
  visit(t.movementFlag);
  visit(t.linePercent);
  visit(t.columnPercent);
  visit(t.marchDistance[0]);
  visit(t.marchDistance[1]);
}

}  // namespace

AITuning::Values AITuning::ToValues() const {
  Values values{};
  size_t next = 0;
  VisitInFileOrder(*this, [&](const auto& field) { values[next++] = static_cast<int>(field); });
  return values;
}

void AITuning::FromValues(const Values& values) {
  size_t next = 0;
  VisitInFileOrder(*this, [&](auto& field) {
    field = static_cast<std::remove_reference_t<decltype(field)>>(values[next++]);
  });
}

const char* AITuning::ValueName(int index) {
  return index >= 0 && index < kValueCount ? kValueNames[index] : "";
}

bool AITuning::Read(std::istream& in, std::string& errorText) {
  Values values = ToValues();
  std::string word;
  for (int index = 0; index < kValueCount && in >> word; ++index) {
    std::optional<int> value = ParseWholeNumber(word);
    if (!value) {
      errorText = RejectText(index, word, "a whole number");
      return false;
    }
    if (index == kMovementFlagIndex && *value != 0 && *value != 1) {
      errorText = RejectText(index, word, "0 or 1");
      return false;
    }
    values[index] = *value;
  }
  if (in.bad()) {
    errorText = "The tuning values could not be read";
    return false;
  }
  FromValues(values);
  return true;
}

void AITuning::Write(std::ostream& out) const {
  for (int value : ToValues()) out << value << '\n';
}

AITuning::Load AITuning::LoadFile(const std::string& path, std::string& errorText) {
  std::optional<std::string> located = LocateGameFile(path);
  if (!located) return Load::Missing;
  // Unreadable counts as missing; a FIFO in the file's place must not block
  // every battle load, and only a small file can be a tuning file.
  std::string contents;
  if (const FileReadResult read = ReadRegularFile(*located, contents, kMaxTuningFileBytes);
      read != FileReadResult::Read) {
    errorText = path + " " + FileReadFailureText(read);
    if (read != FileReadResult::TooLarge) return Load::Missing;
    LogMessage(LogDestination::EngineLog, false, LogKind::Warning, 0, __FILE__, __LINE__,
               "AITuning::LoadFile", "%s", errorText.c_str());
    return Load::Rejected;
  }
  std::istringstream in(std::move(contents));
  if (Read(in, errorText)) return Load::Loaded;
  errorText = path + ": " + errorText;
  LogMessage(LogDestination::EngineLog, false, LogKind::Warning, 0, __FILE__, __LINE__,
             "AITuning::LoadFile", "%s", errorText.c_str());
  return Load::Rejected;
}

bool AITuning::SaveFile(const std::string& path, std::string& errorText) const {
  SaveResult result = SaveThroughTemporary(path, [this](std::ostream& out) {
    Write(out);
    return static_cast<bool>(out);
  });
  if (result == SaveResult::Saved) return true;
  errorText = "The tuning values could not be saved to " + path + ": it " + SaveFailureText(result);
  return false;
}

int AITuning::Scaled(int value, bool smallScaleNotSiege) {
  if (!smallScaleNotSiege) return value;
  // A file may hold any int; doubling saturates rather than wrapping.
  long long doubled = 2LL * value;
  return static_cast<int>(std::clamp<long long>(doubled, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int AITuning::OrderPercent(int value, std::optional<int> currentOrderType) {
  if (!currentOrderType) return value;
  constexpr int kAttackOrder = 4;
  constexpr int kDefenceOrder = 0;
  // Widened so that a file's largest values cannot overflow before the cap.
  long long adjusted = value;
  if (*currentOrderType == kAttackOrder) {
    adjusted = adjusted * 3 / 2;
  } else if (*currentOrderType == kDefenceOrder) {
    adjusted = adjusted * 5 / 4;
  }
  return static_cast<int>(std::min<long long>(adjusted, 100));
}
