// MapDraw: the text on the map (compass, place-name labels, the elevation and
// coordinate overlays, the map message) and the snapshot of the whole map.

#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "addons/AtomicFile.h"
#include "view/FormatText.h"
#include "view/MapText.h"
#include "view/MapDraw.h"

namespace {

// Compass labels by map orientation, from Up clockwise.
constexpr const char* kCompassLabels[8][6] = {
    {"N", "NE", "SE", "S", "SW", "NW"}, {"NE", "SE", "S", "SW", "NW", "N"}, {"E", "SE", "SW", "W", "NW", "NE"},
    {"SE", "S", "SW", "NW", "N", "NE"}, {"S", "SW", "NW", "N", "NE", "SE"}, {"SW", "NW", "N", "NE", "SE", "S"},
    {"W", "NW", "NE", "E", "SE", "SW"}, {"NW", "N", "NE", "SE", "S", "SW"}};

// Same order as the columns of kCompassLabels, since DrawCompass uses one index for both.
constexpr uint32_t kDirections[6] = {DirectionSet::Up,   DirectionSet::UpRight,  DirectionSet::DownRight,
                                     DirectionSet::Down, DirectionSet::DownLeft, DirectionSet::UpLeft};

constexpr XCColour kBlack = XCRgb(0, 0, 0);
constexpr XCColour kWhite = XCRgb(255, 255, 255);
constexpr XCColour kLabelColours[3] = {XCRgb(0, 0, 0), XCRgb(0, 0, 255), XCRgb(0, 102, 0)};

// The font index (cell heights 10, 12, 14, 18, 24, 30) of the overlays by zoom type.
constexpr int kOverlayFonts[kZoomTypeCount] = {0, 1, 2, 2, 3};
// Characters per column of the message's repaint radius, by zoom type.
constexpr int kMessageCharacters[kZoomTypeCount] = {2, 6, 12, 12, 24};
// The on-map message's plate: its margin at 100 % and its colours.
constexpr int kMessagePlatePad = 4;
const XCColour kMessagePlateFill = XCRgb(28, 28, 36);
const XCColour kMessagePlateEdge = XCRgb(210, 200, 160);

// The largest side a picture may have.
constexpr int kMaxPictureSide = 32767;
constexpr char kSnapshotError[] = "Error writing snapshot file.";

}  // namespace

// The window reaches one client size beyond the view on each side, because the test looks at a
// label's anchor alone and its text may extend into view from outside. With a client 800 wide
// scrolled to 1000, anchors from 200 up to 2600 pass.
void MapDraw::DrawLabels(XCSurface& surface) {
  const wxSize client = GetClientSize();
  const int x = ScrollPixelX(), y = ScrollPixelY();
  const XCRect window{x - client.x, y - client.y, x + 2 * client.x, y + 2 * client.y};
  DrawCompass(surface, compassHex.column, compassHex.row);
  for (const Map::LabelList::Node* node = map->labels.first; node; node = node->next) {
    const MapLabel& label = node->value;
    const int lx = MapToPixelX(label.x), ly = MapToPixelY(label.x, label.y);
    if (lx >= window.left && lx < window.right && ly >= window.top && ly < window.bottom) DrawMapLabel(surface, label);
  }
}

void MapDraw::DrawCompass(XCSurface& surface, int column, int row) {
  if (zoomType != kZoom2D100 || !map->IsOnMap(column, row)) return;
  const int cx = HexCenterX(column), cy = HexCenterY(column, row);
  if (symbolImage) {
    const XCPoint cell = SymbolCell(9);
    surface.CopyCell(*symbolImage, cell.x, cell.y, 32, 32, cx - 16, cy - 16);
  }
  const XCFont& font = Font(1);
  const int orientation = std::clamp(map->orientation, 0, 7);
  for (int d = 0; d < 6; ++d) {
    HexCoor next;
    if (!map->Neighbour(DirectionSet(kDirections[d]), column, row, next)) continue;
    const std::string text = kCompassLabels[orientation][d];
    const int ncx = HexCenterX(next.column), ncy = HexCenterY(next.column, next.row);
    const XCPoint size = surface.MeasureText(font, text);
    // The box gets 2 pixels of room left and right and a quarter of the text height below.
    // DrawText is given a y one text height below the box's top.
    const int left = ncx - size.x / 2 - 2, top = ncy - size.y / 2;
    DrawBox(surface, {left, top, left + size.x + 4, top + size.y + size.y / 4});
    DrawText(surface, font, text, ncx, ncy + size.y / 2, Align::Centre, kBlack);
  }
}

void MapDraw::DrawMapLabel(XCSurface& surface, const MapLabel& label) {
  const int size = std::clamp(label.size, 0, 4);
  // Sizes 0 to 4 take fonts 1 to 5. At 2D 50 % they drop two steps, which leaves size 0 without a
  // font, so it is not drawn; size 2 goes from cell height 18 to 12.
  int fontIndex = size + 1;
  if (zoomType == kZoom2D50) {
    if (size == 0) return;
    fontIndex = size - 1;
  }
  const XCFont& font = Font(fontIndex);
  const int x = MapToPixelX(label.x), y = MapToPixelY(label.x, label.y);
  std::string text = label.text.c_str();
  Align align = Align::Centre;
  // The plus sign stands at the anchor end of the text. It is added before measuring, so the box
  // has room for it.
  if (label.justification == 0) align = Align::Left, text = "+ " + text;
  if (label.justification == 2) align = Align::Right, text += " +";
  const XCPoint measure = surface.MeasureText(font, text);
  const int w = measure.x, h = measure.y;
  // Five pixels of padding on either side. For a text 60 wide at x = 200 the box spans 195 to 265
  // when left-justified, 165 to 235 when centred and 135 to 205 when right-justified.
  const int left = x - 5 - (align == Align::Centre ? w / 2 : align == Align::Right ? w : 0);
  const XCColour colour = kLabelColours[std::clamp(label.type, 0, 2)];
  if (alternativeLabels) {
    // Four white copies, shifted diagonally by one pixel, form a rim; the coloured text has to
    // come after them.
    for (const XCPoint offset : {XCPoint{1, -1}, XCPoint{-1, -1}, XCPoint{1, 1}, XCPoint{-1, 1}}) {
      DrawText(surface, font, text, x + offset.x, y + offset.y, align, kWhite);
    }
  } else {
    DrawBox(surface, {left, y - h, left + w + 10, y - h + h + h / 2});
  }
  DrawText(surface, font, text, x, y, align, colour);
}

const XCFont& MapDraw::OverlayFont() const { return Font(kOverlayFonts[std::clamp(zoomType, 0, kZoomTypeCount - 1)]); }

void MapDraw::DrawElevationOverlay(XCSurface& surface, const XCRect& mapRect) {
  if (!showElevations) return;
  const HexRange range = VisibleHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height());
  // In winter the two colours of the halo text trade places, here and in the coordinate overlay.
  const bool winter = IsWinterSeason();
  const XCFont& font = OverlayFont();
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      DrawHaloText(surface, font, FormatText("%d", map->ElevationLevel(column, row)), HexCenterX(column),
                   HexCenterY(column, row), Align::Centre, winter ? kWhite : kBlack, winter ? kBlack : kWhite);
    }
  }
}

void MapDraw::DrawCoordinateOverlay(XCSurface& surface, const XCRect& mapRect) {
  if (!showCoordinates) return;
  const HexRange range = VisibleHexRange(mapRect.left, mapRect.top, mapRect.Width(), mapRect.Height());
  const bool winter = IsWinterSeason();
  const XCFont& font = OverlayFont();
  for (int column = range.firstColumn; column < range.firstColumn + range.columnCount; ++column) {
    for (int row = range.firstRow; row < range.firstRow + range.rowCount; ++row) {
      DrawHaloText(surface, font, FormatText("%d,%d", column, row), HexCenterX(column), HexCenterY(column, row),
                   Align::Centre, winter ? kWhite : kBlack, winter ? kBlack : kWhite);
    }
  }
}

// With 6 characters per column, 43 characters give 7, which leaves a remainder and becomes 8,
// while 40 give 6, which divides evenly and stays. Texts shorter than 6 give 0 and are raised to
// 1.
int MapDraw::MessageRadius(int length, int zoomType) {
  const int k = kMessageCharacters[std::clamp(zoomType, 0, kZoomTypeCount - 1)];
  int n = length / k;
  // The remainder of n, not of the length, decides the rounding.
  if (n % k != 0) ++n;
  return std::max(n, 1);
}

void MapDraw::ShowMapMessage(const std::string& text, int column, int row, bool force) {
  // The old hex is saved because its surroundings are repainted below. The new text is stored
  // ahead of any repainting, since DrawMapMessage reads it from mapMessage.
  const HexCoor old = messageHex;
  mapMessage = text.c_str();
  messageHex = {column, row};
  if (force || text.empty()) {
    messagePlate = MessagePlate(text);
    Redraw();
    return;
  }
  const int radius = MessageRadius(static_cast<int>(text.size()), zoomType);
  const bool valid = column != -1 && row != -1;
  const XCRect oldPlate = messagePlate;
  if (messageHex != old || !valid) {
    // messageRadius still holds the earlier message's reach here; the new radius replaces it after
    // this repaint.
    if (old.column != -1 && old.row != -1) RedrawAround(old.column, old.row, messageRadius, 1);
    if (valid) RedrawAround(column, row, radius, 1);
    messageRadius = radius;
  } else {
    // On the same hex the larger radius covers whichever text is longer, the old or the new.
    messageRadius = std::max(radius, messageRadius);
    RedrawAround(column, row, messageRadius, 1);
  }
  if (oldPlate.Width() > 0) PaintMapRect(oldPlate);
  RepaintMessagePlate();
}

// DrawMapMessage and RepaintMessagePlate both get their rectangle here, so the area painted and
// the area refreshed agree. An empty text or a hex off the map gives an empty rectangle, which the
// callers recognise by its width.
XCRect MapDraw::MessagePlate(const std::string& text) {
  if (text.empty() || !map->IsOnMap(messageHex.column, messageHex.row)) return {};
  XCSurface measuring(1, 1);
  const XCPoint size = measuring.MeasureText(OverlayFont(), text);
  const int pad = std::max(ScaleToZoom(kMessagePlatePad), 2);
  const int width = size.x + 2 * pad, height = size.y + 2 * pad;
  // Keeps the plate on the map: on a map 1000 wide, a plate 200 wide around x = 980 moves from 880
  // to 800. A plate wider than the map starts at 0, as the inner max stops the upper bound from
  // falling below the lower one.
  const int left = std::clamp(HexCenterX(messageHex.column) - width / 2, 0, std::max(0, MapPixelWidth() - width));
  const int top = std::clamp(HexCenterY(messageHex.column, messageHex.row) + ScaleToZoom(kMessagePlatePad), 0,
                             std::max(0, MapPixelHeight() - height));
  return {left, top, left + width, top + height};
}

void MapDraw::RepaintMessagePlate() {
  // The plate may reach rows beyond the message's repaint radius.
  messagePlate = MessagePlate(mapMessage.c_str());
  if (messagePlate.Width() > 0) PaintMapRect(messagePlate);
}

void MapDraw::DrawMapMessage(XCSurface& surface) {
  const std::string text = mapMessage.c_str();
  const XCRect plate = MessagePlate(text);
  if (plate.Width() <= 0) return;
  // A dark plate under the text, so it reads over any counter or terrain.
  const int pad = std::max(ScaleToZoom(kMessagePlatePad), 2);
  surface.RoundedRect(plate, pad, true, kMessagePlateFill, 1, kMessagePlateEdge);
  // back() needs a non-empty text, which the width test above ensures. The last character picks
  // the colour: B red, D yellow, anything else white.
  const char last = text.back();
  const XCColour colour = last == 'B' ? XCRgb(255, 0, 0) : last == 'D' ? XCRgb(255, 255, 0) : kWhite;
  surface.Text(OverlayFont(), text, plate.left + pad, plate.top + pad, colour);
}

void MapDraw::RenderWholeMap(XCSurface& surface) {
  const XCRect whole{0, 0, MapPixelWidth(), MapPixelHeight()};
  // With the origin at 0, map pixels and surface pixels coincide.
  surface.SetOrigin(0, 0);
  surface.PushClip(XCRegion(XCRect{0, 0, surface.Width(), surface.Height()}));
  DrawMap(surface, whole);
  surface.PopClip();
}

void MapDraw::SaveSnapshot(const std::string& fileName) {
  wxBusyCursor wait;
  const int width = MapPixelWidth(), height = MapPixelHeight();
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    throw std::runtime_error(kSnapshotError);
  }
  const bool cursorWas = cursorDrawn;
  try {
    XCSurface picture(width, height);
    // Keeps the cursor out of the picture. The flag is put back right after rendering, and in the
    // handler below when memory runs out.
    cursorDrawn = false;
    RenderWholeMap(picture);
    cursorDrawn = cursorWas;
    const wxImage image = picture.ToImage({0, 0, width, height});
    const std::string extension = std::filesystem::path(fileName).extension().string();
    // An extension that matches none of the spellings below, such as ".Png", is written as BMP.
    wxBitmapType type = wxBITMAP_TYPE_BMP;
    if (extension == ".png" || extension == ".PNG") type = wxBITMAP_TYPE_PNG;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".JPG") type = wxBITMAP_TYPE_JPEG;
    // SaveFile needs a registered handler for the type. wxImage owns the handlers it is given, and
    // the test keeps a second snapshot from adding duplicates.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP)) wxImage::AddHandler(new wxBMPHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    // Silences the wxWidgets log until the end of the block; a failure is reported through the
    // exception instead.
    wxLogNull quiet;
    // Encoding goes to memory first, so a failure there throws before any writing to the target
    // begins.
    wxMemoryOutputStream encoded;
    if (!image.SaveFile(encoded, type)) throw std::runtime_error(kSnapshotError);
    std::vector<char> bytes(encoded.GetSize());
    encoded.CopyTo(bytes.data(), bytes.size());
    const SaveResult saved = SaveThroughTemporary(fileName, [&](std::ostream& out) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return static_cast<bool>(out);
    });
    if (saved != SaveResult::Saved) throw std::runtime_error(kSnapshotError);
  } catch (const std::bad_alloc&) {
    cursorDrawn = cursorWas;
    throw std::runtime_error(kSnapshotError);
  }
}
