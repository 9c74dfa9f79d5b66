// HexInfo: the terrain box. Its text is a grid of two columns (labels left,
// values right) telling what the hex is, how high it lies, whose ammunition
// and objective it holds and what makes it hard going; in detail mode a
// diagram of the hex with the features of its six sides takes its place.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Ai/Control/Control.h"
#include "Base/Title.h"
#include "Units/Parameters/ParameterData.h"
#include "addons/Paths.h"
#include "view/Draw.h"
#include "view/FormatText.h"
#include "view/HexInfo.h"

namespace C = PanelColour;

// The items of the terrain text in order: item i stands on line i / 2, even
// items are labels and odd ones values.
struct TerrainLines {
  // Both methods advance next by two, so it stays even; that is why parity tells label from value
  // and index / 2 gives the line. Either item of a line may be missing, since drawing goes by
  // index and not by position in the vector.
  struct Item {
    int index;
    std::string text;
    XCColour colour;
  };
  std::vector<Item> items;
  int next = 0;  // the next free label index

  // An empty value adds no item, but the line still uses up both indices. A gold label keeps a
  // white value unless valueColour is passed too.
  void Line(std::string label, XCColour labelColour, std::string value = "", XCColour valueColour = C::White) {
    items.push_back({next, std::move(label), labelColour});
    if (!value.empty()) items.push_back({next + 1, std::move(value), valueColour});
    next += 2;
  }
  // A value alone, in the value column of a new line.
  void ValueLine(std::string value, XCColour colour) {
    items.push_back({next + 1, std::move(value), colour});
    next += 2;
  }
};

namespace {

constexpr int kColumnLeft = 8;
// Offsets from the left edge of the box. Labels and values share the whole span from 8 to 111 and
// differ only in alignment.
constexpr int kColumnRight = 111;
constexpr int kTextTop = 12;
// A side name this long goes to a line of its own.
constexpr size_t kLongSideName = 11;

// Clockwise from the top. The offset tables in DrawHexsideDiagram are indexed by position in this
// array, so their order must match it.
constexpr uint32_t kSides[6] = {DirectionSet::Up,   DirectionSet::UpRight,  DirectionSet::DownRight,
                                DirectionSet::Down, DirectionSet::DownLeft, DirectionSet::UpLeft};

// "Up Down-Left": the names of the single sides of a set, after a blank each
// but the first.
std::string SideNames(DirectionSet sides) {
  std::string names;
  for (uint32_t side : kSides) {
    if ((sides.value & side) == 0) continue;
    if (!names.empty()) names += " ";
    names += DirectionSet(side).Name();
  }
  return names;
}

struct StrengthBar {
  const char* text;
  XCColour colour;
  int reach[2];  // hexes at scale 0 and 1
};

// The bar of a strength v of at most m.
StrengthBar BarOf(int v, int m) {
  // Zero or less is caught before the division. Each limit belongs to the weaker class: 100 of 400
  // is 0.25 and gives "---|", 101 gives "--||". Weaker elements can be read from farther off,
  // while the two strongest classes share one reach.
  if (v <= 0) return {"----", XCRgb(255, 0, 0), {50, 100}};
  const double r = static_cast<double>(v) / m;
  if (r <= 0.25) return {"---|", C::Gold, {10, 20}};
  if (r <= 0.5) return {"--||", XCRgb(200, 206, 41), {5, 10}};
  if (r <= 0.75) return {"-|||", XCRgb(235, 235, 0), {2, 5}};
  return {"||||", XCRgb(0, 235, 0), {2, 5}};
}

}  // namespace

void HexInfo::AddFortLines(TerrainLines& lines) {
  const int c = hex.column, r = hex.row;
  struct Element {
    const FortStructureGrid* grid;
    const char* label;
    int maximum;
    bool tower;
    bool second;
  };
  // The order is a priority: the search stops at the first grid with a side set in this hex, so a
  // tower hides a gate and a gate hides a wall.
  const Element elements[5] = {{&game->fortTowers, "Fort Tower", 400, true, false},
                               {&game->fortTowers2, "Fort Tower", 400, true, true},
                               {&game->fortGates, "Fort Gate", 250, false, false},
                               {&game->fortWalls, "Fort Wall", 300, false, false},
                               {&game->fortWalls2, "Fort Wall", 300, false, true}};
  const Element* element = nullptr;
  for (const Element& e : elements) {
    if (e.grid->Contains(c, r) && e.grid->At(c, r).sides.value != DirectionSet::None) {
      element = &e;
      break;
    }
  }
  if (!element) return;
  const FortRecord& record = element->grid->At(c, r);
  const int strength = record.strength;
  bool lost = false;
  const int slot = game->FortIndexOfHex(c, r, lost);
  const int fortSide = slot > 0 && slot <= kFortSlotCount ? game->forts[static_cast<size_t>(slot - 1)].ownerSide : -1;
  const int mover = game->side;
  const int holder = game->GetHexSide(c, r, false);
  const bool noFog = !game->HasFogOfWar(0) && !game->HasFogOfWar(1);
  // Without fog of war on either side, or with showAll, the number is shown. Otherwise, if the
  // mover has fog, the fort must belong to the other side; if not, it must be the mover's or stand
  // in a hex the mover holds.
  const bool exact = noFog || view->showAll || (game->HasFogOfWar(mover) && fortSide == OtherSide(mover)) ||
                     (!game->HasFogOfWar(mover) && (fortSide == mover || holder == mover));
  const XCColour labelColour = strength == 0 ? C::Gold : C::White;
  if (exact) {
    lines.Line(element->label, labelColour, FormatText("%d", strength));
  } else {
    const StrengthBar bar = BarOf(strength, element->maximum);
    const int searcher = fortSide >= 0 ? OtherSide(fortSide) : mover;
    const int distance = game->NearestSpottedDistance(c, r, searcher, 100);
    const int reach = bar.reach[game->scale == 1 ? 1 : 0];
    if (distance > 0 && distance <= reach) lines.Line(element->label, labelColour, bar.text, bar.colour);
    else lines.Line(element->label, labelColour, "??");
  }
  const bool faces = element->tower ? (element->second ? game->Tower2FacesTowards(c, r, -1, -1)
                                                       : game->TowerFacesTowards(c, r, -1, -1))
                                    : record.facing.value != DirectionSet::None;
  if (view->showAll) {
    if (record.facing.value == DirectionSet::None) lines.Line("No Interior", C::Gold);
    else lines.Line("Interior " + SideNames(record.facing), C::White);
  } else if (element->tower && exact && faces) {
    lines.Line("Interior Access", C::White);
  }
}

// Collects the lines first and draws them in one loop at the end, so the order of the blocks is
// the order on screen and a skipped block leaves no gap.
void HexInfo::DrawTerrainText(const XCRect& area) {
  const int c = hex.column, r = hex.row;
  const ParameterData& parameters = *game->parameters;
  TerrainLines lines;
  if (game->GetSpotState(c, r) == 1) lines.Line("Spotted", C::Gold);
  AddFortLines(lines);

  const int holder = game->GetHexSide(c, r, false);
  const bool noFog = !game->HasFogOfWar(0) && !game->HasFogOfWar(1);
  if (game->BridgeCarries(c, r, 0)) {
    const int strength = std::as_const(game->bridges).At(c, r).strength;
    // The strength is also known when the holder has no fog; the test holder >= 0 keeps the -1 of
    // an unheld hex out of HasFogOfWar. Failing that, a side without fog suffices if the zone of
    // control test for its opponent passes.
    bool exact = noFog || (holder >= 0 && !game->HasFogOfWar(holder));
    for (int side : {0, 1}) exact = exact || (!game->HasFogOfWar(side) && game->IsInEnemyZoc(c, r, OtherSide(side)));
    lines.Line("Bridge", strength == 0 ? C::Gold : C::White, exact ? FormatText("%d", strength) : "??");
  } else if (game->IsWater(c, r) && game->season == 2) {
    lines.Line("Ice", C::White, FormatText("%d%%", parameters.TerrainValue(TerrainTable::CombatModifiers, TerrainClear)));
  } else if (!game->HasAnyFortWall(c, r) && !game->HasAnyFortTower(c, r) && !game->HasFortGate(c, r)) {
    // A hex with a wall, tower or gate is skipped here because AddFortLines names it. A bridge or
    // ice line can still follow a fort line.
    lines.Line(game->TerrainLabelAt(c, r), C::White,
               FormatText("%d%%", parameters.TerrainValue(TerrainTable::CombatModifiers, game->Terrain(c, r))));
  }
  lines.Line("Elevation", C::White, FormatText("%d%s", game->Height(c, r), HeightUnitText().c_str()));

  const int nation = game->HasUnits(c, r) ? game->GetTopUnitNation(c, r) : -1;
  if (nation >= 0 && nation < kMaxNations) {
    const bool fog = game->HasFogOfWar(NationSide(nation));
    lines.Line("Ammo", C::White, fog ? "?" : FormatText("%d", game->artilleryAmmo[static_cast<size_t>(nation)]));
    if (view->showAll) {
      Forces::PerNation mapGuns{}, mapBatteries{}, laterGuns{}, laterBatteries{};
      game->CountMapGuns(mapGuns, mapBatteries);
      game->CountReinforcementGuns(laterGuns, laterBatteries);
      const auto n = static_cast<size_t>(nation);
      lines.Line("Pieces", C::White, FormatText("%d/%d", mapGuns[n], laterGuns[n]));
      // The extra line appears when either count differs: 12/0 pieces in 2/0 batteries shows it,
      // 3/2 pieces in 3/2 batteries does not.
      if (mapGuns[n] != mapBatteries[n] || laterGuns[n] != laterBatteries[n]) {
        lines.Line("Batteries", C::White, FormatText("%d/%d", mapBatteries[n], laterBatteries[n]));
      }
      bool lost = false;
      const int slot = game->FortIndexOfHex(c, r, lost);
      if (slot > 0) {
        lines.Line("Fort Index", C::White, FormatText("%d", slot));
        if (!parameters.IsSiegeScenario()) lines.Line("No Siege", C::Gold);
      }
    }
  }

  const Objective& objective = std::as_const(game->objectives).At(c, r);
  if (objective.owner >= 0 && game->IsObjectiveVisible(objective, c, r)) {
    // The marker's own text, which already hides what fog of war hides.
    const ObjectiveWords words = ObjectiveWordsOf(objective, game->GetObjectiveLabel(objective));
    lines.Line(words.label, C::Gold, words.value, C::Gold);
  }

  const int source = std::as_const(game->supplySources).At(c, r);
  if (source >= 0) {
    const std::string name = SideName(source).c_str();
    // A name of 11 or more characters becomes the label of the next line, because beside "Source"
    // it would have to share the same width.
    if (name.size() >= kLongSideName) {
      lines.Line("Source", C::White);
      lines.Line(name, C::White);
    } else {
      lines.Line("Source", C::White, name);
    }
  }

  if (game->IsHexVisible(c, r)) {
    // Works that shelter a defender are named as the map draws them.
    if (std::as_const(game->breastworks).At(c, r).value != DirectionSet::None) {
      const int value = parameters.Value(IntParameter::BreastworksCombat);
      // A parameter of 0 leaves the word without a figure. Breastworks can appear together with
      // one of the works below, which exclude each other in the order abatis, trench, ladder.
      lines.Line("Breastworks", C::Gold, value != 0 ? FormatText("%d", value) : "", C::Gold);
    }
    const DirectionSet ladders = game->GetLadderSides(c, r);
    if (game->HasHexFlag(c, r, HexFlagBits::Abatis)) {
      const int value = parameters.Value(IntParameter::AbatisFire);
      lines.Line("Abatis", C::Gold, value != 0 ? FormatText("%d", value) : "", C::Gold);
    } else if (game->HasHexFlag(c, r, HexFlagBits::Trench)) {
      const int value = parameters.Value(IntParameter::TrenchFire);
      lines.Line("Trench", C::Gold, value != 0 ? FormatText("%d", value) : "", C::Gold);
    } else if (ladders.value != DirectionSet::None) {
      lines.Line("LADDER", C::Gold, SideNames(ladders), C::Gold);
    }
  }

  if (game->IsDisorderingHex(c, r, false, true)) {
    if (game->IsDisorderingHex(c, r, false, false)) lines.Line("All Disorder", C::Gold);
    else lines.ValueLine("Line/Cav Disorder", C::Gold);
  }

  const int h = IsHorizontal() ? 14 : 13;
  // Integer division puts a label and its value on one line: items 4 and 5 both give 2, hence a
  // top of area.top + 12 + 28 when h is 14.
  for (const TerrainLines::Item& item : lines.items) {
    const int top = area.top + kTextTop + h * (item.index / 2);
    Text(item.text, {area.left + kColumnLeft, top, area.left + kColumnRight, top + h}, item.colour,
         PanelFont::Terrain, PanelTextStyle::Shadow, item.index % 2 == 0 ? Align::Left : Align::Right);
  }
}

void HexInfo::DrawHexsideDiagram(const XCRect& area) {
  const int c = hex.column, r = hex.row;
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  const XCPoint outline[7] = {{cx - 17, cy - 30}, {cx + 17, cy - 30}, {cx + 35, cy},     {cx + 17, cy + 30},
                              {cx - 17, cy + 30}, {cx - 35, cy},      {cx - 17, cy - 30}};
  backBuffer->Polyline(outline, 7, C::Black, 2);

  // Offsets of the label centres from the middle of the box. Each place is the whole box moved by
  // its offset, with the text centred in it, so {19, -12} lies 19 pixels right of the middle and
  // 12 above.
  static constexpr XCPoint kInner[6] = {{0, -36}, {19, -12}, {19, 12}, {0, 36}, {-19, 12}, {-19, -12}};
  static constexpr XCPoint kOuter[6] = {{0, -48}, {34, -24}, {34, 24}, {0, 48}, {-34, 24}, {-34, -24}};
  struct Place {
    std::string text;
    XCRect rect;
  };
  std::array<Place, 6> inner, outer;
  const bool vertical = !IsHorizontal();
  for (int d = 0; d < 6; ++d) {
    // In the tall picture the top and bottom places come a little inwards.
    const int innerShift = vertical ? (d == 0 ? 1 : d == 3 ? -1 : 0) : 0;
    const int outerShift = vertical ? (d == 0 ? 2 : d == 3 ? -2 : 0) : 0;
    inner[d].rect = {area.left + kInner[d].x, area.top + kInner[d].y + innerShift, area.right + kInner[d].x,
                     area.bottom + kInner[d].y + innerShift};
    outer[d].rect = {area.left + kOuter[d].x, area.top + kOuter[d].y + outerShift, area.right + kOuter[d].x,
                     area.bottom + kOuter[d].y + outerShift};
  }
  const auto put = [](Place& place, const std::string& label) {
    // Each further label in a place is joined with a slash and moves the place another 15 pixels
    // right, so three labels move it by 30.
    if (place.text.empty()) {
      place.text = label;
    } else {
      place.text += "/" + label;
      place.rect = {place.rect.left + 15, place.rect.top, place.rect.right + 15, place.rect.bottom};
    }
  };
  const auto carries = [&](int d, std::initializer_list<int> features) {
    for (int k : features) {
      if ((game->Feature(c, r, k).value & kSides[d]) != 0) return true;
    }
    return false;
  };
  for (int k = 0; k < kHexsideFeatureCount; ++k) {
    const DirectionSet sides = game->Feature(c, r, k);
    for (int d = 0; d < 6; ++d) {
      if ((sides.value & kSides[d]) == 0) continue;
      bool outside = k == FeaturePath || k == FeatureRoad || k == FeaturePike || k == FeatureRail;
      // Fences and hedges stand outside unless a path, road, pike or rail takes the outer place on
      // that side; then they move inside. FeatureEmbank works the other way: it stays inside
      // unless a stream or creek is there.
      if (k == FeatureFence || k == FeatureHedge) {
        outside = !carries(d, {FeaturePath, FeatureRoad, FeaturePike, FeatureRail});
      }
      if (k == FeatureEmbank) outside = carries(d, {FeatureStream, FeatureCreek});
      put(outside ? outer[d] : inner[d], HexsideFeatureLabel(game->Terrain(c, r), k));
    }
  }
  if (game->IsHexVisible(c, r)) {
    const DirectionSet breastworks = game->Breastworks(c, r);
    const DirectionSet stakes = game->GetArcherStakes(c, r);
    for (int d = 0; d < 6; ++d) {
      // Breastworks win on a side that has both. The word follows any feature label already in the
      // outer place.
      const char* word = (breastworks.value & kSides[d]) != 0 ? "Breastworks"
                         : (stakes.value & kSides[d]) != 0    ? "Stakes"
                                                              : nullptr;
      if (word) put(outer[d], word);
    }
  }
  for (const std::array<Place, 6>* ring : {&inner, &outer}) {
    for (const Place& place : *ring) {
      if (!place.text.empty()) {
        Text(place.text, place.rect, C::White, PanelFont::Details, PanelTextStyle::Plain, Align::Centre);
      }
    }
  }

  const int mover = game->side;
  std::string figures;
  if (game->HasFogOfWar(mover)) {
    figures = "N / A";
  } else {
    int holder = game->GetHexSide(c, r, false);
    // An unheld hex counts as the opponent's, so HasFogOfWar gets a valid side and the opponent's
    // fog decides what is shown.
    if (holder < 0) holder = OtherSide(mover);
    const bool holderFog = game->HasFogOfWar(holder);
    // Fog on the holder hides the first figure; the second is hidden only if the hex is also not
    // adjacent to the mover. A threat of 12 thus reads "? / 12" when adjacent.
    if (!holderFog || game->IsAdjacentToSide(c, r, mover)) {
      const int threat = game->ThreatSum(c, r, mover, false);
      figures = holderFog ? FormatText("? / %d", threat)
                          : FormatText("%d / %d", game->HexStackingPoints(c, r), threat);
    } else {
      figures = "? / ?";
    }
  }
  Text(figures, area, C::White, PanelFont::Details, PanelTextStyle::Plain, Align::Centre);
}
