#include "players/menu_entry.h"

#include <sstream>

#include "core/percent_encoding.h"

namespace players {

namespace {

constexpr std::string_view MainGroup = "[Desktop Entry]";
constexpr std::string_view ActionsKey = "Actions=";
constexpr std::string_view ExecKey = "Exec=";

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string execArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  std::string escaped;
  for (const char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

std::string actionName(std::string_view player) {
  return "player-" + core::hexDigits(player);
}

bool familyEntry(std::string_view entry) {
  for (const std::string& line : linesOf(entry)) {
    if (line == FamilyEntryMark) return true;
  }
  return false;
}

std::string familyMenuEntry(std::string_view installedEntry, const std::vector<std::string>& names) {
  std::string playerActions;
  for (const std::string& n : names) playerActions += actionName(n) + ";";
  std::string out, exec;
  bool inMain = false, actionsWritten = false;
  const auto closeMain = [&] {
    if (!actionsWritten) out += std::string(ActionsKey) + playerActions + "\n";
    out += std::string(FamilyEntryMark) + "\n";
    actionsWritten = true;
  };
  for (const std::string& line : linesOf(installedEntry)) {
    if (!line.empty() && line.front() == '[') {
      if (inMain) {
        closeMain();
        out += "\n";
      }
      inMain = line == MainGroup;
    }
    if (inMain && line.starts_with(ExecKey)) exec = line.substr(ExecKey.size());
    if (inMain && line.starts_with(ActionsKey)) {
      std::string kept = line.substr(ActionsKey.size());
      if (!kept.empty() && kept.back() != ';') kept += ';';
      out += std::string(ActionsKey) + kept + playerActions + "\n";
      actionsWritten = true;
      continue;
    }
    if (inMain && line.empty()) continue;  // the group's lines end together, the mark after them
    out += line + "\n";
  }
  if (inMain) closeMain();
  for (const std::string& n : names) {
    out += "\n[Desktop Action " + actionName(n) + "]\nName=" + n + "\nExec=" + exec +
           " --player " + execArgument(n) + "\n";
  }
  return out;
}

}  // namespace players
