#pragma once
#include <string>

namespace classroom {

// What class.conf says: the server's libpq connection string, or why the class is off.
struct ClassConf {
  std::string server;   // empty when the class is off
  std::string problem;  // one line for the error output; empty when the file is sound
};

// Reads the administrator's file: one line "server = <connection string>", with comments (#) and
// blank lines. A connection string that holds a secret (password, also in a URI, or sslpassword)
// is refused, and no reason repeats the string or libpq's quote of it: no file of the game keeps a
// secret, libpq reads passwords from ~/.pgpass or uses Kerberos itself.
ClassConf readClassConf(const std::string& path);
ClassConf parseClassConf(const std::string& text);

}  // namespace classroom
