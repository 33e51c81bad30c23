// The review of a batch, driven as a teacher would: rendered sheets with known doubtful
// items are scanned, the review lists them, decisions are made with the keyboard alone,
// and every later output (reports, annotated copy, export) carries them, as does
// markvell-batch on the same directory.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "pipeline/Corrections.h"
#include "reviewview/ReviewView.h"
#include "simulation/RandomTruth.h"
#include "simulation/StudentFill.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"
#include "tests/support/TestFiles.h"
#include "vocabulary/SheetLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {

cv::Mat sheetOf(const SheetTruth& truth, const FillOptions& fill)
{
    cv::Mat page = testing::blankSheet(150).clone();
    fillSheet(page, 150, truth, fill);
    return page;
}

// The key table of testing::useOwnKey as a key file, for markvell-batch.
QByteArray ownKeyFile()
{
    QByteArray key;
    for (int q = 1; q <= SheetLayout::questionCount; ++q)
        key += QByteArray::number(q) + (q == SheetLayout::questionCount ? " A B C D E E 1 0\n" : " A B C D E A 1 0\n");
    return key;
}

QList<ReviewItem::Kind> kindsOf(const QVector<ReviewView::Entry>& entries, const QString& file)
{
    QList<ReviewItem::Kind> kinds;
    for (const ReviewView::Entry& entry : entries)
        if (entry.fileName == file)
            kinds.append(entry.item.kind);
    return kinds;
}

int entryOf(const QVector<ReviewView::Entry>& entries, const QString& file, ReviewItem::Kind kind)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].fileName == file && entries[i].item.kind == kind)
            return i;
    return -1;
}

} // namespace

class ReviewTest : public QObject
{
    Q_OBJECT

private slots:
    // The keys of the review on entries made by hand: Enter in the code field decides
    // the code alone, the arrows leave the code field, and Enter on a version read as
    // none only moves on (none is no version to keep).
    void keysDecideOnlyTheirEntry()
    {
        ReviewView view;
        QVector<ReviewView::Entry> entries(3);
        entries[0].item = {0, ReviewItem::Kind::Code, 0, "12345678", "digit 2 is a close call", {}};
        entries[1].item = {0, ReviewItem::Kind::Answer, 7, "C", "score 0.82 against 0.80", {}};
        entries[2].item = {1, ReviewItem::Kind::Version, 0, "Z", "no version bubble read", {}};
        for (ReviewView::Entry& entry : entries)
            entry.fileName = "a.png";
        view.setEntries(entries);
        view.show();
        QSignalSpy decided(&view, &ReviewView::decided);
        auto* list = view.findChild<QListWidget*>("entryList");
        auto* codeEdit = view.findChild<QLineEdit*>("codeEdit");

        QTest::keyClick(codeEdit, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentRow(), 0);
        codeEdit->selectAll();
        QTest::keyClicks(codeEdit, "4711");
        QTest::keyClick(codeEdit, Qt::Key_Return); // shorter than the boxes: warned first
        QTest::keyClick(codeEdit, Qt::Key_Return);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.at(0), (QList<QVariant>{0, QString("4711")}));
        QCOMPARE(list->currentRow(), 1);

        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(decided.size(), 1);
        QTest::keyClick(list, Qt::Key_D);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(decided.size(), 2);
        QCOMPARE(decided.at(1), (QList<QVariant>{2, QString("D")}));
    }

    // The list is as wide as its entries, so none is cut; every decision shows on its
    // line, taking what was read too, and a decided entry looks decided from its start.
    void listShowsEntriesWholeWithTheirDecisions()
    {
        ReviewView view;
        QVector<ReviewView::Entry> entries(4);
        entries[0].item = {0, ReviewItem::Kind::Code, 0, "20261033", "digit 8 is a close call", {}};
        entries[1].item = {0, ReviewItem::Kind::Answer, 17, "C", "score 0.82 against 0.80", {}};
        entries[2].item = {1, ReviewItem::Kind::Answer, 18, "Z", "ink in the ring", {}};
        entries[3].item = {1, ReviewItem::Kind::Version, 0, "B", "score 0.86 against 0.85", {}};
        for (int i = 0; i < entries.size(); ++i)
            entries[i].fileName = i < 2 ? "IMG_20261216_101530_class7b.jpg" : "stack p12";
        view.setEntries(entries);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* list = view.findChild<QListWidget*>("entryList");
        // Room for the text and the item's margins.
        const auto shownWhole = [list](int row) {
            return list->viewport()->width() >= list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 8;
        };
        for (int row = 0; row < list->count(); ++row)
            QVERIFY2(shownWhole(row), qPrintable(list->item(row)->text()));
        const QString undecided = list->item(1)->text();
        QVERIFY2(undecided.contains("read C"), qPrintable(undecided));

        // Enter takes what was read; D sets another answer; the version is kept as read.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_D);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::mouseClick(view.findChild<QPushButton*>("acceptReading"), Qt::LeftButton);
        const struct
        {
            int row;
            QString ends;
        } decided[] = {{1, "read C → kept as read"}, {2, "read none → D"}, {3, "read B → kept as read"}};
        for (const auto& entry : decided) {
            const QString text = list->item(entry.row)->text();
            QVERIFY2(text.endsWith(entry.ends), qPrintable(text));
            // Not the look of an undecided entry: it begins differently.
            QVERIFY2(text.at(0) != undecided.at(0), qPrintable(text));
            QVERIFY2(shownWhole(entry.row), qPrintable(text));
        }
        QCOMPARE(list->item(0)->text().at(0), undecided.at(0));
    }

    // Closing the review grades the decided sheets again, reading ahead as a scan does,
    // with its progress in the status; the grades are those a new scan gives with the
    // decisions, and the status ends on "Ready".
    void closingTheReviewGradesAgainWithProgress()
    {
        QTemporaryDir dir;
        // a and c doubtful, b clear between them: the sheets graded again are not neighbours.
        FillOptions halfFilled;
        halfFilled.halfFilled = {3, 4, 5, 6};
        const struct
        {
            const char* name;
            quint32 seed;
            bool half;
        } sheets[] = {{"a.png", 31, true}, {"b.png", 32, false}, {"c.png", 33, true}};
        for (const auto& [name, seed, half] : sheets) {
            SheetTruth truth = randomTruth(seed);
            FillOptions fill = half ? halfFilled : FillOptions();
            fill.seed = seed;
            if (half)
                for (const int q : fill.halfFilled)
                    truth.answers[q - 1].clear();
            QVERIFY(cv::imwrite(dir.filePath(name).toStdString(), sheetOf(truth, fill)));
        }
        Form form;
        form.scanJobs = 2;
        testing::useOwnKey(form);
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.path(); });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view);
        const QVector<ReviewView::Entry> entries = view->entries();
        auto* list = view->findChild<QListWidget*>("entryList");
        for (const char* file : {"a.png", "c.png"}) {
            const int entry = entryOf(entries, file, ReviewItem::Kind::Answer);
            QVERIFY2(entry >= 0, file);
            list->setCurrentRow(entry);
            QTest::keyClick(list, Qt::Key_E);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QSignalSpy status(&form, &Form::fileNameChanged);
        QSignalSpy progress(&form, &Form::fileCounterChanged);
        view->reject();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QStringList texts;
        for (const QList<QVariant>& arguments : status)
            texts.append(arguments.at(0).toString());
        QCOMPARE(texts,
                 (QStringList{"Grading the decided sheets again: 1/2 a.png",
                              "Grading the decided sheets again: 2/2 c.png", "Ready"}));
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.at(1), (QList<QVariant>{2, 2}));
        QCOMPARE(progress.at(2), (QList<QVariant>{0, 10}));
        QVERIFY(!form.isScanning());

        const QStringList regraded = form.shortReportList;
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QCOMPARE(regraded, form.shortReportList);
    }

    // A code read with an empty box ("_") is shown so, and Enter does not take it; a
    // code shorter than the eight boxes is taken only after a warning and a second Enter.
    void codesWithEmptyBoxesOrFewerDigits()
    {
        ReviewView view;
        QVector<ReviewView::Entry> entries(2);
        for (ReviewView::Entry& entry : entries) {
            entry.item = {0, ReviewItem::Kind::Code, 0, "2026103_", "a box holds no digit", {}};
            entry.fileName = "a.png";
            entry.code = "2026103_";
        }
        entries[1].item.sheet = 1;
        view.setEntries(entries);
        view.show();
        QSignalSpy decided(&view, &ReviewView::decided);
        auto* list = view.findChild<QListWidget*>("entryList");
        auto* codeEdit = view.findChild<QLineEdit*>("codeEdit");
        auto* details = view.findChild<QLabel*>("details");
        auto* hint = view.findChild<QLabel*>("hint");
        QVERIFY(details->text().contains("read: <b>2026103_</b>"));
        QCOMPARE(codeEdit->text(), QString("2026103_"));

        QTest::keyClick(codeEdit, Qt::Key_Return);
        QTest::keyClick(codeEdit, Qt::Key_Return);
        QCOMPARE(decided.size(), 0);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY2(hint->text().contains("empty"), qPrintable(hint->text()));

        // The empty box filled in place: the code is taken at once.
        codeEdit->setCursorPosition(8);
        QTest::keyClick(codeEdit, Qt::Key_Backspace);
        QTest::keyClicks(codeEdit, "4");
        QTest::keyClick(codeEdit, Qt::Key_Return);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.at(0), (QList<QVariant>{0, QString("20261034")}));
        QCOMPARE(list->currentRow(), 1);

        // The empty box removed: seven digits, taken on the second Enter.
        codeEdit->setCursorPosition(8);
        QTest::keyClick(codeEdit, Qt::Key_Backspace);
        QTest::keyClick(codeEdit, Qt::Key_Return);
        QCOMPARE(decided.size(), 1);
        QVERIFY2(hint->text().contains("7 digits, not 8"), qPrintable(hint->text()));
        QTest::keyClick(codeEdit, Qt::Key_Return);
        QCOMPARE(decided.size(), 2);
        QCOMPARE(decided.at(1), (QList<QVariant>{1, QString("2026103")}));
    }

    // A code a class list does not hold shows the list's nearest codes with their names,
    // equally likely ones saying so: Ctrl+2 takes the second, a click the first; a code
    // with none offers no buttons.
    void offeredCodesTakenByKeyOrClick()
    {
        ReviewView view;
        QVector<ReviewView::Entry> entries(3);
        for (int k = 0; k < entries.size(); ++k) {
            entries[k].item = {k, ReviewItem::Kind::Code, 0, "20260018", "code not on list", {"20260013", "20260019"}};
            entries[k].fileName = QStringLiteral("s%1.png").arg(k);
            entries[k].code = "20260018";
            entries[k].offerNames = QStringList{"Bob Smith", "Ann Lee"};
        }
        entries[2].item.offers.clear();
        entries[2].offerNames.clear();
        entries[2].item.why = "the same code as s9.png";
        entries[2].name = "Cy Holm";
        entries[1].item.offersTied = {false, true}; // the reading makes the two as likely
        view.setEntries(entries);
        view.show();
        QSignalSpy decided(&view, &ReviewView::decided);
        auto* codeEdit = view.findChild<QLineEdit*>("codeEdit");
        auto* first = view.findChild<QPushButton*>("offer1");
        auto* second = view.findChild<QPushButton*>("offer2");
        auto* list = view.findChild<QListWidget*>("entryList");
        QVERIFY(first->isVisible() && second->isVisible());
        QVERIFY2(first->text().contains("20260013") && first->text().contains("Bob Smith"), qPrintable(first->text()));
        QVERIFY(!view.findChild<QPushButton*>("offer3")->isVisible());
        QVERIFY2(!first->text().contains("as likely"), qPrintable(first->text()));

        QTest::keyClick(codeEdit, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.at(0), (QList<QVariant>{0, QString("20260019")}));
        QCOMPARE(list->currentRow(), 1);
        // Equally likely offers say so, each naming the other.
        QVERIFY2(first->text().endsWith("(as likely as Ctrl+2)"), qPrintable(first->text()));
        QVERIFY2(second->text().endsWith("(as likely as Ctrl+1)"), qPrintable(second->text()));
        // Ctrl with a number beyond the offers does nothing, nor types a digit.
        QTest::keyClick(codeEdit, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(codeEdit->text(), QString("20260018"));
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(decided.size(), 2);
        QCOMPARE(decided.at(1), (QList<QVariant>{1, QString("20260013")}));

        QCOMPARE(list->currentRow(), 2);
        QVERIFY(!first->isVisible());
        QVERIFY(list->item(2)->text().contains("Cy Holm"));
        QVERIFY(view.findChild<QLabel*>("details")->text().contains("Cy Holm"));
    }

    // Without a class list, a code whose boxes the handwriting classifier doubts (a digit
    // crossed out and written again) offers the code reader's likeliest codes, without
    // names: Ctrl+2 takes the second. The picture shows the boxes with the guide faded.
    void classifierOffersWithoutClassList()
    {
        QTemporaryDir dir, keep;
        SheetTruth truth = randomTruth(27);
        truth.code = "20261033";
        FillOptions crossed;
        crossed.seed = 27;
        crossed.codeWriting = CodeWriting::FreeForm;
        crossed.crossedOutBoxes = {2, 5};
        QVERIFY(cv::imwrite(dir.filePath("g.png").toStdString(), sheetOf(truth, crossed)));

        Form form;
        testing::useOwnKey(form);
        form.ui->checkBoxDateTime->setChecked(false);
        Prompts::setMessageAnswerer([](QMessageBox&) { return int(QMessageBox::Ok); });
        QStringList files = {dir.path(), keep.filePath("program.csv")};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return files.takeFirst(); });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view && view->isVisible());
        const int code = entryOf(view->entries(), "g.png", ReviewItem::Kind::Code);
        QVERIFY(code >= 0);
        const ReviewView::Entry entry = view->entries()[code];
        QVERIFY2(entry.item.why.contains("box 3 holds more than one digit: "), qPrintable(entry.item.why));
        QVERIFY2(entry.item.why.contains("box 6 holds more than one digit: "), qPrintable(entry.item.why));
        QCOMPARE(entry.item.offers.first(), entry.item.read);

        auto* list = view->findChild<QListWidget*>("entryList");
        list->setCurrentRow(code);
        auto* first = view->findChild<QPushButton*>("offer1");
        auto* second = view->findChild<QPushButton*>("offer2");
        QVERIFY(first->isVisible() && second->isVisible());
        QVERIFY2(first->text().contains(entry.item.offers[0]) && !first->text().contains("no name"),
                 qPrintable(first->text()));
        QVERIFY2(view->findChild<QLabel*>("hint")->text().contains("as the boxes read"),
                 qPrintable(view->findChild<QLabel*>("hint")->text()));
        if (qEnvironmentVariableIsSet("DUMP"))
            view->grab().save("/tmp/review-code.png");
        QSignalSpy decided(view, &ReviewView::decided);
        QTest::keyClick(view->findChild<QLineEdit*>("codeEdit"), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.at(0), (QList<QVariant>{code, entry.item.offers[1]}));
    }

    void reviewAndCorrect()
    {
        QTemporaryDir dir, keep;
        // a: half fills; b: no version bubble filled; c and d: the same code; e: no sheet;
        // f: a light touch (below).
        SheetTruth a = randomTruth(21);
        FillOptions halfFilled;
        halfFilled.seed = 21;
        halfFilled.halfFilled = {3, 4, 5, 6};
        for (const int q : halfFilled.halfFilled)
            a.answers[q - 1].clear();
        SheetTruth b = randomTruth(22);
        b.version.clear();
        SheetTruth c = randomTruth(23), d = randomTruth(24);
        d.code = c.code;
        FillOptions plain;
        QVERIFY(cv::imwrite(dir.filePath("a.png").toStdString(), sheetOf(a, halfFilled)));
        QVERIFY(cv::imwrite(dir.filePath("b.png").toStdString(), sheetOf(b, plain)));
        QVERIFY(cv::imwrite(dir.filePath("c.png").toStdString(), sheetOf(c, plain)));
        QVERIFY(cv::imwrite(dir.filePath("d.png").toStdString(), sheetOf(d, plain)));
        writeFileBytes(dir.filePath("e.png"), "not an image");
        // f: an ordinary sheet but for question 7, touched lightly in pencil.
        SheetTruth f = randomTruth(26);
        f.answers[7 - 1].clear();
        cv::Mat fPage = sheetOf(f, plain);
        SheetTruth lightTouch;
        lightTouch.answers = QStringList(QVector<QString>(SheetLayout::questionCount).toList());
        lightTouch.answers[7 - 1] = "B";
        FillOptions light;
        light.instrument = Instrument::Pencil;
        light.darkness = 0.3;
        fillSheet(fPage, 150, lightTouch, light);
        QVERIFY(cv::imwrite(dir.filePath("f.png").toStdString(), fPage));

        Form form;
        testing::useOwnKey(form);
        form.ui->checkBoxDateTime->setChecked(false);
        QStringList boxes;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        QStringList files = {dir.path(), keep.filePath("program.csv")};
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return files.takeFirst(); });
        QSignalSpy offered(&form, &Form::reviewAvailable);
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(offered.size(), 1);

        form.openReview();
        auto* view = form.findChild<ReviewView*>();
        QVERIFY(view && view->isVisible());
        const QVector<ReviewView::Entry> entries = view->entries();
        QCOMPARE(offered.at(0).at(0).toInt(), entries.size());
        QVERIFY(kindsOf(entries, "a.png").contains(ReviewItem::Kind::Answer));
        QCOMPARE(kindsOf(entries, "b.png").first(), ReviewItem::Kind::Version);
        QVERIFY(kindsOf(entries, "c.png").contains(ReviewItem::Kind::Code));
        QVERIFY(kindsOf(entries, "d.png").contains(ReviewItem::Kind::Code));
        QCOMPARE(kindsOf(entries, "e.png"), QList<ReviewItem::Kind>{ReviewItem::Kind::Unread});
        const int lightEntry = entryOf(entries, "f.png", ReviewItem::Kind::Answer);
        QVERIFY(lightEntry >= 0);
        QCOMPARE(entries[lightEntry].item.question, 7);
        for (const ReviewView::Entry& entry : entries)
            QVERIFY2(!entry.picture.isNull() || entry.fileName == "e.png", qPrintable(entry.fileName));
        const int halfEntry = entryOf(entries, "a.png", ReviewItem::Kind::Answer);
        const int halfQuestion = entries[halfEntry].item.question;
        QVERIFY(halfFilled.halfFilled.contains(halfQuestion));

        // Keyboard only: the half fill is taken as answer B, b's version is C, d's code 4711.
        auto* list = view->findChild<QListWidget*>("entryList");
        list->setCurrentRow(halfEntry);
        QTest::keyClick(list, Qt::Key_B);
        QTest::keyClick(list, Qt::Key_Return);
        list->setCurrentRow(entryOf(entries, "b.png", ReviewItem::Kind::Version));
        QTest::keyClick(list, Qt::Key_C);
        QTest::keyClick(list, Qt::Key_Return);
        // And by mouse: the next of a's half fills, if it was listed, is "several".
        const int nextHalf =
            halfEntry + 1 < entries.size() && entries[halfEntry + 1].fileName == "a.png" ? halfEntry + 1 : -1;
        if (nextHalf >= 0) {
            list->setCurrentRow(nextHalf);
            QTest::mouseClick(view->findChild<QPushButton*>("choiceW"), Qt::LeftButton);
        }
        list->setCurrentRow(entryOf(entries, "d.png", ReviewItem::Kind::Code));
        auto* codeEdit = view->findChild<QLineEdit*>("codeEdit");
        codeEdit->selectAll();
        QTest::keyClicks(codeEdit, "4711");
        QTest::keyClick(codeEdit, Qt::Key_Return);
        QTest::keyClick(codeEdit, Qt::Key_Return);

        Corrections saved;
        QString error;
        QVERIFY2(readCorrectionsFile(correctionsFilePath(dir.path()), &saved, &error), qPrintable(error));
        QCOMPARE(saved.sheets.size(), 3);
        QCOMPARE(saved.forScan(dir.filePath("a.png"))->answers.value(halfQuestion), QString("B"));
        if (nextHalf >= 0)
            QCOMPARE(saved.forScan(dir.filePath("a.png"))->answers.value(entries[nextHalf].item.question),
                     QString("W"));
        QCOMPARE(saved.forScan(dir.filePath("b.png"))->version, QString("C"));
        QCOMPARE(saved.forScan(dir.filePath("d.png"))->code, QString("4711"));

        const QByteArray copyBefore = readFileBytes(dir.filePath("b_scanned.png"));
        const QStringList shortBefore = form.shortReportList;
        view->reject(); // closing the review grades the corrected sheets again
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        QCOMPARE(form.shortReportList.size(), 5);
        QVERIFY2(form.shortReportList[1].startsWith(b.code + " C "), qPrintable(form.shortReportList[1]));
        QVERIFY(shortBefore[1].contains(" Z "));
        QVERIFY2(form.shortReportList[3].startsWith("4711 "), qPrintable(form.shortReportList[3]));
        QVERIFY(readFileBytes(dir.filePath("b_scanned.png")) != copyBefore);
        // The corrected answer is marked on a's copy, left of its question's number.
        const cv::Mat copy = cv::imread(dir.filePath("a_scanned.png").toStdString());
        const cv::Vec3b dot = copy.at<cv::Vec3b>(459 + SheetLayout::questionRowOffset(halfQuestion),
                                                 310 + 400 * SheetLayout::questionColumn(halfQuestion) - 50);
        QCOMPARE(dot, cv::Vec3b(200, 0, 200));

        form.exportResponses();
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QVERIFY(boxes.isEmpty() || boxes.filter("corrections").isEmpty());
        const QByteArray program = readFileBytes(keep.filePath("program.csv"));
        QVERIFY2(program.contains("\nb.png," + b.code.toUtf8() + ",C,"), program.constData());
        QVERIFY(program.contains(",version\r\n"));

        // markvell-batch on the same directory applies the same corrections: the same CSV.
        writeFileBytes(keep.filePath("key.can"), ownKeyFile());
        QProcess batch;
        batch.start(
            QStringLiteral(MARKVELL_BUILD_BIN_DIR "/markvell-batch"),
            {dir.path(), "--key", keep.filePath("key.can"), "--no-annotate", "--csv", keep.filePath("batch.csv")});
        QVERIFY(batch.waitForFinished(300000));
        QCOMPARE(readFileBytes(keep.filePath("batch.csv")), program);

        // Decided items stay in the review, marked with the decision, so that it can be
        // seen and changed.
        form.openReview();
        const QVector<ReviewView::Entry> after = view->entries();
        QVERIFY(entryOf(after, "b.png", ReviewItem::Kind::Version) >= 0);
        QCOMPARE(after[entryOf(after, "b.png", ReviewItem::Kind::Version)].decision, QString("C"));
        for (const ReviewView::Entry& entry : after)
            if (entry.fileName == "a.png" && entry.item.question == halfQuestion)
                QVERIFY(!entry.decision.isEmpty());

        // A scan replaced since it was read takes no decision made on its old picture.
        const QByteArray savedBytes = readFileBytes(correctionsFilePath(dir.path()));
        QVERIFY(cv::imwrite(dir.filePath("f.png").toStdString(), sheetOf(randomTruth(25), plain)));
        QStringList seen;
        Prompts::setMessageAnswerer([&](QMessageBox& box) {
            seen.append(box.text());
            return int(QMessageBox::Ok);
        });
        const int touchEntry = entryOf(after, "f.png", ReviewItem::Kind::Answer);
        QVERIFY(touchEntry >= 0);
        list->setCurrentRow(touchEntry);
        QTest::keyClick(list, Qt::Key_B);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains("f.png has changed since it was read"), qPrintable(seen[0]));
        QCOMPARE(readFileBytes(correctionsFilePath(dir.path())), savedBytes);

        // A new scan takes the open review's decisions in and closes it first.
        Prompts::setFileAnswerer([&](const Prompts::FileRequest&) { return dir.path(); });
        form.startScan();
        QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning(), 60000);
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});
        QVERIFY(!view->isVisible());
    }
};

QTEST_MAIN(ReviewTest)
#include "test_review.moc"
