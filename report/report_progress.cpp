/*
 * Builds the progress part of the page as one HTML string: a list comparing each operation's share
 * right in the chosen period with the period before, then one SVG chart per operation. The figures
 * come ready counted from the period functions, and this code turns them into words and
 * coordinates. One operation index from 0 to 3 picks the names, the tallies and the weekly counts
 * alike, so all of them must keep the same order.
 */
#include "report/report_progress.h"

#include <algorithm>

#include "record/calendar.h"
#include "record/facts.h"
#include "record/report_data.h"
#include "report/html.h"
#include "report/report_periods.h"

namespace report {
using record::GridOperation;
using record::ReportData;
using record::gridOperations;
using record::isoDate;
using record::medianSeconds;
using record::shortDate;

namespace {

// One chart's geometry in CSS pixels: a column a week, the oldest on the left.
constexpr int Column = 44;
constexpr int Margin = 8;
// 2 * 8 + 12 * 44 = 544 pixels, so a change to Weeks widens the chart by itself.
constexpr int Width = 2 * Margin + Weeks * Column;
constexpr int BarWidth = 28;
constexpr int BarsTop = 34;
constexpr int BarsHeight = 60;
// The bars stand on y = 94 and grow upwards from it; the three text lines below are placed from
// Height instead, at 110, 126 and 142.
constexpr int BarsBottom = BarsTop + BarsHeight;
constexpr int Height = 146;
// A share right of fewer answers than this is only a rough guide.
constexpr int FewAnswers = 20;

// The text is escaped here, so callers pass it plain; cls goes in as it is and must be a plain
// class name.
std::string text(double x, double y, const std::string& t, const char* cls) {
  return "<text x=\"" + oneDecimal(x) + "\" y=\"" + oneDecimal(y) + "\" class=\"" + cls + "\">" +
         escapeHtml(t) + "</text>";
}

// The dash keeps a span without answers apart from one where all were wrong, which gives 0%.
std::string shareWords(const Tally& t) {
  return t.answers ? std::to_string(t.percent()) + "%" : "-";
}

// "たし算：この7日間 82%（40問）、その前の7日間 71%（35問）" and its English; a period without
// answers is left out, and a change drawn from few answers says so.
std::string compareLine(int op, const Tally& now, const Tally* before, const Period& p) {
  // Both sentences are put together as plain text and escaped once at the end, so no markup may be
  // added to them on the way. A null before means that the period has no earlier one to compare
  // with.
  const GridOperation& o = gridOperations()[static_cast<std::size_t>(op)];
  const std::string n = std::to_string(now.answers);
  std::string ja = std::string(o.nameJa) + "：" + p.ja + " ";
  std::string en = std::string(o.nameEn) + ": " + p.en + " ";
  if (now.answers == 0) {
    ja += "0問";
    en += "no answers";
  } else {
    ja += shareWords(now) + "（" + n + "問）";
    en += shareWords(now) + " (" + n + ")";
  }
  if (before && before->answers > 0) {
    const std::string b = std::to_string(before->answers);
    ja += std::string("、") + p.earlierJa + " " + shareWords(*before) + "（" + b + "問）";
    en += std::string(", ") + p.earlierEn + " " + shareWords(*before) + " (" + b + ")";
    // The smaller of the two counts decides: 40 answers now against 15 before gets the note, 40
    // against 35 does not. With no answers now there is no change to qualify.
    if (now.answers > 0 && std::min(now.answers, before->answers) < FewAnswers) {
      ja += "。答えが少ないので、目安です";
      en += "; few answers, so only a rough guide";
    }
  }
  return "<li id=\"compare-" + std::string(o.id) + "\">" + escapeHtml(ja) +
         " <span class=\"en\" lang=\"en\">/ " + escapeHtml(en) + "</span></li>";
}

// A week's bar, its share, its median time and the facts known by heart at its end.
std::string weekColumn(const Tally& t, int fluent, int column, std::int64_t weekStart) {
  // The middle of the column: 30 for column 0 and 514 for column 11.
  const double centre = Margin + column * Column + Column / 2.0;
  std::string out = text(centre, Height - 36, shortDate(weekStart), "week");
  out += text(centre, Height - 4, "◎" + std::to_string(fluent), "fluent");
  // A week without practice keeps its date and its ◎ count, since facts learnt earlier still
  // count; returning here also keeps the division below from a zero divisor.
  if (t.answers == 0) return out;
  // SVG's y runs downwards, so the bar's top is the base less its height: 30 right of 40 gives a
  // height of 45 and a top of 49.
  const double h = BarsHeight * t.right / double(t.answers);
  out += "<rect x=\"" + oneDecimal(centre - BarWidth / 2.0) + "\" y=\"" +
         oneDecimal(BarsBottom - h) + "\" width=\"" + std::to_string(BarWidth) + "\" height=\"" +
         oneDecimal(h) + "\" fill=\"" + "#1a9850" + "\"><title>" +
         escapeHtml(isoDate(weekStart) + ": " + std::to_string(t.right) + " of " +
                    std::to_string(t.answers) + " right") +
         "</title></rect>";
  out += text(centre, BarsTop - 4, shareWords(t), "share");
  // Without a median the line is left out, though the bar still stands.
  if (const auto median = medianSeconds(t.answerMs)) {
    out += text(centre, Height - 20, oneDecimal(*median) + " s", "median");
  }
  return out;
}

std::string weeksSvg(int op, const WeeklyTallies& weeks, const WeeklyCounts& fluent,
                     std::int64_t today) {
  const GridOperation& o = gridOperations()[static_cast<std::size_t>(op)];
  const std::string w = std::to_string(Width);
  const std::string h = std::to_string(Height);
  std::string out = "<svg id=\"weeks-" + std::string(o.id) + "\" class=\"chart weeks\" width=\"" +
                    w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                    "\" xmlns=\"http://www.w3.org/2000/svg\">";
  out += text(0, 14, std::string(o.nameJa) + " " + o.symbol + " " + o.nameEn, "title");
  out += "<rect x=\"" + std::to_string(Margin) + "\" y=\"" + std::to_string(BarsTop) +
         "\" width=\"" + std::to_string(Weeks * Column) + "\" height=\"" +
         std::to_string(BarsHeight) + "\" fill=\"#f3f3f3\"/>";
  const auto& tallies = weeks[static_cast<std::size_t>(op)];
  const auto& counts = fluent[static_cast<std::size_t>(op)];
  for (int column = 0; column < Weeks; ++column) {
    // Columns run from oldest to newest while the arrays count weeks back, so column 0 reads index
    // 11 and column 11 reads index 0.
    const auto ago = static_cast<std::size_t>(Weeks - 1 - column);
    // The week's first day, matching the blocks of weeklyTallies: with today 100, index 0 starts
    // on day 94 and index 11 on day 17.
    out += weekColumn(tallies[ago], counts[ago], column, today - 7 * std::int64_t(ago) - 6);
  }
  return out + "</svg>";
}

}  // namespace

std::string progressHtml(const ReportData& data, const Period& period, std::int64_t today) {
  const auto now = talliesBetween(data, period.fromDay, period.toDay);
  // Stays all zero for the whole record, and compareLine then gets a null pointer rather than
  // these empty tallies.
  std::array<Tally, 4> before;
  if (period.hasEarlier()) before = talliesBetween(data, period.earlierFrom(), period.earlierTo());
  std::string out =
      "<section class=\"keep\"><h2>上達 <span class=\"en\" lang=\"en\">Getting "
      "better?</span></h2><ul "
      "class=\"compare\">";
  for (int op = 0; op < 4; ++op) {
    const auto i = static_cast<std::size_t>(op);
    out += compareLine(op, now[i], period.hasEarlier() ? &before[i] : nullptr, period);
  }
  out +=
      "</ul><p class=\"key\">週ごとの正解の割合（棒）と答えるまでの時間の中央値（秒）、その週の"
      "終わりに「すらすら」だった問題の数（◎）。日付はその週の始まりです。<br><span "
      "class=\"en\" lang=\"en\">Each week: the share of right answers (bars), the median time to "
      "answer, and the facts known by heart at the week's end (◎); the date is the week's first "
      "day.</span></p></section><section class=\"weeks\">";
  // Worked out once for all four charts, as each of these calls goes through the practice answers
  // for every operation together.
  const WeeklyTallies weeks = weeklyTallies(data, today);
  const WeeklyCounts fluent = fluentAtWeekEnds(data, today);
  for (int op = 0; op < 4; ++op) out += weeksSvg(op, weeks, fluent, today);
  return out + "</section>";
}

}  // namespace report
