#include "Base/Map/MapFile.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "addons/AtomicFile.h"
#include "addons/Paths.h"

namespace {

constexpr char kElevationHeader[] = "Elevation";
constexpr char kTilesHeader[] = "Tiles";
constexpr char kTerrainHeader[] = "Terrain";
constexpr char kLabelsHeader[] = "Labels";
constexpr char kOrientationHeader[] = "Orientation";
// Files before this version number their feature layers the older way.
constexpr int32_t kFirstCurrentNumberingVersion = 5;

bool IsReadableVersion(int32_t version) { return version >= 1 && version <= kPlainMapVersion; }

void SkipToEndOfLine(std::istream& in) {
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// Reads the rest of the line; a trailing carriage return is dropped.
std::string ReadRestOfLine(std::istream& in) {
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The next line must be the section's header word.
bool ExpectHeader(std::istream& in, const char* header) {
  return ReadRestOfLine(in) == header && !in.fail();
}

// The file name without its folder: the scrambler key must not depend on
// where the file lies.
std::string BaseName(const std::string& name) {
  return std::filesystem::path(name).filename().string();
}

bool ReadLayers(Map& map, std::istream& in) {
  if (!ExpectHeader(in, kElevationHeader) || !map.ReadElevationLayer(in)) return false;
  if (!ExpectHeader(in, kTilesHeader) || !map.ReadTileLayer(in)) return false;
  if (!ExpectHeader(in, kTerrainHeader) || !map.ReadTerrainLayer(in)) return false;
  for (int layer = 0; layer < kHexsideFeatureCount; ++layer) {
    if (!ExpectHeader(in, HexsideFeatureName(layer)) || !map.ReadHexsideLayer(in, layer)) {
      return false;
    }
  }
  return true;
}

bool WriteLayers(const Map& map, std::ostream& out) {
  out << kElevationHeader << '\n';
  if (!map.WriteElevationLayer(out)) return false;
  out << kTilesHeader << '\n';
  if (!map.WriteTileLayer(out)) return false;
  out << kTerrainHeader << '\n';
  if (!map.WriteTerrainLayer(out)) return false;
  for (int feature = 0; feature < kHexsideFeatureCount; ++feature) {
    out << HexsideFeatureName(feature) << '\n';
    if (!map.WriteHexsideLayer(out, feature)) return false;
  }
  return true;
}

bool ReadLabels(Map& map, std::istream& in) {
  std::string header;
  int count = -1;
  if (!(in >> header >> count) || header != kLabelsHeader) return false;
  if (count < 0 || count > kMaxMapLabels) return false;
  SkipToEndOfLine(in);
  for (int i = 0; i < count; ++i) {
    MapLabel label;
    if (!label.Read(in)) return false;
    map.AddLabel(label);
  }
  return true;
}

bool WriteLabels(const Map& map, std::ostream& out) {
  out << kLabelsHeader << ' ' << map.labels.Count() << '\n';
  for (const Map::LabelList::Node* node = map.labels.first; node; node = node->next) {
    node->value.Write(out);
  }
  return static_cast<bool>(out);
}

// The optional last line "Orientation n" (n 1-7). Files without it face 0;
// whatever else follows the labels is ignored, as it always was.
bool ReadOrientation(Map& map, std::istream& in) {
  std::string word;
  if (!(in >> word) || word != kOrientationHeader) return true;
  int32_t value = -1;
  if (!(in >> value) || value < 0 || value >= kOrientationCount) return false;
  map.orientation = value;
  return true;
}

// Written only when the map does not face 0, so older files read back unchanged.
bool WriteOrientation(const Map& map, std::ostream& out) {
  if (map.orientation < 0 || map.orientation >= kOrientationCount) return false;
  if (map.orientation != 0) out << kOrientationHeader << ' ' << map.orientation << '\n';
  return static_cast<bool>(out);
}

// The full map after its version line, into a fresh map.
bool ReadFullMapBody(Map& map, std::istream& in, int32_t version, const std::string& name) {
  int32_t columns = 0, rows = 0;
  if (!(in >> columns >> rows)) return false;
  if (columns < 1 || columns > kMaxMapColumns || rows < 1 || rows > kMaxMapRows) return false;
  map.Init(columns, rows);
  map.version = version;
  map.olderFeatureNumbering = version < kFirstCurrentNumberingVersion;
  if (!(in >> map.elevationBase >> map.elevationInterval >> map.elevationEncoding)) return false;
  SkipToEndOfLine(in);
  if (map.HasScrambledLayers()) map.ScrambleSeed(BaseName(name));
  if (!ReadLayers(map, in) || !ReadLabels(map, in) || !ReadOrientation(map, in)) return false;
  map.sourceName = BaseName(name);
  map.source = MapFromFile;
  return true;
}

// Reads the version line: 0 marks a submap file.
bool ReadVersionLine(std::istream& in, int32_t& version) {
  std::istringstream line(ReadRestOfLine(in));
  if (in.fail() || !(line >> version)) return false;
  std::string extra;
  return !(line >> extra);
}

bool ReadAnyMapFile(Map& map, std::istream& in, const std::string& name, bool submapAllowed) {
  int32_t version = 0;
  if (!ReadVersionLine(in, version)) return false;
  if (version == 0) return submapAllowed && ReadSubmapBody(map, in);
  if (!IsReadableVersion(version)) return false;
  Map read;
  if (!ReadFullMapBody(read, in, version, name)) return false;
  map = std::move(read);
  return true;
}

}  // namespace

bool ReadMapFile(Map& map, std::istream& in, const std::string& name) {
  return ReadAnyMapFile(map, in, name, true);
}

bool ReadFullMapFile(Map& map, std::istream& in, const std::string& name) {
  return ReadAnyMapFile(map, in, name, false);
}

bool LoadMapFile(Map& map, const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = kMapOpenFileError;
    return false;
  }
  if (!ReadMapFile(map, in, path)) {
    if (error) *error = kMapReadError;
    return false;
  }
  return true;
}

bool ReadSubmapBody(Map& map, std::istream& in) {
  const std::string masterName = ReadRestOfLine(in);
  int32_t column = 0, row = 0, width = 0, height = 0;
  if (in.fail() || !(in >> column >> row >> width >> height)) return false;
  SkipToEndOfLine(in);

  // The master's name comes from the file: only a plain file of the maps folder.
  std::optional<std::string> masterPath = GameDataFile(kMapsFolder, masterName);
  if (!masterPath) return false;
  std::ifstream masterStream(*masterPath, std::ios::binary);
  if (!masterStream) return false;
  Map cut;
  if (!ReadFullMapFile(cut, masterStream, masterName)) return false;

  // The rectangle must lie on the master (widths as 64-bit sums: no wrap).
  if (column < 0 || row < 0 || width < 1 || height < 1 ||
      int64_t{column} + width > cut.columns || int64_t{row} + height > cut.rows) {
    return false;
  }
  cut.Shift(-column, -row);
  cut.Resize(width, height);
  cut.originColumn = column;
  cut.originRow = row;
  cut.source = MapFromSubmap;

  for (int changes = 0;; ++changes) {
    MapLabel label;
    if (!label.Read(in)) break;
    if (changes == kMaxMapLabels) return false;
    cut.ApplyLabelChange(label);
  }
  map = std::move(cut);
  return true;
}

bool WriteMapFile(const Map& map, std::ostream& out, const std::string& name) {
  if (map.version != kPlainMapVersion && map.version != kScrambledMapVersion) return false;
  out << map.version << '\n';
  out << map.columns << ' ' << map.rows << '\n';
  out << map.elevationBase << ' ' << map.elevationInterval << ' ' << map.elevationEncoding << '\n';
  if (map.HasScrambledLayers()) map.ScrambleSeed(BaseName(name));
  return WriteLayers(map, out) && WriteLabels(map, out) && WriteOrientation(map, out);
}

bool SaveMapFile(const Map& map, const std::string& path) {
  return SaveThroughTemporary(path, [&](std::ostream& out) { return WriteMapFile(map, out, path); }) ==
         SaveResult::Saved;
}

// Defined beside the reader it shares with the full map files.
bool Map::LoadSubmap(std::istream& in) {
  SkipToEndOfLine(in);
  return !in.fail() && ReadSubmapBody(*this, in);
}
