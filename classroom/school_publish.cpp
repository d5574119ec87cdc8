#include "classroom/school_publish.h"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "classroom/pg.h"
#include "classroom/setup_steps.h"

namespace classroom {

namespace {

constexpr const char* Command = "--school-publish";
const Versioned Publications{"morupo.publish_meta", Command, "what the school publishes",
                             PublishedVersion};

// The school's own secret that turns a pupil's role into the key the district sees: without it,
// nobody can tell which role a key stands for by trying names. Readable by its owner alone.
constexpr const char* SaltTable = R"(
CREATE TABLE morupo.pupil_salt(salt bytea NOT NULL);
REVOKE ALL ON morupo.pupil_salt FROM PUBLIC;
INSERT INTO morupo.pupil_salt
  SELECT uuid_send(gen_random_uuid()) || uuid_send(gen_random_uuid());
)";

// What the district receives of a practice answer. The key names the answer without its pupil's
// record or role, so that a row taken twice is one row.
constexpr const char* PublishedTable = R"(
CREATE TABLE morupo.published_answers(
  answer_key text PRIMARY KEY,
  pupil_key text NOT NULL,
  class name NOT NULL,
  at timestamptz NOT NULL,
  operation text NOT NULL,
  first integer NOT NULL,
  second integer NOT NULL,
  "right" boolean NOT NULL,
  answer_ms bigint
);
REVOKE ALL ON morupo.published_answers FROM PUBLIC;
)";

// A practice answer as the learning report counts it: on a problem shown, in a phrase, with
// something typed. Over an entry's columns, or parameters of the same names.
constexpr const char* PracticeAnswer = R"(kind = 'answer' AND in_phrase AND shown
    AND operation IN ('＋', '－', '×', '÷') AND first IS NOT NULL AND second IS NOT NULL
    AND "right" IS NOT NULL AND left(typed, 32767) ~ '[^ \t\r\n]')";

// A pupil's class: the first of the classes a teacher is named on that the pupil belongs to,
// morupo_pupil for none.
constexpr const char* PupilClass = R"(
         coalesce((SELECT min(g.rolname) FROM morupo.class_teachers t
                   JOIN pg_roles g ON g.rolname = t.class
                   WHERE t.class <> 'morupo_pupil' AND pg_has_role(pupil, g.oid, 'MEMBER')),
                  'morupo_pupil'))";

// A practice answer as morupo.published_answers holds it (or no row), one row at a time and the
// rows of a statement at once. Each runs as the owner, whatever pupil inserts the row: a pupil
// reads neither the salt nor the published rows.
const std::string& publishFunctions() {
  static const std::string sql = std::string(R"(
CREATE OR REPLACE FUNCTION morupo.answer_key(pupil name, record_id uuid, row_id bigint,
                                             digest uuid) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
  SELECT encode(sha256(s.salt || convert_to(pupil, 'UTF8') || uuid_send(record_id)
                       || int8send(row_id) || uuid_send(digest)), 'hex')
  FROM morupo.pupil_salt s
$f$;
REVOKE ALL ON FUNCTION morupo.answer_key(name, uuid, bigint, uuid) FROM PUBLIC;
CREATE OR REPLACE FUNCTION morupo.answer_row(
  pupil name, record_id uuid, row_id bigint, digest uuid, at timestamptz, kind text,
  operation text, first integer, second integer, "right" boolean, answer_ms bigint,
  in_phrase boolean, shown boolean, typed text) RETURNS SETOF morupo.published_answers
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
  SELECT morupo.answer_key(pupil, record_id, row_id, digest),
         encode(sha256(s.salt || convert_to(pupil, 'UTF8')), 'hex'),)") +
                                 PupilClass + R"(,
         at, operation, first, second, "right", answer_ms
  FROM morupo.pupil_salt s
  WHERE )" + PracticeAnswer + R"(
$f$;
REVOKE ALL ON FUNCTION morupo.answer_row(name, uuid, bigint, uuid, timestamptz, text, text,
  integer, integer, boolean, bigint, boolean, boolean, text) FROM PUBLIC;
-- The rows one statement inserts (new_entries), published at once: each pupil's key and class
-- are worked out once a statement. The salt is read first: its table is never analysed, and the
-- planner would guess a large join and compile it (jit), which costs a single row 0.15 s.
CREATE OR REPLACE FUNCTION morupo.publish_new_answers() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET jit = off AS $f$
DECLARE
  salt bytea := (SELECT s.salt FROM morupo.pupil_salt s);
BEGIN
  WITH answers AS (SELECT * FROM new_entries WHERE )" +
                                 PracticeAnswer + R"(),
  pupils AS (
    SELECT pupil, encode(sha256(salt || convert_to(pupil, 'UTF8')), 'hex') AS pupil_key,)" +
                                 PupilClass + R"( AS class
    FROM (SELECT DISTINCT pupil FROM answers) p)
  INSERT INTO morupo.published_answers
  SELECT encode(sha256(salt || convert_to(a.pupil, 'UTF8') || uuid_send(a.record_id)
                       || int8send(a.row_id) || uuid_send(a.digest)), 'hex'),
         p.pupil_key, p.class, a.at, a.operation, a.first, a.second, a."right", a.answer_ms
  FROM answers a JOIN pupils p ON p.pupil = a.pupil
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END $f$;
REVOKE ALL ON FUNCTION morupo.publish_new_answers() FROM PUBLIC;
CREATE OR REPLACE FUNCTION morupo.publish_answer(
  pupil name, record_id uuid, row_id bigint, digest uuid, at timestamptz, kind text,
  operation text, first integer, second integer, is_right boolean, answer_ms bigint,
  in_phrase boolean, shown boolean, typed text) RETURNS integer
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
  WITH published AS (
  INSERT INTO morupo.published_answers
  SELECT * FROM morupo.answer_row(pupil, record_id, row_id, digest, at, kind, operation, first,
                                  second, is_right, answer_ms, in_phrase, shown, typed)
  ON CONFLICT DO NOTHING RETURNING 1)
  SELECT count(*)::integer FROM published
$f$;
REVOKE ALL ON FUNCTION morupo.publish_answer(name, uuid, bigint, uuid, timestamptz, text, text,
  integer, integer, boolean, bigint, boolean, boolean, text) FROM PUBLIC;
-- A row the administrator changes changes its published row, which keeps its place at the
-- district (the key follows the row's new digest); a row that stops being a practice answer, or
-- is deleted, takes its published row with it, and one that becomes one is published. A row an
-- update moves to another month's partition comes here as deleted: publish_new_answers, after
-- the statement, publishes it again.
CREATE OR REPLACE FUNCTION morupo.publish_answer_row() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  was text;
  fresh morupo.published_answers;
BEGIN
  was := morupo.answer_key(OLD.pupil, OLD.record_id, OLD.row_id, OLD.digest);
  IF TG_OP = 'UPDATE' THEN
    SELECT * INTO fresh FROM morupo.answer_row(NEW.pupil, NEW.record_id, NEW.row_id, NEW.digest,
      NEW.at, NEW.kind, NEW.operation, NEW.first, NEW.second, NEW."right", NEW.answer_ms,
      NEW.in_phrase, NEW.shown, NEW.typed);
  END IF;
  IF fresh.answer_key IS NULL THEN
    DELETE FROM morupo.published_answers WHERE answer_key = was;
  ELSE
    UPDATE morupo.published_answers SET answer_key = fresh.answer_key,
      pupil_key = fresh.pupil_key, class = fresh.class, at = fresh.at,
      operation = fresh.operation, first = fresh.first, second = fresh.second,
      "right" = fresh."right", answer_ms = fresh.answer_ms
    WHERE answer_key = was;
    IF NOT FOUND THEN
      INSERT INTO morupo.published_answers SELECT fresh.* ON CONFLICT DO NOTHING;
    END IF;
  END IF;
  RETURN NULL;
END $f$;
REVOKE ALL ON FUNCTION morupo.publish_answer_row() FROM PUBLIC;
)";
  return sql;
}

// The triggers: on the rows each statement of the pupils inserts, and on each row the
// administrator changes or deletes.
constexpr const char* TriggerMake = R"(
CREATE TRIGGER publish_new_answers AFTER INSERT ON morupo.entries
  REFERENCING NEW TABLE AS new_entries
  FOR EACH STATEMENT EXECUTE FUNCTION morupo.publish_new_answers();
CREATE TRIGGER publish_answers AFTER UPDATE OR DELETE ON morupo.entries
  FOR EACH ROW EXECUTE FUNCTION morupo.publish_answer_row();
CREATE TRIGGER publish_moved_answers AFTER UPDATE ON morupo.entries
  REFERENCING NEW TABLE AS new_entries
  FOR EACH STATEMENT EXECUTE FUNCTION morupo.publish_new_answers();
)";

// Making the trigger waits for the pupils' inserts under way and holds new ones until the setup
// ends, so that every row is either among those published now or passes through the trigger.
const std::string& publishTrigger() {
  static const std::string sql = std::string(TriggerMake) + R"(
SELECT count(*) || ' rows of the server read, ' || coalesce(sum(morupo.publish_answer(e.pupil,
         e.record_id, e.row_id, e.digest, e.at, e.kind, e.operation, e.first, e.second, e."right",
         e.answer_ms, e.in_phrase, e.shown, e.typed)), 0) || ' answers published'
FROM morupo.entries e;
)";
  return sql;
}

// Version 1's trigger took inserts alone, each of which it published: replaced in the setup's
// transaction, it lets no row pass unpublished, and the rows published stay.
const std::string& changesTrigger() {
  static const std::string sql =
      std::string(
          "DROP TRIGGER publish_answers ON morupo.entries;"
          " DROP TRIGGER IF EXISTS publish_new_answers ON morupo.entries;"
          " DROP TRIGGER IF EXISTS publish_moved_answers ON morupo.entries;") +
      TriggerMake;
  return sql;
}

// What the publication sends of the published rows.
constexpr const char* Publishes = "'insert, update, delete'";

std::string relationThere(const std::string& name) {
  return "SELECT to_regclass('" + name + "') IS NOT NULL";
}

const std::vector<Step>& steps() {
  static const std::string role = DistrictRole, publication = DistrictPublication;
  static const std::vector<Step> table{
      {"the table morupo.publish_meta, with the version", relationThere("morupo.publish_meta"),
       "CREATE TABLE morupo.publish_meta(version integer NOT NULL);"
       " INSERT INTO morupo.publish_meta VALUES (" +
           std::to_string(PublishedVersion) + ")"},
      {"the school's salt of the pupils' keys, morupo.pupil_salt",
       relationThere("morupo.pupil_salt"), SaltTable},
      {"the table morupo.published_answers, the district's rows",
       relationThere("morupo.published_answers"), PublishedTable},
      {"the functions that publish a pupil's answer",
       "SELECT to_regprocedure('morupo.publish_answer(name, uuid, bigint, uuid, timestamptz, text,"
       " text, integer, integer, boolean, bigint, boolean, boolean, text)') IS NOT NULL"
       " AND to_regprocedure('morupo.answer_key(name, uuid, bigint, uuid)') IS NOT NULL"
       " AND to_regprocedure('morupo.publish_new_answers()') IS NOT NULL"
       " AND coalesce((SELECT prosrc LIKE '%TG_OP%' FROM pg_proc"
       " WHERE oid = to_regprocedure('morupo.publish_answer_row()')), false)",
       publishFunctions()},
      {"the trigger that publishes each answer as it arrives, and the answers there already",
       "SELECT EXISTS (SELECT FROM pg_trigger WHERE tgname = 'publish_answers'"
       " AND tgrelid = 'morupo.entries'::regclass)",
       publishTrigger()},
      // Version 2: tgtype's bits 4, 8 and 16 are INSERT, DELETE and UPDATE.
      {"the triggers that publish each statement's new rows, and the administrator's changes",
       "SELECT count(*) = 3 AND bool_and(tgname <> 'publish_answers' OR tgtype & 28 = 24)"
       " FROM pg_trigger WHERE tgrelid = 'morupo.entries'::regclass AND tgname IN"
       " ('publish_answers', 'publish_new_answers', 'publish_moved_answers')",
       changesTrigger()},
      {"the role " + role + ", which the district connects as",
       "SELECT EXISTS (SELECT FROM pg_roles WHERE rolname = '" + role + "')",
       "CREATE ROLE " + role + " LOGIN REPLICATION"},
      {"the grant to " + role + " of morupo.published_answers alone",
       "SELECT has_table_privilege('" + role + "', 'morupo.published_answers', 'SELECT')",
       "GRANT USAGE ON SCHEMA morupo TO " + role +
           "; GRANT SELECT ON morupo.published_answers TO " + role},
      {"the publication " + publication + " of morupo.published_answers",
       "SELECT EXISTS (SELECT FROM pg_publication WHERE pubname = '" + publication + "')",
       "CREATE PUBLICATION " + publication +
           " FOR TABLE morupo.published_answers WITH (publish = " + Publishes + ")"},
      {"the publication's changed and deleted rows as well as its new ones",
       "SELECT pubinsert AND pubupdate AND pubdelete FROM pg_publication WHERE pubname = '" +
           publication + "'",
       "ALTER PUBLICATION " + publication + " SET (publish = " + Publishes + ")"},
  };
  return table;
}

// Whether the server writes what logical replication reads; a district cannot subscribe before.
void sayWalLevel(Pg& pg, std::ostream& out) {
  Result r = pg.run("SHOW wal_level", std::chrono::steady_clock::now() + std::chrono::seconds(10));
  const std::string level = r ? Pg::value(r.get(), 0, 0) : "unknown";
  if (level == "logical") {
    out << "  there already: wal_level = logical, for the district's subscription\n";
  } else {
    out << "  to do: the server's wal_level is " << level
        << "; set wal_level = logical in postgresql.conf and restart the server, or the district "
           "cannot subscribe\n";
  }
}

}  // namespace

int publishSchool(Pg& pg, std::ostream& out, std::ostream& err) {
  const Deadline deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  if (!pg.run("BEGIN; SELECT pg_advisory_xact_lock(hashtext('morupo class setup'));"
              " SET LOCAL lock_timeout = '3s'; SET LOCAL client_min_messages = warning",
              deadline)) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
    return 1;
  }
  Result set = pg.run("SELECT to_regclass('morupo.class_teachers') IS NOT NULL", deadline);
  bool ok = set && Pg::value(set.get(), 0, 0) == "t";
  if (set && !ok) {
    err << "morupo: " << Command << ": the class's tables are not on this server (or are older "
        << "than version 3); run morupo --class-setup first\n";
  } else if (!set) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
  }
  const int version = ok ? versionOn(pg, Publications, err) : -1;
  if (version > PublishedVersion) {
    err << "morupo: " << Command << ": what the school publishes is of version " << version
        << ", newer than this game's " << PublishedVersion << "\n";
  }
  ok = ok && version >= 0 && version <= PublishedVersion;
  if (ok)
    out << "morupo: what the school publishes for its district, version " << PublishedVersion
        << ":\n";
  for (const Step& step : steps()) ok = ok && take(pg, step, Command, out, err);
  ok = ok && markVersion(pg, Publications, version, out, err);
  if (ok && !pg.run("COMMIT", deadline)) {
    err << "morupo: " << Command << ": " << pg.error() << "\n";
    ok = false;
  }
  if (!ok) {
    pg.run("ROLLBACK", deadline);
    out << std::flush;
    err << "morupo: " << Command << ": nothing is changed on the server\n";
    return 1;
  }
  sayWalLevel(pg, out);
  out << "morupo: the school publishes " << DistrictPublication << " for the role " << DistrictRole
      << "\n";
  return 0;
}

}  // namespace classroom
