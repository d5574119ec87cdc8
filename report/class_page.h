#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace record {
struct Calendar;
}  // namespace record

namespace report {

struct ClassData;
struct ClassFact;

// The pupils' own pages go into a folder beside the class page, named after it: "class.html"
// keeps them in "class-pupils/". Each page is named from its pupil's role in hexadecimal, so that
// no name a role may have can reach outside the folder or mean anything to a browser.
std::string pupilsFolderOf(const std::string& outPath);
std::string pupilPageName(const std::string& role);

// Why the class report must not be written to outPath (as refusedPageFile says) or its pupils'
// folder used: a link, or something that is not a folder. Empty when both may be written.
// The list items of hard facts, hardest first, as the class page and the district's page write
// them: the fact, how many of the pupils who answered it find it hard, and the answers right.
std::string hardFactItems(const std::vector<ClassFact>& facts);

std::string refusedClassReport(const std::string& outPath, const std::vector<std::string>& kept);

// The class page: each pupil's practice of this week and the week before with a link to the
// pupil's own page in pupilsFolder, the facts the class finds hardest, and who has not practised.
// Styles inline, nothing fetched from elsewhere; every name from the server escaped.
std::string classPage(const ClassData& data, const record::Calendar& calendar, std::int64_t nowMs,
                      const std::string& pupilsFolder);

}  // namespace report
