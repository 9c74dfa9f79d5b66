#include "cvb/Dialogs/RuleHelpTexts.h"

namespace {

struct HelpText {
  int id;
  const char* text;
};

// clang-format off
constexpr HelpText kHelpTexts[] = {
    {1701, "Select this option to award Victory Points for enemy leaders that are killed, wounded, or captured."},
    {1702, "Select this option to reduce the amount of secondary routing that occurs. The default routing rules require that units adjacent to a unit that has failed its morale check must also take a morale check. This is applied recursively if those units also fail their check. While this can result in the rout of large number of units, given normal probabilities it is self-limiting — that is, it stops after a certain number of iterations based on the situation.\r\n\r\nWhen Rout Limiting is in effect, units in adjacent hexes undergoing a morale check receive a progressively larger modifier to their default morale. This modifier starts at 1 and is increased by 1 for each iteration based on a failed morale check. As these modifiers increase, a point is reached where units stop routing which, in general, will be before they would have stopped otherwise."},
    {1703, "Select this option to cause Isolated units to have their strength divided by 2 when defending in a melee. Also, Isolated leaders receive no benefit from their commanders during command checks. When an Isolated Artillery unit fires, it may become Low or Out-Of-Ammo. The Artillery unit will become resupplied when it becomes non-Isolated, unless the Artillery supply level for its side is zero."},
    {1704, "With this option selected, each turn will consist of a number of Phases rather than two-player turns."},
    {1705, "Select this option to allow some units to retreat from a hex after being defeated in melee even when there is not enough room for all of the units to retreat."},
    {1706, "Select this option to cause infantry units that move in line formation to have the chance of becoming Disordered."},
    {1707, "Select this option to have the morale of non-Skirmisher units, with non-Skirmisher friendly units on both flanks, increased by 1 for the purpose of Rout and Disorder determination. Another way to refer to this is as \"double flank elbow courage.\""},
    {1708, "Select this option to have the terrain modifier of the defending hex applied to melee results."},
    {1709, "With this option selected, the resulting fire casualty values are based on the average of two default fire calculations. This produces values which are more likely to be in the midrange of the casualty interval rather than uniformly distributed."},
    {1710, "With this option selected, the resulting melee casualty values are based on the average of two default melee casualties. This has the effect of reducing the variation in casualty values."},
    {1711, "Select this option to have the fire value affected by the total number of men in the target hex. When the target hex has more than 2/3 total stacking value of men in it, then the fire value against units in this affect is multiplied by Total/Value, where Total is the total number of men in the target hex, and Value is the 2/3 stacking value."},
    {1712, "Select this option to have Artillery Pass-Through fire effects apply to Infantry in Column and Square formations as well as Infantry in Line formation."},
    {1713, "Select this option to allow units to move one hex through enemy Zone-Of-Control per turn and to allow units to retreat one hex through enemy Zone-Of-Control."},
    {1714, "Select this option to allow cavalry units to melee attack units that have all already been meleed against."},
    {1715, "Select this option to allow infantry units to melee attack units that have all already been meleed against."},
    {1716, "Select this option to prevent opportunity fire from being targeted against hexes that only contain skirmishers with a strength <= 1/8 stacking limit."},
    {1717, "Select this option to prevent the defenders of a melee from retreating into hexes containing only enemy skirmishers."},
    {1718, "Select this option to prevent defenders in a melee that have no valid retreat hex from being eliminated."},
    {1719, "Select this option to cause units that are moving to be subject to a similar disorder check due to threat as when units attempt to change formation. Depending on the strength of the facing defending units and the morale of the moving units, this may cause disorder and deplete movement."},
    {1720, "Select this option to prevent units not in the command radius of their immediate commanding officer from initiating melee attacks. This does not apply to Leaders who are detached from their next in command. Also, when this optional rule is in effect, a Detached unit can not take control of an Objective hex."},
    {1721, "Select this option to have the Defensive Fire Phase of Play-By-E-Mail (PBEM) games conducted under the control of the computer. This rule greatly facilitates the playing of PBEM games in Phase Mode as it allows play with only one file transfer per turn. Using this rule allows the range of fire generated by ADF to be adjusted using the Auto DF Dialog which is displayed from the A/I Menu."},
    {1722, "Select this option to have a -1 morale modifier applied to units in the same hex with units from different brigades."},
    {1723, "Select this option to have units that move, melee, or are fired upon during night turns accrue Fatigue at the rate of 50 points per turn."},
    {1724, "Select this option to have a separate melee phase added to each side's turn such that all movement and fire takes place, the turn is advanced, and then melees are conducted. This only pertains to Turn-based play, since Phase-based play already takes place in discrete sections."},
    {1725, "Select this option to have infantry in column formation become disordered when entering obstructed terrain (forest, towns, rough, marsh)."},
    {1726, "Select this option to have visible hex shading be displayed only from hexes occupied by friendly forces."},
    {1727, "Select this option to allow formed infantry of sufficient strength to push skirmishers out of their hex."},
};
// clang-format on

}  // namespace

const char* RuleHelpText(int stringId) {
  for (const HelpText& entry : kHelpTexts)
    if (entry.id == stringId) return entry.text;
  return "";
}
