/*
 * Turns the latest sittings into an HTML table, one row each, with a note below saying how many of
 * the total are shown. The rows are read from the end of data.sittings backwards, so newest first
 * holds as long as that list is in order of time. The calendar turns each sitting's millisecond
 * times into a date and times of day.
 */
#include "report/report_sessions.h"

#include "record/calendar.h"
#include "record/facts.h"
#include "record/report_data.h"
#include "report/html.h"

namespace report {
using record::Calendar;
using record::ReportData;
using record::Sitting;
using record::gridOperations;
using record::isoDate;

namespace {

// Takes plain text; markup passed in would be escaped and show as characters.
std::string cell(const std::string& text) { return "<td>" + escapeHtml(text) + "</td>"; }

// Bit i stands for entry i of gridOperations(): bits 5 (binary 101) gives the symbols of entries 0
// and 2 with a space between, and no bits give a dash.
std::string operationsOf(unsigned bits) {
  std::string out;
  for (std::size_t i = 0; i < gridOperations().size(); ++i) {
    if ((bits >> i & 1u) == 0) continue;
    if (!out.empty()) out += " ";
    out += gridOperations()[i].symbol;
  }
  return out.empty() ? "-" : out;
}

std::string row(const Sitting& s, const Calendar& calendar) {
  const int share = percentOf(s.right, s.answers);
  return "<tr>" + cell(isoDate(calendar.dayOf(s.fromMs))) + cell(calendar.timeOfDay(s.fromMs)) +
         cell(calendar.timeOfDay(s.toMs)) + cell(oneDecimal(s.playedMs / 60000.0)) +
         cell(std::to_string(s.phrases)) + cell(operationsOf(s.operations)) +
         cell(std::to_string(s.answers)) +
         cell(std::to_string(s.right) + (s.answers ? " (" + std::to_string(share) + "%)" : "")) +
         cell(std::to_string(s.levelBefore) + " → " + std::to_string(s.levelAfter)) +
         cell(std::to_string(s.deaths)) + "</tr>";
}

}  // namespace

std::string sittingsHtml(const ReportData& data, const Calendar& calendar) {
  std::string out =
      "<section class=\"keep\"><h2>遊んだ回 <span class=\"en\" lang=\"en\">Sessions</span></h2>";
  // This way out closes the section itself.
  if (data.sittings.empty())
    return out +
           "<p>まだ記録がありません<span class=\"en\" lang=\"en\"> / Nothing recorded "
           "yet.</span></p></section>";
  const std::size_t all = data.sittings.size();
  // The type is spelled out because SittingsShown is an int and std::min needs both arguments
  // alike.
  const std::size_t shown = std::min<std::size_t>(all, SittingsShown);
  out +=
      "<table class=\"sittings\"><thead><tr><th>日付<br><span class=\"en\" "
      "lang=\"en\">date</span></th>"
      "<th>開始<br><span class=\"en\" lang=\"en\">start</span></th><th>終了<br><span class=\"en\" "
      "lang=\"en\">end"
      "</span></th><th>分<br><span class=\"en\" "
      "lang=\"en\">minutes</span></th><th>フレーズ<br><span "
      "class=\"en\" lang=\"en\">phrases</span></th><th>計算<br><span class=\"en\" "
      "lang=\"en\">operations</span></th>"
      "<th>答え<br><span class=\"en\" lang=\"en\">answers</span></th><th>正解<br><span "
      "class=\"en\" lang=\"en\">right"
      "</span></th><th>レベル<br><span class=\"en\" lang=\"en\">level</span></th>"
      "<th>死んだ<br><span class=\"en\" lang=\"en\">deaths</span></th></tr></thead><tbody>";
  // The test compares i before lowering it: with 20 sittings and 15 shown the rows are 19 down to
  // 5, and with 3 they are 2 down to 0.
  for (std::size_t i = all; i-- > all - shown;) out += row(data.sittings[i], calendar);
  out += "</tbody></table><p class=\"note\">" + std::to_string(all) + "回のうち最近の" +
         std::to_string(shown) +
         "回です。10分をこえる休みで次の回になります。<br><span class=\"en\" lang=\"en\">The "
         "latest " +
         std::to_string(shown) + " of " + std::to_string(all) +
         " sessions; a pause of more than ten minutes begins the next.</span></p>";
  return out + "</section>";
}

}  // namespace report
