#pragma once
// The texts of the hex information panel: each is drawn into a rectangle in
// one of the panel's four fonts and one of three styles, clipped to its
// rectangle (the panel shrinks a text that would not fit). The panel keeps what it drew as a list of these records when
// asked, so what a box says can be checked without reading pixels.

#include <string>
#include <vector>

#include "Units/Records/Objective.h"
#include "view/MapText.h"
#include "xmfc/XCSurface.h"

// The panel's fonts, in the order it creates them.
enum class PanelFont { Names, Terrain, Statistics, Details };
inline constexpr int kPanelFontCount = 4;

enum class PanelTextStyle {
  Plain,        // the colour alone
  Shadow,       // black one pixel right and down, then the colour
  Outline,      // white at the four diagonal offsets, then the colour
  OutlineOnWhite,  // an outlined word on a white background
};

// Vertical placement: centred on one line, or from the rectangle's top.
enum class PanelTextPlace { Centred, Top };

struct PanelText {
  std::string text;
  XCRect rect;
  XCColour colour = 0;
  PanelFont font = PanelFont::Statistics;
  PanelTextStyle style = PanelTextStyle::Shadow;
  Align align = Align::Left;
  PanelTextPlace place = PanelTextPlace::Centred;
};

// The colours of the panel.
namespace PanelColour {
inline constexpr XCColour White = XCRgb(255, 255, 255);
inline constexpr XCColour Black = XCRgb(0, 0, 0);
inline constexpr XCColour Gold = XCRgb(255, 235, 0);
inline constexpr XCColour Red = XCRgb(235, 0, 0);
inline constexpr XCColour BarRed = XCRgb(255, 0, 0);
inline constexpr XCColour Orange = XCRgb(255, 128, 0);
inline constexpr XCColour Green = XCRgb(0, 235, 0);
inline constexpr XCColour Yellow = XCRgb(235, 235, 0);
inline constexpr XCColour Amber = XCRgb(255, 206, 41);
}  // namespace PanelColour

// Draws the text record onto the surface with the font given for it.
void DrawPanelText(XCSurface& surface, const XCFont& font, const PanelText& text);

// The terrain box's objective line: the label ("Obj.", or "Hidden" for an
// objective hidden under fog of war, each with "*" when its values run turn
// by turn) and the value (the marker's text, with "Pts" after a single
// number). The record keeps no escape, cache or collateral kinds, so those
// words never show.
struct ObjectiveWords {
  std::string label, value;
};
ObjectiveWords ObjectiveWordsOf(const Objective& objective, const std::string& markerText);

