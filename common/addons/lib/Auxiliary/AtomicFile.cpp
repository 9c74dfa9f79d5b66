#include "addons/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

SaveResult SaveThroughTemporary(const std::string& path,
                                const std::function<bool(std::ostream&)>& write) {
  namespace fs = std::filesystem;
  fs::path temporary(path);
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return SaveResult::OpenFailed;
  const bool accepted = write(out);
  out.close();
  std::error_code ignored;
  if (!accepted || !out) {
    fs::remove(temporary, ignored);
    return SaveResult::WriteFailed;
  }
  std::error_code renameError;
  fs::rename(temporary, path, renameError);
  if (renameError) {
    fs::remove(temporary, ignored);
    return SaveResult::RenameFailed;
  }
  return SaveResult::Saved;
}
