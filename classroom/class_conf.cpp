#include "classroom/class_conf.h"

#include <libpq-fe.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "core/text_file.h"
#include "players/family.h"

namespace classroom {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

namespace {

// libpq's reason with every quoted part longer than one character masked: libpq quotes the
// string itself, or a piece of it, and that may be a password. Only an option's name is kept.
std::string maskedReason(const std::string& why) {
  const bool namesOption = why.starts_with("invalid connection option") ||
                           why.starts_with("invalid URI query parameter");
  std::string out, quoted;
  bool inQuote = false;
  for (const char c : why) {
    if (c != '"') {
      (inQuote ? quoted : out) += c;
      continue;
    }
    if (inQuote) out += (quoted.size() > 1 && !namesOption ? "…" : quoted) + '"';
    if (!inQuote) out += '"';
    inQuote = !inQuote;
    quoted.clear();
  }
  return inQuote ? out + "…" : out;
}

}  // namespace

std::string connectionRefusal(const std::string& server, const std::string& file) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
      PQconninfoParse(server.c_str(), &error), PQconninfoFree);
  if (!options) {
    std::string why = error ? error : "it cannot be read";
    PQfreemem(error);
    if (const auto end = why.find('\n'); end != std::string::npos) why.resize(end);
    return "the server's connection string is not valid: " + maskedReason(why);
  }
  // libpq marks the options that carry a secret ("*"): password, also in a URI's user part, and
  // sslpassword.
  for (const PQconninfoOption* o = options.get(); o->keyword; ++o) {
    if (o->dispchar && o->dispchar[0] == '*' && o->val && *o->val) {
      return std::string("the server's connection string holds a password (") + o->keyword +
             "); keep none in " + file +
             " but use a password file (~/.pgpass, or passfile=) or "
             "Kerberos instead";
    }
  }
  return "";
}

// "player NAME = ROLE": the player and the role, or nothing when the line is not one.
namespace {

std::string refusal(const std::string& server) { return connectionRefusal(server, "class.conf"); }

std::optional<std::pair<std::string, std::string>> playerLine(const std::string& line) {
  constexpr std::string_view Word = "player";
  const auto equals = line.rfind('=');
  if (!line.starts_with(Word) || line.size() == Word.size() || equals == std::string::npos ||
      (line[Word.size()] != ' ' && line[Word.size()] != '\t')) {
    return std::nullopt;
  }
  return std::pair{trimmed(line.substr(Word.size(), equals - Word.size())),
                   trimmed(line.substr(equals + 1))};
}

// The connection string with its user replaced by the role, in keyword = 'value' form.
std::string withRole(const std::string& server, const std::string& role) {
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
      PQconninfoParse(server.c_str(), nullptr), PQconninfoFree);
  std::string out;
  const auto add = [&out](const std::string& key, const std::string& value) {
    out += (out.empty() ? "" : " ") + key + "='";
    for (const char c : value) out += (c == '\'' || c == '\\' ? "\\" : "") + std::string(1, c);
    out += "'";
  };
  for (const PQconninfoOption* o = options ? options.get() : nullptr; o && o->keyword; ++o) {
    if (o->val && std::string_view(o->keyword) != "user") add(o->keyword, o->val);
  }
  add("user", role);
  return out;
}

}  // namespace

ClassConf parseClassConf(const std::string& text) {
  std::istringstream lines(text);
  std::string line, server, report;
  std::vector<std::pair<std::string, std::string>> roles;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    if (const auto player = playerLine(line)) {
      const std::string at = "line " + std::to_string(number);
      if (player->first.empty() || player->second.empty()) {
        return {"", at + " is not \"player NAME = ROLE\"", {}};
      }
      for (const auto& [name, role] : roles) {
        if (name == player->first) return {"", at + " names a player's role a second time", {}};
      }
      roles.push_back(*player);
      continue;
    }
    const auto equals = line.find('=');
    const std::string key = equals == std::string::npos ? line : trimmed(line.substr(0, equals));
    if (key == "report" && equals != std::string::npos) {
      const std::string at = "line " + std::to_string(number);
      if (!report.empty()) return {"", at + " names the report's server a second time", {}};
      report = trimmed(line.substr(equals + 1));
      if (report.empty()) return {"", at + " names no report server", {}};
      continue;
    }
    if (key != "server" || !server.empty()) {
      return {"",
              "line " + std::to_string(number) +
                  (key == "server" ? " names the server a second time"
                                   : " is not \"server = <connection string>\""),
              {}};
    }
    server = trimmed(line.substr(equals + 1));
    if (server.empty()) return {"", "line " + std::to_string(number) + " names no server", {}};
  }
  if (server.empty()) return {"", "it names no server", {}};
  if (std::string why = refusal(server); !why.empty()) return {"", why, {}};
  if (std::string why = report.empty() ? "" : refusal(report); !why.empty()) {
    return {"", "the report line: " + why, {}};
  }
  return {server, "", roles, report};
}

ClassConf playerConf(const ClassConf& conf, const std::string& player, bool family) {
  if (conf.server.empty()) return conf;
  // A line written while the first child's default name was the former one still names them.
  const bool firstByDefault = player == players::DefaultFirstName;
  for (const auto& [name, role] : conf.roles) {
    if (name == player || (firstByDefault && name == players::FormerDefaultFirstName)) {
      return {withRole(conf.server, role), "", {}};
    }
  }
  if (!family && conf.roles.empty()) return {conf.server, "", {}};
  // The name is not repeated: a folder made by hand may name a player with what a terminal acts on.
  return {"",
          "it names no class role for this player (a line \"player NAME = ROLE\"), whose rows "
          "stay at home",
          {}};
}

std::string unreadReason(const std::string& path, int error) {
  struct stat s {};
  if (error == ENOENT && ::lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode)) {
    return "it is a link to a file that is not there";
  }
  if (error == ENOENT) return "it cannot be read";
  const bool refused = error == core::NotPlainFile || error == core::FileTooLarge || error == EISDIR;
  return refused ? core::fileErrorText(error) : "it cannot be read: " + core::fileErrorText(error);
}

ClassConf readClassConf(const std::string& path) {
  const core::FileText file = core::readTextFile(path, core::SmallFileLimit, false);
  if (!file.text) return {"", unreadReason(path, file.error), {}};
  return parseClassConf(*file.text);
}

}  // namespace classroom
