/*
 * Supplies the editor's menu bar, shortcut keys and status texts from constant tables, and works
 * out which menu items to leave out. The command id ties the tables together: a menu row, a key
 * row and a string entry with the same id belong to one command. InstalledMenuConditions looks at
 * the installation and PrunedMenuItems turns its answer into ids to remove, without touching the
 * files or the tables itself. The tables are built during static initialisation, so the
 * initialisers of globals in other source files must not read them.
 */
#include "EditorResources.h"

#include <wx/accel.h>

#include <map>

#include "Base/Title.h"
#include "addons/Paths.h"

namespace cvedit {

namespace {

// These four helpers keep the menu table readable. Only an item carries a command id; the other
// kinds hold 0, and a popup is known by its text and its place among the rows.
MenuRow Popup(const char* text) { return {MenuRowKind::Popup, 0, text}; }
MenuRow Item(int id, const char* text) { return {MenuRowKind::Item, id, text}; }
MenuRow Separator() { return {MenuRowKind::Separator, 0, ""}; }
// Closes the innermost popup still open. Each Popup row needs its own End, or the rows after it
// would count as part of that popup.
MenuRow End() { return {MenuRowKind::End, 0, ""}; }

// The bar as a flat list in display order, nested by Popup and End; the top level itself has no
// End. The ids are more than labels, because handlers calculate with them: 301 to 305 less 301 is
// the season, 1001 to 1018 less 1001 is the highlight mode, and event tables take whole ranges
// such as 901 to 925. Renumbering an item therefore means changing its handler too, while moving a
// row is free: 913 and 914 stand under Info although DisplayMenu runs them with the View commands.
// Text after a tab is the shortcut shown to the user.
const std::vector<MenuRow> kMenu = {
    Popup("&File"),
    Item(101, "&New..."), Item(102, "&Open..."), Item(103, "&Save"), Item(104, "Save &As..."), Separator(),
    Item(105, "Write OB Id's to File..."), Item(106, "Write OB Back to File"), Item(108, "Filenames..."), Separator(), Item(107, "E&xit"),
    End(),
    Popup("&Scenario"),
    Item(201, "Header..."), Item(202, "Description..."),
    Popup("Conditions"),
    Item(301, "Normal"), Item(302, "Snow"), Item(303, "Frozen"), Item(304, "Autumn"), Item(305, "Arid"),
    End(),
    Item(203, "Restore Units\tY"), Separator(), Item(204, "Check Leaders"), Item(205, "Check AI"),
    End(),
    Popup("&View"),
    Item(901, "Units Off"), Item(902, "Unit Bases Off"), Item(903, "Unit Flags Off"), Item(904, "Leaders On Top"),
    Item(905, "Objectives"), Item(906, "Supply Sources"), Separator(),
    Item(907, "Reachable Hexes\tH"), Item(908, "Visible Hexes"), Item(909, "Command Range\tC"),
    Popup("Highlight"),
    Item(1008, "Fixed Units\tF"), Item(1012, "Low on or Out of Ammo, or Uncrewed\tA"),
    Item(1005, "Disordered Units\tD"), Item(1004, "Routed Units\tO"), Item(1013, "High Fatigued Units\tV"),
    Item(1015, "Extended Line Units\tE"), Item(1007, "Non-Full Strength Units\tS"), Item(1006, "Supply Wagons\tU"),
    Item(1011, "Organization\tQ"), Item(1018, "Units With Ladders"),
    End(),
    Separator(), Item(910, "Full Screen Map"), Item(911, "Map Labels\t`"), Item(912, "Map Contours"),
    Item(915, "Jump Dialog\tJ"), Item(916, "Division Colors\tZ"), Separator(),
    Item(917, "Map Elevations\t."), Item(918, "Map Coordinates\t,"), Item(919, "Map Combat Modifiers\t/"),
    Item(920, "Map Unit Strength\tTab"), Separator(),
    Item(921, "2D Extreme Zoom-out\t1"), Item(922, "2D Zoom-out View\t2"), Item(923, "2D Normal View\t3"),
    Item(924, "3D Zoom-Out View\t4"), Item(925, "3D Normal View\t5"),
    End(),
    Popup("&Commands"),
    Item(401, "To Top of Stack"), Item(402, "To Bottom of Stack"), Separator(),
    Item(403, "Turn Clockwise"), Item(404, "Turn Counterclockwise"), Item(405, "About Face"), Separator(),
    Item(406, "Change Column"), Item(428, "Change Column of March"), Item(407, "Change Block"),
    Item(408, "Change Skirmish/Squadron"), Item(409, "Change Extended Line"), Item(427, "Change Open Order"),
    Item(425, "Change Sapper"), Separator(),
    Item(410, "Increase Strength"), Item(411, "Decrease Strength"), Item(412, "Increase Fatigue"),
    Item(413, "Decrease Fatigue"), Item(419, "Increase Ammo"), Item(418, "Decrease Ammo"), Separator(),
    Item(414, "Toggle Disordered"), Item(415, "Toggle Rout"), Item(416, "Toggle Uncrewed"),
    Item(417, "Toggle Make Breastwork"), Item(420, "Toggle Fixed"), Item(421, "Toggle Has Boats"),
    Item(426, "Toggle Has Archer Stakes"), Item(429, "Toggle Has Ladders"), Separator(),
    Item(422, "Split Leader"), Item(423, "Remove From Map"), Item(424, "Display Unit Dialog"),
    End(),
    Popup("&Hexes"),
    Item(501, "Add/Remove Bridge"), Item(511, "Add/Remove Breastworks"), Item(512, "Add/Remove Archer Stakes"),
    Item(506, "Add/Remove Fort Wall"), Item(507, "Add/Remove More Fort Walls"), Item(508, "Add/Remove Fort Gate"),
    Item(509, "Add/Remove Fort Tower"), Item(510, "Add/Remove More Fort Towers"), Separator(),
    Item(502, "Add/Remove Objective"), Item(503, "Add/Remove Supply Source"),
    Item(504, "Add Abatis/Trenches (Alt+Right Button)"), Separator(), Item(505, "Shift Units on Map"),
    End(),
    Popup("&Info"),
    Item(701, "Strength..."), Item(702, "Objectives..."), Item(703, "Supply Sources..."), Item(704, "Locations..."),
    Separator(), Item(913, "Show Organization..."), Item(914, "Find Leader or Units..."),
    End(),
    Popup("&Units"),
    Item(601, "Scheduled"), Item(602, "Add Reinforcement"), Separator(), Item(603, "Add Release"),
    Item(604, "View/Delete Releases"), Separator(), Item(605, "Withdrawals"),
    End(),
    Popup("Sc&ripts"),
    Item(801, "View/Edit"), Item(802, "Side B Alternate Color"),
    End(),
    Popup("Se&ttings"),
    Item(1101, "Prompt for Scenario"), Item(1102, "Beep on Error"), Item(1103, "Blink Hot Spot"),
    Item(1104, "Smooth Scroll"), Item(1105, "Auto Scroll"), Item(1106, "Wheel Zoom"), Item(1107, "Hex Outlines"),
    Item(1108, "Confirm Unit Removals"), Item(1109, "Complete Toolbar"), Item(1110, "Alternative Labels"),
    Item(1114, "Night shading"), Separator(),
    Popup("Unit Symbols"),
    Item(1111, "Graphical"), Item(1112, "NATO"), Item(1113, "Block"),
    End(),
    Popup("Initial View"),
    Item(1201, "Last View"), Separator(), Item(1202, "2D Extreme Zoom-Out View"), Item(1203, "2D Zoom-Out View"),
    Item(1204, "2D Normal View"), Item(1205, "3D Zoom-Out View"), Item(1206, "3D Normal View"),
    End(),
    Popup("Info Display"),
    Item(1301, "Left"), Item(1302, "Right"), Item(1303, "Top"), Item(1304, "Bottom"),
    End(),
    Popup("Path Display"),
    Item(1350, "Infantry (March)"), Item(1351, "Infantry (Column)"), Item(1352, "Infantry (Line)"),
    Item(1353, "Infantry (Boat)"), Item(1354, "Cavalry"), Item(1355, "Artillery"), Item(1356, "Supply"),
    Item(1357, "Leader"), Item(1358, "Ship (Shallow)"), Separator(), Item(1359, "Legacy"), Item(1360, "A*Star"),
    End(),
    Separator(), Item(40005, "Clear Settings..."),
    End(),
    Popup("&Help"),
    Item(1401, "General Help (F1)"), Item(1402, "Parameter Data (F2)"), Separator(),
    Item(1403, "About Corvane Scenario Editor..."),
    End(),
};

// All keys are plain ones without Ctrl, Alt or Shift, and each row names the command id that is
// sent. A row needs no menu item: R sends 1503, and the number pad keys 1, 2, 3, 7, 8 and 9 send
// 1601 to 1606, none of which is in the menu. Tab for command 920 has no row because
// DisplayMenu::OnMapKey catches it on the map view. Where a key is also shown in a menu text, both
// places must be changed together.
const std::vector<AccelRow> kAccel = {
    {wxACCEL_NORMAL, 'Y', 203},       {wxACCEL_NORMAL, 'H', 907},       {wxACCEL_NORMAL, 'C', 909},
    {wxACCEL_NORMAL, '`', 911},       {wxACCEL_NORMAL, 'J', 915},       {wxACCEL_NORMAL, '.', 917},
    {wxACCEL_NORMAL, ',', 918},       {wxACCEL_NORMAL, '/', 919},       
    {wxACCEL_NORMAL, '1', 921},       {wxACCEL_NORMAL, '2', 922},       {wxACCEL_NORMAL, '3', 923},
    {wxACCEL_NORMAL, '4', 924},       {wxACCEL_NORMAL, '5', 925},       {wxACCEL_NORMAL, 'F', 1008},
    {wxACCEL_NORMAL, 'A', 1012},      {wxACCEL_NORMAL, 'D', 1005},      {wxACCEL_NORMAL, 'O', 1004},
    {wxACCEL_NORMAL, 'V', 1013},      {wxACCEL_NORMAL, 'E', 1015},      {wxACCEL_NORMAL, 'S', 1007},
    {wxACCEL_NORMAL, 'U', 1006},      {wxACCEL_NORMAL, 'Q', 1011},      {wxACCEL_NORMAL, 'R', 1503},
    {wxACCEL_NORMAL, WXK_F1, 1401},   {wxACCEL_NORMAL, WXK_F2, 1402},   {wxACCEL_NORMAL, WXK_NUMPAD1, 1601},
    {wxACCEL_NORMAL, WXK_NUMPAD2, 1602}, {wxACCEL_NORMAL, WXK_NUMPAD3, 1603}, {wxACCEL_NORMAL, WXK_NUMPAD7, 1604},
    {wxACCEL_NORMAL, WXK_NUMPAD8, 1605}, {wxACCEL_NORMAL, WXK_NUMPAD9, 1606}, {wxACCEL_NORMAL, WXK_HOME, 1607},
    {wxACCEL_NORMAL, WXK_END, 1608},     {wxACCEL_NORMAL, WXK_SPACE, 1702},
};

// Each entry has two parts, split at the line feed: the status-bar prompt, then the short tool
// tip. EditorPrompt and EditorToolTip cut at the first line feed, so a prompt cannot itself
// contain one. Not every command has an entry; the unit commands from 401 on have none and give
// empty texts. Entries can also exist without a menu item, as 1501, 1502 and 1701 do.
const std::map<int, const char*> kStrings = {
    {101, "Start new scenario\nNew"},
    {102, "Open existing scenario\nOpen"},
    {103, "Save current scenario\nSave"},
    {104, "Save current scenario under different name\nSave As"},
    {105, "Write Order of Battle Id numbers to specified file\nWrite OB Ids"},
    {106, "Write updated Order of Battle back to same file\nWrite OB"},
    {107, "Exit program\nExit"},
    {108, "View scenario map, oob, and pdt filenames\nFilenames"},
    {201, "Edit scenario header information\nHeader"},
    {202, "Edit scenario description\nDescription"},
    {203, "Restore all units to full strength (Y)\nRestore Units"},
    {204, "Check for duplicate or dangling leaders in scenario\nCheck Leaders"},
    {205, "Check for units without AI orders in scenario\nCheck AI"},
    {301, "Establish normal conditions\nNormal"},
    {302, "Establish snow conditions\nSnow"},
    {303, "Establish frozen conditions\nFrozen"},
    {304, "Establish autumn conditions\nAutumn"},
    {305, "Establish arid conditions\nArid"},
    {501, "Add or remove bridge from current hot spot hex\nAdd/Remove Bridge"},
    {502, "Add or remove objective in current hot spot hex\nAdd/Remove Objective"},
    {503, "Add or remove supply source in current hot spot hex\nAdd/Remove Supply Source"},
    {504, "Add or remove abatis/trenches in current hex\nAdd Abatis/Trenches"},
    {505, "Shift unit position on map\nShift Units on Map"},
    {506, "Add or remove Fort Wall from current hot spot hex\nAdd/Remove Fort Wall"},
    {507, "Add or remove Fort Wall from current hot spot hex\nAdd/Remove More Fort Walls"},
    {508, "Add or remove Fort Gate from current hot spot hex\nAdd/Remove Fort Gate"},
    {509, "Add or remove Fort Tower from current hot spot hex\nAdd/Remove Fort Tower"},
    {510, "Add or remove Fort Tower from current hot spot hex\nAdd/Remove More Fort Towers"},
    {511, "Add or remove breastworks in current hot spot hex\nAdd/Remove Breastworks"},
    {512, "Add or remove archer stakes in current hot spot hex\nAdd/Remove Archer Stakes"},
    {601, "Display scheduled reinforcements\nScheduled"},
    {602, "Add reinforcement using selected units\nAdd Reinforcement"},
    {603, "Add release to current scenario\nAdd Release"},
    {604, "View/delete releases in current scenario\nReleases"},
    {801, "View current scripts\nScripts"},
    {802, "View Side B scripts in an alternate color\nAlternate Color"},
    {1401, "Open the editor's manual\nHelp"},
    {1501, "Increase magnification of map\nZoom-In"},
    {1502, "Decrease magnification of map\nZoom-Out"},
    {1701, "Switch between placing and moving units\nPlace/Move"},
};

// Only gives the folder test a name of its own; it relies on FileExists answering true for a
// directory as well.
bool FolderExists(const std::string& path) { return FileExists(path); }

}  // namespace

// The same table is handed out on every call, unpruned; the caller applies PrunedMenuItems while
// it builds the bar.
const std::vector<MenuRow>& EditorMenuRows() { return kMenu; }
const std::vector<AccelRow>& EditorAccelRows() { return kAccel; }

const char* EditorString(int id) {
  const auto found = kStrings.find(id);
  // Never null, so callers can build a std::string from it directly. The pointer leads to a string
  // literal and stays valid for the whole run.
  return found == kStrings.end() ? "" : found->second;
}

std::string EditorPrompt(int id) {
  const std::string entry = EditorString(id);
  // Id 101 gives "Start new scenario". Without a line feed find returns npos, and substr then
  // takes the whole entry, so an unknown id gives an empty prompt.
  return entry.substr(0, entry.find('\n'));
}

std::string EditorToolTip(int id) {
  const std::string entry = EditorString(id);
  const std::size_t feed = entry.find('\n');
  // The +1 steps over the line feed, so id 101 gives "New". The npos case has to be caught first:
  // npos + 1 wraps to 0 and would return the whole prompt as the tool tip.
  return feed == std::string::npos ? std::string() : entry.substr(feed + 1);
}

// Works only from the conditions passed in, so the result can be had for any title without its
// installation. The defaults of MenuConditions prune just the items tied to title type 1, because
// their titleType is 0.
std::set<int> PrunedMenuItems(const MenuConditions& conditions) {
  std::set<int> pruned;
  // The 3D views appear in two places, as commands in the View menu and as choices under "Initial
  // View"; both pairs must go together.
  if (!conditions.has3DSymbols) pruned.insert({924, 925, 1205, 1206});
  // Starts at 1 because normal conditions, item 301, are always offered; seasonFolders[0] plays no
  // part here. A missing folder for season 3 removes item 304, Autumn.
  for (int season = 1; season <= 4; ++season) {
    if (!conditions.seasonFolders[season]) pruned.insert(301 + season);
  }
  // The sapper, ladder and fort commands, which are offered for title type 1 alone.
  if (conditions.titleType != 1) pruned.insert({425, 429, 506, 507, 508, 509, 510});
  // Two menus are concerned: the toggle for a unit (426) and the stakes in a hex (512).
  if (!conditions.archerStakes) pruned.insert({426, 512});
  return pruned;
}

MenuConditions InstalledMenuConditions() {
  MenuConditions conditions;
  // Either picture format is enough to offer the 3D views.
  conditions.has3DSymbols = FileExists("Map/3DSymbols100.bmp") || FileExists("Map/3DSymbols100.png");
  // The order must follow the condition items: index 1 is Snow and item 302, index 4 is Arid and
  // item 305. Swapping two names would prune the wrong season.
  const char* seasons[5] = {"Map", "Map/Snow", "Map/Frozen", "Map/Autumn", "Map/Arid"};
  for (int season = 0; season < 5; ++season) conditions.seasonFolders[season] = FolderExists(seasons[season]);
  conditions.titleType = TitleType();
  conditions.archerStakes = TitleHasArcherStakes();
  return conditions;
}

}  // namespace cvedit
