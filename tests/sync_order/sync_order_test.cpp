// What reaches the disk before a rename makes a new name stand for it: the link sends every
// fsync and rename of the code under test here (--wrap), which notes them in order and passes them
// on, so that a test sees whether a file and its folder were synced before the rename that a power
// cut could otherwise keep without them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <limits.h>
#include <unistd.h>

#include "players/trash.h"
#include "report/page_file.h"
#include "support/temp_folder.h"

namespace {

struct Call {
  std::string what;  // "fsync" or "rename"
  std::string path;  // what was synced, or the new name
};
std::vector<Call> calls;

std::string pathOf(int fd) {
  char link[PATH_MAX] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  return n > 0 ? std::string(link, std::size_t(n)) : proc;
}

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_fsync(int fd) {
  calls.push_back({"fsync", pathOf(fd)});
  return __real_fsync(fd);
}
extern "C" int __wrap_rename(const char* from, const char* to) {
  calls.push_back({"rename", to});
  return __real_rename(from, to);
}

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::writeFile;

// The paths synced before the first rename to `to`; the calls after it are left out.
std::vector<std::string> syncedBeforeRenameTo(const std::string& to) {
  std::vector<std::string> synced;
  for (const Call& call : calls) {
    if (call.what == "rename" && call.path == to) return synced;
    if (call.what == "fsync") synced.push_back(call.path);
  }
  ADD_FAILURE() << "no rename to " << to;
  return {};
}

bool holds(const std::vector<std::string>& paths, const std::string& path) {
  for (const std::string& p : paths) {
    if (p == path) return true;
  }
  return false;
}

// A folder is in the trash only with its info: the info, and the folder that holds its name, are
// on the disk before the folder moves. Synced after, a power cut could leave the folder in the
// trash with nothing to say where it came from.
TEST(SyncOrder, ATrashedFoldersInfoIsOnTheDiskBeforeTheFolderMoves) {
  TempFolder home, from;
  const std::string trash = fs::canonical(home.path()).string() + "/Trash";
  const std::string folder = fs::canonical(from.path()).string() + "/ben";
  fs::create_directories(folder);
  writeFile(folder + "/morupo.ini", "[x]\n");
  calls.clear();
  const players::TrashOutcome out = players::moveToTrash(folder, trash);
  ASSERT_EQ(out.error, "");
  const std::vector<std::string> synced = syncedBeforeRenameTo(out.trashPath);
  const std::string info = trash + "/info/" + out.trashedAs + ".trashinfo";
  EXPECT_TRUE(holds(synced, info)) << "the info is not synced before the move";
  EXPECT_TRUE(holds(synced, trash + "/info")) << "the info's folder is not synced before the move";
}

// A page replaces the old one whole: its bytes are on the disk before its name is.
TEST(SyncOrder, APageIsOnTheDiskBeforeItTakesItsName) {
  TempFolder folder;
  const std::string out = fs::canonical(folder.path()).string() + "/page.html";
  calls.clear();
  ASSERT_EQ(report::writePageFile(out, std::string(report::PageFirstLine) + "\nnew"), "");
  ASSERT_FALSE(calls.empty());
  const std::vector<std::string> synced = syncedBeforeRenameTo(out);
  ASSERT_FALSE(synced.empty()) << "the page is not synced before it takes its name";
  EXPECT_EQ(synced.back().rfind(out + ".part-", 0), 0u) << synced.back();
}

}  // namespace
