#include <wx/dcbuffer.h>

#include <algorithm>

#include "cvb/Appl/HexPanel.h"

bool PanelPlaceholder::CreatePanel(wxWindow* parent) {
  if (!wxWindow::Create(parent, wxID_ANY)) return false;
  // wxAutoBufferedPaintDC in OnPaint requires this style; OnPaint then has to fill the whole
  // background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PanelPlaceholder::OnPaint, this);
  return true;
}

void PanelPlaceholder::SetHex(int newColumn, int newRow) {
  column = newColumn;
  row = newRow;
  rows.clear();
  Repaint();
}

void PanelPlaceholder::SelectHex(int newColumn, int newRow, const int* positions, int count) {
  column = newColumn;
  row = newRow;
  rows.clear();
  // Stack positions count from 1 and rows from 0: positions 1 and 3 select rows 0 and 2.
  for (int i = 0; i < count; ++i) rows.push_back(positions[i] - 1);
  Repaint();
}

void PanelPlaceholder::DeselectAll() {
  rows.clear();
  Repaint();
  Notify();
}

std::vector<int> PanelPlaceholder::SelectedRows(int limit) const {
  std::vector<int> selected = rows;
  // Keeps the first rows in the order they were selected, not the lowest ones.
  if (selected.size() > static_cast<size_t>(limit)) selected.resize(static_cast<size_t>(limit));
  return selected;
}

void PanelPlaceholder::SelectRows(const std::vector<int>& selected) {
  rows = selected;
  Repaint();
  Notify();
}

void PanelPlaceholder::Notify() {
  if (onSelectionChanged) onSelectionChanged();
}

void PanelPlaceholder::OnPaint(wxPaintEvent&) {
  ++repaints;
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxColour(214, 200, 164)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(120, 100, 70)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxSize size = GetClientSize();
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetTextForeground(wxColour(60, 45, 30));
  dc.DrawText("Hex information", 8, 8);
  dc.DrawText(wxString::Format("Hex (%d, %d)", column, row), 8, 28);
  dc.DrawText(wxString::Format("%d selected", static_cast<int>(rows.size())), 8, 48);
}
