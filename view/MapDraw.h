#pragma once
// The base window of every map view (the main map and the miniature): a
// scrolled cell window (one hex column by one hex row per cell) over the view
// state. It owns the drawing resources, keeps a back buffer the size of the
// screen, and paints every change first into the back buffer and then onto
// the window: paint only copies what the buffer holds. It draws the terrain
// layers, the hex outlines and contours and the cursor outline; the layers
// above add units and marks by overriding DrawMap.

#include <wx/timer.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "view/ArtLayout.h"
#include "view/MapState.h"
#include "xmfc/SheetFile.h"
#include "xmfc/XCScroller.h"
#include "xmfc/XCSurface.h"

// The slots of the terrain and feature image sets.
inline constexpr int kImageSlotCount = kImageSlotTotal;
// The face of every map text.
inline constexpr char kMapFontFace[] = "Times New Roman";
static_assert(kImageSlotCount == 67);

class MapDraw : public XCScroller, public MapState {
 public:
  static constexpr int kBlinkTimer = 0;
  static constexpr int kBlinkMilliseconds = 500;
  static constexpr int kFontCount = 6;

  explicit MapDraw(const Map* map);
  ~MapDraw() override;
  // Creates the window, the back buffer and the image sets, and starts the blink.
  bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);

  // --- Scroll and redraw hooks of the scroller ---
  void ScrollBufferX(int dx) override;
  void ScrollBufferY(int dy) override;
  void DrawScrolledStripX(int dx) override;
  void DrawScrolledStripY(int dy) override;
  // Paints the whole window (nothing while drawing is disabled).
  void Redraw() override;

  // --- View operations of the layers above ---
  // Draws all map layers of a map rectangle into the surface.
  virtual void DrawMap(XCSurface& surface, const XCRect& mapRect);
  // The compass and the map labels.
  virtual void DrawLabels(XCSurface& surface);
  // The season of the pictures to use; none here.
  virtual int GetSeason() { return SeasonNone; }
  // Back to the start for a new map or battle.
  virtual void ResetView();
  // Moves the cursor outline.
  virtual void SetCursorHex(int column, int row);
  // Drops a cached miniature; nothing here.
  virtual void FreeMiniature() {}

  // --- Painting ---
  // Brings a map rectangle onto the screen through the back buffer; 0 (and
  // nothing done) before the buffer exists.
  int PaintMapRect(const XCRect& mapRect);
  // The repaint of one hex for the whole program.
  void DrawHex(int column, int row);
  void RedrawAround(int column, int row, int dx, int dy);
  // The part of the map, in map pixels, that the window shows.
  XCRect ViewRect() const;
  int ScrollPixelX() const { return ColumnPosition() * ColumnSpacing(); }
  int ScrollPixelY() const { return RowPosition() * RowHeight(); }
  // A size given for 100 % at the current zoom type.
  int ScaleToZoom(int n) const;
  // The font of the hex overlays and unit labels at the zoom type.
  const XCFont& OverlayFont() const;
  // Snow or frozen ground: overlay text turns dark on a light halo.
  bool IsWinterSeason() { const int season = GetSeason(); return season == SeasonSnow || season == SeasonFrozen; }

  // --- Scrolling and zoom ---
  // Recomputes the scroll ranges and centres the cursor hex.
  void UpdateScrollMetrics();
  // The first visible column and row that put the hex in the middle, as far
  // as the map's edges allow.
  HexCoor CentredScrollPosition(int column, int row) const;
  void SetZoomType(int type, int column, int row);
  int VisibleColumns() const { return visibleColumns; }
  int VisibleRows() const { return visibleRows; }

  // --- Clip stack (window pixels) ---
  void PushClip(XCSurface& surface, const XCRegion& region);
  void PopClip(XCSurface& surface);
  // The hex's neighbourhood, less the higher hexes in front of it in 3D.
  void PushHexClip(XCSurface& surface, int column, int row);

  // --- Image sets, seasons and the map background ---
  // A picture of the "Map" folder (the season folder first): a PNG as it
  // is, else a BMP keyed by its first pixel when asked; decoded when first
  // drawn from, null when missing or unreadable.
  SheetFile LoadImage(const std::string& name, bool colourKey) const;
  static SheetFile FindImageIn(const std::string& seasonFolder, const std::string& name, bool colourKey);
  // The same picture decoded at once.
  static std::shared_ptr<XCSheet> LoadImageIn(const std::string& seasonFolder, const std::string& name,
                                              bool colourKey);
  void LoadMapImages();
  void FreeMapImages();
  // Reloads the table when the season differs from the loaded one.
  void ReloadSeasonImages();
  void LoadMapBackground();
  // Draws a cell given at 100 % of the set's sheet for the zoom type, centred on (x, y).
  void DrawCell(XCSurface& surface, ImageSet set, int x, int y, int width, int height, int cellX, int cellY);
  const XCSheet* Image(int slot) const { return images[static_cast<size_t>(slot)].get(); }
  // The sheet of a set that DrawCell draws from at the zoom type; null when
  // the set has no picture there, which decodes only that one sheet.
  const XCSheet* ZoomImage(ImageSet set) const;
  const XCSheet* MapBackground() const { return mapBackground.get(); }
  // The bridge symbol sheet of the zoom type and its cell size.
  const XCSheet* BridgeImage() const;
  int BridgeCellWidth() const;
  int BridgeCellHeight() const;
  // The top-left corner of symbol cell n.
  XCPoint SymbolCell(int n) const;
  int SymbolCellSize() const;
  // Whether a slot's sheet was decoded; sheets are decoded when first drawn from.
  bool IsSheetDecoded(int slot) const { return images[static_cast<size_t>(slot)].IsDecoded(); }
  // How many sheets the view has loaded (each slot counts once per load).
  int SheetLoads() const { return sheetLoads; }

  // --- Terrain layers ---
  void DrawCursor(XCSurface& surface);
  // The terrain of a map rectangle: copied from the terrain cache where the
  // back buffer is drawn into, else drawn.
  void DrawTerrainLayers(XCSurface& surface, const XCRect& mapRect);
  // Draws the terrain layers of a map rectangle, never from the cache.
  void PaintTerrainLayers(XCSurface& surface, const XCRect& mapRect);
  void FillOutsideMap(XCSurface& surface, const XCRect& mapRect);
  void DrawHex3D(XCSurface& surface, int column, int row);
  void DrawOutlines(XCSurface& surface, const HexRange& range);
  void DrawHexOutline(XCSurface& surface, int column, int row);
  void DrawContours(XCSurface& surface, const HexRange& range);
  // Mark cells of the upper layers: the shade of a hex and mark n.
  void DrawShadeCell(XCSurface& surface, int column, int row);
  void DrawMarkCell(XCSurface& surface, int column, int row, int n);
  // Samples of the ground and the feature for the overview miniature.
  void DrawMiniatureGround(XCSurface& surface, int column, int row, int x, int y, int w, int h);
  void DrawMiniatureFeature(XCSurface& surface, int column, int row, int x, int y, int w, int h, int h2);
  int GroundDrop() const { return zoomType == kZoom3D50 ? 8 : 15; }

  // --- Terrain cache ---
  // The terrain of the visible area is kept as a picture: a repaint copies it
  // and draws again only what changed. Every hex change goes through DrawHex;
  // whoever changes the map otherwise calls InvalidateTerrain.
  void InvalidateTerrain();
  // Off: every repaint draws the terrain (the plain path the cache must equal).
  bool terrainCacheEnabled = true;
  // Marks over the terrain of a block of hexes that change as seldom as the
  // terrain does (the submap editor's shading): drawn with the terrain, so
  // the cache keeps them; whoever changes them calls InvalidateTerrain.
  virtual void DrawTerrainMarks(XCSurface&, const HexRange&) {}

  // --- Hexside features and roads ---
  void DrawHexsides2D(XCSurface& surface, int column, int row);
  void DrawRoads2D(XCSurface& surface, int column, int row);
  void DrawFords2D(XCSurface& surface, int column, int row);
  void DrawRoads3D(XCSurface& surface, int column, int row, int pass);
  void DrawHexsides3D(XCSurface& surface, int column, int row, int pass);
  // The pieces of a stream or creek of a hex in a pass (0 back, 1 front).
  void DrawStreams3D(XCSurface& surface, int column, int row, int course, int otherCourse, ImageSet set, int pass);

  // --- Labels, overlays, the map message and the snapshot ---
  void DrawCompass(XCSurface& surface, int column, int row);
  void DrawMapLabel(XCSurface& surface, const MapLabel& label);
  void DrawElevationOverlay(XCSurface& surface, const XCRect& mapRect);
  void DrawCoordinateOverlay(XCSurface& surface, const XCRect& mapRect);
  void ShowMapMessage(const std::string& text, int column, int row, bool force);
  void DrawMapMessage(XCSurface& surface);
  // Where the message's plate stands on the map (empty without a message):
  // below its hex's centre, wide and tall enough for every line, inside the map.
  XCRect MessagePlate(const std::string& text);
  // The message's repaint half-width in columns for a text length at the zoom type.
  static int MessageRadius(int length, int zoomType);
  // Renders the whole map into an image file; throws "Error writing snapshot file.".
  void SaveSnapshot(const std::string& fileName);

  // --- Settings and display modes ---
  void ToggleOutlines();
  void ToggleContours();
  void ToggleSlopes2D();
  void SetAltLabels(bool on);
  void SetNightShading(bool on);
  void SetLabels(bool on);
  void ToggleBlink();
  void ToggleElevations();
  void ToggleCoordinates();
  void ToggleCombatModifiers();
  void ToggleUnitStrength();


  XCSurface* BackBuffer() { return backBuffer.get(); }
  const XCSheet* SymbolImage() const { return symbolImage.get(); }
  const XCFont& Font(int index) const { return *fonts[static_cast<size_t>(index)]; }
  bool IsBlinking() const { return blinkTimer.IsRunning(); }
  bool nightShading = false;

  // The two program-wide colour choices that the game settings keep.
  static bool alternativeOutlineColour;
  static bool alternativeHighlightColour;

 protected:
  // Paints the message's plate where it now stands.
  void RepaintMessagePlate();
  // A hex of plain colour by terrain and level: the ground where its pictures are missing.
  void DrawPlainGround(XCSurface& surface, int column, int row);
  // The picture variant: the map's when it has one, else the hex's random draw.
  int Variant(int column, int row, int n) const;
  bool IsWaterHex(int column, int row) const;
  // The neighbour is on the map and is neither water nor shallow.
  bool IsLandNeighbour(int column, int row, int direction) const;
  void DrawGround2D(XCSurface& surface, int column, int row);
  void DrawTerrainFeature2D(XCSurface& surface, int column, int row, bool late);
  void DrawSlopes2D(XCSurface& surface, int column, int row);
  void DrawShore(XCSurface& surface, int column, int row);
  void DrawGround3D(XCSurface& surface, int column, int row);
  void DrawFords3D(XCSurface& surface, int column, int row);
  void DrawTerrainFeature3D(XCSurface& surface, int column, int row);
  // The slopes toward the three back neighbours, with a higher neighbour redrawn over them.
  void DrawSlopes3D(XCSurface& surface, int column, int row, bool withUp);
  void DrawRoadSlopes3D(XCSurface& surface, int column, int row);
  // The road pattern cell of feature k merged with m (none: -1) of a set.
  void DrawRoadCell(XCSurface& surface, int column, int row, int feature, int merge, ImageSet set);
  void DrawMapBackground(XCSurface& surface, const XCRect& mapRect);
  // Map layers without the cursor, for the snapshot.
  void RenderWholeMap(XCSurface& surface);
  // Whether a 2D outline of the hex is only its three upper sides.
  bool HasPlainOutline2D(int column, int row) const;
  // Flips one hex overlay and switches the other three off.
  void ToggleOverlay(bool MapState::*overlay);
  // The pixel runs of a hex and of its prism around the centre, for the zoom type.
  void PrepareShapes();
  // What the terrain pictures depend on beyond the map's hexes.
  struct TerrainKey {
    const Map* map = nullptr;
    int zoomType = 0;
    int season = 0;
    bool hexOutlines = false;
    bool contours = false;
    bool slopes2D = false;
    bool alternativeOutline = false;
    int sheetLoads = 0;
    const XCSheet* background = nullptr;
    bool operator==(const TerrainKey&) const = default;
  };
  TerrainKey CurrentTerrainKey();
  // Copies the terrain of the rectangle, within the surface's clip, from the
  // cache; false where the cache cannot serve it.
  bool CopyTerrainFromCache(XCSurface& surface, const XCRect& mapRect);
  // Adds a map rectangle to the part of the cache drawn again before its next use.
  void MarkTerrainDirty(const XCRect& mapRect);
  // Follows a shift of the back buffer: the cache moves along and the uncovered strip is marked.
  void ShiftTerrainCache(int dx, int dy);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnBlinkTimer(wxTimerEvent& event);

  std::unique_ptr<XCSurface> backBuffer;
  std::shared_ptr<XCSheet> symbolImage;
  std::array<SheetFile, kImageSlotCount> images;
  std::array<std::unique_ptr<XCFont>, kFontCount> fonts;
  std::shared_ptr<XCSheet> mapBackground;
  // The background shrunk for 3D at 50 %, made when first needed.
  std::shared_ptr<XCSheet> mapBackgroundHalf;
  int sheetLoads = 0;
  wxTimer blinkTimer;
  int visibleColumns = 0;
  int visibleRows = 0;
  int shapesZoom = -1;
  XCShape hexShape;
  XCShape prismShape;
  // In 2D a hex away from the left, right and lower edges draws its Up-Left, Up
  // and Up-Right sides and nothing else: prepared once, as the whole outline and
  // side by side for each contour width.
  XCShape outlineShape2D;
  std::array<std::array<XCShape, kContourWidthCount>, 3> sideShapes2D;
  // The terrain cache: its picture holds the map rectangle terrainExtent,
  // correct except within terrainDirty; no key while it holds nothing.
  std::unique_ptr<XCSurface> terrainCache;
  XCRect terrainExtent;
  XCRect terrainDirty;
  std::optional<TerrainKey> terrainKey;

  wxDECLARE_EVENT_TABLE();
};
