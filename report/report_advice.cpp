#include "report/report_advice.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "record/facts.h"
#include "record/report_data.h"
#include "report/html.h"
#include "report/report_grids.h"
#include "report/report_periods.h"

namespace report {
using record::FactKey;
using record::GridOperation;
using record::Practice;
using record::ReportData;
using record::factsBetween;
using record::gridOperations;
using record::medianSeconds;

namespace {

struct StillHard {
  FactKey key;
  int answered = 0;  // of its latest answers, at most RecentAnswers
  int missed = 0;    // among them
  double median = 0;
  double share = 0;  // in the period
};

int resultOf(const FactKey& key) {
  const auto& [op, first, second] = key;
  switch (op) {
    case 0:
      return first + second;
    case 1:
      return first - second;
    case 2:
      return first * second;
    default:
      return second ? first / second : 0;
  }
}

// Each fact's latest answers, rights as true, the latest last.
std::map<FactKey, std::deque<bool>> latestAnswers(const ReportData& data) {
  std::map<FactKey, std::deque<bool>> latest;
  for (const Practice& p : data.practice) {
    auto& answers = latest[{p.op, p.first, p.second}];
    answers.push_back(p.right);
    if (answers.size() > RecentAnswers) answers.pop_front();
  }
  return latest;
}

// A fact of the period is still hard when its last answer was wrong, two of its latest were, or
// it is slow in the period; the most missed first, then the least often right, then the slowest.
std::vector<StillHard> stillHard(const ReportData& data, const Period& period) {
  const auto latest = latestAnswers(data);
  std::vector<StillHard> hard;
  for (const auto& [key, stats] : factsBetween(data, period.fromDay, period.toDay)) {
    const auto& answers = latest.at(key);
    const int missed = int(std::count(answers.begin(), answers.end(), false));
    const double median = medianSeconds(stats).value_or(0);
    const bool slow = stats.asked >= 2 && median > SlowSeconds;
    if (!answers.back() || missed >= 2 || slow) {
      hard.push_back({key, int(answers.size()), missed, median, double(stats.right) / stats.asked});
    }
  }
  std::sort(hard.begin(), hard.end(), [](const StillHard& a, const StillHard& b) {
    if (a.missed != b.missed) return a.missed > b.missed;
    if (a.share != b.share) return a.share < b.share;
    return a.median > b.median;
  });
  return hard;
}

// Of the facts still hard, the few most missed and, in a sentence of its own, the slowest of
// those answered right but slowly, so that neither kind hides the other.
std::vector<StillHard> adviced(const std::vector<StillHard>& hard) {
  std::vector<StillHard> shown;
  const StillHard* slowest = nullptr;
  for (const StillHard& h : hard) {
    if (h.missed > 0 && shown.size() < AdviceShown) shown.push_back(h);
    if (h.missed == 0 && (!slowest || h.median > slowest->median)) slowest = &h;
  }
  if (slowest) shown.push_back(*slowest);
  return shown;
}

std::string sentence(const StillHard& h) {
  const auto& [op, first, second] = h.key;
  const std::string fact = factWords(op, first, second) + " = " + std::to_string(resultOf(h.key));
  const std::string n = std::to_string(h.answered);
  const std::string missed = std::to_string(h.missed);
  std::string ja, en;
  if (h.missed > 0) {
    const std::string when = h.answered == 1
                                 ? "前回はまちがえました"
                                 : "最近" + n + "回のうち" + missed + "回まちがえました";
    ja = "「" + fact + "」：" + when + "。いっしょに声に出して言ってみましょう。";
    en = fact + ": " +
         (h.answered == 1 ? std::string("its last answer was wrong")
                          : "wrong " + (h.missed == 1 ? std::string("once") : missed + " times") +
                                " in its last " + n + " answers") +
         "; say it aloud together.";
  } else {
    ja = "「" + fact + "」：正解していますが、答えるのに" + oneDecimal(h.median) +
         "秒かかっています。何回か速く答えてみましょう。";
    en = fact + ": answered right, but it takes " + oneDecimal(h.median) +
         " s; a few quick rounds will help.";
  }
  return "<li>" + escapeHtml(ja) + "<br><span class=\"en\" lang=\"en\">" + escapeHtml(en) +
         "</span></li>";
}

std::string notYet(const GridOperation& o) {
  std::string name = o.nameEn;
  name[0] = char(name[0] - 'A' + 'a');  // the names begin with a capital letter
  return "<li>" +
         escapeHtml(std::string(o.nameJa) + "（" + o.sign + "）はまだ一度も答えていません。「" +
                    o.sign + "」を押してから「スタート」を押すと始められます。") +
         "<br><span class=\"en\" lang=\"en\">" +
         escapeHtml("No " + name + " answered yet: press " + o.symbol +
                    " and then スタート (Start) to begin.") +
         "</span></li>";
}

// How many more facts meet the rule than the list names, and the rule.
std::string moreFacts(int more) {
  const std::string n = std::to_string(more);
  return "<li id=\"more-facts\">" +
         escapeHtml("ほかに" + n +
                    "問が当てはまります（前回まちがえた、最近5回のうち2回以上まちがえた、または"
                    "答えるのに6秒より長くかかる問題）。") +
         "<br><span class=\"en\" lang=\"en\">" +
         escapeHtml(n + (more == 1 ? " more fact meets" : " more facts meet") +
                    " the rule (its last answer wrong, two or more of its last five wrong, or a "
                    "median time over six seconds).") +
         "</span></li>";
}

// Presses there were, but none of them practice: say why none counts.
std::string nonePractised(int presses) {
  const std::string n = std::to_string(presses);
  return "<li id=\"none-practised\">" +
         escapeHtml("入力は" + n +
                    "回ありましたが、どれも練習に数えていません。練習に数えるのは、計算のボタンと"
                    "「スタート」を押したあと、フレーズ中に表示された問題への答えだけです"
                    "（ペットが死んでいる間は除く）。") +
         "<br><span class=\"en\" lang=\"en\">" +
         escapeHtml(n +
                    " presses, none of them practice: only an answer to a problem shown during "
                    "a phrase, after an operation button and スタート (Start), counts (not "
                    "while the pet is dead).") +
         "</span></li>";
}

}  // namespace

std::string adviceHtml(const ReportData& data, const Period& period) {
  std::string out =
      "<section class=\"keep\"><h2>次に練習すること <span class=\"en\" lang=\"en\">What to "
      "practise "
      "next</span></h2><ul class=\"advice\">";
  std::string items;
  const std::vector<StillHard> hard = stillHard(data, period);
  const std::vector<StillHard> shown = adviced(hard);
  for (const StillHard& h : shown) items += sentence(h);
  if (hard.size() > shown.size()) items += moreFacts(int(hard.size() - shown.size()));
  if (data.answers == 0 && data.otherPresses > 0) items += nonePractised(data.otherPresses);
  unsigned answered = 0;
  for (const Practice& p : data.practice) answered |= 1u << p.op;
  for (std::size_t i = 0; i < gridOperations().size(); ++i) {
    if ((answered >> i & 1u) == 0) items += notYet(gridOperations()[i]);
  }
  if (items.empty())
    items =
        "<li>今はとくにありません。<span class=\"en\" lang=\"en\"> / Nothing stands out just "
        "now.</span></li>";
  return out + items + "</ul></section>";
}

}  // namespace report
