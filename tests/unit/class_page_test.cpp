// The class page's weeks in the machine's time zone, and the names of the pupils' pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "record/calendar.h"
#include "report/class_data.h"
#include "report/class_page.h"

namespace {

// Milliseconds since 1970 of a UTC time "YYYY-MM-DD HH:MM".
std::int64_t utcMs(const char* text) {
  std::tm t{};
  strptime(text, "%Y-%m-%d %H:%M", &t);
  return std::int64_t(timegm(&t)) * 1000;
}
std::int64_t dayNumber(const char* date) {
  return record::Calendar{true}.dayOf(utcMs((std::string(date) + " 00:00").c_str()));
}

// The zone of the test, and the machine's own back after it.
class InZone {
 public:
  explicit InZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InZone() {
    if (was_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", was_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string was_;
};

struct DayStart {
  const char* zone;
  const char* day;
  const char* startsUtc;  // its first moment, UTC
};

TEST(ClassWeeks, BeginAtTheFirstMomentOfTheirDayInTheMachinesZone) {
  const DayStart cases[] = {
      {"UTC", "2026-12-14", "2026-12-14 00:00"},
      {"Asia/Kolkata", "2026-12-14", "2026-12-13 18:30"},
      {"America/New_York", "2026-12-14", "2026-12-14 05:00"},
      // Summer time begins at 02:00: midnight is still there, an hour ahead of winter's.
      {"Europe/Berlin", "2026-03-29", "2026-03-28 23:00"},
      {"Europe/Berlin", "2026-03-30", "2026-03-29 22:00"},
      // Summer time began at midnight: the day's first moment was 01:00.
      {"America/Sao_Paulo", "2018-11-04", "2018-11-04 03:00"},
  };
  for (const DayStart& c : cases) {
    InZone zone(c.zone);
    const record::Calendar calendar;
    EXPECT_EQ(calendar.startOf(dayNumber(c.day)), utcMs(c.startsUtc)) << c.zone << " " << c.day;
    EXPECT_EQ(calendar.dayOf(utcMs(c.startsUtc)), dayNumber(c.day)) << c.zone << " " << c.day;
    EXPECT_EQ(calendar.dayOf(utcMs(c.startsUtc) - 1), dayNumber(c.day) - 1) << c.zone;
  }
}

TEST(ClassWeeks, RunFromMonday) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-12-14", "2026-12-14"},  // a Monday
      {"2026-12-16", "2026-12-14"},
      {"2026-12-20", "2026-12-14"},  // the Sunday
      {"2026-12-21", "2026-12-21"},
      {"1970-01-01", "1969-12-29"},  // a Thursday
      {"1969-12-31", "1969-12-29"},
  };
  for (const auto& [day, monday] : cases) {
    EXPECT_EQ(record::mondayOf(dayNumber(day)), dayNumber(monday)) << day;
  }
}

TEST(ClassPages, AreNamedSoThatNoRoleReachesOutsideTheirFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"aiko", "pupil-61696b6f.html"},
      {"../x", "pupil-2e2e2f78.html"},
      {"<b>", "pupil-3c623e.html"},
      {"あ", "pupil-e38182.html"},
      {"A a", "pupil-412061.html"},
      {"\x01\x7f", "pupil-017f.html"},
  };
  for (const auto& [role, page] : cases) EXPECT_EQ(report::pupilPageName(role), page) << role;
  EXPECT_EQ(report::pupilsFolderOf("class.html"), "class-pupils");
  EXPECT_EQ(report::pupilsFolderOf("/srv/pages/3b"), "/srv/pages/3b-pupils");
}

// The link to a pupil's page names the pupils' folder with every byte but letters, digits and
// "-._~" written as %XX, and the page as pupilPageName does.
TEST(ClassPages, AreLinkedThroughTheirFoldersNameEscaped) {
  const std::pair<const char*, const char*> cases[] = {
      {"/srv/pages/3b-pupils", "3b-pupils/pupil-61696b6f.html"},
      {"class-pupils", "class-pupils/pupil-61696b6f.html"},
      {"/srv/a~b_c.d-pupils", "a~b_c.d-pupils/pupil-61696b6f.html"},
      {"/srv/my class-pupils", "my%20class-pupils/pupil-61696b6f.html"},
      {"/srv/3年+&\"-pupils", "3%E5%B9%B4%2B%26%22-pupils/pupil-61696b6f.html"},
      {"/srv/100%-pupils", "100%25-pupils/pupil-61696b6f.html"},
  };
  report::ClassPupil aiko;
  aiko.role = "aiko";
  report::ClassData data;
  data.pupils.push_back(aiko);
  for (const auto& [folder, link] : cases) {
    const std::string page = report::classPage(data, record::Calendar{true}, 0, folder);
    EXPECT_NE(page.find(std::string("<a href=\"") + link + "\">aiko</a>"), std::string::npos)
        << folder;
  }
}

// The rows of a clock that was wrong are counted on the page in both its languages, and a class
// without any is told nothing of them.
TEST(ClassPages, SayHowManyRowsHadAnImpossibleTime) {
  const struct {
    std::int64_t rows;
    const char* ja;  // empty: no note
    const char* en;
  } cases[] = {
      {0, "", ""},
      {1, "ありえない時刻の記録が 1 件", "1 row has a time that cannot be"},
      {12, "ありえない時刻の記録が 12 件", "12 rows have a time that cannot be"},
  };
  report::ClassPupil aiko;
  aiko.role = "aiko";
  for (const auto& c : cases) {
    report::ClassData data;
    data.pupils.push_back(aiko);
    data.rows = 40;
    data.impossibleTimes = c.rows;
    const std::string page = report::classPage(data, record::Calendar{true}, 0, "class-pupils");
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(page.find("id=\"impossible-times\"") != std::string::npos, *c.ja != '\0');
    if (*c.ja) {
      EXPECT_NE(page.find(c.ja), std::string::npos);
      EXPECT_NE(page.find(c.en), std::string::npos);
    }
  }
}

// The page speaks as a primary school does: 児童, a fact a pupil is weak at (苦手) with its rule in
// one sentence, the share right named so, the teacher's line labelled, every English span marked.
TEST(ClassPages, SpeakAsAPrimarySchoolDoes) {
  report::ClassPupil aiko;
  aiko.role = "aiko";
  report::ClassData data;
  data.teacher = "sato";
  data.pupils.push_back(aiko);
  data.hardest.push_back({2, 7, 8, 2, 2, 6, 2});
  data.impossibleTimes = 3;  // its note speaks so too
  const std::string page = report::classPage(data, record::Calendar{true}, 0, "class-pupils");
  for (const char* words :
       {"<p>児童 1 人", "<h2>つまずきの多い問題",
        "7 × 8：答えた2人のうち2人が苦手、正解 2 / 6（33%）",
        "2回以上まちがえ、正答率75%未満の児童を「苦手」と数えます。", "<th>正答率<br>",
        "<p id=\"made\">作成：<bdi>sato</bdi>、1970-01-01 00:00"}) {
    EXPECT_NE(page.find(words), std::string::npos) << words;
  }
  for (const char* gone : {"生徒", "むずかしい", "class=\"en\">"}) {
    EXPECT_EQ(page.find(gone), std::string::npos) << gone;
  }
}

}  // namespace
