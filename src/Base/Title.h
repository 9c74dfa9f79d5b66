#pragma once
// The installed title of the product family. The program carries a table of
// the family's titles; start-up probes for their program files to learn
// which one is installed, then takes its type (which selects rule and text
// variants), its number, its side names and its nations.

#include <cstdint>
#include <string>
#include <vector>

struct TitleNationRow {
  const char* name;
  int32_t side;
  int red, green, blue;
};

struct TitleRow {
  const char* code;  // base name of the title's program file
  int32_t number;
  int32_t type;      // 0..4: rule and text variants
  int32_t variant;   // the second type value: 1 selects the siege pictures
  const char* name;
  const char* sideA;
  const char* sideB;
  std::vector<TitleNationRow> nations;
};

// What a title type decides besides the rows: the default year of a new
// battle, rule flags and the manuals.
struct TitleTypeInfo {
  int32_t defaultYear;
  bool archerStakes;          // archer stakes exist
  bool detachedCavalryMelee;  // detached cavalry may attack in melee
  bool columnOfMarch;         // the column-of-march command exists
  const char* generalManual;  // General Help (F1) of the game
  const char* editorManual;   // the scenario editor's manual
  const char* campaignManual; // the campaign editor's manual
};

inline constexpr int kTitleTypeCount = 5;
// The entry of a title type 0..4; null for any other type.
const TitleTypeInfo* TitleTypeInfoOf(int32_t type);

// The whole table, in the order DetectTitle probes it.
const std::vector<TitleRow>& TitleTable();
// Row index of a program code; -1 when the table has no such code.
int TitleIndexOf(const std::string& code);

// Probes "<code>" and "<code>.exe" beside the program and in the home folder
// for each row in table order. The first found wins: its index is stored and
// its title number returned. -1, with nothing stored, when none is found.
int DetectTitle();
// The same probe over the given folders; "" means the current folder.
int DetectTitleIn(const std::vector<std::string>& folders);

// Makes a row the installed title: its index, type, variant and number become
// the program-wide values, its nations fill the nation table and its side
// names replace "Side A" and "Side B". False for an index outside the table.
bool InstallTitle(int index);
// The editors' start-up step: DetectTitle and InstallTitle; false, after the
// "Configuration Error" box, when no game program stands beside the editor or
// in the home folder.
bool FindInstalledTitle();
// Start-up's step: DetectTitle, then InstallTitle; the title's name, or ""
// when no title is found.
std::string DetectAndInstallTitle();

// The installed row, or null before a title is installed.
const TitleRow* InstalledTitle();
int InstalledTitleIndex();
// Type, variant and number of the installed title; before one is installed,
// those of this game's own row.
int32_t TitleType();
int32_t TitleVariant();
int32_t TitleNumber();
// The installed title's name ("Vellmark" for this game's own row).
std::string TitleName();
// Archer stakes exist under the title type's rule and in titles 0 and 3.
bool TitleHasArcherStakes();
// The title type's entry (this game's type before a title is installed).
const TitleTypeInfo& InstalledTitleTypeInfo();

// True under the siege rules of title type 1 with title number 9, 22 or 24.
bool IsSpecialTitle();
// "ft" under title type 4, otherwise "m".
void HeightUnitText(std::string& out);
std::string HeightUnitText();
// The default battle year of a title type 0..4; false for any other type.
bool TitleDefaultYear(int32_t type, int32_t& year);

// This game's own program code.
inline constexpr const char* kGameProgramCode = "vmk";
