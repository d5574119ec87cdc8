#include "core/profile.h"

#include <algorithm>
#include <cctype>

#include "core/int16.h"

namespace core {

namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The section a line opens, if it is a section line.
std::optional<std::string_view> sectionOf(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

// The key a line sets, if it is a key line.
std::optional<std::string_view> keyOf(std::string_view line) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = trim(line.substr(0, eq));
  if (key.empty() || key.front() == ';' || key.front() == '[') return std::nullopt;
  return key;
}

}  // namespace

Profile::Profile(std::string_view text) {
  // Text editors may put a byte-order mark before the first section; it is not part of the name.
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.starts_with(bom)) {
    byteOrderMark_ = true;
    text.remove_prefix(bom.size());
  }
  // CRLF, LF and a lone CR each end a line, so a file saved with old Mac line ends reads like any
  // other; the file's first line end is the one the writer uses.
  bool newlineSeen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines_.emplace_back(text.substr(start, end - start));
    const std::size_t endLength = text.substr(end).starts_with("\r\n") ? 2 : 1;
    if (end < text.size() && !newlineSeen) {
      newline_ = std::string(text.substr(end, endLength));
      newlineSeen = true;
    }
    start = end + endLength;
  }
}

std::optional<std::string> Profile::value(std::string_view section, std::string_view key) const {
  // Only the first section of a name counts, as for the writer: later ones are kept but not read.
  bool inSection = false;
  for (const std::string& line : lines_) {
    if (auto s = sectionOf(line)) {
      if (inSection) return std::nullopt;
      inSection = sameName(*s, section);
    } else if (auto k = keyOf(line); inSection && k && sameName(*k, key)) {
      return std::string(trim(std::string_view(line).substr(line.find('=') + 1)));
    }
  }
  return std::nullopt;
}

int Profile::readInt(std::string_view section, std::string_view key, int fallback) const {
  const auto text = value(section, key);
  if (!text) return fallback;
  std::string_view s = *text;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front()))) return fallback;
  long long n = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = std::min(n * 10 + (c - '0'), 1LL << 40);  // far past the 16-bit range: saturates below
  }
  return Int16::saturate(negative ? -n : n);
}

void Profile::write(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  bool inSection = false;
  std::optional<std::size_t> sectionEnd;  // just past the last line of the section
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (auto s = sectionOf(lines_[i])) {
      if (inSection) break;
      inSection = sameName(*s, section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (auto k = keyOf(lines_[i]); k && sameName(*k, key)) {
      lines_[i] = std::string(*k) + "=" + std::string(value);
      return;
    }
    if (!trim(lines_[i]).empty()) sectionEnd = i + 1;
  }
  if (sectionEnd) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), std::move(line));
    return;
  }
  lines_.push_back("[" + std::string(section) + "]");
  lines_.push_back(std::move(line));
}

std::string Profile::text() const {
  std::string out = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : lines_) out += line + newline_;
  return out;
}

std::string profileNumber(int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); }

}  // namespace core
