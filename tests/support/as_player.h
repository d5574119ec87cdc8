#pragma once
#include <functional>

namespace testing_support {

// Runs an action as an ordinary user, whom file permissions bind: as root (where no mode stops a
// write) in a child process that has given up root for "nobody", else right here. Returns the
// action's result, which must lie in 0..255; 255 when the child could not run it.
int asPlayer(const std::function<int()>& action);

}  // namespace testing_support
