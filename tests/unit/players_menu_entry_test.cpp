// The family's menu entry made from the installed one: the keys it keeps, the actions it adds and
// how a name is written into an action's command.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "players/menu_entry.h"

namespace {

struct ExecCase {
  std::string name;
  std::string written;  // as the line of the file holds it
};

class ExecArgument : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecArgument, QuotesAndEscapesTheMarksOfACommandLine) {
  EXPECT_EQ(players::execArgument(GetParam().name), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExecArgument,
    ::testing::Values(ExecCase{"Ben", R"("Ben")"}, ExecCase{"ゆう き", R"("ゆう き")"},
                      ExecCase{"100%", R"("100%%")"}, ExecCase{"%u", R"("%%u")"},
                      ExecCase{R"(A "$H`x`)", R"("A \\"\\$H\\`x\\`")"},
                      ExecCase{"a;b=c'd", R"("a;b=c'd")"}));

// Each byte of the name as two lower-case hex digits, a byte under 16 with its leading 0.
TEST(MenuEntry, NamesAPlayersActionFromTheBytesOfTheName) {
  const std::pair<std::string, std::string> cases[] = {
      {"Ben", "player-42656e"},
      {"あ", "player-e38182"},
      {"a b", "player-612062"},
      {"\t\x01", "player-0901"},
      {"%;[]=", "player-253b5b5d3d"},
      {"", "player-"},
  };
  for (const auto& [name, action] : cases) EXPECT_EQ(players::actionName(name), action) << name;
}

TEST(MenuEntry, KeepsTheInstalledEntryAndAddsAnActionPerPlayer) {
  const std::string installed =
      "[Desktop Entry]\nName=MORUPO\nExec=morupo\nActions=report;\n\n"
      "[Desktop Action report]\nName=学習の記録\nExec=morupo-report\n";
  const std::string entry = players::familyMenuEntry(installed, {"はじめの子", "Ben"});
  EXPECT_EQ(entry,
            "[Desktop Entry]\nName=MORUPO\nExec=morupo\n"
            "Actions=report;player-e381afe38198e38281e381aee5ad90;player-42656e;\n"
            "X-Morupo-Family=true\n\n"
            "[Desktop Action report]\nName=学習の記録\nExec=morupo-report\n\n"
            "[Desktop Action player-e381afe38198e38281e381aee5ad90]\nName=はじめの子\n"
            "Exec=morupo --player \"はじめの子\"\n\n"
            "[Desktop Action player-42656e]\nName=Ben\nExec=morupo --player \"Ben\"\n");
  EXPECT_TRUE(players::familyEntry(entry));
  EXPECT_FALSE(players::familyEntry(installed));
}

// The installed actions stay however the line ends: a valid list may leave out its last ";".
TEST(MenuEntry, KeepsTheInstalledActionsWithOrWithoutTheirLastSemicolon) {
  const std::pair<std::string, std::string> cases[] = {
      {"Actions=report;", "Actions=report;player-42656e;"},
      {"Actions=report", "Actions=report;player-42656e;"},
      {"Actions=report;print", "Actions=report;print;player-42656e;"},
  };
  for (const auto& [installed, written] : cases) {
    const std::string entry =
        players::familyMenuEntry("[Desktop Entry]\nExec=morupo\n" + installed + "\n", {"Ben"});
    EXPECT_NE(entry.find("\n" + written + "\n"), std::string::npos) << installed << "\n" << entry;
  }
}

TEST(MenuEntry, AnEntryWithoutActionsGetsTheKey) {
  const std::string entry = players::familyMenuEntry("[Desktop Entry]\nExec=morupo\n", {"Ben"});
  EXPECT_EQ(entry, "[Desktop Entry]\nExec=morupo\nActions=player-42656e;\nX-Morupo-Family=true\n\n"
                   "[Desktop Action player-42656e]\nName=Ben\nExec=morupo --player \"Ben\"\n");
}

}  // namespace
