#include "support/as_player.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {
constexpr uid_t Nobody = 65534;
constexpr int CouldNotRun = 255;
}  // namespace

int asPlayer(const std::function<int()>& action) {
  if (::geteuid() != 0) return action();
  const pid_t child = ::fork();
  if (child < 0) return CouldNotRun;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(CouldNotRun);
    ::_exit(action());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return CouldNotRun;
  return WEXITSTATUS(status);
}

}  // namespace testing_support
