// The name of each child's page beside the family's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/family_report.h"

namespace {

struct PageCase {
  const char* familyPage;
  const char* name;
  const char* childPage;
};

// Letters, digits, "-" and every byte past ASCII stay; any other byte is "_" and two upper-case
// hex digits, "_" itself included.
TEST(FamilyPage, NamesEachChildsPageFromTheFamilysAndTheName) {
  const std::vector<PageCase> cases{
      {"report.html", "Ann", "report-Ann.html"},
      {"/home/a/family.html", "あい", "/home/a/family-あい.html"},
      {"family", "x-y9", "family-x-y9.html"},
      {"f.html", "a_b c/.", "f-a_5Fb_20c_2F_2E.html"},
      {"f.html", "<b>Ann&\"'>", "f-_3Cb_3EAnn_26_22_27_3E.html"},
      {"f.html", "\x01~%", "f-_01_7E_25.html"},
      {".html", "Z", ".html-Z.html"},
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(report::childPagePath(c.familyPage, c.name), c.childPage) << c.name;
  }
}

}  // namespace
