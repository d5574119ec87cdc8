// A save killed part-way leaves its hidden fresh file behind; the next save removes the game's own
// stale ones and nothing else: no other name, no link, no folder, no file of another owner, and
// no file a writer may still be writing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/save_file.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::writeFile;

constexpr uid_t Nobody = 65534;

// Sets a name's times, not following a link, to an hour ago: long after any save would end.
void makeOld(const std::string& path) {
  const timespec hourAgo{::time(nullptr) - 3600, 0};
  const timespec times[] = {hourAgo, hourAgo};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

struct Planted {
  const char* name;
  bool removed;
  bool needsRoot;  // chown
  std::function<void(const TempFolder&, const std::string& at)> make;
};

void plainOld(const TempFolder&, const std::string& at) {
  writeFile(at, "part of a save\n");
  makeOld(at);
}

const Planted planted[] = {
    {".morupo.ini.a1b2c3d4", true, false, plainOld},
    {".morupo.ini.zzzz9999", true, false, plainOld},
    {".morupo.ini.fresh000", false, false,
     [](const TempFolder&, const std::string& at) { writeFile(at, "being written\n"); }},
    {".morupo.ini.a1b2c3d", false, false, plainOld},     // one letter short
    {".morupo.ini.a1b2c3d45", false, false, plainOld},   // one letter long
    {".morupo.ini.A1B2C3D4", false, false, plainOld},    // letters the writer never draws
    {"morupo.ini.a1b2c3d4", false, false, plainOld},     // not hidden
    {".morupo.in.a1b2c3d4", false, false, plainOld},     // another file's
    {".morupo.ini.part0000", false, false,               // a player's link to a file of theirs
     [](const TempFolder& f, const std::string& at) {
       writeFile(f.file("notes.txt"), "a child's notes\n");
       makeOld(f.file("notes.txt"));
       fs::create_symlink("notes.txt", at);
       makeOld(at);
     }},
    {".morupo.ini.folder00", false, false,
     [](const TempFolder&, const std::string& at) {
       fs::create_directory(at);
       makeOld(at);
     }},
    {".morupo.ini.nobody00", false, true,
     [](const TempFolder& f, const std::string& at) {
       plainOld(f, at);
       ASSERT_EQ(::lchown(at.c_str(), Nobody, Nobody), 0);
     }},
};

TEST(StaleTemporaries, TheSaveRemovesOnlyTheGamesOwnStaleFreshFiles) {
  testing_support::GameSession<> s("[data]\ntsei= 7\n");
  const bool root = ::geteuid() == 0;
  for (const Planted& p : planted) {
    if (!p.needsRoot || root) p.make(s.folder, s.folder.file(p.name));
  }
  // An old fresh file whose writer still holds it, as a writer stopped for a while would.
  const std::string held = s.folder.file(".morupo.ini.held0000");
  plainOld(s.folder, held);
  const int writer = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
  s.load();
  ASSERT_EQ(core::writeSaveFile(s.g()), 0);
  for (const Planted& p : planted) {
    if (p.needsRoot && !root) continue;
    const std::string at = s.folder.file(p.name);
    EXPECT_EQ(!fs::exists(fs::symlink_status(at)), p.removed) << p.name;
  }
  EXPECT_TRUE(fs::exists(held)) << "a fresh file its writer holds was removed";
  ::close(writer);
  EXPECT_EQ(testing_support::readFile(s.folder.file("notes.txt")), "a child's notes\n");
  if (!root) GTEST_SKIP() << "a file of another owner needs root; the rest were tried";
}

}  // namespace
