/*
 * Writes a page for each child and then one page that links to them all. writeFamilyReport settles
 * every page name first; then, child by child, it reads the record for the summary card and has
 * writeChildReport read it again for the child's own page. The family's page is written last, once
 * the pages it links to exist. The first failure ends the run: pages of earlier children stay
 * written, and the family's page is not replaced.
 */
#include "report/family_report.h"

#include <cstdint>
#include <set>

#include "core/percent_encoding.h"
#include "record/calendar.h"
#include "record/report_data.h"
#include "report/html.h"
#include "report/page_file.h"
#include "report/report_week.h"

namespace report {
using record::Calendar;
using record::ReportData;

namespace {

constexpr const char* Style = R"(<style>
body{margin:0;font-family:"IPAPGothic","IPAGothic",sans-serif;color:#222;background:#fff}
header{padding:12px 16px;background:#f3f6fb}
h1{margin:0;font-size:24px;line-height:32px}
.en{color:#555;font-weight:normal}
.family{display:flex;flex-wrap:wrap;gap:16px;padding:16px;align-items:flex-start}
.child{width:220px;border:1px solid #ccc;border-radius:6px;padding:8px 12px;break-inside:avoid}
.child h2{font-size:19px;margin:4px 0 8px;overflow-wrap:anywhere}
.child p{font-size:14px;margin:4px 0}
.child p .en{display:block}
.child p.week{font-weight:bold}
.child p.week .before,.child p.week .en{display:block;font-weight:normal}
@page{size:A4 portrait;margin:12mm}
</style>)";

// Links need only this last part, since the family's page and the children's pages share a folder:
// "out/report.html" gives "report.html".
std::string fileName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A page's name as a link beside it: every byte but the letters, digits, "-", "_" and "." as %XX.
std::string href(const std::string& name) { return core::percentEncoded(name, "-_."); }

// A child's card: the name, the pet's level, this week against the week before, the whole
// record, and the way to the child's own page.
std::string card(const FamilyChild& child, const ReportData& data, std::int64_t today,
                 const std::string& link) {
  const std::string share = shareOrDash(data.right, data.answers);
  const std::string answers = std::to_string(data.answers), right = std::to_string(data.right);
  const std::string level = std::to_string(child.level);
  // The link arrives percent-encoded from href; escapeHtml then fits it for the quoted attribute.
  // The same opening tag serves both the name and the link at the foot of the card.
  const std::string a = "<a href=\"" + escapeHtml(link) + "\">";
  return "<article class=\"child\"><h2 class=\"name\"><bdi>" + a + escapeName(child.name) +
         "</a></bdi></h2><p class=\"level\">ペットのレベル " + level +
         "<span class=\"en\" lang=\"en\"> / the pet's level " + level + "</span></p>" +
         weekLineHtml(data, today) + "<p class=\"answers\">記録全体：答え " + answers + "、正解 " +
         right + "（" + share + "）<span class=\"en\" lang=\"en\"> / " + answers + " answers, " +
         right + " right (" + share + ") in the whole record</span></p><p>" + a +
         "くわしく<span class=\"en\" lang=\"en\"> / the child's page</span></a></p></article>";
}

}  // namespace

std::string childPagePath(const std::string& familyPagePath, const std::string& name) {
  std::string stem = familyPagePath;
  // Only a lower-case ".html" with something before it is cut off; any other name is kept whole as
  // the stem. The folder part passes through unchanged, as only the child's name is escaped:
  // "out/report.html" and "A b" give "out/report-A_20b.html".
  if (stem.size() > 5 && stem.ends_with(".html")) stem.resize(stem.size() - 5);
  return stem + "-" +
         core::escapedBytes(name, {.mark = '_', .keptMarks = "-", .keepsNonAscii = true}) + ".html";
}

std::vector<std::string> childPagePaths(const std::string& familyPagePath,
                                        const std::vector<FamilyChild>& children) {
  // Only A to Z are changed, so the bytes of non-ASCII letters stay as they are and the locale
  // plays no part.
  const auto lowered = [](std::string path) {
    for (char& c : path) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return path;
  };
  std::vector<std::string> pages;
  std::set<std::string> taken;  // each page as a disk that ignores case sees it
  for (const FamilyChild& child : children) {
    std::string page = childPagePath(familyPagePath, child.name);
    const std::string stem = page.substr(0, page.size() - 5);  // without ".html"
    // The insert both tests a name and reserves it, so numbered names count as taken too. "Ann",
    // "ann", "Ann" get "report-Ann.html", "report-ann.2.html" and "report-Ann.3.html": the third
    // finds the plain name and ".2" taken.
    for (int n = 2; !taken.insert(lowered(page)).second; ++n) {
      page = stem + "." + std::to_string(n) + ".html";
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

std::string writeFamilyReport(const std::vector<FamilyChild>& children, const std::string& outPath,
                              const ReportOptions& options) {
  const Calendar calendar{options.utc};
  const std::int64_t today = calendar.dayOf(options.nowMs);
  // Needs the whole list at once, since a name depends on the children before it; pages[i] belongs
  // to children[i].
  const std::vector<std::string> pages = childPagePaths(outPath, children);
  std::string cards;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const FamilyChild& child = children[i];
    // Made anew for each child, so that no figures carry over from the one before.
    ReportData data;
    // The path is put in front here because readRecord's reason comes without it;
    // writeChildReport's reasons below already begin with a path and are returned as they are.
    if (std::string why = readRecord(child.recordPath, calendar, options.nowMs, data); !why.empty()) {
      return child.recordPath + ": " + why;
    }
    const std::string& page = pages[i];
    if (std::string why =
            writeChildReport(child.recordPath, page, options, child.name, href(fileName(outPath)));
        !why.empty()) {
      return why;
    }
    cards += card(child, data, today, href(fileName(page)));
  }
  // PageFirstLine has to come first, as refusedPageFile knows a page it may replace by that line.
  return writePageFile(
      outPath,
      std::string(PageFirstLine) +
          "\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
          "content=\"width=device-width, initial-scale=1\"><title>MORUPO 家族の学習の記録"
          " / The family's learning record</title>" +
          Style +
          "</head><body><header><h1>MORUPO 家族の学習の記録 <span class=\"en\" lang=\"en\">The "
          "family's learning record</span></h1></header><main class=\"family\">" +
          cards + "</main></body></html>\n");
}

}  // namespace report
