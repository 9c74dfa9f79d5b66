#include "CampaignLabels.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "addons/Paths.h"

namespace fs = std::filesystem;

namespace {

// A scenario's title line is read no further than a line of a data file may
// be long.
constexpr std::size_t kTitleLineLimit = CharString::kReadLineBuffer - 1;

// The file in "Scenarios" as it can be opened, or nothing.
std::optional<std::string> ScenarioPath(const std::string& name) {
  return LocateGameFile(GameFile(kScenariosFolder, name));
}

bool LeavesFolder(const std::string& name) {
  return name.empty() || name[0] == '/' || name.find("..") != std::string::npos;
}

// The first '?' becomes the first digit that names an existing scenario
// file; 9 when none does.
std::string ResolveQuestionMark(std::string name) {
  std::size_t mark = name.find('?');
  if (mark == std::string::npos) return name;
  for (char digit = '0'; digit <= '9'; ++digit) {
    name[mark] = digit;
    if (ScenarioPath(name)) break;
  }
  return name;
}

// A name with '*' becomes its folder part and the first matching file name
// (in name order, so the choice does not depend on the file system).
std::string ResolveAsterisk(const std::string& name) {
  if (name.find('*') == std::string::npos) return name;
  std::size_t slash = name.rfind('/');
  std::string folderPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::string pattern = name.substr(folderPart.size());
  std::optional<std::string> folder = LocateGameFile(GameFile(kScenariosFolder, folderPart.empty() ? "." : folderPart));
  if (!folder) return name;
  std::vector<std::string> matches;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(*folder, error)) {
    std::string file = entry.path().filename().string();
    if (fnmatch(pattern.c_str(), file.c_str(), FNM_PERIOD) == 0) matches.push_back(file);
  }
  if (matches.empty()) return name;
  return folderPart + *std::min_element(matches.begin(), matches.end());
}

// The second line of the file, at most a data line's length; nothing when
// the file cannot be read as a regular file.
std::optional<std::string> SecondLine(const std::string& path) {
  if (!IsRegularFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  std::string line;
  char c;
  while (line.size() < kTitleLineLimit && in.get(c) && c != '\n') line += c;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string SituationLabel(const Situation& situation) {
  return std::string(situation.title.c_str()) + " (" + situation.id.c_str() + ")";
}

std::string ResultLabel(const Outcome& outcome, int result) {
  const Situation* target = outcome.results[result];
  return std::string(kResultPrefixes[result]) + (target ? SituationLabel(*target) : std::string());
}

std::string OutcomeLabel(const Outcome& outcome, int column) {
  std::string text = "A" + std::to_string(column + 1) + " " + outcome.scenario.c_str() + " [" +
                     std::to_string(outcome.payoff) + "]";
  std::string name = outcome.scenario.c_str();
  std::replace(name.begin(), name.end(), '\\', '/');
  if (LeavesFolder(name)) return text;
  name = ResolveAsterisk(ResolveQuestionMark(name));
  std::optional<std::string> path = ScenarioPath(name);
  if (!path) return "";
  std::optional<std::string> title = SecondLine(*path);
  return title ? text + " " + *title : text;
}
