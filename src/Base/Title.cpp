/*
 * Finds which title of the family is installed and makes it the program's current one. Detection
 * looks for a title's program file in a list of folders and records the index of its row;
 * installation copies type, variant and number from the row and fills the side names and the
 * nation table. Both steps share one state object, from which the queries answer. Detection alone
 * changes only the index, so InstallTitle must follow before the rest belongs to the title found.
 * Until then type, variant and number start as those of this game's own row.
 */
#include "Base/Title.h"

#include <filesystem>
#include <system_error>

#include "Base/Nations.h"
#include "addons/MessageBoxX.h"
#include "addons/Paths.h"
#include "addons/UiServices.h"
#include "addons/Startup.h"

namespace {

// Only type 0 (this game's) is fixed: archer stakes, "cvedit.pdf" and
// "cvcamp.pdf"; the other entries are the family's own.
constexpr TitleTypeInfo kTypeInfo[kTitleTypeCount] = {
    {1632, true, true, true, "user.pdf", "cvedit.pdf", "cvcamp.pdf"},
    {1644, false, false, true, "user1.pdf", "cvedit1.pdf", "cvcamp1.pdf"},
    {1704, false, true, true, "user2.pdf", "cvedit2.pdf", "cvcamp2.pdf"},
    {1588, true, false, false, "user3.pdf", "cvedit3.pdf", "cvcamp3.pdf"},
    {1675, false, true, true, "user4.pdf", "cvedit4.pdf", "cvcamp4.pdf"},
};
// Titles that have stakes whatever their type's entry says; title 3 is of type 2.
constexpr int32_t kArcherStakesTitleNumbers[2] = {0, 3};

constexpr int32_t kSiegeTitleType = 1;
// These count only together with the siege type: 24 is this game's own number, but its type 0
// keeps it from being special.
constexpr int32_t kSpecialTitleNumbers[3] = {9, 22, 24};
constexpr int32_t kImperialUnitsType = 4;

// The family's titles. Only this game's row is part of the system's contract:
// program code "vmk", title "Vellmark", type 0, variant 0 (the editors' start-up
// relies on these). The rest keep the probing order of a family of 41 titles;
// "ctr" and "scv" are the special siege titles, "sab" a siege title that is
// not. Built on first use, as the default date of objects built at load time
// asks for it.
const std::vector<TitleRow>& Titles() {
  // The columns are program code, number, type, variant, name, the two side names and the nations,
  // each with name, side and colour. Index and number are different things: Vellmark is the row at
  // index 22 with number 24, and the row at index 23 has number 23. Moving a row changes which
  // title wins when the program files of several are present.
  static const std::vector<TitleRow> titles = {
    {"hfd", 1, 0, 0, "Harrowfield", "Northern League", "League Army",
     {{"Dorn", 0, 145, 225, 35}, {"Harrow", 1, 40, 190, 50}}},
    {"bnm", 2, 0, 0, "Brennmoor", "Crown Army", "Imperial Host",
     {{"Salt Coast", 0, 180, 85, 30}, {"Thistle March", 0, 45, 155, 150}, {"Corvenne", 1, 40, 95, 45}}},
    {"kfd", 3, 2, 0, "Kestrel Ford", "Free Cities", "Grand Duchy",
     {{"Kragenfolk", 0, 90, 220, 220}, {"Lanthor", 0, 205, 35, 200}, {"Corvenne", 1, 205, 145, 35}, {"Ostrava", 1, 90, 30, 195}}},
    {"ulh", 4, 3, 0, "Ulmen Heath", "Covenant Army", "Parliament Army",
     {{"Harrow", 0, 150, 65, 190}, {"Ulmenland", 1, 55, 200, 115}}},
    {"dor", 5, 0, 0, "Dornach", "Royal Army", "Estates Army",
     {{"Kragenfolk", 0, 205, 200, 220}, {"Brenn Duchy", 0, 80, 135, 50}, {"Ostrava", 1, 195, 40, 200}}},
    {"slm", 6, 4, 0, "Saltmere", "Electoral Army", "Kingdom Army",
     {{"Corvenne", 0, 120, 165, 205}, {"Skarland", 0, 165, 135, 115}, {"Falken", 1, 95, 75, 95}, {"Lanthor", 1, 45, 200, 115}}},
    {"vyr", 7, 2, 0, "Vyrsk", "Northern League", "League Army",
     {{"Ivel", 0, 125, 160, 110}, {"Falken", 1, 210, 40, 55}}},
    {"glh", 8, 0, 0, "Glennhollow", "Crown Army", "Imperial Host",
     {{"Ivel", 0, 125, 65, 175}, {"Lanthor", 0, 150, 30, 230}, {"Brenn Duchy", 1, 40, 195, 200}}},
    {"ctr", 9, 1, 1, "Castle Tarrow", "Free Cities", "Grand Duchy",
     {{"Dorn", 0, 205, 165, 40}, {"Norrath", 0, 45, 105, 170}, {"Salt Coast", 1, 230, 40, 35}, {"Falken", 1, 115, 225, 200}}},
    {"ebb", 10, 3, 0, "Ebbridge", "Covenant Army", "Parliament Army",
     {{"Pellan", 0, 140, 230, 130}, {"Ulmenland", 1, 25, 165, 130}}},
    {"qdn", 11, 0, 0, "Quell Downs", "Royal Army", "Estates Army",
     {{"Brenn Duchy", 0, 35, 85, 110}, {"Ostrava", 0, 60, 95, 145}, {"Falken", 1, 145, 175, 45}}},
    {"mrv", 12, 2, 0, "Morvain", "Electoral Army", "Kingdom Army",
     {{"Brenn Duchy", 0, 60, 155, 195}, {"Pellan", 0, 105, 150, 130}, {"Graumark", 1, 235, 140, 90}, {"Tarrow", 1, 65, 45, 75}}},
    {"ost", 13, 4, 0, "Ostergaard", "Northern League", "League Army",
     {{"Harrow", 0, 230, 90, 20}, {"Morvain Free Cities", 1, 175, 205, 75}}},
    {"rkh", 14, 0, 0, "Rookhill", "Crown Army", "Imperial Host",
     {{"Tarrow", 0, 65, 150, 190}, {"Ulmenland", 0, 135, 215, 200}, {"Aldermark", 1, 120, 60, 180}}},
    {"tmv", 15, 3, 0, "Tamsin Vale", "Free Cities", "Grand Duchy",
     {{"Norrath", 0, 145, 145, 145}, {"Corvenne", 0, 50, 170, 220}, {"Pellan", 1, 145, 35, 80}, {"Graumark", 1, 40, 85, 160}}},
    {"fgr", 16, 0, 0, "Feldgrau", "Covenant Army", "Parliament Army",
     {{"Brenn Duchy", 0, 125, 210, 35}, {"Ostrava", 1, 50, 20, 200}}},
    {"lth", 17, 2, 0, "Lanthorne", "Royal Army", "Estates Army",
     {{"Harrow", 0, 135, 215, 25}, {"Kragenfolk", 0, 40, 85, 215}, {"Ostrava", 1, 140, 65, 220}}},
    {"mgp", 18, 4, 0, "Merrow Gap", "Electoral Army", "Kingdom Army",
     {{"Tarrow", 0, 55, 55, 175}, {"Salt Coast", 0, 165, 170, 170}, {"Thistle March", 1, 115, 45, 65}, {"Falken", 1, 50, 125, 100}}},
    {"skh", 19, 0, 0, "Skarholm", "Northern League", "League Army",
     {{"Falken", 0, 185, 25, 85}, {"Brenn Duchy", 1, 185, 135, 65}}},
    {"asc", 20, 3, 0, "Ashcombe", "Crown Army", "Imperial Host",
     {{"Kragenfolk", 0, 115, 225, 45}, {"Aldermark", 0, 100, 185, 135}, {"Ivel", 1, 70, 130, 90}}},
    {"vst", 21, 2, 0, "Vellstead", "Free Cities", "Grand Duchy",
     {{"Kragenfolk", 0, 220, 90, 215}, {"Norrath", 0, 80, 95, 145}, {"Ivel", 1, 90, 80, 185}, {"Dorn", 1, 175, 130, 25}}},
    {"scv", 22, 1, 1, "Siege of Corvenne", "Covenant Army", "Parliament Army",
     {{"Aldermark", 0, 170, 100, 80}, {"Tarrow", 1, 210, 130, 160}}},
    {"vmk", 24, 0, 0, "Vellmark", "Crown Army", "League Army",
     {{"Aldermark", 0, 40, 70, 170}, {"Free Cities of Velt", 0, 90, 140, 210},
      {"Corvenne", 1, 190, 40, 40}, {"Ostrava League", 1, 220, 150, 40}}},
    {"sab", 23, 1, 0, "Siege of Aldburg", "Electoral Army", "Kingdom Army",
     {{"Salt Coast", 0, 50, 90, 170}, {"Norrath", 0, 80, 125, 85}, {"Velt", 1, 170, 215, 215}, {"Morvain Free Cities", 1, 20, 170, 225}}},
    {"wym", 25, 0, 0, "Wyrmsey", "Northern League", "League Army",
     {{"Salt Coast", 0, 230, 55, 140}, {"Velt", 1, 80, 170, 75}}},
    {"hcx", 26, 2, 0, "Halden Cross", "Crown Army", "Imperial Host",
     {{"Lanthor", 0, 145, 165, 145}, {"Dorn", 0, 45, 70, 70}, {"Velt", 1, 60, 25, 65}}},
    {"cnb", 27, 3, 0, "Cinderby", "Free Cities", "Grand Duchy",
     {{"Thistle March", 0, 230, 130, 65}, {"Pellan", 0, 195, 195, 60}, {"Harrow", 1, 25, 20, 225}, {"Falken", 1, 50, 185, 60}}},
    {"obl", 28, 4, 0, "Oberlay", "Covenant Army", "Parliament Army",
     {{"Lanthor", 0, 85, 25, 100}, {"Skarland", 1, 85, 110, 180}}},
    {"thw", 29, 0, 0, "Thistlewood", "Royal Army", "Estates Army",
     {{"Morvain Free Cities", 0, 100, 190, 150}, {"Thistle March", 0, 60, 35, 130}, {"Dorn", 1, 165, 230, 205}}},
    {"grm", 30, 2, 0, "Graumont", "Electoral Army", "Kingdom Army",
     {{"Ivel", 0, 190, 65, 185}, {"Lanthor", 0, 180, 25, 160}, {"Norrath", 1, 75, 210, 20}, {"Harrow", 1, 65, 75, 65}}},
    {"nbr", 31, 3, 0, "Norrath Bridge", "Northern League", "League Army",
     {{"Falken", 0, 195, 35, 120}, {"Ostrava", 1, 235, 185, 185}}},
    {"blw", 32, 0, 0, "Bellweather", "Crown Army", "Imperial Host",
     {{"Kragenfolk", 0, 195, 35, 95}, {"Falken", 0, 80, 105, 30}, {"Ostrava", 1, 50, 180, 160}}},
    {"sdh", 33, 4, 0, "Sunderholt", "Free Cities", "Grand Duchy",
     {{"Kragenfolk", 0, 120, 215, 180}, {"Aldermark", 0, 210, 180, 80}, {"Velt", 1, 105, 160, 180}, {"Pellan", 1, 190, 170, 180}}},
    {"ivm", 34, 2, 0, "Ivelmoor", "Covenant Army", "Parliament Army",
     {{"Morvain Free Cities", 0, 100, 195, 80}, {"Ivel", 1, 160, 60, 150}}},
    {"krg", 35, 3, 0, "Kragen", "Royal Army", "Estates Army",
     {{"Ostrava", 0, 120, 40, 230}, {"Graumark", 0, 95, 155, 40}, {"Pellan", 1, 85, 230, 115}}},
    {"lsm", 36, 0, 0, "Lisle Marsh", "Electoral Army", "Kingdom Army",
     {{"Ostrava", 0, 100, 60, 165}, {"Harrow", 0, 90, 50, 145}, {"Salt Coast", 1, 175, 70, 230}, {"Thistle March", 1, 90, 70, 155}}},
    {"fkr", 37, 2, 0, "Falkenrode", "Northern League", "League Army",
     {{"Ivel", 0, 125, 150, 80}, {"Graumark", 1, 130, 120, 45}}},
    {"hyb", 38, 0, 0, "Hythebrook", "Crown Army", "Imperial Host",
     {{"Salt Coast", 0, 195, 165, 160}, {"Aldermark", 0, 25, 140, 125}, {"Dorn", 1, 185, 215, 110}}},
    {"mrd", 39, 4, 0, "Marrowdale", "Free Cities", "Grand Duchy",
     {{"Ivel", 0, 50, 45, 100}, {"Velt", 0, 105, 30, 75}, {"Ostrava", 1, 105, 60, 155}, {"Morvain Free Cities", 1, 235, 100, 145}}},
    {"vnt", 40, 3, 0, "Vantry", "Covenant Army", "Parliament Army",
     {{"Harrow", 0, 180, 200, 175}, {"Kragenfolk", 1, 120, 45, 105}}},
    {"wbh", 41, 2, 0, "Wolfsbane Hill", "Royal Army", "Estates Army",
     {{"Corvenne", 0, 40, 105, 25}, {"Brenn Duchy", 0, 220, 45, 100}, {"Lanthor", 1, 45, 210, 90}}},
  };
  return titles;
}

struct InstalledState {
  int index = -1;
  int32_t type = 0;
  int32_t variant = 0;
  int32_t number = 0;
};

InstalledState& Installed() {
  static InstalledState state = [] {
    InstalledState initial;
    // The index is used unchecked, so the table must keep a row for kGameProgramCode. Only three
    // values are copied; `index` stays -1, which lets InstalledTitle tell that no title has been
    // found yet.
    const TitleRow& own = Titles()[TitleIndexOf(kGameProgramCode)];
    initial.type = own.type;
    initial.variant = own.variant;
    initial.number = own.number;
    return initial;
  }();
  return state;
}

bool FileIsThere(const std::filesystem::path& path) {
  // The error_code form does not throw: a path that cannot be examined counts as absent and the
  // search goes on.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  // Linux gives the running program's own path through this link, whatever the current directory
  // is. When it cannot be read the folder is empty, and DetectTitle then looks in the current
  // directory instead.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

const std::vector<TitleRow>& TitleTable() { return Titles(); }

// The code must match in full and in case; the result is a row index, or -1 when no row has the
// code.
int TitleIndexOf(const std::string& code) {
  for (std::size_t i = 0; i < Titles().size(); ++i) {
    if (code == Titles()[i].code) return static_cast<int>(i);
  }
  return -1;
}

// Table order outranks folder order, and within a title the plain name outranks the one with .exe:
// with vmk in the first folder and hfd.exe in the last, Harrowfield is found. The result is the
// title's number, not its index; the index goes into the shared state. When nothing is found, that
// state keeps its earlier index.
int DetectTitleIn(const std::vector<std::string>& folders) {
  for (std::size_t i = 0; i < Titles().size(); ++i) {
    const std::string code = Titles()[i].code;
    for (const std::string& name : {code, code + ".exe"}) {
      for (const std::string& folder : folders) {
        // An empty folder leaves just the name, which is looked up in the current directory.
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (FileIsThere(candidate)) {
          Installed().index = static_cast<int>(i);
          return Titles()[i].number;
        }
      }
    }
  }
  return -1;
}

int DetectTitle() {
  // Program folder, current directory, then home directory; this order matters only between files
  // of the same name.
  std::vector<std::string> folders = {ProgramFolder().string(), ""};
  if (!_GameHomeDirectory.empty()) folders.push_back(_GameHomeDirectory);
  return DetectTitleIn(folders);
}

bool InstallTitle(int index) {
  if (index < 0 || index >= static_cast<int>(Titles().size())) return false;
  const TitleRow& row = Titles()[index];
  InstalledState& state = Installed();
  state.index = index;
  state.type = row.type;
  state.variant = row.variant;
  state.number = row.number;
  SideName(0) = row.sideA;
  SideName(1) = row.sideB;
  // Needed because AddNation appends: without it the new nations would follow those of the title
  // before, and the row's first nation would not be nation 0.
  ClearNations();
  for (const TitleNationRow& nation : row.nations) {
    if (!AddNation(nation.side, nation.name)) break;
    // AddNation gives no index, but the new nation is the last one: for Vellmark, Corvenne is
    // added third and becomes nation 2.
    int added = NationCount() - 1;
    SetNationRed(added, nation.red);
    SetNationGreen(added, nation.green);
    SetNationBlue(added, nation.blue);
  }
  return true;
}

std::string DetectAndInstallTitle() {
  if (DetectTitle() < 0) return "";
  // DetectTitle has just set the index, so it is valid here and InstalledTitle is not null on the
  // next line.
  InstallTitle(InstalledTitleIndex());
  return InstalledTitle()->name;
}

const TitleRow* InstalledTitle() {
  int index = Installed().index;
  // The row belongs to a table that is never changed after it is built, so the pointer does not go
  // stale when another title is installed.
  return index < 0 ? nullptr : &Titles()[index];
}

// The index alone shows whether a title was found; the three functions after it answer with this
// game's values even when none was.
int InstalledTitleIndex() { return Installed().index; }
int32_t TitleType() { return Installed().type; }
int32_t TitleVariant() { return Installed().variant; }
int32_t TitleNumber() { return Installed().number; }

std::string TitleName() {
  const TitleRow* row = InstalledTitle();
  return row ? row->name : Titles()[TitleIndexOf(kGameProgramCode)].name;
}

const TitleTypeInfo* TitleTypeInfoOf(int32_t type) {
  return type >= 0 && type < kTitleTypeCount ? &kTypeInfo[type] : nullptr;
}

const TitleTypeInfo& InstalledTitleTypeInfo() {
  const TitleTypeInfo* info = TitleTypeInfoOf(TitleType());
  // A type outside the table falls back to the entry of type 0, so there is a valid entry to refer
  // to in either case.
  return info ? *info : kTypeInfo[0];
}

bool TitleHasArcherStakes() {
  for (int32_t number : kArcherStakesTitleNumbers) {
    if (TitleNumber() == number) return true;
  }
  return InstalledTitleTypeInfo().archerStakes;
}

bool IsSpecialTitle() {
  // Siege of Corvenne, type 1 and number 22, passes both tests; Siege of Aldburg, type 1 and
  // number 23, fails the second.
  if (TitleType() != kSiegeTitleType) return false;
  for (int32_t number : kSpecialTitleNumbers) {
    if (TitleNumber() == number) return true;
  }
  return false;
}

void HeightUnitText(std::string& out) { out = HeightUnitText(); }

// Saltmere, of type 4, gives "ft"; Vellmark, of type 0, gives "m".
std::string HeightUnitText() { return TitleType() == kImperialUnitsType ? "ft" : "m"; }

// Type 0 gives 1632. An unknown type leaves `year` as the caller set it.
bool TitleDefaultYear(int32_t type, int32_t& year) {
  const TitleTypeInfo* info = TitleTypeInfoOf(type);
  if (!info) return false;
  year = info->defaultYear;
  return true;
}

// Takes the same two steps as DetectAndInstallTitle, but tells the user when no program file is
// found and answers with success or failure instead of the name.
bool FindInstalledTitle() {
  if (DetectTitle() < 0) {
    MessageBoxX("Cannot determine main program in this directory", "Configuration Error", MB_OK);
    return false;
  }
  return InstallTitle(InstalledTitleIndex());
}
