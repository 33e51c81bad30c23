// A scan reads on worker threads: the window paints and the Stop button acts while it
// runs, and a stopped scan leaves only what it took in, in the exam and in the folder.

#include "panel/Form.h"
#include "panel/FormUi.h"
#include "panel/Prompts.h"
#include "tests/support/PanelFixtures.h"
#include "tests/support/SheetFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>

using namespace markvell;

namespace {
// Notes when the watched widget paints.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

class ScanResponsivenessTest : public QObject
{
    Q_OBJECT

private slots:
    void windowAnswersDuringALongScan()
    {
        QTemporaryDir dir;
        // A few sheets rendered, copied to make a stack of 200.
        QVector<QByteArray> sheets;
        for (quint32 seed = 1; seed <= 4; ++seed) {
            std::vector<uchar> jpeg;
            QVERIFY(cv::imencode(".jpg", testing::filledSheet(seed), jpeg));
            sheets.append(QByteArray(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size())));
        }
        for (int k = 0; k < 200; ++k) {
            QFile file(dir.filePath(QStringLiteral("s%1.jpg").arg(k, 3, 10, QLatin1Char('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(sheets[k % sheets.size()]);
        }

        QStringList boxes;
        Prompts::setMessageAnswerer([&boxes](QMessageBox& box) {
            boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
        Prompts::setFileAnswerer([&dir](const Prompts::FileRequest&) { return dir.path(); });
        int taken = 0;
        QStringList copies;
        {
            Form form;
            form.scanJobs = 2;
            testing::useOwnKey(form);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            PaintWatch watch;
            form.installEventFilter(&watch);
            int counter = 0;
            connect(&form, &Form::fileCounterChanged, &form, [&counter](int done, int) {
                if (done > 0)
                    counter = done;
            });

            form.startScan();
            QVERIFY(form.isScanning());
            QTRY_VERIFY_WITH_TIMEOUT(counter >= 2, 60000);

            // (a) A repaint asked for during the scan is painted at once.
            watch.painted = false;
            QElapsedTimer clock;
            clock.start();
            form.update();
            QTRY_VERIFY_WITH_TIMEOUT(watch.painted, 5000);
            const qint64 paintMs = clock.elapsed();
            QVERIFY(form.isScanning());
            form.grab().save(QDir::temp().filePath("markvell-scan-running.png"));

            // (b) Stop: the scan ends without waiting for the sheets being read.
            QPushButton* stop = form.ui->pushButton_Stop;
            QVERIFY(stop->isVisible());
            clock.restart();
            QTest::mouseClick(stop, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!form.isScanning() && !stop->isVisible(), 5000);
            const qint64 stopMs = clock.elapsed();
            qInfo("paint during the scan after %lld ms, stopped after %lld ms (%d of 200 sheets taken)", paintMs,
                  stopMs, counter);
            QVERIFY2(paintMs < 100, qPrintable(QString::number(paintMs)));
            QVERIFY2(stopMs < 100, qPrintable(QString::number(stopMs)));

            // No sheet is taken in after the stop.
            const int atStop = counter;
            QTest::qWait(300);
            QCOMPARE(counter, atStop);
            taken = int(form.batchSheets().size());
            QCOMPARE(taken, atStop);
            QVERIFY(taken < 200);
            for (const GradedSheet& sheet : form.batchSheets()) {
                QVERIFY(sheet.copyWritten);
                copies.append(QFileInfo(sheet.copyPath).fileName());
            }
            form.grab().save(QDir::temp().filePath("markvell-scan-stopped.png"));
        } // the window gone, its workers have ended
        Prompts::setMessageAnswerer({});
        Prompts::setFileAnswerer({});

        // The folder holds the copies of the sheets taken and nothing else of ours: no
        // copy, and no temporary file, of a sheet read ahead and let go.
        QStringList written = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        written = written.filter(QRegularExpression(QStringLiteral("_scanned|\\.part$")));
        written.sort();
        copies.sort();
        QCOMPARE(written, copies);
    }
};

QTEST_MAIN(ScanResponsivenessTest)
#include "test_scan_responsiveness.moc"
