#pragma once
// A submap: a rectangle of hexes cut out of a master map, and the changes it
// makes to the master's labels (labels added, master labels taken away). The
// document holds only that difference; the editor's Map holds the master with
// the labels as the submap shows them. Builds on the map and its file reader.
//
// The submap file is text: the line "0", the master map's name, the origin
// column and row, width, height and the number of label lines, then one label
// line per change (a label with empty text takes away the master label at
// that place) and the end mark (see Base/Map/MapFile.h).

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "Base/Map/Map.h"
#include "Base/Map/MapLabel.h"
#include "addons/CharString.h"
#include "addons/List.h"

// The system's texts of reading a submap.
inline constexpr char kSubmapMessageCaption[] = "Submap Message";
inline constexpr char kFullMapQuestion[] = "Map file is a full data map. OK to create new submap?";
inline constexpr char kMapFileReadError[] = "Error reading map file";
inline constexpr char kFileReadErrorCaption[] = "File Read Error";
// A submap names its master by the bare file name, which the game looks up in
// "Maps" only: a master from anywhere else would not be found there.
inline constexpr char kMasterOutsideMaps[] = "Master maps must lie in the Maps folder";

// What the open and save dialogs of submap files offer.
inline constexpr char kSubmapFileFilter[] = "Map Files (*.map)|*.map|";
inline constexpr char kSubmapDefaultExtension[] = "map";
inline constexpr char kNewSubmapMapName[] = "main.map";

class SubmapDocument {
 public:
  CharString masterMapName;
  int32_t originColumn = 0;
  int32_t originRow = 0;
  int32_t width = 1;
  int32_t height = 1;
  // Positions relative to the origin; an empty text takes a master label away.
  List<MapLabel> labels;

  // Back to the empty one-hex submap without a name.
  void Reset();
  // The whole master becomes the submap, with no label changes.
  void SetFromMap(const CharString& name, const Map& map);

  // True when the stream holds a submap file. A full map (or anything whose
  // first word is not 0) answers false and leaves the document as it was.
  // An unreadable rectangle keeps the fresh values from there on. In older
  // files an unreadable label line ends the label list; a file that gives
  // the number of its labels must hold them all and its end mark, or the
  // answer is false with `damaged` set.
  bool Read(std::istream& in, bool* damaged = nullptr);
  // Writes the file; the caller looks at the stream's state.
  void Write(std::ostream& out) const;
};

// Writes beside the target and renames over it, so a failed save leaves the
// old file whole.
bool SaveSubmapDocument(const SubmapDocument& document, const std::string& path, std::string* error = nullptr);

// The master map's file: the name comes from a file, so it is accepted only
// as a plain file name of the "Maps" folder.
std::optional<std::string> MasterMapPath(const SubmapDocument& document);

// Whether the file is the one the game finds in "Maps" by its bare name.
bool IsInMapsFolder(const std::string& path);

// Reads the master map into `map` and applies the label changes at their
// absolute places. On failure map and document are reset and the answer is
// false.
bool LoadSubmapMaster(SubmapDocument& document, Map& map);

// What opening a file gave: the document, and whether the frame must forget
// the file's name (a submap started from a full map has none yet).
struct SubmapOpenResult {
  bool ok = false;
  bool clearFileName = false;
};

// Opens a submap file, or offers to start a submap from a full map (asking
// through the message box seam). `path` is the opened file's path. A full
// map outside "Maps" is refused with a box and leaves the empty document.
SubmapOpenResult OpenSubmapFile(std::istream& in, const std::string& path, SubmapDocument& document,
                                Map& map);

// File New: reads the chosen full map as the whole-map submap; tells the
// user when the map cannot be read or lies outside "Maps" and leaves an
// empty document.
bool NewSubmapFromMap(const std::string& path, SubmapDocument& document, Map& map);
