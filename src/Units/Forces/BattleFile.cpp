#include "Units/Forces/BattleFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "addons/Paths.h"
#include "addons/ReadErrorMark.h"

namespace {

CharString PathText(const std::string& path, const char* what) { return CharString(path + what); }

}  // namespace

bool OpenBattleStream(const std::string& path, std::ifstream& in, CharString& errorText) {
  std::optional<std::string> located = LocateGameFile(path);
  if (!located || !IsRegularFile(*located)) {
    errorText = PathText(path, " not found");
    return false;
  }
  in.open(*located, std::ios::binary);
  if (!in.is_open()) {
    errorText = PathText(path, " file open error");
    return false;
  }
  _read_error_mark = false;
  return true;
}

CharString BattleDataErrorText(const std::string& path, const CharString& placementErrors) {
  CharString text = PathText(path, " file data error");
  if (placementErrors.Length() != 0) {
    text += "\n";
    text += placementErrors;
  }
  return text;
}

bool SaveBattle(const std::string& path, const Forces& game, CharString& errorText,
                void (*trailer)(std::ostream&, const Forces&)) {
  const std::string temporary = path + ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) {
    errorText = PathText(path, " file open error");
    return false;
  }
  bool written = game.WriteScenario(out);
  if (trailer) trailer(out, game);
  out.close();
  written = written && out.good();
  std::error_code renameError;
  if (written) std::filesystem::rename(temporary, path, renameError);
  if (!written || renameError) {
    std::remove(temporary.c_str());
    errorText = PathText(path, written ? " file close error" : " file write error");
    return false;
  }
  return true;
}
