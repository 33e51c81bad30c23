// The scan panel's key operations: saving and loading key files, and reading a key
// from a scanned key sheet into one version's column of the key table.

#include "panel/Form.h"

#include "files/WholeFile.h"
#include "grading/KeyFile.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "vocabulary/AnswerCodes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

using namespace markvell;

namespace {
// Shown for each corrupted line, up to this many; a junk file must not bury the user
// under boxes.
constexpr int corruptedLineBoxLimit = 10;

} // namespace

QString Form::keyDirectory() const
{
    const QFileInfo key(lastKeyFile);
    return !lastKeyFile.isEmpty() && QFileInfo(key.path()).isDir() ? key.path() : dialogFolder();
}

KeyRowTexts Form::keyRowTexts(int row) const
{
    return keyModel->rowTexts(row);
}

bool Form::isQuestionDropped(int question) const
{
    return keyModel->isDropped(question - 1);
}

void Form::setQuestionDropped(int question, bool dropped)
{
    keyModel->setDropped(question - 1, dropped);
}

void Form::showKeyRows(int first, int last)
{
    QTableWidget* table = ui->tableWidget;
    for (int row = std::max(first, 0); row <= std::min(last, table->rowCount() - 1); ++row) {
        const KeyRowTexts& texts = keyModel->rowTexts(row);
        const bool dropped = keyModel->isDropped(row);
        const QString heading = dropped ? tr("%1 dropped").arg(row + 1) : QString::number(row + 1);
        if (!table->verticalHeaderItem(row) || table->verticalHeaderItem(row)->text() != heading)
            table->setVerticalHeaderItem(row, new QTableWidgetItem(heading));
        for (int column = 0; column < keyColumnCount; ++column) {
            QTableWidgetItem* item = table->item(row, column);
            if (!item) {
                item = new QTableWidgetItem(texts[column]);
                item->setTextAlignment(Qt::AlignCenter);
                table->setItem(row, column, item);
            }
            item->setText(texts[column]); // a cell's look (green, red) stays with its item
            markImpossibleKeyCell(item);
            // Struck out and grey: the row is still there to be counted again.
            if (item->font().strikeOut() != dropped) {
                QFont font = item->font();
                font.setStrikeOut(dropped);
                item->setFont(font);
            }
            item->setForeground(dropped ? QBrush(Qt::gray) : QBrush());
        }
    }
}

void Form::setUpKeyTable()
{
    keyModel = new KeyTable(this);
    connect(keyModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                showKeyRows(topLeft.row(), bottomRight.row());
            });
    // What is typed, or set on an item, goes into the key; showKeyRows' own texts are
    // already there and change nothing.
    connect(ui->tableWidget, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { keyModel->setCell(item->row(), item->column(), item->text()); });
    showKeyRows(0, keyQuestionCount - 1);

    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this, &Form::showKeyTableMenu);
    // The same from the keyboard: Ctrl+D drops the current row's question, or counts it again.
    auto* drop = new QAction(tr("Drop question"), ui->tableWidget);
    drop->setObjectName(QStringLiteral("actionDropQuestion"));
    drop->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    drop->setShortcutContext(Qt::WidgetShortcut);
    ui->tableWidget->addAction(drop);
    connect(drop, &QAction::triggered, this, [this] {
        const int row = ui->tableWidget->currentRow();
        if (row < 0)
            return;
        setQuestionDropped(row + 1, !isQuestionDropped(row + 1));
        keyEdited = true;
    });
}

void Form::showKeyTableMenu(const QPoint& position)
{
    const int row = ui->tableWidget->rowAt(position.y());
    if (row < 0)
        return;
    const int question = row + 1;
    QMenu menu(this);
    QAction* drop = menu.addAction(tr("Drop question %1").arg(question));
    drop->setCheckable(true);
    drop->setChecked(isQuestionDropped(question));
    drop->setToolTip(tr("A dropped question gives no points and is left out of the points possible."));
    connect(drop, &QAction::toggled, this, [this, question](bool on) {
        setQuestionDropped(question, on);
        keyEdited = true;
    });
    menu.exec(ui->tableWidget->viewport()->mapToGlobal(position));
}

void Form::saveKeyToFile()
{
    const QString path = Prompts::askFile({Prompts::FileDialogKind::Save, this, tr("Save the key"),
                                           QStringLiteral("Key (*.can)"), keyDirectory(), QStringLiteral("can")});
    if (path.isEmpty())
        return;
    saveKeyQuestions(path);
}

void Form::saveKeyToOpenedFile()
{
    if (keyFileInTable.isEmpty()) {
        saveKeyToFile();
        return;
    }
    saveKeyQuestions(keyFileInTable);
}

bool Form::saveKeyQuestions(const QString& path)
{
    // The file keeps the questions it named and gains those of the range the teacher has
    // filled in: a row that still holds the sample key would grade the next scan against
    // A B C D E A without a word, since the file would then name it.
    QVector<int> sampleRows;
    const QVector<int> questions = questionsToSave(
        testStart, testEnd, keyModel->namedQuestions(), [this](int row) { return keyRowTexts(row); }, &sampleRows);
    if (questions.isEmpty()) {
        warn(tr("The key was not saved: questions %1 still hold the sample key. Type the key in, open a key file "
                "or scan a key sheet first.")
                 .arg(questionRunsText(sampleRows)));
        return false;
    }
    if (!writeKeyQuestions(path, questions))
        return false;
    emit fileNameChanged(tr("Key saved to %1").arg(shownFileName(path)));
    if (!sampleRows.isEmpty()) {
        QMessageBox box(
            QMessageBox::Information, QString(),
            tr("The key was saved to %1 with questions %2. Questions %3 of the range still hold the "
               "sample key and were not saved.")
                .arg(QDir::toNativeSeparators(path), questionRunsText(questions), questionRunsText(sampleRows)));
        Prompts::showMessage(box);
    }
    return true;
}

bool Form::writeKeyQuestions(const QString& path, const QVector<int>& questions)
{
    if (questions.isEmpty() || !keyPointsInRange(questions.first(), questions.last(), tr("The key was not saved.")))
        return false;
    const QByteArray text = keyFileText(questions, [this](int row) { return keyRowTexts(row); });
    QString reason;
    if (!writeWholeFile(path, text, &reason)) {
        warn(tr("The key could not be saved to ") + path + QStringLiteral(": ") + reason);
        return false;
    }
    // The file now names these questions: the table is its key.
    lastKeyFile = path;
    emit keyFileUsed(path);
    keyFileInTable = path;
    keyModel->setNamedQuestions(questions);
    keyEdited = false;
    return true;
}

void Form::markImpossibleKeyCell(QTableWidgetItem* item)
{
    if (!item || item->column() >= keyVersionColumns)
        return;
    // A typed "c" is graded as it stands and matches no sheet: shown at once, as a key
    // file's is, not only when a scan starts.
    static const QColor impossible(Qt::red);
    if (isImpossibleKeyAnswer(item->text())) {
        item->setBackground(impossible);
        item->setToolTip(tr("No sheet can give this answer: a sheet reads A to E, Z for none or W for several."));
    } else if (item->background().color() == impossible) {
        item->setBackground(QBrush());
        item->setToolTip(QString());
    }
}

void Form::loadKeyFromFile()
{
    const QString path = Prompts::askFile({Prompts::FileDialogKind::Open, this, tr("Open key"),
                                           QStringLiteral("Key files (*.can)"), keyDirectory(), QString()});
    if (path.isEmpty())
        return;
    rememberFolder(path);
    loadKeyFile(path);
}

bool Form::loadKeyFile(const QString& path)
{
    KeyFileContent content;
    QString reason;
    switch (readKeyFile(path, &content, &reason)) {
    case KeyFileRead::CannotOpen:
        warn(tr("The key file could not be opened: ") + path + QStringLiteral(" (") + reason + QLatin1Char(')'));
        return false;
    case KeyFileRead::TooLarge:
        warn(tr("This file is too large to be a key file: ") + path);
        return false;
    case KeyFileRead::Read:
        break;
    }

    // The whole file is read before the table changes: one with corrupted lines is
    // refused after its warnings, and the table stays as it was.
    const int shown = std::min<int>(content.corruptedLines.size(), corruptedLineBoxLimit);
    for (int i = 0; i < shown; ++i)
        warn(tr("Key file is corrupted."));
    if (content.corruptedLines.size() > shown)
        warn(tr("Key file is corrupted. %1 more corrupted lines were skipped.")
                 .arg(content.corruptedLines.size() - shown));
    if (!content.corruptedLines.isEmpty())
        return false;
    if (!content.pointsOutOfRange.isEmpty()) {
        // Totals of such points overflow; the teacher meant something else.
        QStringList lines;
        for (const KeyFileProblem& problem : content.pointsOutOfRange.mid(0, corruptedLineBoxLimit))
            lines.append(tr("line %1: %2").arg(problem.line).arg(problem.what));
        if (content.pointsOutOfRange.size() > corruptedLineBoxLimit)
            lines.append(QStringLiteral("..."));
        warn(tr("The key file was not loaded: ") + path + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
        return false;
    }

    keyModel->fillFromKeyFile(content.rows);
    // The rows the file names are its own: no longer green from a key sheet, and red only
    // where the file's answer can match no sheet.
    for (const int question : keyModel->namedQuestions())
        for (int column = 0; column < keyColumnCount; ++column)
            if (QTableWidgetItem* item = ui->tableWidget->item(question - 1, column)) {
                item->setBackground(QBrush());
                item->setToolTip(QString());
                markImpossibleKeyCell(item);
            }
    emit fileNameChanged(
        tr("Key: questions %1 loaded from %2").arg(questionRunsText(keyModel->namedQuestions()), shownFileName(path)));

    lastKeyFile = path;
    emit keyFileUsed(path);
    keyFileInTable = path;
    keyEdited = false;
    if (!content.repeated.isEmpty()) {
        // Loaded as written, the later line over the earlier; but the teacher must know.
        QStringList repeats;
        for (const KeyFileRepeat& repeat : content.repeated.mid(0, corruptedLineBoxLimit))
            repeats.append(keyRepeatText(repeat));
        if (content.repeated.size() > corruptedLineBoxLimit)
            repeats.append(QStringLiteral("..."));
        warn(tr("The key file names a question more than once; the later line was loaded:\n") +
             repeats.join(QLatin1Char('\n')));
    }
    return true;
}

bool Form::keyPointsInRange(int first, int last, const QString& refusal)
{
    const QStringList outOfRange = keyPointsOutOfRange(first, last, [this](int row) { return keyRowTexts(row); });
    if (outOfRange.isEmpty())
        return true;
    warn(refusal + QLatin1Char('\n') +
         tr("Points must be numbers from %1 to %2:\n").arg(-keyPointsLimit).arg(keyPointsLimit) +
         outOfRange.mid(0, corruptedLineBoxLimit).join(QLatin1Char('\n')) +
         (outOfRange.size() > corruptedLineBoxLimit ? QStringLiteral("\n...") : QString()));
    return false;
}

void Form::fillCorrectAnswerFromPage()
{
    const QString path = Prompts::askFile({Prompts::FileDialogKind::Open, this, tr("Open key answer"),
                                           QStringLiteral("Image (*.jpg *.png)"), dialogFolder(), QString()});
    if (path.isEmpty())
        return;
    if (isScanning()) {
        // The key sheet would be read into the image of the sheet the batch is reading.
        QMessageBox box(QMessageBox::Information, QString(),
                        tr("A scan is already running. Wait until it has finished."));
        Prompts::showMessage(box);
        return;
    }

    QVector<CorrectAnswer> answers;
    QString version;
    QString code = QStringLiteral("00000000");
    if (!readSheet(path, answers, version, code))
        return;
    if (version == noVersionCode) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        tr("Unable to set the version. \n Key sheet should have filled Version section. "));
        Prompts::showMessage(box);
        return;
    }

    const int column = QStringLiteral("ABCDEF").indexOf(version);
    if (column < 0)
        return;
    for (int question = testStart; question <= testEnd; ++question) {
        const int k = question - testStart;
        keyModel->setCell(question - 1, column, k < answers.size() ? answers[k].answer : QString());
        // Read from the key sheet: green until a key file names the row.
        if (QTableWidgetItem* item = ui->tableWidget->item(question - 1, column)) {
            item->setBackground(QColor(Qt::green));
            item->setToolTip(QString());
        }
    }
}

void Form::showExamKey(const KeyRows& rows)
{
    keyModel->setRows(rows);
    // The exam's key is no key file's: saving it asks for a name.
    keyModel->setNamedQuestions({});
    keyFileInTable.clear();
    keyEdited = false;
}
