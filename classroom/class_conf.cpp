#include "classroom/class_conf.h"

#include <libpq-fe.h>

#include <memory>
#include <sstream>

#include "core/text_file.h"

namespace classroom {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty when libpq takes the string and it names no password; otherwise why not.
std::string refusal(const std::string& server) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
      PQconninfoParse(server.c_str(), &error), PQconninfoFree);
  if (!options) {
    std::string why = error ? error : "it cannot be read";
    PQfreemem(error);
    if (const auto end = why.find('\n'); end != std::string::npos) why.resize(end);
    return "the server's connection string is not valid: " + why;
  }
  for (const PQconninfoOption* o = options.get(); o->keyword; ++o) {
    if (std::string(o->keyword) == "password" && o->val && *o->val) {
      return "the server's connection string holds a password; keep it in ~/.pgpass instead";
    }
  }
  return "";
}

}  // namespace

ClassConf parseClassConf(const std::string& text) {
  std::istringstream lines(text);
  std::string line, server;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    const std::string key = equals == std::string::npos ? line : trimmed(line.substr(0, equals));
    if (key != "server" || !server.empty()) {
      return {"", "line " + std::to_string(number) +
                      (key == "server" ? " names the server a second time"
                                       : " is not \"server = <connection string>\"")};
    }
    server = trimmed(line.substr(equals + 1));
    if (server.empty()) return {"", "line " + std::to_string(number) + " names no server"};
  }
  if (server.empty()) return {"", "it names no server"};
  if (std::string why = refusal(server); !why.empty()) return {"", why};
  return {server, ""};
}

ClassConf readClassConf(const std::string& path) {
  const core::FileText file = core::readTextFile(path, core::SmallFileLimit);
  if (!file.text) {
    const bool refused = file.error == core::NotPlainFile || file.error == core::FileTooLarge;
    return {"", refused ? core::fileErrorText(file.error) : "it cannot be read"};
  }
  return parseClassConf(*file.text);
}

}  // namespace classroom
