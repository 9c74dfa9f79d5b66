#pragma once
// What the frame asks of the hex information panel: show a hex, select
// units of it, report its selection and its docking. The frame talks to the
// panel only through this, and the panel tells the frame of every change of
// its selection through the callback it is given.

#include <wx/window.h>

#include <functional>
#include <vector>

class HexPanel {
 public:
  virtual ~HexPanel() = default;
  virtual bool CreatePanel(wxWindow* parent) = 0;
  virtual wxWindow* Window() = 0;
  // Shows the hex's units with none selected.
  virtual void SetHex(int column, int row) = 0;
  // Shows the hex with these 1-based stack positions selected.
  virtual void SelectHex(int column, int row, const int* positions, int count) = 0;
  // Clears the selection (and notifies).
  virtual void DeselectAll() = 0;
  // The selected rows of the unit list (0-based), at most `limit`.
  virtual std::vector<int> SelectedRows(int limit) const = 0;
  virtual void Repaint() = 0;
  // HexInfoPosition: 0 left, 1 right, 2 top, 3 bottom, 4 undocked.
  virtual int Position() const = 0;

  std::function<void()> onSelectionChanged;
};

// Stands in the panel's place until the panel itself joins the frame: a
// plain window of the docked panel's sizes that keeps a hex and a selection
// the way the panel does, so the frame's layout and selection work run.
class PanelPlaceholder : public wxWindow, public HexPanel {
 public:
  bool CreatePanel(wxWindow* parent) override;
  wxWindow* Window() override { return this; }
  void SetHex(int column, int row) override;
  void SelectHex(int column, int row, const int* positions, int count) override;
  void DeselectAll() override;
  std::vector<int> SelectedRows(int limit) const override;
  void Repaint() override { Refresh(false); }
  int Position() const override { return position; }

  // As a click in the unit list would: selects rows and notifies.
  void SelectRows(const std::vector<int>& rows);

  int position = 0;
  int column = 0, row = 0;
  std::vector<int> rows;
  int repaints = 0;

 private:
  void OnPaint(wxPaintEvent& event);
  void Notify();
};
