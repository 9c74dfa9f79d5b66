#pragma once
// Where the game's data lies: the names of the data folders, building a data
// file's path from a folder and a name, and asking whether a file is there.
// Relative paths are relative to the home folder (_GameHomeDirectory, the
// current directory at start-up), which is also tried when the current
// directory has changed since. Also two small text helpers that the data
// files and the scenario description need.

#include <optional>
#include <string>
#include <string_view>

#include "addons/CharString.h"

// The data folders below the home folder.
inline constexpr char kDataFolder[] = "Data";
inline constexpr char kInfoFolder[] = "Info";
inline constexpr char kManualsFolder[] = "Manuals";
inline constexpr char kMapImagesFolder[] = "Map";
inline constexpr char kMapsFolder[] = "Maps";
inline constexpr char kOobsFolder[] = "OOBs";
inline constexpr char kSavesFolder[] = "Saves";
inline constexpr char kScenariosFolder[] = "Scenarios";
inline constexpr char kScreensFolder[] = "Screens";

inline constexpr char kDefaultSideAName[] = "Side A";
inline constexpr char kDefaultSideBName[] = "Side B";
// The name of side 0 (A) or any other side (B): the defaults above until the
// start-up puts in those of the installed title.
CharString& SideName(int side);

// The path of a data file: folder + "/" + name, or the name as it is when it
// is already absolute or begins with the folder and a "/". An empty name
// gives "" and a DEBUG line.
std::string GameFile(std::string_view folder, std::string_view name);

// The path of a data file whose name came from outside (a scenario header, a
// battle from another player): accepted only as one plain file name in the
// folder (optionally written as folder + "/" + name), and only when it names
// a regular file, as given or below the home folder. The path to open, or
// nothing.
std::optional<std::string> GameDataFile(std::string_view folder, std::string_view name);

// Why GameDataFile gave nothing although the name is a plain file name and
// something of that name is there ("<name> is not a regular file"), for the
// caller's error text; empty when the file is usable or simply missing.
std::string DataFileRefusal(std::string_view folder, std::string_view name);

// One plain file name: not empty, no folder part, nothing that climbs out.
bool IsPlainFileName(std::string_view name);

// True for a regular file (following symbolic links).
bool IsRegularFile(const std::string& path);

// True when the path exists as given or below the home folder; false for "".
bool FileExists(std::string_view path);
// The path as given when it exists, else the path below the home folder when
// that exists; nothing otherwise.
std::optional<std::string> LocateGameFile(std::string_view path);

// True for a whole number as the data files write it: optional blanks, an
// optional minus sign (blanks may follow it), digits, optional blanks.
bool IsInteger(std::string_view text);

// A scenario description for a multi-line field: every backslash becomes a
// line break ("\r\n"), and one blank right after a backslash is dropped.
std::string ExpandLineBreaks(std::string_view text);
