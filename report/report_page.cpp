#include "report/report_page.h"

#include "record/calendar.h"
#include "record/report_data.h"
#include "report/html.h"
#include "report/page_file.h"
#include "report/report_advice.h"
#include "report/report_charts.h"
#include "report/report_grids.h"
#include "report/report_periods.h"
#include "report/report_progress.h"
#include "report/report_sessions.h"

namespace report {
using record::Calendar;
using record::FactMap;
using record::ReportData;
using record::factsBetween;
using record::isoDate;

namespace {

// The header's height is fixed so that the grids below it stand at one place on every page. On
// paper the page is A4 upright: every picture shrinks to the width of the paper and none, nor a
// section marked keep, is cut by a page's end.
constexpr const char* Style = R"(<style>
body{margin:0;font-family:"IPAPGothic","IPAGothic",sans-serif;color:#222;background:#fff}
header{height:96px;box-sizing:border-box;padding:12px 16px;overflow:hidden;background:#f3f6fb}
h1{margin:0;font-size:24px;line-height:32px}
h2{font-size:17px;margin:18px 0 6px}
.en{color:#555;font-weight:normal}
header p{margin:4px 0 0;font-size:14px}
header p.other{font-size:12px;color:#555;margin-top:2px}
.grids,.weeks{display:flex;flex-wrap:wrap;gap:16px;padding:0 16px;align-items:flex-start}
section{padding:0 16px}
.grids svg text{font-size:12px;text-anchor:middle}
.grids svg text.title{font-size:13px;font-weight:bold;text-anchor:start}
.grids svg text.corner{font-size:9px;text-anchor:start;fill:#777}
.grids svg text.time{font-size:10px}
.chart text{font-size:10px;fill:#444}
.chart text.day{text-anchor:middle}.chart text.value{text-anchor:start}
.chart text.end{text-anchor:end}
.weeks text.title{font-size:13px;font-weight:bold;fill:#222}
.weeks text.week,.weeks text.share,.weeks text.median{text-anchor:middle}
.dot{display:inline-block;width:10px;height:10px;border-radius:5px;margin:0 4px 0 8px}
.hardest li,.advice li{font-size:15px;margin:2px 0}
.advice li{margin:4px 0}
ul.compare{font-size:14px;padding-left:20px;margin:4px 0}
table.sittings{border-collapse:collapse;font-size:13px}
table.sittings th,table.sittings td{border:1px solid #ccc;padding:2px 6px;text-align:right}
table.sittings th{background:#f3f6fb;font-weight:normal}
.key,.note,.legend{font-size:12px;color:#555}
ul.life{list-style:none;padding:0;font-size:13px;columns:2}
@page{size:A4 portrait;margin:12mm}
@media print{
body{-webkit-print-color-adjust:exact;print-color-adjust:exact}
svg{max-width:100%;height:auto;break-inside:avoid}
.keep,tr,li,h2{break-inside:avoid}
h2{break-after:avoid}
header{height:auto}
}
</style>)";

std::string summary(const ReportData& data, const Period& shown) {
  const int share = percentOf(data.right, data.answers);
  std::string period;
  if (!data.days.empty()) {
    period = isoDate(data.days.begin()->first) + " – " + isoDate(data.days.rbegin()->first) + "　";
  }
  const std::string other = std::to_string(data.otherPresses);
  return "<p>" + escapeHtml(period) + "答え " + std::to_string(data.answers) + "、正解 " +
         std::to_string(data.right) + "（" + std::to_string(share) + "%）<span class=\"en\"> / " +
         std::to_string(data.answers) + " answers, " + std::to_string(data.right) + " right (" +
         std::to_string(share) + "%)</span></p><p class=\"other\" id=\"other\">練習でない押し " +
         other + " 回 / other presses: " + other + "　表とむずかしい問題：" + escapeHtml(shown.ja) +
         " / grids and hardest facts: " + escapeHtml(shown.en) + "</p>";
}

std::string legend() {
  return "<p class=\"legend\">色は正解の割合：<span class=\"dot\" style=\"background:" +
         shareColour(0) +
         "\"></span>0% <span class=\"dot\" style=\"background:" + shareColour(0.5) +
         "\"></span>50% <span class=\"dot\" style=\"background:" + shareColour(1) +
         "\"></span>100%、白はまだ出ていない問題、数字は答えるまでの時間（中央値、秒）。"
         "<br>Colour: the share of right answers; white: never asked; number: the median time to "
         "answer, in seconds.<br>練習として数えるのは、フレーズの中で、出ている問題に、生きている"
         "ペットで、何か打って答えたものだけです。ほかの Enter は「練習でない押し」です。<br>"
         "Practice is an answer typed to a problem on view, during a phrase, while the pet lives; "
         "any other Enter is one of the other presses.</p>";
}

// Rows whose time or duration cannot be (a clock far off, a damaged file) are left out, and said.
std::string skippedNote(const ReportData& data) {
  if (data.skipped == 0) return "";
  const std::string n = std::to_string(data.skipped);
  return "<p class=\"note\" id=\"skipped\">日時か時間がありえない行 " + n +
         " 件は数えていません。<br>" + n +
         " rows with an impossible time or duration were left out.</p>";
}

}  // namespace

std::string reportPage(const ReportData& data, const Calendar& calendar, std::int64_t nowMs,
                       std::string_view whose) {
  // A title holds no element: there the name's bidirectional controls are only taken out.
  const std::string title = whose.empty() ? "" : "：" + escapeName(whose);
  const std::string name = whose.empty() ? "" : "：" + isolatedName(whose);
  std::string page =
      std::string(PageFirstLine) + "\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
      "<title>MORUPO 学習の記録 / Learning record" + title + "</title>";
  page += Style;
  page += "</head><body><header><h1>MORUPO 学習の記録 <span class=\"en\">Learning record</span>" +
          name + "</h1>";
  const std::int64_t today = calendar.dayOf(nowMs);
  const Period period = choosePeriod(data, today);
  const FactMap facts = factsBetween(data, period.fromDay, period.toDay);
  FactMap earlier;
  if (period.hasEarlier()) earlier = factsBetween(data, period.earlierFrom(), period.earlierTo());
  page += summary(data, period) + "</header>";
  page += factGridsHtml(facts);
  page += "<section>" + legend() + skippedNote(data) + "</section>";
  page += adviceHtml(data, period);
  page += progressHtml(data, period, today);
  page += hardestFactsHtml(facts, period.hasEarlier() ? &earlier : nullptr, period);
  page += dailyChartsHtml(data, today);
  page += sittingsHtml(data, calendar);
  page += lifeLineHtml(data, calendar, nowMs);
  return page + "</body></html>\n";
}

}  // namespace report
