/*
 * Builds the daily bar charts and the section on the pet's life as strings of HTML with inline
 * SVG, keeping nothing between calls. The two daily charts share barChart, which finds the scale
 * from the tallest day shown and hands each recorded day to a drawing function together with that
 * scale. The life section runs the same list of marks through three views: a line through time,
 * weekly counts and a list. Days are whole day numbers, while marks carry milliseconds that the
 * Calendar turns into days. The list of marks must be found non-empty before the line is drawn,
 * since drawing starts from its first mark.
 */
#include "report/report_charts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "record/calendar.h"
#include "record/report_data.h"
#include "report/html.h"

namespace report {
using record::Calendar;
using record::DayStats;
using record::LifeMark;
using record::ReportData;
using record::isoDate;
using record::shortDate;

namespace {

// A day takes 24 pixels and its 18-pixel bar is centred there, which leaves 3 pixels free on
// either side.
constexpr int BarStep = 24;
constexpr int BarWidth = 18;
constexpr int AxisWidth = 40;
// The tallest bar reaches up to y = 130 - 104 = 26, and the largest value is written just above
// that, at y = 20.
constexpr int ChartHeight = 104;
constexpr int ChartBottom = 130;  // the largest value is written above the bars' top, from x = 0
constexpr int RightMargin = 24;  // room for the last date's label
// 40 + 30 * 24 = 760 pixels. The daily charts add RightMargin and come to 784.
constexpr int LifeWidth = AxisWidth + ChartDays * BarStep;
// Limits the written list alone; the line and the weekly counts use the whole of data.life.
constexpr std::size_t LifeListed = 40;

std::string num(double v) { return oneDecimal(v); }

// The tip is escaped here, so callers pass plain text. The fill is written as it stands and must
// already be a valid colour.
std::string rect(double x, double y, double w, double h, const char* fill, const std::string& tip) {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
         num(h) + "\" fill=\"" + fill + "\"><title>" + escapeHtml(tip) + "</title></rect>";
}

// Here y is the baseline of the text, not its top. The class decides, through the page's
// stylesheet, whether x is the start, the middle or the end of the text.
std::string text(double x, double y, const std::string& t, const char* cls) {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" class=\"" + cls + "\">" + escapeHtml(t) +
         "</text>";
}

// Leaves the svg element open for barChart to close. The id matters beyond this function: the
// stylesheet enlarges the labels on narrow screens by id.
std::string chartStart(const char* id) {
  const std::string w = std::to_string(AxisWidth + ChartDays * BarStep + RightMargin);
  return "<svg id=\"" + std::string(id) + "\" class=\"chart\" width=\"" + w + "\" height=\"150\" " +
         "viewBox=\"0 0 " + w + " 150\" xmlns=\"http://www.w3.org/2000/svg\">";
}

// The day axis under a chart: every fifth date and today, and the largest value above the top,
// written from the picture's left edge so that a number of any length is whole.
std::string axis(std::int64_t today, double top, const std::string& unit) {
  // A whole number is written without decimals: 12 gives "12", while 12.5 keeps its one decimal.
  const std::string topText = top == double(long(top)) ? std::to_string(long(top)) : num(top);
  std::string out = text(0, ChartBottom - ChartHeight - 6, topText + unit, "value");
  out += "<line x1=\"" + std::to_string(AxisWidth) + "\" y1=\"" +
         std::to_string(ChartBottom - ChartHeight) + "\" x2=\"" +
         std::to_string(AxisWidth + ChartDays * BarStep) + "\" y2=\"" +
         std::to_string(ChartBottom - ChartHeight) + "\" stroke=\"#ddd\"/>";
  out += "<line x1=\"" + std::to_string(AxisWidth) + "\" y1=\"" + std::to_string(ChartBottom) +
         "\" x2=\"" + std::to_string(AxisWidth + ChartDays * BarStep) + "\" y2=\"" +
         std::to_string(ChartBottom) + "\" stroke=\"#888\"/>";
  for (int i = 0; i < ChartDays; ++i) {
    // Counts back from today, so that today is labelled whatever ChartDays is. With 30 days the
    // labels fall on i = 4, 9, 14, 19, 24 and 29, the last being today.
    if ((ChartDays - 1 - i) % 5 != 0) continue;
    out += text(AxisWidth + i * BarStep + BarStep / 2.0, ChartBottom + 14,
                shortDate(today - (ChartDays - 1) + i), "day");
  }
  return out;
}

// Null for a day without a record. The pointer leads into data.days, so it holds only while that
// map is left unchanged.
const DayStats* dayAt(const ReportData& data, std::int64_t day) {
  const auto found = data.days.find(day);
  return found == data.days.end() ? nullptr : &found->second;
}

// One chart of bars, one per day; bar(i, day, scale) draws one day's bars.
std::string barChart(
    const ReportData& data, std::int64_t today, const char* id,
    const std::function<double(const DayStats&)>& height, const std::string& unit,
    const std::function<std::string(double, const DayStats&, double, std::int64_t)>& bars) {
  // Starting from 1 keeps the scale from dividing by zero when no day has a value. It also means
  // that a lone day of half a minute is drawn at half height rather than full.
  double top = 1;
  // Only the days drawn set the scale, so a busier day before them does not flatten the bars. Here
  // i = 0 is 29 days before today and i = 29 is today.
  for (int i = 0; i < ChartDays; ++i) {
    if (const DayStats* d = dayAt(data, today - (ChartDays - 1) + i))
      top = std::max(top, height(*d));
  }
  std::string out = chartStart(id) + axis(today, top, unit);
  for (int i = 0; i < ChartDays; ++i) {
    const std::int64_t day = today - (ChartDays - 1) + i;
    // A day without a record leaves an empty place; the days after it keep their positions because
    // x depends on i alone.
    if (const DayStats* d = dayAt(data, day)) {
      // The scale is in pixels per unit: with a top of 20 answers it is 104 / 20 = 5.2, so a day
      // of 10 answers is 52 pixels high. The first day's bar starts at x = 40 + 3 = 43.
      out += bars(AxisWidth + i * BarStep + (BarStep - BarWidth) / 2.0, *d, ChartHeight / top, day);
    }
  }
  return out + "</svg>";
}

// The bar of right answers is 6 pixels narrower and is drawn second, so it lies over the bar of
// answers and leaves that one visible at its sides. Both use one scale, taken from the answers, so
// right must not exceed answers if the bar is to stay inside the chart.
std::string answerBars(double x, const DayStats& d, double scale, std::int64_t day) {
  const std::string tip = isoDate(day) + ": " + std::to_string(d.answers) + " answers, " +
                          std::to_string(d.right) + " right";
  // In SVG y grows downwards, so a bar's top is the base line minus its height.
  return rect(x, ChartBottom - d.answers * scale, BarWidth, d.answers * scale, "#9ecae1", tip) +
         rect(x + 3, ChartBottom - d.right * scale, BarWidth - 6, d.right * scale, "#1a9850", tip);
}

// Serves both as the height that sets the scale and as the height drawn in minuteBars, so the two
// agree. 90000 ms gives 1.5.
double minutesOf(const DayStats& d) { return d.playedMs / 60000.0; }

std::string minuteBars(double x, const DayStats& d, double scale, std::int64_t day) {
  const double m = minutesOf(d);
  return rect(x, ChartBottom - m * scale, BarWidth, m * scale, "#f4a259",
              isoDate(day) + ": " + num(m) + " min");
}

struct MarkLook {
  const char* ja;
  const char* en;
  const char* colour;
};
// Indexed by the number of LifeMark::Kind in lookOf, without a range check: a new kind needs its
// entry here, at the same position as in the enum.
constexpr std::array<MarkLook, 4> MarkLooks{{
    {"記録のはじまり", "record begins", "#999999"},
    {"たまごから生まれた", "hatched from the egg", "#f2c12e"},
    {"死んだ", "died", "#333333"},
    {"レベル", "reached level", "#3b7dd8"},
}};

const MarkLook& lookOf(const LifeMark& m) { return MarkLooks[static_cast<std::size_t>(m.kind)]; }

// "死んだ（レベル2、3歳）" and "died (level 2, age 3)", "レベル4になった" and "reached level 4".
struct MarkWords {
  std::string ja, en;
};
MarkWords markWords(const LifeMark& m) {
  const MarkLook& look = lookOf(m);
  const std::string level = std::to_string(m.level);
  // A level mark puts its number inside the phrase and leaves out the age; the other kinds add
  // level and age in brackets. The inner brackets in look.en + (" " + level) make a std::string
  // first, since two plain C strings cannot be added.
  if (m.kind == LifeMark::Kind::Level)
    return {"レベル" + level + "になった", look.en + (" " + level)};
  const std::string age = std::to_string(m.age);
  return {std::string(look.ja) + "（レベル" + level + "、" + age + "歳）",
          std::string(look.en) + " (level " + level + ", age " + age + ")"};
}

std::string lifeSvg(const ReportData& data, const Calendar& calendar, std::int64_t nowMs) {
  // The line runs from the first mark to now, or to the last mark where the clock was set back.
  const std::int64_t from = data.life.front().atMs;
  std::int64_t to = std::max(nowMs, from);
  for (const LifeMark& m : data.life) to = std::max(to, m.atMs);
  // At least 1 ms, so that a single mark made at this very moment does not divide by zero below.
  const double span = std::max(double(to) - double(from), 1.0);
  // Leaves 12 pixels at either end, enough for the largest circle's radius of 7: 760 - 24 = 736
  // pixels for the whole span.
  const double usable = LifeWidth - 2.0 * 12;
  std::string out = "<svg id=\"life\" class=\"chart\" width=\"" + std::to_string(LifeWidth) +
                    "\" height=\"70\" viewBox=\"0 0 " + std::to_string(LifeWidth) +
                    " 70\" xmlns=\"http://www.w3.org/2000/svg\">"
                    "<line x1=\"12\" y1=\"35\" x2=\"" +
                    num(12 + usable) + "\" y2=\"35\" stroke=\"#888\" stroke-width=\"2\"/>";
  for (const LifeMark& m : data.life) {
    // A mark dated before the first one, as after a clock set back, would fall left of the line
    // and is held at its start. A mark halfway through the span lands at 12 + 368 = 380.
    const double x =
        12 + usable * double(std::clamp<std::int64_t>(m.atMs - from, 0, to - from)) / span;
    const bool level = m.kind == LifeMark::Kind::Level;
    out += "<circle cx=\"" + num(x) + "\" cy=\"35\" r=\"" + (level ? "4" : "7") + "\" fill=\"" +
           lookOf(m).colour + "\"><title>" +
           escapeHtml(isoDate(calendar.dayOf(m.atMs)) + " " + markWords(m).ja + " / " +
                      markWords(m).en) +
           "</title></circle>";
  }
  out += text(12, 64, isoDate(calendar.dayOf(from)), "start");
  out += text(12 + usable, 64, isoDate(calendar.dayOf(to)), "end");
  return out + "</svg>";
}

std::string lifeList(const ReportData& data, const Calendar& calendar) {
  std::string out = "<ul class=\"life\">";
  const std::size_t first = data.life.size() > LifeListed ? data.life.size() - LifeListed : 0;
  // Newest first. The test compares i before lowering it, so the unsigned index cannot wrap when
  // first is 0. With 50 marks first is 10, and the loop visits 49 down to 10.
  for (std::size_t i = data.life.size(); i-- > first;) {
    const LifeMark& m = data.life[i];
    out += "<li><span class=\"dot\" style=\"background:" + std::string(lookOf(m).colour) +
           "\"></span>" + escapeHtml(isoDate(calendar.dayOf(m.atMs)) + " " + markWords(m).ja) +
           "<span class=\"en\" lang=\"en\"> / " + escapeHtml(markWords(m).en) + "</span></li>";
  }
  return out + "</ul>";
}

// Deaths and hatchings of the whole record and of each of the last weeks that had any, the
// newest first, each week the 7 days that end a multiple of 7 days before today.
std::string lifeWeeks(const ReportData& data, const Calendar& calendar, std::int64_t today) {
  constexpr int Weeks = 12;
  std::array<std::array<int, 2>, Weeks> weeks{};  // [weeks ago][died, hatched]
  std::array<int, 2> all{};
  for (const LifeMark& m : data.life) {
    if (m.kind != LifeMark::Kind::Died && m.kind != LifeMark::Kind::Born) continue;
    // The index 0 for died and 1 for hatched is what counts() relies on when it puts the numbers
    // into words.
    const std::size_t which = m.kind == LifeMark::Kind::Died ? 0 : 1;
    // The total takes in marks of whatever date, also those too old or too far ahead for a week
    // below.
    ++all[which];
    // 0 to 6 days ago is week 0 and 7 to 13 is week 1; 84 days ago gives 12 and falls outside the
    // array.
    const std::int64_t ago = (today - calendar.dayOf(m.atMs)) / 7;
    // The day is compared too, because integer division rounds towards zero: a mark dated three
    // days ahead would otherwise count in week 0, and one ten days ahead would give a negative
    // index.
    if (today >= calendar.dayOf(m.atMs) && ago < Weeks) ++weeks[std::size_t(ago)][which];
  }
  const auto counts = [](const std::array<int, 2>& c) {
    const std::string died = std::to_string(c[0]), hatched = std::to_string(c[1]);
    return std::pair{"死んだ " + died + "回・たまごから生まれた " + hatched + "回",
                     "died " + died + ", hatched " + hatched};
  };
  const auto item = [&](const std::string& ja, const std::string& en, const std::array<int, 2>& c) {
    return "<li>" + escapeHtml(ja + "：" + counts(c).first) + "<span class=\"en\" lang=\"en\"> / " +
           escapeHtml(en + ": " + counts(c).second) + "</span></li>";
  };
  std::string out =
      "<ul class=\"lifeweeks\" id=\"life-weeks\">" + item("記録全体", "the whole record", all);
  for (int ago = 0; ago < Weeks; ++ago) {
    const auto& c = weeks[std::size_t(ago)];
    if (c[0] + c[1] == 0) continue;
    // Week 0 runs from six days ago to today, week 1 from 13 to 7 days ago, matching the division
    // by 7 above.
    const std::string days = shortDate(today - 7 * ago - 6) + "〜" + shortDate(today - 7 * ago);
    const std::string daysEn = shortDate(today - 7 * ago - 6) + "–" + shortDate(today - 7 * ago);
    out += item(days, daysEn, c);
  }
  return out + "</ul>";
}

}  // namespace

std::string dailyChartsHtml(const ReportData& data, std::int64_t today) {
  // The heading's 30 days and the key's two colours are written out here, so they must change
  // together with ChartDays and the fills in answerBars.
  std::string out =
      "<section class=\"keep\"><h2>毎日の答え <span class=\"en\" lang=\"en\">Answers per day, last "
      "30 "
      "days</span></h2>"
      "<p class=\"key\"><span class=\"dot\" style=\"background:#9ecae1\"></span>答え<span "
      "class=\"en\" "
      "lang=\"en\"> / answers</span> <span class=\"dot\" style=\"background:#1a9850\"></span>"
      "正解<span class=\"en\" lang=\"en\"> / right</span></p>";
  out += barChart(
      data, today, "answers-per-day", [](const DayStats& d) { return double(d.answers); }, "",
      answerBars);
  out +=
      "</section><section class=\"keep\"><h2>遊んだ時間 <span class=\"en\" lang=\"en\">Minutes "
      "played per "
      "day</span></h2>";
  out += barChart(data, today, "minutes-per-day", minutesOf, " min", minuteBars);
  return out +
         "<p class=\"note\">2分をこえる休みは数えません<span class=\"en\" lang=\"en\"> / pauses "
         "over two minutes are not counted.</span></p></section>";
}

std::string lifeLineHtml(const ReportData& data, const Calendar& calendar, std::int64_t nowMs) {
  std::string out =
      "<section class=\"keep\"><h2>ペットの一生 <span class=\"en\" lang=\"en\">The pet's "
      "life</span></h2>";
  // Returns before lifeSvg, which reads the first mark and so needs at least one.
  if (data.life.empty())
    return out +
           "<p>まだ記録がありません<span class=\"en\" lang=\"en\"> / Nothing recorded "
           "yet.</span></p></section>";
  return out + lifeSvg(data, calendar, nowMs) + lifeWeeks(data, calendar, calendar.dayOf(nowMs)) +
         lifeList(data, calendar) + "</section>";
}

}  // namespace report
