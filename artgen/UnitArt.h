#pragma once
// Paints the unit picture sheets of the layout table with cairo: counters in
// the nations' colours with a frame per side, unit symbols whose shape tells
// the class, markers, 3D figures and bases, and portraits. Each size is drawn
// at its own scale.

#include <cairo.h>

#include "view/ArtLayoutUnits.h"

// Paints a whole sheet into a cleared ARGB surface of its layout size.
void PaintPictureSheet(cairo_surface_t* surface, const PictureSheetLayout& sheet);
