#pragma once
// The base of the programs' dialogs. It places a dialog at chosen fractions
// of its parent's client area, keeps it on a monitor, lets a resizable one
// move and stretch its controls by a layout table, and remembers position
// and size between runs in the settings section "DialogPreferences" under
// <template name>_POS_X and the like. "Clear Settings" forgets them all.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

inline constexpr char kDialogPreferencesSection[] = "DialogPreferences";

// Forgets every dialog's saved position and size.
void ClearDialogPreferences();

class CSmartDialog : public wxDialog {
 public:
  // A dialog on a template, run modally with DoModal.
  CSmartDialog(const std::string& templateName, wxWindow* parent, float vertical, float horizontal,
               int placementFlags);
  // A dialog whose window is created later with Create (modeless use).
  CSmartDialog(float vertical, float horizontal, int placementFlags);
  ~CSmartDialog() override;

  // Builds the window from the template and initialises it, hidden.
  bool Create(const std::string& templateName, wxWindow* parent);
  // Runs the dialog modally: 1 for OK, 2 for Cancel, else the closing id.
  int DoModal();

  // The control with a template id (1 and 2 are the OK and Cancel buttons).
  wxWindow* GetDlgItem(int templateId) const;

  // Places the dialog and prepares its layout; derived dialogs fill their
  // controls after calling it.
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void AddLayoutItems(const std::vector<LayoutEntry>& table, unsigned sharing);
  void SavePlacement();
  void RestorePlacement();
  void KeepOnMonitor(XCRect rect);
  // Derived dialogs may cap their size; 0 means no limit.
  void SetMaximumSize(int width, int height);

  const std::string& Name() const { return name; }
  XCSize DefaultSize() const { return defaultSize; }
  XCSize MinimumSize() const { return minimumSize; }
  int DefaultLeft() const { return defaultLeft; }
  int DefaultTop() const { return defaultTop; }

 protected:
  bool IsResizable() const { return HasFlag(wxRESIZE_BORDER); }
  XCRect WindowRect() const;
  void PlaceAt(const XCRect& rect);

 private:
  struct LayoutItem {
    wxWindow* control;
    XCRect initial;
    LayoutShare share;
  };

  std::string PreferenceKey(const char* key) const { return name + "_" + key; }
  bool BuildFromTemplate(const DialogTemplate& source);
  // The default place at the fractions of the parent's client area.
  void ComputeDefaultPosition();
  void OnButton(wxCommandEvent& event);
  void OnShowWindow(wxShowEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnMoved(wxMoveEvent& event);
  void PlacementChanging();
  void OnSizeChanged(wxSizeEvent& event);
  void OnPlacementSettled(wxTimerEvent& event);
  void OnDisplayChange(wxDisplayChangedEvent& event);
  void ApplyLayout();

  std::atomic<bool> initialised{false};
  // Recursive: a handler run while the dialog moves itself may save or
  // restore again on the same thread.
  std::recursive_mutex placementLock;
  std::string name;
  wxWindow* parentWindow = nullptr;
  float vertical;
  float horizontal;
  int placementFlags;
  int defaultLeft = 0, defaultTop = 0;
  XCSize defaultSize;
  XCSize minimumSize;
  XCSize maximumSize;
  bool created = false;
  // The last place the dialog put itself; a different place after a pause
  // means the user moved or resized it.
  XCRect lastPlaced;
  wxTimer settleTimer;
  std::vector<LayoutItem> layout;
  wxSize layoutClientSize;

  wxDECLARE_EVENT_TABLE();
};
