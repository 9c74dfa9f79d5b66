#pragma once
// The *.pdt file: a keyed text that a person can read and edit.
//
//   7                                  the layout version, on a line of its own
//   # a comment line
//   [Stacking Parameters]              a group of the parameter report
//   Max Stacking = 1500                label = value
//   [Command Distances (in hexes)]
//   Red_Guard = 4 6 8 10 12            a nation's row, keyed by its file name
//   [Weather]                          the weather list in its marker form:
//   1 1634 6 18 6 0 60 8 100 90 80 0 0 Morning Mist
//   0                                  (1 before every record, 0 at the end)
//
// Times read "HH:MM" and ratios "n/d". A value that is not in the file keeps
// its default; an unknown group, label or nation, or a value that does not
// read or lies outside its bounds, fails with a text that names the line.
// The reader and the writer both walk the parameter catalogue.

#include <filesystem>
#include <iosfwd>
#include <string>

class ParameterData;

// Reads a whole table on top of the defaults for `data`'s nation count. On
// success `data` holds the table and ColumnOfMarchActive is set from it; on
// failure only `data.errorText` changes.
bool ReadParameterTable(std::istream& in, ParameterData& data);

// Writes the table in the current layout.
void WriteParameterTable(std::ostream& out, const ParameterData& data);

enum class ParameterTableLoad { Loaded, Missing, StreamError, Rejected };

// Opens and reads a table file. Rejected leaves the reader's text in
// `data.errorText`; every failure leaves the values as they were.
ParameterTableLoad LoadParameterTable(const std::filesystem::path& path, ParameterData& data);

// Writes the table beside the target and renames it over the target, so a
// failed save never leaves a truncated file. False with a text on failure.
bool SaveParameterTable(const std::filesystem::path& path, const ParameterData& data, std::string& errorText);
