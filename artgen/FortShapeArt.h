#pragma once
// The pictures beside the scenario editor's fort dialog shapes: a hex with
// the wall, gate or tower of one shape drawn on it.

#include <cairo.h>

// Paints shape 0-6 (6 "None": the bare hex) of structure kind 0-4 (wall,
// second wall, gate, tower, second tower) into a w x h cell.
void FortShapeCell(cairo_t* cr, double w, double h, int kind, int shape);
