#pragma once
#include <filesystem>
#include <functional>

namespace testing_support {

// Runs an action as an ordinary user, whom file permissions bind: as root (where no mode stops a
// write) in a child process that has given up root for "nobody", else right here. Returns the
// action's result, which must lie in 0..255; 255 when the child could not run it.
int asPlayer(const std::function<int()>& action);

// The modes the permission cases give files and folders, for every user alike.
namespace modes {
using std::filesystem::perms;
inline constexpr perms readAndEnter = perms::owner_read | perms::owner_exec | perms::group_read |
                                      perms::group_exec | perms::others_read | perms::others_exec;
inline constexpr perms readWriteForAll = perms::owner_read | perms::owner_write |
                                         perms::group_read | perms::group_write |
                                         perms::others_read | perms::others_write;
inline constexpr perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
}  // namespace modes

}  // namespace testing_support
