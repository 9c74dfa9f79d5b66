#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFolder.h"
#include "addons/AtomicFile.h"

TEST(AtomicFile, SavesReplaceTheTargetWholeOrLeaveItAsItWas) {
  ScratchFolder folder;
  const std::filesystem::path target = folder / "battle.btl";
  const std::string path = target.string();

  EXPECT_EQ(SaveThroughTemporary(path, [](std::ostream& out) { return bool(out << "first\n"); }),
            SaveResult::Saved);
  EXPECT_EQ(ReadWholeFile(target), "first\n");

  // A writer that gives up half way leaves the old file and no temporary one.
  EXPECT_EQ(SaveThroughTemporary(path, [](std::ostream& out) {
              out << "half";
              return false;
            }),
            SaveResult::WriteFailed);
  EXPECT_EQ(ReadWholeFile(target), "first\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A target that is a folder cannot be replaced.
  const std::filesystem::path folderTarget = folder / "taken";
  std::filesystem::create_directory(folderTarget);
  std::filesystem::create_directory(folderTarget / "inside");
  EXPECT_EQ(SaveThroughTemporary(folderTarget.string(), [](std::ostream& out) { return bool(out << "x"); }),
            SaveResult::RenameFailed);
  EXPECT_FALSE(std::filesystem::exists(folderTarget.string() + ".tmp"));

  EXPECT_EQ(SaveThroughTemporary((folder / "missing" / "file").string(),
                                 [](std::ostream&) { return true; }),
            SaveResult::OpenFailed);
}
