#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace players {

// A player's name is text a child types, never a path: it becomes the name of one folder under
// the family's "players" folder and nothing else. A name is at most this many characters, each
// character one Unicode code point (an emoji is one character; one drawn with joiners, as a
// family of three is, counts each of its code points).
inline constexpr std::size_t MostNameCharacters = 16;

// Why a name is refused, in one line of English for the command line and in a few words of
// Japanese for the picker. Neither repeats the name, which may hold what a terminal would act on.
struct Refusal {
  std::string english;
  std::string japanese;
};

// Why this text cannot be a new player's name beside the names already taken, or nothing when it
// can. Refused: text that is not valid UTF-8, an empty name, one of more than MostNameCharacters
// characters, "/" or "\", ".", ".." or any name holding "..", a space or a dot at either end (a
// name that starts with a dot would be a hidden folder), control characters (C0, DEL, C1, the
// Unicode line and paragraph separators) and the marks that reverse the direction of text (a name
// that shows as another), and a name that is a taken one but for case or for how its accents are
// written (foldCase).
std::optional<Refusal> refuseName(std::string_view name, const std::vector<std::string>& taken);

// The same rules without the names taken: whether the text may name a player at all.
std::optional<Refusal> refuseNameText(std::string_view name);

// The name folded for comparing without regard to case or to how it was written: letters of Latin
// (with its accented letters), Greek, Cyrillic, Armenian and the full-width Latin letters fold to
// their small forms, ß to "ss", and the result is in Unicode's composed normal form (NFC), so that
// a letter typed with its accent as one code point and one typed as the letter and a combining
// accent are the same. The text must be valid UTF-8.
std::string foldCase(std::string_view name);

// The code points of valid UTF-8 text (no overlong form, no surrogate, nothing past U+10FFFF), or
// nothing when the text is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace players
