#pragma once
// The layout of the unit picture sheets, read by the views, the art generator
// and the tests: each sheet's file name, cell size, grid, and what a cell of a
// unit-symbol sheet shows. Unlike the terrain sets each size is its own entry,
// since the sizes of these sheets do not follow one scale. No GUI library.

#include <string>
#include <vector>

// What a sheet holds.
enum class PictureSheetKind {
  Symbols2D,   // "2DSymbols<zoom><style>": counters, unit symbols and markers
  Symbols3D,   // "3DSymbols50"/"3DSymbols100": 24 cells per nation, markers
  Figures3D,   // "3DUnits<zoom><letter>": unit figures of one figure kind
  Bases3D,     // "3DBases<zoom><letter>": bases under the figures
  UnitPictures,  // "Units50"/"Units100": 10 pictures to a row
  Leaders,     // "Leaders50"/"Leaders100": leader portraits, 12 to a row
  Anon,        // "Anon50"/"Anon100": per-nation anonymous portraits, 12 to a row
  Fort,        // "2DWalls50" .. "3DTower2100": columns by structure side, row 1 destroyed
  Effect,      // "3DExplosion<zoom>" (style 0), "3DFiring<zoom>" (style 1): rows of 12 frames
  Unknown,     // "Info/Unknown": an unknown stack, left for side 0, right otherwise
  Scene,       // "Screens/": the phase box (style 0), victory of side A (1), of side B (2), draw (3), cover (4)
  Toolbar,     // "Resources/Toolbar<size>", "Resources/SubmapToolbar": one picture per button; style = the command list (ToolbarCommands)
  Sides,       // "Resources/Sides": item kinds 0-9, then one image per nation, on white
  Players,     // "Resources/Players": cell 0 blank, then a numbered mark per player position, on white
  Cursor,      // "Resources/Cursor<n>": cross hairs 7-9, with a circle 10-12 (style = n)
  PanelBox,    // "Info/Unitbox", "Info/Leaderbox": a row per nation, normal and selected (style 1 leader)
  PanelTile,   // "Info/Blankbox*", "Info/Terrain*", "Info/Unitname": panel grounds (style 0-2)
  SideBanner,  // "Info/SideAArmy", "Info/SideBArmy" (style = side)
  PagingArrow, // "Info/Shift<dir><state>": style = direction (0 up, 1 down, 2 left, 3 right) × 3 + state (U, D, X)
  FortShape,   // "Resources/FortShapes": the fort dialogs' shapes, a row per structure kind, a column per shape
};

struct PictureSheetLayout {
  std::string name;  // file name without extension, under the home folder (with its folder)
  int cellWidth, cellHeight;
  int columns, rows;
  PictureSheetKind kind;
  int style;  // Symbols2D: 0 "Graphical", 1 "NATO", 2 "Block"; Figures3D / Bases3D: kind 0-6
  int zoomPercent;  // 25, 50 or 100 as in the name (the 2D zoom types 0-2, the 3D types 3-4)
};

inline constexpr int kPictureNations = 15;  // nations with cells of their own
inline constexpr int kSymbolColumns = 12;
inline constexpr int kSymbolRows = 54;      // cells 0-647
inline constexpr int kCompassCell = 9;      // the map's compass rose
// The player marks of the multi-player dialog: positions 1 to 16 of a side's
// list, each in the cell of its number.
inline constexpr int kPlayerMarks = 16;
inline constexpr int kPlayerMarkWidth = 18, kPlayerMarkHeight = 12;

// Every picture sheet the generator paints besides the terrain.
const std::vector<PictureSheetLayout>& PictureSheets();

inline int SheetWidth(const PictureSheetLayout& sheet) { return sheet.cellWidth * sheet.columns; }
// The clear margin around the picture of a cell. The 2D 50 % symbol sheet
// keeps the 32-pixel grid of 2D 100 % for hexes half as wide: its pictures
// are drawn smaller, in the middle of their cells, so that a counter stays
// within its hex's neighbours. Other sheets fill their cells.
inline int PictureMargin(const PictureSheetLayout& sheet) {
  return sheet.kind == PictureSheetKind::Symbols2D && sheet.zoomPercent == 25 ? sheet.cellWidth * 3 / 32 : 0;
}
inline int SheetHeight(const PictureSheetLayout& sheet) { return sheet.cellHeight * sheet.rows; }

// What a cell of a 2D symbol sheet shows. Symbols are drawn on a clear ground
// (they go over the counter); counters and markers are opaque at their centre.
// Formation pictures go over a unit picture and keep clear of its middle.
// Sappers (pioneers and engineers) are foot with a sign of their own.
enum class SymbolClass { Marker, Counter, Infantry, Cavalry, Artillery, FourthClass, Leader, Wagon, Ship, Sapper, Formation };

// What a formation picture tells besides the facing: 2D 100 % tells travel
// mode from the rest (Formed), 2D 200 % each formation.
enum class FormationKind { Formed, Travel, Line, Extended, Shortened, Block };

// The markers of the symbol sheets that have a picture of their own.
enum class MarkerKind {
  Other,        // no picture asked for yet: a numbered ring
  UnitsHidden,  // 0: a hex with units while units are not shown
  Target,       // 1: the melee's defender, the last fire's target
  Trail,        // 2 + trail value: the undo trail
  SightBlock,   // 10: where the last line of sight was blocked
  FiredOn,      // 11
  Objective,    // 72 + nation
  Civilians, Block, Skirmisher, Routed, Uncrewed, SupplySource, Dismounted,  // 89-95
  ControlState,   // 138-141: the status bar's control indicator
  ColumnOfMarch,  // 142
  Ladder,         // 630 + side
  Breastwork,     // 636 + side
  Stakes,         // 642 + side
  // 2D field works on the cells the map asks for them:
  //   abatis 144 + i (2D 50 %) or 168 + i, trenches 156 + i or 180 + i;
  //   breastworks 324 + side and archer stakes 330 + side on the "Block" sheets;
  //   a fort's outer sides 624 + side at 2D 200 %.
  OuterSide,
  // 3D symbol sheet only:
  Shade,          // 3 night, 4 dawn, 5 dusk
  Carnage,        // 12-18: wreckage and the fallen
  Flag,           // 24 n + 25 line, + 26 cavalry, + 27 guard
  Casualties,     // 24 n + 36 .. 44, growing
  Abatis,         // 384 + i
  Trench,         // 396 + i
  LeaderFlag,     // 432 + level, 444 + level highlighted
};

struct SymbolCellMeaning {
  SymbolClass what;
  int nation;   // Counter, objective and per-nation leader cells; else -1
  int variant;  // Counter: 0 plain, 1 and 2 highlights, 3 unknown units;
                // unit symbols: facing 0-5, 6-11 in travel mode; -1 neither;
                // markers: the trail value, state, or side 0-5;
                // formation pictures: facing 0-5
  MarkerKind marker = MarkerKind::Other;
  FormationKind formation = FormationKind::Formed;
};

// What a cell shows in every style, zoom and title; where the plain and the
// special symbols share a cell, the special one.
SymbolCellMeaning SymbolCellOf(int cell);

// What the installed title decides of its symbol sheets.
struct SymbolTitle {
  int type;      // the title type
  bool special;  // a special title: its special symbols stand for the plain ones
};
// What a cell of one sheet shows for a title: the plain symbols by trait or
// the special ones by weapon letter, as the title shows them in the sheet's
// style. The "Graphical" sheets of 2D 100 % and 200 % hold the formation
// pictures drawn over unit pictures, on cells that the other styles give to
// symbols; at 2D 100 % the run from 336 serves titles of every type but 1,
// which have their own run from 528 and take 336-347 for gun symbols in
// their unit lists.
SymbolCellMeaning SymbolCellOf(const PictureSheetLayout& sheet, int cell, const SymbolTitle& title);
// The same for the 3D symbol sheets ("3DSymbols50", "3DSymbols100").
SymbolCellMeaning Symbol3DCellOf(int cell);

// 3D figure and base sheet sizes at 3D 100 % for kinds 0-6 (half at 50 %).
struct Figure3DLayout {
  int figureWidth, figureHeight, figuresPerRow, figureRows;
  int baseWidth, baseHeight, basesPerRow, baseRows;
};
extern const Figure3DLayout kFigure3DLayouts[7];

// The fort structures' sheet names, in the order wall, second wall, gate, tower, second tower.
inline constexpr const char* kFortNames[5] = {"Walls", "Walls2", "Gate", "Tower", "Tower2"};

// The toolbar's standard button list (command numbers, 0 a separator); the
// strip holds one picture per entry that is not a separator.
const std::vector<int>& StandardToolbarCommands();
// The submap editor's buttons in the same form; its strip ("Resources/
// SubmapToolbar", toolbar style 1) is painted on white.
const std::vector<int>& SubmapToolbarCommands();
// The game's category toolbars (categories 0 "All", 1 "Unit", 2 "Combat",
// 4 "Report", 5 "Map", 6 "Highlight"): a common head of 34 entries, then the
// category's own buttons. Each strip ("Resources/Toolbar<Name><size>",
// toolbar style kCategoryToolbarStyle + category) holds one picture per
// button. An unknown category has no list (empty).
inline constexpr int kCategoryToolbarStyle = 2;
inline constexpr int kToolbarCategories[6] = {0, 1, 2, 4, 5, 6};
const std::vector<int>& CategoryToolbarCommands(int category);
// "All", "Unit", ... by category; "" for an unknown one.
const char* ToolbarCategoryName(int category);
// The scenario editor's complete bars, small (20-pixel pictures) and large
// (40): their strips ("Resources/EditorToolbar20", "Resources/EditorToolbar40")
// are painted on white; the shorter bars take their pictures from them.
inline constexpr int kEditorToolbarStyle = 100;
inline constexpr int kEditorLargeToolbarStyle = 101;
const std::vector<int>& EditorToolbarCommands(bool large);
// The scenario editor's fort dialogs show their seven shapes (the last one
// "None") beside the radio buttons: one row of 40-pixel pictures per kind of
// structure, in the order wall, second wall, gate, tower, second tower.
inline constexpr const char* kFortShapeSheet = "Resources/FortShapes";
inline constexpr int kFortShapePictureSize = 40;
inline constexpr int kFortShapesPerKind = 7;
// The button list of a toolbar sheet's style: 0 the game's, 1 the submap
// editor's, kCategoryToolbarStyle + category a category bar's, the two
// editor styles the scenario editor's.
const std::vector<int>& ToolbarCommands(int style);
