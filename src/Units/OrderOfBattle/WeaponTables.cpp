#include "Units/OrderOfBattle/WeaponTables.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Units/Numeric/NumericHelpers.h"
#include "addons/Logging.h"

using nlohmann::json;

const WeaponFlagInfo kWeaponFlagTable[8] = {
    {'+', kFiresIndirect, " (Can fire indirect)"},
    {'@', kNoDefensiveFire, " (No defensive fire)"},
    {'*', kSingleUse, " (Single use)"},
    {'!', kMustSetUp, " (Must setup)"},
    {'^', kFiresMounted, " (Can be fired mounted)"},
    {'#', kNoFireAtOccupied, ""},
    {'$', kNoFireAtEmpty, ""},
    {'-', kPoorMelee, " (Poor melee)"},
};

namespace {

// A value the library would convert but the tables cannot hold. It travels
// the same way as the library's own exceptions.
class TableValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The library converts an out-of-range number to int by a plain cast, which
// is undefined for reals and silently wraps for integers; refuse both.
int32_t ReadInt32(const json& record, const char* key) {
  const json& value = record.at(key);
  bool fits = true;
  if (value.is_number_unsigned()) {
    fits = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  } else if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    fits = number >= std::numeric_limits<int32_t>::min() &&
           number <= std::numeric_limits<int32_t>::max();
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    fits = number > -2147483649.0 && number < 2147483648.0;
  }
  if (!fits) throw TableValueError(std::string("value of key '") + key + "' is out of range");
  return value.get<int32_t>();
}

double ReadDouble(const json& record, const char* key) { return record.at(key).get<double>(); }

CharString ReadText(const json& record, const char* key) {
  return CharString(record.at(key).get<std::string>());
}

Load ParseLoad(const json& element) {
  Load load;
  load.id = ReadInt32(element, "ID");
  load.name = ReadText(element, "NAME");
  load.minRange = ReadDouble(element, "MIN_RANGE");
  load.effectiveRange = ReadDouble(element, "EFF_RANGE");
  load.maxRange = ReadDouble(element, "MAX_RANGE");
  load.softDamage = ReadDouble(element, "SOFT_DMG");
  load.hardDamage = ReadDouble(element, "HARD_DMG");
  load.effectiveDamagePercent = ReadDouble(element, "EFF_DMG%");
  load.animation = ReadInt32(element, "ANIMATION");
  load.explosion = ReadInt32(element, "EXPLOSION");
  load.firing = ReadInt32(element, "FIRING");
  // A damage curve has one entry per range step up to the maximum range, and
  // the fire tables hold 100 of them at the shortest step length.
  if (CeilDivide(load.maxRange, kShortestRangeStep) >= kFireTableSteps) {
    throw TableValueError("Load ID " + std::to_string(load.id) +
                          ": MAX_RANGE reaches beyond the fire tables' " +
                          std::to_string(kFireTableSteps) + " range steps");
  }
  return load;
}

Weapon ParseWeapon(const json& element, const List<Load>& loads) {
  static const char* const kLoadKeys[kLoadsPerWeapon] = {"LOAD_1", "LOAD_2", "LOAD_3"};
  Weapon weapon;
  weapon.id = ReadInt32(element, "ID");
  if (weapon.id < 0 || weapon.id > kMaxWeaponId) {
    throw TableValueError("Weapon ID " + std::to_string(weapon.id) + " is outside 0-" +
                          std::to_string(kMaxWeaponId));
  }
  weapon.name = ReadText(element, "NAME");
  const std::string type = element.at("TYPE").get<std::string>();
  weapon.typeLetter = type.empty() ? '\0' : type[0];
  weapon.meleeAttack = RoundDecimals(ReadDouble(element, "MELEE_ATT"), 2);
  weapon.meleeDefence = RoundDecimals(ReadDouble(element, "MELEE_DEF"), 2);
  weapon.flags = WeaponFlagsFromText(element.at("FLAGS").get<std::string>().c_str());
  for (int slot = 0; slot < kLoadsPerWeapon; ++slot) {
    weapon.loads[slot] = FindById(loads, ReadInt32(element, kLoadKeys[slot]));
  }
  return weapon;
}

// The parser is spared anything deeper (ten megabytes of "[" would otherwise
// cost seconds and most of a gigabyte).
constexpr int kMaxNesting = 16;
// Enough of the parser's text to find the fault, not a whole damaged file.
constexpr std::size_t kMaxErrorText = 200;

CharString ShortText(const std::string& text) {
  return CharString(text.size() <= kMaxErrorText ? text : text.substr(0, kMaxErrorText) + "...");
}

// The whole table, or nothing when it is larger than any real one.
bool ReadWholeTable(std::istream& in, std::string& text) {
  text.clear();
  char chunk[4096];
  while (text.size() <= kMaxWeaponTableBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad() && text.size() <= kMaxWeaponTableBytes;
}

// True when no array or object lies deeper than the limit (brackets inside
// strings do not count).
bool NestingWithinLimit(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The shared frame of both readers: parse, demand an array, hand each element
// to `parseOne`, and turn every failure into the table's error text.
template <typename Record, typename Parse>
bool ReadTable(std::istream& in, List<Record>& records, CharString& error,
               const char* notArrayText, const char* elementErrorText, Parse parseOne) {
  records.Clear();
  std::string text;
  if (!ReadWholeTable(in, text)) {
    error = CharString("The table is larger than ") + std::to_string(kMaxWeaponTableBytes).c_str() + " bytes";
    return false;
  }
  if (!NestingWithinLimit(text)) {
    error = CharString("The table nests deeper than ") + std::to_string(kMaxNesting).c_str() + " levels";
    return false;
  }
  try {
    const json document = json::parse(text);
    if (!document.is_array()) {
      error = notArrayText;
      return false;
    }
    for (const json& element : document) {
      try {
        records.Append(parseOne(element));
      } catch (const json::exception& e) {
        error = ShortText(e.what()) + elementErrorText;
        return false;
      } catch (const TableValueError& e) {
        error = ShortText(e.what()) + elementErrorText;
        return false;
      }
    }
  } catch (const json::exception& e) {
    error = CharString("An error occurred: ") + ShortText(e.what());
    LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Error, 0, "%s", error.c_str());
    return false;
  }
  return true;
}

void LogParsedCount(int count) {
  LOG_MESSAGE(LogDestination::EngineLog, false, LogKind::Info, 0,
              "Successfully parsed %d loads from the JSON file.", count);
}

}  // namespace

const Load* Weapon::GetLoad(int index) const {
  return index >= 0 && index < kLoadsPerWeapon ? loads[index] : nullptr;
}

Weapon NoWeaponRecord() {
  Weapon weapon;
  weapon.id = 0;
  weapon.name = "No Weapon";
  weapon.meleeAttack = 0.1;
  weapon.meleeDefence = 0.1;
  return weapon;
}

uint32_t WeaponFlagsFromText(const char* text) {
  uint32_t flags = 0;
  for (const char* c = text; c && *c; ++c) {
    for (const WeaponFlagInfo& info : kWeaponFlagTable) {
      if (info.character == *c) flags |= info.bit;
    }
  }
  return flags;
}

bool ReadLoadTable(std::istream& in, List<Load>& loads, CharString& error) {
  if (!ReadTable(in, loads, error, "Invalid or missing loads.dat",
                 "\nError parsing load from loads.dat", ParseLoad)) {
    return false;
  }
  LogParsedCount(loads.Count());
  return true;
}

bool ReadWeaponTable(std::istream& in, const List<Load>& loads, List<Weapon>& weapons,
                     CharString& error) {
  auto parse = [&loads](const json& element) { return ParseWeapon(element, loads); };
  if (!ReadTable(in, weapons, error, "Invalid or missing weapons.dat",
                 "\nError parsing weapon from weapons.dat", parse)) {
    return false;
  }
  weapons.InsertBefore(NoWeaponRecord(), weapons.first);
  LogParsedCount(weapons.Count());
  return true;
}
