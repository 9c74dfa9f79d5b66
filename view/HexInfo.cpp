/*
 * Shows the terrain and the stacked units of one hex as a strip of pictures, laid out across or
 * down the panel, and lets the mouse scroll the strip and select boxes. A change of state ends in
 * Repaint, which draws the whole panel into a back buffer; the paint event then only copies that
 * buffer to the window. Drawing moves xCursor and yCursor along the strip, and the mouse hit tests
 * read where they stopped, so they hold only for the last layout drawn. Rows of stackList stand
 * for the hex's units in stack order, and that shared numbering ties drawing, clicking and
 * selection together.
 */
#include "view/HexInfo.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include <algorithm>
#include <optional>

#include "Ai/Control/Control.h"
#include "addons/Paths.h"
#include "view/Draw.h"
#include "view/MapDraw.h"
#include "view/SymbolSheet.h"

namespace {

constexpr char kInfoFolder[] = "Info";

struct PictureFile {
  const char* name;
  bool keyed;
};
// Create pairs row i with images[i], so the order must follow HexInfo::Picture. A row left out
// would leave a null name at the end, which the path building in FindInfoPicture cannot take.
constexpr PictureFile kPictureFiles[HexInfo::PictureCount] = {
    {"TerrainH", false},   {"TerrainV", false},   {"BlankboxH", false},  {"BlankboxV", false},
    {"Unitbox", false},    {"Leaderbox", false},  {"Unitname", false},   {"SideAArmy", false},
    {"SideBArmy", false},  {"Unknown", true},     {"Units", true},       {"Leaders", true},
    {"Anon", true},        {"ShiftUpU", false},   {"ShiftUpD", false},   {"ShiftUpX", false},
    {"ShiftDownU", false}, {"ShiftDownD", false}, {"ShiftDownX", false}, {"ShiftLeftU", false},
    {"ShiftLeftD", false}, {"ShiftLeftX", false}, {"ShiftRightU", false}, {"ShiftRightD", false},
    {"ShiftRightX", false}};

// The four fonts: face, cell height, bold.
struct PanelFontSpec {
  const char* face;
  int cellHeight;
  bool bold;
};
// Texts shrink to fit their place down to this cell height.
constexpr int kSmallestCellHeight = 7;
// Text looks the spec up by the PanelFont value and the constructor fills fonts by the same index,
// so a shrunk text keeps its face and weight only while this order matches the enum.
constexpr PanelFontSpec kPanelFonts[kPanelFontCount] = {
    {"Arial", 12, false}, {"MS Sans Serif", 14, true}, {"MS Sans Serif", 14, true}, {"Arial", 12, false}};

// A picture of the "Info" folder: a PNG as it is, else a BMP keyed by its
// first pixel when asked; decoded when first drawn, null when neither reads.
SheetFile FindInfoPicture(const PictureFile& file) {
  const std::string base = std::string(kInfoFolder) + "/" + file.name;
  std::vector<SheetFile::Source> sources;
  if (auto png = LocateGameFile(base + ".png")) sources.push_back({*png, false});
  if (auto bmp = LocateGameFile(base + ".bmp")) sources.push_back({*bmp, file.keyed});
  return SheetFile(std::move(sources));
}

// A missing picture counts as size 0, so the layout goes on without a null check at each use.
int SheetWidth(const XCSheet* sheet) { return sheet ? sheet->Width() : 0; }
int SheetHeight(const XCSheet* sheet) { return sheet ? sheet->Height() : 0; }

// The right and bottom edges lie outside, so two rectangles that share an edge never both claim a
// pixel.
bool Contains(const XCRect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

// wxWidgets reports the second press of a quick pair as a double click, so that event goes to
// OnLeftDown too; otherwise fast clicking on an arrow or box would lose every other press.
wxBEGIN_EVENT_TABLE(HexInfo, wxWindow)
  EVT_PAINT(HexInfo::OnPaint)
  EVT_SIZE(HexInfo::OnSize)
  EVT_LEFT_DOWN(HexInfo::OnLeftDown)
  EVT_LEFT_DCLICK(HexInfo::OnLeftDown)
  EVT_LEFT_UP(HexInfo::OnLeftUp)
  EVT_RIGHT_DOWN(HexInfo::OnRightDown)
  EVT_RIGHT_UP(HexInfo::OnRightUp)
  EVT_MOUSE_CAPTURE_LOST(HexInfo::OnCaptureLost)
wxEND_EVENT_TABLE()

HexInfo::HexInfo(Control* game, Draw* view) : game(game), view(view) {
  // Only the fonts are made here. The window itself comes with Create, and until then backBuffer
  // is null and Repaint does nothing.
  for (int i = 0; i < kPanelFontCount; ++i) {
    fonts[static_cast<size_t>(i)] =
        std::make_unique<XCFont>(kPanelFonts[i].face, kPanelFonts[i].cellHeight, kPanelFonts[i].bold);
  }
}

HexInfo::~HexInfo() {
  // wxWidgets requires a window to give up the mouse capture before it is destroyed.
  if (HasCapture()) ReleaseMouse();
}

bool HexInfo::Create(wxWindow* parent, wxWindowID id) {
  if (!wxWindow::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE)) {
    return false;
  }
  // OnPaint covers the client area from the buffer, so the system need not erase it first, which
  // would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  const wxSize screen = wxGetDisplaySize();
  // A buffer of screen size seldom has to grow later; the lower bound of 1 keeps it from being
  // empty if no display size is reported.
  backBuffer = std::make_unique<XCSurface>(std::max(screen.x, 1), std::max(screen.y, 1));
  symbolSheet = MapDraw::LoadImageIn("", kSymbolSheetName, true);
  if (symbolSheet) PublishSymbolSheet(symbolSheet);
  for (int i = 0; i < PictureCount; ++i) images[static_cast<size_t>(i)] = FindInfoPicture(kPictureFiles[i]);
  // One box is half as wide as its picture. These widths drive both drawing and hit testing, so
  // they must be set before the first stack is shown.
  unitBoxWidth = SheetWidth(Image(Unitbox)) / 2;
  leaderBoxWidth = SheetWidth(Image(Leaderbox)) / 2;
  return true;
}

// --- The shown hex and the selection ---

void HexInfo::SelectHex(int column, int row, const int* rows, int count) {
  hex = {column, row};
  // The old scroll position belonged to another stack.
  firstBox = 0;
  // Must come before Repaint, which takes each box's selected state from stackList. The selection
  // callback therefore runs before the new hex is drawn.
  RefillStackList(rows, count);
  Repaint();
}

void HexInfo::SetHex(int column, int row) { SelectHex(column, row, nullptr, 0); }

void HexInfo::SelectUnit(int row) {
  stackList.Select(row, true);
  Repaint();
  CallSelectionCallback();
}

void HexInfo::DeselectAll() {
  stackList.SelectAll(false);
  Repaint();
  CallSelectionCallback();
}

void HexInfo::ToggleSelectAll() {
  // Any selection at all is cleared first: with one of four units selected, the first call leaves
  // none and the second selects the stack. Column followers are left out unless showAll is set.
  if (stackList.SelectedCount() == 0) {
    for (int row = 0; row < stackList.Count(); ++row) {
      if (!IsColumnFollower(row) || view->showAll) stackList.Select(row, true);
    }
  } else {
    stackList.SelectAll(false);
  }
  Repaint();
  CallSelectionCallback();
}

// Appends one row per unit in list order, which makes row i the i-th node; UnitAtRow, RowAt and
// DrawStackBoxes count on it. For a hex off the map or without units the list stays empty and the
// callback is not run.
void HexInfo::RefillStackList(const int* rows, int count) {
  stackList.Clear();
  if (!game->IsOnMap(hex.column, hex.row) || !game->HasUnits(hex.column, hex.row)) return;
  for (const auto* node = game->UnitsAt(hex.column, hex.row).first; node; node = node->next) {
    stackList.Append(node->value.Name().c_str());
  }
  for (int i = 0; i < count; ++i) {
    if (!IsColumnFollower(rows[i]) || view->showAll) stackList.Select(rows[i], true);
  }
  CallSelectionCallback();
}

void HexInfo::CallSelectionCallback() {
  if (selectionCallback) selectionCallback->Call();
}

// Walks the list from its head. Gives null for a negative row, a row past the end or a hex off the
// map, so callers may pass unchecked rows.
const MapUnit* HexInfo::UnitAtRow(int row) const {
  if (row < 0 || !game->IsOnMap(hex.column, hex.row)) return nullptr;
  const auto* node = game->UnitsAt(hex.column, hex.row).first;
  for (int i = 0; node && i < row; ++i) node = node->next;
  return node ? &node->value : nullptr;
}

bool HexInfo::IsColumnFollower(int row) const {
  const MapUnit* unit = UnitAtRow(row);
  return unit && unit->Has2(UnitFlags2::MarchFollowingHalf);
}

// A unit without an item counts as an ordinary unit. DrawStackBoxes makes the same test to pick
// the kind of box, and the two must agree or boxes and clicks drift apart.
int HexInfo::BoxWidth(const MapUnit& unit) const {
  return unit.item && unit.item->Kind() == kLeaderKind ? leaderBoxWidth : unitBoxWidth;
}

// --- Layout and repaint ---

void HexInfo::SetPosition(int newPosition) { position = newPosition; }

void HexInfo::Repaint() {
  // Size events can arrive before Create has made the buffer.
  if (!backBuffer) return;
  const wxSize client = GetClientSize();
  // A panel squeezed to nothing has nothing to show.
  if (client.x <= 0 || client.y <= 0) return;
  // A client larger than the screen (a second monitor) grows the buffer.
  backBuffer->Grow(client.x, client.y);
  recordedTexts.clear();
  backBuffer->SetOrigin(0, 0);
  // The buffer is usually larger than the panel, so drawing is held to the client area. Each
  // PushClip needs the PopClip below.
  backBuffer->PushClip(XCRegion(XCRect{0, 0, client.x, client.y}));
  DrawBackground();
  DrawTerrainPicture();
  // DrawStackBoxes sets these only when it runs. Left over from an earlier hex, they would make
  // LeftDown react to arrows that are no longer drawn.
  moreBoxes = false;
  arrowsShown = false;
  if (game->IsOnMap(hex.column, hex.row)) {
    if (game->HasUnits(hex.column, hex.row)) {
      DrawStackBoxes();
    } else if (game->HasUnknownUnits(hex.column, hex.row)) {
      DrawUnknownBox();
    }
  }
  backBuffer->PopClip();
  PaintWindow();
}

void HexInfo::DrawBackground() {
  const wxSize client = GetClientSize();
  backBuffer->FillRect({0, 0, client.x, client.y}, PanelColour::White);
  if (IsHorizontal()) {
    // The width test also keeps the loop from running forever on a step of 0.
    if (const XCSheet* tile = Image(BlankboxH); tile && tile->Width() > 0) {
      for (int x = 0; x < client.x; x += tile->Width()) Cell(BlankboxH, 0, 0, tile->Width(), tile->Height(), x, 0);
    }
  } else if (const XCSheet* tile = Image(BlankboxV); tile && tile->Height() > 0) {
    for (int y = 0; y < client.y; y += tile->Height()) Cell(BlankboxV, 0, 0, tile->Width(), tile->Height(), 0, y);
  }
  // The layout starts here, so this must run before the terrain picture and the boxes move the
  // cursors.
  xCursor = 0;
  yCursor = 0;
}

void HexInfo::DrawTerrainPicture() {
  XCRect area;
  if (IsHorizontal()) {
    const XCSheet* picture = Image(TerrainH);
    area = {xCursor, yCursor, xCursor + SheetWidth(picture), yCursor + SheetHeight(picture)};
    if (picture) Cell(TerrainH, 0, 0, picture->Width(), picture->Height(), xCursor, yCursor);
    xCursor += SheetWidth(picture);
  } else {
    const XCSheet* picture = Image(TerrainV);
    const int width = SheetWidth(Image(TerrainH));
    // In the upright layout the text area is as wide as the horizontal terrain picture, centred in
    // the strip: a strip of 100 and a picture of 60 give 20 to 80.
    const int left = (SheetWidth(Image(BlankboxV)) - width) / 2;
    area = {left, yCursor, left + width, yCursor + SheetHeight(picture)};
    if (picture) Cell(TerrainV, 0, 0, picture->Width(), picture->Height(), xCursor, yCursor);
    yCursor += SheetHeight(picture);
  }
  // The cursor has already moved past the picture, so the layout is the same with or without a
  // hex.
  if (!game->IsOnMap(hex.column, hex.row)) return;
  if (detailMode != 0) {
    DrawHexsideDiagram(area);
  } else {
    DrawTerrainText(area);
  }
}

void HexInfo::DrawStackBoxes() {
  const wxSize client = GetClientSize();
  const auto& stack = game->UnitsAt(hex.column, hex.row);
  int total = 0;
  for (const auto* node = stack.first; node; node = node->next) {
    total += IsHorizontal() ? BoxWidth(node->value) : unitBoxHeight;
  }
  // Room for the arrows is held back only when the whole stack does not fit. Say the panel is 400
  // wide, the terrain 100, an arrow 20, and there are six boxes of 60: 460 is too much, so boxes
  // must end by 380 and four are drawn, up to 340. If everything fits, any scrolling is undone.
  int reserved = 0;
  if (IsHorizontal()) {
    if (xCursor + total <= client.x) firstBox = 0;
    else reserved = SheetWidth(Image(ShiftLeftU));
  } else {
    if (yCursor + total <= client.y) firstBox = 0;
    else reserved = SheetHeight(Image(ShiftUpU));
  }
  int row = 0;
  int drawn = 0;
  bool stopped = false;
  for (const auto* node = stack.first; node; node = node->next, ++row) {
    // Skipped boxes still count in row, which keeps it equal to the stackList row.
    if (row < firstBox) continue;
    const MapUnit& unit = node->value;
    const bool leader = unit.item && unit.item->Kind() == kLeaderKind;
    if (IsHorizontal() ? xCursor + BoxWidth(unit) > client.x - reserved
                       : yCursor + unitBoxHeight > client.y - reserved) {
      stopped = true;
      break;
    }
    const bool selected = stackList.IsSelected(row);
    if (leader) {
      // The detail box is held back from leaders of a side under fog of war, and below from hidden
      // units; they get the plain box. Reading the item is possible because leader already implies
      // one.
      detailMode != 0 && !game->HasFogOfWar(NationSide(unit.item->nation)) ? DrawDetailLeaderBox(unit, selected)
                                                                           : DrawLeaderBox(unit, selected);
    } else {
      detailMode != 0 && !IsHidden(unit) ? DrawDetailUnitBox(unit, selected) : DrawUnitBox(unit, selected);
    }
    if (IsHorizontal()) xCursor += BoxWidth(unit);
    else yCursor += leader ? leaderBoxHeight : unitBoxHeight;
    ++drawn;
  }
  // Not even one box was drawn. Returning before DrawArrows leaves arrowsShown false, so the mouse
  // finds no arrows either.
  if (drawn == 0) {
    firstBox = 0;
    moreBoxes = stack.first != nullptr;
    return;
  }
  moreBoxes = stopped;
  if (firstBox > 0 || moreBoxes) DrawArrows();
}

void HexInfo::DrawArrows() {
  arrowsShown = true;
  const bool horizontal = IsHorizontal();
  // An arrow has three pictures: X when there is nothing further that way, D while pressed, U
  // otherwise.
  const Picture back = firstBox == 0 ? (horizontal ? ShiftLeftX : ShiftUpX)
                       : backPressed ? (horizontal ? ShiftLeftD : ShiftUpD)
                                     : (horizontal ? ShiftLeftU : ShiftUpU);
  const Picture forward = !moreBoxes     ? (horizontal ? ShiftRightX : ShiftDownX)
                          : forwardPressed ? (horizontal ? ShiftRightD : ShiftDownD)
                                           : (horizontal ? ShiftRightU : ShiftDownU);
  const XCSheet* backSheet = Image(back);
  const XCSheet* forwardSheet = Image(forward);
  if (horizontal) {
    if (backSheet) Cell(back, 0, 0, backSheet->Width(), backSheet->Height(), xCursor, 0);
    if (forwardSheet) Cell(forward, 0, 0, forwardSheet->Width(), forwardSheet->Height(), xCursor, SheetHeight(backSheet));
    // The arrows lie one above the other, so the cursor moves by one width only. The hit areas
    // count back from here using the U pictures, so the three pictures of an arrow must be of
    // equal size.
    xCursor += SheetWidth(forwardSheet);
  } else {
    if (backSheet) Cell(back, 0, 0, backSheet->Width(), backSheet->Height(), 0, yCursor);
    if (forwardSheet) Cell(forward, 0, 0, forwardSheet->Width(), forwardSheet->Height(), SheetWidth(backSheet), yCursor);
    yCursor += SheetHeight(forwardSheet);
  }
}

// Only queues a paint event, without erasing; OnPaint does the copying.
void HexInfo::PaintWindow() { Refresh(false); }

// --- Hit areas ---

XCRect HexInfo::BackArrowRect() const {
  if (IsHorizontal()) {
    // The cursor stands behind the arrows, so their left edge is one arrow width back: 360 with
    // arrows of 20 gives 340. Only meaningful while arrowsShown is set.
    const int left = xCursor - SheetWidth(Image(ShiftRightU));
    return {left, 0, left + SheetWidth(Image(ShiftLeftU)), SheetHeight(Image(ShiftLeftU))};
  }
  const int top = yCursor - SheetHeight(Image(ShiftDownU));
  return {0, top, SheetWidth(Image(ShiftUpU)), top + SheetHeight(Image(ShiftUpU))};
}

XCRect HexInfo::ForwardArrowRect() const {
  if (IsHorizontal()) {
    const int height = SheetHeight(Image(ShiftRightU));
    return {xCursor - SheetWidth(Image(ShiftRightU)), height, xCursor, 2 * height};
  }
  const int width = SheetWidth(Image(ShiftDownU));
  return {width, yCursor - SheetHeight(Image(ShiftDownU)), 2 * width, yCursor};
}

// Tests only the direction the boxes run in, from the end of the terrain picture to the end of the
// last box, leaving out the arrows.
bool HexInfo::InBoxArea(int x, int y) const {
  if (IsHorizontal()) {
    const int end = xCursor - (arrowsShown ? SheetWidth(Image(ShiftRightU)) : 0);
    return x > SheetWidth(Image(TerrainH)) && x <= end;
  }
  const int end = yCursor - (arrowsShown ? SheetHeight(Image(ShiftDownU)) : 0);
  return y > SheetHeight(Image(TerrainV)) && y <= end;
}

int HexInfo::RowAt(int x, int y, bool shift) const {
  if (!game->IsOnMap(hex.column, hex.row)) return -1;
  const int point = IsHorizontal() ? x : y;
  const int boxAreaEnd = IsHorizontal() ? xCursor - (arrowsShown ? SheetWidth(Image(ShiftRightU)) : 0)
                                        : yCursor - (arrowsShown ? SheetHeight(Image(ShiftDownU)) : 0);
  // Follows the far edge of each box as it was laid out, with rows before firstBox taking no room.
  // With terrain 100, boxes of 60 and firstBox 2, row 2 ends at 160 and row 3 at 220, so a click
  // at 170 gives row 3.
  int end = IsHorizontal() ? SheetWidth(Image(TerrainH)) : SheetHeight(Image(TerrainV));
  int row = 0;
  for (const auto* node = game->UnitsAt(hex.column, hex.row).first; node; node = node->next, ++row) {
    if (row < firstBox) continue;
    const MapUnit& unit = node->value;
    end += IsHorizontal() ? BoxWidth(unit) : unitBoxHeight;
    // Past the last box drawn there is no row.
    if (end > boxAreaEnd) return -1;
    if (end > point) {
      // A column follower cannot be picked by a plain click; shift or showAll allows it.
      if (unit.Has2(UnitFlags2::MarchFollowingHalf) && !shift && !view->showAll) return -1;
      return row;
    }
  }
  return -1;
}

// --- Mouse ---

void HexInfo::LeftDown(int x, int y, bool shift) {
  if (arrowsShown && firstBox > 0 && Contains(BackArrowRect(), x, y)) {
    backPressed = true;
    // With the capture held, the release reaches LeftUp even when the pointer has left the panel.
    if (!HasCapture()) CaptureMouse();
    Repaint();
  } else if (arrowsShown && moreBoxes && Contains(ForwardArrowRect(), x, y)) {
    forwardPressed = true;
    if (!HasCapture()) CaptureMouse();
    Repaint();
  } else if (InBoxArea(x, y) && game->IsOnMap(hex.column, hex.row) && game->HasUnits(hex.column, hex.row)) {
    const int row = RowAt(x, y, shift);
    if (row < 0) return;
    stackList.Select(row, !stackList.IsSelected(row));
    Repaint();
    CallSelectionCallback();
  }
}

void HexInfo::LeftUp(int x, int y) {
  if (HasCapture()) ReleaseMouse();
  if (backPressed) {
    backPressed = false;
    // The scroll happens on release and only if the pointer is still on the arrow, so dragging off
    // cancels it.
    if (Contains(BackArrowRect(), x, y) && firstBox > 0) --firstBox;
  } else if (forwardPressed) {
    forwardPressed = false;
    if (Contains(ForwardArrowRect(), x, y)) ++firstBox;
  }
  Repaint();
}

void HexInfo::RightDown(bool shift) {
  // detailMode is 0 for the normal view, 1 while the right button is held and 2 when switched on
  // with shift, until shift and right click again. A plain right press during 2 changes it to 1,
  // so its release ends the details too.
  if (shift) {
    detailMode = detailMode == 2 ? 0 : 2;
  } else {
    detailMode = 1;
    if (!HasCapture()) CaptureMouse();
  }
  Repaint();
}

void HexInfo::RightUp() {
  // Mode 2 must outlast the release of the very click that set it.
  if (detailMode != 1) return;
  if (HasCapture()) ReleaseMouse();
  detailMode = 0;
  Repaint();
}

void HexInfo::OnLeftDown(wxMouseEvent& event) { LeftDown(event.GetX(), event.GetY(), event.ShiftDown()); }
void HexInfo::OnLeftUp(wxMouseEvent& event) { LeftUp(event.GetX(), event.GetY()); }
void HexInfo::OnRightDown(wxMouseEvent& event) { RightDown(event.ShiftDown()); }
void HexInfo::OnRightUp(wxMouseEvent&) { RightUp(); }

void HexInfo::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // After a lost capture the button release may never arrive, so whatever depends on a held button
  // is ended here. Detail mode 2 needs no button and stays.
  backPressed = forwardPressed = false;
  if (detailMode == 1) detailMode = 0;
  Repaint();
}

void HexInfo::OnPaint(wxPaintEvent&) {
  // The paint DC must be created even if nothing is drawn, or the window stays marked as needing
  // paint and the event may repeat.
  wxPaintDC dc(this);
  if (!backBuffer) return;
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (!graphics) return;
  // The cast holds only where wxGraphicsContext draws through cairo, as it does under GTK.
  auto* target = static_cast<cairo_t*>(graphics->GetNativeContext());
  const wxSize client = GetClientSize();
  const int width = std::min(client.x, backBuffer->Width()), height = std::min(client.y, backBuffer->Height());
  if (width > 0 && height > 0) backBuffer->PaintTo(target, {0, 0, width, height});
}

void HexInfo::OnSize(wxSizeEvent& event) {
  event.Skip();
  Repaint();
}

// --- Drawing primitives ---

void HexInfo::Cell(Picture picture, int sx, int sy, int w, int h, int x, int y) {
  if (const XCSheet* sheet = Image(picture)) {
    // Cuts the cell to what the sheet holds: 30 pixels asked for from 80 on a sheet 100 wide
    // become 20. A cell wholly outside draws nothing.
    w = std::min(w, sheet->Width() - sx);
    h = std::min(h, sheet->Height() - sy);
    if (sx >= 0 && sy >= 0 && w > 0 && h > 0) backBuffer->CopyCell(*sheet, sx, sy, w, h, x, y);
  }
}

void HexInfo::Text(const PanelText& text) {
  // Recorded as requested, before any shrinking.
  if (recordTexts) recordedTexts.push_back(text);
  const XCFont& font = Font(text.font);
  const int room = text.rect.Width() - 2;
  int wide = backBuffer->MeasureText(font, text.text).x;
  if (wide <= room || room <= 0) return DrawPanelText(*backBuffer, font, text);
  // A text wider than its place (a long name, a large font) shrinks until it
  // fits rather than being cut at the box's edge.
  const PanelFontSpec& spec = kPanelFonts[static_cast<size_t>(text.font)];
  // First guess by proportion: height 14, text 120 wide and room 90 give 10. Widths do not scale
  // exactly with height, so the loop measures again and goes down by one until the text fits or
  // the smallest height ends it. The divisor is larger than room here, so it cannot be 0.
  int height = std::max(kSmallestCellHeight, spec.cellHeight * room / wide);
  for (;;) {
    XCFont smaller(spec.face, height, spec.bold);
    wide = backBuffer->MeasureText(smaller, text.text).x;
    if (wide <= room || height == kSmallestCellHeight) return DrawPanelText(*backBuffer, smaller, text);
    --height;
  }
}

void HexInfo::Text(std::string text, const XCRect& rect, XCColour colour, PanelFont font, PanelTextStyle style,
                   Align align) {
  Text(PanelText{std::move(text), rect, colour, font, style, align, PanelTextPlace::Centred});
}
