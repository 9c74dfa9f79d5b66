// The manual generator: renders every manual the programs open from its
// chapters under docs/<manual>/ (read in name order) into the home folder's
// "Manuals". A manual that lacks a destination the programs open it at, or
// links to one it does not define, is not written and fails the build.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "addons/ManualDestinations.h"
#include "docgen/ManualWriter.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

ManualSource ReadManual(const fs::path& folder, std::vector<std::string>& errors) {
  ManualSource manual;
  std::vector<fs::path> chapters;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".txt") chapters.push_back(entry.path());
  if (chapters.empty()) errors.push_back(folder.string() + ": no chapters");
  std::sort(chapters.begin(), chapters.end());
  for (const fs::path& chapter : chapters) {
    std::vector<Block> blocks = ParseChapter(ReadFile(chapter), chapter.string(), errors);
    manual.blocks.insert(manual.blocks.end(), blocks.begin(), blocks.end());
  }
  for (const Block& block : manual.blocks)
    if (block.kind == BlockKind::Title && manual.title.empty()) manual.title = block.text;
  if (manual.title.empty()) manual.title = folder.filename().string();
  return manual;
}

// Every destination the programs pass for this manual is defined once.
void CheckDestinations(const std::string& pdfName, const ManualSource& manual, std::vector<std::string>& errors) {
  std::multiset<std::string> defined;
  for (const Block& block : manual.blocks) defined.insert(block.destinations.begin(), block.destinations.end());
  for (const std::string& name : defined)
    if (defined.count(name) > 1) errors.push_back(pdfName + ": destination " + name + " defined twice");
  for (const ManualDestination& destination : kManualDestinations)
    if (pdfName == destination.manual && !defined.count(destination.name))
      errors.push_back(pdfName + ": no destination " + destination.name);
}

}  // namespace

// Fontconfig keeps its font cache until the process ends; a leak-checking
// build would otherwise fail on it at every run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: docgen <docs folder> <home folder>\n");
    return 2;
  }
  const fs::path docs = argv[1], home = argv[2];
  std::error_code error;
  fs::create_directories(home / "Manuals", error);
  std::vector<std::string> errors;
  for (const char* pdfName : kShippedManuals) {
    const fs::path name(pdfName);
    std::vector<std::string> manualErrors;
    const ManualSource manual = ReadManual(docs / name.stem(), manualErrors);
    CheckDestinations(pdfName, manual, manualErrors);
    if (manualErrors.empty()) WriteManual(manual, home, home / "Manuals" / name, manualErrors);
    errors.insert(errors.end(), manualErrors.begin(), manualErrors.end());
  }
  for (const std::string& message : errors) std::fprintf(stderr, "docgen: %s\n", message.c_str());
  return errors.empty() ? 0 : 1;
}
