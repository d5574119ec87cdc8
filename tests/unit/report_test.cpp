// The report of the learning record: the numbers a person works out by hand from a small fixed
// record, a page that fetches nothing, and the time a year of play takes.
#include "report/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/report_data.h"
#include "record/sqlite_record.h"
#include "report/html.h"
#include "support/fixed_record.h"
#include "support/played_record.h"
#include "support/record_clock.h"
#include "support/temp_folder.h"
#include "support/year_record.h"

namespace {

using testing_support::readFile;

constexpr std::int64_t Base = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC
constexpr std::int64_t Later = Base + 3 * 3'600'000;

struct Report {
  testing_support::TempFolder folder;
  std::string record = folder.file("morupo-record.sqlite");
  std::string page;
  std::string why;

  void make(std::int64_t nowMs = Later) {
    why = report::writeReport(record, folder.file("report.html"), {nowMs, true});
    page = readFile(folder.file("report.html"));
  }
};

// The part of the page between two markers.
std::string between(const std::string& page, const std::string& from, const std::string& to) {
  const auto a = page.find(from);
  if (a == std::string::npos) return "";
  return page.substr(a, page.find(to, a) - a);
}

// Empty when the parts stand in the text in this order; otherwise the first that does not.
std::string missingInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const auto& part : parts) {
    const auto found = text.find(part, at);
    if (found == std::string::npos) return part + " after " + std::to_string(at) + " in " + text;
    at = found;
  }
  return "";
}

TEST(Report, HoldsTheNumbersWorkedOutByHand) {
  Report r;
  testing_support::writeFixedRecord(r.record, Base);
  r.make();
  ASSERT_EQ(r.why, "");
  // Each cell's own numbers.
  for (const char* cell :
       {"7 × 8: 4 of 9 right, median 6.1 s", "3 × 4: 3 of 3 right, median 2.0 s",
        "9 − 4: 1 of 4 right, median 4.5 s", "9 × 9: まだ出ていない / never asked"}) {
    EXPECT_NE(r.page.find(cell), std::string::npos) << cell;
  }
  // Two answers before any operation are no practice: they are counted apart, in no grid.
  // 4 + 3 + 0 + 1 + 1 = 9 right of 20, 45 %.
  EXPECT_NE(r.page.find("答え 20、正解 9（45%）"), std::string::npos);
  EXPECT_NE(r.page.find("20 answers, 9 right (45%)"), std::string::npos);
  EXPECT_NE(r.page.find("other presses: 2"), std::string::npos);
  EXPECT_NE(r.page.find("2024-05-14: 20 answers, 9 right"), std::string::npos);
  // 101.8 s of answering, 22 half-second gaps after the answers, two minutes to the egg.
  EXPECT_NE(r.page.find("2024-05-14: 3.9 min"), std::string::npos);
}

TEST(Report, ListsTheHardestFactsHardestFirst) {
  Report r;
  testing_support::writeFixedRecord(r.record, Base);
  r.make();
  const std::string list = between(r.page, "<ol class=\"hardest\">", "</ol>");
  const std::vector<std::string> inOrder{"6 × 7: 0 of 2 right, 5.0 s", "9 − 4: 1 of 4 right, 4.5 s",
                                         "7 × 8: 4 of 9 right, 6.1 s",
                                         "56 ÷ 8: 1 of 2 right, 3.5 s"};
  EXPECT_EQ(missingInOrder(list, inOrder), "");
  EXPECT_NE(list.find("7 × 8：9回中4回正解です（答えるまで6.1秒）。"), std::string::npos);
  EXPECT_EQ(list.find("3 × 4"), std::string::npos);  // never missed
}

TEST(Report, ShowsThePetsLife) {
  Report r;
  testing_support::writeFixedRecord(r.record, Base);
  r.make();
  const std::string life = between(r.page, "<ul class=\"life\">", "</ul>");
  const std::string en = "<span class=\"en\" lang=\"en\"> / ";
  for (const std::string& mark :
       {"記録のはじまり（レベル1、3歳）" + en + "record begins (level 1, age 3)",
        "レベル2になった" + en + "reached level 2",
        "死んだ（レベル2、3歳）" + en + "died (level 2, age 3)",
        "たまごから生まれた（レベル1、0歳）" + en + "hatched from the egg (level 1, age 0)"}) {
    EXPECT_NE(life.find(mark), std::string::npos) << mark << " in " << life;
  }
}

// Whatever the file holds goes onto the page only as known signs and numbers.
TEST(Report, FetchesNothingAndRunsNoScript) {
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(r.record, c.clock());
    rec.answered({"<script src=\"http://example.org/x.js\"></script>", 1, 2, 3, "<b>", true, true,
                  true, 1, 1});
    rec.answered({"×", 2, 3, 6, "6", true, true, true, 1, 1});
  }
  r.make();
  ASSERT_EQ(r.why, "");
  EXPECT_EQ(r.page.find("<script"), std::string::npos);
  EXPECT_EQ(r.page.find("src="), std::string::npos);
  EXPECT_EQ(r.page.find("href="), std::string::npos);
  EXPECT_EQ(r.page.find("<b>"), std::string::npos);
  EXPECT_NE(r.page.find("2 × 3: 1 of 1 right"), std::string::npos);
}

TEST(Report, OfNoRecordSaysSo) {
  Report r;
  r.make();
  ASSERT_EQ(r.why, "");
  EXPECT_NE(r.page.find("0 answers, 0 right"), std::string::npos);
  EXPECT_NE(r.page.find("Nothing recorded yet"), std::string::npos);
}

// The four sittings of support/played_record.h, reported at noon of 2024-05-14 (UTC).
constexpr std::int64_t Noon = 1'715'688'000'000;

struct Played : Report {
  Played() {
    testing_support::writePlayedRecord(record, Noon);
    make(Noon);
  }
  bool has(const std::string& part, const std::string& from = "", const std::string& to = "") {
    const std::string where = from.empty() ? page : between(page, from, to);
    return where.find(part) != std::string::npos;
  }
};

// Practice is typed to a problem on view, in a phrase, while the pet lives: 20 + 26 + 6 + 2
// answers, 14 + 21 + 6 + 0 right, 41 of 54 = 75.9 %; the empty box, the press with nothing on
// view, the one after the phrase, the one without an operation and the one while dead are not.
TEST(ReportOfPlays, CountsPracticeApartFromOtherPresses) {
  Played r;
  ASSERT_EQ(r.why, "");
  EXPECT_TRUE(r.has("答え 54、正解 41（76%）", "<header>", "</header>"));
  EXPECT_TRUE(r.has("54 answers, 41 right (76%)", "<header>", "</header>"));
  EXPECT_TRUE(r.has("練習に数えない入力 5回（計算をえらぶ前・フレーズのあと など）", "<header>",
                    "</header>"));
  EXPECT_TRUE(r.has("other presses: 5 (", "<header>", "</header>"));
  // 4 + 5 was only pressed, never practised; 6 × 7 was answered right only by a dead pet.
  EXPECT_TRUE(r.has("4 + 5: まだ出ていない / never asked"));
  EXPECT_TRUE(r.has("6 × 7: 0 of 2 right, median 7.0 s"));
}

// The last 7 days hold 26 + 6 + 2 = 34 practice answers, enough (30), so the grids and the
// hardest facts are of them, and the 7 days before hold the first sitting.
TEST(ReportOfPlays, ShowsTheLastSevenDaysBesideTheSevenBefore) {
  Played r;
  EXPECT_TRUE(r.has("grids and hardest facts: the last 7 days", "<header>", "</header>"));
  // Of the last 7 days: 7 × 8 RRRRWRRRRW at 4 s, 3 × 4 ten right at 1.5 s, 9 − 4 RWRWRW at 3 s,
  // 2 + 3 six right at 1 s.
  for (const char* cell :
       {"7 × 8: 8 of 10 right, median 4.0 s", "3 × 4: 10 of 10 right, median 1.5 s",
        "9 − 4: 3 of 6 right, median 3.0 s", "2 + 3: 6 of 6 right, median 1.0 s"}) {
    EXPECT_TRUE(r.has(cell)) << cell;
  }
  // Multiplication: 8 + 10 + 0 right of 22 = 81.8 %; the week before 4 + 10 of 20 = 70 %.
  EXPECT_TRUE(r.has("Multiplication: the last 7 days 82% (22), the 7 days before 70% (20)",
                    "id=\"compare-mul\"", "</li>"));
  EXPECT_TRUE(r.has("かけ算：この7日間 82%（22問）、その前の7日間 70%（20問）",
                    "id=\"compare-mul\"", "</li>"));
  // An empty period is left out, and so is a week of no answers: 0問, not "-".
  EXPECT_TRUE(r.has("Subtraction: the last 7 days 50% (6)</span>"));
  EXPECT_TRUE(r.has("わり算：この7日間 0問 <span", "id=\"compare-div\"", "</li>"));
  EXPECT_FALSE(r.has("- (0)"));
  EXPECT_FALSE(r.has("-（0問）"));
  // Ranked by (right + 1) / (asked + 2): 6 × 7 1/4, 9 − 4 4/8, 7 × 8 9/12; never missed: none.
  const std::string list = between(r.page, "<ol class=\"hardest\">", "</ol>");
  const std::vector<std::string> inOrder{"6 × 7: 0 of 2 right, 7.0 s; the 7 days before: not asked",
                                         "9 − 4: 3 of 6 right, 3.0 s; the 7 days before: not asked",
                                         "7 × 8: 8 of 10 right, 4.0 s; the 7 days before: 4 of 10"};
  EXPECT_EQ(missingInOrder(list, inOrder), "");
  EXPECT_EQ(list.find("3 × 4"), std::string::npos);
  EXPECT_NE(
      list.find(
          "7 × 8：10回中8回正解です（答えるまで4.0秒）。その前の7日間は10回中4回正解でした。"),
      std::string::npos);
  EXPECT_NE(
      list.find("6 × 7：2回中0回正解です（答えるまで7.0秒）。その前の7日間は出題なしでした。"),
      std::string::npos);
}

// The page opens with this week against the week before: 5/13 and 5/14, 85 + 60 s, 26 + 6 + 2
// answers, 21 + 6 + 0 right (79%); 5/6, 70 s, 20 answers, 14 right. Then what to practise,
// whether it gets better, the grids with their legend above them, and the rest.
TEST(ReportOfPlays, OpensWithThisWeekThenWhatToDo) {
  Played r;
  EXPECT_TRUE(r.has("この7日間（5/8〜5/14）：2日・2分・34問・正答79%", "<header>", "</header>"));
  EXPECT_TRUE(r.has("その前の7日間：1日・1分・20問・正答70%", "<header>", "</header>"));
  EXPECT_TRUE(r.has("the last 7 days (5/8–5/14): 2 days, 2 min, 34 answers, 79% right", "<header>",
                    "</header>"));
  EXPECT_TRUE(
      r.has("the 7 days before: 1 day, 1 min, 20 answers, 70% right", "<header>", "</header>"));
  const std::vector<std::string> parts{"<p class=\"week\">",         "<p class=\"fluent\"",
                                       "次に練習すること",           "上達",
                                       "<p class=\"legend\">",       "<svg id=\"grid-add\"",
                                       "<ol class=\"hardest\">",     "<svg id=\"answers-per-day\"",
                                       "<table class=\"sittings\">", "<ul class=\"life\">"};
  EXPECT_EQ(missingInOrder(r.page, parts), "");
}

// A screen reader reads each English span with an English voice: every one says it is English.
TEST(ReportOfPlays, MarksEveryEnglishSpanAsEnglish) {
  Played r;
  ASSERT_NE(r.page.find("<span class=\"en\" lang=\"en\">"), std::string::npos);
  EXPECT_EQ(r.page.find("class=\"en\">"), std::string::npos);
}

// Week 0 is 5/8 to 5/14: × 18 of 22 right, times 10 × 4.0, 10 × 1.5, 2 × 7.0 s, median the mean
// of the 11th and 12th, 4.0 s. Week 1, from 5/1: 14 of 20, 10 × 5.0 and 10 × 2.0 s: 3.5 s.
TEST(ReportOfPlays, ChartsEachOperationWeekByWeek) {
  Played r;
  const std::string from = "<svg id=\"weeks-mul\"";
  EXPECT_TRUE(r.has("2024-05-08: 18 of 22 right", from, "</svg>"));
  EXPECT_TRUE(r.has("2024-05-01: 14 of 20 right", from, "</svg>"));
  for (const char* label : {">82%<", ">70%<", ">4.0 s<", ">3.5 s<", ">5/8<", ">5/1<", ">2/21<"}) {
    EXPECT_TRUE(r.has(label, from, "</svg>")) << label;
  }
  EXPECT_FALSE(r.has("right</title>", "<svg id=\"weeks-div\"", "</svg>")) << "a bar of no answers";
}

// Still hard now: 9 − 4's last 5 answers WRWRW, 3 wrong; 6 × 7's two, both wrong; 7 × 8's last 5
// RRRRW, the last wrong. 3 × 4 and 2 + 3 are right and quick. Division was never answered.
TEST(ReportOfPlays, SaysWhatToPractiseNext) {
  Played r;
  const std::string advice = between(r.page, "<ul class=\"advice\">", "</ul>");
  const std::vector<std::string> inOrder{
      "「9 − 4 = 5」：最近5回のうち3回まちがえました",
      "9 − 4 = 5: wrong 3 times in its last 5 answers",
      "6 × 7 = 42: wrong 2 times in its last 2 answers",
      "7 × 8 = 56: wrong once in its last 5 answers",
      "わり算（÷）はまだ一度も答えていません。「÷」を押してから「スタート」を押すと始められます。",
      "No division answered yet: press ÷ and then スタート (Start) to begin."};
  EXPECT_EQ(missingInOrder(advice, inOrder), "");
  EXPECT_EQ(advice.find("3 × 4"), std::string::npos);
  EXPECT_EQ(advice.find("No addition"), std::string::npos);
}

// Each sitting, newest first: date, start, end, minutes (gaps of two minutes at most), phrases,
// operations, practice answers, right, the level before and after.
TEST(ReportOfPlays, ListsEverySitting) {
  Played r;
  const std::string table = between(r.page, "<tbody>", "</tbody>");
  const std::vector<std::string> rows{
      "<td>2024-05-14</td><td>09:00</td><td>09:01</td><td>1.0</td><td>1</td><td>×</td><td>2</td>"
      "<td>0 (0%)</td><td>3 → 1</td>",
      "<td>2024-05-13</td><td>16:30</td><td>16:30</td><td>0.2</td><td>1</td><td>+</td><td>6</td>"
      "<td>6 (100%)</td><td>3 → 3</td>",
      "<td>2024-05-13</td><td>16:00</td><td>16:01</td><td>1.2</td><td>1</td><td>− ×</td>"
      "<td>26</td><td>21 (81%)</td><td>2 → 3</td>",
      "<td>2024-05-06</td><td>10:00</td><td>10:01</td><td>1.2</td><td>1</td><td>×</td><td>20</td>"
      "<td>14 (70%)</td><td>2 → 2</td>"};
  EXPECT_EQ(missingInOrder(table, rows), "");
}

// Per day, practice only: 5/6 20 and 14, 5/13 26 + 6 and 21 + 6; minutes 70 s, 73 + 12 s, 60 s.
TEST(ReportOfPlays, CountsEachDay) {
  Played r;
  for (const char* bar : {"2024-05-06: 20 answers, 14 right", "2024-05-13: 32 answers, 27 right",
                          "2024-05-14: 2 answers, 0 right", "2024-05-06: 1.2 min",
                          "2024-05-13: 1.4 min", "2024-05-14: 1.0 min"}) {
    EXPECT_TRUE(r.has(bar)) << bar;
  }
  EXPECT_TRUE(r.has(">1.4 min<", "<svg id=\"minutes-per-day\"", "</svg>"));
  EXPECT_TRUE(r.has("死んだ（レベル3、7歳）<span class=\"en\" lang=\"en\"> / died (level 3, age 7)",
                    "<ul class=\"life\">", "</ul>"));
}

// A fact missed often three weeks ago and not asked since is no longer hard once the last 7 days
// hold enough practice; with too little practice lately the page looks further back.
TEST(Report, RanksTheHardestFactsOfThePeriodItShows) {
  for (const int recent : {29, 28}) {  // and one wrong answer of 3 + 3
    Report r;
    {
      testing_support::RecordClock c;
      c.base = Later - 21 * record::DayMs;
      record::SqliteRecord rec(r.record, c.clock());
      for (int i = 0; i < 8; ++i) rec.answered({"×", 7, 8, 56, "54", false, true, true, 1, 1});
      c.now = 21 * record::DayMs - 3'600'000;
      for (int i = 0; i < recent; ++i) rec.answered({"＋", 2, 2, 4, "4", true, true, true, 1, 1});
      rec.answered({"＋", 3, 3, 6, "5", false, true, true, 1, 1});
    }
    r.make();
    const std::string list = between(r.page, "<ol class=\"hardest\">", "</ol>");
    const bool week = recent == 29;
    EXPECT_EQ(list.find("7 × 8") == std::string::npos, week) << recent << ": " << list;
    EXPECT_NE(list.find("3 + 3: 0 of 1 right"), std::string::npos) << list;
    // Its one answer, wrong, is its last.
    const std::string advice = between(r.page, "<ul class=\"advice\">", "</ul>");
    EXPECT_NE(advice.find("「3 + 3 = 6」：前回はまちがえました。"), std::string::npos) << advice;
    EXPECT_NE(advice.find("3 + 3 = 6: its last answer was wrong;"), std::string::npos) << advice;
    EXPECT_EQ(r.page.find("grids and hardest facts: the last 7 days") != std::string::npos, week);
    EXPECT_EQ(r.page.find("grids and hardest facts: the last 30 days") != std::string::npos, !week);
  }
}

// Presses before any phrase are no practice: the page says why none counted, and gives no share.
TEST(Report, SaysWhyNoPressWasPractice) {
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(r.record, c.clock());
    rec.answered({"×", 2, 3, 6, "6", true, false, true, 1, 1});
    rec.answered({"", 0, 0, 0, "5", false, false, false, 1, 1});
  }
  r.make();
  ASSERT_EQ(r.why, "");
  EXPECT_NE(r.page.find("入力は2回ありましたが、どれも練習に数えていません。"), std::string::npos);
  EXPECT_NE(r.page.find("2 presses, none of them practice"), std::string::npos);
  EXPECT_NE(r.page.find("記録全体：答え 0、正解 0（–）"), std::string::npos);
  EXPECT_EQ(r.page.find("（0%）"), std::string::npos);
}

// A change of share drawn from few answers says so: 5 answers of multiplication this week against
// 8 the week before; addition's 30 answers have no week before to hold against.
TEST(Report, SaysAChangeOfFewAnswersIsARoughGuide) {
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Later - 10 * record::DayMs;
    record::SqliteRecord rec(r.record, c.clock());
    for (int i = 0; i < 8; ++i) rec.answered({"×", 7, 8, 56, "56", i < 7, true, true, 1, 1});
    c.now = 10 * record::DayMs - 3'600'000;
    for (int i = 0; i < 5; ++i) rec.answered({"×", 7, 8, 56, "56", i < 4, true, true, 1, 1});
    for (int i = 0; i < 30; ++i) rec.answered({"＋", 2, 2, 4, "4", true, true, true, 1, 1});
  }
  r.make();
  const std::string mul = between(r.page, "id=\"compare-mul\"", "</li>");
  EXPECT_NE(
      mul.find(
          "かけ算：この7日間 80%（5問）、その前の7日間 88%（8問）。答えが少ないので、目安です"),
      std::string::npos)
      << mul;
  EXPECT_NE(mul.find("(8); few answers, so only a rough guide"), std::string::npos) << mul;
  const std::string add = between(r.page, "id=\"compare-add\"", "</li>");
  EXPECT_EQ(add.find("目安"), std::string::npos) << add;
}

// A figure of one decimal rounds a half up, as the parent counting by hand does: the median of
// 3100 and 3200 ms is 3150 ms, 3.2 s.
TEST(Report, RoundsAHalfUp) {
  const std::pair<double, const char*> cases[] = {{3.15, "3.2"},      {0.05, "0.1"},  {2.25, "2.3"},
                                                  {6.1, "6.1"},       {2.449, "2.4"}, {0.0, "0.0"},
                                                  {1234.55, "1234.6"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(report::oneDecimal(value), text) << value;
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(r.record, c.clock());
    for (const int ms : {3100, 3200}) {
      rec.problemShown();
      c.advance(ms);
      rec.answered({"×", 9, 3, 27, "24", false, true, true, 1, 1});
    }
  }
  r.make();
  EXPECT_NE(r.page.find("9 × 3: 0 of 2 right, median 3.2 s"), std::string::npos);
}

// Four facts missed and two right but slow: the three most missed are named, then the slowest
// right one in its own sentence, and the two left over are counted.
TEST(Report, AdvisesASlowFactBesideTheMissedOnes) {
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(r.record, c.clock());
    const auto answer = [&](int first, int second, bool right, int ms) {
      rec.problemShown();
      c.advance(ms);
      rec.answered({"×", first, second, first * second, "1", right, true, true, 1, 1});
    };
    for (int second : {2, 3, 4}) {
      answer(2, second, false, 1000);
      answer(2, second, false, 1000);
    }
    answer(2, 5, false, 1000);
    for (int ms : {7000, 7000}) answer(3, 3, true, ms);
    for (int ms : {8000, 8000}) answer(3, 4, true, ms);
  }
  r.make();
  const std::string advice = between(r.page, "<ul class=\"advice\">", "</ul>");
  const std::vector<std::string> inOrder{
      "「2 × 2 = 4」：最近2回のうち2回まちがえました",
      "「2 × 3 = 6」",
      "「2 × 4 = 8」",
      "「3 × 4 = 12」：正解していますが、答えるのに8.0秒かかっています。",
      "3 × 4 = 12: answered right, but it takes 8.0 s",
      "ほかに2問が当てはまります（前回まちがえた、最近5回のうち2回以上まちがえた、または答えるのに6"
      "秒"
      "より長くかかる問題）。",
      "2 more facts meet the rule"};
  EXPECT_EQ(missingInOrder(advice, inOrder), "");
  EXPECT_EQ(advice.find("2 × 5"), std::string::npos);
  EXPECT_EQ(advice.find("3 × 3"), std::string::npos);
}

// Six slips on facts answered once, and 9 × 3 right once in three: 9 × 3 heads the hardest
// facts, the slips fill the places left.
TEST(Report, RanksTheHardestFactsByTheirEvidence) {
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base;
    record::SqliteRecord rec(r.record, c.clock());
    for (int second = 1; second <= 6; ++second) {
      rec.answered({"＋", 3, second, 3 + second, "0", false, true, true, 1, 1});
    }
    for (const bool right : {false, true, false}) {
      rec.answered({"×", 9, 3, 27, "27", right, true, true, 1, 1});
    }
  }
  r.make();
  const std::string list = between(r.page, "<ol class=\"hardest\">", "</ol>");
  EXPECT_EQ(missingInOrder(list, {"9 × 3: 1 of 3 right", "3 + 1: 0 of 1 right"}), "");
  EXPECT_EQ(list.find("3 + 5"), std::string::npos) << list;
}

// Two deaths in one sitting of 2024-05-14, the second saved dead and dying again at the next
// start, and one nine days before: the sittings show their deaths (a level "1 → 1" hides them), and
// the pet's life counts them week by week.
TEST(Report, CountsThePetsDeathsBySittingAndByWeek) {
  using Event = core::LearningRecord::Event;
  Report r;
  {
    testing_support::RecordClock c;
    c.base = Base - 9 * record::DayMs;
    record::SqliteRecord rec(r.record, c.clock());
    rec.happened(Event::Start, 3, 1);
    rec.happened(Event::Death, 3, 1);
    c.advance(60'000);
    rec.happened(Event::Rebirth, 0, 1);
    c.now = 9 * record::DayMs;
    for (const Event e : {Event::Death, Event::Rebirth, Event::Death}) {
      rec.happened(e, 1, 1);
      c.advance(60'000);
    }
    rec.happened(Event::Death, 1, 1);  // the same death, at the next start
  }
  r.make();
  const std::string table = between(r.page, "<tbody>", "</tbody>");
  EXPECT_EQ(missingInOrder(table, {"<td>2024-05-14</td>", "<td>1 → 1</td><td>2</td></tr>",
                                   "<td>2024-05-05</td>", "<td>1 → 1</td><td>1</td></tr>"}),
            "");
  const std::string weeks = between(r.page, "<ul class=\"lifeweeks\"", "</ul>");
  const std::vector<std::string> inOrder{
      "記録全体：死んだ 3回・たまごから生まれた 2回", "the whole record: died 3, hatched 2",
      "5/8〜5/14：死んだ 2回・たまごから生まれた 1回", "5/8–5/14: died 2, hatched 1",
      "5/1〜5/7：死んだ 1回・たまごから生まれた 1回"};
  EXPECT_EQ(missingInOrder(weeks, inOrder), "");
}

// How long it takes is the bench's to say (scripts/bench: under half a second).
TEST(Report, OfAYearOfDailyPlayCountsEveryAnswer) {
  Report r;
  const int answers = testing_support::writeYearRecord(r.record, Later);
  ASSERT_GT(answers, 190'000);
  r.make();
  ASSERT_EQ(r.why, "");
  // Every answer of the year is practice, typed to a problem on view in a phrase.
  EXPECT_NE(r.page.find(std::to_string(answers) + " answers"), std::string::npos);
}

}  // namespace
