/*
 * Turns the command line of markvell-batch into a filled BatchOptions, or into a text saying why
 * the run cannot start. parseBatchArguments lets QCommandLineParser split the arguments, answers
 * help and version first, and then takes one of three routes: merging responses files, reopening
 * an exam without scans, or reading scans. Each route copies the options it uses and returns on
 * its own. The small readers above it check one kind of value each and write their target only
 * once the whole value is valid. Rules that tie options together are checked here; files are
 * neither opened nor looked for.
 */
#include "tools/batch/BatchOptions.h"

#include "product/ProductInfo.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QRegularExpression>
#include <QThread>

namespace markvell {

namespace {
// The markers %1 to %5 are filled by the chain of arg() calls in parseBatchArguments: %1 the
// cores, %2 to %4 the default sensitivities for answer, version and code, %5 the number of
// questions. Each arg() replaces the lowest marker left, wherever it stands, so %5 may come first
// in the text and occur twice. A new marker needs its arg() at the matching place in that chain,
// and a percent sign followed by a digit would be taken for a marker.
const char* const helpText = R"(usage: markvell-batch DIR|FILE... [options]
       markvell-batch --exam FILE.exam [--key FILE.can] [--report FILE]
                      [--csv FILE] [--stats FILE.csv] [--class-report FILE.pdf]
                      [--class-list FILE.csv] [--grades FILE.csv]
       markvell-batch --from-csv FILE... --key FILE.can [--stats FILE.csv]
                      [--class-report FILE.pdf]
Grades every scanned answer sheet (*.jpg, *.png) in DIR as "Start scan" does in
Markvell: reads each sheet, grades it against the key of its version, writes an
annotated copy NAME_scanned.EXT beside it, and prints the short report (student
code, version, total per sheet) on standard output. Files may be given instead
of or beside directories, as "Scan files..." takes them: PDF and TIFF files, one
sheet a page (named "NAME p3", the copy NAME-p003_scanned.jpg), JPEG and PNG
(the copy of a .jpeg is NAME_scanned.jpg).

Key and reading:
  --key FILE.can         the answer key (default: the default key, every row
                         A B C D E A, Score 1, Specific 0)
  --range START-END      the questions graded, 1 to %5 (default: from the first
                         to the last question the key file names; 1-%5 without
                         --key). A range holding questions the key file does not
                         name stops the run (exit 2): they would be graded
                         against the sample key
  --allow-sample-rows    grade such questions against the sample key anyway
  --answer-sens S        answer sensitivity, 0.5 to 1 (default %2)
  --version-sens S       version sensitivity, 0.5 to 1 (default %3)
  --code-sens S          code sensitivity, 0.5 to 1 (default %4); used only to
                         flag close code readings for review
  --versions LETTERS     versions accepted, e.g. ABC (default ABCDE); a sheet of
                         another version is read as version Z and scores 0
  --corrections FILE     the teacher's corrections of readings (default: DIR's
                         markvell-corrections.json, if there is one); a file
                         that cannot be read or is not valid stops the run
  --no-corrections       grade the readings as they are
  --all-formats          in a directory, read .tif, .tiff and .pdf files too
                         (by default .jpg, .jpeg, .png, .heic and .heif, as "Start scan")
Output:
  --report FILE          the detailed report, as "Save scan result" writes it
  --csv FILE             one row per image: file, student code, version, total,
                         the answer read for every question (A-E, Z empty, W
                         several), and a review column naming close calls
                         (the version and questions within 0.03 of the
                         sensitivity or whose ink disagrees with the reading;
                         code digits within 0.05 of the sensitivity or of the
                         runner-up; "same code" when another sheet carries
                         the code too) or why an image could not be read
  --stats FILE.csv       the class statistics: per version and question the
                         difficulty, the point-biserial, the upper-minus-lower
                         index, the options chosen and flags; then the summary
                         per version and for all sheets with a version
  --class-report FILE.pdf
                         the class statistics as an A4 report to print: the
                         summary, then for each version the histogram of the
                         totals and the table of questions, flagged ones marked
                         "!"; readable in black and white, needs no display
  --from-csv FILE...     instead of DIR: the responses files (--csv) of earlier
                         runs, say one per machine of a sharded batch, graded with
                         --key and merged in the order given; needs --stats,
                         --class-report or both
  --no-annotate          do not write the annotated copies
  --subject TEXT         subject written on the annotated copies
  --date-time TEXT       date stamp written on the copies (default: the time the
                         batch starts)
  --no-date, --no-score, --no-legend, --no-mark-correct
                         leave the date stamp, the total, the legend or the
                         squares round correct answers off the copies
Class list:
  --class-list FILE      the students of the class, a CSV or TSV file with a
                         header row: a code column ("code", "student code",
                         "id" or "student id") and the name ("name", or
                         "first name" and "last name"); sheets are matched to
                         it by their code. A code not on the list is named on
                         standard error and in the --csv review column ("code
                         not on list"), as are the list's students with no
                         sheet (by code); --csv gains a last column "name"
  --code-column NAME     the list's column of codes, when it is headed otherwise
  --grades FILE.csv      the class list back, every column in its order, each
                         student's row followed by the points, the points
                         possible, the percentage, the version, the scan and a
                         note; absent students keep an empty result, sheets whose
                         code is not on the list follow at the end, marked
Exam:
  --exam FILE.exam       record the run into this exam file (created when there
                         is none), as the program's File > Open exam... keeps
                         it. The sheets read are added to those it holds, read
                         as they were (its range and sensitivities), and a sheet
                         it holds already is passed over; its key grades them
                         unless --key is given, which then replaces it (every
                         sheet is graded again and its annotated copy drawn
                         again from its scan). An exam with no key of its own
                         needs --key, or --allow-sample-rows. Without DIR or
                         FILE, nothing is read: the outputs asked for come from
                         the sheets the exam holds, graded with --key when given
                         or the exam's own key; copies whose grades a new key
                         changed are drawn again from their scans
  --replace              with --exam: drop the sheets the exam holds and read
                         the scans anew, with the options given; the teacher's
                         decisions stay
Running:
  --jobs N               sheets read at once (default: all cores, here %1); the
                         output is the same for any N
  --help                 this text
  --version              the program's version

An output that is the same file as an input (the key, the class list, the
exam, the corrections, a scan) or as another output stops the run before
anything is read. Every input is checked before the exam file is created or
changed: a run that stops with exit 2 leaves it as it was.
Warnings go to standard error, with a progress line when it is a terminal.
Exit status: 0 every image was read and graded; 1 at least one image could not
be read, DIR holds no images, no sheet was graded (also of --from-csv), two
sheets carry one code, a sheet's code is not on the --class-list, or the
report, a CSV, the grades or the class report could not be written; 2 wrong
usage, an output that is an input or another output, a key file that cannot be
read or is refused, corrections or a class list that are refused, or a --range
holding questions the key file does not name.
)";

// An option that is not given counts as success and leaves *value alone, so the default the
// caller's BatchOptions came with stays in force. On failure *value is untouched too, and *message
// names the option and quotes the text as typed.
bool readSensitivity(const QCommandLineParser& parser, const QString& name, double* value, QString* message)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const double read = parser.value(name).toDouble(&ok);
    // Written so that NaN, which every comparison fails, is refused too.
    if (!ok || !(read >= 0.5 && read <= 1.0)) {
        *message = QStringLiteral("--%1 takes a number from 0.5 to 1, not \"%2\"").arg(name, parser.value(name));
        return false;
    }
    *value = read;
    return true;
}

// Takes a range such as "5-20" apart into its two ends, both included; "7-7" is a range of one
// question. Neither *first nor *last changes unless the whole range is valid.
bool readRange(const QString& text, int* first, int* last, QString* message)
{
    // The anchors refuse blanks, signs and open ranges such as "5-". With at most two digits on
    // each side, toInt below cannot overflow.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$")).match(text);
    // Without a match captured() gives a null string and toInt gives 0. That is harmless, as the
    // condition below tests hasMatch() first.
    const int start = match.captured(1).toInt(), end = match.captured(2).toInt();
    // A reversed range such as "20-5" is refused, not swapped. In the message the number is put in
    // before the user's text, so a "%1" typed by the user is quoted and not filled in.
    if (!match.hasMatch() || start < 1 || end > SheetLayout::questionCount || start > end) {
        *message = QStringLiteral("--range takes START-END with 1 <= START <= END <= %1, not \"%2\"")
                       .arg(SheetLayout::questionCount)
                       .arg(text);
        return false;
    }
    *first = start;
    *last = end;
    return true;
}

// Builds the filter by position, A at index 0 to E at index 4. "ace" gives true, false, true,
// false, true: case does not matter, nor do order and repeated letters.
bool readVersions(const QString& text, VersionFilter* versions, QString* message)
{
    // Starts with every version refused, since the letters given replace the default and do not
    // add to it. Collecting in a local keeps *versions whole when a later letter turns out wrong,
    // as in "ABX".
    VersionFilter accepted = {false, false, false, false, false};
    for (const QChar letter : text) {
        // The subtraction is done in int, so a character before 'A', such as a digit or a comma,
        // gives a negative index and is caught below. "A,B" is therefore refused: the letters are
        // written without separators.
        const int index = letter.toUpper().unicode() - 'A';
        if (index < 0 || index > 4) {
            *message = QStringLiteral("--versions takes letters A to E, not \"%1\"").arg(text);
            return false;
        }
        accepted[index] = true;
    }
    // An empty text passes the loop without a complaint and would leave a filter that accepts no
    // version at all.
    if (text.isEmpty()) {
        *message = QStringLiteral("--versions needs at least one letter A to E");
        return false;
    }
    *versions = accepted;
    return true;
}
} // namespace

// The arguments must begin with the program's name, which QCommandLineParser skips. *message is
// written for Error, Help and Version and left alone for Run. *options is filled step by step, so
// after an Error it may be half set and only a Run makes it usable. Pass a fresh BatchOptions:
// ranges, sensitivities and versions not given keep the values it came with, and
// readingOptionsGiven is appended to, not cleared.
ParseResult parseBatchArguments(const QStringList& arguments, BatchOptions* options, QString* message)
{
    QCommandLineParser parser;
    // Makes "-key" mean the same as "--key"; by default Qt would read it as the three short
    // options k, e and y.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An option belongs either in this list or in the list of flags below. One missing from both
    // is refused by parse() as unknown, and one in the wrong list would swallow the next argument
    // or leave its value among the inputs.
    const QStringList valued = {"key",    "range",        "answer-sens", "version-sens", "code-sens",   "versions",
                                "report", "csv",          "subject",     "date-time",    "jobs",        "corrections",
                                "stats",  "class-report", "exam",        "class-list",   "code-column", "grades"};
    // The value name, here just "value", is what makes the parser expect an argument after the
    // option. The description stays empty because the help is the text above, not one Qt puts
    // together.
    for (const QString& name : valued)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    // "from-csv" is a flag although file names follow it: they arrive as positional arguments,
    // which is how it can take several. In "--from-csv a.csv b.csv --key k.can" the positional
    // arguments are a.csv and b.csv.
    for (const char* name : {"no-annotate", "no-date", "no-score", "no-legend", "no-mark-correct", "no-corrections",
                             "from-csv", "all-formats", "allow-sample-rows", "replace", "help", "version"})
        parser.addOption(QCommandLineOption(QLatin1String(name)));

    // parse() reports a failure and returns, where process() would print and end the program
    // itself; so the caller decides on output and exit status.
    if (!parser.parse(arguments)) {
        *message = parser.errorText();
        return ParseResult::Error;
    }
    // Asked before any rule about combinations, so "--help" answers even beside options that would
    // be refused further down, such as "--jobs 0". An unknown option still comes first, as parse()
    // has failed by then.
    if (parser.isSet(QStringLiteral("help"))) {
        *message = QString::fromUtf8(helpText)
                       .arg(QThread::idealThreadCount())
                       .arg(defaultSensitivities.answer)
                       .arg(defaultSensitivities.version)
                       .arg(defaultSensitivities.code)
                       .arg(SheetLayout::questionCount);
        return ParseResult::Help;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        *message = QStringLiteral("markvell-batch %1\n").arg(productVersion());
        return ParseResult::Version;
    }
    const QStringList positional = parser.positionalArguments();
    // Decided before the options for scans and exams are looked at, since here the positional
    // arguments are responses files and not scans. The files keep the order they were given in,
    // which is the order of merging.
    if (parser.isSet(QStringLiteral("from-csv"))) {
        if (positional.isEmpty()) {
            *message = QStringLiteral("--from-csv takes responses files (--csv of earlier runs)");
            return ParseResult::Error;
        }
        // These two outputs are the only ones this route fills in, so without either the run would
        // have nothing to write.
        if (!parser.isSet(QStringLiteral("stats")) && !parser.isSet(QStringLiteral("class-report"))) {
            *message = QStringLiteral("--from-csv needs --stats, --class-report or both");
            return ParseResult::Error;
        }
        for (const char* name : {"class-list", "code-column", "grades"})
            if (parser.isSet(QLatin1String(name))) {
                *message = QStringLiteral("--%1 matches scanned sheets or an exam; --from-csv only merges statistics")
                               .arg(QLatin1String(name));
                return ParseResult::Error;
            }
        options->responsesFiles = positional;
        options->statsFile = parser.value(QStringLiteral("stats"));
        options->classReportFile = parser.value(QStringLiteral("class-report"));
        options->keyFile = parser.value(QStringLiteral("key"));
        return ParseResult::Run;
    }
    // value() gives an empty string for an option that is not set, and the checks below go by
    // that. An option given with an empty value therefore counts as not given.
    options->examFile = parser.value(QStringLiteral("exam"));
    options->classListFile = parser.value(QStringLiteral("class-list"));
    options->codeColumn = parser.value(QStringLiteral("code-column"));
    options->gradesFile = parser.value(QStringLiteral("grades"));
    if (!options->codeColumn.isEmpty() && options->classListFile.isEmpty()) {
        *message = QStringLiteral("--code-column names a column of the --class-list");
        return ParseResult::Error;
    }
    // An exam will do in place of a list because it keeps the class list it was recorded with, so
    // the grades can be written from the exam alone.
    if (!options->gradesFile.isEmpty() && options->classListFile.isEmpty() && options->examFile.isEmpty()) {
        *message = QStringLiteral("--grades writes the class list back: give --class-list");
        return ParseResult::Error;
    }
    // From here on, having no positional arguments means that an exam is named; the branch for an
    // exam without scans relies on it.
    if (positional.isEmpty() && options->examFile.isEmpty()) {
        *message = QStringLiteral("the directory of scans is missing");
        return ParseResult::Error;
    }
    // Only the missing exam is caught here. "--replace" with an exam but no scans is refused
    // further down, where it would drop the exam's sheets with nothing to read in their place.
    if (parser.isSet(QStringLiteral("replace")) && options->examFile.isEmpty()) {
        *message = QStringLiteral("--replace starts an exam's sheets anew: give --exam");
        return ParseResult::Error;
    }
    options->replace = parser.isSet(QStringLiteral("replace"));
    options->allowSampleRows = parser.isSet(QStringLiteral("allow-sample-rows"));
    // Copies drawn again after a new key are read on as many cores as scans are.
    options->jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        // A text that is no whole number, such as "4x", sets ok to false and jobs to 0. Writing
        // straight into options does no harm, as the Error below makes them void.
        options->jobs = parser.value(QStringLiteral("jobs")).toInt(&ok);
        if (!ok || options->jobs < 1 || options->jobs > 256) {
            *message = QStringLiteral("--jobs takes a whole number from 1 to 256, not \"%1\"")
                           .arg(parser.value(QStringLiteral("jobs")));
            return ParseResult::Error;
        }
    }
    // The exam-only route. Options about reading are refused instead of passed over, so that
    // nobody takes, say, a new "--range" to have changed the result. The first one in the order of
    // this list is named, whatever the order on the command line. A new option that affects
    // reading belongs in this list too.
    if (positional.isEmpty()) {
        // Nothing is read: what would set how the scans are read has nothing to act on.
        for (const char* name : {"range", "answer-sens", "version-sens", "code-sens", "versions", "corrections",
                                 "no-corrections", "all-formats", "no-annotate", "subject", "date-time", "no-date",
                                 "no-score", "no-legend", "no-mark-correct", "replace"})
            if (parser.isSet(QLatin1String(name))) {
                *message = QStringLiteral("--%1 acts on scans being read; with --exam and no scans the exam's "
                                          "own settings hold")
                               .arg(QLatin1String(name));
                return ParseResult::Error;
            }
        options->keyFile = parser.value(QStringLiteral("key"));
        options->reportFile = parser.value(QStringLiteral("report"));
        options->csvFile = parser.value(QStringLiteral("csv"));
        options->statsFile = parser.value(QStringLiteral("stats"));
        options->classReportFile = parser.value(QStringLiteral("class-report"));
        return ParseResult::Run;
    }
    options->inputs = positional;
    options->allFormats = parser.isSet(QStringLiteral("all-formats"));
    options->keyFile = parser.value(QStringLiteral("key"));
    options->reportFile = parser.value(QStringLiteral("report"));
    options->csvFile = parser.value(QStringLiteral("csv"));
    options->statsFile = parser.value(QStringLiteral("stats"));
    options->classReportFile = parser.value(QStringLiteral("class-report"));
    options->annotate = !parser.isSet(QStringLiteral("no-annotate"));
    // Empty when not given. Together with useCorrections being true, that stands for the default
    // file beside the scans, which is not searched for here.
    options->correctionsFile = parser.value(QStringLiteral("corrections"));
    options->useCorrections = !parser.isSet(QStringLiteral("no-corrections"));
    if (!options->useCorrections && parser.isSet(QStringLiteral("corrections"))) {
        *message = QStringLiteral("--corrections and --no-corrections exclude each other");
        return ParseResult::Error;
    }

    // Kept apart from the two question numbers, which cannot show whether they were asked for or
    // are only the defaults.
    options->rangeGiven = parser.isSet(QStringLiteral("range"));
    // Records which settings were typed, with their dashes and in the order of this list:
    // "--no-score --range 1-20" gives "--range", "--no-score". The values alone would not tell, as
    // a user may type the default.
    for (const char* name : {"range", "answer-sens", "version-sens", "code-sens", "versions", "subject", "no-date",
                             "no-score", "no-legend", "no-mark-correct"})
        if (parser.isSet(QLatin1String(name)))
            options->readingOptionsGiven.append(QStringLiteral("--") + QLatin1String(name));
    if (options->rangeGiven &&
        !readRange(parser.value(QStringLiteral("range")), &options->firstQuestion, &options->lastQuestion, message))
        return ParseResult::Error;
    // The chain stops at the first value refused, so *message speaks of that one and is not
    // overwritten by a later one.
    if (!readSensitivity(parser, QStringLiteral("answer-sens"), &options->answerSensitivity, message) ||
        !readSensitivity(parser, QStringLiteral("version-sens"), &options->versionSensitivity, message) ||
        !readSensitivity(parser, QStringLiteral("code-sens"), &options->codeSensitivity, message))
        return ParseResult::Error;
    if (parser.isSet(QStringLiteral("versions")) &&
        !readVersions(parser.value(QStringLiteral("versions")), &options->versions, message))
        return ParseResult::Error;

    AnnotationOptions& annotation = options->annotation;
    annotation.subject = parser.value(QStringLiteral("subject"));
    // The clock is read once, here, so that all copies of a run carry the same stamp however long
    // it takes. The text is set even with "--no-date"; the flag below is what records that choice.
    annotation.dateTimeText = parser.isSet(QStringLiteral("date-time"))
        ? parser.value(QStringLiteral("date-time"))
        : QDateTime::currentDateTime().toString(Qt::TextDate);
    // The options say what to leave off while the fields say what to draw, hence the negations:
    // with none of them given, all four are true.
    annotation.dateTime = !parser.isSet(QStringLiteral("no-date"));
    annotation.scoreOnSheet = !parser.isSet(QStringLiteral("no-score"));
    annotation.legend = !parser.isSet(QStringLiteral("no-legend"));
    annotation.markCorrect = !parser.isSet(QStringLiteral("no-mark-correct"));
    return ParseResult::Run;
}

} // namespace markvell
