/*
 * Turns a filled DistrictData into one HTML string; it reads and writes no file itself.
 * districtPage joins the fixed first line, the head with its styles and the header, then ends with
 * a notice when there are no classes, or with the table of classes followed by the hardest facts.
 * The helpers share no state: each returns a finished piece of markup, and the order of joining is
 * the order on the page. School and class names pass through isolatedName on the way in, while
 * cell and head take text that is already HTML.
 */
#include "report/district_page.h"

#include "record/calendar.h"
#include "report/class_page.h"
#include "report/district_data.h"
#include "report/html.h"
#include "report/page_file.h"
#include "report/report_grids.h"

namespace report {
using record::Calendar;
using record::isoDate;

namespace {

// The selectors repeat the class names written in the markup below (classes, name, hardest, note,
// en), so a name changed in one place must be changed in the other.
constexpr const char* Style = R"(<style>
body{margin:0;font-family:"IPAPGothic","IPAGothic",sans-serif;color:#222;background:#fff}
header{box-sizing:border-box;padding:12px 16px;background:#f3f6fb}
h1{margin:0;font-size:24px;line-height:32px}
h2{font-size:17px;margin:18px 0 6px}
.en{color:#555;font-weight:normal}
header p{margin:4px 0 0;font-size:14px}
section{padding:0 16px}
table.classes{border-collapse:collapse;font-size:13px}
table.classes th,table.classes td{border:1px solid #ccc;padding:2px 6px;text-align:right}
table.classes th{background:#f3f6fb;font-weight:normal}
table.classes td.name{text-align:left}
ol.hardest li{font-size:15px;margin:2px 0}
.note{font-size:13px;color:#555}
@page{size:A4 landscape;margin:12mm}
@media print{tr,li,h2{break-inside:avoid}h2{break-after:avoid}}
</style>)";

std::string cell(const std::string& text) { return "<td>" + text + "</td>"; }

std::string head(const char* ja, const char* en) {
  return std::string("<th>") + ja + "<br><span class=\"en\" lang=\"en\">" + en + "</span></th>";
}

// Gives exactly four cells, in the order of the second heading row in classesTable; a figure added
// here needs a heading and a wider colspan there.
std::string weekCells(const DistrictWeek& w) {
  // A week without answers shows a dash, so that it does not look like 0% right. With 7 right of
  // 9, percentOf cuts 77.78 + 0.5 down to 78.
  const std::string share = w.answers ? std::to_string(percentOf(w.right, w.answers)) + "%" : "–";
  return cell(std::to_string(w.pupils)) + cell(std::to_string(w.answers)) + cell(share) +
         cell(std::to_string(w.fluent));
}

// Returns markup, not plain text, so classesTable must not escape it again. Only the last case
// carries text from the data, and isolatedName escapes it there.
std::string className(const DistrictClass& c) {
  if (c.group.empty()) {
    return "まだ記録がありません<span class=\"en\" lang=\"en\"> / no answers yet</span>";
  }
  if (c.group == NoClass) return "クラスなし<span class=\"en\" lang=\"en\"> / in no class</span>";
  return isolatedName(c.group);
}

std::string classesTable(const DistrictData& data) {
  std::string out =
      "<section><h2>学校とクラスごとの練習 <span class=\"en\" lang=\"en\">Each school's and "
      "class's practice</span></h2><table class=\"classes\" id=\"classes\"><tr><th "
      "rowspan=\"2\">学校<br><span class=\"en\" lang=\"en\">school</span></th><th "
      "rowspan=\"2\">クラス<br><span class=\"en\" lang=\"en\">class</span></th><th "
      "colspan=\"4\">今週 <span class=\"en\" lang=\"en\">this week</span></th><th "
      "colspan=\"4\">先週 <span class=\"en\" lang=\"en\">the week before</span></th></tr><tr>";
  // School and class span both heading rows, so this row holds only the two weeks' headings: 2 x 4
  // cells, which with those two make the ten columns of a body row.
  for (int week = 0; week < 2; ++week) {
    out += head("練習した児童", "pupils who practised") + head("答え", "answers") +
           head("正答率", "share right") + head("すらすら", "facts known by heart");
  }
  out += "</tr>";
  // Rows keep the order of data.classes, as nothing is sorted here. This week must come before the
  // week before, as in the headings.
  for (const DistrictClass& c : data.classes) {
    out += "<tr><td class=\"name\">" + isolatedName(c.school) + "</td><td class=\"name\">" +
           className(c) + "</td>" + weekCells(c.thisWeek) + weekCells(c.weekBefore) + "</tr>";
  }
  return out +
         "</table><p class=\"note\">すらすら：最後の2回の答えがどちらも正解で、それぞれ3秒以内"
         "だった問題の数（その週の終わりに、クラスの児童の分を合わせて）。<br><span class=\"en\" "
         "lang=\"en\">Facts known by heart: facts whose last two answers were both right, each "
         "within 3 s, at the end of the week, added over the class's pupils.</span></p></section>";
}

std::string hardestList(const DistrictData& data) {
  std::string out =
      "<section><h2>地区でつまずきの多い問題 <span class=\"en\" lang=\"en\">The facts the "
      "district finds hardest</span></h2>";
  // The paragraph takes the id the list would have had, so "hardest" is found on the page in both
  // cases.
  if (data.hardest.empty()) {
    return out +
           "<p id=\"hardest\">今週と先週、苦手な児童のいる問題はありません。<span class=\"en\" "
           "lang=\"en\"> / No fact was hard for any pupil this week or the week "
           "before.</span></p></section>";
  }
  out += "<ol class=\"hardest\" id=\"hardest\">";
  out += hardFactItems(data.hardest);
  return out + "</ol></section>";
}

std::string header(const DistrictData& data, const Calendar& calendar, std::int64_t nowMs) {
  const ClassWeeks& w = data.weeks;
  // The last day is the first plus 6, because both ends are shown: a week from day 100 runs to day
  // 106.
  const std::string thisWeek = isoDate(w.thisWeekDay) + " – " + isoDate(w.thisWeekDay + 6);
  const std::string before = isoDate(w.weekBeforeDay) + " – " + isoDate(w.weekBeforeDay + 6);
  const std::string made = isoDate(calendar.dayOf(nowMs)) + " " + calendar.timeOfDay(nowMs);
  const std::string answers = std::to_string(data.answers);
  return "<header><h1>MORUPO 地区の記録 <span class=\"en\" lang=\"en\">District "
         "record</span></h1><p>今週 " +
         thisWeek + "、先週 " + before + "、答え " + answers +
         " 件<span class=\"en\" "
         "lang=\"en\"> / this week " +
         thisWeek + ", the week before " + before + "; " + answers +
         " answers in all</span></p><p id=\"made\">作成：" + made +
         "<span class=\"en\" lang=\"en\"> / made " + made + "</span></p></header>";
}

}  // namespace

std::string districtPage(const DistrictData& data, const Calendar& calendar, std::int64_t nowMs) {
  std::string page = std::string(PageFirstLine) +
                     "\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>MORUPO "
                     "地区の記録 / District record</title>";
  page += Style;
  page += "</head><body>" + header(data, calendar, nowMs);
  // The header is already in the page, so the dates still show; this early return has to close
  // body and html itself.
  if (data.classes.empty()) {
    return page +
           "<section><p id=\"empty\">この地区にはまだ学校がありません。<br><span class=\"en\" "
           "lang=\"en\">The district has no schools yet: morupo --district-setup FILE subscribes "
           "to them.</span></p></section></body></html>\n";
  }
  return page + classesTable(data) + hardestList(data) + "</body></html>\n";
}

}  // namespace report
