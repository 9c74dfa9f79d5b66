/*
 * Checks which command opens a manual and what happens when the file or the viewer is missing. The
 * fixture builds a home folder with one manual and an empty program folder as PATH, and tests add
 * fake viewers to it as needed. Launches and message boxes are recorded, so the tests compare
 * argument lists. The last two tests leave the fixture aside and use the real launcher and the
 * machine's own programs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ScratchFolder.h"
#include "addons/Manuals.h"
#include "addons/Registry.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

namespace fs = std::filesystem;

// A home folder with a manual, a PATH of the test's own, and every box and
// launch recorded instead of shown or started.
class ManualsTest : public ::testing::Test {
 protected:
  // The old home folder is saved before the body replaces it. PATH holds only the scratch bin
  // folder, so a viewer installed on the machine can't affect the result.
  ManualsTest()
      : savedHome(_GameHomeDirectory),
        path("PATH", (home / "bin").c_str()),
        uiScope(ui),
        launcherScope(launcher),
        settingsScope(settings) {
    _GameHomeDirectory = home.path.string();
    fs::create_directories(home / "Manuals");
    fs::create_directories(home / "bin");
    WriteWholeFile(home / "Manuals" / "user.pdf", "%PDF");
    manual = (home / "Manuals" / "user.pdf").string();
  }
  ~ManualsTest() override { _GameHomeDirectory = savedHome; }

  void InstallProgram(const std::string& name) {
    fs::path program = home / "bin" / name;
    WriteWholeFile(program, "#!/bin/sh\n");
    // Without the execute bit the program wouldn't count as installed.
    chmod(program.c_str(), 0755);
  }

  // The order of these members matters: path is built from home, and each scope refers to the
  // object declared just before it. Destruction runs backwards, so each scope ends while its
  // object still exists.
  ScratchFolder home;
  std::string savedHome;
  ScopedEnvironment path;
  ScriptedUi ui;
  ScopedUi uiScope;
  RecordingLauncher launcher;
  ScopedLauncher launcherScope;
  MemorySettingsStore settings;
  ScopedSettings settingsScope;
  std::string manual;
};

using Arguments = std::vector<std::string>;

TEST_F(ManualsTest, NamedDestinationGoesToTheViewerWhenItIsInstalled) {
  InstallProgram("evince");
  OpenManualAt("user.pdf", "CV_OrgDialog");
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (Arguments{"evince", "--named-dest=CV_OrgDialog", manual}));
  EXPECT_TRUE(ui.shown.empty());
}

// Four calls reach the desktop for different reasons: no viewer installed, a null destination, an
// empty one, and OpenManual, which takes none.
TEST_F(ManualsTest, WithoutTheViewerOrADestinationTheDesktopOpensTheFile) {
  OpenManualAt("user.pdf", "CV_OrgDialog");  // no viewer installed
  InstallProgram("evince");
  OpenManualAt("user.pdf", nullptr);
  OpenManualAt("user.pdf", "");
  OpenManual("user.pdf");
  ASSERT_EQ(launcher.launched.size(), 4u);
  for (const Arguments& arguments : launcher.launched) EXPECT_EQ(arguments, (Arguments{"xdg-open", manual}));
}

TEST_F(ManualsTest, TheViewerIsAnInstallSetting) {
  InstallProgram("okular-like");
  // Replaces the default viewer, evince, by name; this one is found through PATH like any other.
  WriteRegistryString("Install", "pdfviewer", "okular-like");
  OpenManualAt("user.pdf", "CV_Top");
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0][0], "okular-like");
  // A setting that names no installed program falls back to the desktop.
  WriteRegistryString("Install", "pdfviewer", "/no/such/viewer");
  OpenManualAt("user.pdf", "CV_Top");
  EXPECT_EQ(launcher.launched[1], (Arguments{"xdg-open", manual}));
}

// The file is checked before anything is launched, so an installed viewer makes no difference.
// Each of the two calls shows one box.
TEST_F(ManualsTest, AMissingManualShowsOneBoxAndStartsNothing) {
  InstallProgram("evince");
  OpenManualAt("Started.pdf", "CV_Start");
  OpenManual("Started.pdf");
  EXPECT_TRUE(launcher.launched.empty());
  ASSERT_EQ(ui.shown.size(), 2u);
  for (const ScriptedUi::Shown& box : ui.shown) {
    EXPECT_EQ(box.text, "The pdf file could not be found: Started.pdf");
    EXPECT_EQ(box.caption, "Missing PDF");
    EXPECT_EQ(box.style, static_cast<unsigned>(MB_OK | MB_ICONERROR));
  }
}

TEST_F(ManualsTest, ArgumentsPassUnchangedWithoutAShell) {
  InstallProgram("evince");
  // Blanks, semicolons, quotes and $(x) would be split or run by a shell; here each argument must
  // arrive as a single unchanged string.
  WriteWholeFile(home / "Manuals" / "a b;$(x).pdf", "%PDF");
  OpenManualAt("a b;$(x).pdf", "CV_\"quoted\" `dest`");
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0][1], "--named-dest=CV_\"quoted\" `dest`");
  EXPECT_EQ(launcher.launched[0][2], (home / "Manuals" / "a b;$(x).pdf").string());
}

TEST(ProgramLauncher, RealLauncherStartsADetachedProgramAndReportsFailure) {
  ScratchFolder folder;
  fs::path marker = folder / "started";
  EXPECT_TRUE(GetLauncher().Launch({"touch", marker.string()}));
  // Launch returns without waiting for the program, so the marker may come later; this waits up to
  // 200 times 10 ms, about two seconds.
  for (int i = 0; i < 200 && !fs::exists(marker); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_FALSE(GetLauncher().Launch({"vmk-no-such-program-anywhere"}));
  // An empty argument list names no program and must be refused, not read past its end.
  EXPECT_FALSE(GetLauncher().Launch({}));
}

TEST(ProgramLauncher, IsProgramInstalledLooksForExecutables) {
  // A bare name is searched for in PATH, while a name with a folder is tested as it stands.
  EXPECT_TRUE(IsProgramInstalled("sh"));
  EXPECT_TRUE(IsProgramInstalled("/bin/sh"));
  EXPECT_FALSE(IsProgramInstalled("vmk-no-such-program-anywhere"));
  EXPECT_FALSE(IsProgramInstalled(""));
  EXPECT_FALSE(IsProgramInstalled("/etc/passwd"));  // there, but not executable
}
