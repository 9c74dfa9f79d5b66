#include "Base/Map/MapFile.h"

#include <filesystem>
#include <limits>
#include <sstream>

#include "addons/AtomicFile.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"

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
    // Our writer ends every label line; one without its line end is a file
    // cut short inside the last label's text.
    if (!label.Read(in) || in.eof()) return false;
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
  if (!ElevationFits(map.elevationBase, map.elevationInterval)) return false;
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

// The file with its line ends made one. Scrambled layers are bytes rather
// than lines, so files of the scrambled versions are taken as they are.
std::istringstream UnifiedMapText(std::istream& source) {
  std::ostringstream whole;
  if (source.peek() != std::char_traits<char>::eof()) whole << source.rdbuf();
  std::string text = whole.str();
  int32_t version = 0;
  if (!(std::istringstream(text) >> version) || version < 3 || version > 5) UnifyLineEnds(text);
  return std::istringstream(std::move(text));
}

bool ReadAnyMapFile(Map& map, std::istream& source, const std::string& name, bool submapAllowed) {
  std::istringstream in = UnifiedMapText(source);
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

bool OpenMapStream(const std::string& path, std::istringstream& in, std::string* error) {
  std::string contents;
  const FileReadResult result = ReadRegularFile(path, contents);
  if (result != FileReadResult::Read) {
    if (error) *error = std::string(kMapOpenFileError) + "\n" + path + " " + FileReadFailureText(result);
    return false;
  }
  in.str(std::move(contents));
  in.clear();
  return true;
}

bool LoadMapFile(Map& map, const std::string& path, std::string* error) {
  std::istringstream in;
  if (!OpenMapStream(path, in, error)) return false;
  if (!ReadMapFile(map, in, path)) {
    if (error) *error = kMapReadError;
    return false;
  }
  return true;
}

int ReadSubmapRectangle(std::istream& in, int32_t (&fields)[4], std::optional<int32_t>& labelCount) {
  std::istringstream line(ReadRestOfLine(in));
  labelCount.reset();
  int read = 0;
  for (int32_t value = 0; read < 4 && line >> value; ++read) fields[read] = value;
  if (int32_t count = 0; read == 4 && line >> count) labelCount = count;
  return read;
}

void WriteSubmapRectangle(std::ostream& out, const int32_t (&fields)[4], int32_t labelCount) {
  out << fields[0] << ' ' << fields[1] << ' ' << fields[2] << ' ' << fields[3] << ' ' << labelCount << '\n';
}

bool ReadSubmapLabels(std::istream& in, std::optional<int32_t> labelCount,
                      const std::function<void(const MapLabel&)>& take) {
  if (!labelCount) {
    for (int changes = 0;; ++changes) {
      MapLabel label;
      if (!label.Read(in)) return true;
      if (changes == kMaxMapLabels) return false;
      take(label);
    }
  }
  if (*labelCount < 0 || *labelCount > kMaxMapLabels) return false;
  for (int32_t i = 0; i < *labelCount; ++i) {
    MapLabel label;
    if (!label.Read(in)) return false;
    take(label);
  }
  std::string mark;
  return in >> mark && mark == kSubmapEndMark;
}

bool ReadSubmapBody(Map& map, std::istream& in) {
  const std::string masterName = ReadRestOfLine(in);
  int32_t fields[4] = {0, 0, 0, 0};
  std::optional<int32_t> labelCount;
  if (in.fail() || ReadSubmapRectangle(in, fields, labelCount) != 4) return false;
  const auto [column, row, width, height] = fields;

  // The master's name comes from the file: only a plain file of the maps folder.
  std::optional<std::string> masterPath = GameDataFile(kMapsFolder, masterName);
  if (!masterPath) return false;
  std::istringstream masterStream;
  if (!OpenMapStream(*masterPath, masterStream, nullptr)) return false;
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

  if (!ReadSubmapLabels(in, labelCount, [&](const MapLabel& label) { cut.ApplyLabelChange(label); })) {
    return false;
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

bool SaveMapFile(const Map& map, const std::string& path, std::string* error) {
  return SaveTextFile(path, [&](std::ostream& out) { return WriteMapFile(map, out, path); }, error);
}

// Defined beside the reader it shares with the full map files.
bool Map::LoadSubmap(std::istream& in) {
  SkipToEndOfLine(in);
  return !in.fail() && ReadSubmapBody(*this, in);
}
