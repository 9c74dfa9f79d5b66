#pragma once
// Reads the named destinations out of a PDF as cairo writes it: the
// catalog's /Dests name tree, its /Names arrays of "(name) [page ...]" pairs,
// following /Kids. Enough for the manuals docgen writes; not a PDF parser.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace pdf_destinations {

// The text of object `number` ("N 0 obj ... endobj"); "" when it is not there.
inline std::string ObjectText(const std::string& pdf, const std::string& number) {
  const std::string head = "\n" + number + " 0 obj";
  const size_t start = pdf.find(head);
  if (start == std::string::npos) return "";
  const size_t end = pdf.find("endobj", start);
  return pdf.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The names of a /Names array: its literal strings "(...)" at the array's
// own level (the destinations' arrays inside it are skipped), escapes undone.
inline void AddNames(const std::string& object, std::set<std::string>& names) {
  const size_t array = object.find("/Names");
  if (array == std::string::npos) return;
  int depth = 0;
  for (size_t i = object.find('[', array); i < object.size(); ++i) {
    const char c = object[i];
    if (c == '[') ++depth;
    if (c == ']' && --depth == 0) return;
    if (c != '(') continue;
    std::string name;
    for (++i; i < object.size() && object[i] != ')'; ++i) {
      if (object[i] == '\\' && i + 1 < object.size()) ++i;
      name += object[i];
    }
    if (depth == 1) names.insert(name);
  }
}

inline void CollectTree(const std::string& pdf, const std::string& number, std::set<std::string>& names, int depth) {
  if (depth > 16) return;
  const std::string object = ObjectText(pdf, number);
  AddNames(object, names);
  const size_t kids = object.find("/Kids");
  if (kids == std::string::npos) return;
  const std::string list = object.substr(kids, object.find(']', kids) - kids);
  static const std::regex reference(R"((\d+) 0 R)");
  for (std::sregex_iterator it(list.begin(), list.end(), reference), end; it != end; ++it)
    CollectTree(pdf, (*it)[1], names, depth + 1);
}

}  // namespace pdf_destinations

inline std::set<std::string> NamedDestinations(const std::string& pdf) {
  std::set<std::string> names;
  static const std::regex dests(R"(/Dests (\d+) 0 R)");
  std::smatch match;
  if (std::regex_search(pdf, match, dests)) pdf_destinations::CollectTree(pdf, match[1], names, 0);
  return names;
}

// A file's bytes; "" when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}
