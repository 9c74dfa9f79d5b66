/*
 * Keeps each situation's pointer as its entry's item data, then reads it back while drawing to
 * pick the image and narrow the rectangle left for the label.
 */
#include "SituationList.h"

#include "CampaignArt.h"
#include "CampaignLabels.h"

SituationList::SituationList() : icons(std::make_unique<XCBitmap>(TreeImageStrip())) {}

int SituationList::AppendSituation(Situation* situation) {
  return Append(wxString::FromUTF8(situation ? SituationLabel(*situation) : std::string()), situation);
}

void SituationList::DrawIcon(wxDC& dc, size_t index, wxRect& rect) const {
  const auto* situation = static_cast<const Situation*>(GetItemData(index));
  if (!situation) return;
  int sourceX = (situation->IsTerminal() ? kImageTerminal : kImageBranch) * kTreeImageWidth;
  int left = rect.x + kIconLeft;
  // Centres the icon: a row 20 high at y 40 gives 40 + 10 - 6 = 44.
  int top = rect.y + rect.height / 2 - kIconHeight / 2;
  icons->DrawTransparent(dc, XCRect{left, top, left + kIconWidth, top + kIconHeight}, sourceX, 0);
  rect.x += kTextIndent;
  rect.width -= kTextIndent;
}
