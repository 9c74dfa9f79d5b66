/*
 * Builds wxWidgets dialogs from templates, gives them a default place over their parent or the
 * primary monitor, and remembers where the user left them. Create makes the native window once and
 * runs OnInitDialog, which must finish before moves are tracked or anything is saved. Showing the
 * window then restores the stored placement and pulls it onto a monitor. Later moves and resizes
 * restart a one-shot timer, and its expiry saves the rectangle if it differs from lastPlaced, the
 * last one set by code or already saved.
 */
#include "xmfc/CSmartDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "addons/Registry.h"

namespace {

// Every move or size event restarts this wait, so a long drag leads to one save after it ends
// instead of one per event.
constexpr int kSettleMilliseconds = 300;

// The right and bottom edges are exclusive: x 10 with width 100 gives right 110, where
// wxRect::GetRight would give 109.
XCRect ToXCRect(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Positions in the result are wxDisplay indexes; KeepOnMonitor relies on this when it turns an
// index back into a display.
std::vector<XCRect> MonitorGeometries() {
  std::vector<XCRect> monitors;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) monitors.push_back(ToXCRect(wxDisplay(i).GetGeometry()));
  return monitors;
}

unsigned PrimaryMonitor() {
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    if (wxDisplay(i).IsPrimary()) return i;
  return 0;
}

// The parent window owns the new control, so callers don't delete it. A null text becomes an empty
// label, and a kind outside the switch yields null.
wxWindow* CreateControl(wxWindow* parent, const ControlTemplate& c) {
  wxString text = wxString::FromUTF8(c.text ? c.text : "");
  wxPoint pos(c.x, c.y);
  wxSize size(c.width, c.height);
  int id = WxIdOf(c.id);
  switch (c.kind) {
    case ControlKind::Button: return new wxButton(parent, id, text, pos, size);
    case ControlKind::DefaultButton: {
      auto* button = new wxButton(parent, id, text, pos, size);
      button->SetDefault();
      return button;
    }
    case ControlKind::Label: return new wxStaticText(parent, id, text, pos, size);
    case ControlKind::Edit: return new wxTextCtrl(parent, id, text, pos, size);
    case ControlKind::MultiLineEdit: return new wxTextCtrl(parent, id, text, pos, size, wxTE_MULTILINE);
    case ControlKind::CheckBox: return new wxCheckBox(parent, id, text, pos, size);
    case ControlKind::RadioButton: return new wxRadioButton(parent, id, text, pos, size);
    // wxRB_GROUP starts a new group, and the plain radio buttons created after it join that group,
    // so template order decides which buttons exclude each other.
    case ControlKind::RadioButtonFirst: return new wxRadioButton(parent, id, text, pos, size, wxRB_GROUP);
    case ControlKind::ListBox: return new wxListBox(parent, id, pos, size);
    case ControlKind::ComboBox: return new wxComboBox(parent, id, text, pos, size);
    case ControlKind::GroupBox: return new wxStaticBox(parent, id, text, pos, size);
    case ControlKind::Slider: return new wxSlider(parent, id, 0, 0, 100, pos, size);
    case ControlKind::VerticalSlider:
      return new wxSlider(parent, id, 0, 0, 100, pos, size, wxSL_VERTICAL | wxSL_AUTOTICKS);
    case ControlKind::TreeView:
      return new wxTreeCtrl(parent, id, pos, size, wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SUNKEN);
    case ControlKind::DropList: return new wxChoice(parent, id, pos, size);
  }
  return nullptr;
}

}  // namespace

// Empties the whole section that SavePlacement writes and RestorePlacement reads, not just one
// dialog's entries.
void ClearDialogPreferences() { OpenSectionKey(kDialogPreferencesSection).Clear(); }

wxBEGIN_EVENT_TABLE(CSmartDialog, wxDialog)
  EVT_BUTTON(wxID_OK, CSmartDialog::OnButton)
  EVT_BUTTON(wxID_CANCEL, CSmartDialog::OnButton)
  EVT_SHOW(CSmartDialog::OnShowWindow)
  EVT_CLOSE(CSmartDialog::OnCloseWindow)
  EVT_MOVE(CSmartDialog::OnMoved)
  EVT_SIZE(CSmartDialog::OnSizeChanged)
  EVT_DISPLAY_CHANGED(CSmartDialog::OnDisplayChange)
wxEND_EVENT_TABLE()

CSmartDialog::CSmartDialog(const std::string& templateName, wxWindow* parent, float vertical, float horizontal,
                           int placementFlags)
    : CSmartDialog(vertical, horizontal, placementFlags) {
  // Nothing is built here; DoModal later hands both values to Create.
  name = templateName;
  parentWindow = parent;
}

CSmartDialog::CSmartDialog(float vertical, float horizontal, int placementFlags)
    : vertical(vertical), horizontal(horizontal), placementFlags(placementFlags), settleTimer(this) {
  // Binding to the timer's own id keeps the events of other timers owned by the dialog out of this
  // handler.
  Bind(wxEVT_TIMER, &CSmartDialog::OnPlacementSettled, this, settleTimer.GetId());
}

// Covers a dialog destroyed while still on the screen. Stopping the timer drops a pending save,
// and the direct save takes its place.
CSmartDialog::~CSmartDialog() {
  settleTimer.Stop();
  if (created && IsShown()) SavePlacement();
}

// Returns false for an unknown template or a window that can't be made. A repeated call skips the
// build, so controls aren't duplicated, but runs OnInitDialog again and returns the dialog to its
// default place.
bool CSmartDialog::Create(const std::string& templateName, wxWindow* parent) {
  const DialogTemplate* source = FindDialogTemplate(templateName);
  if (!source) return false;
  name = templateName;
  parentWindow = parent;
  if (!created && !BuildFromTemplate(*source)) return false;
  created = true;
  return OnInitDialog();
}

bool CSmartDialog::BuildFromTemplate(const DialogTemplate& source) {
  long style = (source.style & kDialogCaption) ? wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX : wxBORDER_NONE;
  if (source.style & kDialogResizable) style |= wxRESIZE_BORDER;
  if (!wxDialog::Create(parentWindow, wxID_ANY, wxString::FromUTF8(source.caption), wxDefaultPosition,
                        wxDefaultSize, style))
    return false;
  // The template measures the inside of the dialog, without caption and borders. OnInitDialog
  // afterwards reads the resulting outer size as the default.
  SetClientSize(source.width, source.height);
  for (const ControlTemplate& control : source.controls) CreateControl(this, control);
  return true;
}

// Returns -1 if the dialog can't be created, otherwise the template id of the button that ended
// it. ShowModal raises the show event, which restores the saved placement.
int CSmartDialog::DoModal() {
  if (!Create(name, parentWindow)) return -1;
  int result = ShowModal();
  // A modal dialog keeps its place when it closes, however it closed.
  SavePlacement();
  return TemplateIdOf(result);
}

wxWindow* CSmartDialog::GetDlgItem(int templateId) const { return FindWindow(WxIdOf(templateId)); }

XCRect CSmartDialog::WindowRect() const { return ToXCRect(GetRect()); }

// Recording the rectangle lets OnPlacementSettled recognise a move made by the program and leave
// it unsaved.
void CSmartDialog::PlaceAt(const XCRect& rect) {
  SetSize(rect.left, rect.top, rect.Width(), rect.Height());
  lastPlaced = rect;
}

bool CSmartDialog::OnInitDialog() {
  std::lock_guard<std::recursive_mutex> lock(placementLock);
  wxSize size = GetSize();
  // Taken on the first run only, since by a later run the user may have resized the window. A
  // minimum size already set is kept.
  if (defaultSize.width == 0 || defaultSize.height == 0) {
    defaultSize = {size.x, size.y};
    if (minimumSize.width == 0 || minimumSize.height == 0) minimumSize = defaultSize;
  }
  ComputeDefaultPosition();
  PlaceAt({defaultLeft, defaultTop, defaultLeft + defaultSize.width, defaultTop + defaultSize.height});
  SetMinSize(wxSize(minimumSize.width, minimumSize.height));
  // Each axis is limited only where its maximum exceeds the minimum; -1 means no limit. Minimum
  // 300 by 200 with maximum 500 by 0 gives a limit of 500 by -1.
  if (maximumSize.width > minimumSize.width || maximumSize.height > minimumSize.height)
    SetMaxSize(wxSize(maximumSize.width > minimumSize.width ? maximumSize.width : -1,
                      maximumSize.height > minimumSize.height ? maximumSize.height : -1));
  if (IsResizable()) {
    // Layout items must be added after this point: earlier ones are dropped, and their starting
    // rectangles have to match the client size recorded here.
    layout.clear();
    layoutClientSize = GetClientSize();
  }
  initialised = true;
  return true;
}

// Takes effect at the next OnInitDialog, so call it before Create or DoModal.
void CSmartDialog::SetMaximumSize(int width, int height) { maximumSize = {width, height}; }

void CSmartDialog::OnButton(wxCommandEvent& event) {
  if (event.GetId() == wxID_OK) OnOK();
  else OnCancel();
}

void CSmartDialog::OnOK() {
  // A modal dialog is saved by DoModal instead. The modeless save comes before validation, so a
  // refused OK stores the place too.
  if (!IsModal()) SavePlacement();
  if (Validate() && TransferDataFromWindow()) EndDialog(wxID_OK);
}

void CSmartDialog::OnCancel() {
  if (!IsModal()) SavePlacement();
  EndDialog(wxID_CANCEL);
}

// Works in screen coordinates: a parent client area of 800 by 600 whose corner is at 200, 150 on
// the screen becomes 200, 150, 1000, 750. Without a parent, the primary monitor's work area is
// used.
void CSmartDialog::ComputeDefaultPosition() {
  XCRect parentClient;
  if (parentWindow) {
    wxRect client = parentWindow->GetClientRect();
    wxPoint origin = parentWindow->ClientToScreen(client.GetPosition());
    parentClient = {origin.x, origin.y, origin.x + client.width, origin.y + client.height};
  } else {
    parentClient = ToXCRect(wxDisplay(PrimaryMonitor()).GetClientArea());
  }
  DefaultDialogPosition(parentClient, defaultSize, vertical, horizontal, defaultLeft, defaultTop);
}

void CSmartDialog::OnShowWindow(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) return;
  // A modeless dialog built before its parent was on the screen learns its
  // default place when it first shows.
  if (parentWindow && parentWindow->IsShownOnScreen()) ComputeDefaultPosition();
  RestorePlacement();
}

void CSmartDialog::OnCloseWindow(wxCloseEvent& event) {
  SavePlacement();
  event.Skip();
}

// The end of a move or resize by the user is when the events stop coming.
void CSmartDialog::PlacementChanging() {
  // The check ignores events raised while the window is being built and first placed.
  if (initialised) settleTimer.StartOnce(kSettleMilliseconds);
}

void CSmartDialog::OnMoved(wxMoveEvent& event) {
  event.Skip();
  PlacementChanging();
}

void CSmartDialog::OnSizeChanged(wxSizeEvent& event) {
  event.Skip();
  // Controls follow the resize at once; only the saving waits for the timer.
  ApplyLayout();
  PlacementChanging();
}

void CSmartDialog::OnPlacementSettled(wxTimerEvent&) {
  // Only a place the user chose is worth remembering.
  if (WindowRect() == lastPlaced) return;
  SavePlacement();
  // Without this, the next settling at the same place would save it again.
  lastPlaced = WindowRect();
}

void CSmartDialog::OnDisplayChange(wxDisplayChangedEvent& event) {
  event.Skip();
  std::lock_guard<std::recursive_mutex> lock(placementLock);
  // If this moves the dialog, PlaceAt marks the move as the program's own, so the settle timer
  // doesn't overwrite the place the user chose.
  KeepOnMonitor(WindowRect());
}

void CSmartDialog::RestorePlacement() {
  XCRect rect = WindowRect();
  if (placementFlags != 0) {
    std::lock_guard<std::recursive_mutex> lock(placementLock);
    SectionKey prefs(kDialogPreferencesSection);
    SavedPlacement saved;
    // The separate marker tells a stored position from none at all, because 0 and negative
    // coordinates are valid on a desktop with several monitors.
    if ((placementFlags & kRememberPosition) && prefs.ReadInt(PreferenceKey("POS_SAVED"), 0) != 0) {
      saved.x = prefs.ReadInt(PreferenceKey("POS_X"), defaultLeft);
      saved.y = prefs.ReadInt(PreferenceKey("POS_Y"), defaultTop);
    }
    if ((placementFlags & kRememberSize) && prefs.ReadInt(PreferenceKey("SIZE_SAVED"), 0) != 0) {
      saved.width = prefs.ReadInt(PreferenceKey("SIZE_X"), defaultSize.width);
      saved.height = prefs.ReadInt(PreferenceKey("SIZE_Y"), defaultSize.height);
    }
    XCRect wanted = RestoredRect(rect, placementFlags, saved, defaultLeft, defaultTop, defaultSize, minimumSize,
                                 MonitorGeometries());
    if (!(wanted == rect)) {
      PlaceAt(wanted);
      rect = wanted;
    }
  }
  // Runs even when nothing is remembered, so a default position is checked against the monitors
  // too.
  KeepOnMonitor(rect);
}

// The rectangle is a copy that may be adjusted here without changing the caller's. When no monitor
// is found to hold it, the primary one is used.
void CSmartDialog::KeepOnMonitor(XCRect rect) {
  std::vector<XCRect> monitors = MonitorGeometries();
  unsigned index = static_cast<unsigned>(MonitorHoldingMost(rect, monitors).value_or(PrimaryMonitor()));
  XCRect workArea = ToXCRect(wxDisplay(index).GetClientArea());
  if (KeepRectOnWorkArea(rect, workArea, IsResizable(), minimumSize)) PlaceAt(rect);
}

void CSmartDialog::SavePlacement() {
  // Before initialisation the window has no meaningful place, and saving then would overwrite a
  // good one.
  if (placementFlags == 0 || !initialised) return;
  std::lock_guard<std::recursive_mutex> lock(placementLock);
  XCRect rect = WindowRect();
  SectionKey prefs(kDialogPreferencesSection);
  // Must stay in scope until the last write below.
  ScopedSettingsChanges oneWrite(GetSettings());
  if (placementFlags & kRememberPosition) {
    prefs.WriteInt(PreferenceKey("POS_SAVED"), 1);
    prefs.WriteInt(PreferenceKey("POS_X"), rect.left);
    prefs.WriteInt(PreferenceKey("POS_Y"), rect.top);
  }
  if (placementFlags & kRememberSize) {
    prefs.WriteInt(PreferenceKey("SIZE_SAVED"), 1);
    prefs.WriteInt(PreferenceKey("SIZE_X"), rect.Width());
    prefs.WriteInt(PreferenceKey("SIZE_Y"), rect.Height());
  }
}

// Entries without a matching control are skipped, as are controls already listed, so the first
// entry for a control wins. The list keeps plain pointers, so a listed control must live as long
// as the layout is applied.
void CSmartDialog::AddLayoutItems(const std::vector<LayoutEntry>& table, unsigned sharing) {
  int nH = 0, nV = 0;
  CountSharedGrowth(table, sharing, nH, nV);
  for (const LayoutEntry& entry : table) {
    wxWindow* control = GetDlgItem(entry.id);
    if (!control) continue;
    bool present = false;
    for (const LayoutItem& item : layout) present = present || item.control == control;
    if (present) continue;
    XCRect rect = ToXCRect(control->GetRect());
    int centreX = (rect.left + rect.right) / 2, centreY = (rect.top + rect.bottom) / 2;
    layout.push_back({control, rect, ComputeLayoutShare(entry, centreX, centreY, nH, nV, defaultSize)});
  }
}

void CSmartDialog::ApplyLayout() {
  if (layout.empty()) return;
  wxSize client = GetClientSize();
  // Growth is measured from the recorded client size, not the previous event, so rounding can't
  // build up during a drag. From 400 by 300 to 460 by 280, dx is 60 and dy is -20.
  int dx = client.x - layoutClientSize.x, dy = client.y - layoutClientSize.y;
  for (const LayoutItem& item : layout) {
    XCRect r = ApplyLayoutShare(item.initial, item.share, dx, dy);
    item.control->SetSize(r.left, r.top, r.Width(), r.Height());
  }
}
