#pragma once
#include <string>
#include <utility>
#include <vector>

namespace classroom {

// What class.conf says: the server's libpq connection string, or why the class is off.
struct ClassConf {
  std::string server;   // empty when the class is off
  std::string problem;  // one line for the error output; empty when the file is sound
  // The lines "player NAME = ROLE" of a family's computer: each player's own class role.
  std::vector<std::pair<std::string, std::string>> roles;
  // The line "report = <connection string>": a hot standby of the server that the teacher's report
  // reads instead of it (empty: the report reads the server).
  std::string report = {};
};

// Reads the administrator's file: one line "server = <connection string>", with comments (#) and
// blank lines. A connection string that holds a secret (password, also in a URI, or sslpassword)
// is refused, and no reason repeats the string or libpq's quote of it: no file of the game keeps a
// secret, libpq reads passwords from ~/.pgpass or uses Kerberos itself.
// A family's computer names each player's class role on a line "player NAME = ROLE" (the name
// as the game spells it, the role after the last "="); the player syncs under that role instead
// of the connection string's user.
// At most one line "report = <connection string>" names a hot standby of the server for the
// teacher's report; it is refused as the server's line is.
ClassConf readClassConf(const std::string& path);
ClassConf parseClassConf(const std::string& text);

// The server as the player syncs to it: under the role class.conf names for them, or with no
// player named there and a family of one, as the connection string says; otherwise the class is
// off for that player (the server empty, the problem said). `family`: two players or more.
ClassConf playerConf(const ClassConf& conf, const std::string& player, bool family);

// Empty when libpq takes the connection string and it holds no secret; otherwise why not, never
// quoting it (the advice names `file`, where the string was read).
std::string connectionRefusal(const std::string& server, const std::string& file);

// Why the file at path was not read (readTextFile's error), in a few words.
std::string unreadReason(const std::string& path, int error);

// A line of the administrator's files without the blanks (spaces, tabs, a carriage return) at its
// ends.
std::string trimmed(const std::string& text);

}  // namespace classroom
