// A campaign named on the command line that is no file to read (a folder, a
// FIFO, a device) or holds nothing: the editor says so at once and starts
// with an empty campaign under no name.

#include <filesystem>
#include <string>

#include "EditorFixture.h"
#include "common/addons/HostileFiles.h"

namespace {

using StartupFile = EditorFixture;

TEST_F(StartupFile, SpecialOrEmptyFilesAreRefusedAtOnce) {
  MakeSpecialFiles(PathOf("Scenarios/folder.cpd"), PathOf("Scenarios/fifo.cpd"));
  WriteAll(PathOf("Scenarios/empty.cpd"), "");
  WriteAll(PathOf("Scenarios/cr.cpd"), "\r\r\r");
  struct Case {
    std::string name;
    const char* text;
  };
  const Case cases[] = {
      {"Scenarios/folder.cpd", "Error opening file"},
      {"Scenarios/fifo.cpd", "Error opening file"},
      {"/dev/zero", "Error opening file"},
      {"Scenarios/empty.cpd", "Error reading file"},
      {"Scenarios/cr.cpd", "Error reading file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (window) window->Destroy();
    window = nullptr;
    ui.shown.clear();
    Open(c.name.c_str());
    {
      WithinASecond quick(c.name);
      window->StartUp();
    }
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(Outline(), std::vector<std::string>{"Full Campaign #0"});
    EXPECT_EQ(window->Campaign().situations.Count(), 0);
  }
}

}  // namespace
