/*
 * Builds the teacher's page about a class as one HTML string from figures already counted in
 * ClassData, and settles where the pupils' own pages belong. classPage puts together the header, a
 * note when there is nothing to show, the table of pupils, the hardest facts and two lists of
 * names. The table links to a folder beside the page, so whoever writes the pupils' pages has to
 * use pupilsFolderOf and pupilPageName for the links to hold. refusedClassReport looks at the
 * target paths and returns a reason or an empty string.
 */
#include "report/class_page.h"

#include <sys/stat.h>

#include "core/percent_encoding.h"
#include "record/calendar.h"
#include "report/class_data.h"
#include "report/html.h"
#include "report/page_file.h"
#include "report/report_grids.h"

namespace report {
using record::Calendar;
using record::isoDate;

namespace {

// In print, rows, list items and headings are not split between two sheets, and a heading stays
// with what follows it. The header has no fixed height here, so a long line wraps and is not cut
// off.
constexpr const char* Style = R"(<style>
body{margin:0;font-family:"IPAPGothic","IPAGothic",sans-serif;color:#222;background:#fff}
header{box-sizing:border-box;padding:12px 16px;background:#f3f6fb}
h1{margin:0;font-size:24px;line-height:32px}
h2{font-size:17px;margin:18px 0 6px}
.en,.role{color:#555;font-weight:normal}
.role{font-size:12px}
header p{margin:4px 0 0;font-size:14px}
section{padding:0 16px}
table.pupils{border-collapse:collapse;font-size:13px}
table.pupils th,table.pupils td{border:1px solid #ccc;padding:2px 6px;text-align:right}
table.pupils th{background:#f3f6fb;font-weight:normal}
table.pupils td.name{text-align:left}
ol.hardest li,ul.names li{font-size:15px;margin:2px 0}
.note{font-size:13px;color:#555}
@page{size:A4 portrait;margin:12mm}
@media print{tr,li,h2{break-inside:avoid}h2{break-after:avoid}}
</style>)";

// The text goes in as it is, so a caller must pass only text that is already fit for HTML; the
// callers here pass figures, a percentage or a dash.
std::string cell(const std::string& text) { return "<td>" + text + "</td>"; }

// Answers, share right and minutes; the share is a dash where nothing was answered.
std::string figureCells(const PracticeFigures& f) {
  // The test keeps a week without answers from being divided by zero and from looking like 0%
  // right. Dividing by 60000.0 keeps the fraction of a minute: 90,000 ms is 1.5.
  const std::string share = f.answers ? std::to_string(percentOf(f.right, f.answers)) + "%" : "–";
  return cell(std::to_string(f.answers)) + cell(share) + cell(oneDecimal(f.playedMs / 60000.0));
}

// A folder's name in a link: every byte but letters, digits and "-._~" written as %XX.
std::string linkPart(const std::string& name) { return core::percentEncoded(name, "-._~"); }

// "out/class-pupils" gives "class-pupils", and a path without a slash is returned whole.
std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The pupil's name as the class knows it, linked to `href` when one is given, the role beside a
// display name; each isolated, so that no name reorders the other or the figures beside it.
std::string nameHtml(const ClassPupil& p, const std::string& href = "") {
  // The name is escaped here but href is not, so it must come already encoded. pupilsTable builds
  // it from a percent-encoded folder and a file name in hex digits.
  std::string out = href.empty() ? isolatedName(p.shownName())
                                 : "<bdi><a href=\"" + href + "\">" + escapeName(p.shownName()) +
                                       "</a></bdi>";
  // Without a display name, shownName() is already the role, and it would stand there twice.
  if (!p.displayName.empty()) {
    out += " <span class=\"role\">(" + isolatedName(p.role) + ")</span>";
  }
  return out;
}

// The folder link must be percent-encoded by the caller. The heading takes two rows: the first and
// last columns span both, and each week spans three. A pupil's row therefore has 1 + 3 + 3 + 1 = 8
// cells, and a new figure needs a change in the headings as well as in figureCells.
std::string pupilsTable(const ClassData& data, const std::string& folderLink) {
  std::string out =
      "<section><h2>児童ごとの練習 <span class=\"en\" lang=\"en\">Each pupil's practice</span></h2>"
      "<table class=\"pupils\" id=\"pupils\"><tr><th rowspan=\"2\">児童<br><span "
      "class=\"en\" lang=\"en\">pupil</span></th><th colspan=\"3\">今週 <span class=\"en\" "
      "lang=\"en\">this "
      "week</span></th><th colspan=\"3\">先週 <span class=\"en\" lang=\"en\">the week "
      "before</span></th><th "
      "rowspan=\"2\">これまでの答え<br><span class=\"en\" lang=\"en\">answers in "
      "all</span></th></tr><tr>";
  // One round for each week, in the order of the two headings above: this week, then the week
  // before.
  for (int week = 0; week < 2; ++week) {
    out +=
        "<th>答え<br><span class=\"en\" lang=\"en\">answers</span></th><th>正答率<br><span "
        "class=\"en\" lang=\"en\">share right</span></th><th>分<br><span class=\"en\" "
        "lang=\"en\">minutes</span></th>";
  }
  out += "</tr>";
  for (const ClassPupil& p : data.pupils) {
    // The page is named after the role and not the display name, so two pupils shown under the
    // same name still get different links.
    out += "<tr><td class=\"name\">" + nameHtml(p, folderLink + "/" + pupilPageName(p.role)) +
           "</td>" + figureCells(p.thisWeek) + figureCells(p.weekBefore) +
           cell(std::to_string(p.answersEver)) + "</tr>";
  }
  return out +
         "</table><p class=\"note\">フレーズ中に表示された問題へ答えを入力したものだけを練習として"
         "数えます（ペットが死んでいる間は除く）。分は2分をこえる休みを数えません。<br><span "
         "class=\"en\" lang=\"en\">Only an answer typed to a problem shown during a phrase counts "
         "as practice "
         "(not while the pet is dead); pauses over two minutes are not counted in the "
         "minutes.</span></p></section>";
}

// The rows whose time a wrong clock gave, when there are any: they count at the time they hold.
std::string impossibleTimesNote(const ClassData& data) {
  if (data.impossibleTimes == 0) return "";
  const std::string n = std::to_string(data.impossibleTimes);
  return "<section><p class=\"note\" id=\"impossible-times\">ありえない時刻の記録が " + n +
         " 件あります（2000年より前か、サーバーが受け取ってから1日より後の時刻）。児童の"
         "コンピューターの時計がずれていました。記録はその時刻のまま数えています。<br>"
         "<span class=\"en\" lang=\"en\">" +
         n + (data.impossibleTimes == 1 ? " row has" : " rows have") +
         " a time that cannot be (before 2000, or more than a day after the server received it): "
         "a pupil's computer had its clock wrong. The rows are counted at the time they "
         "hold.</span></p></section>";
}

// The facts are listed in the order they come in, which ClassData keeps hardest first. The note
// spells out the limits in words, so it must be changed together with HardFactWrong and
// HardFactSharePercent. By those limits 6 right of 8 is exactly 75% and not hard, while 5 right of
// 7, about 71%, is.
std::string hardestList(const ClassData& data) {
  std::string out =
      "<section><h2>つまずきの多い問題 <span class=\"en\" lang=\"en\">The facts the class finds "
      "hardest</span></h2>";
  if (data.hardest.empty()) {
    return out +
           "<p id=\"hardest\">今週と先週、苦手な児童のいる問題はありません。<span class=\"en\" "
           "lang=\"en\"> / "
           "No fact was hard for anyone this week or the week before.</span></p></section>";
  }
  out += "<ol class=\"hardest\" id=\"hardest\">";
  out += hardFactItems(data.hardest);
  return out +
         "</ol><p class=\"note\">今週と先週の答えで、2回以上まちがえ、正答率75%未満の児童を"
         "「苦手」と数えます。<br><span class=\"en\" lang=\"en\">Of this week and the week before: "
         "a fact is "
         "hard for a pupil who got it wrong twice or more and right in fewer than three answers of "
         "four.</span></p></section>";
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything. The id
// and both headings go into the page unescaped and are meant to be fixed texts. An empty result
// still gets one item saying nobody, so the section never looks broken off.
std::string namesList(const ClassData& data, const char* id, const char* ja, const char* en,
                      bool (*listed)(const ClassPupil&)) {
  std::string items;
  for (const ClassPupil& p : data.pupils) {
    if (listed(p)) items += "<li>" + nameHtml(p) + "</li>";
  }
  if (items.empty()) items = "<li>いません<span class=\"en\" lang=\"en\"> / nobody</span></li>";
  return std::string("<section><h2>") + ja + " <span class=\"en\" lang=\"en\">" + en +
         "</span></h2><ul class=\"names\" id=\"" + id + "\">" + items + "</ul></section>";
}

std::string header(const ClassData& data, const Calendar& calendar, std::int64_t nowMs) {
  const ClassWeeks& w = data.weeks;
  const std::string pupils = std::to_string(data.pupils.size());
  // The weeks are kept as the day numbers of their Mondays, so adding 6 gives the Sunday: a week
  // from day 100 is shown as days 100 to 106.
  const std::string thisWeek = isoDate(w.thisWeekDay) + " – " + isoDate(w.thisWeekDay + 6);
  const std::string before = isoDate(w.weekBeforeDay) + " – " + isoDate(w.weekBeforeDay + 6);
  const std::string made = isoDate(calendar.dayOf(nowMs)) + " " + calendar.timeOfDay(nowMs);
  return "<header><h1>MORUPO クラスの記録 <span class=\"en\" lang=\"en\">Class "
         "record</span></h1><p>児童 " +
         pupils + " 人　今週 " + thisWeek + "、先週 " + before +
         "<span class=\"en\" lang=\"en\"> / " + pupils + " pupils; this week " + thisWeek +
         ", the week before " + before + "</span></p><p id=\"made\">作成：" +
         isolatedName(data.teacher) + "、" + made + "<span class=\"en\" lang=\"en\"> / made by " +
         isolatedName(data.teacher) + ", " + made + "</span></p></header>";
}

// What the page says when there is nothing to show yet.
std::string emptyNote(const ClassData& data) {
  // Asked first, because a class without pupils may have no rows either, and the missing pupils
  // are the more useful thing to say. After this note classPage ends the page; after the one about
  // rows it goes on with the table and the lists.
  if (data.pupils.empty()) {
    return "<section><p id=\"empty\">このクラスにはまだ児童がいません。<br><span "
           "class=\"en\" lang=\"en\">The class has no pupils yet: the school's administrator "
           "grants each "
           "pupil's role morupo_pupil.</span></p></section>";
  }
  if (data.rows == 0) {
    return "<section><p id=\"empty\">サーバーにはまだこのクラスの記録がありません。<br><span "
           "class=\"en\" lang=\"en\">The server holds no rows of the class "
           "yet.</span></p></section>";
  }
  return "";
}

}  // namespace

// Returns bare list items, so the caller supplies the list around them. Two different totals are
// shown: pupilsAsked counts pupils, asked counts their answers, and the percentage is taken from
// the answers.
std::string hardFactItems(const std::vector<ClassFact>& facts) {
  std::string out;
  for (const ClassFact& f : facts) {
    const std::string words = escapeHtml(factWords(f.op, f.first, f.second));
    const std::string hard = std::to_string(f.pupilsHard), asked = std::to_string(f.pupilsAsked);
    const std::string right = std::to_string(f.right), all = std::to_string(f.asked);
    const std::string share = std::to_string(percentOf(f.right, f.asked));
    out += "<li>" + words + "：答えた" + asked + "人のうち" + hard + "人が苦手、正解 " + right +
           " / " + all + "（" + share + "%）<br><span class=\"en\" lang=\"en\">" + words +
           ": hard for " + hard + " of the " + asked + " pupils who answered it; " + right +
           " of " + all + " right (" + share + "%)</span></li>";
  }
  return out;
}

// "out/class.html" gives "out/class-pupils", and "class" gives "class-pupils". The ending is
// matched exactly, so "class.HTML" becomes "class.HTML-pupils".
std::string pupilsFolderOf(const std::string& outPath) {
  std::string stem = outPath;
  // The size test comes first because size() - 5 would wrap round for a shorter path. It also
  // leaves a path that is just ".html" whole, so the stem is never cut to nothing.
  if (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".html") == 0) stem.resize(stem.size() - 5);
  return stem + "-pupils";
}

// Hex digits keep a slash, a space or any other special character of a role out of the file name,
// and the name needs no further encoding in a link.
std::string pupilPageName(const std::string& role) {
  return "pupil-" + core::hexDigits(role) + ".html";
}

// Checks without creating or changing anything. The page's own path is tested first, then the
// folder for the pupils' pages; the first reason found is returned.
std::string refusedClassReport(const std::string& outPath, const std::vector<std::string>& kept) {
  if (std::string why = refusedPageFile(outPath, kept); !why.empty()) return why;
  const std::string folder = pupilsFolderOf(outPath);
  struct stat s {};
  // lstat looks at the link itself where stat would follow it to its target. When the call fails,
  // as it does while the folder does not exist yet, there is no objection here.
  if (::lstat(folder.c_str(), &s) != 0) return "";
  if (S_ISLNK(s.st_mode)) return folder + ": is a link; the pupils' pages go into a folder";
  if (!S_ISDIR(s.st_mode)) return folder + ": is not a folder, and the pupils' pages go there";
  return "";
}

std::string classPage(const ClassData& data, const Calendar& calendar, std::int64_t nowMs,
                      const std::string& pupilsFolder) {
  std::string page = std::string(PageFirstLine) +
                     "\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>MORUPO "
                     "クラスの記録 / Class record</title>";
  page += Style;
  page += "</head><body>" + header(data, calendar, nowMs) + emptyNote(data);
  if (data.pupils.empty()) return page + "</body></html>\n";
  // The link holds just the folder's last name, so it is relative to the page, and page and folder
  // can be moved together.
  page += pupilsTable(data, linkPart(baseName(pupilsFolder)));
  page += impossibleTimesNote(data);
  page += hardestList(data);
  // The two lists cannot share a pupil. One with 12 answers ever and none this week is named here,
  // one with none at all is named in the next list, and one who practised this week is in neither.
  page += namesList(
      data, "not-this-week", "今週はまだ練習していない児童", "Practised before, not this week",
      [](const ClassPupil& p) { return p.answersEver > 0 && p.thisWeek.answers == 0; });
  page += namesList(data, "never", "一度も練習していない児童", "Never practised",
                    [](const ClassPupil& p) { return p.answersEver == 0; });
  return page + "</body></html>\n";
}

}  // namespace report
