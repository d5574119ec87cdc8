#include "classroom/local_rows.h"

#include <sqlite3.h>

#include <array>
#include <limits>

#include "classroom/row_digest.h"

namespace classroom {

namespace {

constexpr const char* ReadRows =
    "SELECT id, at_ms, kind, operation, first, second, expected, typed, right, answer_ms,"
    " in_phrase, age, level, shown FROM entries WHERE id > ?1 ORDER BY id LIMIT ?2";

using Type = ColumnType;
constexpr std::array<const char*, 6> Kinds{"answer", "start",   "phrase_end",
                                           "death",  "rebirth", "drink"};
// A pupil's clock may be years off: every row of 1970 to 2199 goes, and the server tells the
// teacher which times cannot be. Times outside these no server takes.
constexpr std::int64_t Year1970Ms = 0;
constexpr std::int64_t Year2200Ms = 7258118400000;

// A column as the server takes it; false when no game writes such a value.
bool columnOf(sqlite3_stmt* s, int i, Type type, std::pair<bool, std::string>& out) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) {
    out = {true, ""};
    return true;
  }
  if (type == Type::Text) {
    out = {false, validUtf8(record::textAt(s, i))};
    return true;
  }
  if (sqlite3_column_type(s, i) != SQLITE_INTEGER) return false;
  const std::int64_t v = sqlite3_column_int64(s, i);
  if (type == Type::Bool) {
    out = {false, v ? "t" : "f"};
    return true;
  }
  if (type == Type::Int && (v < std::numeric_limits<std::int32_t>::min() ||
                            v > std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  out = {false, std::to_string(v)};
  return true;
}

bool knownKind(std::string_view kind) {
  for (const char* k : Kinds) {
    if (kind == k) return true;
  }
  return false;
}

}  // namespace

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool good = n > 0 && b != 0 && i + n <= text.size();
    std::uint32_t code = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
    for (std::size_t k = 1; good && k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      good = (c >> 6) == 2;
      code = (code << 6) | (c & 0x3f);
    }
    // No overlong form, no surrogate, nothing past U+10FFFF.
    good = good && !(n == 2 && code < 0x80) && !(n == 3 && code < 0x800) &&
           !(n == 4 && (code < 0x10000 || code > 0x10ffff)) && !(code >= 0xd800 && code <= 0xdfff);
    if (good) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string LocalRows::open(const std::string& recordPath) {
  record::Db db;
  int code = record::openAsData(record::fileUri(recordPath) + "?mode=ro",
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
  // The game's commit comes first: a read that meets it waits a little, then tries later.
  if (code == SQLITE_OK) code = sqlite3_busy_timeout(db.get(), 200);
  record::Statement id;
  if (code == SQLITE_OK) id = record::prepare(db.get(), "SELECT id FROM record_identity", code);
  if (code == SQLITE_OK && (code = sqlite3_step(id.get())) == SQLITE_ROW) {
    recordId_ = std::string(record::textAt(id.get(), 0));
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    return "the record keeps no id";
  }
  id.reset();
  if (code == SQLITE_OK) read_ = record::prepare(db.get(), ReadRows, code);
  if (code != SQLITE_OK) return record::errorText(db.get(), code);
  db_ = std::move(db);
  return "";
}

bool LocalRows::after(std::int64_t after, int most, std::vector<LocalRow>& rows,
                      std::int64_t& last) {
  rows.clear();
  last = after;
  sqlite3_stmt* s = read_.get();
  sqlite3_bind_int64(s, 1, after);
  sqlite3_bind_int(s, 2, most);
  int code;
  while ((code = sqlite3_step(s)) == SQLITE_ROW) {
    LocalRow row;
    row.id = last = sqlite3_column_int64(s, 0);
    row.atMs = sqlite3_column_int64(s, 1);
    bool sendable = sqlite3_column_type(s, 1) == SQLITE_INTEGER && row.atMs >= Year1970Ms &&
                    row.atMs < Year2200Ms && knownKind(record::textAt(s, 2));
    row.columns.resize(SentColumns.size());
    for (std::size_t c = 0; sendable && c < SentColumns.size(); ++c) {
      sendable = columnOf(s, static_cast<int>(c) + 2, SentColumns[c].type, row.columns[c]);
    }
    if (!sendable) continue;
    row.digest = rowDigest(row.atMs, row.columns);
    rows.push_back(std::move(row));
  }
  sqlite3_reset(s);  // ends the read at once: a commit of the game waits for no reader
  if (code != SQLITE_DONE) {
    error_ = record::errorText(db_.get(), code);
    rows.clear();
    last = after;
    return false;
  }
  return true;
}

}  // namespace classroom
