#pragma once
#include <string>

namespace drill {

// Reads a number from the text of a text box. Blanks, tabs and line feeds anywhere are skipped;
// then an optional sign and digits with at most one decimal point among them are read as far as
// they go. A text that does not begin with a number reads as 0.
double ReadNumber(const std::string& utf8);

}  // namespace drill
