#pragma once
#include <string>

namespace record {

struct ReportData;

// Each operation's grid of facts as inline SVG, a cell coloured by its share of right answers
// and marked with its median answer time; a fact never asked is left white.
std::string factGridsHtml(const ReportData& data);
// The five hardest facts in words, in Japanese and in English.
std::string hardestFactsHtml(const ReportData& data);
// "7 × 8", "56 ÷ 8": a fact as the page writes it.
std::string factWords(int operation, int first, int second);
// The cell colour of a share of right answers: red at none, yellow at half, green at all.
std::string shareColour(double share);

}  // namespace record
