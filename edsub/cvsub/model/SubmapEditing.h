#pragma once
// The editing rules of the submap editor, on the document and the editor's
// map (the master with the labels as the submap shows them): moving the two
// corners of the rectangle, adding a label and picking one up. The map holds
// labels in master coordinates, the document relative to the origin. No
// window library: the frame calls these and redraws.

#include "Base/Map/Map.h"
#include "Base/Map/MapLabel.h"
#include "cvsub/model/SubmapDocument.h"

// Before the first label whose text is greater byte by byte, so a label goes
// after those of equal text; at the end when there is none.
void InsertLabelSorted(List<MapLabel>& list, const MapLabel& label);

// The label nearest to a map position by squared distance; of equal
// distances the earlier one. Null for an empty list.
List<MapLabel>::Node* FindNearestLabel(const List<MapLabel>& list, double x, double y);

// The top-left corner to a hex: the column is taken down to an even one, and
// a corner at or past the bottom-right edge changes nothing (false). The
// bottom-right corner stays, and the document's labels keep their place on
// the master.
bool SetTopLeftCorner(SubmapDocument& document, int column, int row);
// The bottom-right corner to a hex; false, and nothing changed, for a hex left
// of or above the origin.
bool SetBottomRightCorner(SubmapDocument& document, int column, int row);

// Adds a label at a master position: to the map as it stands, to the
// document relative to the origin.
void AddSubmapLabel(SubmapDocument& document, Map& map, const MapLabel& label);

// Takes a label that the map shows out of it: a label the document added is
// forgotten; a master label is recorded as taken away (an empty-text change).
void RecordLabelDeletion(SubmapDocument& document, const MapLabel& label);

// Picks up the map's label nearest to a master position: it leaves the map,
// its removal is recorded, and `picked` receives it. False when the map has
// no labels.
bool PickUpSubmapLabel(SubmapDocument& document, Map& map, double x, double y, MapLabel& picked);
