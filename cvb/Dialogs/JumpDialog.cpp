#include "cvb/Dialogs/JumpDialog.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "view/MapCopy.h"
#include "xmfc/DialogPlacement.h"
#include "xmfc/DialogTemplate.h"

namespace {

constexpr int kIdNotAvailable = 1000;

// The template takes the box's size for the map at hand: the window is built
// at that size, which its placement then keeps.
void RegisterTemplate(const std::string& name, const wxSize& box) {
  RegisterDialogTemplates({{name, "Jump Dialog", box.x, box.y, kDialogCaption,
                            {{kIdNotAvailable, ControlKind::Label, "Jump map not available", 0, box.y / 2 - 10,
                              box.x, 20}}}});
}

}  // namespace

bool JumpDialog::JumpView(wxWindow* frame, MapCopy& view) {
  JumpDialog dialog(kJumpDialogTemplate, frame, view);
  if (dialog.DoModal() != 1) return false;
  frame->Update();
  const MapPoint point = dialog.ClickedPoint();
  view.JumpToPoint(point.x, point.y);
  return true;
}

JumpDialog::JumpDialog(const std::string& templateName, wxWindow* parent, JumpMap& view, Buttons buttons)
    : CSmartDialog(templateName, parent, 0.5f, 0.5f, kRememberPosition),
      view(view),
      buttons(buttons),
      timer(this, kRenderTimer) {
  RegisterTemplate(templateName, BoxSize(view.map->columns, view.map->rows));
  Bind(wxEVT_PAINT, &JumpDialog::OnPaint, this);
  Bind(wxEVT_TIMER, &JumpDialog::OnTimer, this, kRenderTimer);
  Bind(wxEVT_LEFT_DOWN, &JumpDialog::OnLeftDown, this);
  // The game's box has no buttons: Esc closes it as Cancel would.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) EndModal(wxID_CANCEL);
    else event.Skip();
  });
}

JumpDialog::~JumpDialog() { timer.Stop(); }

wxSize JumpDialog::BoxSize(int columns, int rows) {
  if (columns <= 0 || rows <= 0) return {800, 480};
  int width = 800, height = rows * 96000 / (columns * 100);
  if (height > 600) {
    height = 600;
    width = columns * 60000 / (rows * 120);
  }
  if (columns < 64 && rows < 48) {
    width /= 2;
    height /= 2;
  } else if (columns < 96 && rows < 72) {
    width = width * 3 / 4;
    height = height * 3 / 4;
  }
  return {width, height};
}

bool JumpDialog::OnInitDialog() {
  // The box's size first: the placement takes it as the dialog's own.
  const wxSize box = BoxSize(view.map->columns, view.map->rows);
  SetSize(box);
  if (buttons == Buttons::OkCancel) SetSize(box.x, box.y + AddButtonRow());
  CSmartDialog::OnInitDialog();
  if (buttonRow) Layout();
  if (wxWindow* text = GetDlgItem(kIdNotAvailable)) text->Hide();
  const wxSize client = MiniatureSize();
  picture = std::make_unique<XCSurface>(std::max(client.x, 1), std::max(client.y, 1));
  timer.Start(kRenderMilliseconds);
  return true;
}

int JumpDialog::AddButtonRow() {
  buttonRow = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddStretchSpacer();
  column->Add(buttonRow, wxSizerFlags().Expand().Border(wxALL, 8));
  SetSizer(column);
  return column->GetMinSize().y;
}

wxSize JumpDialog::MiniatureSize() const {
  const wxSize client = GetClientSize();
  if (!buttonRow) return client;
  // The row's border above the buttons belongs to the row, not the map.
  const int top = buttonRow->GetPosition().y - 8;
  return {client.x, std::max(top, 0)};
}

void JumpDialog::Render() {
  const wxSize client = MiniatureSize();
  if (!picture) return;
  picture->Grow(client.x, client.y);
  view.DrawMiniature(*picture, client.x, client.y);
  rendered = true;
}

namespace {

// One axis: the first client pixel gives the map's first, the last its last.
int ScaleAxis(int at, int client, int map) {
  if (client <= 1 || map <= 1) return 0;
  const long long clamped = std::clamp(at, 0, client - 1);
  return static_cast<int>(clamped * (map - 1) / (client - 1));
}

}  // namespace

std::optional<MapPoint> JumpDialog::MapPointAt(int x, int y, wxSize client, int mapWidth, int mapHeight) {
  if (client.x <= 0 || client.y <= 0) return std::nullopt;
  return MapPoint{ScaleAxis(x, client.x, mapWidth), ScaleAxis(y, client.y, mapHeight)};
}

void JumpDialog::ClickAt(int x, int y) {
  const wxSize miniature = MiniatureSize();
  if (y >= miniature.y) return;  // below the map, beside the buttons
  const std::optional<MapPoint> point = MapPointAt(x, y, miniature, view.MapPixelWidth(), view.MapPixelHeight());
  if (!point) return;
  clicked = *point;
  picked = true;
  if (IsModal()) EndModal(wxID_OK);
}

void JumpDialog::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!rendered) Render();
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  if (!picture || !graphics) return;
  const wxSize client = MiniatureSize();
  picture->PaintTo(static_cast<cairo_t*>(graphics->GetNativeContext()), {0, 0, client.x, client.y});
}

// The view may have moved under the dialog: the marks follow it.
void JumpDialog::OnTimer(wxTimerEvent&) {
  Render();
  Refresh(false);
}

void JumpDialog::OnLeftDown(wxMouseEvent& event) { ClickAt(event.GetX(), event.GetY()); }
