// The manuals a build renders into home/Manuals: every manual the programs
// open is there and defines every destination the programs open it at, and
// every Help topic written in the programs' sources is on the shared list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "Base/Title.h"
#include "PdfDestinations.h"
#include "addons/ManualDestinations.h"

namespace fs = std::filesystem;

namespace {

bool IsShipped(const std::string& manual) {
  return std::any_of(std::begin(kShippedManuals), std::end(kShippedManuals),
                     [&](const char* shipped) { return manual == shipped; });
}

// Every string literal of the four programs' sources that matches `pattern`.
std::set<std::string> LiteralsInPrograms(const std::regex& pattern) {
  std::set<std::string> found;
  for (const char* folder : {"cvb", "edit", "edsub", "edcamp"}) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(VMK_SOURCE_DIR) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string text = ReadWholeFile(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert((*it)[1]);
    }
  }
  return found;
}

}  // namespace

TEST(ShippedManuals, EveryManualTheProgramsOpenIsBuiltAndDefinesItsDestinations) {
  for (const char* manual : kShippedManuals) {
    const fs::path file = fs::path(VMK_HOME_DIR) / "Manuals" / manual;
    const std::string pdf = ReadWholeFile(file);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u) << file << " is missing or not a PDF";
    const std::set<std::string> defined = NamedDestinations(pdf);
    for (const ManualDestination& destination : kManualDestinations) {
      if (destination.manual != std::string(manual)) continue;
      EXPECT_TRUE(defined.count(destination.name)) << manual << " lacks " << destination.name;
    }
  }
}

TEST(ShippedManuals, TheTitleAndTheHelpMenusNameOnlyShippedManuals) {
  const TitleTypeInfo* title = TitleTypeInfoOf(0);
  ASSERT_NE(title, nullptr);
  for (const char* manual : {title->generalManual, title->editorManual, title->campaignManual})
    EXPECT_TRUE(IsShipped(manual)) << manual;
  for (const std::string& manual : LiteralsInPrograms(std::regex(R"re("([A-Za-z]+\.pdf)")re")))
    EXPECT_TRUE(IsShipped(manual)) << manual << " is opened by a program but not rendered";
  for (const ManualDestination& destination : kManualDestinations) EXPECT_TRUE(IsShipped(destination.manual));
}

// Help topics are the literals the dialogs pass: "CV_..." and "FM_..." for
// the game, "...-Dlg" and "...-Menu" for the scenario editor.
TEST(ShippedManuals, EveryHelpTopicInTheProgramsIsOnTheSharedList) {
  const std::set<std::string> topics =
      LiteralsInPrograms(std::regex(R"re("((CV|FM)_[A-Za-z0-9_]+|[A-Z][A-Za-z]*(-[A-Za-z]+)*-(Dlg|dlg|Menu))")re"));
  ASSERT_GT(topics.size(), 40u) << "the scan found too few topics to be looking at the sources";
  for (const std::string& topic : topics) {
    const bool listed = std::any_of(std::begin(kManualDestinations), std::end(kManualDestinations),
                                    [&](const ManualDestination& destination) { return topic == destination.name; });
    EXPECT_TRUE(listed) << topic << " is passed by a program but not in ManualDestinations.h";
  }
}
