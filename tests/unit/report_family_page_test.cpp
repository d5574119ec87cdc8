// The name of each child's page beside the family's page, and that no child's page is written over
// another's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/family_report.h"
#include "support/fixed_record.h"
#include "support/temp_folder.h"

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

struct PagesCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<std::string> pages;
};

// Names whose pages would be one file give the later pages a number: two children of one name,
// and names that differ only in the case of ASCII letters (one file on a disk that ignores case).
// A name's page never has ".2": the name's dots are written "_2E".
TEST(FamilyPage, NoTwoChildrenShareAPage) {
  const std::vector<PagesCase> cases{
      {"names of their own", {"Ann", "Ben"}, {"f-Ann.html", "f-Ben.html"}},
      {"one name twice", {"Ben", "Ben"}, {"f-Ben.html", "f-Ben.2.html"}},
      {"one name three times", {"Ben", "Ben", "Ben"}, {"f-Ben.html", "f-Ben.2.html", "f-Ben.3.html"}},
      {"ASCII case", {"Ben", "BEN", "ben"}, {"f-Ben.html", "f-BEN.2.html", "f-ben.3.html"}},
      {"a name with a dot", {"Ben.2", "Ben", "Ben"}, {"f-Ben_2E2.html", "f-Ben.html", "f-Ben.2.html"}},
      {"one name among others", {"Ann", "Ben", "Ann"}, {"f-Ann.html", "f-Ben.html", "f-Ann.2.html"}},
  };
  for (const PagesCase& c : cases) {
    std::vector<report::FamilyChild> children;
    for (const std::string& name : c.names) children.push_back({name, "", 0});
    EXPECT_EQ(report::childPagePaths("f.html", children), c.pages) << c.what;
  }
}

// Two children of one name (a family's file written by hand) each get their own page, both there
// and each of its own child's record, and the family's page links to both.
TEST(FamilyPage, TwoChildrenOfOneNameGetTwoPages) {
  testing_support::TempFolder folder;
  std::filesystem::create_directory(folder.path() / "records");
  const std::string played = folder.file("records/played.sqlite");
  constexpr std::int64_t Base = 1'715'677'200'000;  // 2024-05-14 09:00:00 UTC
  testing_support::writeFixedRecord(played, Base);
  const std::vector<report::FamilyChild> children{{"Ben", played, 2},
                                                  {"Ben", folder.file("records/none.sqlite"), 0}};
  const std::string family = folder.file("family.html");
  ASSERT_EQ(report::writeFamilyReport(children, family, {Base + 3'600'000, true}), "");
  EXPECT_EQ(testing_support::listFolder(folder.path()),
            "family-Ben.2.html family-Ben.html family.html records");
  const std::string first = testing_support::readFile(folder.file("family-Ben.html"));
  const std::string second = testing_support::readFile(folder.file("family-Ben.2.html"));
  EXPECT_EQ(first.find("/ 0 answers,"), std::string::npos);  // the record played
  EXPECT_NE(second.find("/ 0 answers,"), std::string::npos);  // the record not there yet
  EXPECT_NE(first, second);
  const std::string page = testing_support::readFile(family);
  EXPECT_NE(page.find("href=\"family-Ben.html\""), std::string::npos);
  EXPECT_NE(page.find("href=\"family-Ben.2.html\""), std::string::npos);
}

}  // namespace
