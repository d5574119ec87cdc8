#include "record/record_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "core/file_modes.h"
#include "core/file_names.h"
#include "core/percent_encoding.h"
#include "record/private_copy.h"

namespace record {

namespace {

std::string stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &t);
  return text;
}

// Renames a file to a name beside it that nothing else has, path.broken-<time>; returns the new
// name, or empty when it could not be moved.
std::string moveAlone(const std::string& path) {
  std::error_code error;
  const std::string base = path + ".broken-" + stamp();
  std::string aside = base;
  for (int n = 2; std::filesystem::exists(aside, error) && n < 100; ++n) {
    aside = base + "-" + std::to_string(n);
  }
  if (std::filesystem::exists(aside, error)) return "";
  std::filesystem::rename(path, aside, error);
  return error ? "" : aside;
}

constexpr const char* EntriesTable =
    "CREATE TABLE entries("
    " id INTEGER PRIMARY KEY,"
    " at_ms INTEGER NOT NULL,"  // UTC, milliseconds since 1970
    " kind TEXT NOT NULL,"      // answer, start, phrase_end, death, rebirth, drink
    " operation TEXT, first INTEGER, second INTEGER, expected INTEGER, typed TEXT,"
    " right INTEGER, answer_ms INTEGER, in_phrase INTEGER,"  // answers only
    " age INTEGER NOT NULL, level INTEGER NOT NULL)";
constexpr const char* VersionTable = "CREATE TABLE schema_version(version INTEGER NOT NULL)";
// From version 3: the record's own id, a random UUID made with the file (or when it is converted),
// which names its rows on the class server. A record moved aside for damage keeps its id, and the
// new one beside it gets a new id, so their rows never meet.
constexpr int IdentitySince = 3;
constexpr const char* IdentityTable = "CREATE TABLE record_identity(id TEXT NOT NULL)";

// The columns each later version adds to the entries, in order. A file of an earlier version is
// converted by adding them, so every file of one version has one exact table, whether it was made
// new or converted (SQLite writes an added column into the table's text before its last bracket).
struct AddedColumn {
  int version;
  const char* definition;
  const char* fill;  // gives the rows written before it what they say of it
};
constexpr std::array<AddedColumn, 1> AddedColumns{{
    // Answers only: the problem's numbers were on display at Enter. Before, an answer with a
    // time of its own had a problem drawn for it since the answer before.
    {2, "shown INTEGER",
     "UPDATE entries SET shown = (answer_ms IS NOT NULL) WHERE kind = 'answer'"},
}};
static_assert(AddedColumns.back().version <= SchemaVersion);

// The entries table exactly as SQLite keeps it in a file of a version.
std::string entriesAt(int version) {
  std::string sql = EntriesTable;
  for (const AddedColumn& c : AddedColumns) {
    if (c.version <= version) sql.insert(sql.size() - 1, std::string(", ") + c.definition);
  }
  return sql;
}

// What the schema of a file says it is, before anything is written to it.
enum class Layout { New, Ours, Later, Foreign };
struct Found {
  Found() = default;
  Found(Layout l, std::int64_t v) : layout(l), version(v) {}
  Layout layout = Layout::Foreign;
  std::int64_t version = 0;
  // What names the record, from a file of ours: its id, and its first row, which no later write
  // changes (rows are only ever added). Empty where the file has none.
  std::string id;
  std::string firstRow;
};

// The tables of each version, exactly as this game creates them; at version 0 a file holds only
// its version table (a first start that ended before it made the rest).
std::vector<std::pair<std::string, std::string>> tablesAt(int version) {
  std::vector<std::pair<std::string, std::string>> tables;
  if (version >= 1) tables.emplace_back("entries", entriesAt(version));
  if (version >= IdentitySince) tables.emplace_back("record_identity", IdentityTable);
  tables.emplace_back("schema_version", VersionTable);
  std::sort(tables.begin(), tables.end());
  return tables;
}

// Reads the schema and the version. A file whose version table says a later version is left to
// that version whatever else it holds; any other file must hold our tables and nothing else, no
// view, trigger or index: anything more is a file of another kind.
Found layoutOf(sqlite3* db, int& code) {
  std::vector<std::pair<std::string, std::string>> tables;
  bool versionTable = false;
  bool onlyTables = true;
  Statement s = prepare(db, "SELECT type, name, sql FROM sqlite_schema", code);
  if (code != SQLITE_OK) return {};
  while ((code = sqlite3_step(s.get())) == SQLITE_ROW) {
    const auto column = [&](int i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i));
      return std::string(text ? text : "");
    };
    onlyTables = onlyTables && column(0) == "table";
    if (column(0) == "table" && column(1) == "schema_version") versionTable = true;
    tables.emplace_back(column(1), column(2));
  }
  if (code != SQLITE_DONE) return {};
  code = SQLITE_OK;
  if (tables.empty()) return {Layout::New, 0};
  std::int64_t version = -1;
  if (versionTable) {
    Statement v = prepare(db, "SELECT max(version) FROM schema_version", code);
    if (code == SQLITE_OK && (code = sqlite3_step(v.get())) == SQLITE_ROW) {
      version = sqlite3_column_int64(v.get(), 0);  // any number a file may hold, not cut to 32 bits
    }
    if (code != SQLITE_ROW) return {};
    code = SQLITE_OK;
  }
  if (version > SchemaVersion) return {Layout::Later, version};
  std::sort(tables.begin(), tables.end());
  if (!onlyTables || version < 0 || tables != tablesAt(static_cast<int>(version))) {
    return {Layout::Foreign, version};
  }
  return {Layout::Ours, version};
}

// The first column of the first row a query gives, as text; empty for none.
std::string firstText(sqlite3* db, const char* sql, int& code) {
  Statement s = prepare(db, sql, code);
  if (code != SQLITE_OK) return "";
  code = sqlite3_step(s.get());
  const std::string text(code == SQLITE_ROW ? textAt(s.get(), 0) : "");
  if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
  return text;
}

// The id and the first row of a file of ours.
void nameOf(sqlite3* db, Found& found, int& code) {
  if (found.layout != Layout::Ours) return;
  if (found.version >= IdentitySince) {
    found.id = firstText(db, "SELECT group_concat(id, ' ') FROM record_identity", code);
  }
  if (code == SQLITE_OK && found.version >= 1) {
    found.firstRow = firstText(
        db, "SELECT id || ' ' || at_ms || ' ' || kind FROM entries ORDER BY id LIMIT 1", code);
  }
}

// A random UUID (version 4), as text.
std::string newRecordId() {
  std::random_device random;
  std::array<unsigned char, 16> bytes{};
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  std::string text = core::hexDigits({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  for (const std::size_t dash : {20, 16, 12, 8}) text.insert(dash, 1, '-');  // 8-4-4-4-12
  return text;
}

int migrate(sqlite3* db, int from) {
  int code = exec(db, "BEGIN IMMEDIATE");
  if (code == SQLITE_OK && from == 0) {
    code = exec(db, (std::string(VersionTable) + "; INSERT INTO schema_version VALUES (0)").c_str());
  }
  if (code == SQLITE_OK && from < 1) code = exec(db, EntriesTable);
  for (const AddedColumn& c : AddedColumns) {
    const std::string add = std::string("ALTER TABLE entries ADD COLUMN ") + c.definition;
    if (code == SQLITE_OK && c.version > from) code = exec(db, add.c_str());
    if (code == SQLITE_OK && c.version > from && from >= 1) code = exec(db, c.fill);
  }
  if (code == SQLITE_OK && from < IdentitySince) {
    const std::string id = "; INSERT INTO record_identity VALUES ('" + newRecordId() + "')";
    code = exec(db, (std::string(IdentityTable) + id).c_str());
  }
  if (code == SQLITE_OK) {
    const std::string set = "UPDATE schema_version SET version = " + std::to_string(SchemaVersion);
    code = exec(db, set.c_str());
  }
  if (code == SQLITE_OK) code = exec(db, "COMMIT");
  if (code != SQLITE_OK) exec(db, "ROLLBACK");
  return code;
}

// What a file is, read through the connection the uri and flags open, and the code and reason of
// a failure. A copy is opened for writing, so that SQLite rolls its journal in; its pages are then
// checked too, since a journal that is not the file's own leaves pages that do not fit.
struct Look {
  Found found;
  int code = SQLITE_OK;
  std::string reason;
};
Look lookAt(const std::string& uri, int flags) {
  Look look;
  Db db;
  look.code = openAsData(uri, flags | SQLITE_OPEN_URI, db);
  if (look.code == SQLITE_OK) look.found = layoutOf(db.get(), look.code);
  if (look.code == SQLITE_OK) nameOf(db.get(), look.found, look.code);
  if (look.code == SQLITE_OK && (flags & SQLITE_OPEN_READWRITE) &&
      firstText(db.get(), "PRAGMA quick_check(1)", look.code) != "ok" && look.code == SQLITE_OK) {
    look.code = SQLITE_CORRUPT;
  }
  if (look.code != SQLITE_OK) look.reason = errorText(db.get(), look.code);
  return look;
}

// Whether a journal belongs to the file beside it. Nothing in a journal names its database: a
// rollback journal's header holds a nonce, the page and sector size and the size to roll back to,
// a WAL's header its magic, format, page size, checkpoint count, salts and checksums, which tie its
// frames to that header and to nothing else. So what the journal makes of the file, rolled in on a
// private copy, is held against the file alone: a record must stay a record (or become a later
// version's), intact, with the same id and the same first row where both have them. A file alone
// that does not read has nothing to hold it against: its journal may be what mends it.
bool isOwnJournal(const Look& alone, const Look& with) {
  if (alone.code != SQLITE_OK || alone.found.layout == Layout::Foreign) return true;
  if (with.code != SQLITE_OK || with.found.layout == Layout::Foreign) return false;
  if (with.found.layout == Layout::New && alone.found.layout != Layout::New) return false;
  const auto same = [](const std::string& a, const std::string& b) {
    return a.empty() || b.empty() || a == b;
  };
  return same(alone.found.id, with.found.id) && same(alone.found.firstRow, with.found.firstRow);
}

// What an existing file is as the writer will see it, through connections that never touch the
// record's folder: the file alone as if on a disk that cannot change, then each journal beside it
// rolled into a private copy. A journal that is not the file's own, or that is no plain file, is
// moved aside (its new name in movedJournal) and never rolled in.
Look inspect(const std::string& path, std::string& movedJournal) {
  const Look alone = lookAt(fileUri(path) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY);
  Look seen = alone;
  for (const char* suffix : JournalSuffixes) {
    const core::FileKind kind = core::fileKind(path + suffix);
    if (kind == core::FileKind::Absent) continue;
    if (kind == core::FileKind::Plain) {
      const PrivateCopy copy(path, {suffix});
      if (copy.path().empty()) return {{}, SQLITE_CANTOPEN, copy.reason()};
      const Look with = lookAt(fileUri(copy.path()), SQLITE_OPEN_READWRITE);
      if (isOwnJournal(alone, with)) {
        seen = with;
        continue;
      }
    }
    movedJournal = moveAlone(path + suffix);
    if (movedJournal.empty()) {
      const std::string why = std::string(suffix) + " beside it is not its own and stays there";
      return {{}, SQLITE_CANTOPEN, why};
    }
  }
  return seen;
}

// What a file is, for the player to read, when it is not a record of this version; empty when it
// is one, or new.
std::string whatItIs(const Found& found) {
  switch (found.layout) {
    case Layout::Later:
      return "it was written by a later version of the game (schema " +
             std::to_string(found.version) + ")";
    case Layout::Foreign:
      return "it is not a learning record of the game: it holds other tables, views or triggers";
    default:
      return "";  // ours, of this version or an earlier one, or new
  }
}

// The connection, or the code and reason of the first step that failed.
Opened tryOpen(const std::string& path, Journal journal, int& code) {
  Opened out;
  code = SQLITE_OK;
  Found found{Layout::New, 0};
  if (core::fileKind(path) == core::FileKind::Plain) {
    Look look = inspect(path, out.journalMovedTo);
    found = look.found;
    code = look.code;
    out.reason = look.reason;
  }
  if (code != SQLITE_OK) return out;
  if (found.layout == Layout::Later) {
    out.reason = whatItIs(found) + "; it is left as it is";
    return out;
  }
  if (found.layout == Layout::Foreign) {
    code = SQLITE_NOTADB;  // moved aside like a damaged file, never written
    out.reason = whatItIs(found);
    return out;
  }
  code = openAsData(fileUri(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                    out.db);
  sqlite3* raw = out.db.get();
  if (code == SQLITE_OK) {
    // No waiting for another copy of the game that holds the file: the write fails at once.
    sqlite3_busy_timeout(raw, 0);
    // WAL on a local disk, where a commit need not wait for the disk. The rollback journal keeps
    // SQLite's full syncing: a commit is on the server's disk when it returns.
    code = exec(raw, journal == Journal::Wal ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                             : "PRAGMA journal_mode=DELETE;");
  }
  if (code == SQLITE_OK && found.version < SchemaVersion) code = migrate(raw, found.version);
  if (code != SQLITE_OK) {
    out.reason = errorText(raw, code);
    out.db.reset();
  }
  return out;
}

}  // namespace

std::string layoutProblem(sqlite3* db, int& version) {
  int code = SQLITE_OK;
  const Found found = layoutOf(db, code);
  // A later version's number may be past an int; the caller reads none of those.
  version = static_cast<int>(std::min<std::int64_t>(found.version, SchemaVersion + 1));
  return code == SQLITE_OK ? whatItIs(found) : errorText(db, code);
}

std::string moveAside(const std::string& path) {
  const std::string aside = moveAlone(path);
  if (aside.empty()) return "";
  // The journal belongs to the damaged file and goes with it; the index is rebuilt from nothing.
  for (const char* part : core::RecordCompanionSuffixes) {
    std::error_code ignored;
    if (std::filesystem::exists(path + part, ignored)) {
      std::filesystem::rename(path + part, aside + part, ignored);
    }
  }
  return aside;
}

namespace {

Opened notOpened(const std::string& reason) {
  Opened out;
  out.reason = reason;
  return out;
}

}  // namespace

Opened openRecordFile(const std::string& path) { return openRecordFile(path, journalOf(path)); }

Opened openRecordFile(const std::string& path, Journal journal) {
  const core::FileKind kind = core::fileKind(path);
  if (kind == core::FileKind::Other) return notOpened("it is not a plain file");
  // By the mode bits, for root as for anyone: a record made read-only, or kept in a folder made
  // read-only, is not written.
  if (kind == core::FileKind::Plain && !core::mayWrite(path)) {
    return notOpened("the file is read-only");
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!core::mayWrite(folder.empty() ? "." : folder)) return notOpened("its folder is read-only");
  int code = SQLITE_OK;
  Opened out = tryOpen(path, journal, code);
  if (out.db || !isDamage(code)) return out;
  out.db.reset();
  const std::string journalMovedTo = out.journalMovedTo;
  std::string aside = moveAside(path);
  if (aside.empty()) return notOpened(out.reason + "; it could not be moved aside");
  out = tryOpen(path, journal, code);
  out.movedTo = aside;
  out.journalMovedTo = journalMovedTo;
  return out;
}

std::string recordPathIn(const std::string& saveFolder) {
  return saveFolder + "/" + core::RecordFileName;
}

}  // namespace record
