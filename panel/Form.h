#pragma once

#include "exam/ExamRecords.h"
#include "grading/AnswerKey.h"
#include "grading/KeyTable.h"
#include "panel/PanelSettings.h"
#include "pipeline/Corrections.h"
#include "pipeline/GradedSheet.h"
#include "statistics/ClassStatistics.h"
#include "vocabulary/CorrectAnswer.h"
#include "vocabulary/SheetLayout.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <opencv2/core.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace markvell {
class Exam;
class ExamReading;
class ExamRunner;
struct ExamRunOutcome;
struct ExamRunPlan;
struct ExamRunRequest;
struct ReadWarning;
namespace SheetDrawing {
struct SheetHeading;
}
} // namespace markvell
class ReviewView;

class QShortcut;
class QTableWidgetItem;
class Ui_Form;

// The scan panel: key table, recognition parameters, report options, version filters
// and the command buttons. It maps its controls to the settings of the exam on hand and
// shows what the exam reports; reading, grading and keeping the sheets is the exam's
// (exam/Exam), and each operation here is a thin member over the core library.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    double codeSens = 0.0;
    double variantSens = 0.0;
    double answerSens = 0.0;
    int testStart = 0;
    int testEnd = 0;
    QString applicationDir;
    QString workDir;
    QString reportLine;
    QStringList reportList;
    QStringList shortReportList;
    QStringList scannedFileList;
    // The annotated copy of every graded sheet, in report order: entry i belongs to row i
    // of the report views, also when a sheet before it could not be read.
    QStringList gradedCopyList;
    markvell::VersionKeys versionKeys;
    Ui_Form* ui = nullptr;
    cv::Mat sheetImage;
    cv::Mat openedPicture;
    cv::Mat shownPicture;
    std::array<cv::Point2f, 4> referenceCorners;
    cv::Point2f versionBoxTopLeft;
    cv::Point2f versionBoxBottomRight;

signals:
    void codeSensChanged(double t);
    void variantSensChanged(double t);
    void answerSensChanged(double t);
    void testStartChanged(int a);
    void testEndChanged(int a);
    void wantExit();
    void fileNameChanged(QString);
    void fileCounterChanged(int, int);
    void reportReady(QStringList);
    // A scan has ended, whole or stopped; sent last.
    void scanFinished();
    void shortReportReady(QStringList);
    // The last batch left this many doubtful readings to review (sent after scanFinished).
    void reviewAvailable(int count);
    // For each row of the reports, sent after them: the scan's file name, the points
    // possible and the total as a percentage of them.
    void reportRowsDescribed(QStringList files, QStringList possible, QStringList percentages);
    // The last batch was graded, or graded again: its statistics may have changed.
    void batchGraded();
    // An exam was opened, made or closed: its file, empty when none is open.
    void examChanged(QString path);
    // A key file was opened or saved: the one the table is now.
    void keyFileUsed(QString path);
    // With a class list open, after the reports: the student's name of each report row
    // (empty for a code not on the list) and the students with no sheet ("Name (code)");
    // both empty without a class list.
    void studentsDescribed(QStringList names, QStringList absent);

public slots:
    void setCodeSens(double a);
    void setVariantSens(double a);
    void setAnswerSens(double a);
    void setTestStart(int a);
    void setTestEnd(int a);
    void exit();
    void openLumenfold();
    // Help > Support: the product's page; as with "Get Sheet >>", a box says when no browser
    // opens it, with the address to copy.
    void openSupportPage();

    void fillKeyFromTable();

    void startScan();
    // File > Scan files...: PDF, TIFF, JPEG, PNG and HEIC files, each page of a PDF or TIFF a sheet.
    void scanFiles();

    void saveKeyToFile();
    // Saves the key table to the key file it was opened from or saved to; asks for a name
    // only when there is none.
    void saveKeyToOpenedFile();
    void loadKeyFromFile();
    // Sets every setting back to its default; the key table and the last files stay.
    void restoreDefaults();
    void fillCorrectAnswerFromPage();

    void saveScanResult();
    // Writes the last batch's responses as markvell-batch --csv does, corrections applied.
    void exportResponses();
    // Shows the doubtful readings of the last batch for the teacher to decide.
    void openReview();
    void openScannedPicture();
    void showScannedPicture(int row, int column);
    // Grades the last batch again with the key table as it stands now, from the answers
    // it read: the reports and the statistics change, the images are not read again.
    void regradeWithKey();
    // Writes the class report of the last batch as a PDF.
    void saveClassReport();
    // The blank sheet, with an exam name and date if asked for: to a printer at actual
    // size on A4, or to a PDF file.
    void printBlankSheet();
    void saveBlankSheet();

    // File > New exam...: a file for the exam, which takes in the batch on hand.
    void newExam();
    // File > Open exam...: its sheets, decisions and key come back, no image read.
    void openExam();
    // File > Close exam: the next scan is outside any exam.
    void closeExam();
    // File > Open class list...: the students the sheets are matched against, kept in
    // the open exam, and its path in the settings.
    void openClassList();
    // File > Export grades...: the class list with each student's result.
    void exportGrades();
    // Files dropped on the window: an exam is opened, a key loaded, and scans, PDFs and
    // photos (and folders of them) are added to the batch as Scan files... adds them.
    void openDroppedFiles(const QStringList& paths);

public:
    // Opens the exam at path as File > Open exam... does; false, after a box, when it
    // could not be opened.
    bool openExamFile(const QString& path);
    // Reads the given files and folders as a batch, as Scan files... does once they are chosen.
    void scanFileList(const QStringList& files);
    // The exam opened or made last; offered again at start.
    QString lastExamFile;
    // Reads the class list at path into the exam on hand as File > Open class list...
    // does; false, after a box (or, when quiet, only a status text), when it was refused.
    bool openClassListFile(const QString& path, bool quiet = false);
    // The class list opened last; opened again at start.
    QString lastClassListFile;
    // The exam on hand: the one opened, or the last scan's, kept in memory only.
    const markvell::Exam& currentExam() const { return *exam; }
    // Every image of the exam's batch in reading order, read or not, with the scores
    // behind its reading: what the responses export and the review use.
    const QVector<markvell::GradedSheet>& batchSheets() const;

    // What the panel keeps between runs, as its controls hold it now; applying puts the
    // values into the controls.
    PanelSettings panelSettings() const;
    void applyPanelSettings(const PanelSettings& settings);
    // Opens a key file into the table as File > Open key does; false when it was refused.
    bool loadKeyFile(const QString& path);
    // The key file opened or saved last; empty for none.
    QString lastKeyFile;
    // The exam's name in the panel, for the class report and the statistics; empty for none.
    QString examName() const;
    // Whether the key table was changed since it was filled, opened or saved.
    bool hasUnsavedKeyEdits() const { return keyEdited; }

    // The class statistics of the last batch, corrections and the key as graded applied.
    markvell::ClassStatistics batchClassStatistics() const;
    // Names the last batch: its directories and when it was scanned.
    QString batchDescription() const;

    // A dropped question is graded for no one; the key table greys its row out.
    bool isQuestionDropped(int question) const;
    void setQuestionDropped(int question, bool dropped);

    // The key the table shows: changed here, the table follows, and what is typed into
    // the table changes it.
    const markvell::KeyTable& keyTable() const { return *keyModel; }
    markvell::KeyTable& keyTable() { return *keyModel; }

    // The reading of one sheet and its steps, over the recognition core.
    bool readSheet(QString path, QVector<markvell::CorrectAnswer>& answers, QString& version, QString& code);
    // The same for a whole image or a page of a scanner file.
    bool readScanItem(const markvell::ScanItem& item, QVector<markvell::CorrectAnswer>& answers, QString& version,
                      QString& code);
    void findFilledBubbles(cv::Mat region, cv::Mat bubbleTemplate, float sensitivity, QVector<cv::Point>& marks);
    QString readVersion();
    QString readStudentCode();
    QString readAnswers(QVector<markvell::CorrectAnswer>& answers);

    // Grading of a read sheet and what it draws.
    void grade(QVector<markvell::CorrectAnswer> answers, QString version, QString code);
    void markKeyAnswer(int question, QString keyAnswer);
    void markCorrectAnswer(int question, QString keyAnswer);
    void printQuestionScore(int question, float points);
    void maskMargins();

    bool isScanning() const { return scanning; }
    // How many sheets a scan reads at once: the others are read ahead while one is graded.
    int scanJobs = QThread::idealThreadCount();
    // Ends a running scan after the sheet being read; what is done is kept. Asked for by
    // the closing window, the scan ends without further boxes.
    void requestStop();
    // The Stop button (and Escape) during a scan: the same, with the scan's boxes shown.
    void stopScan();

private:
    void warpSheet(const std::vector<cv::Point>& outline);
    // The texts of key-table row r (question r + 1), column by column.
    markvell::KeyRowTexts keyRowTexts(int row) const;
    // Where the key dialogs start: the folder of the key used last, else dialogFolder().
    QString keyDirectory() const;
    // Where a file dialog starts: the open exam's folder, else the folder one was left in
    // last, else the directory scanned last, else the home directory; never the
    // program's own folder.
    QString dialogFolder() const;
    // Remembers the folder of a file chosen in a dialog (or the directory itself).
    void rememberFolder(const QString& path);
    QString lastFolder;
    // The blank sheet's heading; a name given there becomes the panel's exam name.
    bool askBlankSheetHeading(markvell::SheetDrawing::SheetHeading* heading);
    // Versions A..E switched on under "Filter versions".
    std::array<bool, 5> acceptedVersions() const;
    void showReadWarning(const markvell::ReadWarning& warning);
    // A box titled "Warning" with text, for what could not be done.
    void warn(const QString& text);
    void tellUnwrittenCopies(const QStringList& paths);
    void tellUngradedSheets(const QStringList& names);
    void tellUndecodableNames(const QStringList& names);
    // One box for the corrections the last batch could not apply.
    void tellUnappliedCorrections(const markvell::ExamRunOutcome& outcome);
    // Asks once whether to grade with a key table that looks wrong; true to go on.
    bool confirmKeyDoubts();
    // False, after a box that starts with refusal, when a Score or Specific cell of
    // questions first..last is out of range.
    bool keyPointsInRange(int first, int last, const QString& refusal);
    // Writes the table's rows of questions to path, after checking their points; the file
    // is then the table's key file. False, after a box, when it was not written.
    bool writeKeyQuestions(const QString& path, const QVector<int>& questions);
    // Saves the key file's questions and those the teacher filled in to path, and says
    // which rows of the range were left out for holding the sample key; false, after a
    // box, when nothing was written.
    bool saveKeyQuestions(const QString& path);
    // Asks once when the quiz range holds questions the key file opened last did not
    // name and whose rows still hold the sample key: grade the key's questions (the
    // range is set to them), grade anyway, or cancel; true to go on.
    bool confirmKeyFileRange();
    void tellUnshownPicture();

    std::unique_ptr<markvell::Exam> exam;
    // Reads the runs of the exam on worker threads; made with the first run, gone before the exam.
    std::unique_ptr<markvell::ExamRunner> runner;
    // What the panel does when the run on the runner ends.
    std::function<void()> runDone;
    // Starts reading on the runner, the panel's scan running until it ends; done then.
    void startRun(std::unique_ptr<markvell::ExamReading> reading, std::function<void()> done);
    // The warnings of the run's sheets, told in one box when it ends.
    QVector<markvell::ReadWarning> runWarnings;
    void tellReadWarnings();
    // The class list the window has open, for every exam in memory it starts: its bytes
    // and where they came from.
    QByteArray classListBytes;
    // Gives the window's class list to the exam on hand when it has none; false, with the
    // reason, when the exam did not take it.
    bool shareClassList(QString* problem);
    // After a batch: the students with no sheet, in the status bar and a box.
    void tellAbsentStudents(int doubtful);
    // The sheets whose decisions were taken in the review that is open, to be read again
    // (their copies redrawn) when it closes.
    QSet<int> sheetsToRegrade;
    ReviewView* reviewView = nullptr;
    void recordDecision(int entry, const QString& value);
    void regradeDecidedSheets();
    // Draws the copies of sheets again from their scans, with what in the status bar;
    // names those that could not be.
    void redrawCopies(const QVector<int>& sheets, const QString& what, std::function<void()> then = {});
    // The reading settings of the panel, and how the copies are drawn.
    markvell::SheetReadSettings readSettings() const;
    markvell::AnnotationOptions annotationOptions() const;
    // What a run of the exam reads with: the panel's templates, loader and copies.
    markvell::GradingSettings runSettings() const;
    // The key table filled from an exam's key, as no key file's.
    void showExamKey(const markvell::KeyRows& rows);
    // The report lists and the copies' lists of the panel as the exam holds them.
    void showExam();
    // A file as the status bar names it: its name alone, so that the text fits the bar;
    // the teacher chose where it is.
    static QString shownFileName(const QString& path);
    // Whether two sensitivities are the same step of the panel's spin boxes.
    static bool sameHundredths(double a, double b);
    // "1 sheet", "12 sheets": the exam's.
    QString sheetCount() const;
    // The exam's name, as typed in the panel, kept in the open exam.
    void keepExamName();
    // Reads the sheets whose records in the exam file were damaged again from their scans.
    void readDamagedSheetsAgain(std::function<void()> then);
    // Makes exam the one on hand and shows it.
    void takeExam(std::unique_ptr<markvell::Exam> opened);
    // Sends both reports of the last batch and what describes their rows.
    void sendReports();
    // The file of each graded sheet, in report order.
    QStringList reportFiles() const;
    // The directory scanned last, where the directory dialog starts.
    QString scanDirectory;
    // What every scan asks first: no scan running, the review closed, a key that makes sense.
    bool readyForBatch();
    // What a batch started now is read with: the panel's controls.
    markvell::ExamSettings panelExamSettings() const;
    // Reads, grades and writes the request's items (of directory, or its first) in order, with each folder's
    // corrections. Added to the last batch, the items are read and graded as that batch
    // was, and the batch's reports, review and statistics cover them all.
    // Returns once the run started; afterRun follows the end of run's boxes.
    void runBatch(const QString& directory, markvell::ExamRunRequest request, const QStringList& undecodable,
                  std::function<void()> afterRun);
    // What the panel shows and tells once a batch's run ended.
    void finishBatch(const markvell::ExamRunOutcome& outcome, int counter, int total, const QStringList& undecodable);
    // The box's text for copies that could not follow their sheets' new grades.
    QString notRedrawnText(const QVector<int>& sheets) const;
    // A directory with none of the scans Start scan reads but other scanner files: says where they can be read.
    void tellFilesForScanFiles(const QString& directory);

    bool scanning = false;
    bool stopRequested = false;
    bool stopAskedByTeacher = false;
    bool keyEdited = false;
    // The key file the table was opened from or saved to in this session; the key file of
    // an earlier session is not the table's until it is opened again.
    QString keyFileInTable;
    // Shows a key cell red when no sheet can ever match its text.
    void markImpossibleKeyCell(QTableWidgetItem* item);
    // The key itself; the table widget shows it. It also remembers the questions of the
    // key file opened or saved last.
    markvell::KeyTable* keyModel = nullptr;
    // Puts the key's rows first..last into the table widget, with their dropped look.
    void showKeyRows(int first, int last);
    // The Stop button, and Escape, are there only while a scan runs.
    void showStopButton(bool running);
    QShortcut* stopShortcut = nullptr;
    // Asked when File > Scan files... chooses files while a batch is there: true to add
    // them to it, false for a new batch; cancelled leaves both as they are.
    enum class BatchChoice { Add, New, Cancel };
    BatchChoice askAddToBatch(int sheets);

    void fillDefaultKey();
    // Makes the key, ties the table widget to it and sets up its menu.
    void setUpKeyTable();
    void showKeyTableMenu(const QPoint& position);
    void resetParameters();
    void connectParameterControls();
    void createWorkDir();
};
