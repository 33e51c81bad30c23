// The panel's class list: opened into the exam on hand, kept for the exams the window
// starts, its students' names sent beside the reports, and the grades written back into
// its columns. Matching and writing are the exam's; here they are started and told.

#include "panel/Form.h"

#include "exam/Exam.h"
#include "files/WholeFile.h"
#include "panel/Prompts.h"
#include "pipeline/ClassMatch.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

using namespace markvell;

namespace {
const QString classListFilter = QStringLiteral("Class lists (*.csv *.tsv *.txt);;All files (*)");
} // namespace

// True means the exam took the list. Each refusal returns before classListBytes and
// lastClassListFile are set, so a failed open leaves the list held earlier in place. With quiet, a
// refusal goes to the status text instead of a box that must be answered.
bool Form::openClassListFile(const QString& path, bool quiet)
{
    const auto refuse = [&](const QString& why) {
        const QString text = tr("The class list %1 was not opened: %2").arg(QDir::toNativeSeparators(path), why);
        if (quiet) {
            emit fileNameChanged(text);
        } else {
            QMessageBox box(QMessageBox::Warning, QString(), text);
            Prompts::showMessage(box);
        }
        return false;
    };
    if (scanning)
        return refuse(tr("a scan is running; open it when the scan has finished."));
    QByteArray bytes;
    QString problem;
    if (!readClassListBytes(path, &bytes, &problem))
        return refuse(problem);
    if (!exam->setClassList(bytes, QFileInfo(path).absoluteFilePath(), QString(), &problem))
        return refuse(problem);
    // Kept in the form as well as in the exam, because closing an exam or starting a fresh batch
    // replaces the Exam object. shareClassList hands these bytes to the one that follows.
    classListBytes = bytes;
    lastClassListFile = QFileInfo(path).absoluteFilePath();
    // The reports on hand gain their names; they are not sent again.
    emit studentsDescribed(exam->reportNames(), exam->absentStudents());
    const int students = int(exam->classList()->students.size());
    emit fileNameChanged(tr("Class list %1: %n students", nullptr, students).arg(shownFileName(path)));
    return true;
}

void Form::openClassList()
{
    const QString path = Prompts::askFile(
        {Prompts::FileDialogKind::Open, this, tr("Open class list"), classListFilter, dialogFolder(), QString()});
    if (path.isEmpty())
        return;
    rememberFolder(path);
    // Without sheets there is nothing to match the list against, so the box about missing students
    // waits for a scan.
    if (openClassListFile(path) && !exam->sheets().isEmpty())
        tellAbsentStudents(int(exam->reviewItems().size()));
}

bool Form::shareClassList(QString* problem)
{
    // Both cases count as success: an exam's own list is not replaced, and a window without a list
    // has nothing to give. False therefore means a real refusal, with its reason in problem.
    if (exam->classList() || classListBytes.isEmpty())
        return true;
    return exam->setClassList(classListBytes, lastClassListFile, QString(), problem);
}

// doubtful only chooses the status text; the box is shown either way. With no list, or with nobody
// absent, nothing is told.
void Form::tellAbsentStudents(int doubtful)
{
    const QStringList absent = exam->absentStudents();
    if (!exam->classList() || absent.isEmpty())
        return;
    const QString count = absentStudentsText(int(absent.size()));
    // Short enough for the status bar beside the progress bar.
    emit fileNameChanged(doubtful > 0 ? tr("%1 · %2 to review: View > Review...").arg(count).arg(doubtful)
                                      : tr("Ready. %1.").arg(count));
    QMessageBox box(QMessageBox::Information, tr("Students with no sheet"), count + QLatin1Char('.'));
    box.setDetailedText(absent.join(QLatin1Char('\n')));
    // The box names at most twelve students and the details hold the full list. With 15 absent the
    // text ends in "and 3 more"; with 12 or fewer nothing is added.
    box.setInformativeText(absent.mid(0, 12).join(QStringLiteral(", ")) +
                           (absent.size() > 12 ? tr(" and %1 more").arg(absent.size() - 12) : QString()));
    Prompts::showMessage(box);
}

void Form::exportGrades()
{
    if (!exam->classList()) {
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("The grades are written into a class list: open one first with File > Open class "
                           "list..."));
        Prompts::showMessage(box);
        return;
    }
    const QString chosen = Prompts::askFile(
        {Prompts::FileDialogKind::Save, this, tr("Export grades"), tr("Grades (*.csv)"), dialogFolder(), "csv"});
    if (chosen.isEmpty())
        return;
    rememberFolder(chosen);
    QString reason;
    // The status text claims an export only after the write reported success; a failure shows the
    // path and the reason instead.
    if (!writeWholeFile(chosen, exam->gradesCsv(), &reason)) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("The grades were not saved. ") + QDir::toNativeSeparators(chosen) + QStringLiteral(": ") +
                            reason);
        Prompts::showMessage(box);
        return;
    }
    emit fileNameChanged(tr("Grades exported to %1").arg(shownFileName(chosen)));
}
