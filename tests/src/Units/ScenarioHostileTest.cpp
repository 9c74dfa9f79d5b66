/*
 * Puts altered battle files through the scenario loader and checks its answers by comparing texts.
 * A load that succeeds is written out, read again and written a second time, and both texts must
 * match; a refused load must give an expected message. In most tests a battle is opened first and
 * its written form kept, so that any change a later load makes to it shows as a text difference.
 * Tests that damage files on disk work in a scratch copy of the home folder, which has to exist
 * before the paths into it are built. The last test turns to saving and looks at where the bytes
 * end up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "Units/Forces/RandomDraws.h"
#include "Ai/AI/AITuning.h"
#include "Units/Parameters/ParameterData.h"
#include "Units/Parameters/ParameterTableFile.h"
#include "common/addons/HostileFiles.h"
#include "common/addons/ScratchFolder.h"
#include "src/Units/ScenarioTestSupport.h"

namespace {

// The bundled scenarios and the titles they are played under.
const std::pair<const char*, const char*> kBundledScenarios[] = {
    {"MorrowKeep.scn", kGameProgramCode},
    {"CorvenneWalls.scn", "scv"},
};

// The header's lines whose every word is a number: all but the title and the
// three file names.
bool IsNumberLine(int line) { return line != 1 && (line < 6 || line > 8) && line < 15; }

// A position in one particular text. It holds for that text or a fresh copy of it, not after a
// replacement that changes the length.
struct Word {
  std::size_t at;
  std::size_t length;
};

// Collects the space-separated words of the header's number lines in file order. A line "1634 6
// 18" that begins at offset 100 gives {100, 4}, {105, 1} and {107, 2}.
std::vector<Word> HeaderNumbers(const std::string& text) {
  std::vector<Word> words;
  std::size_t at = 0;
  for (int line = 0; line < 15 && at < text.size(); ++line) {
    const std::size_t end = text.find('\n', at);
    // The line test sits in the loop condition, so a text line yields no words while the outer
    // loop still steps past it.
    for (std::size_t i = at; IsNumberLine(line) && i < end;) {
      if (text[i] == ' ') {
        ++i;
        continue;
      }
      // The last word of a line has no space before the newline, so the search would run on into
      // the next line; the line's end caps it.
      const std::size_t stop = std::min(text.find(' ', i), end);
      words.push_back({i, stop - i});
      i = stop;
    }
    at = end + 1;
  }
  return words;
}

class ScenarioHostileTest : public ScenarioTest {
 protected:
  // Plays the first phases the way the game does, so that the sanitizer build
  // sees every sum the header's numbers enter.
  static void PlayFirstPhases(TestGameObject& game) {
    const ParameterData& table = *game.parameters;
    const int firstSide = table.Value(IntParameter::FirstSide);
    const int turnMinutes = table.Value(IntParameter::DayTurnMinutes);
    // Twelve is a cap on phases, not turns; the loop ends sooner when the phase cannot be
    // advanced.
    for (int step = 0; step < 12; ++step) {
      List<Placement> placements;
      List<int32_t> released, withdrawn;
      List<HexCoor> changed;
      List<CasualtyRecord<MapUnit>> casualties;
      // The lists are new at each step, so nothing carries over from the phase before. The leader
      // replacement then takes the same changed hexes and casualties the report was given.
      game.PhaseStartReport(placements, released, withdrawn, changed, casualties);
      game.ReplaceWithdrawnLeaders(changed, casualties);
      (void)game.Text(true, true);
      (void)game.LongText();
      if (!game.AdvancePhaseState(firstSide, turnMinutes)) break;
    }
  }
};

// Every number of the header at the integer's limits and at -1: the battle
// either reads and plays, writing back what it read, or is refused and the
// battle open before stays as it was.
TEST_F(ScenarioHostileTest, HeaderNumbersAtTheirLimitsReadAsWrittenOrAreRefused) {
  for (const auto& [scenario, title] : kBundledScenarios) {
    // The title is installed before its scenario is read. The fixture's destructor puts the usual
    // title back, so the second scenario's title does not leak into later tests.
    ASSERT_TRUE(InstallTitle(TitleIndexOf(title)));
    const std::string text = ReadWholeFile(HomeFile(std::string("Scenarios/") + scenario));
    std::unique_ptr<TestGameObject> open = Read(text);
    ASSERT_TRUE(open) << scenario;
    const std::string before = Written(*open);
    for (const Word& word : HeaderNumbers(text)) {
      for (const char* value : {"2147483647", "-1", "-2147483648"}) {
        // Each case starts from the untouched text, because the offsets in words belong to it.
        // Putting "2147483647" in place of "6" moves everything behind it by nine characters.
        std::string changed = text;
        changed.replace(word.at, word.length, value);
        // The longest value has 11 characters, so a search that starts 12 past the word leaves the
        // whole value in the trace. When the word stands near its line's end, the following line
        // is shown too.
        SCOPED_TRACE(std::string(scenario) + ": " + changed.substr(0, changed.find('\n', word.at + 12)));
        // Seeding again for every case keeps its random draws independent of how many cases ran
        // before it.
        SetRandomSeed(20260617, false);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<TestGameObject> game = Read(changed, true, open.get());
        if (game) {
          // Starting a new game may change what was read, for example by dropping lost units, so
          // the written text is compared with its own rereading and not with the altered input. It
          // is taken before the phases are played, since they change the game.
          const std::string written = Written(*game);
          std::unique_ptr<TestGameObject> back = Read(written);
          ASSERT_TRUE(back);
          EXPECT_EQ(Written(*back), written);
          PlayFirstPhases(*game);
        }
        // The limit covers the read, the round trip and the played phases together.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // Checked after play as well as after a refusal, so state shared between the new battle
        // and the open one would show here.
        EXPECT_EQ(Written(*open), before);
      }
    }
  }
}

// The header's clock and turn are checked against their meaning.
TEST_F(ScenarioHostileTest, TheClockAndTurnMustMeanSomething) {
  const std::string text = Bundled();
  // Must match the bundled scenario's clock line exactly. If that line changes, find returns npos
  // and replace throws std::out_of_range.
  const std::string shipped = "1634 6 18 6 0 0 0 1 12";
  // The line starts with year, month, day, hour and minute and ends with the turn and the last
  // turn. Turn 12 of 12 reads and 13 of 12 does not, while a turn of -3 is accepted. 29 February
  // is refused because 1634 is no leap year. Apart from that row, each refused row differs from
  // the shipped line in one number, which pins the refusal to it.
  const struct {
    const char* line;
    bool reads;
  } cases[] = {
      {"1634 6 18 6 0 0 0 1 12", true},       {"1634 12 31 23 59 1 3 12 12", true},
      {"1634 6 18 6 60 0 0 1 12", false},     {"1634 6 18 24 0 0 0 1 12", false},
      {"1634 13 18 6 0 0 0 1 12", false},     {"1634 0 18 6 0 0 0 1 12", false},
      {"1634 2 29 6 0 0 0 1 12", false},      {"2147483647 6 18 6 0 0 0 1 12", false},
      {"1634 6 18 6 0 2 0 1 12", false},      {"1634 6 18 6 0 0 4 1 12", false},
      {"1634 6 18 6 0 0 0 13 12", false},     {"1634 6 18 6 0 0 0 1 0", false},
      {"1634 6 18 6 0 0 0 -3 12", true},      {"1634 6 18 6 0 0 0 1 1001", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string changed = text;
    changed.replace(changed.find(shipped), shipped.size(), c.line);
    EXPECT_EQ(Read(changed) != nullptr, c.reads);
  }
}

// A home folder of copies of the bundled data that a test may damage.
class HostileHome {
 public:
  HostileHome() : saved(_GameHomeDirectory) {
    // Without the recursive option, copy takes just the files directly inside each folder; a
    // subfolder added to the bundled data would not come along.
    for (const char* sub : {"Data", "Maps", "OOBs", "Scenarios"}) {
      std::filesystem::copy(std::filesystem::path(VMK_HOME_DIR) / sub, folder / sub);
    }
    // Set last: if a copy throws, the destructor does not run, and the global still names the old
    // home.
    _GameHomeDirectory = folder.path.string();
  }
  // This body runs before the members are destroyed, so the global has stopped naming the scratch
  // folder by the time that goes.
  ~HostileHome() { _GameHomeDirectory = saved; }
  std::filesystem::path operator/(const std::string& name) const { return folder / name; }

 private:
  ScratchFolder folder;
  std::string saved;
};

// Every bundled scenario damaged every way a user might: each form loads as
// meant or is refused with the file's text and line, within a second, and the
// battle open before stays as it was.
TEST_F(ScenarioHostileTest, DamagedScenarioFilesLoadAsMeantOrAreRefused) {
  HostileHome home;
  const std::string target = (home / "Scenarios" / "Damaged.scn").string();
  for (const auto& [name, title] : kBundledScenarios) {
    ASSERT_TRUE(InstallTitle(TitleIndexOf(title)));
    const std::string good = ReadWholeFile(home / "Scenarios" / name);
    std::unique_ptr<TestGameObject> open = Read(good);
    ASSERT_TRUE(open) << name;
    const std::string before = Written(*open);
    std::unique_ptr<TestGameObject> whole = Read(good);
    // The line-end forms below must come out as exactly this text.
    const std::string meant = Written(*whole);
    for (const HostileText& form : DamagedForms(good)) {
      SCOPED_TRACE(std::string(name) + ", " + form.what);
      WriteWholeFile(target, form.text);
      CharString error;
      std::unique_ptr<TestGameObject> loaded;
      {
        // The inner scope ends the timer right after the load, leaving the round trip out of the
        // measurement.
        WithinASecond timer(form.what);
        loaded = LoadBattle<TestGameObject>(target, false, open.get(), error);
      }
      // A damaged form can still be a valid battle, though a different one, so it has to agree
      // with itself and not with meant.
      if (loaded) {
        const std::string written = Written(*loaded);
        std::unique_ptr<TestGameObject> back = Read(written);
        ASSERT_TRUE(back);
        EXPECT_EQ(Written(*back), written);
      } else {
        // The comparison stops before the line number, which depends on the form.
        const std::string expected = target + " file data error, at or before line ";
        EXPECT_EQ(std::string(error.c_str()).substr(0, expected.size()), expected);
      }
      EXPECT_EQ(Written(*open), before);
    }
    // Different line ends carry the same battle, so here a refusal fails the test.
    for (const HostileText& form : LineEndForms(good)) {
      SCOPED_TRACE(std::string(name) + ", " + form.what);
      WriteWholeFile(target, form.text);
      CharString error;
      std::unique_ptr<TestGameObject> loaded = LoadBattle<TestGameObject>(target, false, open.get(), error);
      ASSERT_TRUE(loaded) << error.c_str();
      EXPECT_EQ(Written(*loaded), meant);
    }
  }
}

// A folder or FIFO in place of the scenario or of any file it names is
// refused with its text at once; one at the computer opponent's tuning file
// leaves its defaults. The open battle stays as it was.
TEST_F(ScenarioHostileTest, SpecialFilesAreRefusedAtOnce) {
  HostileHome home;
  std::unique_ptr<TestGameObject> open = Read(Bundled());
  ASSERT_TRUE(open);
  const std::string before = Written(*open);
  const std::string scenario = (home / "Scenarios" / "MorrowKeep.scn").string();

  MakeSpecialFiles(home / "Scenarios" / "Folder.scn", home / "Scenarios" / "Fifo.scn");
  for (const char* name : {"Folder.scn", "Fifo.scn"}) {
    const std::string path = (home / "Scenarios" / name).string();
    CharString error;
    WithinASecond timer(name);
    EXPECT_EQ(LoadBattle<TestGameObject>(path, false, open.get(), error), nullptr);
    // The whole message is compared: the path is turned away before any parsing, so it has no "at
    // or before line" part.
    EXPECT_EQ(error.c_str(), path + " is not a regular file");
  }

  const struct {
    const char* file;
    const char* box;
  } dataFiles[] = {
      {"Maps/Brackwater.map", "Map open file error"},
      {"OOBs/MorrowKeep.oob", "OOB open file error"},
      {"Data/Brackwater.pdt", "PDT open file error"},
  };
  for (const auto& data : dataFiles) {
    SCOPED_TRACE(data.file);
    const std::filesystem::path file = home / data.file;
    // Kept so that the file can be put back, leaving one bad file per row.
    const std::string good = ReadWholeFile(file);
    MakeSpecialFiles(home / "unused", file);
    scripted.shown.clear();
    CharString error;
    {
      WithinASecond timer(data.file);
      EXPECT_EQ(LoadBattle<TestGameObject>(scenario, false, open.get(), error), nullptr);
    }
    ASSERT_EQ(scripted.shown.size(), 1u);
    const std::string name = std::filesystem::path(data.file).filename().string();
    // For a file the scenario names, the reason is shown in the message box, with the bare file
    // name and not the path.
    EXPECT_EQ(scripted.shown[0].text, std::string(data.box) + "\n" + name + " is not a regular file");
    // Removed before writing, because opening a FIFO for writing would wait for a reader.
    std::filesystem::remove(file);
    WriteWholeFile(file, good);
  }

  MakeSpecialFiles(home / "unused", home / "Data" / "main.ai");
  CharString error;
  {
    WithinASecond timer("main.ai");
    EXPECT_NE(LoadBattle<TestGameObject>(scenario, false, open.get(), error), nullptr) << error.c_str();
  }
  EXPECT_EQ(Written(*open), before);
}

// Damaged weapon or load tables fail the load with their text instead of
// throwing; a unit record that names no item fails it with the path.
TEST_F(ScenarioHostileTest, DamagedTablesAndUnknownUnitsFailTheLoadWithTheirText) {
  HostileHome home;
  std::unique_ptr<TestGameObject> open = Read(Bundled());
  ASSERT_TRUE(open);
  const std::string before = Written(*open);
  const std::string scenario = (home / "Scenarios" / "MorrowKeep.scn").string();
  // The second row holds 2 << 20 = 2,097,152 brackets and is refused for its size; the single
  // bracket and the empty file get the general error text.
  const struct {
    const char* file;
    std::string text;
    const char* expected;
  } tables[] = {
      {"Data/Weapons.dat", "[", "An error occurred: "},
      {"Data/Loads.dat", std::string(2 << 20, '['), "Data/Loads.dat (is too large)"},
      {"Data/Loads.dat", "", "An error occurred: "},
  };
  for (const auto& table : tables) {
    SCOPED_TRACE(table.file);
    const std::filesystem::path file = home / table.file;
    const std::string good = ReadWholeFile(file);
    WriteWholeFile(file, table.text);
    CharString error;
    EXPECT_EQ(LoadBattle<TestGameObject>(scenario, false, open.get(), error), nullptr);
    const std::string text = error.c_str();
    EXPECT_NE(text.find(table.expected), std::string::npos) << text;
    WriteWholeFile(file, good);
  }
  MakeSpecialFiles(home / "unused", home / "Data" / "Weapons.dat");
  CharString error;
  EXPECT_EQ(LoadBattle<TestGameObject>(scenario, false, open.get(), error), nullptr);
  EXPECT_NE(std::string(error.c_str()).find("Data/Weapons.dat (is not a regular file)"),
            std::string::npos)
      << error.c_str();
  // copy_file without an overwrite option fails when the target exists, so the special file has to
  // go first. The unit check below needs a good weapon table again.
  std::filesystem::remove(home / "Data" / "Weapons.dat");
  std::filesystem::copy_file(std::filesystem::path(VMK_HOME_DIR) / "Data" / "Weapons.dat",
                             home / "Data" / "Weapons.dat");

  std::string text = ReadWholeFile(scenario);
  const std::string unit = "\n1 4.4.3 ";
  ASSERT_NE(text.find(unit), std::string::npos);
  const auto unitAt = static_cast<std::ptrdiff_t>(text.find(unit));
  const std::size_t line = std::count(text.begin(), text.begin() + unitAt, '\n') + 2;
  text.replace(text.find(unit), unit.size(), "\n1 9.9.9 ");
  WriteWholeFile(scenario, text);
  EXPECT_EQ(LoadBattle<TestGameObject>(scenario, false, open.get(), error), nullptr);
  EXPECT_EQ(error.c_str(), scenario + " file data error, at or before line " + std::to_string(line) +
                               "\nID 9.9.9 names no unit of the order of battle");
  EXPECT_EQ(Written(*open), before);
}

// Every saver of the game object's files: a link planted at the old
// temporary name redirects nothing, and the save lands whole.
TEST_F(ScenarioHostileTest, PlantedLinksRedirectNoSave) {
  ScratchFolder folder;
  std::unique_ptr<TestGameObject> game = Read(Bundled());
  ASSERT_TRUE(game);
  // The savers differ in their error type, so each lambda keeps its own and passes on just the
  // result.
  const struct {
    const char* name;
    std::function<bool(const std::string&)> save;
  } savers[] = {
      {"Saved.btl",
       [&](const std::string& path) {
         CharString error;
         return SaveBattle(path, *game, error);
       }},
      {"Saved.pdt",
       [&](const std::string& path) {
         std::string error;
         return SaveParameterTable(path, *game->parameters, error);
       }},
      {"main.ai",
       [&](const std::string& path) {
         std::string error;
         return AITuning().SaveFile(path, error);
       }},
  };
  for (const auto& saver : savers) {
    SCOPED_TRACE(saver.name);
    const std::filesystem::path target = folder / saver.name;
    const std::filesystem::path victim = folder / (std::string(saver.name) + ".victim");
    WriteWholeFile(victim, "precious");
    WriteWholeFile(target, "old");
    // A save that opened this name and wrote through it would overwrite the victim's text.
    std::filesystem::create_symlink(victim, target.string() + ".tmp");
    ASSERT_TRUE(saver.save(target.string()));
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_NE(ReadWholeFile(target), "old");
    // Renaming the planted link over the target would leave a link there, which the content checks
    // alone need not reveal.
    EXPECT_FALSE(std::filesystem::is_symlink(target));
  }
  // The battle is the one file compared in full: its scenario text followed by the part a saved
  // battle adds.
  EXPECT_EQ(ReadWholeFile(folder / "Saved.btl"), Saved(*game));
}

}  // namespace
