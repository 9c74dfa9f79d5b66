/*
 * Turns a battle file into an in-memory text stream, words the errors of a failed read, and writes
 * a battle back to disk. The text is read whole before parsing starts, so a parser works on the
 * stream alone and the place where it stopped can later be turned into a line number. Saving goes
 * through a temporary file, and each failing stage gets its own message.
 */
#include "Units/Forces/BattleFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "addons/AtomicFile.h"
#include "addons/Paths.h"
#include "addons/ReadErrorMark.h"
#include "addons/RegularFile.h"

namespace {

CharString PathText(const std::string& path, const char* what) { return CharString(path + what); }

}  // namespace

bool OpenBattleStream(const std::string& path, std::istringstream& in, CharString& errorText) {
  std::optional<std::string> located = LocateGameFile(path);
  if (!located) {
    errorText = PathText(path, " not found");
    return false;
  }
  std::string contents;
  const FileReadResult result = ReadRegularFile(*located, contents);
  if (result == FileReadResult::NotRegular || result == FileReadResult::TooLarge) {
    errorText = PathText(path, " ") + FileReadFailureText(result);
    return false;
  }
  if (result != FileReadResult::Read) {
    errorText = PathText(path, " file open error");
    return false;
  }
  // Must come before the text enters the stream, since BattleDataErrorText counts lines by their
  // newline characters.
  UnifyLineEnds(contents);
  in.str(std::move(contents));
  in.clear();
  // The mark is global, so one left by an earlier read would otherwise carry over into this one.
  _read_error_mark = false;
  return true;
}

BattleFileKind BattleFileKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".scn" ? BattleFileKind::Scenario : BattleFileKind::SavedBattle;
}

CharString BattleDataErrorText(const std::string& path, std::istringstream& in,
                               const CharString& placementErrors) {
  // A failed stream reports its position as -1, so the state is cleared before tellg. If the
  // position is still -1, the whole text is counted.
  in.clear();
  const std::string text = in.str();
  const std::streampos stop = in.tellg();
  const std::size_t end = stop == std::streampos(-1) ? text.size() : std::min(static_cast<std::size_t>(stop), text.size());
  const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n') + 1;
  CharString message = PathText(path, " file data error, at or before line ") + std::to_string(line).c_str();
  if (placementErrors.Length() != 0) {
    message += "\n";
    message += placementErrors;
  }
  return message;
}

bool SaveBattle(const std::string& path, const Forces& game, CharString& errorText) {
  const SaveResult result = SaveThroughTemporary(path, [&](std::ostream& out) {
    return game.WriteScenario(out) && game.WriteAfterScenario(out);
  });
  switch (result) {
    case SaveResult::Saved:
      return true;
    case SaveResult::OpenFailed:
      errorText = PathText(path, " file open error");
      return false;
    case SaveResult::WriteFailed:
      errorText = PathText(path, " file write error");
      return false;
    case SaveResult::RenameFailed:
      errorText = PathText(path, " file close error");
      return false;
  }
  return false;
}
