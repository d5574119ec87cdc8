// The administrator's class.conf: the one line that names the server is taken, comments and blank
// lines are passed over, and a file that holds a password, or anything else, turns the class off
// with a line that says why.
#include "classroom/class_conf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "support/device_nodes.h"
#include "support/temp_folder.h"

namespace {

// One text of a class.conf with the outcome expected of parseClassConf. A row expects either a
// server or a refusal: the test looks at server first, and an empty one means that problem must be
// given.
struct ConfCase {
  const char* name;
  const char* text;
  // Compared whole, so it also fixes how the line is trimmed. The value starts after the first
  // equals sign: "\tserver=host=db dbname=m user=ana  " must give "host=db dbname=m user=ana",
  // with the later equals signs kept.
  const char* server;   // taken, or empty
  const char* problem;  // a part of the reason, when refused
};

// Refused rows write their password as "secret" where they can, because the test searches the
// reason for that very word. A text that is malformed and also holds a password is expected to be
// called not valid, as with the unclosed quote after password=secret. Line numbers in reasons
// count from 1.
const ConfCase Cases[] = {
    {"one_line", "server = host=db.school dbname=morupo\n", "host=db.school dbname=morupo", ""},
    {"comments_and_blank_lines",
     "# the school's server\n\n   \n\tserver=host=db dbname=m user=ana  \n# end\n",
     "host=db dbname=m user=ana", ""},
    {"a_uri", "server = postgresql://ana@db.school/morupo?sslmode=require\n",
     "postgresql://ana@db.school/morupo?sslmode=require", ""},
    {"crlf_lines", "server = host=db dbname=m\r\n", "host=db dbname=m", ""},
    {"a_password", "server = host=db dbname=m password=secret\n", "", "holds a password"},
    {"a_quoted_password", "server = host=db password = 'a b' dbname=m\n", "", "holds a password"},
    {"a_password_in_a_uri", "server = postgresql://ana:secret@db/m\n", "", "holds a password"},
    {"a_password_in_a_uri_query", "server = postgresql://db/m?password=secret\n", "",
     "holds a password"},
    {"a_password_says_what_instead", "server = host=db password=secret\n", "",
     "use a password file"},
    {"an_sslpassword", "server = host=db sslkey=/k sslpassword=secret\n", "", "use a password file"},
    {"an_sslpassword_in_a_uri_query", "server = postgresql://db/m?sslpassword=secret\n", "",
     "holds a password"},
    {"a_malformed_uri_with_a_password", "server = postgresql://jay:secret@[::1/school\n", "",
     "not valid"},
    {"a_bad_percent_code_in_a_password", "server = postgresql://jay:secret%zz@db/m\n", "",
     "not valid"},
    {"a_uri_query_without_a_value", "server = postgresql://db/m?secret\n", "", "not valid"},
    {"a_word_without_a_value", "server = host=db secret\n", "", "not valid"},
    {"an_unclosed_quote_after_a_password", "server = password=secret host='db\n", "", "not valid"},
    {"no_server", "# nothing here\n", "", "names no server"},
    {"an_empty_server", "server =\n", "", "line 1 names no server"},
    {"two_servers", "server = host=a\nserver = host=b\n", "",
     "line 2 names the server a second time"},
    {"another_key", "server = host=a\nteacher = tan\n", "", "line 2 is not"},
    {"no_equals_sign", "host=db\n", "", "line 1 is not"},
    {"an_unknown_option", "server = host=db colour=red\n", "", "not valid"},
    {"an_unclosed_quote", "server = host='db\n", "", "not valid"},
};

// A family's class.conf: the server as each player syncs to it, under their own role (libpq's
// options in libpq's order, the user the player's role).
struct PlayerCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* text;
  const char* player;
  // Matters when the file has no player lines: a child alone then keeps the server as written,
  // while a child of a family is refused. Once there is a player line, even a child alone needs
  // their own.
  bool family;          // two players or more
  // Compared whole, so the order and quoting of the options count. A server taken under a role
  // comes back with each value quoted, even when it was written as a URI; without player lines it
  // comes back unchanged.
  const char* server;   // the player syncs to this, or empty
  const char* problem;  // a part of the reason, when the class is off for them
};

// The server line names ana, yet Ben must get user='ben': the role replaces the user written
// there. Jo's role holds a quote, a space and one backslash, so the expected text has a backslash
// before the quote and before the backslash.
constexpr const char* Family =
    "server = host=db dbname=m user=ana\nplayer はじめの子 = ana\nplayer Ben = ben\n"
    "player Jo = O'Neil \\kid\n";

const PlayerCase PlayerCases[] = {
    {"the_first_child", Family, "はじめの子", true, "dbname='m' host='db' user='ana'", ""},
    // The first child's default name was はじめの子 before it became はじめの こ: a line written
    // then still names them, and a line of the new name does too.
    {"the_first_child_of_the_new_default_name_by_the_former", Family, "はじめの こ", true,
     "dbname='m' host='db' user='ana'", ""},
    {"the_first_child_of_the_new_default_name", "server = host=db\nplayer はじめの こ = ana\n",
     "はじめの こ", true, "host='db' user='ana'", ""},
    {"another_child_by_the_former_default_name", "server = host=db\nplayer はじめの子 = ana\n",
     "Ben", true, "", "names no class role for this player"},
    {"the_second_child_under_their_own_role", Family, "Ben", true,
     "dbname='m' host='db' user='ben'", ""},
    {"a_role_with_quotes_and_spaces", Family, "Jo", true,
     "dbname='m' host='db' user='O\\'Neil \\\\kid'", ""},
    {"a_child_without_a_line", Family, "Cai", true, "", "names no class role for this player"},
    {"a_name_in_another_case", Family, "ben", true, "", "names no class role for this player"},
    {"a_family_without_lines", "server = host=db user=ana\n", "Ben", true, "",
     "names no class role for this player"},
    {"a_child_alone_without_lines", "server = host=db user=ana\n", "はじめの子", false,
     "host=db user=ana", ""},
    {"a_child_alone_without_their_line", "server = host=db\nplayer Ben = ben\n", "はじめの子",
     false, "", "names no class role for this player"},
    {"a_uri_under_a_role", "server = postgresql://ana@db/m?sslmode=require\nplayer Ben = ben\n",
     "Ben", true, "dbname='m' host='db' sslmode='require' user='ben'", ""},
    {"a_line_without_a_role", "server = host=db\nplayer Ben =\n", "Ben", true, "",
     "line 2 is not \"player NAME = ROLE\""},
    {"a_line_without_a_name", "server = host=db\nplayer = ben\n", "Ben", true, "",
     "line 2 is not \"player NAME = ROLE\""},
    {"a_player_named_twice", "server = host=db\nplayer Ben = ben\nplayer Ben = bo\n", "Ben", true,
     "", "line 3 names a player's role a second time"},
};

class PlayerConfCases : public testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerConfCases, SyncUnderThePlayersOwnRoleOrNotAtAll) {
  const PlayerCase& c = GetParam();
  // The text goes through parsing and then the choice of the player, so a reason found in either
  // step has to come out in the final result.
  const classroom::ClassConf conf =
      classroom::playerConf(classroom::parseClassConf(c.text), c.player, c.family);
  EXPECT_EQ(conf.server, c.server);
  EXPECT_NE(conf.problem.find(c.problem), std::string::npos) << conf.problem;
  // The reason must stay on one line, even where it concerns a file of several.
  EXPECT_EQ(conf.problem.find('\n'), std::string::npos) << "not one line: " << conf.problem;
}

INSTANTIATE_TEST_SUITE_P(Conf, PlayerConfCases, testing::ValuesIn(PlayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ClassConfCases : public testing::TestWithParam<ConfCase> {};

TEST_P(ClassConfCases, TakeTheServerOrSayWhyNot) {
  const ConfCase& c = GetParam();
  const classroom::ClassConf conf = classroom::parseClassConf(c.text);
  EXPECT_EQ(conf.server, c.server);
  // Tests the first character, so server must point to a text, empty or not, and never be null.
  if (*c.server) {
    EXPECT_EQ(conf.problem, "");
  } else {
    EXPECT_NE(conf.problem.find(c.problem), std::string::npos) << conf.problem;
    EXPECT_EQ(conf.problem.find('\n'), std::string::npos) << "not one line: " << conf.problem;
    // A reason that quoted the refused line would show the password to whoever reads the message.
    EXPECT_EQ(conf.problem.find("secret"), std::string::npos) << "the password was repeated";
  }
}

INSTANTIATE_TEST_SUITE_P(Conf, ClassConfCases, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file gives a reason, not an exception, and no server. The reason is compared whole
// here, so a change of its wording must be made here too.
TEST(ClassConfFile, IsReadFromItsPathAndAMissingFileIsSaid) {
  testing_support::TempFolder folder;
  const std::string path = folder.file("class.conf");
  testing_support::writeFile(path, "server = host=db dbname=m\n");
  EXPECT_EQ(classroom::readClassConf(path).server, "host=db dbname=m");
  const classroom::ClassConf missing = classroom::readClassConf(folder.file("none.conf"));
  EXPECT_EQ(missing.server, "");
  EXPECT_EQ(missing.problem, "it cannot be read");
}

// A class.conf that is no plain file, or far larger than one line, is refused at once: the start
// neither waits on a FIFO nor reads a device without end. Nothing is said meanwhile: the one line
// that the class is off, and why, is the caller's.
TEST(ClassConfFile, WhatIsNoPlainFileOrFarTooLargeIsRefusedAtOnce) {
  namespace fs = std::filesystem;
  using testing_support::TempFolder;
  // Each case makes something at the path of class.conf, then names a part of the reason expected
  // for it.
  const struct {
    const char* what;
    bool needsRoot;  // mknod
    const char* why;
    // Returns nothing, as the ASSERT macros require. A failed ASSERT leaves only this function, so
    // the loop still goes on to read the path. The folder is passed for cases that need a second
    // file beside class.conf.
    std::function<void(const TempFolder&, const std::string& at)> make;
  } cases[] = {
      {"a FIFO", false, "no plain file",
       [](const TempFolder&, const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
      {"a device node that never ends", true, "no plain file",
       [](const TempFolder&, const std::string& at) {
         ASSERT_TRUE(testing_support::makeDeviceNode(at, testing_support::ZeroDevice));
       }},
      {"a link to a device node that never ends", true, "no plain file",
       [](const TempFolder& f, const std::string& at) {
         ASSERT_TRUE(testing_support::makeDeviceNode(f.file("zero"), testing_support::ZeroDevice));
         // A relative target is resolved from the link's own folder, so this reaches the node made
         // just above.
         fs::create_symlink("zero", at);
       }},
      {"a folder", false, "it is a folder",
       [](const TempFolder&, const std::string& at) { fs::create_directory(at); }},
      {"a link to nothing", false, "a link to a file that is not there",
       [](const TempFolder&, const std::string& at) { fs::create_symlink("gone.conf", at); }},
      {"a link to a FIFO", false, "no plain file",
       [](const TempFolder& f, const std::string& at) {
         // Opening a FIFO to read normally blocks until a writer comes, and none ever does here.
         ASSERT_EQ(::mkfifo(f.file("fifo").c_str(), 0666), 0);
         fs::create_symlink("fifo", at);
       }},
      {"a sparse file far too large", false, "larger",
       [](const TempFolder&, const std::string& at) {
         testing_support::writeFile(at, "server = host=db dbname=m\n");
         // Grows the file to 256 MiB, 268435456 bytes, with zeros after the text. The first line
         // is a valid server, so the refusal has to come from the size.
         fs::resize_file(at, std::uintmax_t{256} << 20);
       }},
  };
  const bool root = ::geteuid() == 0;
  for (const auto& c : cases) {
    if (c.needsRoot && !root) continue;
    // A new folder for each case, so that nothing made by an earlier one stands at the path.
    TempFolder folder;
    const std::string path = folder.file("class.conf");
    c.make(folder, path);
    // Gives 1 when the refusal is as expected, 0 when it is not, and TimedOut when the read takes
    // longer than two seconds.
    const int refused = testing_support::withinTime(std::chrono::seconds(2), [&] {
      std::ostringstream said;
      // What is written to cerr is caught in said. The old buffer must be put back before said is
      // destroyed, or cerr would be left pointing to a buffer that is gone.
      std::streambuf* const was = std::cerr.rdbuf(said.rdbuf());
      const classroom::ClassConf conf = classroom::readClassConf(path);
      std::cerr.rdbuf(was);
      return conf.server.empty() && conf.problem.find(c.why) != std::string::npos &&
                     conf.problem.find('\n') == std::string::npos && said.str().empty()
                 ? 1
                 : 0;
    });
    EXPECT_EQ(refused, 1) << c.what
                          << (refused == testing_support::TimedOut ? ": it waited" : "");
  }
  // Comes after the loop, so the cases that need no root have been checked by then; a failure
  // among them still fails the test, since GoogleTest ranks it above a skip.
  if (!root) GTEST_SKIP() << "device nodes need root; the FIFO and the large file were tried";
}

}  // namespace
