/*
 * Turns the text of a parameter table into a ParameterData and back. The text is a version number,
 * then groups of "label = value" lines and nation rows, a weather list and, from version 8, an end
 * mark. ReadParameterTable takes the whole text into memory and lets TableReader fill a fresh
 * table, which replaces the caller's only when the checks have passed. Reader and writer walk the
 * same catalogue, so the labels and the column order of nation rows agree. LoadParameterTable and
 * SaveParameterTable do the same for a path.
 */
#include "Units/Parameters/ParameterTableFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "addons/AtomicFile.h"
#include "addons/RegularFile.h"
#include "Base/Nations.h"
#include "Units/Parameters/ParameterCatalogue.h"
#include "Units/Parameters/ParameterData.h"

namespace {
using K = ParameterKind;

// A table is a few kilobytes; anything far larger is not a table.
constexpr std::size_t kMaxTableBytes = 1 << 20;
constexpr std::string_view kWeatherGroup = "Weather";
constexpr std::string_view kEndGroup = "End";

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// What a refusal quotes of a line: enough to find it, never a whole file
// that was not a table.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kExcerpt = 40;
  return text.size() <= kExcerpt ? std::string(text) : std::string(text.substr(0, kExcerpt)) + "...";
}

std::string OneLine(std::string text) {
  // The title is read from a single line, so a line break inside it would be taken for the start
  // of another entry.
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

// The whole text must be one number that fits an int: "12x" and an overflow both fail. from_chars
// knows no leading plus, so one is dropped first. The value means nothing when the result is
// false, as "12x" has already stored 12.
bool ParseInt(std::string_view text, int& value) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// from_chars also accepts "inf" and "nan", which isfinite turns away.
bool ParseReal(std::string_view text, double& value) {
  text = Trim(text);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

// Splits "a<separator>b" into two integers.
bool ParseIntPair(std::string_view text, char separator, int& first, int& second) {
  // Only the first separator splits, so "12:30:00" fails on its second half "30:00".
  std::size_t at = text.find(separator);
  return at != std::string_view::npos && ParseInt(text.substr(0, at), first) && ParseInt(text.substr(at + 1), second);
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\r", at);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string FormatReal(double value) {
  char buffer[32];
  // to_chars without a precision writes the shortest text that reads back as the same double, so
  // saving and loading does not drift. 32 characters hold any double in that form.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string FormatBound(double value) { return FormatReal(value); }

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return value >= 0 && value < 10 ? "0" + text : text;
}

// The reader's state: where it stands and what went wrong.
class TableReader {
 public:
  // content is kept by reference and must outlive the reader. The stream runs over a copy of the
  // same text, so its offsets are valid in content.
  TableReader(const std::string& content, ParameterData& table) : content(content), stream(content), table(table) {}

  bool Read();
  const std::string& Error() const { return error; }

 private:
  bool Fail(std::string text);
  bool FailAtLine(std::string text) { return Fail("Line " + std::to_string(lineNumber) + ": " + text); }
  int LineAt(std::streamoff offset);
  bool NextLine(std::string& line);
  bool ReadVersion();
  bool ReadSectionHeader(std::string_view line);
  bool ReadWeather();
  bool ReadKeyedLine(std::string_view line);
  bool ReadNationRow(int nation, std::string_view key, std::string_view value);
  bool StoreValue(const ParameterSpec& spec, std::string_view value);
  bool CheckBounds(const ParameterSpec& spec, double value);
  bool CheckOrderedPairs();

  const std::string& content;
  std::istringstream stream;
  ParameterData& table;
  std::string error;
  std::string_view group;
  int lineNumber = 0;
  std::vector<int> lineOfSpec = std::vector<int>(ParameterCatalogue().size(), 0);  // 0: not in the file
  std::streamoff countedTo = 0;
  int linesBeforeCounted = 0;
  bool endSeen = false;
};

bool TableReader::Fail(std::string text) {
  error = std::move(text);
  return false;
}

// Line numbers follow the stream even where the weather list reads across
// lines on its own; counting forward from the last point keeps this linear.
int TableReader::LineAt(std::streamoff offset) {
  offset = std::clamp<std::streamoff>(offset, 0, static_cast<std::streamoff>(content.size()));
  if (offset < countedTo) {
    countedTo = 0;
    linesBeforeCounted = 0;
  }
  linesBeforeCounted += static_cast<int>(std::count(content.begin() + countedTo, content.begin() + offset, '\n'));
  countedTo = offset;
  return linesBeforeCounted + 1;
}

bool TableReader::NextLine(std::string& line) {
  // Taken before getline moves the stream, as LineAt needs the offset where this line starts.
  std::streamoff start = stream.tellg();
  if (start < 0 || !std::getline(stream, line)) return false;
  lineNumber = LineAt(start);
  return true;
}

bool TableReader::Read() {
  // The version comes first because it decides the weather layout and whether [End] is known and
  // required.
  if (!ReadVersion()) return false;
  std::string line;
  while (NextLine(line)) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    if (endSeen) return FailAtLine("unexpected text after [End]");
    bool ok = text.front() == '[' ? ReadSectionHeader(text) : ReadKeyedLine(text);
    if (!ok) return false;
  }
  if (table.version >= ParameterData::kFirstVersionWithEndMark && !endSeen) {
    return Fail("Line " + std::to_string(LineAt(static_cast<std::streamoff>(content.size()))) +
                ": the table is cut short (it does not end with [End])");
  }
  // The pairs are compared last, since their values may stand in any order in the file or come
  // from the defaults.
  return CheckOrderedPairs();
}

bool TableReader::ReadVersion() {
  std::string line;
  while (NextLine(line)) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    int version = 0;
    if (!ParseInt(text, version)) return FailAtLine("the table must begin with its version number");
    if (version < 1 || version > ParameterData::kCurrentVersion) {
      return FailAtLine("unsupported table version " + std::to_string(version));
    }
    table.version = version;
    return true;
  }
  return Fail("Line 1: the table is empty");
}

bool TableReader::ReadSectionHeader(std::string_view line) {
  // The line starts with '[', so this also turns away a lone "[" and keeps size - 2 below from
  // wrapping.
  if (line.back() != ']') return FailAtLine("a group name must end with ']'");
  std::string_view name = Trim(line.substr(1, line.size() - 2));
  if (name == kWeatherGroup) return ReadWeather();
  if (name == kEndGroup && table.version >= ParameterData::kFirstVersionWithEndMark) {
    endSeen = true;
    return true;
  }
  auto groups = ParameterGroups();
  auto found = std::find(groups.begin(), groups.end(), name);
  if (found == groups.end()) return FailAtLine("unknown group [" + Excerpt(name) + "]");
  // Points at the catalogue's name, not into the line, whose buffer the next read overwrites.
  group = *found;
  return true;
}

bool TableReader::ReadWeather() {
  std::streamoff recordStart = -1;
  int headerLine = lineNumber;
  if (!table.ReadWeatherList(stream, &recordStart)) {
    // A negative offset means a marker failed, so the error names the line of the header;
    // otherwise it names the line where the bad record began.
    if (recordStart < 0) {
      lineNumber = headerLine;
      return FailAtLine("the weather list does not end with 0");
    }
    lineNumber = LineAt(recordStart);
    return FailAtLine("bad weather record");
  }
  // The end marker's line may hold nothing else.
  std::string rest;
  std::streamoff markerEnd = stream.tellg();
  // Reading the marker stops right behind the 0, so this consumes the rest of its line and the
  // main loop goes on at the next one. At the end of the text the rest stays empty and passes.
  std::getline(stream, rest);
  if (!Trim(rest).empty()) {
    lineNumber = LineAt(markerEnd);
    return FailAtLine("unexpected text after the weather list");
  }
  // A value after the weather needs a new header; it must not land in the group that was open
  // before the list.
  group = {};
  return true;
}

bool TableReader::ReadKeyedLine(std::string_view line) {
  // The first '=' splits, so a title may contain more of them.
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return FailAtLine("expected \"label = value\"");
  std::string_view key = Trim(line.substr(0, equals));
  std::string_view value = Trim(line.substr(equals + 1));
  if (group.empty()) return FailAtLine("\"" + Excerpt(key) + "\" stands outside a group");
  for (const ParameterSpec& spec : ParameterCatalogue()) {
    // A nation row's label is only a column title, so it cannot be set by name. Labels are tried
    // before nation names.
    if (spec.group == group && spec.label == key && spec.kind != K::NationRow) return StoreValue(spec, value);
  }
  int nation = NationIndex(std::string(key));
  if (nation >= 0 && nation < table.NationCount()) return ReadNationRow(nation, key, value);
  return FailAtLine("unknown label \"" + Excerpt(key) + "\" in [" + std::string(group) + "]");
}

bool TableReader::ReadNationRow(int nation, std::string_view key, std::string_view value) {
  // Catalogue order gives the columns, as in WriteNationRows, so words and columns match by
  // position.
  std::vector<const ParameterSpec*> columns;
  for (const ParameterSpec& spec : ParameterCatalogue()) {
    if (spec.group == group && spec.kind == K::NationRow) columns.push_back(&spec);
  }
  std::vector<std::string_view> words = SplitWords(value);
  if (columns.empty()) return FailAtLine("[" + std::string(group) + "] has no nation rows");
  if (words.size() != columns.size()) {
    return FailAtLine("\"" + std::string(key) + "\" needs " + std::to_string(columns.size()) + " values");
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    int number = 0;
    const ParameterSpec& spec = *columns[i];
    if (!ParseInt(words[i], number)) {
      return FailAtLine("bad value \"" + Excerpt(words[i]) + "\" for \"" + std::string(spec.label) + "\"");
    }
    // A refusal here leaves the earlier columns stored, which does no harm because
    // ReadParameterTable drops a failed table.
    if (!CheckBounds(spec, number)) return false;
    table.SetNationValue(static_cast<NationParameter>(spec.id), nation, number);
  }
  return true;
}

bool TableReader::CheckBounds(const ParameterSpec& spec, double value) {
  // Both ends are allowed. An int converts to double exactly, so one test serves integers and
  // reals.
  if (value >= spec.minimum && value <= spec.maximum) return true;
  return FailAtLine("\"" + std::string(spec.label) + "\" must lie between " + FormatBound(spec.minimum) + " and " +
                    FormatBound(spec.maximum));
}

bool TableReader::StoreValue(const ParameterSpec& spec, std::string_view value) {
  // The index is the entry's distance from the start of the catalogue, so spec must refer to the
  // catalogue's own element and not to a copy.
  lineOfSpec[static_cast<std::size_t>(&spec - ParameterCatalogue().data())] = lineNumber;
  auto bad = [&] {
    return FailAtLine("bad value \"" + Excerpt(value) + "\" for \"" + std::string(spec.label) + "\"");
  };
  int number = 0;
  int second = 0;
  double real = 0;
  switch (spec.kind) {
    case K::Text:
      table.title = std::string(value);
      return true;
    case K::Integer:
    case K::Flag:
      if (!ParseInt(value, number)) return bad();
      if (!CheckBounds(spec, number)) return false;
      table.SetValue(static_cast<IntParameter>(spec.id), number);
      return true;
    case K::TableEntry:
      if (!ParseInt(value, number)) return bad();
      if (!CheckBounds(spec, number)) return false;
      table.SetTableValue(static_cast<TerrainTable>(spec.id), spec.entry, number);
      return true;
    case K::Real:
      if (!ParseReal(value, real)) return bad();
      if (!CheckBounds(spec, real)) return false;
      table.SetValue(static_cast<RealParameter>(spec.id), real);
      return true;
    case K::Time:
      if (!ParseIntPair(value, ':', number, second)) return bad();
      // A time has these fixed limits rather than the entry's own bounds; "5:7" passes and is
      // written back as "05:07".
      if (number < 0 || number > 23 || second < 0 || second > 59) {
        return FailAtLine("\"" + std::string(spec.label) + "\" must be a time from 00:00 to 23:59");
      }
      break;
    case K::Ratio:
      if (!ParseIntPair(value, '/', number, second)) return bad();
      // The rules divide by the second number.
      if (number < 0 || second < 1) {
        return FailAtLine("\"" + std::string(spec.label) + "\" needs a ratio n/d with n >= 0 and d >= 1");
      }
      break;
    case K::NationRow:
      return bad();
  }
  // Only Time and Ratio arrive here, where entry names the slot of the second number: "06:30" puts
  // 6 in the slot of id and 30 in the slot of entry.
  table.SetValue(static_cast<IntParameter>(spec.id), number);
  table.SetValue(static_cast<IntParameter>(spec.entry), second);
  return true;
}

// A pair out of order is reported at the later of its two lines.
bool TableReader::CheckOrderedPairs() {
  auto catalogue = ParameterCatalogue();
  auto find = [&](RealParameter id) {
    return std::find_if(catalogue.begin(), catalogue.end(), [id](const ParameterSpec& spec) {
      return spec.kind == K::Real && spec.id == static_cast<int>(id);
    });
  };
  for (const RealPair& pair : OrderedRealPairs()) {
    if (table.Value(pair.low) <= table.Value(pair.high)) continue;
    auto low = find(pair.low);
    auto high = find(pair.high);
    lineNumber = std::max(lineOfSpec[low - catalogue.begin()], lineOfSpec[high - catalogue.begin()]);
    return FailAtLine("\"" + std::string(low->label) + "\" is above \"" + std::string(high->label) + "\"");
  }
  return true;
}

// The counterpart of StoreValue: a new kind needs a case in both, with a written form that
// StoreValue can read.
std::string FormatValue(const ParameterSpec& spec, const ParameterData& data) {
  auto integer = [&](int id) { return data.Value(static_cast<IntParameter>(id)); };
  switch (spec.kind) {
    case K::Text:
      return OneLine(data.title);
    case K::Integer:
    case K::Flag:
      return std::to_string(integer(spec.id));
    case K::TableEntry:
      return std::to_string(data.TableValue(static_cast<TerrainTable>(spec.id), spec.entry));
    case K::Real:
      return FormatReal(data.Value(static_cast<RealParameter>(spec.id)));
    case K::Time:
      return TwoDigits(integer(spec.id)) + ":" + TwoDigits(integer(spec.entry));
    case K::Ratio:
      return std::to_string(integer(spec.id)) + "/" + std::to_string(integer(spec.entry));
    case K::NationRow:
      break;
  }
  return {};
}

void WriteNationRows(std::ostream& out, std::string_view group, const ParameterData& data) {
  std::vector<const ParameterSpec*> columns;
  for (const ParameterSpec& spec : ParameterCatalogue()) {
    if (spec.group == group && spec.kind == K::NationRow) columns.push_back(&spec);
  }
  out << "# nation =";
  for (const ParameterSpec* column : columns) out << (column == columns.front() ? " " : ", ") << column->label;
  out << '\n';
  for (int nation = 0; nation < data.NationCount(); ++nation) {
    // The row reads back only if NationIndex finds this same nation from the name.
    out << NationFileName(nation) << " =";
    for (const ParameterSpec* column : columns) {
      out << ' ' << data.NationValue(static_cast<NationParameter>(column->id), nation);
    }
    out << '\n';
  }
}

void WriteGroup(std::ostream& out, std::string_view group, const ParameterData& data) {
  out << '[' << group << "]\n";
  bool nationRowsWritten = false;
  for (const ParameterSpec& spec : ParameterCatalogue()) {
    if (spec.group != group) continue;
    if (spec.kind != K::NationRow) {
      out << spec.label << " = " << FormatValue(spec, data) << '\n';
    } else if (!nationRowsWritten) {
      WriteNationRows(out, group, data);
      // One call writes all the group's columns, so its further nation entries must not write the
      // rows again.
      nationRowsWritten = true;
    }
  }
  out << '\n';
}
}  // namespace

bool ReadParameterTable(std::istream& in, ParameterData& data) {
  std::string content;
  char chunk[4096];
  // gcount is tested and not the stream, since a short last read fails the stream but still
  // delivers bytes. The loop stops once the text passes the limit, so at most one chunk more than
  // 1048576 bytes is held.
  while (content.size() <= kMaxTableBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
    content.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) {
    data.errorText = "The table could not be read";
    return false;
  }
  if (content.size() > kMaxTableBytes) {
    data.errorText = "The table is larger than " + std::to_string(kMaxTableBytes) + " bytes";
    return false;
  }
  // Done before the reader takes its copy, because LineAt counts line feeds only.
  UnifyLineEnds(content);
  ParameterData fresh;
  // Entries that the file leaves out keep these defaults. The nation count is not in the file and
  // must be set before reading, as it limits which nation rows are accepted.
  fresh.Reset(data.NationCount());
  TableReader reader(content, fresh);
  if (!reader.Read()) {
    data.errorText = reader.Error();
    return false;
  }
  fresh.errorText.clear();
  // Up to here the caller's table has changed in nothing but errorText, so a refused file leaves
  // the old values in force.
  data = std::move(fresh);
  ColumnOfMarchActive = data.HasColumnOfMarchThresholds();
  return true;
}

void WriteParameterTable(std::ostream& out, const ParameterData& data) {
  // The current version is written whatever data.version says, since the layout below, with its
  // [End], is the current one.
  out << ParameterData::kCurrentVersion << '\n';
  for (std::string_view group : ParameterGroups()) WriteGroup(out, group, data);
  out << '[' << kWeatherGroup << "]\n";
  data.WriteWeatherList(out);
  out << '[' << kEndGroup << "]\n";
}

ParameterTableLoad LoadParameterTable(const std::filesystem::path& path, ParameterData& data) {
  std::string contents;
  switch (ReadRegularFile(path.string(), contents)) {
    case FileReadResult::Read:
      break;
    case FileReadResult::Missing:
    // A path that is not a regular file counts as missing. Here and for a stream error the table
    // is not touched; only Rejected comes with a new errorText.
    case FileReadResult::NotRegular:
      return ParameterTableLoad::Missing;
    case FileReadResult::TooLarge:
    case FileReadResult::Failed:
      return ParameterTableLoad::StreamError;
  }
  std::istringstream in(std::move(contents));
  return ReadParameterTable(in, data) ? ParameterTableLoad::Loaded : ParameterTableLoad::Rejected;
}

// errorText is written only on a failure and is left alone after a success.
bool SaveParameterTable(const std::filesystem::path& path, const ParameterData& data, std::string& errorText) {
  const SaveResult result = SaveThroughTemporary(path.string(), [&](std::ostream& out) {
    WriteParameterTable(out, data);
    return true;
  });
  switch (result) {
    case SaveResult::Saved:
      return true;
    case SaveResult::OpenFailed:
      errorText = "Could not open file: " + path.string();
      return false;
    case SaveResult::WriteFailed:
    case SaveResult::RenameFailed:
      errorText = "Could not write file: " + path.string();
      return false;
  }
  return false;
}
