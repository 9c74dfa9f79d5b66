#pragma once
// The distances, limits and percentages by which the computer opponent judges
// danger, strength and reach, and their text file "Data/main.ai".
//
// The file holds the 27 values as whole numbers separated by blanks or line
// breaks, in the order of the fields below; the movement flag is 0 or 1. A
// file that ends early leaves the values after its end at their defaults, and
// anything after the 27th value is ignored, so a designer may keep notes
// there. A value that is not a whole number (or a flag other than 0 or 1)
// rejects the whole file: the record keeps every value it had.

#include <array>
#include <iosfwd>
#include <optional>
#include <string>

inline constexpr char kAITuningFile[] = "Data/main.ai";

struct AITuning {
  static constexpr int kValueCount = 27;
  using Values = std::array<int, kValueCount>;

  // The built-in defaults; nothing is read.
  AITuning() = default;

  // Fields marked "small scale" are doubled on a small-scale scenario that is
  // not a siege (see Scaled). Side pairs are indexed by side 0 (A) and 1 (B).
  int reserved1 = 2;             // kept so old files still line up
  int reserved2 = 4;
  int threatRadius = 20;         // small scale; how far an enemy's threat spreads
  int reserved3 = 2;
  int reserved4 = 300;
  int stepLimit = 5;             // small scale; steps a unit plans ahead
  int approachRange = 10;        // small scale; cap of the area threat scan
  int divisionSkipPercent = 80;  // a division this strong skips its planning step
  int supplyRange = 5;           // reach of the supply-wagon step (8 on small scale)
  int mountedWeakPercent = 50;   // all-mounted organisation counts as weak below this
  int footWeakPercent = 40;      // any other organisation counts as weak below this
  int artilleryWeakPercent = 50; // all-artillery organisation counts as weak below this
  std::array<int, 2> unitActionChance = {10, 10};  // percent chance to start breastworks
  int cavalryRange = 6;          // small scale; compared with the cavalry distance
  int chargeRange = 4;           // small scale; reach of the charge steps
  int reserved5 = 6;
  int supportLimit = 4;          // small scale
  std::array<int, 2> engageRange = {10, 10};  // small scale
  std::array<int, 2> countLimit = {10, 10};   // small scale
  bool movementFlag = false;
  int linePercent = 50;          // percent of the stacking limit filled in line
  int columnPercent = 66;        // percent of the stacking limit filled in column
  std::array<int, 2> marchDistance = {15, 15};  // small scale; threat limit on the march

  // The values in file order, the flag as 0 or 1.
  Values ToValues() const;
  void FromValues(const Values& values);
  // The field name of a value in file order (0-based), for error texts.
  static const char* ValueName(int index);

  // Reads the file's text over the record. False with a text that names the
  // offending value when the text is rejected; the record is then unchanged.
  bool Read(std::istream& in, std::string& errorText);
  // Writes the 27 values, one per line.
  void Write(std::ostream& out) const;

  enum class Load { Loaded, Missing, Rejected };
  // Reads the file when it is there (as given or below the home folder). A
  // missing or unopenable file, or a folder or FIFO in its place, is no
  // error: the record keeps its values (`errorText` says why). A file far
  // larger than any tuning file is rejected like a bad one.
  Load LoadFile(const std::string& path, std::string& errorText);
  // Saves through a temporary file, so a failure never leaves a truncated
  // file. False with a text on failure.
  bool SaveFile(const std::string& path, std::string& errorText) const;

  // A small-scale value: doubled on a small-scale scenario that is not a siege.
  static int Scaled(int value, bool smallScaleNotSiege);
  // Line or column percent adjusted by the type of the side's current order:
  // an attack order (4) fills half again as much, a defence order (0) a
  // quarter more; with an order the result is at most 100, without one the
  // value stands as it is.
  static int OrderPercent(int value, std::optional<int> currentOrderType);
};
