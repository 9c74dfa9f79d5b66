/*
 * Builds a hex's strength text from two independent halves, troops and guns, and puts the slash
 * between them only when neither is empty.
 */
#include "view/StrengthLabel.h"

#include "view/FormatText.h"

namespace {

// "X" per digit the observer cannot read: the leading digit shows unless the
// stack hides in cover.
std::string RoundedTroops(int troops, bool hidden) {
  if (troops < 10) return "X";
  if (troops < 100) return hidden ? "XX" : FormatText("%dX", troops / 10);
  if (troops < 1000) return hidden ? "XXX" : FormatText("%dXX", troops / 100);
  // Integer division keeps everything above the last three digits: 1234 gives "1XXX" and 12345
  // gives "12XXX", while a hidden stack gives "XXXX" for both.
  return hidden ? "XXXX" : FormatText("%dXXX", troops / 1000);
}

std::string GunsText(const HexStrengthFigures& hex) {
  if (!hex.fog) return hex.guns != 0 ? FormatText("%d", hex.guns) : "";
  if (hex.guns != 0 && hex.limbered) return FormatText("%d+", hex.guns);
  // Under fog, limbered pieces show even with a gun count of zero.
  if (hex.limbered) return "X";
  return hex.guns != 0 ? FormatText("%d", hex.guns) : "";
}

}  // namespace

std::string UnitStrengthLabel(const HexStrengthFigures& hex) {
  std::string troops;
  if (hex.troops != 0) troops = hex.fog ? RoundedTroops(hex.troops, hex.hiddenInCover) : FormatText("%d", hex.troops);
  const std::string guns = GunsText(hex);
  if (!troops.empty() && !guns.empty()) return troops + " / " + guns;
  return troops.empty() ? guns : troops;
}
