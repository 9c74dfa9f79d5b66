/*
 * Draws and creates graphics objects through wxWidgets from classic numeric styles, packed colours
 * and device independent bitmaps. The drawing functions put back the pens, brushes and raster
 * operation they change on the caller's context. Image work goes through wxImage, either to
 * convert pixels for drawing or to invert them in place. PumpMessages lets pending interface
 * events run during long work while TimerHold delays timer ticks, and WaitCursor ties the busy
 * cursor to an object's lifetime.
 */
#include "xmfc/DrawHelpers.h"

#include <sys/stat.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "xmfc/XCMemoryDC.h"

namespace {

wxImage ImageFromDib(const DibImage& image, int x, int y, int& w, int& h) {
  std::vector<uint8_t> rgb = image.ToRgb(x, y, w, h);
  if (rgb.empty()) return wxImage();
  // The pixels are left uncleared, since the copy below overwrites them.
  wxImage result(w, h, false);
  std::memcpy(result.GetData(), rgb.data(), rgb.size());
  return result;
}

struct PenStyleMapping {
  int classic;
  wxPenStyle wx;
};

// Styles 3 and 4 share one wx style, as wx has no separate dash with two dots. NewPen falls back
// to a solid line for a number not listed here.
constexpr PenStyleMapping kPenStyles[] = {
    {0, wxPENSTYLE_SOLID},     {1, wxPENSTYLE_LONG_DASH}, {2, wxPENSTYLE_DOT},
    {3, wxPENSTYLE_DOT_DASH},  {4, wxPENSTYLE_DOT_DASH},  {5, wxPENSTYLE_TRANSPARENT},
    {6, wxPENSTYLE_SOLID},
};

struct FamilyMapping {
  int classic;  // the high nibble of pitch and family
  wxFontFamily wx;
};

constexpr FamilyMapping kFamilies[] = {
    {0x00, wxFONTFAMILY_DEFAULT}, {0x10, wxFONTFAMILY_ROMAN},  {0x20, wxFONTFAMILY_SWISS},
    {0x30, wxFONTFAMILY_MODERN},  {0x40, wxFONTFAMILY_SCRIPT}, {0x50, wxFONTFAMILY_DECORATIVE},
};

constexpr int kFixedPitch = 1;

}  // namespace

void BitBltRect(wxDC& destination, const XCRect& rect, wxDC* source, int sourceX, int sourceY,
                wxRasterOperationMode operation) {
  if (source) {
    destination.Blit(rect.left, rect.top, rect.Width(), rect.Height(), source, sourceX, sourceY, operation);
    return;
  }
  // Without a source the operation combines the destination with its current brush. The
  // transparent pen keeps an outline from being drawn over the edge pixels.
  wxRasterOperationMode oldFunction = destination.GetLogicalFunction();
  wxPen oldPen = destination.GetPen();
  destination.SetLogicalFunction(operation);
  destination.SetPen(*wxTRANSPARENT_PEN);
  destination.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
  destination.SetPen(oldPen);
  destination.SetLogicalFunction(oldFunction);
}

void DrawDib(wxDC& destination, const XCRect& rect, int sourceX, int sourceY, const DibImage& image) {
  int w = rect.Width(), h = rect.Height();
  wxImage part = ImageFromDib(image, sourceX, sourceY, w, h);
  if (part.IsOk()) destination.DrawBitmap(wxBitmap(part), rect.left, rect.top);
}

void StretchDib(wxDC& destination, const XCRect& destinationRect, const XCRect& sourceRect,
                const DibImage& image, wxRasterOperationMode operation) {
  if (destinationRect.IsEmpty()) return;
  int w = sourceRect.Width(), h = sourceRect.Height();
  wxImage part = ImageFromDib(image, sourceRect.left, sourceRect.top, w, h);
  if (!part.IsOk()) return;
  // Nearest neighbour scaling adds no blended colours, which matters when the raster operation
  // combines exact pixel values.
  part.Rescale(destinationRect.Width(), destinationRect.Height(), wxIMAGE_QUALITY_NEAREST);
  wxBitmap stretched(part);
  XCMemoryDC context;
  context.SelectObject(stretched);
  destination.Blit(destinationRect.left, destinationRect.top, destinationRect.Width(), destinationRect.Height(),
                   &context.Dc(), 0, 0, operation);
}

void FillBorderStrip(wxDC& dc, const wxBrush& brush, int left, int top, int right, int bottom) {
  wxBrush oldBrush = dc.GetBrush();
  wxPen oldPen = dc.GetPen();
  dc.SetBrush(brush);
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Right and bottom are inclusive, hence the added one: left 0 and right 3 fill four pixels.
  dc.DrawRectangle(left, top, right - left + 1, bottom - top + 1);
  dc.SetPen(oldPen);
  dc.SetBrush(oldBrush);
}

void AlphaBlendRect(wxDC& destination, const XCRect& rect, const wxBitmap& source, int sourceX, int sourceY,
                    uint8_t constantAlpha) {
  if (!source.IsOk()) return;
  // GetSubBitmap needs an area inside the bitmap, so the request is clipped first. The part cut
  // off at the left or top is added back to the target below: with sourceX -5 the area starts at 0
  // and is drawn 5 pixels further right.
  wxRect area = wxRect(sourceX, sourceY, rect.Width(), rect.Height()).Intersect(
      wxRect(0, 0, source.GetWidth(), source.GetHeight()));
  if (area.IsEmpty()) return;
  wxImage part = source.GetSubBitmap(area).ConvertToImage();
  if (!part.HasAlpha()) part.InitAlpha();
  // The constant alpha scales each pixel's own alpha, so 128 under a constant of 128 becomes 64.
  // At 255 the values would not change and the loop is skipped.
  if (constantAlpha != 255) {
    unsigned char* alpha = part.GetAlpha();
    for (size_t i = 0, n = size_t(part.GetWidth()) * part.GetHeight(); i < n; ++i)
      alpha[i] = static_cast<unsigned char>(alpha[i] * constantAlpha / 255);
  }
  destination.DrawBitmap(wxBitmap(part), rect.left + (area.x - sourceX), rect.top + (area.y - sourceY), false);
}

// The caller owns the returned font. The unnamed parameters have no effect on it.
wxFont* NewFont(const std::string& face, int height, int width, int /*escapement*/, int /*orientation*/,
                int weight, int pitchAndFamily, bool italic, bool underline, bool strikeOut, int /*charSet*/,
                int /*outputPrecision*/, int /*clipPrecision*/, int /*quality*/) {
  wxFontFamily family = wxFONTFAMILY_DEFAULT;
  for (const FamilyMapping& m : kFamilies)
    if ((pitchAndFamily & 0xF0) == m.classic) family = m.wx;
  // Fixed pitch overrides the family chosen above: 0x31 first selects modern, then teletype.
  if ((pitchAndFamily & 0x0F) == kFixedPitch) family = wxFONTFAMILY_TELETYPE;
  // Height counts by its size, whatever its sign, and a width of 0 leaves the width to the font.
  wxFontInfo info(wxSize(std::max(width, 0), height < 0 ? -height : height));
  info.Family(family).Italic(italic).Underlined(underline).Strikethrough(strikeOut);
  if (!face.empty()) info.FaceName(wxString::FromUTF8(face));
  auto* font = new wxFont(info);
  // A weight of zero or less keeps the default; other values are limited to the range wx accepts.
  if (weight > 0) font->SetNumericWeight(std::clamp(weight, 1, 1000));
  return font;
}

// Red sits in the lowest byte, so 0x00FF8040 gives red 64, green 128 and blue 255. The top byte is
// ignored.
wxColour ColourFromRef(uint32_t colourRef) {
  return wxColour(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

wxPen* NewPen(int style, int width, uint32_t colourRef) {
  wxPenStyle penStyle = wxPENSTYLE_SOLID;
  for (const PenStyleMapping& m : kPenStyles)
    if (m.classic == style) penStyle = m.wx;
  return new wxPen(ColourFromRef(colourRef), width, penStyle);
}

int GetBitmapWidth(const wxBitmap& bitmap) { return bitmap.IsOk() ? bitmap.GetWidth() : 0; }

int GetBitmapHeight(const wxBitmap& bitmap) { return bitmap.IsOk() ? bitmap.GetHeight() : 0; }

// Looks at the permission bits alone: one write bit for owner, group or others makes the file
// writable here, whoever is asking. A path that cannot be examined counts as read only.
bool IsReadOnly(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

namespace {

// Inverting twice gives the old colour back, so drawing the same frame or rectangle again erases
// it.
void InvertPixel(wxImage& image, int x, int y) {
  image.SetRGB(x, y, 255 - image.GetRed(x, y), 255 - image.GetGreen(x, y), 255 - image.GetBlue(x, y));
}

}  // namespace

void InvertImageRect(wxImage& image, const wxRect& rect) {
  const wxRect inside = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) InvertPixel(image, x, y);
}

void InvertDottedFrame(wxImage& image, const wxRect& rect) {
  const wxRect inside = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) {
      // The border is tested against the unclipped rectangle, so a side outside the image is left
      // out instead of being drawn along the image's edge.
      const bool border = x == rect.GetLeft() || x == rect.GetRight() || y == rect.GetTop() || y == rect.GetBottom();
      if (border && (x + y) % 2 == 0) InvertPixel(image, x, y);
    }
  }
}

namespace {

// The toolkit's timers tick whatever a pump lets through. While the pump
// runs, each tick is held back and queued again when it ends, so it comes
// after the work that pumped, as clicks and keys do.
class TimerHold : public wxEventFilter {
 public:
  TimerHold() { wxEvtHandler::AddFilter(this); }
  ~TimerHold() override {
    // The filter goes first, so the queued ticks cannot be caught by it again. wxQueueEvent takes
    // ownership, hence the release.
    wxEvtHandler::RemoveFilter(this);
    for (auto& [owner, tick] : held) wxQueueEvent(owner, tick.release());
  }
  TimerHold(const TimerHold&) = delete;
  TimerHold& operator=(const TimerHold&) = delete;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() != wxEVT_TIMER) return Event_Skip;
    wxEvtHandler* owner = static_cast<wxTimerEvent&>(event).GetTimer().GetOwner();
    // Without an owner there would be no handler to queue the tick for later, so it passes
    // through.
    if (!owner) return Event_Skip;
    // One tick of a timer stands for all it made during the pump.
    for (const auto& entry : held)
      if (entry.second->GetId() == event.GetId() && entry.first == owner) return Event_Ignore;
    // The event belongs to its sender and may be gone after this call, so a copy is kept.
    held.emplace_back(owner, std::unique_ptr<wxEvent>(event.Clone()));
    return Event_Ignore;
  }

 private:
  std::vector<std::pair<wxEvtHandler*, std::unique_ptr<wxEvent>>> held;
};

}  // namespace

void PumpMessages() {
  if (!wxTheApp) return;
  // Declared before the yield so that its destructor queues the held ticks once the pump has
  // ended, on either way out.
  TimerHold hold;
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_UI);
    return;
  }
  // With no loop running, as during start-up, a temporary one handles the pending events.
  std::unique_ptr<wxEventLoopBase> temporary(wxTheApp->GetTraits()->CreateEventLoop());
  if (temporary) temporary->YieldFor(wxEVT_CATEGORY_UI);
}

WaitCursor::WaitCursor() {
  if (!wxTheApp) return;
  wxBeginBusyCursor();
  showing = true;
}

WaitCursor::~WaitCursor() { Restore(); }

void WaitCursor::Restore() {
  // Makes Restore harmless to repeat: an early call and the destructor together end the busy
  // cursor once, keeping wx's nested count balanced.
  if (!showing) return;
  wxEndBusyCursor();
  showing = false;
}
