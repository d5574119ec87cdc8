#include "support/device_nodes.h"

#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

bool makeDeviceNode(const std::string& path, const unsigned (&numbers)[2]) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(numbers[0], numbers[1])) == 0;
}

bool isDeviceNode(const std::string& path, const unsigned (&numbers)[2]) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0 && S_ISCHR(s.st_mode) &&
         s.st_rdev == ::makedev(numbers[0], numbers[1]);
}

bool isFifo(const std::string& path) {
  struct stat s {};
  return ::lstat(path.c_str(), &s) == 0 && S_ISFIFO(s.st_mode);
}

int withinTime(std::chrono::milliseconds limit, const std::function<int()>& action) {
  const pid_t child = ::fork();
  if (child < 0) return TimedOut;
  if (child == 0) ::_exit(action());
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return TimedOut;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : TimedOut;
}

}  // namespace testing_support
