// The window library's tests run inside a real wx application. Without a
// display only the tests that need no window run; the rest skip.

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

#include "GuiTest.h"
#include "xmfc/WxUi.h"

namespace {

bool displayFound = false;

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

// GTK and GLib keep caches for the life of the process that LeakSanitizer
// reports as leaks. Set here rather than in the test environment because
// ctest also runs this program to list its tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

bool HaveDisplay() { return displayFound; }

void PumpFor(int milliseconds) {
  wxStopWatch watch;
  do {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (watch.Time() < milliseconds);
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  RouteWxDiagnosticsToStderr();
  // A failed wx assertion is a failed test, never a box.
  wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& condition,
                        const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion " << condition << ": " << message;
  });
  displayFound = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
  // The application's start may install wx's window log, which at clean-up
  // shows what was logged in a modal box that nobody closes: keep stderr.
  RouteWxDiagnosticsToStderr();
  wxLog::DontCreateOnDemand();
  int result = 0;
  if (displayFound) {
    // An active loop lets yields, timers and modal dialogs run as in a program.
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    result = RUN_ALL_TESTS();
  } else {
    result = RUN_ALL_TESTS();
  }
  if (displayFound) {
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->OnExit();
    wxEntryCleanup();
  }
  return result;
}
