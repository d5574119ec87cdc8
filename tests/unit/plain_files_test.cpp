// The game's files are plain files or are not touched: what stands at a file's name that is no
// plain file (a device, a FIFO, a link to either) or is far too large is neither read nor
// written, the game does not wait on it, and it says so. Nodes are made only in each test's own
// folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/text_file.h"
#include "players/family.h"
#include "players/saved_pet.h"
#include "support/device_nodes.h"
#include "support/game_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::isDeviceNode;
using testing_support::isFifo;
using testing_support::listFolder;
using testing_support::TempFolder;
using testing_support::withinTime;

// Long enough for any start-up and exit here; a read that waits on a FIFO or reads a device
// without end never comes back in it.
constexpr auto TimeLimit = 5s;

// Something that is no plain file, made at a file's name; still tells whether it is there as made.
struct Stand {
  const char* what;
  bool needsRoot;  // mknod
  std::function<void(const TempFolder&, const std::string& at)> make;
  std::function<bool(const TempFolder&, const std::string& at)> still;
};

const Stand stands[] = {
    {"a link to a device node", true,
     [](const TempFolder& f, const std::string& at) {
       ASSERT_TRUE(testing_support::makeDeviceNode(f.file("null"), testing_support::NullDevice));
       fs::create_symlink(f.file("null"), at);
     },
     [](const TempFolder& f, const std::string& at) {
       return fs::is_symlink(at) && isDeviceNode(f.file("null"), testing_support::NullDevice);
     }},
    {"a device node", true,
     [](const TempFolder&, const std::string& at) {
       ASSERT_TRUE(testing_support::makeDeviceNode(at, testing_support::NullDevice));
     },
     [](const TempFolder&, const std::string& at) {
       return isDeviceNode(at, testing_support::NullDevice);
     }},
    {"a link to a FIFO", false,
     [](const TempFolder& f, const std::string& at) {
       ASSERT_EQ(::mkfifo(f.file("pipe").c_str(), 0666), 0);
       fs::create_symlink("pipe", at);
     },
     [](const TempFolder& f, const std::string& at) {
       return fs::is_symlink(at) && isFifo(f.file("pipe"));
     }},
    {"a FIFO", false,
     [](const TempFolder&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); },
     [](const TempFolder&, const std::string& at) { return isFifo(at); }},
};

bool mayMakeNodes() { return ::geteuid() == 0; }

// The exit with Yes over such a save: it comes back at once, the failure box says why, and the
// thing at the name is as it was with nothing beside it.
TEST(PlainFiles, TheSaveIsNeverWrittenOverWhatIsNoPlainFile) {
  for (const Stand& c : stands) {
    if (c.needsRoot && !mayMakeNodes()) continue;
    testing_support::GameSession<> s;
    c.make(s.folder, s.ini);
    const std::string before = listFolder(s.folder.path());
    const int outcome = withinTime(TimeLimit, [&] {
      s.load();
      s.platform.choices = {2};  // the failure box: back to the game
      s.form().Command9.click();
      const auto& boxes = s.platform.boxes;
      const std::string why = boxes.empty() ? "" : boxes.back().text;
      const bool said = !boxes.empty() && boxes.back().buttons.size() == 3 &&
                        why.find("ふつうのファイルではない") != std::string::npos;
      return !s.platform.ended && said ? 1 : 0;
    });
    EXPECT_NE(outcome, testing_support::TimedOut) << c.what << ": the game waited on it";
    EXPECT_EQ(outcome, 1) << c.what << ": the failure box did not say why";
    EXPECT_TRUE(c.still(s.folder, s.ini)) << c.what << ": it was written over";
    EXPECT_EQ(listFolder(s.folder.path()), before) << c.what;
  }
  if (!mayMakeNodes()) GTEST_SKIP() << "device nodes need root; the FIFOs were tried";
}

// The family's file the same: adding a player refuses, and the thing at the name is as it was.
TEST(PlainFiles, TheFamilyFileIsNeverWrittenOverWhatIsNoPlainFile) {
  for (const Stand& c : stands) {
    if (c.needsRoot && !mayMakeNodes()) continue;
    TempFolder folder;
    const std::string family = folder.file(core::FamilyFileName);
    c.make(folder, family);
    const int outcome = withinTime(TimeLimit, [&] {
      return players::Family(folder.path().string()).add("Hana") ? 1 : 0;
    });
    EXPECT_NE(outcome, testing_support::TimedOut) << c.what << ": the game waited on it";
    EXPECT_EQ(outcome, 1) << c.what << ": a player was added over it";
    EXPECT_TRUE(c.still(folder, family)) << c.what << ": it was written over";
    EXPECT_FALSE(fs::exists(folder.file("players/Hana"))) << c.what;
  }
  if (!mayMakeNodes()) GTEST_SKIP() << "device nodes need root; the FIFOs were tried";
}

// The writer alone, over each of them: it refuses and leaves the thing as it was.
TEST(PlainFiles, TheWriterRefusesWhatIsNoPlainFile) {
  for (const Stand& c : stands) {
    if (c.needsRoot && !mayMakeNodes()) continue;
    TempFolder folder;
    const std::string at = folder.file("morupo.ini");
    c.make(folder, at);
    const std::string before = listFolder(folder.path());
    const int outcome = withinTime(TimeLimit, [&] {
      return core::saveTextFile(at, "[data]\ntsei= 1\n", std::nullopt) != 0 ? 1 : 0;
    });
    EXPECT_EQ(outcome, 1) << c.what << ": the save did not fail";
    EXPECT_TRUE(c.still(folder, at)) << c.what << ": it was written over";
    EXPECT_EQ(listFolder(folder.path()), before) << c.what;
  }
  if (!mayMakeNodes()) GTEST_SKIP() << "device nodes need root; the FIFOs were tried";
}

// What is read as a file of the game and is no plain file, or a plain file far larger than any
// of its kind: every read comes back at once with a refusal.
struct Unread {
  const char* what;
  bool needsRoot;
  std::function<void(const TempFolder&, const std::string& at)> make;
};

// Far above what any file of the game is read to, and sparse: it takes no room on the disk.
constexpr std::uintmax_t FarTooLarge = std::uintmax_t{256} << 20;

const Unread unreads[] = {
    {"a device node that never ends", true,
     [](const TempFolder&, const std::string& at) {
       ASSERT_TRUE(testing_support::makeDeviceNode(at, testing_support::ZeroDevice));
     }},
    {"a link to a device node that never ends", true,
     [](const TempFolder& f, const std::string& at) {
       ASSERT_TRUE(testing_support::makeDeviceNode(f.file("zero"), testing_support::ZeroDevice));
       fs::create_symlink("zero", at);
     }},
    {"a FIFO", false,
     [](const TempFolder&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
    {"a sparse file far too large", false,
     [](const TempFolder&, const std::string& at) {
       testing_support::writeFile(at, "[data]\ntsei= 90\n");
       fs::resize_file(at, FarTooLarge);
     }},
};

// The start-up reads the save as new and the exit will not write over it: it says it cannot.
int startAndExit(testing_support::GameSession<>& s) {
  s.load();
  const bool fresh = s.g().pet.totalCorrect == 0;
  s.platform.choices = {2};
  s.form().Command9.click();
  const bool refused = !s.platform.ended && !s.platform.boxes.empty() &&
                       s.platform.boxes.back().buttons.size() == 3;
  return fresh && refused ? 1 : 0;
}

// The readers of each file, each 1 when it refused the file as it must.
struct Reader {
  const char* what;
  const char* name;
  std::function<int(testing_support::GameSession<>&, const std::string& at)> read;
};

const Reader readers[] = {
    {"the save at start-up and exit", core::SaveFileName,
     [](testing_support::GameSession<>& s, const std::string&) { return startAndExit(s); }},
    {"a child's save for the picker", core::SaveFileName,
     [](testing_support::GameSession<>&, const std::string& at) {
       return players::readSavedPet(at).saved ? 0 : 1;
     }},
    {"the family file", core::FamilyFileName,
     [](testing_support::GameSession<>& s, const std::string&) {
       players::Family family(s.folder.path().string());
       return family.lastChoice() == players::DefaultFirstName && family.add("Hana") ? 1 : 0;
     }},
};

TEST(PlainFiles, EveryReadRefusesAtOnceWhatIsNoPlainFileOrFarTooLarge) {
  for (const Reader& r : readers) {
    for (const Unread& c : unreads) {
      if (c.needsRoot && !mayMakeNodes()) continue;
      testing_support::GameSession<> s;
      const std::string at = s.folder.file(r.name);
      c.make(s.folder, at);
      const auto t0 = std::chrono::steady_clock::now();
      const int outcome = withinTime(TimeLimit, [&] { return r.read(s, at); });
      const auto took = std::chrono::steady_clock::now() - t0;
      EXPECT_EQ(outcome, 1) << r.what << ", " << c.what << ": not refused"
                            << (outcome == testing_support::TimedOut ? " (it waited)" : "");
      EXPECT_LT(took, 2s) << r.what << ", " << c.what;
    }
  }
  if (!mayMakeNodes()) GTEST_SKIP() << "device nodes need root; the FIFOs and files were tried";
}

}  // namespace
