// The lock file a running copy holds in its save folder is made only where the folder's mode bits
// let anyone write, root too, and never over what is no plain file; where it is not made the game
// plays as before, says so in one line, and waits on nothing.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/single_copy.h"
#include "core/file_names.h"
#include "support/as_player.h"
#include "support/device_nodes.h"
#include "support/temp_folder.h"
#include "test_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

struct LockCase {
  const char* what;
  bool needsRoot;  // root passes every permission check, and mknod
  std::function<void(const TempFolder&, const std::string& lock)> prepare;
  std::function<bool(const TempFolder&, const std::string& lock)> kept;
  const char* said;
};

const LockCase cases[] = {
    {"a read-only folder", true,
     [](const TempFolder& f, const std::string&) {
       fs::permissions(f.path(), testing_support::modes::readAndEnter);
     },
     [](const TempFolder& f, const std::string&) {
       fs::permissions(f.path(), fs::perms::all);
       return testing_support::listFolder(f.path()).empty();
     },
     "read-only"},
    {"a FIFO at the lock's name", false,
     [](const TempFolder&, const std::string& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); },
     [](const TempFolder&, const std::string& lock) { return testing_support::isFifo(lock); },
     "no plain file"},
    {"a link to a device node at the lock's name", true,
     [](const TempFolder& f, const std::string& lock) {
       ASSERT_TRUE(testing_support::makeDeviceNode(f.file("null"), testing_support::NullDevice));
       fs::create_symlink("null", lock);
     },
     [](const TempFolder& f, const std::string& lock) {
       return fs::is_symlink(lock) &&
              testing_support::isDeviceNode(f.file("null"), testing_support::NullDevice);
     },
     "no plain file"},
};

TEST(LockFile, IsNotMadeWhereTheModeSaysNoNorOverWhatIsNoPlainFile) {
  view_tests::application();
  const bool root = ::geteuid() == 0;
  for (const LockCase& c : cases) {
    if (c.needsRoot && !root) continue;
    TempFolder folder;
    const std::string lock = folder.file(core::LockFileName);
    c.prepare(folder, lock);
    testing::internal::CaptureStderr();
    const int plays = testing_support::withinTime(std::chrono::seconds(5), [&] {
      app::SingleCopy copy(folder.path().string());
      return copy.plays() ? 1 : 0;
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(plays, 1) << c.what << (plays == testing_support::TimedOut ? ": it waited" : "");
    EXPECT_TRUE(c.kept(folder, lock)) << c.what << ": a lock file was made or put in its place";
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << c.what << ": not one line: " << said;
  }
  if (!root) GTEST_SKIP() << "the mode and the device node need root; the FIFO was tried";
}

}  // namespace
