#pragma once
#include <string>
#include <string_view>

namespace classroom {

// The MD5 digest of `bytes` as 32 lower-case hexadecimal digits, as PostgreSQL's md5() gives it.
// It names a row by what it holds (no secret rests on it).
std::string md5Hex(std::string_view bytes);

}  // namespace classroom
