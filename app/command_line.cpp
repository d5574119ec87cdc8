#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/class_port.h"
#include "app/report_command.h"
#include "app/save_folder.h"
#include "players/family.h"

namespace app {

namespace {

// What a handler of an option gets: the parsed line, the words after the options, the arguments
// as given, for the few that start Qt themselves, and the player who is to play.
struct Invocation {
  const QCommandLineParser& parser;
  const QStringList& words;
  int argc;
  char** argv;
  std::string& player;
};

// One option of the program. A handler returns the exit status when the option ends the program,
// nothing when the game plays on. An option without a handler belongs to Qt, which reads it
// itself once the game starts (the session manager restarts the game with "-session ID").
struct Option {
  QStringList names;
  QString valueName;    // empty for a switch
  QString words;        // the words it takes after the options, as the usage shows them
  int mostWords = 0;    // how many such words it takes
  QString description;  // empty: left out of the usage
  std::function<std::optional<int>(const Invocation&)> run;
};

std::optional<int> printHelp(const Invocation&);

std::optional<int> printVersion(const Invocation&) {
  std::cout << "morupo " << MORUPO_VERSION << "\n";
  return 0;
}

// A word of the command line byte for byte as it was given: a file's name need not be valid text
// in the locale's encoding, and its text would not name the same file.
std::string asGiven(const QString& word, int argc, char** argv) {
  for (int i = argc - 1; i > 0; --i) {
    if (QString::fromLocal8Bit(argv[i]) == word) return argv[i];
  }
  return word.toStdString();
}

// The player "--player NAME" names, byte for byte as given.
std::optional<std::string> namedPlayer(const Invocation& call) {
  const QString player = QStringLiteral("player");
  if (!call.parser.isSet(player)) return std::nullopt;
  return asGiven(call.parser.value(player), call.argc, call.argv);
}

std::optional<int> writeReport(const Invocation& call) {
  if (call.words.isEmpty()) {
    return runReportCommand(call.argc, call.argv, std::nullopt, namedPlayer(call));
  }
  return runReportCommand(call.argc, call.argv, asGiven(call.words.front(), call.argc, call.argv),
                          namedPlayer(call));
}

int mistake(const QString& what);

std::optional<int> exportCsv(const Invocation& call) {
  if (call.words.isEmpty()) return mistake(QStringLiteral("--export-csv needs the file to write"));
  return runExportCommand(call.argc, call.argv, asGiven(call.words.front(), call.argc, call.argv),
                          namedPlayer(call));
}

// A player's name that cannot play: one line saying why, before any window opens. The name is not
// repeated: it may hold what a terminal would act on.
int refusedPlayer(const std::string& why) {
  std::cerr << "morupo: " << why << "\n";
  return 2;
}

std::string familyFolder() { return chooseSaveFolder(runningProgramFolder(), playerDataFolder); }

std::optional<int> playAs(const Invocation& call) {
  if (call.parser.isSet(QStringLiteral("new-player"))) {
    return mistake(QStringLiteral("--player and --new-player do not go together"));
  }
  const auto player = players::Family(familyFolder()).nameOf(*namedPlayer(call));
  if (!player) return refusedPlayer("there is no player of that name; --new-player NAME makes one");
  call.player = *player;
  return std::nullopt;
}

std::optional<int> makePlayer(const Invocation& call) {
  const QString option = QStringLiteral("new-player");
  const std::string name = asGiven(call.parser.value(option), call.argc, call.argv);
  players::Family family(familyFolder());
  if (const auto why = family.add(name)) return refusedPlayer("no new player: " + why->english);
  call.player = name;
  return std::nullopt;
}

// The class "--class NAME" names, empty when none is.
std::string namedClass(const Invocation& call) {
  return call.parser.value(QStringLiteral("class")).toStdString();
}

std::optional<int> classReport(const Invocation& call) {
  if (call.words.isEmpty()) return mistake(QStringLiteral("--class-report needs the page to write"));
  return runClassReportCommand(call.argc, call.argv,
                               asGiven(call.words.front(), call.argc, call.argv), namedClass(call));
}

std::optional<int> classSetup(const Invocation& call) {
  const QString teacher = call.parser.value(QStringLiteral("teacher"));
  if (teacher.isEmpty()) return mistake(QStringLiteral("--class-setup needs --teacher ROLE"));
  return runClassSetup(teacher.toStdString(), namedClass(call));
}

std::optional<int> schoolPublish(const Invocation&) { return runSchoolPublish(); }

std::optional<int> districtSetup(const Invocation& call) {
  if (call.words.isEmpty()) {
    return mistake(QStringLiteral("--district-setup needs the file that lists the schools"));
  }
  return runDistrictSetup(asGiven(call.words.front(), call.argc, call.argv));
}

std::optional<int> districtReport(const Invocation& call) {
  if (call.words.isEmpty()) {
    return mistake(QStringLiteral("--district-report needs the page to write"));
  }
  return runDistrictReportCommand(call.argc, call.argv,
                                  asGiven(call.words.front(), call.argc, call.argv));
}

std::optional<int> classAlone(const Invocation&) {
  return mistake(QStringLiteral("--class goes with --class-setup or --class-report"));
}

std::optional<int> teacherAlone(const Invocation&) {
  return mistake(QStringLiteral("--teacher goes with --class-setup"));
}

// Qt's own options of every program, which take a value.
Option qtOption(const char* name) {
  return {{QString::fromLatin1(name)}, QStringLiteral("value"), {}, 0, {}, {}};
}

// Every option, in the order the usage lists them; the first one given that has a handler runs.
const std::vector<Option>& options() {
  static const std::vector<Option> table{
      {{"h", "help"}, {}, {}, 0, "print this help and end", printHelp},
      {{"v", "version"}, {}, {}, 0, "print the version and end", printVersion},
      {{"report"}, {}, "[OUT.html]", 1,
       "write the learning record's report to OUT.html (or to ~/.cache/morupo/report.html), "
       "print its path and end",
       writeReport},
      {{"export-csv"}, {}, "OUT.csv", 1,
       "write every answer of the learning record to OUT.csv, for a spreadsheet program, print "
       "its path and end",
       exportCsv},
      {{"player"}, "NAME", {}, 0,
       "play as the player NAME; with --report or --export-csv, that player's record",
       playAs},
      {{"new-player"}, "NAME", {}, 0, "make the player NAME and play as them", makePlayer},
      {{"class-setup"}, {}, {}, 0,
       "make the class's tables on the server that class.conf names (as its administrator), "
       "with ROLE as the teacher; say what was made and end",
       classSetup},
      {{"teacher"}, QStringLiteral("ROLE"), {}, 0, "the teacher's database role, for --class-setup",
       teacherAlone},
      {{"class-report"}, {}, "OUT.html", 1,
       "as the teacher, write the class's page from the server that class.conf names to OUT.html "
       "and each pupil's report into the folder OUT-pupils beside it, print its path and end",
       classReport},
      {{"class"}, QStringLiteral("NAME"), {}, 0,
       "the class, a group role of pupils: for --class-setup, made when it is not there, the "
       "teacher reading its pupils alone; for --class-report, the class of the page (without it "
       "the teacher's only class)",
       classAlone},
      {{"school-publish"}, {}, {}, 0,
       "as the school's administrator, make what the school's server that class.conf names "
       "publishes for its district (no pupil's name); say what was made and end",
       schoolPublish},
      {{"district-setup"}, {}, "FILE", 1,
       "as the district's administrator, make the district's tables on the server that "
       "class.conf names and subscribe to each school FILE lists; say what was made and end",
       districtSetup},
      {{"district-report"}, {}, "OUT.html", 1,
       "write the district's page from its server that class.conf names to OUT.html, print its "
       "path and end",
       districtReport},
      qtOption("platform"), qtOption("display"), qtOption("session"), qtOption("style"),
      qtOption("stylesheet"), qtOption("qwindowgeometry"), qtOption("geometry"),
      qtOption("qwindowtitle"), qtOption("qwindowicon"), qtOption("platformtheme"),
      qtOption("plugin"),
  };
  return table;
}

// The usage is written here, not by QCommandLineParser's helpText(): Qt writes a value as
// "<NAME>", cannot show the words an option takes after it ("--report [OUT.html]"), calls the
// program "<executable_name>" before Qt starts (else by the path it was started with), and its
// addHelpOption() brings a "--help-all" that the manual does not have.
constexpr int ColumnOfText = 27;

// A description broken between words into lines of 80 columns, the later ones indented.
std::string wrapped(const QString& description) {
  std::string text, line;
  for (const QString& word : description.split(' ')) {
    if (!line.empty() && ColumnOfText + line.size() + 1 + word.size() > 80) {
      text += line + "\n" + std::string(ColumnOfText, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word.toStdString();
  }
  return text + line;
}

std::string usage() {
  std::string text =
      "Usage: morupo [OPTION]\n"
      "Raise a little bird by solving arithmetic problems. Without an option the game plays.\n\n";
  for (const Option& o : options()) {
    if (o.description.isEmpty()) continue;
    QString names;
    for (const QString& n : o.names) {
      names += (names.isEmpty() ? "" : ", ") + QString(n.size() == 1 ? "-" : "--") + n;
    }
    if (o.names.front().size() > 1) names = "    " + names;  // long names line up
    if (!o.valueName.isEmpty()) names += " " + o.valueName;
    if (!o.words.isEmpty()) names += " " + o.words;
    // Names too long for their column stand on a line of their own.
    if (names.size() > ColumnOfText - 3) names += "\n" + QString(ColumnOfText, ' ');
    text += "  " + names.leftJustified(ColumnOfText - 2).toStdString() + wrapped(o.description) + "\n";
  }
  return text;
}

std::optional<int> printHelp(const Invocation&) {
  std::cout << usage();
  return 0;
}

// A mistake on the command line: what is wrong and where to read on, in the way of GNU's tools;
// the usage itself would push the line that matters off a small terminal.
int mistake(const QString& what) {
  std::cerr << "morupo: " << what.toStdString() << "\nTry 'morupo --help'.\n";
  return 2;
}

}  // namespace

std::optional<int> runCommandLine(int argc, char* argv[], std::string& player) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (arguments.size() < 2) return std::nullopt;
  QCommandLineParser parser;
  // "-session" and "-platform" are Qt's, one word each, as in every Qt program.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  std::vector<QCommandLineOption> kept;
  for (const Option& o : options()) kept.emplace_back(o.names, o.description, o.valueName);
  for (const QCommandLineOption& o : kept) parser.addOption(o);
  if (!parser.parse(arguments)) return mistake(parser.errorText());
  const QStringList words = parser.positionalArguments();
  for (std::size_t i = 0; i < options().size(); ++i) {
    const Option& o = options()[i];
    if (!o.run || !parser.isSet(kept[i])) continue;
    if (words.size() > o.mostWords) {
      return mistake(QStringLiteral("too many words after --%1: '%2'")
                         .arg(o.names.back(), words.join(' ')));
    }
    return o.run({parser, words, argc, argv, player});
  }
  if (!words.isEmpty()) return mistake(QStringLiteral("unexpected word '%1'").arg(words.front()));
  return std::nullopt;
}

}  // namespace app
