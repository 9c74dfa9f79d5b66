// HexInfo: the boxes of the stack. A unit box shows the unit's picture, its
// names, its statistics and up to four status words; a leader box the
// portrait, the command letter and the position words; the detail variants
// the unit's weapon and ranks or the leader's ratings; the unknown box stands
// for a stack the viewer knows only as unknown units.

#include <algorithm>
#include <string>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Changes/UnitKinds.h"
#include "Units/OrderOfBattle/ItemTexts.h"
#include "Units/Parameters/FatigueRules.h"
#include "Units/Parameters/ParameterData.h"
#include "view/Draw.h"
#include "view/FormatText.h"
#include "view/HexInfo.h"
#include "view/UnitHighlight.h"

namespace {

namespace C = PanelColour;

// Cells are found by number, left to right and then down. Picture 23 with 10 cells per row is
// column 3, row 2, so its corner is at 288, 170. The unknown box uses the same cell size for its
// two pictures.
constexpr int kPictureWidth = 96;
constexpr int kPictureHeight = 85;
constexpr int kPicturesPerRow = 10;
constexpr int kPortraitWidth = 48;
constexpr int kPortraitHeight = 60;
// The leader portraits and the anonymous portraits are both laid out 12 to a row. For the
// anonymous sheet this also means that row n belongs to nation n.
constexpr int kPortraitsPerRow = 12;
constexpr int kSymbolSize = 32;
constexpr int kSymbolsPerRow = 12;
// The step is smaller than the line height, so the rectangles of neighbouring statistics lines
// overlap by 4 px. Changing one value without the other changes that overlap.
constexpr int kLineStep = 14;
constexpr int kLineHeight = 18;
constexpr int kStatusRows = 4;

// The organisation levels' letters and the words of the detail box, by level
// 0 (army) to 4 (brigade); the second row at the company scale.
constexpr const char* kLevelLetters[2][5] = {{"A", "W", "C", "D", "B"}, {"A", "W", "D", "Br", "Bt"}};
// Indexed by the same scale row and level as the letters above, so both tables must keep the same
// order and size.
constexpr const char* kCommandWords[2][5] = {
    {"Command: Army", "Command: Wing", "Command: Corps", "Command: Division", "Command: Brigade"},
    {"Command: Army", "Command: Wing", "Command: Division", "Command: Brigade", "Command: Battalion"}};

// The letter `value` places before G; ratings outside 0 to 6 show the
// nearest letter, never a character that is no rating.
char RatingLetter(int value) { return static_cast<char>('G' - std::clamp(value, 0, 6)); }

// G for 0 up to A for 6, one "+" for each point above.
std::string QualityLetters(int quality) {
  // The clamp in RatingLetter keeps the letter at A for higher values, and the surplus becomes
  // plus signs: 5 gives "B", 6 gives "A", 8 gives "A++". A negative quality gives "G".
  std::string letters(1, RatingLetter(quality));
  if (quality > 6) letters.append(static_cast<size_t>(quality - 6), '+');
  return letters;
}

// The strength of a unit under fog of war: the leading digit and an X for
// each further digit, or only X where the unit hides in cover.
std::string RoundedStrength(int strength, bool hiddenInCover, const char* noun) {
  // Small strengths show no digit even in the open, so 7 becomes "X".
  if (strength <= 9) return FormatText("X %s", noun);
  if (hiddenInCover) {
    if (strength <= 99) return FormatText("XX %s", noun);
    if (strength <= 999) return FormatText("XXX %s", noun);
    return FormatText("XXXX %s", noun);
  }
  // Integer division drops the lower digits: 437 becomes "4XX" in the open and "XXX" in cover.
  // From 1000 up the whole thousands are kept, so 12345 reads "12XXX".
  if (strength <= 99) return FormatText("%dX %s", strength / 10, noun);
  if (strength <= 999) return FormatText("%dXX %s", strength / 100, noun);
  return FormatText("%dXXX %s", strength / 1000, noun);
}

XCColour FatigueColour(int fatigue) {
  // Zero is settled before the level is looked up, so white means no fatigue at all, while the
  // lowest level with some fatigue is already green. The clamp keeps the index inside the three
  // colours.
  if (fatigue == 0) return C::White;
  static constexpr XCColour kLevels[3] = {C::Green, C::Yellow, C::Amber};
  return kLevels[std::clamp(FatigueLevel(fatigue), 0, 2)];
}

using unit_kinds::IsLeader;
using unit_kinds::IsSupply;

struct StatusWord {
  std::string text;
  XCColour colour;
};

}  // namespace

// A unit without an item has no nation to test and counts as not fogged. The question is put for
// the unit's own side, not for the side whose turn it is.
bool HexInfo::IsUnderFog(const MapUnit& unit) const {
  return unit.item && game->HasFogOfWar(NationSide(unit.item->nation));
}

// Narrower than fog: a fogged unit that some nation is capturing, meaning the result is not -1, is
// not hidden. Callers use this test for the name, the movement and the setting-up word, and the
// plain fog test for most other details.
bool HexInfo::IsHidden(const MapUnit& unit) const {
  return IsUnderFog(unit) && game->CapturingNation(hex.column, hex.row, unit) == -1;
}

// --- Parts every box shares ---

void HexInfo::DrawBoxFrame(const MapUnit& unit, bool selected, bool leader) {
  // The frame sheets hold one row per nation, with the selected variant to the right of the normal
  // one. Nation 2 selected therefore starts at unitBoxWidth, 258. A missing item or a negative
  // nation falls back to row 0 instead of reading above the sheet.
  const int nation = unit.item ? std::max(unit.item->nation, 0) : 0;
  // With the panel at the left or right, a leader gets the unit frame first and the leader frame
  // on top of it, so the order of the two blocks matters. In a horizontal panel the leader frame
  // stands alone.
  if (!leader || !IsHorizontal()) {
    Cell(Unitbox, selected ? unitBoxWidth : 0, kBoxHeight * nation, unitBoxWidth, kBoxHeight, xCursor, yCursor);
  }
  if (leader) {
    Cell(Leaderbox, selected ? leaderBoxWidth : 0, kBoxHeight * nation, leaderBoxWidth, kBoxHeight, xCursor,
         yCursor);
  }
}

// Draws two plates, one below the other: the name plate and under it the army plate. The army is
// chosen by the side of the hex, asked with the unit's on-wall flag, and not by the unit's nation.
// Both use the size of the name plate, so the three pictures have to match.
void HexInfo::DrawNamePlate(const MapUnit& unit, int x, int y) {
  const XCSheet* plate = Image(Unitname);
  if (!plate) return;
  Cell(Unitname, 0, 0, plate->Width(), plate->Height(), x + 2, y + 84);
  const bool sideA = game->GetHexSide(hex.column, hex.row, unit.Has2(UnitFlags2::OnWall)) == 0;
  Cell(sideA ? SideAArmy : SideBArmy, 0, 0, plate->Width(), plate->Height(), x + 2, y + 84 + plate->Height());
}

void HexInfo::DrawUnitSymbol(const MapUnit& unit, int x, int y) {
  if (!symbolSheet) return;
  // The sheet has runs of six cells, one per facing, and the cap keeps a larger index from running
  // into the next run.
  const int f = std::min(unit.facing.BitIndex(), 5);
  int cell = 156 + f;
  // The first match wins, so the order is a ranking: a ship keeps its symbol whatever its
  // formation flags say. Skirmishers have a single cell without facing, and while everything is
  // shown they fall through to the formation tests instead.
  if (unit.IsShip()) cell = 162 + f;
  else if (unit.Has(UnitFlags::SkirmisherPart) && !view->showAll) cell = 137;
  else if (unit.IsInTravelMode()) cell = 162 + f;
  else if (unit.Has2(UnitFlags2::MinorOperations)) cell = 156 + f;
  else if (unit.Has(UnitFlags::InBlock)) cell = 174 + f;
  else if (unit.Has(UnitFlags::ExtendedLine) || unit.Has2(UnitFlags2::OpenOrder)) cell = 144 + f;
  else if (game->IsLineShortened(unit)) cell = 150 + f;
  // A unit in plain line with facing 2 gets cell 158, which is column 2, row 13, so the corner is
  // at 64, 416. The test below leaves the symbol out when the loaded sheet is too small to hold
  // that cell.
  const int sx = (cell % kSymbolsPerRow) * kSymbolSize, sy = (cell / kSymbolsPerRow) * kSymbolSize;
  if (sx + kSymbolSize <= symbolSheet->Width() && sy + kSymbolSize <= symbolSheet->Height()) {
    backBuffer->CopyCell(*symbolSheet, sx, sy, kSymbolSize, kSymbolSize, x, y);
  }
}

void HexInfo::DrawBoxNames(const MapUnit& unit, int x, int y) {
  const int plateWidth = std::max(SheetWidthOf(Unitname), 1), plateHeight = SheetHeightOf(Unitname);
  XCRect rect{x + 2, y + 84 + 2, x + 2 + plateWidth, y + 84 + 2 + plateHeight};
  const bool highlighted =
      view->highlightMode == kHighlightOrganisation && view->HighlightOf(unit, hex.column, hex.row) != 0;
  const XCColour colour = highlighted ? C::Gold : C::White;
  const int side = NationSide(unit.item->nation);
  // A hidden unit still shows its name when its hex lies in an enemy zone of control. Otherwise
  // the return also leaves out the organisation and the words below it, which would give the unit
  // away.
  if (IsHidden(unit) && !game->IsInEnemyZoc(hex.column, hex.row, side)) {
    Text("Unknown", rect, colour, PanelFont::Names, PanelTextStyle::Shadow, Align::Centre);
    return;
  }
  Text(unit.Name().c_str(), rect, colour, PanelFont::Names, PanelTextStyle::Shadow, Align::Centre);
  const Item* organisation = unit.Organisation();
  // A unit that is its own organisation would repeat its name on the second plate. The return ends
  // the whole method, so such a unit gets no third line either.
  if (!organisation || organisation == unit.item) return;
  rect = {rect.left, rect.top + plateHeight, rect.right, rect.bottom + plateHeight};
  const XCColour orgColour = IsLeader(unit) && !unit.IsCommandLeader() ? C::Gold : C::White;
  Text(organisation->name.c_str(), rect, orgColour, PanelFont::Names, PanelTextStyle::Shadow, Align::Centre);
  // A unit named because of the zone of control or a capture may still be under fog, so its
  // detachment, mount and mixing stay out.
  if (IsUnderFog(unit)) return;
  std::vector<std::string> words;
  if (unit.Has(UnitFlags::Detached)) words.push_back("Detached");
  if (IsLeader(unit)) words.push_back(unit.Has(UnitFlags::TravelFormation) ? "Mounted" : "Dismounted");
  if (game->IsMixedWithOtherOrg(unit, hex.column, hex.row)) words.push_back("Mixed");
  if (words.empty()) return;
  // The words share one line with slashes between them, for example "Detached/Mixed".
  std::string joined = words.front();
  for (size_t i = 1; i < words.size(); ++i) joined += "/" + words[i];
  rect = {rect.left, rect.top + 13, rect.right, rect.bottom + 13};
  Text(joined, rect, C::White, PanelFont::Names, PanelTextStyle::Shadow, Align::Centre);
}

// Draws at the current line offset but does not move it. The caller adds kLineStep afterwards, and
// a second line without that step lands on top of the first.
void HexInfo::StatisticsLine(const std::string& text, int x, int y, XCColour colour) {
  const int top = y + 6 + lineOffset;
  Text(text, {x + 102, top, x + unitBoxWidth, top + kLineHeight}, colour, PanelFont::Statistics);
}

// --- The normal unit box ---

void HexInfo::DrawUnitBox(const MapUnit& unit, bool selected) {
  // The cursor is read once and left as it was; moving on to the next box is not done here. The
  // frame comes first because the rest is drawn over it, and the status words come last because
  // their rows lie on the unit's picture.
  const int x = xCursor, y = yCursor;
  DrawBoxFrame(unit, selected, false);
  const int n = std::max(unit.item->picture, 0);
  Cell(Units, kPictureWidth * (n % kPicturesPerRow), kPictureHeight * (n / kPicturesPerRow), kPictureWidth,
       kPictureHeight, x + 3, y + 3);
  DrawNamePlate(unit, x, y);
  DrawUnitSymbol(unit, x + 95, y + 98);
  DrawBoxNames(unit, x, y);
  DrawUnitStatistics(unit, x, y);
  DrawStatusWords(unit, x, y);
}

// The calls share lineOffset, so their order is the order of the lines on screen, and each step
// must leave the offset ready for the next. Supply units have no quality line, and their later
// lines move up by 14 px. The formation word ignores the offset and stands at a fixed place.
void HexInfo::DrawUnitStatistics(const MapUnit& unit, int x, int y) {
  lineOffset = 0;
  DrawStrengthLines(unit, x, y);
  if (!IsSupply(unit)) DrawQualityLine(unit, x, y);
  DrawPhaseLine(unit, x, y);
  DrawFatigueLine(unit, x, y);
  DrawTypeLines(unit, x, y);
  DrawFormationWord(unit, x, y);
}

void HexInfo::DrawStrengthLines(const MapUnit& unit, int x, int y) {
  const Item& item = *unit.item;
  const int s = unit.strength;
  const bool fog = IsUnderFog(unit);
  XCColour colour = C::White;
  std::string first;
  if (fog) {
    // The noun is asked for with a count of 0, so its form cannot depend on the true strength.
    const char* noun = UnitCountNoun(item, 0);
    // Unlimbered guns show their exact number even under fog; limbered guns and guns in column of
    // march are rounded like other units.
    const bool unlimbered = item.IsArtillery() && !unit.Has(UnitFlags::TravelFormation) &&
                            !unit.Has2(UnitFlags2::ColumnOfMarch);
    if (unlimbered) {
      first = FormatText("%d %s", s, noun);
    } else {
      const bool hiddenInCover = game->IsCoverTerrain(hex.column, hex.row) &&
                                 !game->IsVisibleToSide(hex.column, hex.row, NationSide(item.nation), 3);
      first = RoundedStrength(s, hiddenInCover, noun);
    }
  } else {
    first = FormatText("%d %s", s, UnitCountNoun(item, s));
    // Skirmisher parts and detached squadrons hold a share of the item's full strength, so being
    // below it is no sign of loss and does not turn the line gold.
    const bool part = unit.Has(UnitFlags::SkirmisherPart) || unit.Has(UnitFlags::DetachedSquadron);
    if (s < item.Strength() && !part) colour = C::Gold;
  }
  StatisticsLine(first, x, y, colour);
  lineOffset += kLineStep;
  // A part shows its kind in place of the percentage. For a whole unit the colour carries over
  // from the line above and the percentage is cut down: 437 of 500 gives 87. An item with strength
  // 0 shows 0 instead of dividing by zero.
  if (unit.Has(UnitFlags::SkirmisherPart)) StatisticsLine("Skirmisher", x, y, C::Gold);
  else if (unit.Has(UnitFlags::DetachedSquadron)) StatisticsLine("Squadron", x, y, C::Gold);
  else if (fog) StatisticsLine("Strength ?", x, y, colour);
  else StatisticsLine(FormatText("Strength %d%%", item.Strength() != 0 ? s * 100 / item.Strength() : 0), x, y, colour);
  lineOffset += kLineStep;
}

void HexInfo::DrawQualityLine(const MapUnit& unit, int x, int y) {
  if (IsUnderFog(unit)) {
    StatisticsLine("Quality ?", x, y, C::White);
  } else {
    const std::string letters = QualityLetters(unit.Quality());
    // A ship's rate follows the letter directly: quality 5 and rate 3 read "Quality B3".
    const std::string text = unit.IsShip() ? FormatText("Quality %s%d", letters.c_str(), unit.item->ShipRate())
                                           : "Quality " + letters;
    // The letter shown is the unit's own quality. Gold tells that the effective value in this hex
    // is lower, without showing that value.
    const bool lowered = game->EffectiveQuality(unit, hex.column, hex.row, false) < unit.Quality();
    StatisticsLine(text, x, y, lowered ? C::Gold : C::White);
    if (unit.HasQualityBonus()) {
      // The bonus is written further right on the same line, so the offset is not advanced between
      // the two texts.
      const int top = y + 6 + lineOffset;
      Text(FormatText("+%d", game->parameters->Value(IntParameter::FanaticismValue)),
           {x + 164, top, x + 182, top + kLineHeight}, C::Gold, PanelFont::Statistics);
    }
  }
  lineOffset += kLineStep;
}

void HexInfo::DrawPhaseLine(const MapUnit& unit, int x, int y) {
  // Units of the side that is not on turn are treated as in the movement phase, so their line
  // shows movement whatever the current phase is.
  const bool ownSide = NationSide(unit.item->nation) == game->side;
  const int phase = ownSide ? game->phase : MovementPhase;
  if (phase == DefensiveFirePhase || phase == OffensiveFirePhase) {
    if (unit.Has(UnitFlags::HasFired)) StatisticsLine("Has Fired", x, y, C::Gold);
    else StatisticsLine(game->CheckFiringUnit(unit, hex.column, hex.row, false) ? "Can Fire" : "Cannot Fire", x, y, C::White);
  } else if (phase == MeleePhase) {
    if (unit.Has(UnitFlags::CommittedToMelee)) StatisticsLine("Attacking", x, y, C::Gold);
    else if (unit.Has(UnitFlags::HasMeleed)) StatisticsLine("Has Meleed", x, y, C::Gold);
    else if (game->CheckAttackingUnit(unit)) {
      // The plus marks a unit that may attack and could fire as well.
      StatisticsLine(game->CanUnitFire(unit, -1, -1) ? "Can Melee+" : "Can Melee", x, y, C::White);
    } else {
      StatisticsLine("Cannot Melee", x, y, C::White);
    }
  } else {
    const bool movesAfterFiring = unit.item->HasFlag(kMoveAfterFiring);
    const bool fired = unit.Has(UnitFlags::HasFired);
    // The order decides which fact is told when several hold. A finished melee is shown even for a
    // hidden unit, while the hidden test must come before the later branches, which would reveal a
    // planned attack, firing or the movement left.
    if (unit.Has(UnitFlags::HasMeleed)) StatisticsLine("Has Meleed", x, y, C::Gold);
    else if (IsHidden(unit)) StatisticsLine("Movement ?", x, y, C::White);
    else if (unit.Has(UnitFlags::CommittedToMelee)) StatisticsLine("Attacking", x, y, C::Gold);
    else if (fired && !movesAfterFiring) StatisticsLine("Has Fired", x, y, C::Gold);
    else {
      const int allowance = game->parameters->MovementAllowance(unit, false);
      // Spending more than the allowance shows as 0, not as a negative number. With an allowance
      // of 12 and 5 spent the line is "Movement 7" in gold; gold means that something has been
      // spent.
      const int left = std::max(allowance - unit.movementSpent, 0);
      const XCColour colour = left < allowance ? C::Gold : C::White;
      std::string text = FormatText("Movement %d", left);
      // One form is chosen, so a unit afloat shows "B" even if it also has a ladder ready or has
      // fired. The last form is reached by units that may move after firing, since the others were
      // caught above.
      if (unit.Has(UnitFlags::Afloat)) text = FormatText("Movement %dB", left);
      else if (unit.Has2(UnitFlags2::LadderReady)) text = FormatText("Movement %dL", left);
      else if (fired) text = FormatText("Has Fired (%d)", left);
      StatisticsLine(text, x, y, colour);
    }
  }
  lineOffset += kLineStep;
}

void HexInfo::DrawFatigueLine(const MapUnit& unit, int x, int y) {
  // The question mark is drawn in plain white because the fatigue colour would betray the level.
  if (IsUnderFog(unit)) {
    StatisticsLine("Fatigue ?", x, y, C::White);
  } else {
    // A fresh unit is never worn out, whatever the table's maximum.
    const bool atMaximum = unit.fatigue > 0 && unit.fatigue == game->parameters->Value(IntParameter::MaxFatigue);
    StatisticsLine(atMaximum ? "Max Fatigue" : FormatText("Fatigue %d", unit.fatigue), x, y,
                   FatigueColour(unit.fatigue));
  }
  lineOffset += kLineStep;
}

void HexInfo::DrawTypeLines(const MapUnit& unit, int x, int y) {
  const Item& item = *unit.item;
  const int side = NationSide(item.nation);
  const bool fog = IsUnderFog(unit);
  // A fogged unit tells its type when the visibility test with 3 succeeds; otherwise no line is
  // drawn and the offset stays put.
  if (unit.IsShip() || (fog && !game->IsVisibleToSide(hex.column, hex.row, side, 3))) return;
  // The guard's plus is attached to the subtype or to "Can Deploy", but not to the sapper word.
  const std::string plus = item.IsGuard() ? "+" : "";
  std::string word = UnitSubTypeText(item);
  if (!word.empty()) {
    StatisticsLine(word + plus, x, y, C::Gold);
    lineOffset += kLineStep;
  } else if (item.IsSapper()) {
    StatisticsLine(TitleType() == 1 ? "Sapper" : "Pioneer", x, y, C::Gold);
    lineOffset += kLineStep;
  } else if (!fog && item.UnitClass() == kInfantry && !unit.Has(UnitFlags::SkirmisherPart)) {
    if (game->CheckSkirmisherChange(unit)) StatisticsLine("Can Deploy" + plus, x, y, C::Gold);
    // Infantry keeps this line free even when it cannot deploy, so a stakes or ladder line below
    // stays at the same height as the answer changes.
    lineOffset += kLineStep;
  }
  // Stakes and ladders are kept back under fog even when the type above was shown.
  if (fog) return;
  if (unit.Has2(UnitFlags2::MayUseStakes)) StatisticsLine("Has Stakes", x, y, C::Gold);
  else if (unit.Has2(UnitFlags2::LadderReady)) StatisticsLine("Has Ladder", x, y, C::Gold);
}

// Works in two passes: the formation flags choose a general word, then ships, cavalry, emplaced
// guns and artillery may replace it with their own. The colour from the first pass stays,
// whichever word wins.
void HexInfo::DrawFormationWord(const MapUnit& unit, int x, int y) {
  const Item& item = *unit.item;
  const bool fog = IsUnderFog(unit);
  XCColour colour = C::White;
  std::string word;
  if (unit.Has(UnitFlags::SkirmisherPart)) {
    word = "Skirmish";
    const int limit = game->parameters->Value(IntParameter::MaxStacking);
    // An eighth of the stacking limit is the mark for the skirmishers of the whole hex: with a
    // limit of 1000 the word turns gold from 126 up. Under fog it stays white, since gold would
    // tell something about the strength.
    if (!fog && game->HexSkirmisherStrength(hex.column, hex.row) > limit / 8) colour = C::Gold;
  } else if (unit.Has2(UnitFlags2::MinorOperations)) word = " Mining ";
  else if (unit.Has(UnitFlags::TravelFormation)) word = "Column";
  else if (unit.Has2(UnitFlags2::ColumnOfMarch)) word = unit.Has2(UnitFlags2::MarchFollowingHalf) ? "March" : "MARCH";
  else if (unit.Has(UnitFlags::ExtendedLine)) word = unit.Has2(UnitFlags2::OpenOrder) ? "Extend.+OO" : "Extended";
  else if (unit.Has(UnitFlags::InBlock)) word = "Block";
  else if (unit.Has2(UnitFlags2::OpenOrder)) word = "Open Order";
  else if (fog) word = "Line";
  else if (game->IsLineShortened(unit)) word = "Shortened";
  else word = "Line";
  // Cavalry and artillery in column of march match neither of their own words and keep the general
  // march word from the first pass.
  const bool column = unit.Has(UnitFlags::TravelFormation);
  const bool march = unit.Has2(UnitFlags2::ColumnOfMarch);
  if (unit.IsShip()) {
    word = game->IsShallowShip(unit) ? "Shallow" : "Ship";
  } else if (item.UnitClass() == kCavalry) {
    if (column) word = "Mounted";
    else if (unit.Has2(UnitFlags2::OpenOrder)) word = "Open Order";
    else if (!march) word = "  DISMOUNTED  ";
  } else if (item.IsEmplaced()) {
    word = "Emplaced";
  } else if (item.IsArtillery()) {
    if (column) word = "Limbered";
    else if (!march) word = "Unlimbered";
  }
  Text(word, {x + 120, y + 106, x + unitBoxWidth, y + 124}, colour, PanelFont::Statistics);
}

void HexInfo::DrawStatusWords(const MapUnit& unit, int x, int y) {
  const bool fog = IsUnderFog(unit);
  const bool ship = unit.IsShip();
  // The order of adding is also the order of importance, because four rows are drawn. A mining
  // unit on a wall that is captured and isolated collects five words, and " ISOLATED " is the one
  // lost.
  std::vector<StatusWord> words;
  if (unit.Has(UnitFlags::Routed)) words.push_back({ship ? " DISABLED " : " ROUTED ", C::Red});
  else if (unit.Has(UnitFlags::Disordered)) words.push_back({ship ? " DAMAGED " : " DISORDERED ", C::Red});
  else if (unit.Has(UnitFlags::Repairing)) words.push_back({" REPAIRING ", C::Orange});
  else if (unit.Has2(UnitFlags2::MinorOperations)) {
    words.push_back({" Mining ", C::Black});
    words.push_back({unit.miningDirection.Name(), C::Black});
  }
  if (unit.Has2(UnitFlags2::InSiegeTower)) words.push_back({" IN TOWER ", C::Black});
  else if (unit.Has2(UnitFlags2::OnWall)) words.push_back({" ON WALL ", C::Black});
  else if (unit.Has2(UnitFlags2::OnLadder)) words.push_back({"ON LADDER", C::Black});
  else if (unit.Has2(UnitFlags2::SiegeTowerOccupied)) words.push_back({" OCCUPIED ", C::Black});
  else if (unit.Has(UnitFlags::BuildingBreastworks)) words.push_back({" BREASTWORKS ", C::Orange});
  else if (unit.Has2(UnitFlags2::UsingStakes)) words.push_back({" STAKES ", C::Orange});
  if (unit.Has(UnitFlags::Charging)) {
    const char* word = " CHARGING ";
    // With a charge excess the unit may go on if it has movement left and open ground ahead;
    // failing either, the charge counts as done. Without an excess, a melee already fought also
    // ends it, and otherwise the unit is still charging.
    if (game->ChargeExcess(unit) != 0) {
      const bool movementLeft = game->parameters->MovementAllowance(unit, false) > unit.movementSpent;
      word = movementLeft && game->IsOpenGroundAhead(hex.column, hex.row, unit.facing) ? " CAN CONTINUE " : " CHARGED ";
    } else if (unit.Has(UnitFlags::HasMeleed)) {
      word = " CHARGED ";
    }
    words.push_back({word, C::Orange});
  }
  // Capture takes the place of the uncrewed word, so the two never use up two rows.
  if (game->CapturingNation(hex.column, hex.row, unit) != -1) words.push_back({" CAPTURED ", C::Orange});
  else if (unit.Has(UnitFlags::Uncrewed)) words.push_back({" UNCREWED ", C::Orange});
  // A unit setting up shows that instead of its ammunition state. The hidden test is used here, so
  // a captured unit under fog still shows it, while the ammunition words need a unit free of fog.
  if (unit.counter != 0 && !IsHidden(unit)) words.push_back({" SETTING UP ", C::Orange});
  else if (!fog && unit.Has(UnitFlags::OutOfAmmunition)) words.push_back({" NO AMMO ", C::Orange});
  else if (!fog && unit.Has(UnitFlags::LowOnAmmunition)) words.push_back({" LOW AMMO ", C::Orange});
  if (unit.Has(UnitFlags::Fixed) && !fog) words.push_back({" FIXED ", C::Orange});
  if (unit.Has(UnitFlags::Isolated)) words.push_back({" ISOLATED ", C::Red});
  if (unit.item->IsDragoon() && !unit.IsInTravelMode()) words.push_back({"  DISMOUNTED  ", C::Black});
  // Four rows: the words after the fourth have no room and are left out.
  static constexpr int kRowTops[kStatusRows] = {25, 41, 57, 9};
  const int width = SheetWidthOf(Unitname);
  const PanelTextStyle style = view->alternativeLabels ? PanelTextStyle::Outline : PanelTextStyle::OutlineOnWhite;
  // The words fill the rows at 25, 41 and 57 px, and a fourth goes above them at 9, so the first
  // three keep their places when it appears.
  for (size_t i = 0; i < words.size() && i < kStatusRows; ++i) {
    const int top = y + kRowTops[i];
    Text(words[i].text, {x + 4, top, x + 4 + width, top + 20}, words[i].colour, PanelFont::Statistics, style,
         Align::Centre);
  }
}

// --- The normal leader box ---

void HexInfo::DrawLeaderBox(const MapUnit& unit, bool selected) {
  const int x = xCursor, y = yCursor;
  DrawBoxFrame(unit, selected, true);
  DrawNamePlate(unit, x, y);
  DrawUnitSymbol(unit, x + 80, y + 60);
  DrawPortrait(unit, x, y);
  DrawBoxNames(unit, x, y);
  DrawCommandLetter(unit, x, y);
}

void HexInfo::DrawPortrait(const MapUnit& unit, int x, int y) {
  const int nation = std::max(unit.item->nation, 0);
  const int picture = std::max(unit.item->picture, 0);
  Picture sheet = Leaders;
  int cell = picture;
  // Column 0 of each nation's row is the face for an unidentified leader, so placeholders use
  // columns 1 to 11. Nation 2 with picture 25 gives 24 + 3 + 1 = 28, which is column 4, row 2. The
  // remainder keeps a large picture number inside the nation's row.
  if (unit.Has(UnitFlags::PlaceholderLeader)) {
    sheet = Anon;
    cell = kPortraitsPerRow * nation + picture % 11 + 1;
  } else if (IsUnderFog(unit) && !game->IsInEnemyZoc(hex.column, hex.row, NationSide(unit.item->nation))) {
    sheet = Anon;
    cell = kPortraitsPerRow * nation;
  }
  // The portrait is centred across the leader box, and its middle stands a third of the way down:
  // 43 - 30 puts its top at y + 13.
  Cell(sheet, kPortraitWidth * (cell % kPortraitsPerRow), kPortraitHeight * (cell / kPortraitsPerRow), kPortraitWidth,
       kPortraitHeight, x + leaderBoxWidth / 2 - 24, y + kBoxHeight / 3 - 30);
}

void HexInfo::DrawCommandLetter(const MapUnit& unit, int x, int y) {
  // Fog leaves out the position and fixed words too, not just the command letter.
  if (IsUnderFog(unit)) return;
  const int scale = game->scale != 0 ? 1 : 0;
  if (unit.IsCommandLeader()) {
    // The -1 for a missing organisation fails the range test below, which also keeps organisation
    // kinds outside 0 to 4 from reading past the letter table.
    const int level = unit.Organisation() ? unit.Organisation()->Kind() : -1;
    if (level >= 0 && level <= 4) {
      Text(kLevelLetters[scale][level], {x + 5, y + 70, x + 25, y + 90},
           unit.Has(UnitFlags::Disordered) ? C::Gold : C::White, PanelFont::Statistics);
    }
  }
  const PanelTextStyle style = view->alternativeLabels ? PanelTextStyle::Outline : PanelTextStyle::OutlineOnWhite;
  const int width = SheetWidthOf(Unitname);
  int row = 0;
  const char* position = unit.Has2(UnitFlags2::OnWall)         ? " ON WALL "
                         : unit.Has2(UnitFlags2::InSiegeTower) ? " IN TOWER "
                         : unit.Has2(UnitFlags2::OnLadder)     ? "ON LADDER"
                                                               : nullptr;
  if (position) {
    Text(position, {x + 3, y + 25, x + 3 + width, y + 45}, C::Black, PanelFont::Statistics, style, Align::Centre);
    ++row;
  }
  if (unit.Has(UnitFlags::Fixed)) {
    // "FIXED" takes the first row at y + 25, or y + 41 when a position word already stands there.
    const int top = y + 25 + 16 * row;
    Text(" FIXED ", {x + 3, top, x + 3 + width, top + 20}, C::Orange, PanelFont::Statistics, style, Align::Centre);
  }
}

// --- Detail variants ---

void HexInfo::DrawDetailBackground(int x, int y) {
  const int height = SheetHeightOf(Unitname);
  // Without the name plate's height the loop below would never advance and never end.
  if (height <= 0) return;
  // Plates are tiled downwards while three plate heights still fit above the bottom edge. With a
  // plate 13 px high the tops run from y + 2 to y + 80.
  for (int top = y + 2; top + 3 * height < y + kBoxHeight; top += height) {
    Cell(Unitname, 0, 0, SheetWidthOf(Unitname), height, x + 2, top);
  }
}

void HexInfo::DrawDetailNames(const MapUnit& unit, int x, int y) {
  const int width = SheetWidthOf(Unitname), height = SheetHeightOf(Unitname);
  XCRect rect{x + 3, y + 4, x + 3 + width, y + 4 + height};
  Text(unit.Name().c_str(), rect, C::White, PanelFont::Names, PanelTextStyle::Shadow, Align::Centre);
  // Climbs from the unit's organisation through its parents, one plate row per level, and ends at
  // the top of the order of battle, at the unit's own item or where the room runs out. The highest
  // levels are therefore the first to be cut.
  for (const Item* organisation = unit.Organisation(); organisation && organisation != unit.item;
       organisation = organisation->parent) {
    rect = {rect.left, rect.top + height, rect.right, rect.bottom + height};
    if (rect.top + 3 * height >= y + kBoxHeight) break;
    Text(organisation->name.c_str(), rect, C::White, PanelFont::Names, PanelTextStyle::Shadow, Align::Centre);
  }
}

void HexInfo::DrawDetailUnitBox(const MapUnit& unit, bool selected) {
  const int x = xCursor, y = yCursor;
  const Item& item = *unit.item;
  DrawBoxFrame(unit, selected, false);
  DrawDetailBackground(x, y);
  std::vector<std::string> lines{UnitClassText(item)};
  if (item.HasFlag(kNoLine)) {
    lines.push_back("No Line");
  } else if (item.UnitClass() == kInfantry) {
    // While travelling, the line the unit would form is named; otherwise the depth it stands in
    // now. The depth tests are tried in turn, and three ranks is what remains when none holds.
    if (unit.IsInTravelMode()) {
      lines.push_back(item.IsTwoRankLine() ? "2-Rank Line" : item.IsFourRankLine() ? "4-Rank Line" : "3-Rank Line");
    } else if (game->IsTwoRanksDeep(unit)) lines.push_back("Ranks 2");
    else if (game->IsStrengthOverTraitLimit(unit)) lines.push_back("Ranks 4");
    else if (game->IsSixRanksDeep(unit)) lines.push_back("Ranks 6");
    else if (game->IsEightRanksDeep(unit)) lines.push_back("Ranks 8");
    else lines.push_back("Ranks 3");
  }
  int frontPercent = 0;
  // The call also fills frontPercent. A percentage of 0 adds no front line, and "Masked" appears
  // when the share is 0 as well although the unit could fire.
  const double share = game->UnitFrontShare(unit, hex.column, hex.row, frontPercent);
  if (frontPercent != 0) lines.push_back(FormatText("Front %d%%", frontPercent));
  else if (share == 0 && game->CanUnitFire(unit, -1, -1)) lines.push_back("Masked");
  if (const Weapon* weapon = item.GetWeapon()) {
    lines.push_back(weapon->name.c_str());
    const int range = game->MaxRangeHexes(game->CurrentLoad(unit));
    if (range != 0) lines.push_back(FormatText((weapon->flags & 0x1) ? "Range %d (I)" : "Range %d", range));
  }
  if (item.IsSapper()) lines.push_back("Can Sapper");
  if (item.Armor() != 0) lines.push_back(FormatText("Armor %d", item.Armor()));
  if (item.MeleeValue() != 0) lines.push_back(FormatText("Melee %d", item.MeleeValue()));
  if (item.HasFlag(kCanBlock) && !item.IsSapper() && !unit.Has(UnitFlags::SkirmisherPart)) lines.push_back("Can Block");
  if (item.HasFlag(kAssaultPenalty)) lines.push_back("Assault Pen");
  lines.push_back(FormatText("Victory %d", item.VictoryPoints()));
  // This box does not go through DrawUnitStatistics, so it has to reset the shared offset itself;
  // otherwise it would start where the previous box ended.
  lineOffset = 0;
  for (const std::string& line : lines) {
    StatisticsLine(line, x, y, C::White);
    lineOffset += kLineStep;
  }
  const int side = NationSide(item.nation);
  if (!game->HasFogOfWar(side)) {
    const int threat = game->ThreatValue(unit, hex.column, hex.row, side);
    // These units get no failure percentages even when a threat value exists for their hex.
    const bool checked = !IsLeader(unit) && !item.IsArtillery() && !IsSupply(unit) && !unit.Has(UnitFlags::Charging);
    if (threat > 0 && checked) {
      Text(FormatText("Formation Fail %d%%", threat), {x + 6, y + 84, x + leaderBoxWidth, y + 102}, C::White,
           PanelFont::Details);
      // The movement check has half the threat, rounded down: 25 shows 12, and a threat of 1 would
      // give 0, so the line is left out.
      if ((game->optionalRules & 0x80000) != 0 && threat / 2 > 0) {
        Text(FormatText("Move Threat Fail %d%%", threat / 2), {x + 6, y + 95, x + leaderBoxWidth, y + 113}, C::White,
             PanelFont::Details);
      }
    }
  }
  // The names go last, over the tiled plates drawn at the start.
  DrawDetailNames(unit, x, y);
}

void HexInfo::DrawDetailLeaderBox(const MapUnit& unit, bool selected) {
  const int x = xCursor, y = yCursor;
  DrawBoxFrame(unit, selected, true);
  DrawDetailBackground(x, y);
  DrawDetailNames(unit, x, y);
  const int scale = game->scale != 0 ? 1 : 0;
  std::vector<std::string> lines;
  const int level = unit.Organisation() ? unit.Organisation()->Kind() : -1;
  lines.push_back(unit.IsCommandLeader() && level >= 0 && level <= 4 ? kCommandWords[scale][level] : "Command: None");
  // For leaders the strength field holds the rating. The base is 1 for a placeholder, and the
  // second letter appears when the current rating differs from it: 4 with a base of 2 reads
  // "Rating C [E]".
  const int base = unit.Has(UnitFlags::PlaceholderLeader) ? 1 : unit.item->Strength();
  lines.push_back(unit.strength == base ? FormatText("Rating %c", RatingLetter(unit.strength))
                                        : FormatText("Rating %c [%c]", RatingLetter(unit.strength), RatingLetter(base)));
  lines.push_back(FormatText("Leadership %c", RatingLetter(unit.Quality())));
  if (unit.Has(UnitFlags::HasMeleed)) {
    lines.push_back("Has Meleed");
  } else {
    const int left = std::max(game->parameters->MovementAllowance(unit, false) - unit.movementSpent, 0);
    lines.push_back(FormatText(unit.Has(UnitFlags::Afloat) ? "Movement %dB" : "Movement %d", left));
  }
  // Details are set closer than the statistics, 11 px apart, and do not use the shared line
  // offset.
  int top = y + 82;
  for (const std::string& line : lines) {
    Text(line, {x + 6, top, x + leaderBoxWidth, top + 18}, C::White, PanelFont::Details);
    top += 11;
  }
}

// --- The unknown box ---

void HexInfo::DrawUnknownBox() {
  const int x = xCursor, y = yCursor;
  // A hex that yields a negative nation uses the first frame row. The frame is the unselected one,
  // as this box stands for the whole stack and not for a row that can be marked.
  const int nation = std::max(game->GetTopUnitNation(hex.column, hex.row), 0);
  Cell(Unitbox, 0, kBoxHeight * nation, unitBoxWidth, kBoxHeight, x, y);
  const bool sideA = game->GetHexSide(hex.column, hex.row, false) == 0;
  Cell(Unknown, sideA ? 0 : kPictureWidth, 0, kPictureWidth, kPictureHeight, x + 3, y + 3);
  // The first unit supplies its on-wall flag for choosing the army plate; its name is not drawn.
  // An empty stack gets no plates.
  if (const auto* first = game->UnitsAt(hex.column, hex.row).first) DrawNamePlate(first->value, x, y);
  const int width = SheetWidthOf(Unitname), height = SheetHeightOf(Unitname);
  Text("Unknown", {x + 3, y + 86, x + 3 + width, y + 86 + height}, C::White, PanelFont::Names, PanelTextStyle::Shadow,
       Align::Centre);
  Text("Unknown", {x + 102, y + 6, x + unitBoxWidth, y + 24}, C::White, PanelFont::Statistics);
  // This box moves the cursor itself, across in a horizontal panel and down otherwise, unlike the
  // unit and leader boxes above, which leave it unchanged. Advancing it again after the call would
  // leave a gap.
  if (IsHorizontal()) xCursor += unitBoxWidth;
  else yCursor += unitBoxHeight;
}
