#pragma once
// Paints the map's picture sheets of the layout table with cairo: every cell
// drawn at its own size (antialiased, never resampled), and the cell's probe
// point made opaque.

#include <cairo.h>

#include "artgen/Palette.h"
#include "view/ArtLayout.h"

// Paints the whole sheet of a set at a size (percent) into a cleared ARGB surface.
void PaintTerrainSheet(cairo_surface_t* surface, ImageSet set, int size, const Palette& palette);
