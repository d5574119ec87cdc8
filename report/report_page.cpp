/*
 * Puts the whole report together as one HTML string with its stylesheet inside. The current time
 * gives the day, the day and the data give the period, and the period selects the facts that the
 * grids and the list of the hardest show. The fluency states are built separately from the whole
 * record, and must be complete before the header and the grids read them. The sections are then
 * added from top to bottom, each returning finished markup that goes in without further escaping.
 */
#include "report/report_page.h"

#include "record/calendar.h"
#include "record/facts.h"
#include "record/fluency.h"
#include "record/report_data.h"
#include "report/html.h"
#include "report/page_file.h"
#include "report/report_advice.h"
#include "report/report_charts.h"
#include "report/report_grids.h"
#include "report/report_periods.h"
#include "report/report_progress.h"
#include "report/report_sessions.h"
#include "report/report_week.h"

namespace report {
using record::Calendar;
using record::FactMap;
using record::factsBetween;
using record::FluencyTracker;
using record::GridOperation;
using record::gridOperations;
using record::isoDate;
using record::ReportData;

namespace {

// On a phone every picture shrinks to the screen's width, the daily charts' labels grow to stay
// readable, and the header grows with its lines. On paper the page is A4 upright: every picture
// shrinks to the width of the paper and none, nor a section marked keep, is cut by a page's end.
constexpr const char* Style = R"(<style>
body{margin:0;font-family:"IPAPGothic","IPAGothic",sans-serif;color:#222;background:#fff}
header{padding:12px 16px;background:#f3f6fb}
h1{margin:0;font-size:24px;line-height:32px;overflow-wrap:anywhere}
h2{font-size:17px;margin:18px 0 6px}
.en{color:#555;font-weight:normal}
header p{margin:4px 0 0;font-size:14px}
header p.week{font-size:16px;font-weight:bold}
header p.week .before,header p.week .en{font-size:13px;font-weight:normal}
header p.other{font-size:12px;color:#555;margin-top:2px}
header p.back{font-size:13px}
svg{max-width:100%;height:auto}
.grids,.weeks{display:flex;flex-wrap:wrap;gap:16px;padding:0 16px;align-items:flex-start}
section{padding:0 16px}
.grids svg text{font-size:12px;text-anchor:middle}
.grids svg text.title{font-size:13px;font-weight:bold;text-anchor:start}
.grids svg text.corner{font-size:11px;text-anchor:start;fill:#555}
.grids svg text.time{font-size:10px}
.grids svg text.mark{font-size:8px;text-anchor:end}
.chart text{font-size:10px;fill:#444}
.chart text.day{text-anchor:middle}.chart text.value{text-anchor:start}
.chart text.end{text-anchor:end}
.weeks text.title{font-size:13px;font-weight:bold;fill:#222}
.weeks text.week,.weeks text.share,.weeks text.median,.weeks text.fluent{text-anchor:middle}
.dot{display:inline-block;width:10px;height:10px;border-radius:5px;margin:0 4px 0 8px}
.hardest li,.advice li{font-size:15px;margin:2px 0}
.advice li{margin:4px 0}
ul.compare{font-size:14px;padding-left:20px;margin:4px 0}
table.sittings{border-collapse:collapse;font-size:13px}
table.sittings th,table.sittings td{border:1px solid #ccc;padding:2px 6px;text-align:right}
table.sittings th{background:#f3f6fb;font-weight:normal}
.key,.note,.legend{font-size:12px;color:#555}
ul.life{list-style:none;padding:0;font-size:13px;columns:2}
ul.lifeweeks{font-size:13px;padding-left:20px;margin:4px 0}
@media screen and (max-width:600px){
#answers-per-day text,#minutes-per-day text,#life text{font-size:18px}
.weeks text,.weeks text.title{font-size:12px}
section{padding:0 8px}
table.sittings{font-size:10px}
table.sittings th,table.sittings td{padding:2px 2px}
table.sittings th .en{font-size:8px}
ul.life{columns:1}
}
@page{size:A4 portrait;margin:12mm}
@media print{
body{-webkit-print-color-adjust:exact;print-color-adjust:exact}
svg{break-inside:avoid}
.keep,tr,li,h2{break-inside:avoid}
h2{break-after:avoid}
}
</style>)";

// "かけ算：すらすら 37／81" for each operation: the facts known by heart of those it can ask.
std::string fluentLine(const FluencyTracker& states) {
  std::string ja, en;
  // The bound is written out, so an operation added to gridOperations() would not show in this
  // line until the 4 is changed too.
  for (int op = 0; op < 4; ++op) {
    const GridOperation& o = gridOperations()[static_cast<std::size_t>(op)];
    // The count comes from the states passed in, whereas the total below belongs to the operation
    // and needs no answers.
    const std::string n = std::to_string(states.fluentCount(op));
    const std::string of = std::to_string(FluencyTracker::factCount(op));
    // The separator goes before each entry but the first, where op is 0, so none is left over at
    // the end.
    ja += std::string(op ? "　" : "") + o.nameJa + "：すらすら " + n + "／" + of;
    en += std::string(op ? ", " : "") + o.nameEn + " " + n + " of " + of;
  }
  return "<p class=\"fluent\" id=\"fluent\">" + escapeHtml(ja) +
         "<span class=\"en\" lang=\"en\"> / known by heart: " + escapeHtml(en) + "</span></p>";
}

std::string summary(const ReportData& data, const Period& shown) {
  // Worked out once and used in both languages. It covers the whole record, as do the counts
  // beside it; the shown period is named only at the end, for the grids and the hardest facts.
  const std::string share = shareOrDash(data.right, data.answers);
  std::string period;
  // An empty map has no first or last day to read, so the dates are left out then. Otherwise the
  // map's order gives the earliest day first and the latest last.
  if (!data.days.empty()) {
    period = isoDate(data.days.begin()->first) + " – " + isoDate(data.days.rbegin()->first) + "　";
  }
  const std::string other = std::to_string(data.otherPresses);
  return "<p>" + escapeHtml(period) + "記録全体：答え " + std::to_string(data.answers) + "、正解 " +
         std::to_string(data.right) + "（" + share + "）<span class=\"en\" lang=\"en\"> / " +
         std::to_string(data.answers) + " answers, " + std::to_string(data.right) + " right (" +
         share +
         ") in the whole record</span></p><p class=\"other\" id=\"other\">練習に数えない入力 " +
         other +
         "回（計算をえらぶ前・フレーズのあと など）<span class=\"en\" lang=\"en\"> / other "
         "presses: " +
         other +
         " (before an operation is chosen, after a phrase, and so "
         "on)</span>　表とむずかしい問題：" +
         escapeHtml(shown.ja) +
         "<span class=\"en\" lang=\"en\"> / grids and hardest facts: " + escapeHtml(shown.en) +
         "</span></p>";
}

// Returns markup, so callers must not escape it. The grey border keeps the white dot of the facts
// not yet asked visible on the white page, where the empty mark adds nothing.
std::string dot(const StateLook& look) {
  return "<span class=\"dot\" style=\"background:" + std::string(look.colour) +
         ";border:1px solid #999\"></span>" + look.mark;
}

// Above the grids: what the colours and marks say, in one sentence, and what counts as practice.
std::string legend() {
  using record::Fluency;
  // Colours and marks come from stateLook and follow its table, but the rules are spelled out as
  // text: the last two answers, the 3 seconds. If the conditions for a state change, this wording
  // has to change in both languages.
  return "<p class=\"legend\">" + dot(stateLook(Fluency::Fluent)) +
         "最後の2回をどちらも3秒以内に正解した問題は「すらすら」、" +
         dot(stateLook(Fluency::Right)) + "最後の1回を正解した問題は「せいかい」、" +
         dot(stateLook(Fluency::Practising)) + "それ以外は「れんしゅうちゅう」、" +
         dot(stateLook(Fluency::NotYet)) +
         "白はまだ出ていない問題です。数字は答えるまでの時間（中央値、秒）です。<br><span "
         "class=\"en\" lang=\"en\">A fact whose last two answers were both right within 3 seconds "
         "is known by heart (◎), one whose last answer was right is right (○), any other is "
         "practising (△), and white is not yet asked; the number is the median time to answer, in "
         "seconds.</span><br>フレーズ中に表示された問題へ答えを入力したものだけを練習として数えます"
         "（ペットが死んでいる間は除く）。<br><span class=\"en\" lang=\"en\">Only an answer typed "
         "to a problem shown during a phrase counts as practice (not while the pet is dead); any "
         "other Enter is one of the other presses.</span></p>";
}

// Rows whose time or duration cannot be (a clock far off, a damaged file) are left out, and said.
std::string skippedNote(const ReportData& data) {
  // With nothing skipped the note disappears altogether, its paragraph included.
  if (data.skipped == 0) return "";
  const std::string n = std::to_string(data.skipped);
  return "<p class=\"note\" id=\"skipped\">日時か時間がありえない行 " + n +
         " 件は数えていません。<br><span class=\"en\" lang=\"en\">" + n +
         " rows with an impossible time or duration were left out.</span></p>";
}

}  // namespace

// Both whose and familyLink may be empty, which leaves out the name and the link back. nowMs is
// the one source of the current time, so the same input gives sections that agree on what today
// is.
std::string reportPage(const ReportData& data, const Calendar& calendar, std::int64_t nowMs,
                       std::string_view whose, std::string_view familyLink) {
  // A title holds no element: there the name's bidirectional controls are only taken out.
  const std::string title = whose.empty() ? "" : "：" + escapeName(whose);
  // The colon belongs to the name, so that without one neither the title nor the heading ends in a
  // stray colon.
  const std::string name = whose.empty() ? "" : "：" + isolatedName(whose);
  std::string page =
      std::string(PageFirstLine) +
      "\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>MORUPO "
      "学習の記録 / Learning record" +
      title + "</title>";
  page += Style;
  page +=
      "</head><body><header><h1>MORUPO 学習の記録 <span class=\"en\" lang=\"en\">Learning "
      "record</span>" +
      name + "</h1>";
  // The link stands inside a quoted attribute, so it is escaped to keep a quote or an ampersand in
  // it from breaking the tag.
  if (!familyLink.empty()) {
    page += "<p class=\"back\"><a href=\"" + escapeHtml(familyLink) +
            "\">← 家族の記録<span class=\"en\" lang=\"en\"> / the family's page</span></a></p>";
  }
  // The day is worked out once and shared by the week line, the progress section and the daily
  // charts. The life section gets nowMs instead, as it places marks by the millisecond, and finds
  // the day with the same calendar.
  const std::int64_t today = calendar.dayOf(nowMs);
  const Period period = choosePeriod(data, today);
  // Held in a variable until the page is done, because the ranking of the hardest facts keeps
  // pointers into it.
  const FactMap facts = factsBetween(data, period.fromDay, period.toDay);
  FactMap earlier;
  // The bounds of the earlier period are asked for only when there is one; otherwise the map stays
  // empty and is not passed on.
  if (period.hasEarlier()) earlier = factsBetween(data, period.earlierFrom(), period.earlierTo());
  FluencyTracker states;
  // Takes in the whole record and not just the period, since a fact's state rests on its latest
  // answers, whenever they were given. The answers go in as data.practice orders them, and that
  // order decides which ones are the latest.
  for (const record::Practice& p : data.practice) states.add(p);
  // These three lines close the header, so the states have to be filled by now for fluentLine.
  page += weekLineHtml(data, today) + fluentLine(states) + summary(data, period) + "</header>";
  page += adviceHtml(data, period);
  page += progressHtml(data, period, today);
  // The legend stands directly above the grids whose colours and marks it explains, with the note
  // on rows left out beside it.
  page += "<section>" + legend() + skippedNote(data) + "</section>";
  page += factGridsHtml(facts, states, period);
  // A null pointer says that there is no earlier period. Passing the empty map instead would make
  // each of the listed facts read as not asked in it.
  page += hardestFactsHtml(facts, period.hasEarlier() ? &earlier : nullptr, period);
  page += dailyChartsHtml(data, today);
  page += sittingsHtml(data, calendar);
  page += lifeLineHtml(data, calendar, nowMs);
  return page + "</body></html>\n";
}

}  // namespace report
