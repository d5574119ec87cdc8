#pragma once
#include <string>

#include "record/fluency.h"
#include "record/report_data.h"

namespace report {

struct Period;

// Each operation's grid of facts as inline SVG, a cell coloured and marked by how well the fact
// is known (states) and showing its median answer time in the period (facts); a fact never asked
// is left white.
std::string factGridsHtml(const record::FactMap& facts, const record::FluencyTracker& states,
                          const Period& period);
// The five hardest facts of a period in words, in Japanese and in English, each with what it gave
// in the earlier period where there is one.
std::string hardestFactsHtml(const record::FactMap& facts, const record::FactMap* earlier,
                             const Period& period);
// "7 × 8", "56 ÷ 8": a fact as the page writes it.
std::string factWords(int operation, int first, int second);
// A state's look on the page: its colour, a mark that says it without colour, and its words.
struct StateLook {
  const char* colour;
  const char* mark;
  const char* ink;  // of the mark, to stand out on the colour
  const char* ja;
  const char* en;
};
const StateLook& stateLook(record::Fluency state);

}  // namespace report
