// MapDraw: the terrain cache. A full redraw of the terrain costs thousands of
// cell copies; the cache keeps the terrain of the visible area as one picture,
// so that a repaint is one copy per row. It follows the view: a scroll shifts
// it with the back buffer, a hex change draws again the neighbourhood the hex
// can touch, and a new map, zoom type, season, image set or display option
// draws it all again. What it holds equals what the plain drawing gives, pixel
// for pixel: it is drawn by the same code, clipped to the same rectangles.

#include <algorithm>
#include <cstdlib>

#include "view/MapDraw.h"

namespace {

XCRect Intersection(const XCRect& a, const XCRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The smallest rectangle holding both (an empty one counts for nothing).
XCRect Bounds(const XCRect& a, const XCRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

XCRect Moved(const XCRect& rect, int dx, int dy) {
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool Holds(const XCRect& outer, const XCRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void MapDraw::InvalidateTerrain() { terrainKey.reset(); }

MapDraw::TerrainKey MapDraw::CurrentTerrainKey() {
  return {map,        zoomType, GetSeason(), hexOutlines, contours, slopes2D, alternativeOutlineColour,
          sheetLoads, mapBackground.get()};
}

void MapDraw::MarkTerrainDirty(const XCRect& mapRect) { terrainDirty = Bounds(terrainDirty, mapRect); }

bool MapDraw::CopyTerrainFromCache(XCSurface& surface, const XCRect& mapRect) {
  // Only the back buffer, under a plain rectangular clip (the window part being repainted).
  if (!terrainCacheEnabled || &surface != backBuffer.get()) return false;
  const XCRegion clip = surface.CurrentClip();
  if (clip.HoleCount() != 0) return false;
  const XCPoint origin = surface.Origin();
  const XCRect wanted = Intersection(Moved(clip.Rect(), -origin.x, -origin.y), mapRect);
  if (wanted.IsEmpty()) return true;
  const XCRect view = ViewRect();
  if (!Holds(view, wanted)) return false;
  if (!terrainKey || *terrainKey != CurrentTerrainKey() || terrainExtent != view) {
    if (!terrainCache) terrainCache = std::make_unique<XCSurface>(view.Width(), view.Height());
    terrainCache->Grow(view.Width(), view.Height());
    terrainKey = CurrentTerrainKey();
    terrainExtent = view;
    terrainDirty = view;
  }
  const XCRect dirty = Intersection(terrainDirty, terrainExtent);
  if (!dirty.IsEmpty()) {
    XCSurface& cache = *terrainCache;
    cache.PushClip(XCRegion(Moved(dirty, -terrainExtent.left, -terrainExtent.top)));
    cache.SetOrigin(-terrainExtent.left, -terrainExtent.top);
    PaintTerrainLayers(cache, dirty);
    cache.SetOrigin(0, 0);
    cache.PopClip();
  }
  terrainDirty = {};
  surface.CopyFrom(*terrainCache, Moved(wanted, -terrainExtent.left, -terrainExtent.top), wanted.left + origin.x,
                   wanted.top + origin.y);
  return true;
}

void MapDraw::ShiftTerrainCache(int dx, int dy) {
  if (!terrainKey) return;
  const XCRect view = ViewRect();
  const XCRect before = terrainExtent;
  // At the map's edge the view may not have moved: the cache still holds it.
  if (view == before) return;
  // The view must be the cache's rectangle moved by the shift; anything else starts afresh.
  if (view != Moved(before, -dx, -dy) || std::abs(dx) >= view.Width() || std::abs(dy) >= view.Height()) {
    InvalidateTerrain();
    return;
  }
  terrainCache->ShiftArea(view.Width(), view.Height(), dx, dy);
  terrainExtent = view;
  if (dx < 0) MarkTerrainDirty({before.right, view.top, view.right, view.bottom});
  if (dx > 0) MarkTerrainDirty({view.left, view.top, before.left, view.bottom});
  if (dy < 0) MarkTerrainDirty({view.left, before.bottom, view.right, view.bottom});
  if (dy > 0) MarkTerrainDirty({view.left, view.top, view.right, before.top});
}
