#pragma once
#include <string>

#include "record/report_data.h"

namespace report {

struct Period;

// Each operation's grid of facts as inline SVG, a cell coloured by its share of right answers
// and marked with its median answer time; a fact never asked is left white.
std::string factGridsHtml(const record::FactMap& facts);
// The five hardest facts of a period in words, in Japanese and in English, each with what it gave
// in the earlier period where there is one.
std::string hardestFactsHtml(const record::FactMap& facts, const record::FactMap* earlier,
                             const Period& period);
// "7 × 8", "56 ÷ 8": a fact as the page writes it.
std::string factWords(int operation, int first, int second);
// The cell colour of a share of right answers: red at none, yellow at half, green at all.
std::string shareColour(double share);

}  // namespace report
