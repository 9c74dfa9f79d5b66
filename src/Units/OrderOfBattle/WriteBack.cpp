// Writing the order of battle back over the file a scenario names. The name
// comes from a scenario file, so it may only name a file in "OOBs"; the old
// file is kept as "<name>.bak" and replaced only once the new text is whole.

#include <filesystem>
#include <string>

#include "Units/OrderOfBattle/OrderOfBattle.h"
#include "addons/AtomicFile.h"
#include "addons/Startup.h"

namespace fs = std::filesystem;

namespace {

// The file in the home folder's "OOBs" for a plain name (also written as
// "OOBs/<name>"); empty for any other name.
std::string WriteBackPath(std::string_view name) {
  const std::string_view prefix = std::string_view(kOobsFolder);
  if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && name[prefix.size()] == '/') {
    name.remove_prefix(prefix.size() + 1);
  }
  if (!IsPlainFileName(name)) return {};
  const std::string relative = GameFile(kOobsFolder, name);
  return _GameHomeDirectory.empty() ? relative : _GameHomeDirectory + "/" + relative;
}

bool KeepBackup(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return !error;
  return fs::copy_file(path, path + ".bak", fs::copy_options::overwrite_existing, error) && !error;
}

}  // namespace

const char* WriteBackErrorText(WriteBackResult result) {
  switch (result) {
    case WriteBackResult::Written: return "";
    case WriteBackResult::OpenFailed: return "Error opening output file";
    case WriteBackResult::WriteFailed: return "Error writing to output file";
  }
  return "";
}

WriteBackResult WriteOrderOfBattleBack(const OrderOfBattle& orderOfBattle, std::string_view name) {
  const std::string path = WriteBackPath(name);
  if (path.empty() || !KeepBackup(path)) return WriteBackResult::OpenFailed;
  switch (SaveThroughTemporary(path, [&](std::ostream& out) { return orderOfBattle.Write(out); })) {
    case SaveResult::Saved: return WriteBackResult::Written;
    case SaveResult::OpenFailed: return WriteBackResult::OpenFailed;
    default: return WriteBackResult::WriteFailed;
  }
}
