#pragma once
// The overview miniature of a map view: the whole map shrunk into a rectangle
// of any size. The terrain (coloured samples, roads and streams as thin
// lines) is built once per size into a cached picture; each draw copies it
// and adds the unit overlay of the layers above, the part of the map the view
// shows and the cursor mark. The Jump dialog draws it with its client size.

#include <memory>

#include "view/MapDraw.h"

class JumpMap : public MapDraw {
 public:
  explicit JumpMap(const Map* map);
  ~JumpMap() override;

  // Drops the cached terrain picture; the next draw rebuilds it.
  void FreeMiniature() override;
  // The terrain picture of w x h at (0, 0), rebuilt when the size changed.
  virtual void DrawMapImage(XCSurface& surface, int w, int h);
  // Units and marks over the terrain; the unit layer adds them.
  virtual void DrawMiniatureOverlay(XCSurface& surface, int w, int h);
  // The whole miniature. A size of 0 (or an empty map) draws nothing.
  void DrawMiniature(XCSurface& surface, int w, int h);

  // The miniature point of a hex (where its roads and streams meet).
  XCPoint MiniaturePoint(int column, int row, int w, int h) const;
  // A map pixel scaled to the miniature.
  XCPoint ScaleToMiniature(int x, int y, int w, int h) const;
  // How often the terrain picture was built (the cache is kept per size).
  int MiniatureBuildCount() const { return miniatureBuilds; }

 private:
  bool CanDrawMiniature(int w, int h) const;
  void BuildMiniature(int w, int h);
  void DrawMiniatureSamples(XCSurface& surface, int w, int h);
  void DrawMiniatureWays(XCSurface& surface, int w, int h);
  void DrawMiniatureStreams(XCSurface& surface, int w, int h);
  void DrawMiniatureViewRect(XCSurface& surface, int w, int h);
  void DrawMiniatureCursor(XCSurface& surface, int w, int h);

  std::unique_ptr<XCSurface> miniature;
  int miniatureBuilds = 0;
};
