#include "cvb/Dialogs/QueuedStep.h"

#include <wx/app.h>

QueuedStep::QueuedStep(std::function<void()> run) : run(std::move(run)) {
  // The application sees every idle time, whether or not a window is shown.
  if (wxTheApp) {
    wxTheApp->Bind(wxEVT_IDLE, &QueuedStep::OnIdle, this);
    bound = true;
  }
}

QueuedStep::~QueuedStep() {
  if (bound && wxTheApp) wxTheApp->Unbind(wxEVT_IDLE, &QueuedStep::OnIdle, this);
}

void QueuedStep::Arm() {
  armed = true;
  wxWakeUpIdle();
}

void QueuedStep::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // A modal loop inside the call sees idle time too; the call never nests.
  if (!armed || running) return;
  armed = false;
  running = true;
  run();
  running = false;
  if (armed) event.RequestMore();
}
