#include "classroom/row_digest.h"

#include "classroom/md5.h"

namespace classroom {

std::string rowDigest(std::int64_t atMs, const std::vector<std::pair<bool, std::string>>& columns) {
  std::string text = std::to_string(atMs);
  for (std::size_t c = 0; c < SentColumns.size() && c < columns.size(); ++c) {
    const auto& [null, value] = columns[c];
    text += ',';
    if (null) {
      text += '-';
    } else if (SentColumns[c].type == ColumnType::Text) {
      text += std::to_string(value.size()) + ":" + value;
    } else if (SentColumns[c].type == ColumnType::Bool) {
      text += value == "t" ? "true" : "false";
    } else {
      text += value;
    }
  }
  return md5Hex(text);
}

std::string digestSql() {
  // Only immutable parts (explicit casts to text, octet_length), as a generated column needs.
  std::string sql = "md5(at_ms::text";
  for (const SentColumn& c : SentColumns) {
    const std::string name = std::string("\"") + c.name + "\"";
    sql += " || ',' || coalesce(";
    sql += c.type == ColumnType::Text ? "octet_length(" + name + ")::text || ':' || " + name
                                      : name + "::text";
    sql += ", '-')";
  }
  return sql + ")::uuid";
}

}  // namespace classroom
