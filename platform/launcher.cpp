// The program. Reading the system's font configuration takes about as long as loading and linking
// Qt with all of its libraries, and neither needs the other: the configuration is read on a thread
// while the game, with Qt, is loaded from the library beside the program.
//
// Only the C library is linked here. Every library in the program's own scope is searched first
// for each symbol that Qt's libraries look up as they are linked; the font library is loaded into
// a scope of its own, where Qt finds it again.
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "platform/entry.h"

namespace {

pthread_t fontReader;
bool reading = false;

void* readFontConfiguration(void* init) {
  reinterpret_cast<int (*)()>(init)();
  return nullptr;
}

void startReadingFonts() {
  if (getenv("MORUPO_NO_FONT_THREAD")) return;  // to measure what the thread gains
  void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  void* init = fontconfig ? dlsym(fontconfig, "FcInit") : nullptr;
  // Without it Qt reads the configuration itself, when it first needs a font.
  reading = init && pthread_create(&fontReader, nullptr, readFontConfiguration, init) == 0;
}

void waitForFonts() {
  if (reading) pthread_join(fontReader, nullptr);
  reading = false;
}

// The folder of the running program, with a slash at its end; "./" if it cannot be told.
void programFolder(char* folder, size_t size) {
  const ssize_t length = readlink("/proc/self/exe", folder, size - 1);
  folder[length > 0 ? length : 0] = '\0';
  char* slash = strrchr(folder, '/');
  if (slash) {
    slash[1] = '\0';
  } else {
    snprintf(folder, size, "./");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  startReadingFonts();
  char library[PATH_MAX + 64];
  programFolder(library, PATH_MAX);
  strcat(library, platform::AppLibrary);
  void* app = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  auto* run = app ? reinterpret_cast<MorupoMain*>(dlsym(app, platform::AppEntry)) : nullptr;
  if (!run) {
    fprintf(stderr, "morupo: cannot start the game from %s: %s\n", library, dlerror());
    waitForFonts();
    return 1;
  }
  const int status = run(argc, argv, waitForFonts);
  waitForFonts();
  return status;
}
