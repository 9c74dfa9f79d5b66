/*
 * Turns submap files into documents and back, and joins a document to its master map. Opening
 * first tries the text as a submap. A first word other than 0 leads to the offer of using it as a
 * full map, while damage found later stops the opening at once. Label changes stay relative to the
 * origin in the document and are shifted only in copies applied to the map.
 */
#include "cvsub/model/SubmapDocument.h"

#include <filesystem>
#include <sstream>
#include <limits>

#include "addons/AtomicFile.h"
#include "Base/Map/MapFile.h"
#include "addons/Paths.h"
#include "addons/RegularFile.h"
#include "addons/UiServices.h"

namespace {

void SkipToEndOfLine(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

// The part of a path after its last folder separator.
std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

bool ReadMasterFile(Map& map, const std::string& path, const std::string& name) {
  std::istringstream in;
  return OpenMapStream(path, in, nullptr) && ReadFullMapFile(map, in, name);
}

}  // namespace

void SubmapDocument::Reset() { *this = SubmapDocument(); }

// Reset puts the origin back at (0, 0), so the size taken here covers the whole map. It runs
// before the copy, so the name must not refer to this document's own masterMapName.
void SubmapDocument::SetFromMap(const CharString& name, const Map& map) {
  Reset();
  masterMapName = name;
  width = map.columns;
  height = map.rows;
}

bool SubmapDocument::Read(std::istream& source, bool* damaged) {
  if (damaged) *damaged = false;
  std::istringstream in = UnifiedStream(source);
  int32_t marker = 0;
  if (!(in >> marker) || marker != 0) return false;
  SkipToEndOfLine(in);

  // Everything is parsed into a fresh document that replaces this one only at the end, so a
  // refusal at any step leaves the old contents alone.
  SubmapDocument read;
  read.masterMapName.ReadLine(in, '\n');
  // A carriage return left on the name would become part of the file name looked up later.
  while (read.masterMapName.Length() > 0 && read.masterMapName.c_str()[read.masterMapName.Length() - 1] == '\r') {
    read.masterMapName.TrimLastChar('\r');
  }
  // A rectangle line cut short is refused, as the game refuses it.
  int32_t fields[4] = {read.originColumn, read.originRow, read.width, read.height};
  std::optional<int32_t> labelCount;
  if (ReadSubmapRectangle(in, fields, labelCount) != 4) {
    if (damaged) *damaged = true;
    return false;
  }
  read.originColumn = fields[0];
  read.originRow = fields[1];
  read.width = fields[2];
  read.height = fields[3];
  if (!ReadSubmapLabels(in, labelCount, [&](const MapLabel& label) { read.labels.Append(label); })) {
    if (damaged) *damaged = true;
    return false;
  }
  *this = std::move(read);
  return true;
}

void SubmapDocument::Write(std::ostream& out) const {
  out << "0\n";
  masterMapName.PrintLine(out, '\n');
  WriteSubmapRectangle(out, {originColumn, originRow, width, height}, labels.Count());
  for (auto* node = labels.first; node; node = node->next) node->value.Write(out);
  out << kSubmapEndMark << '\n';
}

bool SaveSubmapDocument(const SubmapDocument& document, const std::string& path, std::string* error) {
  return SaveTextFile(
      path,
      [&](std::ostream& out) {
        document.Write(out);
        return true;
      },
      error);
}

std::optional<std::string> MasterMapPath(const SubmapDocument& document) {
  return GameDataFile(kMapsFolder, document.masterMapName.c_str());
}

bool IsInMapsFolder(const std::string& path) {
  const std::optional<std::string> found = GameDataFile(kMapsFolder, FileNameOf(path));
  std::error_code error;
  // Equal names are not enough: a main.map in another folder finds the one in the maps folder, but
  // is a different file and gives false. With the error argument, a missing file also gives false
  // instead of throwing.
  return found && std::filesystem::equivalent(path, *found, error);
}

bool LoadSubmapMaster(SubmapDocument& document, Map& map) {
  const std::optional<std::string> path = MasterMapPath(document);
  Map master;
  if (!path || !ReadMasterFile(master, *path, document.masterMapName.c_str())) {
    map.Reset();
    document.Reset();
    return false;
  }
  // With the origin at (10, 4), a change stored at (2, 1) is applied at (12, 5). Shifting a copy
  // keeps the document fit for saving.
  for (auto* node = document.labels.first; node; node = node->next) {
    MapLabel change = node->value;
    change.x += document.originColumn;
    change.y += document.originRow;
    master.ApplyLabelChange(change);
  }
  map = std::move(master);
  return true;
}

SubmapOpenResult OpenSubmapFile(std::istream& in, const std::string& path, SubmapDocument& document,
                                Map& map) {
  map.Reset();
  bool damaged = false;
  if (document.Read(in, &damaged)) return {LoadSubmapMaster(document, map), false};
  // A submap whose label list is cut short or damaged is no full map either.
  if (damaged) {
    document.Reset();
    return {false, false};
  }

  document.Reset();
  // Declining still counts as success: the caller gets an empty document and map, and forgets the
  // file name.
  if (GetUi().MessageBox(kFullMapQuestion, kSubmapMessageCaption, MB_OKCANCEL) != IDOK) {
    return {true, true};
  }
  if (!IsInMapsFolder(path)) {
    GetUi().MessageBox(kMasterOutsideMaps, kSubmapMessageCaption, MB_OK | MB_ICONWARNING);
    return {true, true};
  }
  const std::string name = FileNameOf(path);
  Map master;
  // The map is read afresh from the path, as the stream has already been partly consumed. Failure
  // shows no box here, unlike in NewSubmapFromMap.
  if (!ReadMasterFile(master, path, name)) return {false, false};
  map = std::move(master);
  document.SetFromMap(name.c_str(), map);
  return {true, true};
}

// Both are emptied before any check, so a refusal also loses what was open before.
bool NewSubmapFromMap(const std::string& path, SubmapDocument& document, Map& map) {
  map.Reset();
  document.Reset();
  if (!IsInMapsFolder(path)) {
    GetUi().MessageBox(kMasterOutsideMaps, kSubmapMessageCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  Map master;
  if (!ReadMasterFile(master, path, FileNameOf(path))) {
    GetUi().MessageBox(kMapFileReadError, kFileReadErrorCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  map = std::move(master);
  document.SetFromMap(FileNameOf(path).c_str(), map);
  return true;
}
