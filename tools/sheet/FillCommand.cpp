// markvell-sheet fill: a blank sheet filled in as a student would, with its truth
// file beside it.

#include "tools/sheet/Commands.h"

#include "printing/SheetRenderer.h"
#include "simulation/RandomTruth.h"
#include "simulation/SheetTruth.h"
#include "simulation/StudentFill.h"
#include "tools/sheet/ImageFiles.h"
#include "tools/sheet/KeyColumn.h"
#include "tools/sheet/OptionValues.h"
#include "vocabulary/SheetLayout.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <algorithm>

namespace markvell {

namespace {

// Passed to parseCommandLine, usageError and failure, so each message carries the sub-command's
// name.
const QString command = QStringLiteral("fill");

// Kept in step by hand with addOptions and the readers below: the 0.85 of --right, for one, is
// written both here and in truthFromOptions. The exit statuses listed are the ones runFillCommand
// returns.
const char* const helpText = "usage: markvell-sheet fill --out sheet.png [options]\n"
                             "Renders a blank answer sheet, fills it in as a student would and writes it with\n"
                             "its truth (sheet.truth) beside it.\n"
                             "\n"
                             "  --out FILE           image to write (.png, .jpg ...)\n"
                             "  --dpi N              resolution of the sheet, default 200\n"
                             "  --random SEED        a random student: version, code and answers\n"
                             "  --key FILE           answers from a key file (.can) for --version, about --right\n"
                             "                       of them correct\n"
                             "  --right RATE         share of correct answers with --key, default 0.85\n"
                             "  --version LETTERS    version bubble(s) to fill, e.g. A, or - for none\n"
                             "  --code DIGITS        student code, up to 8 digits, or - for none\n"
                             "  --answers LIST       answers from question 1, separated by commas: \"A,B,,AC\"\n"
                             "                       (empty: no mark; several letters: several marks)\n"
                             "  --pencil             pencil instead of pen\n"
                             "  --light-pencil       pencil pressed lightly (fills around grey 140..170)\n"
                             "  --free-hand          the code written free-hand, not along the guide dots\n"
                             "  --darkness D         how much ink each pass leaves, 0.1..1, default 1\n"
                             "  --half-filled LIST   questions whose only mark fills about half the bubble,\n"
                             "                       e.g. 3,7 (recorded as not marked)\n"
                             "  --erased LIST        questions with an erased mark beside the real answer\n"
                             "  --stray N            short stray strokes away from the bubbles\n"
                             "  --wandering SHARE    share of fills whose edge wanders across the ring band\n"
                             "  --short-fills SHARE  share of fills that stop at radius 12.4 to 13, inside the ring\n"
                             "  --notched SHARE      share of fills with a bite out of their edge\n"
                             "  --dark-smudges       erased marks up to 40 grey levels under the paper\n"
                             "  --seed N             seed of the hand's irregularity, default 1\n"
                             "  --help               this text\n"
                             "Exit status: 0 written, 1 failure, 2 wrong usage.\n";

// Declares the options in two groups, those followed by a value and plain flags. A new option
// needs its name here as well as a reader in truthFromOptions or fillOptionsFromOptions.
void addOptions(QCommandLineParser& parser)
{
    // The third constructor argument, the value name, is what makes QCommandLineParser expect a
    // value after the option; without it "--dpi 300" would leave 300 as a positional argument.
    for (const char* name : {"out", "dpi", "random", "key", "right", "version", "code", "answers", "darkness",
                             "half-filled", "erased", "stray", "seed", "wandering", "short-fills", "notched"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    // --help is an ordinary flag rather than the parser's built-in help option, so runFillCommand
    // prints helpText itself.
    for (const char* name : {"pencil", "light-pencil", "dark-smudges", "free-hand", "help"})
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
}

// "CA" and "AC" mean the same marks; the truth keeps them in alphabetical order.
bool readLetters(const QString& text, QString* letters)
{
    // "-" stands for no mark and becomes the empty string before the check.
    QString sorted = text == QLatin1String("-") ? QString() : text;
    std::sort(sorted.begin(), sorted.end());
    // The check sees the sorted copy, and *letters is written only when it passes, so a refused
    // text leaves the caller's value as it was.
    if (!isMarkedLetters(sorted))
        return false;
    *letters = sorted;
    return true;
}

// Replaces the whole answer list with the comma-separated text. "A,B,,AC" gives questions 1 to 4
// the values A, B, empty and AC and clears the rest; an empty text splits into one empty field and
// so clears them all. *answers must already have an entry for each field, since fields are stored
// by index. A bad field leaves the earlier ones overwritten, which does no harm here because
// truthFromOptions then drops its working copy.
bool readAnswersText(const QString& text, QStringList* answers, QString* error)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() > SheetLayout::questionCount) {
        *error = QStringLiteral("--answers lists %1 answers, the sheet has %2")
                     .arg(fields.size())
                     .arg(SheetLayout::questionCount);
        return false;
    }
    // Blanks around a field are ignored, so "A, B" reads like "A,B"; the message counts from 1, as
    // the sheet's questions do.
    for (int i = 0; i < fields.size(); ++i) {
        if (!readLetters(fields.at(i).trimmed(), &(*answers)[i])) {
            *error = QStringLiteral("--answers: answer %1 \"%2\" is not letters A..E").arg(i + 1).arg(fields.at(i));
            return false;
        }
    }
    // Questions past the end of the list lose an answer that came from --random or --key, so a
    // short list is never mixed with generated answers.
    for (int i = fields.size(); i < answers->size(); ++i)
        (*answers)[i].clear();
    return true;
}

// The truth the options describe: a start (empty, random or from a key), then the
// explicit version, code and answers over it. *keyUnreadable tells a key file that
// cannot be read apart from a wrong command line.
bool truthFromOptions(const QCommandLineParser& parser, SheetTruth* truth, QString* error, bool* keyUnreadable)
{
    // Everything is built in this local copy; *truth is assigned only after the last check.
    SheetTruth made;
    // One empty answer per question, so that --answers can store by index when neither --random
    // nor --key supplies a list.
    for (int q = 0; q < SheetLayout::questionCount; ++q)
        made.answers.append(QString());
    // Stays 0 without --random, and studentTruth below is then given seed 0, so the same key,
    // version and rate pass the same arguments on each run.
    quint32 randomSeed = 0;
    if (!readSeedOption(parser, QStringLiteral("random"), &randomSeed, error))
        return false;
    if (parser.isSet(QStringLiteral("random")))
        made = randomTruth(randomSeed);

    // Starts from the random student's version, so "--random 5 --key FILE" can do without
    // --version; an explicit --version replaces it. This has to be settled before the key is read,
    // because the letter selects the key's column.
    QString version = made.version;
    if (parser.isSet(QStringLiteral("version")) && !readLetters(parser.value(QStringLiteral("version")), &version)) {
        *error = QStringLiteral("--version takes letters A..E or -, not \"%1\"")
                     .arg(parser.value(QStringLiteral("version")));
        return false;
    }
    made.version = version;

    // Runs after --random and before --code and --answers, which can therefore still override what
    // the key produces. No version or several letters, such as "AC", select no single column and
    // are refused.
    if (parser.isSet(QStringLiteral("key"))) {
        if (version.size() != 1) {
            *error = QStringLiteral("--key needs one version letter (--version A .. E)");
            return false;
        }
        // --right is read only in this branch, as it has a meaning only with a key.
        double right = 0.85;
        if (!readDoubleOption(parser, QStringLiteral("right"), 0.0, 1.0, &right, error))
            return false;
        QStringList key;
        // The letter becomes a column index from 0: "C" gives 'C' - 'A' = 2. Failure here sets
        // *keyUnreadable, which turns the exit status from 2 into 1.
        if (!readKeyColumn(parser.value(QStringLiteral("key")), version.at(0).unicode() - 'A', &key, error)) {
            *keyUnreadable = true;
            return false;
        }
        // studentTruth replaces the whole truth, code included. The code drawn by --random is
        // saved first and put back, while without --random the code from studentTruth stands.
        const QString code = made.code;
        made = studentTruth(randomSeed, version, key, right);
        if (parser.isSet(QStringLiteral("random")))
            made.code = code;
    }

    // The digits are not checked at this point; isValidTruth below judges the finished truth.
    if (parser.isSet(QStringLiteral("code"))) {
        const QString code = parser.value(QStringLiteral("code"));
        made.code = code == QLatin1String("-") ? QString() : code;
    }
    if (parser.isSet(QStringLiteral("answers")) &&
        !readAnswersText(parser.value(QStringLiteral("answers")), &made.answers, error))
        return false;
    // One check for the combined result, whichever options its parts came from, so its message may
    // concern a value that no single reader refused.
    QString fault;
    if (!isValidTruth(made, &fault)) {
        *error = fault;
        return false;
    }
    *truth = made;
    return true;
}

// Starts from the defaults in *options and changes only what the command line names. The readers
// are chained with &&, so the first bad value ends the chain and *error describes that one;
// options read before it are already stored.
bool fillOptionsFromOptions(const QCommandLineParser& parser, FillOptions* options, QString* error)
{
    options->lightPencil = parser.isSet(QStringLiteral("light-pencil"));
    options->darkSmudges = parser.isSet(QStringLiteral("dark-smudges"));
    if (parser.isSet(QStringLiteral("free-hand")))
        options->codeWriting = CodeWriting::FreeForm;
    // --light-pencil implies a pencil, so it needs no --pencil beside it; with neither flag the
    // instrument is a pen.
    options->instrument =
        parser.isSet(QStringLiteral("pencil")) || options->lightPencil ? Instrument::Pencil : Instrument::Pen;
    return readDoubleOption(parser, QStringLiteral("darkness"), 0.1, 1.0, &options->darkness, error) &&
        readQuestionList(parser, QStringLiteral("half-filled"), &options->halfFilled, error) &&
        readQuestionList(parser, QStringLiteral("erased"), &options->erased, error) &&
        readIntOption(parser, QStringLiteral("stray"), 0, 1000, &options->strayMarks, error) &&
        readDoubleOption(parser, QStringLiteral("wandering"), 0.0, 1.0, &options->wanderingFills, error) &&
        readDoubleOption(parser, QStringLiteral("short-fills"), 0.0, 1.0, &options->shortFills, error) &&
        readDoubleOption(parser, QStringLiteral("notched"), 0.0, 1.0, &options->notchedFills, error) &&
        readSeedOption(parser, QStringLiteral("seed"), &options->seed, error);
}

} // namespace

// Checks the whole command line before rendering, so a usage error writes no file. Then it renders
// the blank sheet, fills it, and writes the image and its truth.
int runFillCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    QString error;
    if (!parseCommandLine(parser, command, arguments, &error))
        return usageError(command, error);
    // Tested before --out is required, so that "fill --help" works by itself.
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << helpText;
        return 0;
    }
    const QString out = parser.value(QStringLiteral("out"));
    // The parser returns an empty string for an option that was not given, so this catches both a
    // missing --out and an empty one.
    if (out.isEmpty())
        return usageError(command, QStringLiteral("--out is required"));
    double dpi = SheetLayout::frameDpi;
    FillOptions options;
    SheetTruth truth;
    bool keyUnreadable = false;
    // Evaluated left to right and stopped at the first failure. keyUnreadable can be true only if
    // truthFromOptions was reached and its key file failed, so bad option values still return the
    // usage status.
    if (!readDoubleOption(parser, QStringLiteral("dpi"), 50, 1200, &dpi, &error) ||
        !fillOptionsFromOptions(parser, &options, &error) || !truthFromOptions(parser, &truth, &error, &keyUnreadable))
        return keyUnreadable ? failure(command, error) : usageError(command, error);
    // A half-filled bubble is the question's only mark, and it does not count.
    for (const int q : options.halfFilled)
        truth.answers[q - 1].clear();

    // The same truth, with half-filled questions already cleared, goes to fillSheet and to the
    // truth file; clearing them any later would let the two disagree. The half-filled list itself
    // still reaches fillSheet through options.
    cv::Mat sheet = renderBlankSheet(dpi);
    fillSheet(sheet, dpi, truth, options);
    // The truth file is attempted only once the image has been written, so a failed image write
    // brings no new truth file.
    if (!writeImageFile(out, sheet, 92, &error) || !writeTruthFile(truthPathBeside(out), truth, &error))
        return failure(command, error);
    return 0;
}

} // namespace markvell
