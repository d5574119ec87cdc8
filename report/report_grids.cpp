/*
 * Draws a grid of facts for each operation and puts the hardest facts of a period into words. Two
 * sources meet in a grid cell: the colour and mark come from the fluency states, the counts and
 * the time from the period's FactMap, so a cell may be coloured and yet have no time. The
 * operation number is both the index into gridOperations() and the first part of a FactKey, so the
 * two must stay in step. The list of hard facts is ranked first and then worded, and its entries
 * point into the caller's FactMap, which has to outlive them.
 */
#include "report/report_grids.h"

#include <algorithm>
#include <array>
#include <vector>

#include "record/facts.h"
#include "record/fluency.h"
#include "record/report_data.h"
#include "report/html.h"
#include "report/report_periods.h"

namespace report {
using record::Fact;
using record::FactKey;
using record::FactMap;
using record::FactStats;
using record::Fluency;
using record::FluencyTracker;
using record::GridOperation;
using record::gridOperations;
using record::medianSeconds;

namespace {

// The grid's geometry in CSS pixels; the page's layout keeps it as drawn.
constexpr int Cell = 28;
constexpr int LabelWidth = 28;
constexpr int TitleHeight = 40;  // the title and, below it, what the rows and columns are
// The first row of cells starts at y = 40 + 22 = 62.
constexpr int HeaderHeight = 22;
constexpr int HardestShown = 5;

// Never asked is white and unmarked.
constexpr std::array<StateLook, 4> StateLooks{{
    {"#ffffff", "", "#333333", "まだ", "not yet asked"},
    {"#fdae61", "△", "#333333", "れんしゅうちゅう", "practising"},
    {"#d9ef8b", "○", "#333333", "せいかい", "right, not yet quick"},
    {"#1a9850", "◎", "#ffffff", "すらすら", "known by heart"},
}};

// Null when the map has no entry for the fact, which callers take as not asked in that period. The
// pointer is good as long as the map's entry is.
const FactStats* statsOf(const FactMap& facts, int op, int first, int second) {
  const auto found = facts.find({op, first, second});
  return found == facts.end() ? nullptr : &found->second;
}

// Empty when there is no median; callers test for that and leave out the time with its unit and
// brackets.
std::string timeText(const FactStats& s) {
  const auto median = medianSeconds(s);
  return median ? oneDecimal(*median) : "";
}

// A cell ends in one of three ways: never asked gives a bare white square, known but absent from
// this period gives colour and mark with a tip saying so, and asked in the period adds the counts
// and, where there is one, the median.
std::string cellSvg(int op, Fact fact, const FactStats* s, Fluency state, const Period& period,
                    int x, int y) {
  const std::string words = factWords(op, fact.first, fact.second);
  const StateLook& look = stateLook(state);
  // The square is 26 pixels in a cell of 28, so a line of the grey background 2 pixels wide shows
  // between neighbours.
  std::string out = "<g class=\"fact\"><rect x=\"" + std::to_string(x + 1) + "\" y=\"" +
                    std::to_string(y + 1) + "\" width=\"" + std::to_string(Cell - 2) +
                    "\" height=\"" + std::to_string(Cell - 2) + "\" fill=\"" + look.colour +
                    "\"><title>" + escapeHtml(words) + ": ";
  // The early return closes title, rect and g itself, as the code below would have done.
  if (state == Fluency::NotYet) return out + "まだ出ていない / never asked</title></rect></g>";
  const std::string time = s ? timeText(*s) : "";
  if (s) {
    out += std::to_string(s->right) + " of " + std::to_string(s->asked) + " right" +
           (time.empty() ? "" : ", median " + time + " s") + "; ";
  }
  out += std::string(look.ja) + " / " + look.en;
  if (!s) out += std::string(" (") + period.en + ": not asked)";
  // The mark sits in the upper right corner, its end 3 pixels from the edge, and the time is
  // centred 11 pixels lower, so that the two do not overlap.
  out += "</title></rect><text x=\"" + std::to_string(x + Cell - 3) + "\" y=\"" +
         std::to_string(y + 10) + "\" class=\"mark\" fill=\"" + look.ink + "\">" + look.mark +
         "</text>";
  if (!time.empty()) {
    out += "<text x=\"" + std::to_string(x + Cell / 2) + "\" y=\"" + std::to_string(y + 21) +
           "\" class=\"time\">" + time + "</text>";
  }
  return out + "</g>";
}

// The text is escaped here and the class is not. In the stylesheet grid text is centred on x,
// except for the title and corner classes, which start at x.
std::string axisText(int x, int y, const std::string& text, const char* cls) {
  return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" class=\"" + cls +
         "\">" + escapeHtml(text) + "</text>";
}

std::string gridSvg(const FactMap& facts, const FluencyTracker& states, const Period& period,
                    int op) {
  const GridOperation& o = gridOperations()[static_cast<std::size_t>(op)];
  // Both ends of a range belong to it, hence the 1 added: columns 1 to 9 would be 9 columns and a
  // width of 28 + 9 * 28 = 280 pixels.
  const int columns = o.columnTo - o.columnFrom + 1;
  const int rows = o.rowTo - o.rowFrom + 1;
  const int width = LabelWidth + columns * Cell;
  const int height = TitleHeight + HeaderHeight + rows * Cell;
  std::string out = "<svg id=\"grid-" + std::string(o.id) + "\" class=\"grid\" width=\"" +
                    std::to_string(width) + "\" height=\"" + std::to_string(height) +
                    "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
                    "\" xmlns=\"http://www.w3.org/2000/svg\">";
  // The grey between the cells outlines them, also the white ones never asked.
  out += "<rect x=\"" + std::to_string(LabelWidth) + "\" y=\"" +
         std::to_string(TitleHeight + HeaderHeight) + "\" width=\"" +
         std::to_string(columns * Cell) + "\" height=\"" + std::to_string(rows * Cell) +
         "\" fill=\"#e4e4e4\"/>";
  out += axisText(0, 18, std::string(o.nameJa) + " " + o.symbol + " " + o.nameEn, "title");
  out += axisText(2, 34, std::string(o.rowsAre) + "＼" + o.columnsAre, "corner");
  for (int c = 0; c < columns; ++c) {
    out += axisText(LabelWidth + c * Cell + Cell / 2, TitleHeight + 16,
                    std::to_string(o.columnFrom + c), "head");
  }
  for (int r = 0; r < rows; ++r) {
    const int y = TitleHeight + HeaderHeight + r * Cell;
    out += axisText(LabelWidth / 2, y + 19, std::to_string(o.rowFrom + r), "head");
    for (int c = 0; c < columns; ++c) {
      const Fact fact = o.factAt(o.rowFrom + r, o.columnFrom + c);
      // A row and a column need not make a fact. Where they do not, no cell is drawn and the grey
      // background stays visible, which sets it apart from the white of a fact never asked.
      if (fact.exists()) {
        // The cell is looked up by the fact's own two numbers, which factAt works out, and not by
        // its row and column.
        out += cellSvg(op, fact, statsOf(facts, op, fact.first, fact.second),
                       states.of(op, fact.first, fact.second), period, LabelWidth + c * Cell, y);
      }
    }
  }
  return out + "</svg>";
}

// stats points into the FactMap given to hardestFacts, so an entry must not be used after that map
// is gone or has lost the fact.
struct Hard {
  FactKey key;
  const FactStats* stats;
  double score;
  double median;
};

// Ranked by the evidence: a fact answered once, a slip perhaps, only after every fact answered
// more often; then by the share of right answers with one right and one wrong added, so that a
// few misses weigh less than many of one asked often; then the slower first.
std::vector<Hard> hardestFacts(const FactMap& facts) {
  std::vector<Hard> hard;
  for (const auto& [key, s] : facts) {
    // A fact with no miss in the period is not hard here, however slow it was.
    if (s.right == s.asked) continue;
    // The lower the score, the harder the fact: 1 right of 10 scores 2 / 12 = 0.17 and comes
    // before 0 right of 2 with 1 / 4 = 0.25, though its plain share is higher. A missing median
    // counts as 0 and so ranks as the quickest among equals.
    hard.push_back({key, &s, (s.right + 1.0) / (s.asked + 2.0), medianSeconds(s).value_or(0)});
  }
  std::sort(hard.begin(), hard.end(), [](const Hard& a, const Hard& b) {
    const bool onceA = a.stats->asked < 2, onceB = b.stats->asked < 2;
    // When just one of the two was asked once, a comes first exactly if b is that one.
    if (onceA != onceB) return onceB;
    if (a.score != b.score) return a.score < b.score;
    if (a.median != b.median) return a.median > b.median;
    // Equal scores can rest on different counts: 1 of 4 and 3 of 10 both give a third. With equal
    // medians as well, the one asked more often comes first.
    return a.stats->asked > b.stats->asked;
  });
  // Cut only after sorting, so that the hardest remain; a shorter list stays as it is.
  if (hard.size() > HardestShown) hard.resize(HardestShown);
  return hard;
}

// What the fact gave in the earlier period, in English and in Japanese; empty without one.
struct Words {
  std::string en, ja;
};
Words earlierWords(const Hard& h, const FactMap* earlier, const Period& period) {
  // Null means there is no earlier period to compare with, and nothing is said. A map without the
  // fact is a different case and is reported as not asked.
  if (!earlier) return {};
  const auto& [op, first, second] = h.key;
  const FactStats* s = statsOf(*earlier, op, first, second);
  // The English part continues its line after a semicolon, while the Japanese one is a sentence of
  // its own after the full stop in hardLine.
  const std::string en = "; " + std::string(period.earlierEn) + ": ";
  const std::string ja = std::string(period.earlierJa) + "は";
  if (!s) return {en + "not asked", ja + "出題なしでした。"};
  return {en + std::to_string(s->right) + " of " + std::to_string(s->asked),
          ja + std::to_string(s->asked) + "回中" + std::to_string(s->right) + "回正解でした。"};
}

// "7 × 8：9回中4回正解です（答えるまで6.1秒）。その前の7日間は10回中4回正解でした。" and its
// English.
std::string hardLine(const Hard& h, const FactMap* earlier, const Period& period) {
  const auto& [op, first, second] = h.key;
  // Escaped once here because it is used in both languages below; the earlier period's words are
  // still plain and are escaped where they are added.
  const std::string words = escapeHtml(factWords(op, first, second));
  const std::string time = timeText(*h.stats);
  const Words before = earlierWords(h, earlier, period);
  const std::string right = std::to_string(h.stats->right);
  const std::string asked = std::to_string(h.stats->asked);
  return "<li><span class=\"ja\">" + words + "：" + asked + "回中" + right + "回正解です" +
         (time.empty() ? "" : "（答えるまで" + time + "秒）") + "。" + escapeHtml(before.ja) +
         "</span><br><span class=\"en\" lang=\"en\">" + words + ": " + right + " of " + asked +
         " right" + (time.empty() ? "" : ", " + time + " s") + escapeHtml(before.en) +
         "</span></li>";
}

}  // namespace

// The operation must be a valid index into gridOperations(), as it is not checked. The result is
// plain text, and callers escape it before it goes into the page.
std::string factWords(int operation, int first, int second) {
  const GridOperation& o = gridOperations()[static_cast<std::size_t>(operation)];
  return std::to_string(first) + " " + o.symbol + " " + std::to_string(second);
}

// The state's number is the position in StateLooks, so the table must follow the order of the
// enum. The reference is to a constant that lives as long as the program.
const StateLook& stateLook(Fluency state) { return StateLooks[static_cast<std::size_t>(state)]; }

std::string factGridsHtml(const FactMap& facts, const FluencyTracker& states,
                          const Period& period) {
  std::string out = "<section class=\"grids\">";
  for (int op = 0; op < int(gridOperations().size()); ++op)
    out += gridSvg(facts, states, period, op);
  return out + "</section>";
}

std::string hardestFactsHtml(const FactMap& facts, const FactMap* earlier, const Period& period) {
  std::string out = "<section class=\"keep\"><h2>むずかしい問題（" + std::string(period.ja) +
                    "） <span class=\"en\" lang=\"en\">The hardest facts, " + period.en +
                    "</span></h2>";
  // The entries point into facts, which the caller holds until this function has returned.
  const auto hard = hardestFacts(facts);
  if (hard.empty()) {
    return out +
           "<p>まだありません<span class=\"en\" lang=\"en\"> / None yet.</span></p></section>";
  }
  out += "<ol class=\"hardest\">";
  for (const auto& h : hard) out += hardLine(h, earlier, period);
  return out + "</ol></section>";
}

}  // namespace report
