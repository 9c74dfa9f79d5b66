/*
 * Tests saving through a temporary file that takes the target's place only once it is written
 * whole. The tests work in scratch folders and, beside the returned result, look at what is on
 * disk afterwards, counting entries to find temporaries left behind. They cover failures at
 * opening, writing and replacing, a link in the way, stale temporaries of earlier saves, and the
 * texts that tell the user why a save or an open failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <sys/file.h>
#include <fcntl.h>

#include <fstream>

#include "ScratchFolder.h"
#include "addons/AtomicFile.h"
#include "addons/FileErrorText.h"

namespace {

// Counts the direct entries of the folder, whatever their kind: a subfolder or a link counts as
// one, and what lies inside a subfolder is not counted.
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

  // The target does not exist yet, so this first save also shows that there need be no old file to
  // replace.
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
  // The saved file and the folder "taken" make two; a temporary left by the failed replacement
  // would make three.
  EXPECT_EQ(FilesIn(folder.path), 2u);

  // The writer would succeed, so the failure can only come from creating a file in a folder that
  // is not there.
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
  // Under the common umask 022 a new file gets mode 0644, and mkstemp gives 0600. Finding 0640
  // after the save therefore shows that the mode was taken from the old file.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
  // A save that opened this fixed name for writing would follow the link and overwrite the
  // victim's text.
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
  // The three are the target, the victim and the link, which the save leaves where it was.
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
  // The error text is optional: a caller that does not want it passes null.
  EXPECT_TRUE(SaveTextFile((scratch / "Brackwater.map").string(), [](std::ostream& out) { return bool(out << "x"); },
                           nullptr));
  // A folder we may not write to refuses the temporary file (root may write anywhere).
  ScratchFolder folder;
  const std::filesystem::path locked = folder / "locked";
  std::filesystem::create_directory(locked);
  // Without the write bit no entry can be created in the folder, though it can still be listed and
  // entered.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (geteuid() != 0) {
    EXPECT_EQ(SaveThroughTemporary((locked / "x.map").string(), [](std::ostream& out) { return bool(out << "x"); }),
              SaveResult::OpenFailed);
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// A save killed midway leaves its temporary; the next save of the same target
// removes it, but not the temporary of a save still writing (it holds a
// lock), not a fresh one, and not the temporaries of other targets.
TEST(AtomicFile, TheNextSaveRemovesTheStaleTemporariesOfItsTarget) {
  ScratchFolder folder;
  const std::string target = (folder / "Ford.scn").string();
  // Sets the write time back by five minutes for an old file, so the test need not wait for one to
  // age. The stream is closed at the end of its own statement, so no later write disturbs the time
  // set here.
  const auto plant = [](const std::string& path, bool old) {
    std::ofstream(path) << "half";
    if (old) {
      const auto then = std::filesystem::last_write_time(path) - std::chrono::minutes(5);
      std::filesystem::last_write_time(path, then);
    }
  };
  plant(target + ".tmp-a1b2c3", true);                         // killed save
  plant(target + ".tmp-d4e5f6", false);                        // just created
  plant(target + ".tmp-held01", true);                         // still writing
  plant((folder / "Other.scn.tmp-a1b2c3").string(), true);     // another target's
  plant(target + ".tmp-toolong", true);                        // not one of ours
  // A flock lock belongs to the open file, not to the process. A save that opens the same
  // temporary again therefore meets this lock as if another program held it.
  const int held = open((target + ".tmp-held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  EXPECT_EQ(SaveThroughTemporary(target, [](std::ostream& out) { return bool(out << "whole"); }), SaveResult::Saved);
  // Closing the descriptor gives up the lock, so it has to come after the save.
  close(held);
  EXPECT_FALSE(std::filesystem::exists(target + ".tmp-a1b2c3"));
  // Each of these misses one condition for removal: d4e5f6 is fresh, held01 is locked, Other.scn
  // is a different target, and "toolong" has seven characters after ".tmp-" where the others have
  // six.
  for (const char* kept : {"Ford.scn.tmp-d4e5f6", "Ford.scn.tmp-held01", "Other.scn.tmp-a1b2c3", "Ford.scn.tmp-toolong"})
    EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
}

TEST(AtomicFile, FailedSavesAndOpensSayWhyInPlainWords) {
  ScratchFolder folder;
  int error = 0;
  const std::string missing = (folder / "no" / "FordAtBrackwater.scn").string();
  EXPECT_EQ(SaveThroughTemporary(missing, [](std::ostream& out) { return bool(out << "x"); }, &error),
            SaveResult::OpenFailed);
  // The message names the file without its folder, and gives the reason found from the error
  // number that the save handed back.
  EXPECT_EQ(CannotSaveText(missing, SaveResult::OpenFailed, error),
            "Cannot save FordAtBrackwater.scn: the folder does not exist");
  // EACCES stands here twice because its wording depends on whether the file was being saved or
  // opened. An error of 0 means the system reported none, and EBADF expects the system's own text
  // with a small first letter.
  const struct {
    int error;
    bool saving;
    const char* reason;
  } reasons[] = {
      {EACCES, true, "the folder is read-only"},
      {EROFS, true, "the disk is read-only"},
      {ENOSPC, true, "the disk is full"},
      {EACCES, false, "you have no permission to read it"},
      {0, true, "not every byte could be written"},
      {EBADF, false, "bad file descriptor"},
  };
  for (const auto& r : reasons) EXPECT_EQ(SystemErrorReason(r.error, r.saving), r.reason) << r.error;
  EXPECT_EQ(CannotOpenText("Maps/Lost.map", FileReadResult::Missing, 0), "Cannot open Lost.map: the file does not exist");
  EXPECT_EQ(CannotOpenText("x/fifo.scn", FileReadResult::NotRegular, 0), "Cannot open fifo.scn: it is not a regular file");
}
