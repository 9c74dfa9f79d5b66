// Loading the data files a scenario header names: the map and the order of
// battle here, the parameter table in the Fatigue layer (Fatigue.cpp). Names come from a
// file that may have been written by someone else, so each must be one plain
// file of its folder (GameDataFile); anything else counts as missing.

#include <sstream>
#include <optional>
#include <string>

#include "Base/Map/MapFile.h"
#include "Units/Forces/Forces.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"

namespace {

constexpr char kMapStreamError[] = "Map stream error";
constexpr char kOobOpenFileError[] = "OOB open file error";
constexpr char kOobStreamError[] = "OOB stream error";
constexpr char kOobReadError[] = "OOB read error";

// Reads the file whole; only a regular file (a FIFO put in a file's place
// would block the load for ever).
bool OpenDataFile(const std::string& path, std::istringstream& in) {
  std::string contents;
  if (ReadRegularFile(path, contents) != FileReadResult::Read) return false;
  in.str(std::move(contents));
  return true;
}

// A folder or FIFO where a data file should be is named on a line of its own.
void AddRefusal(CharString& errorText, const char* folder, const CharString& name) {
  const std::string refusal = DataFileRefusal(folder, name.c_str());
  if (refusal.empty()) return;
  errorText += "\n";
  errorText += refusal.c_str();
}

// The map step; on failure the map is a single hex again.
bool LoadMap(Forces& game, CharString& errorText) {
  if (game.mapPath.Length() == 0) return true;
  const char* failure = nullptr;
  if (std::optional<std::string> path = GameDataFile(kMapsFolder, game.mapPath.c_str()); !path) {
    failure = kMapOpenFileError;
  } else if (std::istringstream in; !OpenDataFile(*path, in)) {
    failure = kMapStreamError;
  } else if (!ReadMapFile(game, in, *path)) {
    failure = kMapReadError;
  }
  if (!failure) return true;
  errorText += failure;
  AddRefusal(errorText, kMapsFolder, game.mapPath);
  game.Map::Reset();
  return false;
}

// The order-of-battle step; its failure also leaves a single-hex map, since
// a map without its troops is no battle.
bool LoadOrderOfBattle(Forces& game, CharString& errorText) {
  if (game.oobPath.Length() == 0) return true;
  const char* failure = nullptr;
  if (std::optional<std::string> path = GameDataFile(kOobsFolder, game.oobPath.c_str()); !path) {
    failure = kOobOpenFileError;
  } else if (std::istringstream in; !OpenDataFile(*path, in)) {
    failure = kOobStreamError;
  } else if (!game.orderOfBattle.Read(in)) {
    failure = errorText.Length() == 0 ? kOobReadError : "";
  }
  if (!failure) return true;
  errorText += failure;
  AddRefusal(errorText, kOobsFolder, game.oobPath);
  game.Map::Reset();
  return false;
}

}  // namespace

bool Forces::LoadDataFiles(CharString& errorText) {
  FreeGrids();
  const bool mapLoaded = LoadMap(*this, errorText);
  const bool oobLoaded = LoadOrderOfBattle(*this, errorText);
  AllocateGrids();
  return mapLoaded && oobLoaded;
}
