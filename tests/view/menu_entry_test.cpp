// The family's menu entry in the user's applications folder: written from the installed entry
// once there are two players, removed again in a family of one, and an entry of the user's own
// there is never touched.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/player_start.h"
#include "players/family.h"
#include "players/menu_entry.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

// The tests run against throwaway folders: the two XDG variables point the user's and the system's
// data folders at temporary ones, so the real home stays out of it. Each test changes the family
// through one object, then hands writeMenuEntry a second one built from the same save folder, so
// the entry follows from what is stored there. The result is read back from the user's folder.
class MenuEntryFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(system_.path() / "applications");
    writeFile(system_.file("applications/morupo.desktop"),
              "[Desktop Entry]\nName=MORUPO\nExec=morupo\nActions=report;\n\n"
              "[Desktop Action report]\nName=学習の記録\nExec=morupo-report\n");
    ::setenv("XDG_DATA_HOME", home_.path().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", system_.path().c_str(), 1);
    fs::create_directories(home_.path() / "applications");
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DATA_DIRS");
  }
  std::string entry() const { return home_.file("applications/morupo.desktop"); }

  TempFolder home_, system_, save_;
};

TEST_F(MenuEntryFolders, TheUsersOwnEntryIsNeverTouched) {
  // Name and Exec both differ from the installed entry, so a copy written over this one would show
  // in the comparison.
  const std::string own = "[Desktop Entry]\nName=My MORUPO\nExec=morupo --zoom 2\n";
  writeFile(entry(), own);
  players::Family family(save_.path().string());
  // add and remove return the reason for a refusal; an empty result means the change was made.
  ASSERT_FALSE(family.add("Ben").has_value());
  app::writeMenuEntry(players::Family(save_.path().string()));
  EXPECT_EQ(readFile(entry()), own) << "a family of two replaced the user's own entry";
  ASSERT_FALSE(family.remove("Ben", home_.file("Trash")).has_value());
  app::writeMenuEntry(players::Family(save_.path().string()));
  // Checked before the text, so that a removed entry is told apart from a changed one.
  ASSERT_TRUE(fs::exists(entry())) << "a family of one removed the user's own entry";
  EXPECT_EQ(readFile(entry()), own);
}

TEST_F(MenuEntryFolders, TheFamilysEntryComesWithTwoPlayersAndGoesWithOne) {
  players::Family family(save_.path().string());
  ASSERT_FALSE(family.add("Ben").has_value());
  app::writeMenuEntry(players::Family(save_.path().string()));
  ASSERT_TRUE(fs::exists(entry()));
  EXPECT_TRUE(players::familyEntry(readFile(entry())));
  // Back to one player, the case in which the entry just written must go.
  ASSERT_FALSE(family.remove("Ben", home_.file("Trash")).has_value());
  app::writeMenuEntry(players::Family(save_.path().string()));
  EXPECT_FALSE(fs::exists(entry()));
}

}  // namespace
