// The class module's entries, the only code the game calls in it.
#include "classroom/class_module.h"

#include <chrono>
#include <iostream>
#include <optional>

#include "classroom/class_conf.h"
#include "classroom/class_report.h"
#include "classroom/class_schema.h"
#include "classroom/class_sync.h"
#include "classroom/district_file.h"
#include "classroom/district_report.h"
#include "classroom/district_setup.h"
#include "classroom/pg.h"
#include "classroom/school_publish.h"

namespace classroom {

namespace {

// The server that class.conf names, or empty after saying why the class is off.
std::string serverIn(const char* confPath) {
  const ClassConf conf = readClassConf(confPath);
  if (conf.server.empty()) {
    std::cerr << "morupo: the class is off: " << confPath << ": " << conf.problem << "\n";
  }
  return conf.server;
}

int setUp(const char* confPath, const char* teacher, const char* group) {
  const std::string server = serverIn(confPath);
  if (server.empty()) return 1;
  Pg pg = Pg::connect(server, std::chrono::steady_clock::now() + std::chrono::seconds(30));
  if (!pg.ok()) {
    std::cerr << "morupo: --class-setup: the server cannot be reached: " << pg.error() << "\n";
    return 1;
  }
  return setUpClass(pg, teacher, std::cout, std::cerr, *group ? group : WholeSchool);
}

void* startSync(const char* confPath, const char* recordPath, const char* player, bool family) {
  const ClassConf conf = playerConf(readClassConf(confPath), player, family);
  if (conf.server.empty()) {
    std::cerr << "morupo: the class is off: " << confPath << ": " << conf.problem << "\n";
    return nullptr;
  }
  return new ClassSync(conf.server, recordPath, std::cerr);
}

void rowsCommitted(void* sync) { static_cast<ClassSync*>(sync)->rowsCommitted(); }

void finishSync(void* sync, int waitMs) {
  auto* s = static_cast<ClassSync*>(sync);
  s->finish(std::chrono::milliseconds(waitMs));
  delete s;
}

bool writeReport(const char* confPath, const char* outPath, std::int64_t nowMs, const char* group,
                 std::string& why) {
  const ClassConf conf = readClassConf(confPath);
  if (conf.server.empty()) {
    why = std::string("the class is off: ") + confPath + ": " + conf.problem;
    return false;
  }
  why = writeClassReport(ReportServers{conf.server, conf.report}, outPath, {nowMs, false}, group,
                         std::cerr);
  return why.empty();
}

// A connection as the administrator of the server class.conf names; none after saying why.
std::optional<Pg> administrator(const char* confPath, const char* command) {
  const std::string server = serverIn(confPath);
  if (server.empty()) return std::nullopt;
  Pg pg = Pg::connect(server, std::chrono::steady_clock::now() + std::chrono::seconds(30));
  if (pg.ok()) return pg;
  std::cerr << "morupo: " << command << ": the server cannot be reached: " << pg.error() << "\n";
  return std::nullopt;
}

int publish(const char* confPath) {
  std::optional<Pg> pg = administrator(confPath, "--school-publish");
  return pg ? publishSchool(*pg, std::cout, std::cerr) : 1;
}

int setUpDistrictOf(const char* confPath, const char* schoolsPath) {
  const DistrictFile file = readDistrictFile(schoolsPath);
  if (file.schools.empty()) {
    std::cerr << "morupo: --district-setup: " << schoolsPath << ": " << file.problem << "\n";
    return 1;
  }
  std::optional<Pg> pg = administrator(confPath, "--district-setup");
  return pg ? setUpDistrict(*pg, file, std::cout, std::cerr) : 1;
}

bool writeDistrict(const char* confPath, const char* outPath, std::int64_t nowMs,
                   std::string& why) {
  const ClassConf conf = readClassConf(confPath);
  if (conf.server.empty()) {
    why = std::string("the district's server is not named: ") + confPath + ": " + conf.problem;
    return false;
  }
  why = writeDistrictReport(conf.server, outPath, {nowMs, false});
  return why.empty();
}

constexpr ClassModule Entries{setUp,       startSync, rowsCommitted,   finishSync,
                              writeReport, publish,   setUpDistrictOf, writeDistrict};

}  // namespace

}  // namespace classroom

extern "C" __attribute__((visibility("default"))) const classroom::ClassModule*
morupo_class_module() {
  return &classroom::Entries;
}
