// Starts a program and waits for the first pixels drawn into its window, then prints the wall time
// from the start to those pixels, the CPU time the process had used by then (all of its threads,
// those that have already ended too) and its peak memory, and ends it. The window is watched from
// its map on, with the X server's damage reports: its first drawing comes after the map, once the
// program has been told the window shows.
// Usage: launch_timer TITLE PROGRAM [ARGS...]   (prints "wall_ms cpu_ms peak_kib")
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A count of the CPU time of a process and of every thread it starts, ended ones included, but not
// of the programs it starts; opened before it runs; -1 where the kernel does not allow it.
int openCpuClock(pid_t pid) {
  perf_event_attr a{};
  a.size = sizeof a;
  a.type = PERF_TYPE_SOFTWARE;
  a.config = PERF_COUNT_SW_TASK_CLOCK;
  a.inherit = 1;
  a.inherit_thread = 1;
  return static_cast<int>(syscall(SYS_perf_event_open, &a, pid, -1, -1, 0));
}

// The time the threads of a process still running have spent on a CPU, from the scheduler's own
// count: what is left where the CPU clock cannot be opened.
double liveThreadsCpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double ns = 0;
  if (DIR* dir = opendir(tasks.c_str())) {
    while (dirent* e = readdir(dir)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
      double onCpu = 0;
      if (in >> onCpu) ns += onCpu;
    }
    closedir(dir);
  }
  return ns / 1e6;
}

long peakKib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (in >> key) {
    if (key == "VmHWM:") {
      in >> value;
      return value;
    }
    in.ignore(1 << 16, '\n');
  }
  return 0;
}

bool named(Display* d, Window w, const char* title) {
  char* name = nullptr;
  const bool match = XFetchName(d, w, &name) && name && std::strcmp(name, title) == 0;
  if (name) XFree(name);
  return match;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageEvent, &damageError)) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  int go[2];
  if (pipe(go) != 0) return 2;
  const double start = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    close(go[1]);
    char c;
    if (read(go[0], &c, 1) != 1) _exit(127);  // runs once its CPU clock is open
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  close(go[0]);
  const int clock = openCpuClock(child);
  if (write(go[1], "g", 1) != 1) return 2;
  close(go[1]);
  Damage watched = 0;
  for (;;) {
    // Polled, not waited for: the figures are read the moment the pixels are reported, before the
    // program can go on past them while this one would be woken.
    if (!XPending(d)) continue;
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && !watched && named(d, e.xmap.window, argv[1])) {
      watched = XDamageCreate(d, e.xmap.window, XDamageReportNonEmpty);
      XFlush(d);
      continue;
    }
    if (!watched || e.type != damageEvent + XDamageNotify) continue;
    const double wall = nowMs() - start;
    std::uint64_t ns = 0;
    const bool counted = clock >= 0 && read(clock, &ns, sizeof ns) == sizeof ns;
    const double cpu = counted ? double(ns) / 1e6 : liveThreadsCpuMs(child);
    std::printf("%.1f %.1f %ld\n", wall, cpu, peakKib(child));
    break;
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(d);
  return 0;
}
