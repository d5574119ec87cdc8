#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The text of a profile (INI) file: "[section]" lines open sections, "key=value" lines set keys.
// Sections and keys match without regard to case. Of sections that share a name only the first is
// read and written; the others stay in the file untouched. Writing a key replaces its value where
// it stands, adds a missing key at the end of its section and a missing section at the end of the
// file; every other line is kept as it was.
class Profile {
 public:
  Profile() = default;
  explicit Profile(std::string_view text);

  // The text after the key's equals sign, or nothing when the key or its section is missing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // The whole number stored under the key, leading blanks skipped and saturated to 16 bits; the
  // default when the key is missing or its value does not begin with a number.
  int readInt(std::string_view section, std::string_view key, int fallback) const;
  void write(std::string_view section, std::string_view key, std::string_view value);

  std::string text() const;

 private:
  std::vector<std::string> lines_;
  std::string newline_ = "\n";
  bool byteOrderMark_ = false;  // kept as the file had it
};

// A whole number as the save file holds it: " 480" for 480, "-33" for -33.
std::string profileNumber(int n);

}  // namespace core
