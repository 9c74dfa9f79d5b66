// The game's settings as the frame sees them: each option's change handler
// pushes a new value into the map view, the hex information panel, the
// toolbar or the audio engine, applying only a difference. The frame
// installs the handlers when it is created and removes them when it ends,
// after saving, so no later change calls into a window that is gone.

#include <algorithm>

#include "Ai/Control/Control.h"
#include "addons/UiServices.h"
#include "cvb/Appl/ApplWindow.h"
#include "view/Draw.h"
#include "view/HexInfo.h"
#include "xdx/SoundSoLoud.h"

namespace {

constexpr double kVolumeFadeSeconds = 0.05;
constexpr int kUndocked = static_cast<int>(GameOptions::HexInfoPosition::Undocked);
// Fire mode's cursors follow the three move-mode cursors.
constexpr int kFireCursorOffset = 3;

}  // namespace

// Turns a stored value into one of the types 0, 3, 4 and 5. Negative values become 0, values above
// 5 become 5, and 1 and 2 move to 4 and 5: -2 gives 0, 1 gives 4, 2 gives 5, 3 stays 3, 9 gives 5.
int ApplWindow::NormalizedToolBarType(int value) {
  const int type = std::max(value, 0);
  if (type > 5) return 5;
  if (type == 1) return 4;
  if (type == 2) return 5;
  return type;
}

// Every handler that calls into another part of the program reports a
// failure there with its option's text and leaves the new value in place.
template <typename T, typename Apply>
void ApplWindow::InstallHandler(GameOptions::TypedOption<T>& option, const char* failureText, Apply apply) {
  // The handler keeps the frame's pointer, a reference to the option and the bare text pointer, so
  // all three must outlive it. RemoveOptionHandlers drops it in time for the first two; the texts
  // are string literals.
  option.onChange = [this, &option, failureText, apply](T previous, T current, bool firstCall) {
    try {
      if (optionTargetProbe) optionTargetProbe(option.name);
      apply(previous, current, firstCall);
    } catch (...) {
      // An option without a text passes the exception on to whoever changed the value; one with a
      // text shows it, and the change counts as made.
      if (!failureText) throw;
      GetUi().MessageBox(failureText, "Error", MB_OK | MB_ICONERROR);
    }
  };
}

// The stored position is first forced into 0 to kUndocked, so -1 is treated as 0 and anything too
// large as undocked, which in turn becomes 0.
void ApplWindow::PlaceHexInfo(int value, bool firstCall) {
  const int place = std::min(std::max(value, 0), kUndocked);
  // The panel has no window of its own to float in: undocked stays at the left.
  hexInfo->SetPosition(place == kUndocked ? 0 : place);
  // The layout reads the panel's position when it places the panel, so the position has to be set
  // first. The first call leaves the placing to the next OnSize.
  if (!firstCall) Relayout();
}

// The map view must exist before this runs: the handlers keep its pointer as it is now and would
// go on using it if mapView were replaced later.
void ApplWindow::InstallOptionHandlers() {
  GameOptions::GameOptionSet& o = Options();
  Draw* view = mapView;
  using GameOptions::TypedOption;

  InstallHandler(o.beep, nullptr, [view](bool, bool on, bool) { view->beepOnError = on; });
  InstallHandler(o.blink, "Unknown error registering hex blink setting.", [view](bool, bool on, bool) {
    // ToggleBlink flips the setting, so calling it for an equal value would turn it the wrong way.
    // The same holds for outlines, slopes and contours below.
    if (on != view->blink) view->ToggleBlink();
  });
  InstallHandler(o.smooth, nullptr, [view](bool, bool on, bool) { view->smoothScroll = on; });
  InstallHandler(o.toolBarType, "Unknown error registering toolbar type setting.",
                 [this](GameOptions::ToolBarTypeValue, GameOptions::ToolBarTypeValue value, bool firstCall) {
                   const int type = NormalizedToolBarType(static_cast<int>(value));
                   // At the first call only the field is set, and CreateToolBar reads it when the
                   // bar is built. A later change has to destroy the bar and build a new one,
                   // which SetToolBarType does.
                   if (firstCall)
                     toolBarType = type;
                   else
                     SetToolBarType(type);
                 });
  InstallHandler(o.toolBarCategory, "Unknown error registering toolbar category setting.",
                 [this](GameOptions::ToolBarCategoryValue, GameOptions::ToolBarCategoryValue value, bool firstCall) {
                   // The lowest value, -1, is kept as a category of its own: CreateToolBar then
                   // marks none of the category buttons as pressed.
                   const int category = std::clamp(static_cast<int>(value), -1, 6);
                   if (firstCall)
                     toolBarCategory = category;
                   else
                     SetToolBarCategory(category);
                 });
  InstallHandler(o.cursorSize, "Unknown error registering cursor size setting.",
                 [this, view](GameOptions::CursorSizeValue, GameOptions::CursorSizeValue value, bool firstCall) {
                   if (firstCall) return;
                   const int size = std::clamp(static_cast<int>(value), 0, 2);
                   // The index depends on the mode: size 1 gives cursor 1 in move mode and 1 + 3 =
                   // 4 in fire mode.
                   view->SetCursorIndex(IsMoveMode() ? size : size + kFireCursorOffset);
                 });
  InstallHandler(o.outlines, "Unknown error registering map outlines setting.", [view](bool, bool on, bool) {
    if (on != view->hexOutlines) view->ToggleOutlines();
  });
  InstallHandler(o.slopes, "Unknown error registering map slopes setting.", [view](bool, bool on, bool) {
    if (on != view->slopes2D) view->ToggleSlopes2D();
  });
  InstallHandler(o.contours, "Unknown error registering map contours setting.", [view](bool, bool on, bool) {
    if (on != view->contours) view->ToggleContours();
  });

  // Volumes fade only a change, or the stored value once the engine runs.
  auto fadeBus = [this](int bus) {
    return [this, bus](int previous, int current, bool firstCall) {
      // While the engine is stopped the new value stays in the option only; InitializeSoundEngine
      // registers the option again once the engine has started.
      if ((previous != current || firstCall) && audio && audio->IsRunning())
        audio->FadeBusVolume(static_cast<unsigned>(bus), PercentToVolume(current), kVolumeFadeSeconds);
    };
  };
  InstallHandler(o.volumeGlobal, "Unknown error registering global volume setting.",
                 [this](int previous, int current, bool firstCall) {
                   if ((previous != current || firstCall) && audio && audio->IsRunning())
                     audio->FadeGlobalVolume(PercentToVolume(current), kVolumeFadeSeconds);
                 });
  InstallHandler(o.volumeFx, "Unknown error registering sound effects volume setting.", fadeBus(kBusEffects));
  InstallHandler(o.volumeBg, "Unknown error registering background sound volume setting.",
                 [this](int previous, int current, bool firstCall) {
                   // There is no test for a running engine here: SetBackgroundVolume records the
                   // value in any case, since lowering and restoring the background work from it,
                   // and does its own test before fading.
                   if (previous != current || firstCall) SetBackgroundVolume(PercentToVolume(current));
                 });
  InstallHandler(o.volumeMx, "Unknown error registering music volume setting.", fadeBus(kBusMusic));

  // The creation handler starts music and background sounds itself.
  InstallHandler(o.music, "Unknown error registering background music setting.",
                 [this](bool, bool on, bool firstCall) {
                   if (firstCall) return;
                   if (on)
                     PlayRandomMusic();
                   else
                     StopMusic();
                 });
  InstallHandler(o.back, "Unknown error registering background sound setting.", [this](bool, bool on, bool firstCall) {
    if (firstCall) return;
    if (on)
      PlayRandomBackground();
    else
      StopBackground();
  });
  InstallHandler(o.autoScroll, "Unknown error registering auto-scroll setting.", [view](bool, bool on, bool) {
    if (on != view->IsEdgeScroll()) view->SetEdgeScroll(on);
  });
  InstallHandler(o.info, "Unknown error registering hex info position setting.",
                 [this](GameOptions::HexInfoPosition, GameOptions::HexInfoPosition value, bool firstCall) {
                   PlaceHexInfo(static_cast<int>(value), firstCall);
                 });
  InstallHandler(o.bases, "Unknown error registering map bases setting.", [view](bool, bool on, bool) {
    if (on != view->unitBases) view->SetShowBases(on);
  });
  InstallHandler(o.flags, "Unknown error registering map flags setting.", [view](bool, bool on, bool) {
    if (on != view->leaderFlags) view->SetShowFlags(on);
  });
  InstallHandler(o.leaders, "Unknown error registering map leaders setting.", [view](bool, bool on, bool) {
    if (on != view->leadersOnTop) view->SetLeadersOnTop(on);
  });
  InstallHandler(o.carnage, "Unknown error registering map carnage setting.", [view](bool, bool on, bool) {
    if (on != view->carnage) view->SetCarnage(on);
  });

  // Stores a clamped 0..2 choice in the view; a redraw only after the first call.
  auto storeChoice = [view](int Draw::*field) {
    // The three options have different value types, so the inner handler takes any type and
    // converts it to int. The member pointer says which field of the view it writes.
    return [view, field](auto, auto value, bool firstCall) {
      const int choice = std::clamp(static_cast<int>(value), 0, 2);
      // The comparison uses the clamped number, so a stored 7 counts as 2 and causes no redraw if
      // the view already holds 2.
      if (choice == view->*field) return;
      view->*field = choice;
      if (!firstCall) view->Redraw();
    };
  };
  InstallHandler(o.contoursColor, "Unknown error registering map contour color setting.",
                 storeChoice(&Draw::contourColour));
  InstallHandler(o.contoursWidth, "Unknown error registering map contour width setting.",
                 storeChoice(&Draw::contourWidth));
  InstallHandler(o.units, "Unknown error registering map 2D units setting.", storeChoice(&Draw::unitSymbols));

  InstallHandler(o.altOutline, "Unknown error registering map alt outline setting.", [view](bool, bool on, bool) {
    if (on != MapDraw::alternativeOutlineColour) view->SetAltOutline(on);
  });
  InstallHandler(o.highlight, "Unknown error registering map alt highlight setting.", [view](bool, bool on, bool) {
    if (on != MapDraw::alternativeHighlightColour) view->SetAltHighlight(on);
  });
  InstallHandler(o.labels, "Unknown error registering map labels setting.", [view](bool, bool on, bool) {
    if (on != view->labelsShown) view->SetLabels(on);
  });
  InstallHandler(o.altLabels, "Unknown error registering map alt labels setting.",
                 [this, view](bool, bool on, bool firstCall) {
                   if (on == view->alternativeLabels) return;
                   view->SetAltLabels(on);
                   if (!firstCall) hexInfo->Repaint();
                 });
  InstallHandler(o.nightShading, "Unknown error registering night shading setting.",
                 [view](bool, bool on, bool firstCall) {
                   // The first call switches shading on even when the view agrees.
                   if (on == view->nightShading && (!firstCall || !on)) return;
                   view->SetNightShading(on);
                 });
  InstallHandler(o.colors, "Unknown error registering map colors setting.", [view](bool, bool on, bool) {
    if (on != view->divisionColours) view->SetDivisionColors(on);
  });
  InstallHandler(o.dragPath, nullptr, [view](bool, bool on, bool) { view->dragPath = on; });

  // These handlers normalise any stored word themselves.
  const std::initializer_list<GameOptions::SerializedOptionBase*> normalising = {
      &o.toolBarType, &o.toolBarCategory, &o.cursorSize, &o.info, &o.contoursColor, &o.contoursWidth, &o.units};
  for (GameOptions::SerializedOptionBase* option : normalising) option->keepsUnlistedWords = true;
}

// The order matters: the handlers go in first so that loading reaches the frame, the registered
// marks are cleared next, and only then are the values loaded. The view and the panel must exist
// by then, because the handlers write to them.
void ApplWindow::RegisterOptions() {
  InstallOptionHandlers();
  // An existing registry is used as it is. Only when there is none does the frame make one, fill
  // it with the options and own it through optionRegistry.
  if (!GameOptions::GameOptionsBase::Instance()) {
    optionRegistry = std::make_unique<GameOptions::GameOptionRegistry>();
    GameOptions::RegisterGameOptions(*optionRegistry, Options());
  }
  GameOptions::GameOptionsBase* registry = GameOptions::GameOptionsBase::Instance();
  // A fresh load tells every handler it is the first call.
  for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder()) option->registered = false;
  registry->LoadFromRegistry();
  // No handler above covers the optional rules, so the loaded value is handed to the game here,
  // once loading is done.
  game->SetOptionalRules(static_cast<uint32_t>(Options().rules.Get()));
}

// Has its full effect only when the engine runs, as the handlers of the global, effects and music
// volumes do nothing otherwise; the background volume is recorded in either case.
void ApplWindow::ApplyStoredVolumes() {
  // Each counts as newly registered, so its handler applies the stored value
  // even where it equals the default the engine would otherwise keep.
  GameOptions::GameOptionSet& o = Options();
  for (GameOptions::SerializedOptionBase* volume : std::initializer_list<GameOptions::SerializedOptionBase*>{
           &o.volumeGlobal, &o.volumeFx, &o.volumeBg, &o.volumeMx}) {
    volume->registered = false;
    volume->Register();
  }
}

// If the option last is on, the current zoom becomes the initial one before the save, so that it
// is written with the rest. The handlers go last, and go even when there is no registry to save
// to; a changed option then no longer reaches the frame until they are installed again.
void ApplWindow::SaveOptions() {
  if (Options().last.Get() && mapView) Options().initial.Set(static_cast<GameOptions::ZoomLevel>(mapView->zoomType));
  if (GameOptions::GameOptionsBase* registry = GameOptions::GameOptionsBase::Instance()) registry->SaveToRegistry();
  RemoveOptionHandlers();
}

void ApplWindow::RemoveOptionHandlers() {
  for (GameOptions::SerializedOptionBase* option : Options().InRegistrationOrder()) option->RemoveChangeCallback();
}
