/*
 * Holds the colours of the map pictures and two helpers that blend and darken them. The five
 * palettes are built together on the first call of SeasonPalettes and shared by reference from
 * then on. Four of them start as a copy of an earlier one and replace some colours, so a change to
 * an early palette also reaches the later ones that do not set that colour themselves.
 */
#pragma once
// The colours of the generated map pictures, one set per season.

#include <array>

struct Rgb {
  double r, g, b;
};

// t = 0 gives a and t = 1 gives b; t is not clamped. Halfway between 0.46 and 0.72 is 0.59.
inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// A factor above 1 lightens and may push a channel past 1; cairo clamps such a value when the
// colour is set.
inline Rgb Shade(Rgb a, double f) { return {a.r * f, a.g * f, a.b * f}; }

struct Palette {
  Rgb lowland, highland;  // ground at the lowest and the highest level
  Rgb earth;              // side faces and slopes
  Rgb treeDark, tree, treeLight, trunk;
  Rgb orchardTree;
  Rgb field, fieldFurrow;
  Rgb water, waterLight, shallow;
  Rgb marsh, reed;
  Rgb rock, rockDark;
  Rgb roof, houseWall;
  Rgb sand;
  Rgb hedge;
};

// The season folders' palettes, by season 0-4 (none, snow, frozen, autumn, arid).
inline const std::array<Palette, 5>& SeasonPalettes() {
  static const std::array<Palette, 5> palettes = [] {
    // Starts at zero, so a colour left out below would be black here and in each copy that does
    // not set it.
    Palette none{};
    none.lowland = {0.46, 0.60, 0.28};
    none.highland = {0.72, 0.66, 0.44};
    none.earth = {0.47, 0.38, 0.24};
    none.treeDark = {0.09, 0.24, 0.09};
    none.tree = {0.16, 0.38, 0.14};
    none.treeLight = {0.32, 0.56, 0.22};
    none.trunk = {0.36, 0.25, 0.13};
    none.orchardTree = {0.30, 0.55, 0.18};
    none.field = {0.86, 0.76, 0.38};
    none.fieldFurrow = {0.70, 0.58, 0.26};
    none.water = {0.18, 0.38, 0.70};
    none.waterLight = {0.45, 0.64, 0.88};
    none.shallow = {0.38, 0.60, 0.80};
    none.marsh = {0.30, 0.46, 0.44};
    none.reed = {0.40, 0.48, 0.18};
    none.rock = {0.58, 0.55, 0.50};
    none.rockDark = {0.30, 0.28, 0.26};
    none.roof = {0.70, 0.24, 0.16};
    none.houseWall = {0.90, 0.84, 0.70};
    none.sand = {0.84, 0.76, 0.52};
    none.hedge = {0.14, 0.36, 0.12};

    // Trunks, house walls, dark rock and the three water colours stay as they are in `none`.
    Palette snow = none;
    snow.lowland = {0.90, 0.92, 0.95};
    snow.highland = {0.99, 0.99, 1.00};
    snow.earth = {0.62, 0.62, 0.66};
    snow.treeDark = {0.10, 0.22, 0.16};
    snow.tree = {0.20, 0.34, 0.26};
    snow.treeLight = {0.92, 0.94, 0.97};
    snow.orchardTree = {0.42, 0.36, 0.30};
    snow.field = {0.93, 0.93, 0.90};
    snow.fieldFurrow = {0.70, 0.66, 0.60};
    snow.marsh = {0.62, 0.70, 0.72};
    snow.reed = {0.55, 0.50, 0.38};
    snow.rock = {0.66, 0.66, 0.68};
    snow.roof = {0.96, 0.96, 0.98};
    snow.sand = {0.88, 0.88, 0.86};
    snow.hedge = {0.30, 0.34, 0.28};

    // Copied once snow is complete, so it differs from snow in water and marsh alone.
    Palette frozen = snow;
    frozen.water = {0.66, 0.78, 0.88};
    frozen.waterLight = {0.92, 0.96, 1.00};
    frozen.shallow = {0.78, 0.86, 0.92};
    frozen.marsh = {0.74, 0.82, 0.86};

    // Goes back to `none` and not to the palette before it, so no winter colour leaks in.
    Palette autumn = none;
    autumn.lowland = {0.58, 0.58, 0.30};
    autumn.highland = {0.74, 0.64, 0.42};
    autumn.treeDark = {0.40, 0.18, 0.06};
    autumn.tree = {0.72, 0.36, 0.10};
    autumn.treeLight = {0.90, 0.62, 0.20};
    autumn.orchardTree = {0.80, 0.52, 0.16};
    autumn.field = {0.66, 0.50, 0.30};
    autumn.fieldFurrow = {0.50, 0.36, 0.20};
    autumn.hedge = {0.50, 0.30, 0.10};

    Palette arid = none;
    arid.lowland = {0.76, 0.68, 0.44};
    arid.highland = {0.86, 0.76, 0.56};
    arid.tree = {0.36, 0.42, 0.20};
    arid.treeDark = {0.20, 0.26, 0.10};
    arid.treeLight = {0.56, 0.60, 0.32};
    arid.orchardTree = {0.46, 0.52, 0.26};
    arid.field = {0.90, 0.80, 0.52};
    arid.fieldFurrow = {0.74, 0.62, 0.36};
    arid.water = {0.24, 0.44, 0.66};
    arid.marsh = {0.50, 0.54, 0.40};
    arid.hedge = {0.30, 0.36, 0.16};
    return std::array<Palette, 5>{none, snow, frozen, autumn, arid};
  }();
  return palettes;
}
