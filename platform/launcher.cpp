// The program. Reading the system's font configuration takes about as long as loading and linking
// Qt with all of its libraries, and neither needs the other: the configuration is read on a thread
// while the game, with Qt, is loaded from the library beside the program.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/entry.h"

namespace {

// Never destroyed: a thread object must not be destroyed while it may still run, and the game may
// end the process from anywhere.
std::thread* fonts = nullptr;

void waitForFonts() {
  if (fonts && fonts->joinable()) fonts->join();
}

std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

}  // namespace

int main(int argc, char* argv[]) {
  fonts = new std::thread([] { FcInit(); });
  const std::string library = programFolder() + "/" + platform::AppLibrary;
  void* app = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
  auto* run = app ? reinterpret_cast<MorupoMain*>(dlsym(app, platform::AppEntry)) : nullptr;
  if (!run) {
    std::fprintf(stderr, "morupo: cannot start the game from %s: %s\n", library.c_str(), dlerror());
    waitForFonts();
    return 1;
  }
  const int status = run(argc, argv, waitForFonts);
  waitForFonts();
  return status;
}
