#pragma once
// The unit-symbol sheet "2DSymbols50a", published program-wide: the map views
// and the hex panel publish theirs, the unit icon lists take the one published
// last. Holders share ownership, so a published sheet lives as long as
// anyone may still draw from it, whoever published it and whenever that one
// goes away.

#include <memory>

#include "xmfc/XCSurface.h"

inline constexpr char kSymbolSheetName[] = "2DSymbols50a";

void PublishSymbolSheet(std::shared_ptr<const XCSheet> sheet);
std::shared_ptr<const XCSheet> PublishedSymbolSheet();
