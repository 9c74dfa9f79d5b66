#pragma once
// The map files of the "Maps" folder. A full map file is versioned text:
//
//   6                       version, never 0 (6 plain, 5 scrambled layers;
//                           3 and 4 also scrambled, 1 to 4 with the older
//                           numbering of the feature layers)
//   40 30                   columns and rows
//   0 10 0                  elevation base, interval and encoding
//   Elevation               then one line per row, one character per hex
//   Tiles                   the same for the tile variants
//   Terrain                 the same for the terrain letters
//   Path ... Rail           one such layer per hexside feature, in index order
//   Labels 3                the label count, then one label per line
//   Orientation 2           optional: which way the map faces, 1-7 (0 when
//                           the line is missing; written only when not 0)
//
// A submap file begins with the line "0", then the master map's file name,
// the rectangle (column, row, width and height, and the number of label
// lines), one label change per line and the line "End"; it is read by the
// same entry. Older submap files have neither the number nor the end mark and
// end where they end. A master must be a full map.

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "Base/Map/Map.h"

// Bounds on what a file may ask for: a grid beyond them is not a map of this
// game, and allocating it would be the only effect.
inline constexpr int32_t kMaxMapColumns = 1000;
inline constexpr int32_t kMaxMapRows = 1000;
inline constexpr int kMaxMapLabels = 10000;

// The file form written by default and the scrambled one.
inline constexpr int32_t kPlainMapVersion = 6;
inline constexpr int32_t kScrambledMapVersion = 5;

// The texts the map loader reports.
inline constexpr char kMapOpenFileError[] = "Map open file error";
inline constexpr char kMapReadError[] = "Map read error";

// Reads a full map or a submap file from a stream opened for binary reading.
// `name` is the file's name (it keys the scrambler of older files). On
// failure the map is unchanged and the result false.
bool ReadMapFile(Map& map, std::istream& in, const std::string& name);
// The same, refusing a submap file (the master of a submap).
bool ReadFullMapFile(Map& map, std::istream& in, const std::string& name);
// Opens and reads a map file; `error` receives one of the texts above (the
// open error followed by a line that names the file and why).
bool LoadMapFile(Map& map, const std::string& path, std::string* error = nullptr);
// Reads a map file whole into `in`: a regular file only, so that a FIFO in
// its place cannot block. The open error text as LoadMapFile gives it.
bool OpenMapStream(const std::string& path, std::istringstream& in, std::string* error);

// The body of a submap file after its first line.
bool ReadSubmapBody(Map& map, std::istream& in);

// The rectangle line of a submap file: origin column, origin row, width and
// height, then in files that end with the end mark the number of label lines.
// Reads the whole line; gives how many of the four fields it read (the rest
// keep their values) and the count when the line carries one.
int ReadSubmapRectangle(std::istream& in, int32_t (&fields)[4], std::optional<int32_t>& labelCount);
void WriteSubmapRectangle(std::ostream& out, const int32_t (&fields)[4], int32_t labelCount);

// The label lines of a submap file, each handed to `take`. Files without a
// count run until a line does not read; with one, exactly that many lines must
// read and the end mark must follow, or the list is damaged (false).
bool ReadSubmapLabels(std::istream& in, std::optional<int32_t> labelCount,
                      const std::function<void(const MapLabel&)>& take);
inline constexpr char kSubmapEndMark[] = "End";

// Writes the map in the form of its version (6 plain or 5 scrambled); false
// for another version or a value that has no character in its layer.
bool WriteMapFile(const Map& map, std::ostream& out, const std::string& name);
// Writes beside the target and renames over it, so a failed save leaves the
// old file whole. On failure `error` names the file and what failed.
bool SaveMapFile(const Map& map, const std::string& path, std::string* error = nullptr);
