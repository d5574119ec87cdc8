#pragma once
#include <string>

namespace drill {

// Reads a number from the text of a text box. Blanks, tabs and line feeds anywhere are skipped;
// then an optional sign and digits with at most one decimal point among them are read as far as
// they go. A text that does not begin with a number reads as 0. The full-width digits, signs,
// point and blank that a Japanese input method types read as their ASCII forms.
double readNumber(const std::string& utf8);

// The text with each full-width digit, sign, point and ideographic blank as its ASCII character.
std::string asciiDigits(const std::string& utf8);

}  // namespace drill
