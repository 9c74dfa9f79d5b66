#include "cvsub/model/SubmapDocument.h"

#include <filesystem>
#include <sstream>
#include <limits>

#include "addons/AtomicFile.h"
#include "Base/Map/MapFile.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"

namespace {

void SkipToEndOfLine(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

// Reads one integer into `field` only when it can be read: a rectangle line
// cut short keeps the fresh values for what is missing.
void ReadField(std::istream& in, int32_t& field) {
  int32_t value = 0;
  if (in >> value) field = value;
}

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

void SubmapDocument::SetFromMap(const CharString& name, const Map& map) {
  Reset();
  masterMapName = name;
  width = map.columns;
  height = map.rows;
}

bool SubmapDocument::Read(std::istream& in) {
  int32_t marker = 0;
  if (!(in >> marker) || marker != 0) return false;
  SkipToEndOfLine(in);

  SubmapDocument read;
  read.masterMapName.ReadLine(in, '\n');
  ReadField(in, read.originColumn);
  ReadField(in, read.originRow);
  ReadField(in, read.width);
  ReadField(in, read.height);
  SkipToEndOfLine(in);
  while (in) {
    MapLabel label;
    if (label.Read(in)) read.labels.Append(label);
  }
  *this = std::move(read);
  return true;
}

void SubmapDocument::Write(std::ostream& out) const {
  out << "0\n";
  masterMapName.PrintLine(out, '\n');
  out << originColumn << ' ' << originRow << ' ' << width << ' ' << height << '\n';
  for (auto* node = labels.first; node; node = node->next) node->value.Write(out);
}

bool SaveSubmapDocument(const SubmapDocument& document, const std::string& path, std::string* error) {
  const SaveResult result = SaveThroughTemporary(path, [&](std::ostream& out) {
    document.Write(out);
    return true;
  });
  if (result == SaveResult::Saved) return true;
  if (error) *error = path + " " + SaveFailureText(result);
  return false;
}

std::optional<std::string> MasterMapPath(const SubmapDocument& document) {
  return GameDataFile(kMapsFolder, document.masterMapName.c_str());
}

bool LoadSubmapMaster(SubmapDocument& document, Map& map) {
  const std::optional<std::string> path = MasterMapPath(document);
  Map master;
  if (!path || !ReadMasterFile(master, *path, document.masterMapName.c_str())) {
    map.Reset();
    document.Reset();
    return false;
  }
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
  if (document.Read(in)) return {LoadSubmapMaster(document, map), false};

  document.Reset();
  if (GetUi().MessageBox(kFullMapQuestion, kSubmapMessageCaption, MB_OKCANCEL) != IDOK) {
    return {true, true};
  }
  const std::string name = FileNameOf(path);
  Map master;
  if (!ReadMasterFile(master, path, name)) return {false, false};
  map = std::move(master);
  document.SetFromMap(name.c_str(), map);
  return {true, true};
}

bool NewSubmapFromMap(const std::string& path, SubmapDocument& document, Map& map) {
  map.Reset();
  document.Reset();
  Map master;
  if (!ReadMasterFile(master, path, FileNameOf(path))) {
    GetUi().MessageBox(kMapFileReadError, kFileReadErrorCaption, MB_OK | MB_ICONWARNING);
    return false;
  }
  map = std::move(master);
  document.SetFromMap(FileNameOf(path).c_str(), map);
  return true;
}
