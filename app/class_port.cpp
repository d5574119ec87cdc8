/*
 * Bridges the program to the class module, a shared library opened at run time whose entry
 * function yields a table of calls. ClassPort opens it and starts the sync on a thread of its own;
 * the caller's side then reaches the sync through two atomics, and finish() joins that thread
 * before it ends the sync. The free functions serve single commands and load the module in the
 * calling thread. Each path first asks for class.conf and leaves the library alone when there is
 * none.
 */
#include "app/class_port.h"

#include <dlfcn.h>

#include <iostream>

#include "app/save_folder.h"
#include "classroom/class_module.h"

namespace app {

namespace {

// The module, kept loaded to the end: its thread and the PostgreSQL client live in it.
const classroom::ClassModule* loadModule(const std::string& programFolder) {
  const std::string path = programFolder + "/libmorupo_class.so";
  // RTLD_NOW resolves the library's functions here, so a missing one fails the load instead of a
  // later call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  auto* entry = module ? reinterpret_cast<classroom::ClassModuleEntry*>(
                             dlsym(module, classroom::ClassModuleSymbol))
                       : nullptr;
  // Reached when the library does not open and also when it lacks the entry symbol; dlerror()
  // tells which, and clears its text once read.
  if (!entry) {
    const char* why = dlerror();
    std::cerr << "morupo: the class is off: " << path << " cannot be loaded"
              << (why ? std::string(": ") + why : std::string()) << "\n";
    return nullptr;
  }
  return entry();
}

}  // namespace

void ClassPort::start(const std::string& programFolder, const std::string& recordPath,
                      const std::string& player, bool family) {
  const std::string conf = classConfPath();
  // A thread stays joinable until finish() joins it, even after its work is done, so a second
  // start() is ignored; assigning over a joinable std::thread would terminate the program.
  if (conf.empty() || loading_.joinable()) return;
  loading_ = std::thread([this, programFolder, recordPath, conf, player, family] {
    const classroom::ClassModule* module = loadModule(programFolder);
    // Stored before sync_: whoever sees a sync can then rely on module_ being set.
    module_ = module;
    if (module) sync_ = module->startSync(conf.c_str(), recordPath.c_str(), player.c_str(), family);
  });
}

void ClassPort::rowsCommitted() {
  // Before the sync has started there is nobody to tell: it looks for every row when it starts.
  if (void* sync = sync_.load()) module_.load()->rowsCommitted(sync);
}

void ClassPort::finish(int waitMs) {
  // Joined first, or the thread could store its sync after the exchange below and nobody would end
  // it. The exchange leaves null, so the destructor's finish(0) after an explicit finish() does
  // nothing.
  if (loading_.joinable()) loading_.join();
  if (void* sync = sync_.exchange(nullptr)) module_.load()->finishSync(sync, waitMs);
}

namespace {

constexpr const char* NoClassConf =
    "there is no class.conf (neither $XDG_CONFIG_HOME/morupo/class.conf nor "
    "/etc/morupo/class.conf)";

}  // namespace

int runClassSetup(const std::string& teacher, const std::string& group) {
  const std::string conf = classConfPath();
  if (conf.empty()) {
    std::cerr << "morupo: --class-setup: " << NoClassConf << "\n";
    return 1;
  }
  const classroom::ClassModule* module = loadModule(runningProgramFolder());
  // Without a module the status is 1; loadModule() has already printed the reason.
  return module ? module->setUp(conf.c_str(), teacher.c_str(), group.c_str()) : 1;
}

std::string writeClassReport(const std::string& out, std::int64_t nowMs, const std::string& group) {
  const std::string conf = classConfPath();
  if (conf.empty()) return NoClassConf;
  const classroom::ClassModule* module = loadModule(runningProgramFolder());
  if (!module) return "the class module cannot be loaded";
  std::string why;
  module->writeReport(conf.c_str(), out.c_str(), nowMs, group.c_str(), why);
  return why;
}

int runSchoolPublish() {
  const std::string conf = classConfPath();
  if (conf.empty()) {
    std::cerr << "morupo: --school-publish: " << NoClassConf << "\n";
    return 1;
  }
  const classroom::ClassModule* module = loadModule(runningProgramFolder());
  return module ? module->publish(conf.c_str()) : 1;
}

int runDistrictSetup(const std::string& schoolsFile) {
  const std::string conf = classConfPath();
  if (conf.empty()) {
    std::cerr << "morupo: --district-setup: " << NoClassConf << "\n";
    return 1;
  }
  const classroom::ClassModule* module = loadModule(runningProgramFolder());
  return module ? module->setUpDistrict(conf.c_str(), schoolsFile.c_str()) : 1;
}

std::string writeDistrictReport(const std::string& out, std::int64_t nowMs) {
  const std::string conf = classConfPath();
  if (conf.empty()) return NoClassConf;
  const classroom::ClassModule* module = loadModule(runningProgramFolder());
  if (!module) return "the class module cannot be loaded";
  std::string why;
  module->writeDistrictReport(conf.c_str(), out.c_str(), nowMs, why);
  return why;
}

}  // namespace app
