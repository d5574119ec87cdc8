// The save file read and written in memory: whatever a file holds, the 22 values read from it come
// back unchanged after a write, a second write changes no byte, and every line the game does not
// own survives in its order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/profile.h"
#include "core/save_file.h"
#include "support/fake_platform.h"

namespace {

struct Values {
  core::PetState pet;
  core::GameSettings settings;
  int zoom = 0;
  bool kana = false;
};

bool operator==(const core::PetState& a, const core::PetState& b) {
  return a.age == b.age && a.totalCorrect == b.totalCorrect && a.life == b.life && a.fat == b.fat &&
         a.stress == b.stress && a.delinquency == b.delinquency &&
         a.intelligence == b.intelligence && a.power == b.power && a.fatWidth == b.fatWidth &&
         a.obese == b.obese && a.drinkA == b.drinkA && a.drinkB == b.drinkB && a.drinkC == b.drinkC;
}

bool operator==(const core::GameSettings& a, const core::GameSettings& b) {
  return a.levelB == b.levelB && a.levelC == b.levelC && a.levelD == b.levelD &&
         a.levelE == b.levelE && a.levelF == b.levelF && a.levelG == b.levelG &&
         a.drinkQuota == b.drinkQuota && a.fortuneThreshold == b.fortuneThreshold &&
         a.soundOn == b.soundOn;
}

Values readFrom(core::Game& g, std::string_view text) {
  g.pet = {};
  g.settings = {};
  core::readSavedValues(g, core::Profile(text));
  return {g.pet, g.settings, g.viewZoom, g.viewKana};
}

std::string writeInto(core::Game& g, std::string_view text) {
  core::Profile file(text);
  core::writeSavedValues(g, file);
  return file.text();
}

// The lines of a text as the format has them: CRLF, LF and CR each end one; a leading byte-order
// mark is not part of the first.
std::vector<std::string> linesOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string lowered(std::string_view s) {
  std::string out;
  for (char c : s) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The game's keys by section; a write may change the first line of each in the first section of
// its name, and no other line.
bool gameKey(const std::string& section, const std::string& key) {
  static const std::vector<std::pair<std::string, std::string>> keys = [] {
    std::vector<std::pair<std::string, std::string>> out{{"view", "zoom"}, {"view", "kana"}};
    for (const char* k : {"tsei", "men", "soundflag", "drinka", "drinkb", "drinkc", "buta", "himan",
                          "uranai", "egd"}) {
      out.emplace_back("data", k);
    }
    for (const char* k : {"tlife", "tsibo", "tstress", "moru", "tchino", "power", "levelb",
                          "levelc", "leveld", "levele", "levelf", "levelg"}) {
      out.emplace_back("level", k);
    }
    return out;
  }();
  for (const auto& [s, k] : keys) {
    if (s == section && k == key) return true;
  }
  return false;
}

// The lines a write must keep, in their order.
std::vector<std::string> linesKept(std::string_view text) {
  std::vector<std::string> kept;
  std::vector<std::string> sectionsSeen;
  std::vector<std::string> keysTaken;  // "section/key" already met in a first section
  std::string section;
  bool first = false;  // inside the first section of its name
  for (const std::string& line : linesOf(text)) {
    const std::string_view t = trimmed(line);
    if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string_view::npos) {
      section = lowered(trimmed(t.substr(1, t.find(']') - 1)));
      first = true;
      for (const auto& s : sectionsSeen) first = first && s != section;
      sectionsSeen.push_back(section);
      kept.push_back(line);
      continue;
    }
    const auto eq = line.find('=');
    const std::string key = eq == std::string::npos ? "" : lowered(trimmed(std::string_view(line).substr(0, eq)));
    bool owned = first && !key.empty() && gameKey(section, key);
    for (const auto& k : keysTaken) owned = owned && k != section + "/" + key;
    if (owned) {
      keysTaken.push_back(section + "/" + key);
    } else {
      kept.push_back(line);
    }
  }
  return kept;
}

bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const std::string& line : whole) {
    if (at < part.size() && part[at] == line) ++at;
  }
  return at == part.size();
}

core::Game& game() {
  static testing_support::FakePlatform platform;
  static core::Game g(platform);
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  core::Game& g = game();
  const Values read = readFrom(g, text);
  const std::string once = writeInto(g, text);
  const Values reread = readFrom(g, once);
  if (!(reread.pet == read.pet) || !(reread.settings == read.settings) || reread.zoom != read.zoom ||
      reread.kana != read.kana) {
    std::abort();  // a value came back changed
  }
  if (writeInto(g, once) != once) std::abort();  // a second write moved a byte
  if (!isSubsequence(linesKept(text), linesOf(once))) std::abort();  // a line of the player's was lost
  return 0;
}
