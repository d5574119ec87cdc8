// Names on the class, family and child pages are isolated, and no bidirectional control of a name
// reaches the page: "Bob" + U+202E + " 001 :srewsna" must not read "Bob answers: 100".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "record/calendar.h"
#include "record/report_data.h"
#include "report/class_data.h"
#include "report/class_page.h"
#include "report/family_report.h"
#include "report/report_page.h"
#include "support/temp_folder.h"

namespace {

// Every bidirectional control a name may hold, in UTF-8.
const char* const Controls[] = {"\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
                                "\u202E", "\u2066", "\u2067", "\u2068", "\u2069", "\u061C"};

struct NameCase {
  const char* what;
  std::string name;
  const char* shown;  // how the page must show it, inside a <bdi>
};

const NameCase Names[] = {
    {"an override", "Bob\u202E 001 :srewsna", "Bob 001 :srewsna"},
    {"an embedding left open", "\u202BAli9", "Ali9"},
    {"an isolate left open", "Eve9\u2067", "Eve9"},
    {"marks", "\u200FMia9\u200E\u061C", "Mia9"},
    {"every control",
     std::string("Zo") + "\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069" + "e",
     "Zoe"},
    {"Hebrew, with HTML's characters", "\u05D3\u05E0\u05D4 <b>",
     "\u05D3\u05E0\u05D4 &lt;b&gt;"},
};

// Whether the text stands in the page's body, each time, inside a <bdi> (a link in it may hold the
// text); the title holds no element.
bool isolatedIn(const std::string& page, const std::string& name) {
  const std::string text = ">" + name + "<";  // as text between elements, not in a link's address
  int seen = 0;
  for (auto at = page.find(text, page.find("</title>")); at != std::string::npos;
       at = page.find(text, at + 1), ++seen) {
    const auto open = page.rfind("<bdi>", at), closed = page.rfind("</bdi>", at);
    const auto close = page.find("</bdi>", at + text.size() - 1);  // from the "<" after the name
    if (open == std::string::npos || (closed != std::string::npos && closed > open) ||
        close == std::string::npos) {
      return false;
    }
  }
  return seen > 0;
}

// A page maker given the name to show; returns the page.
struct PageCase {
  const char* what;
  std::function<std::string(const std::string& name)> page;
};

std::string classPageOf(const std::string& role, const std::string& display,
                        const std::string& teacher) {
  report::ClassData data;
  data.teacher = teacher;
  report::ClassPupil pupil;
  pupil.role = role;
  pupil.displayName = display;
  data.pupils.push_back(pupil);
  return report::classPage(data, record::Calendar{true}, 0, "class-pupils");
}

std::string familyPageOf(const std::string& name) {
  testing_support::TempFolder folder;
  const std::string out = folder.file("family.html");
  const std::vector<report::FamilyChild> children{{name, folder.file("none.sqlite"), 1},
                                                  {"Ann", folder.file("none2.sqlite"), 1}};
  EXPECT_EQ(report::writeFamilyReport(children, out, {0, true}), "");
  return testing_support::readFile(out);
}

const PageCase Pages[] = {
    {"a pupil's role", [](const std::string& n) { return classPageOf(n, "", "tan"); }},
    {"a pupil's display name", [](const std::string& n) { return classPageOf("ana", n, "tan"); }},
    {"the role beside a display name",
     [](const std::string& n) { return classPageOf(n, "Ana", "tan"); }},
    {"the teacher", [](const std::string& n) { return classPageOf("ana", "", n); }},
    {"a child of the family", familyPageOf},
    {"the player of a report",
     [](const std::string& n) { return report::reportPage({}, record::Calendar{true}, 0, n); }},
};

TEST(BidiNames, AreIsolatedOnEveryPageAndNoControlLeaks) {
  for (const PageCase& p : Pages) {
    for (const NameCase& n : Names) {
      SCOPED_TRACE(std::string(p.what) + ", " + n.what);
      const std::string page = p.page(n.name);
      EXPECT_TRUE(isolatedIn(page, n.shown)) << page;
      for (const char* control : Controls) {
        EXPECT_EQ(page.find(control), std::string::npos) << "a control reached the page";
      }
    }
  }
}

}  // namespace
