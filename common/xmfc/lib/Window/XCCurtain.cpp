/*
 * Covers the screen with a maximised dialog painted black; the paint background style is what the
 * buffered context in OnPaint requires.
 */
#include "xmfc/XCCurtain.h"

#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(XCCurtain, CSmartDialog)
  EVT_PAINT(XCCurtain::OnPaint)
wxEND_EVENT_TABLE()

XCCurtain::XCCurtain() : CSmartDialog(0.5f, 0.5f, 0) {}

bool XCCurtain::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Maximize();
  return true;
}

void XCCurtain::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
}
