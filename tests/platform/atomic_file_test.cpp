// Replacing a file whole: the target is the old file or the complete new one,
// whatever fails, and nothing is left beside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/atomic_file.h"
#include "support/test_support.h"

namespace brim {
namespace {

namespace fs = std::filesystem;
using test::InChild;
using test::ReadAll;
using test::TTempDir;
using test::WriteAll;
using TBytes = std::vector<unsigned char>;

// Sorted, because a directory iterator promises no order. Hidden names are listed too, so a
// temporary file left behind shows up in the comparison.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TAtomicFile::TOptions TagLikeOptions() {
  TAtomicFile::TOptions options;
  options.suffix = ".tagnew";
  options.create_mode = 0600;
  options.keep_owner = true;
  return options;
}

const TBytes kOld = {'o', 'l', 'd'};
// Larger than the 65536 byte limit set further down, so that writing it there has to fail
// part-way.
const TBytes kNew(100000, 'n');

TEST(AtomicFile, CommitReplacesTheTargetWholeAndKeepsItsMode) {
  TTempDir dir;
  const fs::path target = dir / "song.mp3";
  WriteAll(target, kOld);
  // Mode 0640 differs from the 0600 in the options, so the check after the commit can tell a kept
  // mode from the create mode.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);

  TAtomicFile file(target.string(), TagLikeOptions());
  ASSERT_TRUE(file.IsOpen()) << file.Error();
  // The new file is hidden beside the target, named after it.
  const std::string temp = file.TempPath();
  EXPECT_EQ(fs::path(temp).parent_path(), fs::canonical(dir.path()));
  const std::string stem = ".song.mp3.tagnew-";
  EXPECT_TRUE(StartsWith(fs::path(temp).filename().string(), stem)) << temp;
  // Six more characters follow the stem: 17 + 6 = 23 for this name.
  EXPECT_EQ(fs::path(temp).filename().string().size(), stem.size() + 6) << temp;

  // Two pieces, 60000 and then 40000 bytes, must join up in order to equal kNew.
  ASSERT_TRUE(file.Write(kNew.data(), 60000));
  ASSERT_TRUE(file.Write(kNew.data() + 60000, kNew.size() - 60000));
  EXPECT_EQ(ReadAll(target), kOld) << "the target is untouched until the commit";
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_EQ(file.Error(), "");

  EXPECT_EQ(ReadAll(target), kNew);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"song.mp3"});
}

TEST(AtomicFile, NewTargetGetsTheCreateModeAndALinkIsFollowed) {
  TTempDir dir;
  // The mask belongs to the whole process and decides the mode of a new file, so it is fixed here
  // and put back at the end: 0666 without 022 is 0644.
  const ::mode_t old_mask = ::umask(022);
  {
    TAtomicFile::TOptions options;  // the settings file's: ".new", 0666
    ASSERT_TRUE(ReplaceFileAtomically((dir / "fresh.ini").string(), kNew, options).Ok());
    EXPECT_EQ(ReadAll(dir / "fresh.ini"), kNew);
    EXPECT_EQ(fs::status(dir / "fresh.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  }
  {
    fs::create_directory(dir / "real");
    WriteAll(dir / "real" / "a.ini", kOld);
    fs::create_symlink("real/a.ini", dir / "link.ini");
    // The target is the file the link leads to. The replacement therefore happens in "real", and
    // the link itself stays a link instead of turning into a regular file.
    TAtomicFile file((dir / "link.ini").string());
    EXPECT_EQ(file.Target(), fs::canonical(dir / "real" / "a.ini").string());
    ASSERT_TRUE(file.Write(kNew.data(), kNew.size()));
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadAll(dir / "real" / "a.ini"), kNew);
    EXPECT_EQ(Entries(dir / "real"), std::vector<std::string>{"a.ini"});
  }
  ::umask(old_mask);
}

TEST(AtomicFile, AbandonedOrFailedReplacementLeavesTheOldFileAndNoTemporaryFile) {
  TTempDir dir;
  const fs::path target = dir / "song.mp3";
  WriteAll(target, kOld);

  {  // Given up half-way: no commit.
    TAtomicFile file(target.string(), TagLikeOptions());
    ASSERT_TRUE(file.Write(kNew.data(), 1000));
    // The old file and the unfinished one. Leaving the scope without a commit removes the second.
    EXPECT_EQ(Entries(dir.path()).size(), 2u);
  }
  EXPECT_EQ(ReadAll(target), kOld);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"song.mp3"});

  // The disk fills up part-way: files may not grow past 64 KiB.
  const std::string prefix = "cannot write '" + (fs::canonical(dir.path()) / ".song.mp3.tagnew-").string();
  // Folder and file are open to every user, so that the size limit, and not a permission, is what
  // stops the child.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(target, fs::perms::all);
  // Each check in the child returns its own number, so a failure here tells which step went wrong;
  // 0 means that all of them held.
  EXPECT_EQ(InChild(
                [&] {
                  TAtomicFile file(target.string(), TagLikeOptions());
                  if (!file.IsOpen()) return 1;
                  if (file.Write(kNew.data(), kNew.size())) return 2;
                  if (!StartsWith(file.Error(), prefix)) return 3;
                  if (file.Commit()) return 4;  // a failed file is never put in place
                  if (!StartsWith(file.Error(), prefix)) return 5;
                  return 0;
                },
                [] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  // The first 65536 of the 100000 bytes fit and the rest do not. With SIGXFSZ
                  // ignored, a write past the limit fails with an error; by default the signal
                  // would end the process before the error could be looked at.
                  rlimit limit{65536, 65536};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                }),
            0);
  EXPECT_EQ(ReadAll(target), kOld);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"song.mp3"});

  // The rename itself fails: a folder stands at the target's name.
  const fs::path folder = dir / "taken";
  fs::create_directories(folder / "inside");
  {
    // The temporary file goes beside the folder, not into it, so opening and writing succeed and
    // only the commit can fail. A file cannot be renamed over a folder, which gives EISDIR.
    TAtomicFile file(folder.string());
    ASSERT_TRUE(file.Write(kNew.data(), kNew.size()));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Error(), "cannot replace '" + fs::canonical(folder).string() + "': " + std::strerror(EISDIR));
  }
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"song.mp3", "taken"}));
}

TEST(AtomicFile, ReadOnlyFolderLeavesTheTargetAsItWas) {
  TTempDir dir;
  const fs::path folder = dir / "ro";
  fs::create_directory(folder);
  const fs::path target = folder / "Brimtavel.ini";
  WriteAll(target, kOld);
  fs::permissions(target, fs::perms::all);  // the file itself may be written, its folder not
  fs::permissions(dir.path(), fs::perms::all);
  // Mode 0555: the folder can be listed and entered, but no name can be added. Creating the
  // temporary file needs write permission on the folder, whatever the target's own mode allows.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);

  const std::string expected =
      "cannot create a file beside '" + fs::canonical(target).string() + "': " + std::strerror(EACCES);
  // This needs a child without root's rights, since root is not held back by mode bits and could
  // create the file.
  EXPECT_EQ(InChild([&] {
              TAtomicFile file(target.string());
              if (file.IsOpen() || file.Error() != expected) return 1;
              // With no file open, both calls must return false and leave the first error text as
              // it was.
              if (file.Write(kNew.data(), kNew.size()) || file.Commit()) return 2;
              if (file.Error() != expected) return 3;  // the first failure is the one told
              // The one-call form has to report the same text through its status as the object
              // does through Error().
              const TStatus replaced = ReplaceFileAtomically(target.string(), kNew, TAtomicFile::TOptions{});
              if (replaced.Ok()) return 4;
              return replaced.Text() == expected ? 0 : 5;
            }),
            0);
  EXPECT_EQ(ReadAll(target), kOld);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"Brimtavel.ini"});
}

}  // namespace
}  // namespace brim
