// What a person sees: the bundled battle in the main view on a screen-sized
// client, at every zoom type, saved as a picture and compared with known
// pixels at probe points (terrain at hex centres, the counters of both sides,
// an objective marker, a map label's box). Probes, not the whole picture:
// text comes out a little differently with other fonts.
//
// VMK_PRINT_PROBES=1 prints the table of probe pixels as it stands, for when
// the pictures of home/ change on purpose.

#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Ai/Control/Control.h"
#include "ViewGameTest.h"
#include "view/Draw.h"

namespace {

// The stacks the view is centred on: side 0 at (20, 16), side 1 at (19, 16).
const HexCoor kCentre{20, 13};
const HexCoor kOwnStack{20, 16};
const HexCoor kEnemyStack{19, 16};
// Hexes without units: open ground and whatever the map has there.
const HexCoor kTerrain[] = {{17, 12}, {22, 13}, {24, 18}};

enum Probe { kTerrain0, kTerrain1, kTerrain2, kOwnCounter, kEnemyCounter, kObjective, kLabelBox, kProbeCount };
constexpr const char* kProbeNames[kProbeCount] = {"terrain 17,12", "terrain 22,13", "terrain 24,18",
                                                  "side 0 counter", "side 1 counter", "objective", "label box"};

// Known pixels by zoom type and probe (0xRRGGBB).
constexpr XCColour kGolden[kZoomTypeCount][kProbeCount] = {
    {0x759947, 0xAD3D28, 0x759947, 0x445DB1, 0x4C1A1E, 0x254099, 0xFFFFFF},
    {0x759947, 0xA73B28, 0x759947, 0x2846AA, 0xBE2828, 0x2846AA, 0xFFFFFF},
    {0x759947, 0xB33D28, 0x759947, 0x141419, 0xCC1914, 0x2846AA, 0xFFFFFF},
    {0x759947, 0xE6D7B3, 0x759947, 0x918069, 0x918069, 0x2846AA, 0xFFFFFF},
    {0x759947, 0xE6D7B3, 0x759947, 0xCAC6B9, 0xECCABC, 0x2846AA, 0xFFFFFF},
};

// Channels may drift this far (scaling and blending round differently).
constexpr int kTolerance = 24;

bool Near(XCColour a, XCColour b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kTolerance) return false;
  }
  return true;
}

class WhatAPersonSees : public BundledBattleTest<Draw> {
 protected:
  WhatAPersonSees() {
    // A 1920 x 1080 client, or as much of it as the screen holds.
    const wxSize display = HaveDisplay() ? wxGetDisplaySize() : wxSize(1920, 1080);
    clientSize = wxSize(std::min(1920, display.x), std::min(1080, display.y));
  }

  // A probe's window point at the current zoom type.
  XCPoint ProbePoint(Probe probe) const {
    auto centre = [&](HexCoor hex) {
      return XCPoint{view->HexCenterX(hex.column), view->HexCenterY(hex.column, hex.row)};
    };
    XCPoint at;
    switch (probe) {
      case kTerrain0:
      case kTerrain1:
      case kTerrain2: at = centre(kTerrain[probe - kTerrain0]); break;
      case kOwnCounter: at = UnitPoint(kOwnStack); break;
      case kEnemyCounter: at = UnitPoint(kEnemyStack); break;
      case kObjective: {
        // The 3D marker stands half a cell above the hex centre.
        at = centre(objective);
        if (view->Is3D()) at.y -= view->UnitCellSize() / 2;
        break;
      }
      case kLabelBox: at = LabelBoxPoint(); break;
      default: break;
    }
    return {at.x - view->ScrollPixelX(), at.y - view->ScrollPixelY()};
  }
  // In 2D the counter covers the hex centre; in 3D the top unit's base,
  // in its nation's colour, lies left of and below its position point.
  XCPoint UnitPoint(HexCoor hex) const {
    const MapUnit* top = view->TopUnit(hex.column, hex.row);
    const XCPoint at = view->AnchorOf(top, hex.column, hex.row);
    const int s = view->UnitCellSize();
    return view->Is3D() ? XCPoint{at.x - s * 30 / 64, at.y + s * 18 / 64} : at;
  }
  // The box of the village's name, just below the middle of its baseline.
  XCPoint LabelBoxPoint() const {
    for (const auto* node = battle->labels.first; node; node = node->next) {
      const MapLabel& label = node->value;
      if (label.text == "Ottersby") return {view->MapToPixelX(label.x), view->MapToPixelY(label.x, label.y) + 3};
    }
    return {-1, -1};
  }
  void FindObjective() {
    for (int c = 0; c < battle->columns && !objective.IsValid(); ++c) {
      for (int r = 0; r < battle->rows; ++r) {
        const Objective& o = std::as_const(battle->objectives).At(c, r);
        if (o.owner < 0 || battle->UnitsAt(c, r).first) continue;
        const HexCoor hex{c, r};
        if (std::abs(c - kCentre.column) > 6 || std::abs(r - kCentre.row) > 4) continue;
        objective = hex;
        break;
      }
    }
  }
  HexCoor objective;
};

TEST_F(WhatAPersonSees, TheBundledBattleAtEveryZoomType) {
  if (!view) return;
  if (view->IsBlinking()) view->ToggleBlink();
  view->SetLabels(true);
  FindObjective();
  ASSERT_TRUE(objective.IsValid()) << "no objective near the centre";
  ASSERT_TRUE(view->TopUnit(kOwnStack.column, kOwnStack.row));
  ASSERT_TRUE(view->TopUnit(kEnemyStack.column, kEnemyStack.row));
  const bool print = std::getenv("VMK_PRINT_PROBES") != nullptr;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  for (int zoom = 0; zoom < kZoomTypeCount; ++zoom) {
    view->SetZoomType(zoom, kCentre.column, kCentre.row);
    // The cursor away from every probe.
    view->SetCursorHex(kCentre.column, kCentre.row);
    view->Redraw();
    const wxSize client = view->GetClientSize();
    const XCSurface& buffer = *view->BackBuffer();
    const std::string file = (wxFileName::GetTempDir() + "/MorrowKeep-zoom" + std::to_string(zoom) + ".png").ToStdString();
    EXPECT_TRUE(buffer.ToImage({0, 0, client.x, client.y}).SaveFile(file, wxBITMAP_TYPE_PNG)) << file;
    if (print) std::printf("    {");
    for (int p = 0; p < kProbeCount; ++p) {
      const XCPoint at = ProbePoint(static_cast<Probe>(p));
      ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < client.x && at.y < client.y)
          << kProbeNames[p] << " at zoom " << zoom << " lies outside the view";
      const XCColour pixel = buffer.Pixel(at.x, at.y);
      if (print) std::fprintf(stderr, "zoom %d %s at %d,%d\n", zoom, kProbeNames[p], at.x, at.y);
      if (print) std::printf("0x%06X%s", pixel, p + 1 < kProbeCount ? ", " : "},\n");
      else EXPECT_TRUE(Near(pixel, kGolden[zoom][p])) << kProbeNames[p] << " at zoom " << zoom << ": "
                                                      << std::hex << pixel << " for " << kGolden[zoom][p];
    }
    // The counter probes lie on the units: without them the pixels change.
    const XCPoint own = ProbePoint(kOwnCounter), enemy = ProbePoint(kEnemyCounter);
    const XCColour withOwn = buffer.Pixel(own.x, own.y), withEnemy = buffer.Pixel(enemy.x, enemy.y);
    view->ToggleUnitsShown();
    EXPECT_NE(buffer.Pixel(own.x, own.y), withOwn) << "zoom " << zoom;
    EXPECT_NE(buffer.Pixel(enemy.x, enemy.y), withEnemy) << "zoom " << zoom;
    view->ToggleUnitsShown();
  }
  // What the side 0 stack sees, at 2D 100 %.
  view->SetZoomType(kZoom2D100, kCentre.column, kCentre.row);
  const int rows[] = {0};
  view->SelectHex(kOwnStack.column, kOwnStack.row, rows, 1);
  view->ToggleOverlay(Draw::kOverlayVisibleHexes);
  const wxSize client = view->GetClientSize();
  const std::string file = (wxFileName::GetTempDir() + "/MorrowKeep-visible.png").ToStdString();
  EXPECT_TRUE(view->BackBuffer()->ToImage({0, 0, client.x, client.y}).SaveFile(file, wxBITMAP_TYPE_PNG)) << file;
}

}  // namespace
