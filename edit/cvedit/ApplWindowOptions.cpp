// The editor's settings as the frame sees them: each option's change
// callback carries a new value into the map view, the pane or the toolbar,
// applying only a difference. Values are loaded when the frame is created
// and saved when it is destroyed.

#include <algorithm>

#include "ApplWindow.h"
#include "addons/Registry.h"
#include "addons/SettingsStore.h"
#include "addons/UiServices.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xmfc/CSmartDialog.h"

namespace cvedit {

namespace {

using GameOptions::TypedOption;

// A callback that names a failure text reports any exception of its work in
// a box and leaves the new value in place.
template <typename T, typename Apply>
void Install(TypedOption<T>& option, const char* failureText, Apply apply) {
  option.onChange = [failureText, apply](T previous, T current, bool firstCall) {
    try {
      apply(previous, current, firstCall);
    } catch (...) {
      if (!failureText) throw;
      GetUi().MessageBox(failureText, "Error", MB_OK | MB_ICONERROR);
    }
  };
}

// The pane's place; anything outside the four docked places (the game
// stores 4 for a floating pane) docks at the left.
int DockedPlace(GameOptions::HexInfoPosition value) {
  const int place = static_cast<int>(value);
  return place >= 0 && place <= 3 ? place : 0;
}

}  // namespace

void ApplWindow::InstallOptionHandlers() {
  EditorOptionSet& o = Options();
  Draw* view = mapView;
  Install(o.beep, nullptr, [view](bool, bool on, bool) { view->beepOnError = on; });
  Install(o.blink, "Unknown error registering hex highlight blink setting.", [view](bool, bool on, bool) {
    if (on != view->blink) view->ToggleBlink();
  });
  Install(o.smooth, nullptr, [view](bool, bool on, bool) { view->smoothScroll = on; });
  Install(o.outlines, "Unknown error registering hex outline setting.", [view](bool, bool on, bool) {
    if (on != view->hexOutlines) view->ToggleOutlines();
  });
  Install(o.autoScroll, "Unknown error registering auto-scroll setting.", [view](bool, bool on, bool) {
    if (on != view->IsEdgeScroll()) view->SetEdgeScroll(on);
  });
  Install(o.complete, "Unknown error registering complete toolbar setting.",
          [this](bool previous, bool on, bool firstCall) {
            if (!firstCall && previous != on) RebuildToolBar();
          });
  Install(o.nightShading, "Unknown error registering night shading setting.", [view](bool, bool on, bool firstCall) {
    if (on != view->nightShading || (firstCall && on)) view->SetNightShading(on);
  });
  Install(o.info, "Unknown error registering information display position setting.",
          [this](GameOptions::HexInfoPosition previous, GameOptions::HexInfoPosition value, bool firstCall) {
            if (!firstCall && previous == value) return;
            hexInfo->SetPosition(DockedPlace(value));
            if (!firstCall) Relayout();
          });
  Install(o.bases, "Unknown error registering display bases setting.", [view](bool, bool on, bool) {
    if (on != view->unitBases) view->SetShowBases(on);
  });
  Install(o.flags, "Unknown error registering display flags setting.", [view](bool, bool on, bool) {
    if (on != view->leaderFlags) view->SetShowFlags(on);
  });
  Install(o.leaders, "Unknown error registering display leaders setting.", [view](bool, bool on, bool) {
    if (on != view->leadersOnTop) view->SetLeadersOnTop(on);
  });
  Install(o.units, "Unknown error registering map 2D units setting.",
          [view](GameOptions::Units2DValue, GameOptions::Units2DValue value, bool firstCall) {
            const int style = std::clamp(static_cast<int>(value), 0, 2);
            if (style == view->unitSymbols) return;
            view->unitSymbols = style;
            if (!firstCall) view->Redraw();
          });
  Install(o.labels, "Unknown error registering display labels setting.", [view](bool, bool on, bool) {
    if (on != view->alternativeLabels) view->SetAltLabels(on);
  });
  Install(o.colors, "Unknown error registering display colors setting.", [view](bool, bool on, bool) {
    if (on != view->divisionColours) view->SetDivisionColors(on);
  });
  Install(o.altScriptColor, "Unknown error registering alt script color setting.", [view](bool, bool on, bool) {
    if (on == view->alternateOverlayColour) return;
    view->alternateOverlayColour = on;
    view->Redraw();
  });
  // These callbacks read any stored word themselves: "units" keeps a 7 it
  // cannot show, "info" keeps the game's floating pane.
  o.units.keepsUnlistedWords = true;
  o.info.keepsUnlistedWords = true;
}

void ApplWindow::RegisterOptions() {
  InstallOptionHandlers();
  optionRegistry.reset();
  if (GameOptions::GameOptionsBase::Instance() == nullptr) optionRegistry = std::make_unique<EditorOptionRegistry>();
  if (optionRegistry) RegisterEditorOptions(*optionRegistry);
  if (optionRegistry) optionRegistry->LoadFromRegistry();
  const auto options = Options().InRegistrationOrder();
  for (std::size_t i = 0; i < options.size(); ++i) loadedWords[i] = options[i]->value;
}

void ApplWindow::SaveOptions() {
  if (!optionRegistry) return;
  if (Options().last.Get()) Options().initial.Set(static_cast<GameOptions::ZoomLevel>(mapView->zoomType));
  // Only what changed here goes back: the game shares the file, and a value
  // it stored while the editor ran must outlive the editor's exit.
  ScopedSettingsChanges atOnce(GetSettings());
  const auto options = Options().InRegistrationOrder();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i]->value != loadedWords[i]) {
      WriteRegistryInt(GameOptions::kOptionsSection, options[i]->name, options[i]->value);
    }
  }
}

void ApplWindow::ClearSettings() {
  const int answer = GetUi().MessageBox(
      "Are you sure? This will clear all of your existing settings and reset the saved position and sizes of all "
      "dialog windows.",
      "Clear Settings", MB_YESNO | MB_DEFBUTTON2);
  if (answer != IDYES) return;
  ClearDialogPreferences();
  if (optionRegistry) optionRegistry->ResetAll();
}

}  // namespace cvedit
