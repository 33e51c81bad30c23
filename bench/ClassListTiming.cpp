/*
 * Times the class list work of an Exam on invented data and prints the medians. runClassListTiming
 * makes a class and its CSV, fills an exam with sheets from sheetWithCode, and runs each operation
 * through medianMs. A single generator feeds all the random values in turn, so a seed repeats the
 * data, and an added draw changes whatever is drawn after it. The list is set first, since the
 * later timings work on it, and cleared last for a review without it.
 */
#include "bench/ClassListTiming.h"

#include "bench/Output.h"
#include "exam/Exam.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace markvell::bench {

namespace {
// Draws 0 to 99999999 and pads with zeros to eight digits: 4217 becomes "00004217".
QString randomCode(QRandomGenerator& random)
{
    return QString::number(random.bounded(100000000)).rightJustified(8, QLatin1Char('0'));
}

// A sheet read as code, every box sure of its digit but for a runner-up now and then.
GradedSheet sheetWithCode(const QString& code, int index, QRandomGenerator& random)
{
    // code needs at least eight digits, because each of the eight boxes below takes its digit from
    // it.
    GradedSheet sheet;
    sheet.path = QStringLiteral("/scans/sheet-%1.png").arg(index, 5, 10, QLatin1Char('0'));
    sheet.read = true;
    sheet.version = QStringLiteral("A");
    sheet.code = code;
    sheet.readVersion = sheet.version;
    sheet.readCode = code;
    for (int box = 0; box < 8; ++box) {
        CodeDigitScores& digit = sheet.details.codeScores[size_t(box)];
        digit.digitsScored = true;
        // These scores stay below 0.5, so the 0.95 set afterwards is the clear best of its box.
        for (float& score : digit.digits)
            score = float(random.bounded(0.5));
        digit.best = 0.95f;
        digit.digits[size_t(code.at(box).digitValue())] = digit.best;
        // The comparison counts the best score as 0, so the maximum found is the second highest:
        // with 0.95 and 0.48 on top, runnerUp is 0.48.
        digit.runnerUp = *std::max_element(digit.digits.begin(), digit.digits.end(), [&](float a, float b) {
            return (a < digit.best ? a : 0.f) < (b < digit.best ? b : 0.f);
        });
    }
    // Answers cycle through A to E, starting with B for question 1. The 40 matches lastQuestion in
    // the settings below.
    for (int q = 1; q <= 40; ++q)
        sheet.answers.append({q, QString(QChar('A' + q % 5)), 0, 0});
    return sheet;
}

// Takes the middle of the sorted times, the third of five. passes must be at least 1, or there is
// no element to return. work runs anew in each pass, so whatever it assigns is left from the last
// one.
double medianMs(int passes, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int pass = 0; pass < passes; ++pass) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

void runClassListTiming(int students, quint32 seed)
{
    QTextStream& out = benchOut();
    QRandomGenerator random(seed);
    QStringList codes;
    QSet<QString> taken;
    QByteArray csv = "Student ID,First name,Last name,Email,Group\r\n";
    // Repeated codes are drawn again, so the loop ends only if students is no more than the 100
    // million possible codes.
    while (codes.size() < students) {
        const QString code = randomCode(random);
        if (taken.contains(code))
            continue;
        taken.insert(code);
        codes.append(code);
        // The size is read after the append, so names count from 1. The group field is quoted
        // because it holds a comma.
        csv += QStringLiteral("%1,First%2,Last%2,student%2@school.example,\"Group %3, room 4\"\r\n")
                   .arg(code)
                   .arg(codes.size())
                   .arg(codes.size() % 12)
                   .toUtf8();
    }
    // As many sheets as students: most carry their code, one in twenty a digit misread,
    // one in fifty a code on no list; a tenth of the class handed in nothing.
    Exam exam;
    QString problem;
    ExamSettings settings;
    settings.lastQuestion = 40;
    exam.startBatch(settings, &problem);
    for (int index = 0; index < students; ++index) {
        // Steps of 7 spread the sheets over the class and reach each student once, unless students
        // is a multiple of 7, when only a seventh of the codes come up. The three changes below go
        // to indexes ending in 9, 3 and 7, so they never meet on one sheet.
        QString code = codes[(index * 7) % students];
        // With 1000 students, sheet 9 takes codes[64] instead of codes[63]: the student at 64 also
        // has sheet 152, and the one at 63 has none.
        if (index % 10 == 9)
            code = codes[(index * 7 + 1) % students]; // a second sheet of another student
        // Raises one digit by 1, with 9 wrapping to 0, so the code keeps eight digits. Sheet 3
        // changes position 3, sheet 23 position 7. code is a copy, so the class's own codes stay
        // as they are.
        if (index % 20 == 3)
            code[index % 8] = QChar('0' + (code.at(index % 8).digitValue() + 1) % 10);
        if (index % 50 == 7)
            code = randomCode(random);
        exam.addSheet(sheetWithCode(code, index, random), &problem);
    }

    const double read = medianMs(5, [&] { exam.setClassList(csv, QStringLiteral("class.csv"), QString(), &problem); });
    const double match = medianMs(5, [&] { exam.classMatch(); });
    int offered = 0, codeItems = 0;
    const double review = medianMs(5, [&] {
        // Reset in each pass; otherwise the printed counts would be the sum of five reviews.
        offered = codeItems = 0;
        for (const ReviewItem& item : exam.reviewItems())
            if (item.kind == ReviewItem::Kind::Code) {
                ++codeItems;
                offered += item.offers.isEmpty() ? 0 : 1;
            }
    });
    const double names = medianMs(5, [&] { exam.reportNames(); });
    const double absent = medianMs(5, [&] { exam.absentStudents(); });
    QByteArray grades;
    const double gradesFile = medianMs(5, [&] { grades = exam.gradesCsv(); });
    const double responses = medianMs(5, [&] { exam.responsesCsv(); });
    // Holding the pointer keeps the list alive after clearClassList, for the count of absent
    // students printed below.
    std::shared_ptr<const ClassList> list = exam.classList();
    exam.clearClassList(&problem);
    const double reviewAlone = medianMs(5, [&] { exam.reviewItems(); });

    // Only the review's extra cost belongs to the list: 30 ms with it and 22 ms without add 8. The
    // responses file is timed and printed but not added.
    const double total = read + match + (review - reviewAlone) + names + absent + gradesFile;
    out << "class list: " << students << " students (" << csv.size() / 1024 << " KiB) against " << students
        << " sheets; medians of 5 passes\n"
        << "  list read and parsed        " << QString::number(read, 'f', 1) << " ms\n"
        << "  sheets matched              " << QString::number(match, 'f', 1) << " ms\n"
        << "  review with the list        " << QString::number(review, 'f', 1) << " ms (" << codeItems
        << " codes named, " << offered << " with offers); without a list " << QString::number(reviewAlone, 'f', 1)
        << " ms\n"
        << "  names of the report rows    " << QString::number(names, 'f', 1) << " ms\n"
        << "  students with no sheet      " << QString::number(absent, 'f', 1) << " ms ("
        << (list ? matchClassList(exam.sheets(), list.get()).absent.size() : 0) << ")\n"
        << "  grades file                 " << QString::number(gradesFile, 'f', 1) << " ms (" << grades.size() / 1024
        << " KiB)\n"
        << "  responses with names        " << QString::number(responses, 'f', 1) << " ms\n"
        << "  the list's share, in all    " << QString::number(total, 'f', 1) << " ms"
        << (total <= 1000 ? " ok (<= 1 s)" : " ABOVE 1 s") << "\n";
    out.flush();
}

} // namespace markvell::bench
