#include "players/names.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <array>

#include "form/utf8.h"

namespace players {

namespace {

// One code point at the front of the text, or nothing for a byte that begins no valid sequence.
std::optional<char32_t> takeCodePoint(std::string_view& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;  // below it the sequence is an overlong form
  if (lead < 0x80) {
    length = 1, c = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  text.remove_prefix(length);
  return c;
}

// Control characters, and the invisible marks that would make a name show as another one: the
// zero-width space and word joiner, the byte order mark, and the marks of text direction. The
// zero-width joiner stays allowed: emoji of several code points are drawn with it.
bool controlOrInvisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x200B ||
         c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || c == 0x2060 ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x061C || c == 0xFEFF;
}

bool space(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// A run of letters whose capital and small forms alternate, each capital followed by its small
// letter; the capitals stand at even code points or, where capitalOdd, at odd ones.
struct PairRun {
  char32_t from, to;
  bool capitalOdd;
};
constexpr std::array<PairRun, 17> pairRuns{{
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},  {0x01CD, 0x01DC, true},
    {0x01DE, 0x01EF, false}, {0x01F8, 0x021F, false}, {0x0222, 0x0233, false},
    {0x03D8, 0x03EF, false}, {0x0460, 0x0481, false}, {0x048A, 0x04BF, false},
    {0x04C1, 0x04CE, true},  {0x04D0, 0x052F, false}, {0x1E00, 0x1E95, false},
    {0x1EA0, 0x1EFF, false}, {0x2C80, 0x2CE3, false},
}};

// A block of capitals that fold by one distance.
struct ShiftRun {
  char32_t from, to;
  char32_t by;
};
constexpr std::array<ShiftRun, 14> shiftRuns{{
    {0x0041, 0x005A, 0x20}, {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20},
    {0x0388, 0x038A, 37},   {0x038E, 0x038F, 63},   {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
    {0x0531, 0x0556, 0x30}, {0x2160, 0x216F, 0x10}, {0x24B6, 0x24CF, 26},
    {0xFF21, 0xFF3A, 0x20}, {0x10400, 0x10427, 0x28},
}};

// Letters folding on their own, to one code point.
struct Single {
  char32_t capital, small;
};
constexpr std::array<Single, 27> singles{{
    {0x00B5, 0x03BC}, {0x0178, 0x00FF}, {0x017F, 0x0073}, {0x01C4, 0x01C6}, {0x01C5, 0x01C6},
    {0x01C7, 0x01C9}, {0x01C8, 0x01C9}, {0x01CA, 0x01CC}, {0x01CB, 0x01CC}, {0x01F1, 0x01F3},
    {0x01F2, 0x01F3}, {0x0345, 0x03B9}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x03C2, 0x03C3},
    {0x03D0, 0x03B2}, {0x03D1, 0x03B8}, {0x03D5, 0x03C6}, {0x03D6, 0x03C0}, {0x03F0, 0x03BA},
    {0x03F1, 0x03C1}, {0x03F4, 0x03B8}, {0x03F5, 0x03B5}, {0x04C0, 0x04CF}, {0x2126, 0x03C9},
    {0x212A, 0x006B}, {0x212B, 0x00E5},
}};

void fold(char32_t c, std::u32string& out) {
  if (c == 0x00DF || c == 0x1E9E) {  // ß and its capital fold to "ss"
    out += U"ss";
    return;
  }
  if (c == 0x0130) {  // İ: i with its dot above
    out += U"i\u0307";
    return;
  }
  for (const Single& s : singles) {
    if (c == s.capital) {
      out += s.small;
      return;
    }
  }
  for (const ShiftRun& r : shiftRuns) {
    if (c >= r.from && c <= r.to) {
      out += c + r.by;
      return;
    }
  }
  for (const PairRun& r : pairRuns) {
    if (c >= r.from && c <= r.to && (c % 2 == 1) == r.capitalOdd) {
      out += c + 1;
      return;
    }
  }
  out += c;
}

Refusal refusal(const char* english, const char* japanese) { return {english, japanese}; }

// The text in one of Unicode's normal forms: each letter with its accents as one code point where
// there is one (C), or the letter and then its accents (D), however the keyboard wrote it.
std::u32string normalised(std::u32string_view text, QString::NormalizationForm form) {
  const QString normal =
      QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).normalized(form);
  const QList<uint> points = normal.toUcs4();
  return std::u32string(points.begin(), points.end());
}

}  // namespace

std::optional<std::u32string> decodeUtf8(std::string_view text) {
  std::u32string out;
  while (!text.empty()) {
    const auto c = takeCodePoint(text);
    if (!c) return std::nullopt;
    out += *c;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) form::appendUtf8(out, c);
  return out;
}

std::string foldCase(std::string_view name) {
  // Taken apart first, so that a capital with its accent folds by its letter alone however it was
  // written, then put together again: "Ö", "ö" and "o" followed by U+0308 are one name.
  const std::u32string apart =
      normalised(decodeUtf8(name).value_or(U""), QString::NormalizationForm_D);
  std::u32string folded;
  for (const char32_t c : apart) fold(c, folded);
  return encodeUtf8(normalised(folded, QString::NormalizationForm_C));
}

std::optional<Refusal> refuseNameText(std::string_view name) {
  const auto text = decodeUtf8(name);
  if (!text) return refusal("the name is not valid UTF-8 text", "もじが こわれています");
  if (text->empty()) return refusal("the name is empty", "なまえが ありません");
  if (text->size() > MostNameCharacters) {
    return refusal("the name is longer than 16 characters", "なまえは 16もじまでです");
  }
  if (std::any_of(text->begin(), text->end(), controlOrInvisible)) {
    return refusal("the name holds a control character or an invisible mark",
                   "つかえない もじが あります");
  }
  if (text->find_first_of(U"/\\") != std::u32string::npos) {
    return refusal("the name may not hold / or \\", "「/」と「\\」は つかえません");
  }
  if (text->find(U"..") != std::u32string::npos) {
    return refusal("the name may not hold ..", "「..」は つかえません");
  }
  if (space(text->front()) || space(text->back())) {
    return refusal("the name may not begin or end with a space",
                   "さいしょと さいごに くうはくは つかえません");
  }
  if (text->front() == U'.' || text->back() == U'.') {
    return refusal("the name may not begin or end with a dot",
                   "さいしょと さいごに「.」は つかえません");
  }
  return std::nullopt;
}

std::optional<Refusal> refuseName(std::string_view name, const std::vector<std::string>& taken) {
  if (auto why = refuseNameText(name)) return why;
  const std::string folded = foldCase(name);
  for (const std::string& other : taken) {
    if (foldCase(other) == folded) {
      return refusal("a player of that name is already there (names that differ only in case are "
                     "one name)",
                     "おなじ なまえの こが もう います");
    }
  }
  return std::nullopt;
}

}  // namespace players
