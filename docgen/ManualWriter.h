#pragma once
// Lays a manual's blocks out on A4 pages and writes them as a PDF with
// named destinations, internal links and an outline. Deterministic: the
// document's dates are fixed, and nothing else of the run enters the file.

#include <filesystem>
#include <string>
#include <vector>

#include "docgen/Markup.h"

struct ManualSource {
  std::string title;        // the PDF's title
  std::vector<Block> blocks;
};

// Writes the manual to `target` (through a temporary file renamed over it).
// Pictures come from the painted sheets under `home`. Problems (a missing
// picture, a link to no destination) are appended to `errors`; the file is
// written only when there are none.
bool WriteManual(const ManualSource& source, const std::filesystem::path& home, const std::filesystem::path& target,
                 std::vector<std::string>& errors);
