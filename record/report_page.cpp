#include "record/report_page.h"

#include "record/calendar.h"
#include "record/html.h"
#include "record/page_file.h"
#include "record/report_charts.h"
#include "record/report_data.h"
#include "record/report_grids.h"

namespace record {

namespace {

// The header's height is fixed so that the grids below it stand at one place on every page.
constexpr const char* Style = R"(<style>
body{margin:0;font-family:"IPAPGothic","IPAGothic",sans-serif;color:#222;background:#fff}
header{height:96px;box-sizing:border-box;padding:12px 16px;overflow:hidden;background:#f3f6fb}
h1{margin:0;font-size:24px;line-height:32px}
h2{font-size:17px;margin:18px 0 6px}
.en{color:#555;font-weight:normal}
header p{margin:6px 0 0;font-size:14px}
.grids{display:flex;flex-wrap:wrap;gap:16px;padding:0 16px;align-items:flex-start}
section{padding:0 16px}
.grids svg text{font-size:12px;text-anchor:middle}
.grids svg text.title{font-size:13px;font-weight:bold;text-anchor:start}
.grids svg text.corner{font-size:9px;text-anchor:start;fill:#777}
.grids svg text.time{font-size:10px}
.chart text{font-size:10px;fill:#444}
.chart text.day{text-anchor:middle}.chart text.value{text-anchor:end}
.chart text.end{text-anchor:end}
.dot{display:inline-block;width:10px;height:10px;border-radius:5px;margin:0 4px 0 8px}
.hardest li{font-size:15px;margin:2px 0}
.key,.note,.legend{font-size:12px;color:#555}
ul.life{list-style:none;padding:0;font-size:13px;columns:2}
</style>)";

std::string summary(const ReportData& data) {
  const int share = data.answers ? int(100.0 * data.right / data.answers + 0.5) : 0;
  std::string period;
  if (!data.days.empty()) {
    period = isoDate(data.days.begin()->first) + " – " + isoDate(data.days.rbegin()->first) + "　";
  }
  return "<p>" + escapeHtml(period) + "答え " + std::to_string(data.answers) + "、正解 " +
         std::to_string(data.right) + "（" + std::to_string(share) + "%）<span class=\"en\"> / " +
         std::to_string(data.answers) + " answers, " + std::to_string(data.right) + " right (" +
         std::to_string(share) + "%)</span></p>";
}

std::string legend() {
  return "<p class=\"legend\">色は正解の割合：<span class=\"dot\" style=\"background:" +
         shareColour(0) +
         "\"></span>0% <span class=\"dot\" style=\"background:" + shareColour(0.5) +
         "\"></span>50% <span class=\"dot\" style=\"background:" + shareColour(1) +
         "\"></span>100%、白はまだ出ていない問題、数字は答えるまでの時間（中央値、秒）。"
         "<br>Colour: the share of right answers; white: never asked; number: the median time to "
         "answer, in seconds.</p>";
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

std::string reportPage(const ReportData& data, const Calendar& calendar, std::int64_t nowMs) {
  std::string page =
      std::string(PageFirstLine) + "\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
      "<title>MORUPO 学習の記録 / Learning record</title>";
  page += Style;
  page +=
      "</head><body><header><h1>MORUPO 学習の記録 <span class=\"en\">Learning record</span></h1>";
  page += summary(data) + "</header>";
  page += factGridsHtml(data);
  page += "<section>" + legend() + skippedNote(data) + "</section>";
  page += hardestFactsHtml(data);
  page += dailyChartsHtml(data, calendar.dayOf(nowMs));
  page += lifeLineHtml(data, calendar, nowMs);
  return page + "</body></html>\n";
}

}  // namespace record
