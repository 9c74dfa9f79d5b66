/*
 * ParseCommandLine reads the arguments in two passes over one index: switch groups first, then
 * everything left as the file name. The launched flag it sets decides at exit whether
 * HandBackArguments gives an argument vector or nothing, and StartLauncher treats the empty vector
 * as nothing to do. LauncherProgram supplies the first entry of that vector.
 */
#include "cvb/Cvb/CommandLine.h"

#include <cctype>
#include <filesystem>

#include "addons/Logging.h"
#include "addons/Manuals.h"

namespace {

constexpr char kLauncherName[] = "cvlaunch";

// One leading sign counts only when something follows it: "-1" and "12" are numbers, "-" and ""
// are not.
bool IsNumber(const std::string& text) {
  size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// The digits at `at` in the group, as a number; `at` moves past them.
bool TakeDigits(const std::string& group, size_t& at, int& value) {
  const size_t start = at;
  while (at < group.size() && std::isdigit(static_cast<unsigned char>(group[at]))) ++at;
  // More than nine digits might not fit an int, so they are skipped with `value` left alone; the
  // result is still true because digits were there.
  if (at == start || at - start > 9) return at != start;
  value = std::stoi(group.substr(start, at - start));
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  size_t next = 0;
  // The first argument that is empty or lacks the "-" ends the switches; a later "-x" becomes part
  // of the file name.
  while (next < arguments.size() && arguments[next].size() > 0 && arguments[next][0] == '-') {
    const std::string group = arguments[next++];
    for (size_t at = 1; at < group.size(); ++at) {
      switch (group[at]) {
        case 'L':
          // The next character is the level when it is a digit; it is used up either way.
          if (at + 1 < group.size()) {
            ++at;
            if (std::isdigit(static_cast<unsigned char>(group[at]))) line.logLevel = group[at] - '0';
          }
          break;
        // The letters of a group act in order and the last mode wins, so "-he" gives mode 3. The
        // letters "l" and "s" do not mark the game as launched.
        case 'h': line.mode = 1; line.launched = true; break;
        case 'c': line.mode = 2; line.launched = true; break;
        case 'e': line.mode = 3; line.launched = true; break;
        case 't': line.mode = 5; line.launched = true; break;
        case 'l': line.mode = 6; break;
        case 'o': line.openSaved = true; line.launched = true; break;
        case 'f': line.launched = true; break;
        case 's': line.gettingStarted = true; break;
        case 'k': {
          line.campaign = true;
          line.launched = true;
          size_t digits = at + 1;
          if (TakeDigits(group, digits, line.campaignSide)) {
            // The loop's own ++at follows, so `at` stops on the last digit: in "-k12h" it is set
            // to 3 and the next letter read is the "h" at 4.
            at = digits - 1;
          } else if (at + 1 == group.size() && next < arguments.size() && IsNumber(arguments[next])) {
            // Only a "k" that ends its group takes the next argument. Since IsNumber allows a
            // sign, "-k" "-1" gives side -1 rather than a new switch group. A text over nine
            // characters, sign included, gives 0.
            const std::string& number = arguments[next++];
            line.campaignSide = number.size() > 9 ? 0 : std::stoi(number);
          }
          break;
        }
        default: break;  // "U", "u" and unknown letters
      }
    }
  }
  std::string file;
  for (; next < arguments.size(); ++next) {
    if (!file.empty()) file += ' ';
    file += arguments[next];
  }
  line.scenario = file.c_str();
  // Naming a file is enough to count as launched, even without a switch.
  if (!file.empty()) line.launched = true;
  return line;
}

std::vector<std::string> HandBackArguments(const CommandLine& line, const std::string& launcher, int battleResult,
                                           int exchangeState) {
  if (!line.launched) return {};
  // Result -1 together with state 0 means there is nothing to report, and the launcher starts
  // bare. Result 2 with state 0 gives launcher, "-k", "2", "0" and the file.
  if (line.campaign && (battleResult != -1 || exchangeState != 0))
    return {launcher, "-k", std::to_string(battleResult), std::to_string(exchangeState), line.scenario.c_str()};
  return {launcher};
}

std::string LauncherProgram(const std::string& programFolder) {
  std::error_code error;
  const std::filesystem::path beside = std::filesystem::path(programFolder) / kLauncherName;
  // An empty folder would make the path relative to the current folder, so it goes straight to the
  // bare name.
  if (!programFolder.empty() && std::filesystem::is_regular_file(beside, error)) return beside.string();
  return kLauncherName;
}

void StartLauncher(const std::vector<std::string>& arguments) {
  if (arguments.empty() || GetLauncher().Launch(arguments)) return;
  LOG_MESSAGE_IN("StartLauncher", LogDestination::EngineLog, false, LogKind::Info, 0, "cannot start the launcher %s",
                 arguments[0].c_str());
}
