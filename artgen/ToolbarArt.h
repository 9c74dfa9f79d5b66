#pragma once
// The toolbar pictograms: one picture for each command's meaning, drawn in
// one style (dark ink strokes on a light picture, a coloured accent) on a
// 20-unit grid. Other painters (the manuals) may draw them too.

#include <cairo.h>

// Which program's command numbers a list holds: the numbers mean other
// things in each program.
enum class CommandSet { Game, ScenarioEditor, SubmapEditor };

// Draws the pictogram of `command` into a square of `size` pixels at the
// origin. False, drawing nothing, for a command without a pictogram.
bool DrawCommandPictogram(cairo_t* cr, double size, CommandSet set, int command);
