/*
 * These tests drive a settings store that keeps named values under sections in a text file. Most
 * follow one path: change values through one store, open a second on the same file and check what
 * it reads, so only what reached the disk counts. Others feed the parser damaged text, make saving
 * impossible, or let two stores share a file. Each test works in its own scratch folder except the
 * location test, which only computes paths from environment variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ScratchFolder.h"
#include "addons/FileSettingsStore.h"
#include "addons/Startup.h"
#include "addons/UiServices.h"

namespace fs = std::filesystem;

TEST(FileSettingsStore, ValuesSurviveAReopen) {
  ScratchFolder folder;
  fs::path file = folder / "ZEL LLC" / "vmk";
  // The null is added as a char because a literal converted to std::string would stop at it. The
  // mix covers characters that need an escape inside quotes, control bytes, and UTF-8 bytes above
  // 0x7F.
  const std::string awkward = std::string("quote \" back \\ line\nret\r tab\t nul") + '\0' +
                              "\x01 del\x7F \xC3\xA9t\xC3\xA9";
  {
    // The inner scope ends this store before the file is opened again, so nothing below can come
    // from its memory.
    FileSettingsStore store(file);
    EXPECT_TRUE(store.SetInt("Options", "volume_mx", 75));
    EXPECT_TRUE(store.SetInt("Options", "toolbarcategory", 0xFFFFFFFFu));
    EXPECT_TRUE(store.SetString("Install", "pdfviewer", "evince"));
    EXPECT_TRUE(store.SetString("Install", "odd", awkward));
    EXPECT_TRUE(store.SetString("Install", "empty", ""));
    EXPECT_TRUE(store.SetInt("DialogPreferences", "ORGDIALOG_POS_X", 12));
    // Removing a value that was just written checks that a removal also reaches the file, not only
    // the store's memory.
    EXPECT_TRUE(store.Remove("DialogPreferences", "ORGDIALOG_POS_X"));
  }
  FileSettingsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Options", "volume_mx"), 75u);
  EXPECT_EQ(reopened.GetInt("Options", "toolbarcategory"), 0xFFFFFFFFu);
  EXPECT_EQ(reopened.GetString("Install", "pdfviewer"), "evince");
  EXPECT_EQ(reopened.GetString("Install", "odd"), awkward);
  EXPECT_EQ(reopened.GetString("Install", "empty"), "");
  EXPECT_FALSE(reopened.GetInt("DialogPreferences", "ORGDIALOG_POS_X").has_value());

  std::string text = ReadWholeFile(file);
  // Keys come out sorted, not in the order they were set: volume_mx was set first but follows
  // toolbarcategory. Numbers are written bare, in unsigned decimal, so 0xFFFFFFFF becomes
  // 4294967295, while strings are quoted.
  EXPECT_NE(text.find("[Options]\ntoolbarcategory = 4294967295\nvolume_mx = 75\n"), std::string::npos) << text;
  EXPECT_NE(text.find("pdfviewer = \"evince\"\n"), std::string::npos) << text;
  // Nothing but the settings file is left in the folder: temporary files were renamed.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileSettingsStore, RemovingASectionForgetsAllItsValues) {
  ScratchFolder folder;
  fs::path file = folder / "cvedit";
  {
    FileSettingsStore store(file);
    store.SetInt("DialogPreferences", "FINDDIALOG_POS_X", 5);
    store.SetInt("DialogPreferences", "FINDDIALOG_POS_Y", 6);
    store.SetInt("Options", "beep", 0);
    EXPECT_TRUE(store.RemoveSection("DialogPreferences"));
    // Removing a section that does not exist succeeds, so callers need not check for it first.
    EXPECT_TRUE(store.RemoveSection("NoSuchSection"));
  }
  FileSettingsStore reopened(file);
  EXPECT_FALSE(reopened.GetInt("DialogPreferences", "FINDDIALOG_POS_X").has_value());
  // A stored 0 is a value and differs from a missing one, which gives an empty optional.
  EXPECT_EQ(reopened.GetInt("Options", "beep"), 0u);
}

TEST(FileSettingsStore, DamagedFileIsReadAsFarAsItIsSoundWithAWarning) {
  ScratchFolder folder;
  CapturedEngineLog log(folder);
  fs::path file = folder / "vmk";
  // Twelve lines here are unusable: 2, 6, 7, 8, 10, 13, 14, 15, 16, 17, 18 and 20. LF and CRLF
  // endings are mixed on purpose. Adding or removing a line changes the count and perhaps the line
  // number expected in the log below.
  WriteWholeFile(file,
                 "# comment\r\n"
                 "orphan = 1\n"                // before any section
                 "[Options]\r\n"
                 "beep = 0\r\n"
                 "  blink=  1  \n"
                 "volume_mx = 4294967296\n"    // too big
                 "smooth = -2147483649\n"      // too small
                 "sound = 12abc\n"             // not a number
                 "music = -1\n"
                 "no equals sign\n"
                 "[Install]\n"
                 "music = \"Mu\\x41sic\"\n"
                 "back = \"unterminated\n"
                 "videos = \"bad \\q escape\"\n"
                 "sounds = \"ok\" trailing\n"
                 "[broken\n"
                 "stray = 3\n"                 // under the broken header, not [Install]
                 "[]\n"
                 "[Options]\n"
                 "= 5\n"
                 "last = 7");
  FileSettingsStore store(file);
  EXPECT_EQ(store.GetInt("Options", "beep"), 0u);
  EXPECT_EQ(store.GetInt("Options", "blink"), 1u);
  // A negative number is accepted and wraps to 32 bits, so -1 reads as 0xFFFFFFFF. The numbers
  // refused below lie just outside the range: 4294967296 is one above the largest uint32_t,
  // -2147483649 one below the smallest int32_t.
  EXPECT_EQ(store.GetInt("Options", "music"), 0xFFFFFFFFu);
  EXPECT_FALSE(store.GetInt("Options", "volume_mx").has_value());
  EXPECT_FALSE(store.GetInt("Options", "smooth").has_value());
  EXPECT_FALSE(store.GetInt("Options", "sound").has_value());
  // The file holds a backslash followed by x41, which the reader decodes to the letter A.
  EXPECT_EQ(store.GetString("Install", "music"), "MuAsic");
  EXPECT_FALSE(store.GetString("Install", "back").has_value());
  EXPECT_FALSE(store.GetString("Install", "videos").has_value());
  EXPECT_FALSE(store.GetString("Install", "sounds").has_value());
  // A broken header ends the section before it. Otherwise stray would be filed under Install,
  // where it does not belong.
  EXPECT_FALSE(store.GetInt("Install", "stray").has_value());
  // The last line has no line feed and still counts.
  EXPECT_EQ(store.GetInt("Options", "last"), 7u);

  std::string logged = log.Text();
  EXPECT_NE(logged.find("WARNING"), std::string::npos) << logged;
  EXPECT_NE(logged.find("12 line(s) skipped, the first is line 2"), std::string::npos) << logged;
}

TEST(FileSettingsStore, NamesTheFileCannotHoldAreRefused) {
  ScratchFolder folder;
  FileSettingsStore store(folder / "vmk");
  // Each name would be misread if written bare: blanks at the ends are trimmed, and the other
  // characters have a meaning in the file's syntax. The same list is tried as a key and as a
  // section name.
  for (const char* name : {"", " lead", "trail ", "a=b", "[x]", "quo\"te", "#hash", ";semi", "new\nline"}) {
    EXPECT_FALSE(store.SetInt("Options", name, 1)) << name;
    EXPECT_FALSE(store.SetString(name, "value", "x")) << name;
  }
  // A refused change must not create the file either.
  EXPECT_FALSE(fs::exists(folder / "vmk"));
  EXPECT_TRUE(store.SetInt("Options", "drag_path", 1));
  // Blanks inside a name are allowed; only those at its ends are refused.
  EXPECT_TRUE(store.SetInt("DialogPreferences", "Dialog Name With Blanks_POS_X", 1));
}

TEST(FileSettingsStore, AFileThatCannotBeReadIsNeverOverwritten) {
  ScratchFolder folder;
  fs::path file = folder / "vmk";
  fs::create_directory(file);  // a folder where the file should be
  CapturedEngineLog log(folder);
  FileSettingsStore store(file);
  // False means the value was not saved. It is still kept in memory, as the next check shows.
  EXPECT_FALSE(store.SetInt("Options", "beep", 0));
  EXPECT_EQ(store.GetInt("Options", "beep"), 0u) << "the value still holds for this run";
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_NE(log.Text().find("cannot be read"), std::string::npos);

  // A FIFO there would block the program's start for ever; it is passed by.
  fs::path fifo = folder / "cvedit";
  // Opening a FIFO for reading normally waits until a writer opens it, so a store that simply
  // opened the path would hang in its constructor.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FileSettingsStore piped(fifo);
  EXPECT_FALSE(piped.SetInt("Options", "beep", 0));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(FileSettingsStore, AFailedSaveReportsFalseAndWarnsOnce) {
  ScratchFolder folder;
  ScriptedUi ui;
  ScopedUi scopedUi(ui);
  WriteWholeFile(folder / "plain", "x");
  CapturedEngineLog log(folder);
  // A path below a regular file can never be opened or created, so each save fails whatever rights
  // the test runs with.
  FileSettingsStore store(folder / "plain" / "vmk");  // its folder is a file
  EXPECT_FALSE(store.SetInt("Options", "beep", 0));
  // The second failure still returns false to its caller; only the warning is not repeated.
  EXPECT_FALSE(store.SetInt("Options", "blink", 0));
  std::string logged = log.Text();
  size_t first = logged.find("cannot be written");
  // The test must stop here if nothing was found: npos + 1 wraps to 0, and the next search would
  // then start from the beginning.
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(logged.find("cannot be written", first + 1), std::string::npos);
  // The user is told too, once, in plain words.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Cannot save the settings in " + (folder / "plain" / "vmk").string() +
                                  ": the folder does not exist");
  EXPECT_EQ(ui.shown[0].caption, "Settings Not Saved");
}

// A settings file whose lines end with CR alone (edited on another system)
// is read whole, and the next save keeps its values.
TEST(FileSettingsStore, ACarriageReturnOnlyFileIsReadAndKept) {
  ScratchFolder folder;
  WriteWholeFile(folder / "vmk", "[Options]\rvolume_mx = 75\rbeep = 1\r[Install]\rpdfviewer = \"evince\"\r");
  {
    FileSettingsStore store(folder / "vmk");
    EXPECT_EQ(store.GetInt("Options", "volume_mx"), std::optional<uint32_t>(75));
    EXPECT_EQ(store.GetString("Install", "pdfviewer"), std::optional<std::string>("evince"));
    // The file holds beep = 1, so 0 is a real change and forces the file to be written again.
    EXPECT_TRUE(store.SetInt("Options", "beep", 0));
  }
  FileSettingsStore again(folder / "vmk");
  EXPECT_EQ(again.GetInt("Options", "volume_mx"), std::optional<uint32_t>(75));
  EXPECT_EQ(again.GetInt("Options", "beep"), std::optional<uint32_t>(0));
  EXPECT_EQ(again.GetString("Install", "pdfviewer"), std::optional<std::string>("evince"));
}

TEST(FileSettingsStore, LocationFollowsXdgConfigHomeAndTheCompanyName) {
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(SettingsFilePath("vmk"), fs::path("/tmp/cfg") / GetCompanyName() / "vmk");
    EXPECT_EQ(GetCompanyName(), "ZEL LLC");
  }
  {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules demand, and .config
    // under HOME is used instead.
    ScopedEnvironment config("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(SettingsFilePath("cvedit"), fs::path("/home/player/.config/ZEL LLC/cvedit"));
  }
  // A key has to be a plain file name. Anything that could name a folder or lead out of the
  // company folder gives an empty path.
  for (const char* key : {"", ".", "..", "../vmk", "a/b"}) EXPECT_TRUE(SettingsFilePath(key).empty()) << key;
}

TEST(FileSettingsStore, ProgramStoreCreatesItsFolderOnFirstWrite) {
  ScratchFolder folder;
  ScopedEnvironment config("XDG_CONFIG_HOME", folder.path.c_str());
  std::unique_ptr<SettingsStore> store = MakeProgramSettingsStore("vmk");
  // Making the store leaves the disk alone; the folder appears with the first saved value.
  EXPECT_FALSE(fs::exists(folder / "ZEL LLC"));
  EXPECT_TRUE(store->SetInt("Options", "intro", 0));
  EXPECT_TRUE(fs::is_regular_file(folder / "ZEL LLC" / "vmk"));

  SettingsStore& installed = InstallProgramSettings("vmk");
  EXPECT_EQ(&GetSettings(), &installed);
  // The installed store reads the file that the first store wrote, so the 0 comes from disk.
  EXPECT_EQ(installed.GetInt("Options", "intro"), 0u);
  // The installed store is program-wide state and would otherwise outlast this test and its
  // scratch folder.
  SetSettings(nullptr);

  // A key without a valid path still yields a working store, so callers need no null check, but
  // its values go to no file. Joined blindly, this key would have led to "escape" in the scratch
  // folder.
  std::unique_ptr<SettingsStore> fallback = MakeProgramSettingsStore("../escape");
  EXPECT_TRUE(fallback->SetInt("Options", "intro", 0));
  EXPECT_FALSE(fs::exists(folder / "escape"));
}

TEST(FileSettingsStore, ARunOfChangesIsWrittenOnceAtItsEnd) {
  ScratchFolder folder;
  fs::path file = folder / "vmk";
  FileSettingsStore store(file);
  {
    // Runs nest: the inner end writes nothing, and the destructor of the outer one saves both
    // values together.
    ScopedSettingsChanges outer(store);
    store.SetInt("Options", "beep", 0);
    {
      ScopedSettingsChanges inner(store);
      store.SetString("Install", "music", "Music");
    }
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before the outermost end";
  }
  FileSettingsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Options", "beep"), 0u);
  EXPECT_EQ(reopened.GetString("Install", "music"), "Music");

  // A run that changes nothing writes nothing.
  fs::remove(file);
  // With the file deleted, any write would show. The store already holds beep = 0, so setting it
  // again is no change, and EndChanges reports success without saving.
  store.BeginChanges();
  store.SetInt("Options", "beep", 0);
  EXPECT_TRUE(store.EndChanges());
  EXPECT_FALSE(fs::exists(file));
}

TEST(FileSettingsStore, TwoProgramsOnOneFileKeepEachOthersChanges) {
  ScratchFolder folder;
  fs::path file = folder / "vmk";
  {
    FileSettingsStore seed(file);
    seed.SetInt("Options", "beep", 1);
    seed.SetInt("Options", "units", 0);
    seed.SetInt("DialogPreferences", "ORGDIALOG_POS_X", 5);
  }
  // Both stores load beep = 1 and units = 0 now, before either changes anything. The rest of the
  // test depends on these copies growing stale.
  FileSettingsStore game(file);
  FileSettingsStore editor(file);
  // The game changes a value and exits while the editor runs.
  EXPECT_TRUE(game.SetInt("Options", "units", 2));
  // The editor writes every option at exit: only what it changed goes over
  // the file, its stale copy of "units" does not.
  {
    ScopedSettingsChanges exit(editor);
    // The editor loaded units as 0, so this is no change for it and the game's 2 stays in the
    // file. Its beep goes from 1 to 0 and is written.
    editor.SetInt("Options", "units", 0);
    editor.SetInt("Options", "beep", 0);
  }
  FileSettingsStore after(file);
  EXPECT_EQ(after.GetInt("Options", "units"), 2u);
  EXPECT_EQ(after.GetInt("Options", "beep"), 0u);
  EXPECT_EQ(after.GetInt("DialogPreferences", "ORGDIALOG_POS_X"), 5u);

  // Removals are changes too; the other program's later values stay.
  EXPECT_TRUE(game.SetInt("Options", "wheel", 1));
  EXPECT_TRUE(editor.RemoveSection("DialogPreferences"));
  FileSettingsStore last(file);
  EXPECT_FALSE(last.GetInt("DialogPreferences", "ORGDIALOG_POS_X").has_value());
  EXPECT_EQ(last.GetInt("Options", "wheel"), 1u);
  // The game's own copy of beep was still 1 when it saved wheel, yet the editor's 0 stays: a save
  // merges only the values its store changed.
  EXPECT_EQ(last.GetInt("Options", "beep"), 0u);
}
