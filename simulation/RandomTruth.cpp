/*
 * Draws the version, code and answers of a sheet from one seeded generator. Both entry points pass
 * each question through the same choice between empty, double and single, and differ in how the
 * single letter is picked: evenly, or weighted towards a key. Results depend on the order of the
 * draws, so adding or moving one changes what a seed produces.
 */
#include "simulation/RandomTruth.h"

#include "simulation/SeededRandom.h"
#include "vocabulary/SheetLayout.h"

#include <algorithm>

namespace markvell {

namespace {

QString letter(int k)
{
    return QString(QChar('A' + k));
}

QString anyLetterBut(SeededRandom& random, int excluded)
{
    // Draws from one letter fewer and steps over the excluded one, so the rest stay equally likely
    // without redrawing. With 1 (B) excluded, 0 stays A and 1 becomes C.
    int k = random.uniformInt(0, SheetLayout::optionCount - 2);
    if (k >= excluded)
        ++k;
    return letter(k);
}

QString twoLetters(SeededRandom& random)
{
    const int first = random.uniformInt(0, SheetLayout::optionCount - 1);
    int second = random.uniformInt(0, SheetLayout::optionCount - 2);
    if (second >= first)
        ++second;
    // The letters differ and are put in alphabetical order: first 3 and second 1 give "BD".
    return letter(std::min(first, second)) + letter(std::max(first, second));
}

QString randomCode(SeededRandom& random)
{
    QString code;
    for (int c = 0; c < SheetLayout::codeDigits; ++c)
        code.append(QChar('0' + random.uniformInt(0, 9)));
    return code;
}

int singleLetterIndex(const QString& answer)
{
    if (answer.size() != 1 || !isMarkedLetters(answer))
        return -1;
    return answer.at(0).unicode() - 'A';
}

// The answer to one question: empty, a double mark, or one letter chosen by pickOne.
template <typename PickOne>
QString answerOf(SeededRandom& random, double emptyRate, double doubleRate, PickOne pickOne)
{
    // One draw decides among all three cases. With rates 0.05 and 0.02, 0.03 is empty, 0.06 is
    // double and 0.5 goes to pickOne.
    const double draw = random.uniform();
    if (draw < emptyRate)
        return QString();
    if (draw < emptyRate + doubleRate)
        return twoLetters(random);
    return pickOne();
}

} // namespace

SheetTruth randomTruth(quint32 seed, double emptyRate, double doubleRate)
{
    SeededRandom random(seed);
    SheetTruth truth;
    truth.version = letter(random.uniformInt(0, SheetLayout::versionCount - 1));
    truth.code = randomCode(random);
    for (int q = 1; q <= SheetLayout::questionCount; ++q) {
        truth.answers.append(answerOf(random, emptyRate, doubleRate, [&random] {
            return letter(random.uniformInt(0, SheetLayout::optionCount - 1));
        }));
    }
    return truth;
}

SheetTruth studentTruth(quint32 seed, const QString& version, const QStringList& keyAnswers, double rightRate,
                        double emptyRate, double doubleRate)
{
    SeededRandom random(seed);
    SheetTruth truth;
    truth.version = version;
    truth.code = randomCode(random);
    for (int q = 1; q <= SheetLayout::questionCount; ++q) {
        // Questions are counted from 1 but the list from 0. A key list that is too short yields
        // -1, as does an entry that is not a single letter, and the answer is then drawn evenly.
        const int key = q <= keyAnswers.size() ? singleLetterIndex(keyAnswers.at(q - 1)) : -1;
        truth.answers.append(answerOf(random, emptyRate, doubleRate, [&random, key, rightRate] {
            if (key < 0)
                return letter(random.uniformInt(0, SheetLayout::optionCount - 1));
            return random.chance(rightRate) ? letter(key) : anyLetterBut(random, key);
        }));
    }
    return truth;
}

} // namespace markvell
