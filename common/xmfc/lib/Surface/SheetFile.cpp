#include "xmfc/SheetFile.h"

#include <wx/image.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

namespace {

bool IsPngPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

// The sheets decoded and still held by someone, by file, key choice, size
// and time of change: two views of one picture share its pixels, and a file
// rewritten since is decoded anew.
using DecodedKey = std::tuple<std::string, bool, long long, long long>;
std::map<DecodedKey, std::weak_ptr<XCSheet>>& DecodedSheets() {
  static std::map<DecodedKey, std::weak_ptr<XCSheet>> sheets;
  return sheets;
}

std::shared_ptr<XCSheet> DecodeFile(const std::string& path, bool keyed) {
  // A program without a display never ran wx's start-up, which adds these.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxLogNull quiet;
  const bool png = IsPngPath(path);
  wxImage image;
  if (!image.LoadFile(wxString::FromUTF8(path), png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP) || !image.IsOk()) {
    return nullptr;
  }
  // A PNG is never keyed: its alpha, if it has one, says what is clear.
  if (png) return std::make_shared<XCSheet>(image, image.HasAlpha() ? SheetKind::Alpha : SheetKind::Opaque);
  image.SetMask(false);
  return std::make_shared<XCSheet>(image, keyed ? SheetKind::Keyed : SheetKind::Opaque);
}

}  // namespace

SheetFile::SheetFile(std::vector<Source> sources) {
  if (sources.empty()) return;
  state = std::make_shared<State>();
  state->sources = std::move(sources);
}

SheetFile SheetFile::Of(std::shared_ptr<XCSheet> sheet) {
  SheetFile file;
  if (!sheet) return file;
  file.state = std::make_shared<State>();
  file.state->sheet = std::move(sheet);
  file.state->tried = true;
  return file;
}

// Called for every cell drawn: no shared pointer is copied here.
const XCSheet* SheetFile::get() const {
  if (!state) return nullptr;
  if (!state->tried) DecodeFirstSource();
  return state->sheet.get();
}

std::shared_ptr<XCSheet> SheetFile::Shared() const {
  get();
  return state ? state->sheet : nullptr;
}

void SheetFile::DecodeFirstSource() const {
  state->tried = true;
  for (const Source& source : state->sources) {
    if ((state->sheet = Decode(source))) break;
  }
}

std::shared_ptr<XCSheet> SheetFile::Decode(const Source& source) {
  struct stat status {};
  if (::stat(source.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  // A PNG's pixels do not depend on the key choice.
  const bool keyed = source.keyed && !IsPngPath(source.path);
  const DecodedKey key{source.path, keyed, static_cast<long long>(status.st_size),
                       static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec};
  auto& sheets = DecodedSheets();
  if (auto found = sheets.find(key); found != sheets.end()) {
    if (std::shared_ptr<XCSheet> shared = found->second.lock()) return shared;
  }
  std::shared_ptr<XCSheet> sheet = DecodeFile(source.path, keyed);
  // Entries of sheets no one holds any more go as new ones come.
  std::erase_if(sheets, [](const auto& entry) { return entry.second.expired(); });
  if (sheet) sheets[key] = sheet;
  return sheet;
}
