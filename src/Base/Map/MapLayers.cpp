/*
 * Converts the hexes of a map to and from text layers, one line per row. ReadLayer and WriteLayer
 * do the work the layers share (rows, scrambling, failure), and each layer method hands them a
 * small function that turns one character into one field of a hex or back. Size, elevation
 * encoding, feature numbering and scrambling must be set in the map beforehand. A failed read
 * changes no hex, while a failed write may already have sent rows to the stream.
 */
#include "Base/Map/MapLayers.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "Base/Map/Map.h"
#include "addons/Scrambler.h"

namespace {

constexpr char kFirstLevelChar = '!';
constexpr int kLetterLevelOffset = 87;  // 'a' is level 10
constexpr char kAutoTileChar = 'X';
constexpr int kHighestChar = 126;
constexpr int kFirstSetChar = ' ';

// Feature layers of files with the older numbering that land elsewhere.
struct LayerMove {
  int layer;
  int feature;
};
// In older files layer 3 holds Rail, layer 6 Fence and layer 9 Embank; a layer not listed keeps
// its index.
constexpr LayerMove kOlderNumbering[] = {
    {FeatureFence, FeatureRail}, {FeatureHedge, FeatureFence}, {FeatureHigh, FeatureEmbank}};

int FeatureOfLayer(int layer, bool olderNumbering) {
  if (olderNumbering) {
    for (const LayerMove& move : kOlderNumbering) {
      if (move.layer == layer) return move.feature;
    }
  }
  return layer;
}

}  // namespace

int32_t ReadElevationChar(char c, int32_t encoding) {
  int32_t level = 0;
  if (encoding == kElevationFromExclamation) {
    level = c - kFirstLevelChar;
  } else if (c >= '0' && c <= '9') {
    level = c - '0';
  } else {
    // A 'c' gives 99 - 87 = 12. A stray character can come out negative, as '#' does with 35 - 87
    // = -52, and is raised to 0 below.
    level = c - kLetterLevelOffset;
  }
  return std::max(level, 0);
}

bool ElevationChar(int32_t level, int32_t encoding, char& out) {
  int code = 0;
  if (encoding == kElevationFromExclamation) {
    code = kFirstLevelChar + level;
  } else {
    code = level <= 9 ? '0' + level : kLetterLevelOffset + level;
  }
  // The limit '~' (126) makes 93 the highest level counted from '!' and 39 the highest in the
  // digit and letter form.
  if (level < 0 || code > kHighestChar) return false;
  out = static_cast<char>(code);
  return true;
}

int32_t ReadTileChar(char c) { return c == kAutoTileChar ? -1 : c - '0'; }

bool TileChar(int32_t variant, char& out) {
  if (variant == -1) {
    out = kAutoTileChar;
    return true;
  }
  int code = '0' + variant;
  // The variant whose character would be 'X' cannot be told from "choose".
  if (code < kFirstSetChar || code > kHighestChar || code == kAutoTileChar) return false;
  out = static_cast<char>(code);
  return true;
}

bool ReadHexsideChar(char c, DirectionSet& out) {
  int value = c - kFirstSetChar;
  // On refusal `out` keeps its value, which lets ReadHexsideLayer fall back to the empty set it
  // starts from.
  if (value < 0 || value > static_cast<int>(DirectionSet::AllSides)) return false;
  out = DirectionSet(static_cast<uint32_t>(value));
  return true;
}

bool HexsideChar(DirectionSet sides, char& out) {
  if (sides.value > DirectionSet::AllSides) return false;
  out = static_cast<char>(kFirstSetChar + sides.value);
  return true;
}

template <typename Apply>
bool Map::ReadLayer(std::istream& in, Apply apply) {
  const bool scrambled = HasScrambledLayers();
  const std::size_t width = static_cast<std::size_t>(columns);
  // The file runs row by row, the hexes lie column by column: the whole
  // layer is read first and then applied in the hexes' order, which keeps a
  // large map's reading from jumping across memory at every character.
  std::string layer(width * static_cast<std::size_t>(rows), '\0');
  std::string line;
  for (int32_t r = 0; r < rows; ++r) {
    // A line that ends early would shift every later hex of the layer; what
    // follows the row's characters is skipped.
    if (!std::getline(in, line) || line.size() < width) return false;
    char* row = layer.data() + width * static_cast<std::size_t>(r);
    std::copy_n(line.data(), width, row);
    // Only the row's own characters are passed, so a carriage return at the line end never enters
    // the cipher. WriteLayer likewise passes a full row before it adds the line end.
    if (scrambled) GlobalRotorCipher().EncodeText(row, width);
  }
  for (int32_t c = 0; c < columns; ++c) {
    // With 40 columns, the hex in column 2 of row 1 is character 40 * 1 + 2 = 42.
    for (int32_t r = 0; r < rows; ++r) apply(c, r, layer[width * static_cast<std::size_t>(r) + c]);
  }
  return true;
}

template <typename Encode>
bool Map::WriteLayer(std::ostream& out, Encode encode) const {
  const bool scrambled = HasScrambledLayers();
  std::string line;
  for (int32_t r = 0; r < rows; ++r) {
    line.clear();
    for (int32_t c = 0; c < columns; ++c) {
      char value = 0;
      if (!encode(Hex(c, r), value)) return false;
      line += value;
    }
    if (scrambled) GlobalRotorCipher().EncodeText(line.data(), line.size());
    out << line << '\n';
  }
  return static_cast<bool>(out);
}

bool Map::ReadElevationLayer(std::istream& in) {
  return ReadLayer(in, [this](int32_t c, int32_t r, char value) {
    int32_t level = ReadElevationChar(value, elevationEncoding);
    Hex(c, r).elevationLevel = level;
    // The maximum only rises here, so a value left from an earlier map would survive unless it is
    // reset before the read.
    highestLevel = std::max(highestLevel, level);
  });
}

bool Map::ReadTileLayer(std::istream& in) {
  return ReadLayer(in, [this](int32_t c, int32_t r, char value) {
    Hex(c, r).tileVariant = ReadTileChar(value);
  });
}

bool Map::ReadTerrainLayer(std::istream& in) {
  return ReadLayer(in, [this](int32_t c, int32_t r, char value) {
    Hex(c, r).terrain = ReadTerrainChar(value);
  });
}

bool Map::ReadHexsideLayer(std::istream& in, int layer) {
  if (layer < 0 || layer >= kHexsideFeatureCount) return false;
  const int feature = FeatureOfLayer(layer, olderFeatureNumbering);
  return ReadLayer(in, [this, feature](int32_t c, int32_t r, char value) {
    DirectionSet sides(0);
    if (!ReadHexsideChar(value, sides)) {
      // A bad character is reported but does not fail the layer; it counts as a set without sides.
      std::cout << "Hex(" << c << "," << r << ") Side: " << HexsideFeatureName(feature)
                << " Invalid DirectionSet value: " << (value - kFirstSetChar) << '\n';
    }
    DirectionSet& stored = Hex(c, r).features[feature];
    // With the older numbering two layers can end in one feature, as layers 3 and 12 both do in
    // Rail, so their sides are joined; plain storing would let the later layer erase the earlier.
    // This needs the feature sets to be empty before the first layer is read.
    stored = olderFeatureNumbering ? DirectionSet(stored.value | sides.value) : sides;
  });
}

bool Map::WriteElevationLayer(std::ostream& out) const {
  return WriteLayer(out, [this](const MapHex& hex, char& value) {
    return ElevationChar(hex.elevationLevel, elevationEncoding, value);
  });
}

bool Map::WriteTileLayer(std::ostream& out) const {
  return WriteLayer(out, [](const MapHex& hex, char& value) {
    return TileChar(hex.tileVariant, value);
  });
}

bool Map::WriteTerrainLayer(std::ostream& out) const {
  return WriteLayer(out, [](const MapHex& hex, char& value) {
    value = TerrainLetter(hex.terrain);
    return true;
  });
}

bool Map::WriteHexsideLayer(std::ostream& out, int feature) const {
  if (feature < 0 || feature >= kHexsideFeatureCount) return false;
  return WriteLayer(out, [feature](const MapHex& hex, char& value) {
    return HexsideChar(hex.features[feature], value);
  });
}
