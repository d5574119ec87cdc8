#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace classroom {

// The columns the sync sends after the row's id and time, in the server's order.
enum class ColumnType { Text, Int, BigInt, Bool };
struct SentColumn {
  const char* name;
  ColumnType type;
};
inline constexpr std::array<SentColumn, 12> SentColumns{{
    {"kind", ColumnType::Text},
    {"operation", ColumnType::Text},
    {"first", ColumnType::Int},
    {"second", ColumnType::Int},
    {"expected", ColumnType::Int},
    {"typed", ColumnType::Text},
    {"right", ColumnType::Bool},
    {"answer_ms", ColumnType::BigInt},
    {"in_phrase", ColumnType::Bool},
    {"age", ColumnType::Int},
    {"level", ColumnType::Int},
    {"shown", ColumnType::Bool},
}};

// What a row holds, as one digest: two rows of one record with the same row id (two copies of the
// record played apart) have different digests, a row sent twice the same. The server computes it
// from the row it stores (digestSql()), the sync from the row it would send (rowDigest()); both
// give 32 hexadecimal digits of the MD5 of the same text: the time in ms, then each column in
// SentColumns' order, joined by ",", a text as its length in bytes, ":" and the text, a boolean
// as "true" or "false", a number in decimal, NULL as "-".
std::string rowDigest(std::int64_t atMs, const std::vector<std::pair<bool, std::string>>& columns);
// The same as an SQL expression of a row of morupo.entries, of type uuid.
std::string digestSql();

}  // namespace classroom
