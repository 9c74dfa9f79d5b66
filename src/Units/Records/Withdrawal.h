#pragma once
// Takes an organisation or a single unit off the map when its withdrawal
// comes due. Units cut off from their lines stay behind; a placeholder
// leader of the item stays to command what remains; the units below an
// organisation leave quietly, while a single unit or leader withdrawn by
// name is kept in the casualty list (kind 3) so that it can be accounted for.

#include "Base/HexCoor.h"
#include "Units/Forces/HexGrid.h"
#include "Units/Forces/MapUnit.h"
#include "Units/Records/CasualtyRecord.h"
#include "addons/List.h"

// Walks every stack column by column. Each hex that lost a unit is appended
// to `changed` once; true when any unit was removed.
bool WithdrawOrganisation(HexGrid<List<MapUnit>>& units, const Item* item, List<HexCoor>& changed,
                          List<CasualtyRecord<MapUnit>>& casualties);
