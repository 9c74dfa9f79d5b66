// The scenario and saved-battle text of the Forces layer: the 15 header
// lines, the records (ScenarioRecords.cpp) and the AI-script trailer. Every
// header line's reader sits beside its writer.

#include "Units/Forces/ScenarioText.h"

#include <sstream>
#include <string>

#include "Base/Title.h"
#include "Units/Forces/Forces.h"
#include "Units/Records/RecordItems.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"

namespace {

constexpr int kFirstVersion = 1;
// Files of the first version carry nine values in each nation list and no
// end mark.
constexpr int kFirstVersionNations = 9;
constexpr int32_t kNationListEnd = -1;
// The version from which a field appears.
constexpr int kLossPointsVersion = 3;
constexpr int kDefensiveFireVersion = 4;
constexpr int kDefensiveFireVersionOtherTitles = 10;
constexpr int kScaleVersion = 8;
constexpr int kNationValuesVersion = 14;
constexpr int kShipLossVersion = 15;
constexpr int kFourLossClasses = 4;

constexpr char kFileReadErrorCaption[] = "File Read Error";

// A whole line without its line end (a carriage return of a CRLF file included).
std::string ReadWholeLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// A header's file name, kept with its folder ("Maps/Brackwater.map"). A name
// written with the folder in front, by either separator, loses it first; an
// empty line stays empty (that file is not loaded).
CharString StoredFileName(const char* folder, const std::string& line) {
  if (line.empty()) return CharString();
  const std::string prefix = folder;
  std::string name = line;
  if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
      (name[prefix.size()] == '/' || name[prefix.size()] == '\\')) {
    name.erase(0, prefix.size() + 1);
  }
  return CharString(prefix + "/" + name);
}

// The name as the header writes it: without its folder. Only a folder in
// front is left out; a name that merely contains the folder's name keeps it.
std::string WrittenFileName(const char* folder, const CharString& stored) {
  const std::string name = stored.c_str();
  const std::string prefix = std::string(folder) + "/";
  return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

// Up to one value per nation, ended early by -1. A list longer than the
// title's nations is read to its end mark, so that its extra values do not
// slide into the fields after it.
void ReadNationList(std::istream& in, int version, std::array<int32_t, kMaxNations>& values) {
  const int count = version == kFirstVersion ? kFirstVersionNations : NationCount();
  for (int n = 0; n < count; ++n) {
    int32_t value = 0;
    if (!(in >> value) || value == kNationListEnd) return;
    if (n < kMaxNations) values[static_cast<std::size_t>(n)] = value;
  }
  if (version == kFirstVersion) return;
  for (int32_t value = 0; in >> value && value != kNationListEnd;) {
  }
}

// Lines 10 and 11: each value and a blank, then "-1 ".
void WriteNationListWithTrailingBlanks(std::ostream& out, const std::array<int32_t, kMaxNations>& values) {
  for (int n = 0; n < NationCount(); ++n) out << values[static_cast<std::size_t>(n)] << ' ';
  out << kNationListEnd << " \n";
}

// Line 13: the values separated by blanks, then " -1".
void WriteNationListSeparated(std::ostream& out, const std::array<int32_t, kMaxNations>& values) {
  for (int n = 0; n < NationCount(); ++n) {
    if (n > 0) out << ' ';
    out << values[static_cast<std::size_t>(n)];
  }
  out << ' ' << kNationListEnd << '\n';
}

bool HasDefensiveFire(int version) {
  return version >= (TitleType() == 0 ? kDefensiveFireVersion : kDefensiveFireVersionOtherTitles);
}

}  // namespace

bool ReadLossBlock(std::istream& in, int version, Forces& game) {
  const int classes = version >= kShipLossVersion ? kLossClassCount : kFourLossClasses;
  for (int c = 0; c < classes; ++c) in >> game.losses[c][0] >> game.losses[c][1];
  if (version >= kLossPointsVersion) {
    for (int c = 0; c < classes; ++c) in >> game.lossPoints[c][0] >> game.lossPoints[c][1];
  }
  return !in.fail();
}

void WriteLossBlock(std::ostream& out, const Forces& game) {
  for (const auto& byClass : game.losses) out << byClass[0] << ' ' << byClass[1] << ' ';
  for (int c = 0; c < kLossClassCount; ++c) {
    if (c > 0) out << ' ';
    out << game.lossPoints[c][0] << ' ' << game.lossPoints[c][1];
  }
}

namespace {

// Lines 1 to 9: everything the data files need. False when the version is
// not one this program reads.
bool ReadHeaderUpToFileNames(std::istream& in, Forces& game) {
  int32_t version = 0;
  if (!(in >> version) || version < kFirstVersion || version > kScenarioVersion) return false;
  game.version = game.fileVersion = version;
  SkipRestOfLine(in);
  std::string title = ReadWholeLine(in);
  for (char& c : title) {
    if (c == '|') c = ' ';
  }
  game.title = CharString(title);
  game.Phase::Read(in);
  for (int side = 0; side < 2; ++side) {
    for (int c = 0; c < kFourLossClasses; ++c) in >> game.lossPoints[c][side];
  }
  if (version >= kScaleVersion) in >> game.scale;
  for (int32_t& level : game.victoryLevels) in >> level;
  SkipRestOfLine(in);
  game.mapPath = StoredFileName(kMapsFolder, ReadWholeLine(in));
  game.oobPath = StoredFileName(kOobsFolder, ReadWholeLine(in));
  game.pdtPath = StoredFileName(kDataFolder, ReadWholeLine(in));
  return !in.fail();
}

// Lines 10 to 15.
bool ReadHeaderAfterFileNames(std::istream& in, Forces& game) {
  const int version = game.version;
  ReadNationList(in, version, game.aiPosture);
  if (version >= kNationValuesVersion) ReadNationList(in, version, game.nationValues);
  in >> game.aiFlags >> game.advantage >> game.optionalRules >> game.season >> game.weather;
  if (!in.fail()) ReadNationList(in, version, game.artilleryAmmo);
  if (!ReadLossBlock(in, version, game)) return false;
  if (HasDefensiveFire(version)) {
    in >> game.infantryDefensiveFire[0] >> game.artilleryDefensiveFire[0] >>
        game.infantryDefensiveFire[1] >> game.artilleryDefensiveFire[1];
  }
  return !in.fail();
}

bool ReadRecords(std::istream& in, RecordContext& context) {
  int code = kEndOfRecords;
  while (in >> code && code != kEndOfRecords) {
    if (!ReadScenarioRecord(code, context, in)) return false;
  }
  // A stream that ran out before the end code leaves nothing for the trailer.
  return !in.fail();
}

// Every kept unit whose item the order of battle still has.
void ReadKeptUnits(const std::string& text, Forces& game) {
  std::istringstream in(text);
  for (MapUnit unit; (unit.Clear(), unit.ReadQuiet(in, game.orderOfBattle, kScenarioVersion));) {
    if (unit.item) game.keptUnits.Append(unit);
  }
}

}  // namespace

void Forces::WriteHeader(std::ostream& out) const {
  out << kScenarioVersion << '\n';
  out << title << '\n';
  Phase::Write(out) << '\n';
  for (int side = 0; side < 2; ++side) {
    for (int c = 0; c < kFourLossClasses; ++c) out << (c > 0 ? " " : "") << lossPoints[c][side];
    out << '\n';
  }
  out << scale;
  for (int32_t level : victoryLevels) out << ' ' << level;
  out << '\n';
  out << WrittenFileName(kMapsFolder, mapPath) << '\n';
  out << WrittenFileName(kOobsFolder, oobPath) << '\n';
  out << WrittenFileName(kDataFolder, pdtPath) << '\n';
  WriteNationListWithTrailingBlanks(out, aiPosture);
  WriteNationListWithTrailingBlanks(out, nationValues);
  out << aiFlags << ' ' << advantage << ' ' << optionalRules << ' ' << season << ' ' << weather << '\n';
  WriteNationListSeparated(out, artilleryAmmo);
  WriteLossBlock(out, *this);
  out << '\n';
  out << infantryDefensiveFire[0] << ' ' << artilleryDefensiveFire[0] << ' ' << infantryDefensiveFire[1]
      << ' ' << artilleryDefensiveFire[1] << '\n';
}

bool Forces::WriteScenario(std::ostream& out) const {
  WriteHeader(out);
  WriteScenarioRecords(*this, out);
  WriteAIScripts(out, orderOfBattle, aiScripts, selectedAIScript);
  return out.good();
}

bool Forces::ReadScenario(std::istream& in, bool newGame) {
  return ReadScenario(in, newGame, KeptUnitsText());
}

bool Forces::ReadScenario(std::istream& in, bool newGame, const std::string& keptUnitsText) {
  Reset();
  placementErrors = "";
  if (!ReadHeaderUpToFileNames(in, *this)) return false;

  // Loading the order of battle frees the items that the kept units and a
  // move by column point at: the kept units come back by their item paths,
  // the move by column is over.
  keptUnits.Clear();
  columnMoveActive = 0;
  columnMoveItem = nullptr;
  columnMovePartnerFound = 0;
  movingPartner = 0;
  CharString errorText;
  const bool loaded = LoadDataFiles(errorText);
  ReadKeptUnits(keptUnitsText, *this);
  if (!loaded) {
    GetUi().MessageBox(errorText.c_str(), kFileReadErrorCaption, MB_ICONWARNING);
    return false;
  }

  if (!ReadHeaderAfterFileNames(in, *this)) return false;
  RecordContext context{*this, version, newGame ? UnitReadMode::NewGame : UnitReadMode::SavedState,
                        CurrentRecordBounds()};
  if (!ReadRecords(in, context)) return false;
  if (!ReadAIScripts(in, orderOfBattle, version, context.bounds, aiScripts, selectedAIScript)) {
    return false;
  }
  if (newGame) version = kScenarioVersion;
  return true;
}

bool Forces::ReadNewScenario(std::istream& in) {
  if (!ReadScenario(in, true)) return false;
  PrepareNewGame();
  return true;
}

std::string Forces::KeptUnitsText() const {
  std::ostringstream out;
  for (auto* node = keptUnits.first; node; node = node->next) {
    node->value.Write(out, orderOfBattle);
    out << '\n';
  }
  return out.str();
}

RecordBounds Forces::CurrentRecordBounds() const {
  return RecordBounds{columns, rows, lastTurn, NationCount()};
}
