/*
 * Turns option texts into checked values and reports what is wrong with them. The readers share
 * one contract: an absent option is a success that changes nothing, so the caller sets its default
 * beforehand, and a bad value returns false with a message for usageError. parseCommandLine has to
 * run first, since the readers look values up in the parsed result.
 */
#include "tools/sheet/OptionValues.h"

#include "vocabulary/SheetLayout.h"

#include <QTextStream>

namespace markvell {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

// Both bounds are allowed values, and *value is written only after the check. The user's text goes
// into the message last, so a %1 typed there is not taken for a placeholder.
bool readDoubleOption(const QCommandLineParser& parser, const QString& name, double low, double high, double* value,
                      QString* error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const double read = parser.value(name).toDouble(&ok);
    if (!ok || read < low || read > high)
        return fail(error,
                    QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                        .arg(name)
                        .arg(low)
                        .arg(high)
                        .arg(parser.value(name)));
    *value = read;
    return true;
}

bool readIntOption(const QCommandLineParser& parser, const QString& name, int low, int high, int* value, QString* error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int read = parser.value(name).toInt(&ok);
    if (!ok || read < low || read > high)
        return fail(error,
                    QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                        .arg(name)
                        .arg(low)
                        .arg(high)
                        .arg(parser.value(name)));
    *value = read;
    return true;
}

// Separate from readIntOption because an int cannot hold the upper half of the quint32 range;
// toUInt itself refuses negative and too large numbers.
bool readSeedOption(const QCommandLineParser& parser, const QString& name, quint32* value, QString* error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const quint32 read = parser.value(name).toUInt(&ok);
    if (!ok)
        return fail(
            error,
            QStringLiteral("--%1 takes a whole number from 0 to 4294967295, not \"%2\"").arg(name, parser.value(name)));
    *value = read;
    return true;
}

bool readQuestionList(const QCommandLineParser& parser, const QString& name, QVector<int>* questions, QString* error)
{
    if (!parser.isSet(name))
        return true;
    // The old list goes before parsing, so after a failure it holds the numbers ahead of the bad
    // field: "3,x" leaves 3. Order and duplicates are kept, and an empty field as in "3,,7" is
    // refused.
    questions->clear();
    for (const QString& field : parser.value(name).split(QLatin1Char(','))) {
        bool ok = false;
        const int q = field.trimmed().toInt(&ok);
        if (!ok || q < 1 || q > SheetLayout::questionCount)
            return fail(error,
                        QStringLiteral("--%1 takes question numbers 1 to %2 separated by commas, not \"%3\"")
                            .arg(name)
                            .arg(SheetLayout::questionCount)
                            .arg(parser.value(name)));
        questions->append(q);
    }
    return true;
}

bool parseCommandLine(QCommandLineParser& parser, const QString& command, const QStringList& arguments, QString* error)
{
    // Makes "-seed 5" mean "--seed 5" instead of a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser skips the first entry as the program name. Unlike process(), parse() returns on
    // an error, so the caller chooses the output and the exit status.
    if (!parser.parse(QStringList{QStringLiteral("markvell-sheet ") + command} + arguments))
        return fail(error, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(error, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    return true;
}

int usageError(const QString& command, const QString& message)
{
    // The temporary stream flushes when the statement ends, so the message is out before the
    // status is returned.
    QTextStream(stderr) << "markvell-sheet " << command << ": " << message << "\n"
                        << "see: markvell-sheet " << command << " --help\n";
    return 2;
}

int failure(const QString& command, const QString& message)
{
    QTextStream(stderr) << "markvell-sheet " << command << ": " << message << "\n";
    return 1;
}

} // namespace markvell
