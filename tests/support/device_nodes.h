#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace testing_support {

// The numbers of the machine's devices the tests copy: nodes made with them in a test's own
// folder behave as /dev/null (reads end at once, writes vanish) and /dev/zero (reads never end).
inline constexpr unsigned NullDevice[] = {1, 3};
inline constexpr unsigned ZeroDevice[] = {1, 5};

// Makes a character device node with those numbers at a path in a test's own folder; false when
// this user may not (only root may).
bool makeDeviceNode(const std::string& path, const unsigned (&numbers)[2]);
// Whether the path itself (not followed) is still that device node.
bool isDeviceNode(const std::string& path, const unsigned (&numbers)[2]);
// Whether the path itself is still a FIFO.
bool isFifo(const std::string& path);

// Runs an action in a child process and waits for it at most the given time: its result (which
// must lie in 0..254), or TimedOut when it was still running and was killed.
inline constexpr int TimedOut = -1;
int withinTime(std::chrono::milliseconds limit, const std::function<int()>& action);

}  // namespace testing_support
