/*
 * Says what each cell of the symbol sheets shows, and lists the picture sheets with their cell
 * sizes and grids. A 2D symbol cell is resolved in layers, from the meanings special to one sheet
 * and title down to a numbering common to all, and the first layer that claims the cell wins. The
 * toolbar command lists also set the width of the toolbar strips, so the sheet list is built from
 * them. Lists are made on first use and handed out by reference, and they last as long as the
 * program.
 */
#include "view/ArtLayoutUnits.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace {

// A run of twelve symbol cells (facings 0-5, then in travel mode) showing one class.
struct SymbolRun {
  // Cell minus first gives the variant, so cell 115 in the run from 108 is variant 7: travel mode,
  // facing 1.
  int first;
  SymbolClass what;
};

// The symbol cells the map and the unit lists ask for: the class symbols
// every title shows, then the special symbols of some titles by weapon letter.
// Where two of these name one cell the first run listed wins.
constexpr std::array<SymbolRun, 36> kSymbolRuns = {{
    {96, SymbolClass::Infantry},   {108, SymbolClass::Cavalry},   {120, SymbolClass::Artillery},
    {192, SymbolClass::Cavalry},   {204, SymbolClass::Cavalry},
    {216, SymbolClass::Infantry},  {228, SymbolClass::Infantry},  {240, SymbolClass::Infantry},
    {252, SymbolClass::Infantry},  {264, SymbolClass::Infantry},  {276, SymbolClass::Infantry},
    {288, SymbolClass::Infantry},  {300, SymbolClass::Infantry},  {312, SymbolClass::Artillery},
    {324, SymbolClass::Artillery}, {336, SymbolClass::Artillery}, {348, SymbolClass::Artillery},
    {360, SymbolClass::Artillery}, {372, SymbolClass::Artillery}, {384, SymbolClass::Artillery},
    {396, SymbolClass::Artillery}, {408, SymbolClass::Cavalry},   {420, SymbolClass::Cavalry},
    {432, SymbolClass::Infantry},  {444, SymbolClass::Infantry},  {456, SymbolClass::Infantry},
    {468, SymbolClass::Infantry},  {480, SymbolClass::Infantry},  {492, SymbolClass::Infantry},
    {504, SymbolClass::Infantry},  {516, SymbolClass::Infantry},  {540, SymbolClass::Artillery},
    {552, SymbolClass::Artillery}, {564, SymbolClass::Artillery}, {576, SymbolClass::Artillery},
    {588, SymbolClass::Artillery},
}};

// The plain symbols by trait, on cells that the special symbols use otherwise:
// a title's sheets show these unless its special symbols stand for them.
// Ships face but do not travel: their runs are six cells long.
struct PlainRun {
  // The length is stored for each run because ships take six cells and the others twelve.
  int first, count;
  SymbolClass what;
};
// The runs from 186 to 311 leave no gap, so a new plain symbol there would have to take cells from
// an existing run.
constexpr std::array<PlainRun, 12> kPlainRuns = {{
    {162, 6, SymbolClass::Ship},        // 2D 50 % and the unit lists
    {186, 6, SymbolClass::Ship},        {192, 12, SymbolClass::Infantry},   // guard
    {204, 12, SymbolClass::Infantry},   {216, 12, SymbolClass::Infantry},   // light, restricted
    {228, 12, SymbolClass::Sapper},     {240, 12, SymbolClass::Cavalry},    // sappers, horse
    {252, 12, SymbolClass::Cavalry},    {264, 12, SymbolClass::Cavalry},    // irregular, dragoons
    {276, 12, SymbolClass::Artillery},  {288, 12, SymbolClass::FourthClass},
    {300, 12, SymbolClass::Artillery},  // emplaced
}};
// Dismounted foot in the "Block" style, by facing.
constexpr int kDismountedBlockCell = 306;

// Markers by cell: a run of `count` cells from `first`.
struct MarkerRun {
  int first, count;
  MarkerKind kind;
};
// The runs do not overlap, so their order here does not matter. Cells between them, such as 9 or
// 87, end as a marker without a kind of its own from this table.
constexpr std::array<MarkerRun, 17> kMarkerRuns = {{
    {0, 1, MarkerKind::UnitsHidden},       {1, 1, MarkerKind::Target},        {2, 7, MarkerKind::Trail},
    {10, 1, MarkerKind::SightBlock},       {11, 1, MarkerKind::FiredOn},      {72, 15, MarkerKind::Objective},
    {89, 1, MarkerKind::Civilians},        {90, 1, MarkerKind::Block},        {91, 1, MarkerKind::Skirmisher},
    {92, 1, MarkerKind::Routed},           {93, 1, MarkerKind::Uncrewed},     {94, 1, MarkerKind::SupplySource},
    {95, 1, MarkerKind::Dismounted},       {138, 4, MarkerKind::ControlState}, {142, 1, MarkerKind::ColumnOfMarch},
    {630, 6, MarkerKind::Ladder},          {636, 6, MarkerKind::Breastwork},
}};

// Counters take four cells a nation from here, so more than 15 nations would run into the
// objectives at 72.
constexpr int kFirstCounterCell = 12;
// Leaders take one cell a nation, so more than 18 nations would run into the ladders at 630.
constexpr int kFirstLeaderCell = 612;

// The formation pictures of the "Graphical" sheets: six facings from `first`.
struct FormationRun {
  int first;
  FormationKind kind;
};
// The style numbers follow the letters of the sheet names in PictureSheets: 0 is 'a', 1 is 'b' and
// 2 is 'c'.
constexpr int kGraphicalStyle = 0;
constexpr int kNatoStyle = 1;
constexpr int kBlockStyle = 2;
constexpr int kSiegeTitleType = 1;
// 2D 100 % ("2DSymbols50a"): titles of type 1 take the second pair of runs.
constexpr std::array<FormationRun, 2> kFormationRuns100 = {{{336, FormationKind::Formed}, {342, FormationKind::Travel}}};
constexpr std::array<FormationRun, 2> kFormationRuns100Siege = {
    {{528, FormationKind::Formed}, {534, FormationKind::Travel}}};
// 2D 200 % ("2DSymbols100a"); 168-173 are not asked for.
constexpr std::array<FormationRun, 5> kFormationRuns200 = {{{144, FormationKind::Extended},
                                                            {150, FormationKind::Shortened},
                                                            {156, FormationKind::Line},
                                                            {162, FormationKind::Travel},
                                                            {174, FormationKind::Block}}};

// A template because the tables differ in length. The result points into a table that lasts as
// long as the program, and is null when no run holds the cell.
template <std::size_t N>
const FormationRun* FormationRunOf(const std::array<FormationRun, N>& runs, int cell) {
  for (const FormationRun& run : runs) {
    if (cell >= run.first && cell < run.first + 6) return &run;
  }
  return nullptr;
}

}  // namespace

// Indexed by figure kind, which is also the sheet letter from 'a' to 'g'. The sizes are for 100
// percent; the 50 percent sheets halve them with integer division, so keep them even.
const Figure3DLayout kFigure3DLayouts[7] = {
    {76, 66, 6, 40, 76, 40, 6, 66},   {100, 102, 12, 20, 170, 90, 6, 66}, {90, 80, 18, 36, 96, 48, 6, 66},
    {160, 114, 6, 40, 98, 48, 6, 66}, {34, 50, 6, 50, 96, 48, 6, 66},     {100, 98, 12, 15, 26, 14, 6, 66},
    {166, 170, 6, 50, 140, 52, 6, 66},
};

// The numbering common to all sheets. Single cells and short ranges that lie inside a longer run
// must be tested before the run tables. A nation or variant of -1 means that the cell does not
// tell it.
SymbolCellMeaning SymbolCellOf(int cell) {
  if (cell >= kFirstCounterCell && cell < kFirstCounterCell + 4 * kPictureNations) {
    // Cell 17 gives i = 5, which is nation 1 and counter 1.
    const int i = cell - kFirstCounterCell;
    return {SymbolClass::Counter, i / 4, i % 4};
  }
  if (cell >= kFirstLeaderCell && cell < kFirstLeaderCell + kPictureNations) {
    return {SymbolClass::Leader, cell - kFirstLeaderCell, -1};
  }
  // Must come before the run table, whose artillery run from 312 would take these six cells.
  if (cell >= 312 && cell < 318) return {SymbolClass::Leader, -1, -1};  // by the organisation's level
  if (cell == 133) return {SymbolClass::Wagon, -1, -1};
  // Both cells lie inside twelve-cell runs, 318 in the artillery run from 312 and 510 in the
  // infantry run from 504, so they too are picked out first.
  if (cell == 318 || cell == 510) return {SymbolClass::Ship, -1, -1};
  for (const SymbolRun& run : kSymbolRuns) {
    if (cell >= run.first && cell < run.first + 12) return {run.what, -1, cell - run.first};
  }
  // This cell and 137 repeat the markers of cells 92 and 91 for the unit lists.
  if (cell == 134) return {SymbolClass::Marker, -1, 0, MarkerKind::Routed};      // in unit lists
  if (cell == 137) return {SymbolClass::Marker, -1, 0, MarkerKind::Skirmisher};  // in unit lists
  if (cell >= 642 && cell < 648) return {SymbolClass::Marker, -1, cell - 642, MarkerKind::Stakes};
  for (const MarkerRun& run : kMarkerRuns) {
    if (cell >= run.first && cell < run.first + run.count) {
      const int i = cell - run.first;
      // An objective's offset is its nation as well as its variant: cell 75 gives 3 for both.
      return {SymbolClass::Marker, run.kind == MarkerKind::Objective ? i : -1, i, run.kind};
    }
  }
  // Reached by each cell that nothing above claims, negative ones included; Symbol3DCellOf passes
  // -1 to get here on purpose.
  return {SymbolClass::Marker, -1, 0};
}

namespace {

// Only the "Graphical" sheets at 50 and 100 percent hold formations. Elsewhere, and for cells
// outside the runs, the result is a plain marker, so the caller has to test for
// SymbolClass::Formation before using it.
SymbolCellMeaning FormationCellOf(const PictureSheetLayout& sheet, int cell, int titleType) {
  const FormationRun* run = nullptr;
  // The sheet's percent is half the map's zoom: the sheet of 50 serves the map at 100 %, the sheet
  // of 100 the map at 200 %.
  if (sheet.style == kGraphicalStyle && sheet.zoomPercent == 50) {
    run = FormationRunOf(kFormationRuns100Siege, cell);
    // Cells 336-347 are formations except in titles of type 1, where they fall through to the
    // artillery symbols of the common numbering. The pair from 528 is tried for each title.
    if (!run && titleType != kSiegeTitleType) run = FormationRunOf(kFormationRuns100, cell);
  } else if (sheet.style == kGraphicalStyle && sheet.zoomPercent == 100) {
    run = FormationRunOf(kFormationRuns200, cell);
  }
  if (!run) return {SymbolClass::Marker, -1, -1};
  SymbolCellMeaning meaning{SymbolClass::Formation, -1, cell - run->first};
  meaning.formation = run->kind;
  return meaning;
}

// The special symbols stand for the plain ones in the special titles, and in
// the "NATO" style of titles of type 1.
bool ShowsSpecialSymbols(const PictureSheetLayout& sheet, const SymbolTitle& title) {
  return title.special || (sheet.style == kNatoStyle && title.type == kSiegeTitleType);
}

}  // namespace

namespace {

// Field works: where each zoom's sheets hold abatis, trenches, breastworks,
// archer stakes and the marks of a fort's outer sides, six cells a kind.
struct FieldWorkRun {
  // Like a formation run, six cells long, one for each side of the hex.
  int first;
  MarkerKind kind;
};

// Gives nothing when the cell is no field work, so that the caller can go on to the next layer.
std::optional<SymbolCellMeaning> FieldWorkCellOf(const PictureSheetLayout& sheet, int cell, bool special) {
  // Trenches start twelve cells after abatis, at 156 or 180; the six cells between the two are
  // left to the later layers.
  const int abatis = sheet.zoomPercent == 25 ? 144 : 168;
  std::vector<FieldWorkRun> runs = {{abatis, MarkerKind::Abatis}, {abatis + 12, MarkerKind::Trench}};
  // Cells 324-335 belong to an artillery run among the special symbols, so the "Block" sheets show
  // field works there only while the plain symbols are in use.
  if (sheet.style == kBlockStyle && sheet.zoomPercent != 25 && !special) {
    runs.push_back({324, MarkerKind::Breastwork});
    runs.push_back({330, MarkerKind::Stakes});
  }
  if (sheet.zoomPercent == 100) runs.push_back({624, MarkerKind::OuterSide});
  for (const FieldWorkRun& run : runs) {
    if (cell >= run.first && cell < run.first + 6) return SymbolCellMeaning{SymbolClass::Marker, -1, cell - run.first, run.kind};
  }
  return std::nullopt;
}

}  // namespace

// The order of the layers matters because their cells overlap. On the "Graphical" sheet of 100
// percent, cell 162 is a formation in travel mode; on the sheet of 50 percent the same cell goes
// on to the plain runs and is a ship. Sheets of another kind use the common numbering alone.
SymbolCellMeaning SymbolCellOf(const PictureSheetLayout& sheet, int cell, const SymbolTitle& title) {
  if (sheet.kind != PictureSheetKind::Symbols2D) return SymbolCellOf(cell);
  const SymbolCellMeaning formation = FormationCellOf(sheet, cell, title.type);
  if (formation.what == SymbolClass::Formation) return formation;
  if (const auto work = FieldWorkCellOf(sheet, cell, ShowsSpecialSymbols(sheet, title))) return *work;
  // Tested before the plain runs, because the artillery run from 300 also covers cells 306-311.
  if (sheet.style == kBlockStyle && cell >= kDismountedBlockCell && cell < kDismountedBlockCell + 6) {
    return {SymbolClass::Infantry, -1, cell - kDismountedBlockCell};
  }
  // With special symbols in force the plain runs are skipped, and cell 192 is cavalry from the
  // common table instead of infantry.
  if (!ShowsSpecialSymbols(sheet, title)) {
    for (const PlainRun& run : kPlainRuns) {
      if (cell >= run.first && cell < run.first + run.count) return {run.what, -1, cell - run.first};
    }
  }
  return SymbolCellOf(cell);
}

// Cells of the 3D sheets have their own numbering: a block of 24 cells for each nation from cell
// 24 on, with shared markers before and after the blocks.
SymbolCellMeaning Symbol3DCellOf(int cell) {
  auto marker = [](MarkerKind kind, int variant, int nation = -1) {
    return SymbolCellMeaning{SymbolClass::Marker, nation, variant, kind};
  };
  // The shared markers resume at 384, which leaves room for 15 nations; one more would hide the
  // abatis cells.
  if (cell >= 24 && cell < 24 * (kPictureNations + 1)) {
    // Cell 50 gives nation 1 and i = 2, the second flag of that nation.
    const int nation = cell / 24 - 1, i = cell % 24;
    if (i == 0) return marker(MarkerKind::Objective, 0, nation);
    if (i >= 1 && i <= 3) return marker(MarkerKind::Flag, i - 1, nation);
    // Each nation has one counter cell in 3D, shown as the last of the four 2D counters.
    if (i == 4) return SymbolCellMeaning{SymbolClass::Counter, nation, 3};
    if (i >= 12 && i <= 20) return marker(MarkerKind::Casualties, i - 12, nation);
    return marker(MarkerKind::Other, 0, nation);
  }
  if (cell >= 3 && cell <= 5) return marker(MarkerKind::Shade, cell - 3);
  if (cell >= 12 && cell <= 18) return marker(MarkerKind::Carnage, cell - 12);
  if (cell == 19) return marker(MarkerKind::SupplySource, 0);
  if (cell >= 384 && cell < 390) return marker(MarkerKind::Abatis, cell - 384);
  if (cell >= 396 && cell < 402) return marker(MarkerKind::Trench, cell - 396);
  if (cell >= 408 && cell < 414) return marker(MarkerKind::Ladder, cell - 408);
  if (cell >= 432 && cell < 456) return marker(MarkerKind::LeaderFlag, cell - 432);
  if (cell >= 456 && cell < 462) return marker(MarkerKind::Breastwork, cell - 456);
  if (cell >= 462 && cell < 468) return marker(MarkerKind::Stakes, cell - 462);
  // Passing -1 keeps the 2D meanings out: cell 390 is free here, but the 2D numbering would call
  // it artillery.
  return SymbolCellOf(cell < 3 ? cell : -1);  // 0-2 as in 2D; the rest numbered rings
}

// A 0 stands between groups and has no picture. ButtonCount skips it, so adding a 0 leaves the
// strips alone, while adding a command makes each standard strip one cell wider.
const std::vector<int>& StandardToolbarCommands() {
  static const std::vector<int> commands = {
      201, 910, 103, 301, 302, 0, 306, 307, 304, 305, 303, 0, 308, 309, 310, 312, 313, 0, 315, 314, 909,
      604, 601, 0, 501, 503, 502, 605, 720, 0, 607, 602, 603, 609, 606, 0, 401, 403, 405, 404, 402, 0,
      1501, 1502, 711, 722, 712, 0, 717, 713, 714, 718, 716, 0, 706, 704, 715, 705, 0, 701, 702, 724, 708,
      709, 710, 0, 802, 803, 808, 814, 805, 0, 813, 809, 812, 801, 806, 0, 811, 817, 1503, 1504, 1615};
  return commands;
}

namespace {

// Puts the head shared by all category toolbars before a category's own commands. The head has 31
// buttons, and commands repeated in it count each time, since every entry needs its own picture.
std::vector<int> WithCategoryHead(std::initializer_list<int> own) {
  std::vector<int> list = {1615, 1503, 1504, 1505, 722, 910, 103, 0,
                           1151, 1151, 1151, 1152, 1152, 1152, 1153, 1153, 1153,
                           1154, 1154, 1154, 1155, 1155, 1155, 1156, 1156, 1156, 0,
                           1612, 1611, 1610, 1609, 1613, 202, 0};
  list.insert(list.end(), own);
  return list;
}

}  // namespace

// Category 3 and unknown numbers get an empty list. It is static like the others, so the reference
// returned stays valid.
const std::vector<int>& CategoryToolbarCommands(int category) {
  static const std::vector<int> all = WithCategoryHead(
      {301, 302, 306, 307, 304, 305, 303, 308, 309, 310, 312, 313, 315, 314, 909, 604, 601, 501, 503, 502, 605,
       720, 607, 602, 603, 609, 606, 401, 403, 405, 404, 402, 1501, 1502, 711, 712, 717, 713, 714, 718, 716, 706,
       704, 715, 705, 701, 702, 724, 708, 709, 710, 802, 803, 808, 814, 805, 813, 809, 812, 801, 806, 811, 817});
  static const std::vector<int> unit =
      WithCategoryHead({301, 302, 306, 307, 304, 305, 303, 308, 309, 310, 312, 313, 315, 708, 709, 710});
  // Seven commands of its own and the 31 of the head make 38 buttons.
  static const std::vector<int> combat = WithCategoryHead({314, 909, 401, 403, 405, 404, 402});
  static const std::vector<int> report = WithCategoryHead({604, 601, 501, 503, 502, 605, 720, 607, 602, 603, 609, 606});
  static const std::vector<int> map = WithCategoryHead(
      {1501, 1502, 711, 712, 717, 713, 714, 718, 716, 706, 704, 715, 705, 701, 702, 724, 0});
  static const std::vector<int> highlight =
      WithCategoryHead({802, 803, 808, 814, 805, 813, 809, 812, 801, 806, 811, 817});
  static const std::vector<int> none;
  switch (category) {
    case 0: return all;
    case 1: return unit;
    case 2: return combat;
    case 4: return report;
    case 5: return map;
    case 6: return highlight;
    default: return none;
  }
}

// The name becomes part of the strip's file name, as in "Resources/ToolbarUnit20", so changing it
// here changes the picture looked up. A category with an empty name would share the name of the
// standard strip.
const char* ToolbarCategoryName(int category) {
  switch (category) {
    case 0: return "All";
    case 1: return "Unit";
    case 2: return "Combat";
    case 4: return "Report";
    case 5: return "Map";
    case 6: return "Highlight";
    default: return "";
  }
}

// Eight buttons, so its only strip is 8 * 20 = 160 pixels wide.
const std::vector<int>& SubmapToolbarCommands() {
  static const std::vector<int> commands = {1401, 0, 101, 102, 103, 0, 1501, 1502, 902, 0, 1201};
  return commands;
}

// Both lists hold the same 35 commands in a different order: 415 and 420 change places, and 908
// moves before 901. A command added to one list belongs in the other too, or the strips differ in
// length.
const std::vector<int>& EditorToolbarCommands(bool large) {
  static const std::vector<int> small = {1701, 0, 101, 102, 103, 0, 404, 403, 405, 406, 408, 407, 410, 411,
                                         412, 413, 414, 415, 420, 423, 0, 501, 502, 0, 1501, 1502, 901, 902,
                                         904, 905, 908, 912, 910, 915, 0, 1008, 1005, 1012, 1011, 0, 1401};
  static const std::vector<int> wide = {1701, 0, 101, 102, 103, 0, 404, 403, 405, 406, 408, 407, 410, 411,
                                        412, 413, 414, 420, 415, 423, 0, 501, 502, 0, 1501, 1502, 908, 901,
                                        902, 904, 905, 912, 910, 915, 0, 1008, 1005, 1012, 1011, 0, 1401};
  return large ? wide : small;
}

// Turns a sheet's style number back into its commands, the counterpart of the numbers that
// AddWindowPictures stores. The editor styles are tested first because the category test has no
// upper limit. Below the category styles, 1 is the submap and any other number the standard
// toolbar.
const std::vector<int>& ToolbarCommands(int style) {
  if (style == kEditorToolbarStyle || style == kEditorLargeToolbarStyle) {
    return EditorToolbarCommands(style == kEditorLargeToolbarStyle);
  }
  if (style >= kCategoryToolbarStyle) return CategoryToolbarCommands(style - kCategoryToolbarStyle);
  return style == 1 ? SubmapToolbarCommands() : StandardToolbarCommands();
}

namespace {

// Counts the pictures a strip needs; each comparison adds 1 for a command and 0 for a gap.
int ButtonCount(const std::vector<int>& commands) {
  int buttons = 0;
  for (int command : commands) buttons += command != 0;
  return buttons;
}

// Appends the sheets that are not map symbols or figures. Each entry gives the name, cell size,
// columns, rows, kind, style and percent. What the style means depends on the kind: the structure
// for forts, the command list for toolbars, the number in the name for cursors.
void AddWindowPictures(std::vector<PictureSheetLayout>& list) {
  // Forts: six structure sides, intact and destroyed, for the five zoom types.
  const std::array<std::pair<std::string, std::array<int, 3>>, 5> fortSizes = {{
      {"2D", {50, 16, 16}}, {"2D", {100, 32, 32}}, {"2D", {200, 64, 64}}, {"3D", {50, 68, 39}}, {"3D", {100, 136, 78}}}};
  for (int structure = 0; structure < 5; ++structure) {
    for (const auto& [prefix, size] : fortSizes) {
      // The first number of a size is the percent that ends the name, the other two are the cell's
      // width and height. Five structures in five sizes make 25 sheets.
      list.push_back({"Map/" + prefix + kFortNames[structure] + std::to_string(size[0]), size[1], size[2], 6, 2,
                      PictureSheetKind::Fort, structure, size[0]});
    }
  }
  for (int percent : {50, 100}) {
    const int s = percent == 100 ? 64 : 32;
    // Twelve columns are the twelve frames AnimateDraw plays. The seven rows are five artillery
    // impacts, then the one shared by other fire and melee, then the skirmishers'.
    list.push_back({"Map/3DExplosion" + std::to_string(percent), s, s, 12, 7, PictureSheetKind::Effect, 0, percent});
    // Eighteen rows are six directions for each of three groups of troops, in the order
    // AnimateDraw::FiringRow counts them.
    list.push_back({"Map/3DFiring" + std::to_string(percent), s, s, 12, 18, PictureSheetKind::Effect, 1, percent});
  }
  // The panel's pictures.
  list.push_back({"Info/Units", 96, 85, 10, 4, PictureSheetKind::UnitPictures, 0, 100});
  list.push_back({"Info/Leaders", 48, 60, 12, 4, PictureSheetKind::Leaders, 0, 100});
  list.push_back({"Info/Anon", 48, 60, 12, kPictureNations, PictureSheetKind::Anon, 0, 100});
  list.push_back({"Info/Unknown", 96, 85, 2, 1, PictureSheetKind::Unknown, 0, 100});
  // The panel's boxes and grounds: a docked panel is 196 px wide or 133 px high; boxes are 129 px high.
  list.push_back({"Info/Unitbox", 190, 129, 2, kPictureNations, PictureSheetKind::PanelBox, 0, 100});
  list.push_back({"Info/Leaderbox", 100, 129, 2, kPictureNations, PictureSheetKind::PanelBox, 1, 100});
  list.push_back({"Info/BlankboxH", 64, 133, 1, 1, PictureSheetKind::PanelTile, 0, 100});
  list.push_back({"Info/BlankboxV", 196, 64, 1, 1, PictureSheetKind::PanelTile, 0, 100});
  list.push_back({"Info/TerrainH", 120, 129, 1, 1, PictureSheetKind::PanelTile, 1, 100});
  // Tall enough for the hexside diagram's outer labels.
  list.push_back({"Info/TerrainV", 190, 112, 1, 1, PictureSheetKind::PanelTile, 1, 100});
  // The name plate and banner fit under the unit picture and inside a leader box.
  list.push_back({"Info/Unitname", 93, 18, 1, 1, PictureSheetKind::PanelTile, 2, 100});
  list.push_back({"Info/SideAArmy", 93, 16, 1, 1, PictureSheetKind::SideBanner, 0, 100});
  list.push_back({"Info/SideBArmy", 93, 16, 1, 1, PictureSheetKind::SideBanner, 1, 100});
  const char* directions[4] = {"Up", "Down", "Left", "Right"};
  const char* states[3] = {"U", "D", "X"};
  for (int d = 0; d < 4; ++d) {
    for (int state = 0; state < 3; ++state) {
      // Up and Down arrows are wide and flat, 96 x 16; Left and Right are 16 x 64.
      const bool vertical = d < 2;
      // The style packs direction and state into one number from 0 to 11: "ShiftRightX" is 3 * 3 +
      // 2 = 11.
      list.push_back({std::string("Info/Shift") + directions[d] + states[state], vertical ? 96 : 16, vertical ? 16 : 64,
                      1, 1, PictureSheetKind::PagingArrow, d * 3 + state, 100});
    }
  }
  // Screens.
  const char* scenes[5] = {"phasebox", "avictory", "bvictory", "draw", "cover"};
  const std::array<std::pair<int, int>, 5> sceneSizes = {{{266, 137}, {640, 400}, {640, 400}, {640, 400}, {800, 600}}};
  // The phase box is a sheet of tiles: six phase columns in two rows.
  list.push_back({"Screens/phasebox", 266, 137, 6, 2, PictureSheetKind::Scene, 0, 100});
  // Starts at 1 because the phase box, scene 0, has a grid of its own and is added above. The
  // index still matches both the name and the size table.
  for (int i = 1; i < 5; ++i) {
    list.push_back({std::string("Screens/") + scenes[i], sceneSizes[static_cast<size_t>(i)].first,
                    sceneSizes[static_cast<size_t>(i)].second, 1, 1, PictureSheetKind::Scene, i, 100});
  }
  // The toolbar strips, the organisation tree's images and the map cursors.
  const int buttons = ButtonCount(StandardToolbarCommands());
  // For toolbars the last field holds the button size in pixels, not a percent.
  for (int size : {20, 30, 40}) {
    list.push_back({"Resources/Toolbar" + std::to_string(size), size, size, buttons, 1, PictureSheetKind::Toolbar, 0, size});
  }
  for (int category : kToolbarCategories) {
    for (int size : {20, 30, 40}) {
      // The style is offset by kCategoryToolbarStyle so that ToolbarCommands finds the same list
      // again. The Unit strip has 47 buttons and is 940 pixels wide at size 20.
      list.push_back({std::string("Resources/Toolbar") + ToolbarCategoryName(category) + std::to_string(size), size,
                      size, ButtonCount(CategoryToolbarCommands(category)), 1, PictureSheetKind::Toolbar,
                      kCategoryToolbarStyle + category, size});
    }
  }
  list.push_back({"Resources/SubmapToolbar", 20, 20, ButtonCount(SubmapToolbarCommands()), 1,
                  PictureSheetKind::Toolbar, 1, 20});
  list.push_back({"Resources/EditorToolbar20", 20, 20, ButtonCount(EditorToolbarCommands(false)), 1,
                  PictureSheetKind::Toolbar, kEditorToolbarStyle, 20});
  // The 40 pixel strip must count and number its buttons by the large list, whose order differs
  // from that of the 20 pixel strip.
  list.push_back({"Resources/EditorToolbar40", 40, 40, ButtonCount(EditorToolbarCommands(true)), 1,
                  PictureSheetKind::Toolbar, kEditorLargeToolbarStyle, 40});
  list.push_back({kFortShapeSheet, kFortShapePictureSize, kFortShapePictureSize, kFortShapesPerKind, 5,
                  PictureSheetKind::FortShape, 0, 100});
  list.push_back({"Resources/Sides", 18, 18, 10 + kPictureNations, 1, PictureSheetKind::Sides, 0, 100});
  list.push_back({"Resources/Players", kPlayerMarkWidth, kPlayerMarkHeight, 1 + kPlayerMarks, 1,
                  PictureSheetKind::Players, 0, 100});
  // The cursor's number serves as both file name and style, giving six sheets of one picture each.
  for (int cursor = 7; cursor <= 12; ++cursor) {
    list.push_back({"Resources/Cursor" + std::to_string(cursor), 32, 32, 1, 1, PictureSheetKind::Cursor, cursor, 100});
  }
}

}  // namespace

// The lambda runs once, on the first call, and later calls return the same list. Name, grid and
// style are fixed here together, so a change to one cell layout has to be matched in the functions
// that read its cells.
const std::vector<PictureSheetLayout>& PictureSheets() {
  static const std::vector<PictureSheetLayout> sheets = [] {
    std::vector<PictureSheetLayout> list;
    const char styles[3] = {'a', 'b', 'c'};
    // The sheets of 25 and 50 percent share a 32 pixel cell; only that of 100 percent has 64. With
    // three styles each, this makes nine sheets.
    const std::array<std::pair<int, int>, 3> zooms2D = {{{25, 32}, {50, 32}, {100, 64}}};
    for (const auto& [percent, pitch] : zooms2D) {
      for (int style = 0; style < 3; ++style) {
        list.push_back({"Map/2DSymbols" + std::to_string(percent) + styles[style], pitch, pitch, kSymbolColumns,
                        kSymbolRows, PictureSheetKind::Symbols2D, style, percent});
      }
    }
    for (int percent : {50, 100}) {
      const int s = percent == 100 ? 64 : 32;
      const std::string zoom = std::to_string(percent);
      list.push_back({"Map/3DSymbols" + zoom, s, s, 12, 40, PictureSheetKind::Symbols3D, 0, percent});
      list.push_back({"Map/Units" + zoom, s, s, 10, 4, PictureSheetKind::UnitPictures, 0, percent});
      list.push_back({"Map/Leaders" + zoom, s, s, 12, 4, PictureSheetKind::Leaders, 0, percent});
      list.push_back({"Map/Anon" + zoom, s, s, 12, kPictureNations, PictureSheetKind::Anon, 0, percent});
      // The limit has to match the length of kFigure3DLayouts, and the letter follows from the
      // kind: 0 is 'a', 6 is 'g'.
      for (int kind = 0; kind < 7; ++kind) {
        const Figure3DLayout& f = kFigure3DLayouts[kind];
        // A divisor, not a factor: 1 keeps the full size and 2 halves it for the 50 percent
        // sheets. The grid stays the same, so a cell number means the same figure in both.
        const int scale = percent == 100 ? 1 : 2;
        const std::string letter(1, char('a' + kind));
        list.push_back({"Map/3DUnits" + zoom + letter, f.figureWidth / scale, f.figureHeight / scale, f.figuresPerRow,
                        f.figureRows, PictureSheetKind::Figures3D, kind, percent});
        list.push_back({"Map/3DBases" + zoom + letter, f.baseWidth / scale, f.baseHeight / scale, f.basesPerRow,
                        f.baseRows, PictureSheetKind::Bases3D, kind, percent});
      }
    }
    AddWindowPictures(list);
    return list;
  }();
  return sheets;
}
