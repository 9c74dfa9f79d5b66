#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ScratchFolder.h"
#include "addons/AtomicFile.h"

namespace {

size_t FilesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

}  // namespace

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
  EXPECT_EQ(FilesIn(folder.path), 1u);

  // A target that is a folder cannot be replaced.
  const std::filesystem::path folderTarget = folder / "taken";
  std::filesystem::create_directory(folderTarget);
  std::filesystem::create_directory(folderTarget / "inside");
  EXPECT_EQ(SaveThroughTemporary(folderTarget.string(), [](std::ostream& out) { return bool(out << "x"); }),
            SaveResult::RenameFailed);
  EXPECT_EQ(FilesIn(folder.path), 2u);

  EXPECT_EQ(SaveThroughTemporary((folder / "missing" / "file").string(),
                                 [](std::ostream&) { return true; }),
            SaveResult::OpenFailed);
}

TEST(AtomicFile, APlantedLinkAtTheOldTemporaryNameRedirectsNothing) {
  ScratchFolder folder;
  const std::filesystem::path target = folder / "Default.pdt";
  const std::filesystem::path victim = folder / "victim";
  WriteWholeFile(victim, "precious\n");
  WriteWholeFile(target, "old\n");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  std::filesystem::create_symlink(victim, target.string() + ".tmp");

  EXPECT_EQ(SaveThroughTemporary(target.string(), [](std::ostream& out) { return bool(out << "new\n"); }),
            SaveResult::Saved);
  EXPECT_EQ(ReadWholeFile(victim), "precious\n");
  EXPECT_EQ(ReadWholeFile(target), "new\n");
  EXPECT_FALSE(std::filesystem::is_symlink(target));
  // The saved file keeps the old one's permissions, and nothing is left over.
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(FilesIn(folder.path), 3u);
}

TEST(AtomicFile, FailuresSayWhatFailed) {
  EXPECT_STREQ(SaveFailureText(SaveResult::OpenFailed), "could not be created");
  EXPECT_STREQ(SaveFailureText(SaveResult::WriteFailed), "could not be written");
  EXPECT_STREQ(SaveFailureText(SaveResult::RenameFailed), "could not replace the old file");
  ScratchFolder scratch;
  const std::string missing = (scratch / "no" / "Brackwater.map").string();
  std::string error;
  EXPECT_FALSE(SaveTextFile(missing, [](std::ostream& out) { return bool(out << "x"); }, &error));
  EXPECT_EQ(error, missing + " could not be created");
  EXPECT_TRUE(SaveTextFile((scratch / "Brackwater.map").string(), [](std::ostream& out) { return bool(out << "x"); },
                           nullptr));
  // A folder we may not write to refuses the temporary file (root may write anywhere).
  ScratchFolder folder;
  const std::filesystem::path locked = folder / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (geteuid() != 0) {
    EXPECT_EQ(SaveThroughTemporary((locked / "x.map").string(), [](std::ostream& out) { return bool(out << "x"); }),
              SaveResult::OpenFailed);
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}
