/*
 * Places one text record in its rectangle, clips it there and draws it in layers, with shadow,
 * background or outline beneath the coloured text. Empty texts and empty rectangles draw nothing.
 * A separate helper turns an objective and its marker text into the two words of the terrain box.
 */
#include "view/HexInfoText.h"

namespace {

constexpr XCPoint kDiagonals[4] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

}  // namespace

void DrawPanelText(XCSurface& surface, const XCFont& font, const PanelText& text) {
  if (text.text.empty() || text.rect.IsEmpty()) return;
  const XCPoint size = surface.MeasureText(font, text.text);
  const XCRect& r = text.rect;
  int x = r.left;
  if (text.align == Align::Centre) x = r.left + (r.Width() - size.x) / 2;
  if (text.align == Align::Right) x = r.right - size.x;
  const int y = text.place == PanelTextPlace::Centred ? r.top + (r.Height() - size.y) / 2 : r.top;
  // A text longer than its rectangle is cut at the rectangle's edges, so that
  // it never runs into the next column or box.
  const XCPoint origin = surface.Origin();
  // The clip needs the surface origin added, while the text calls take x and y without it. The
  // outline reaches one pixel past the text, hence the wider clip.
  XCRect clip{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  if (text.style == PanelTextStyle::Outline || text.style == PanelTextStyle::OutlineOnWhite) {
    clip = {clip.left - 1, clip.top - 1, clip.right + 1, clip.bottom + 1};
  }
  surface.PushClip(XCRegion(clip));
  switch (text.style) {
    case PanelTextStyle::Plain: break;
    case PanelTextStyle::Shadow: surface.Text(font, text.text, x + 1, y + 1, PanelColour::Black); break;
    case PanelTextStyle::OutlineOnWhite:
      surface.FillRect({x, y, x + size.x, y + size.y}, PanelColour::White);
      [[fallthrough]];
    case PanelTextStyle::Outline:
      for (const XCPoint offset : kDiagonals) {
        surface.Text(font, text.text, x + offset.x, y + offset.y, PanelColour::White);
      }
      break;
  }
  surface.Text(font, text.text, x, y, text.colour);
  surface.PopClip();
}

ObjectiveWords ObjectiveWordsOf(const Objective& objective, const std::string& markerText) {
  std::string label = objective.type == kHiddenObjective ? "Hidden" : "Obj.";
  if (objective.byTurns) label += "*";
  // Only a text made wholly of digits gets the suffix: "25" becomes "25Pts", while "?" or an empty
  // text stays as it is.
  const bool number = !markerText.empty() &&
                      markerText.find_first_not_of("0123456789") == std::string::npos;
  return {label, number ? markerText + "Pts" : markerText};
}

