// The annotated copy beside a scan: marked as ours, and never written over anything
// that is not an earlier copy of ours.

#include "pipeline/AnnotatedCopy.h"
#include "pipeline/ScanDirectory.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace markvell;

namespace {
// The one image the tests write and compare against, built on the first call and then shared by
// reference, so callers must not change its pixels. It is 90 wide and 120 high, because cv::Mat
// takes rows first while the circle's centre {45, 60} is x first, which puts the disc in the
// middle.
const cv::Mat& picture()
{
    static const cv::Mat image = [] {
        cv::Mat m(120, 90, CV_8UC3, cv::Scalar(250, 250, 250));
        cv::circle(m, {45, 60}, 20, cv::Scalar(10, 10, 10), cv::FILLED);
        return m;
    }();
    return image;
}
} // namespace

// Each data row runs its test function afresh with its own temporary directories, so no row sees a
// file left by another and the order of the rows does not matter.
class AnnotatedCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void markedCopiesStayImages_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("jpg") << "jpg";
        QTest::newRow("png") << "png";
        QTest::newRow("upper-case JPG") << "JPG";
    }
    void markedCopiesStayImages()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString path = dir.filePath("a_scanned." + suffix);
        QString error;
        QVERIFY2(writeAnnotatedCopy(path, picture(), &error), qPrintable(error));
        QVERIFY(hasAnnotatedCopyMark(path));
        const cv::Mat decoded = cv::imread(path.toStdString(), cv::IMREAD_COLOR);
        // imread reports failure by an empty matrix, not an error. The size is compared first
        // because cv::norm throws on matrices of different sizes.
        QCOMPARE(decoded.size(), picture().size());
        // NORM_INF is the largest difference in a single channel. Paper and disc lie 240 apart
        // (250 against 10), so a limit of 40 leaves room for JPEG loss but not for a pixel
        // changing from one to the other.
        QVERIFY(cv::norm(decoded, picture(), cv::NORM_INF) < 40); // JPEG may blur the edge
        // A second batch replaces its own copy.
        QVERIFY2(writeAnnotatedCopy(path, picture(), &error), qPrintable(error));
    }

    // What stands where the copy goes; nothing but an earlier copy of ours is replaced.
    void onlyOurCopiesAreReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a scan named like a copy") << "unmarked scan"
                                                  << "did not write";
        QTest::newRow("a link to a file elsewhere") << "link"
                                                    << "symbolic link";
        // The target carries our mark here, so a check that looked through the link would accept
        // it. The refusal has to come from the link itself.
        QTest::newRow("a link to an earlier copy") << "link to a copy"
                                                   << "symbolic link";
        QTest::newRow("a directory") << "directory"
                                     << "not a regular file";
    }
    void onlyOurCopiesAreReplaced()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir scans, elsewhere;
        const QString path = scans.filePath("page_scanned.jpg");
        const QString victim = elsewhere.filePath("precious.jpg");
        if (kind == "unmarked scan") {
            // Plain imwrite gives a valid JPEG of the same picture under a copy's name, so only
            // the missing mark tells it from a copy of ours.
            QVERIFY(cv::imwrite(path.toStdString(), picture()));
        } else if (kind == "link") {
            writeFileBytes(victim, "the teacher's own file");
            QVERIFY(QFile::link(victim, path));
        } else if (kind == "link to a copy") {
            QVERIFY(writeAnnotatedCopy(victim, picture()));
            QVERIFY(QFile::link(victim, path));
        } else {
            QVERIFY(QDir(scans.path()).mkdir("page_scanned.jpg"));
        }
        // Through a link, the bytes at risk are those of the file it points to.
        const QByteArray before = readFileBytes(QFileInfo(path).isSymLink() ? victim : path);

        QString error;
        QVERIFY(!writeAnnotatedCopy(path, picture(), &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(readFileBytes(QFileInfo(path).isSymLink() ? victim : path), before);
        // Needed beside the byte comparison: in the "link to a copy" case the target was written
        // from the same picture, so a regular file put in place of the link could hold equal
        // bytes.
        QCOMPARE(QFileInfo(path).isSymLink(), kind.startsWith("link"));
        // Hidden and System widen the listing to dot files and broken links, so a leftover
        // temporary file would show up as a second entry.
        QCOMPARE(QDir(scans.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList{"page_scanned.jpg"}); // nothing left behind
    }

    // Where each scan's copy goes: beside it, "_scanned" before the extension of a .jpg
    // or .png, a JPEG for anything else; a page of a stack by its number. Every copy can
    // be written, and the next Start scan passes it over as ours.
    void copyPathOfEveryExtension_data()
    {
        QTest::addColumn<QString>("scan");
        // Page 0 stands for the scan file as a whole; pages of a stack count from 1 and are padded
        // to three digits, so 3 gives "-p003" and 12 gives "-p012".
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("copy");
        QTest::newRow("jpg") << "sheet03.jpg" << 0 << "sheet03_scanned.jpg";
        QTest::newRow("JPG") << "B.JPG" << 0 << "B_scanned.JPG";
        QTest::newRow("png") << "c.png" << 0 << "c_scanned.png";
        QTest::newRow("PNG") << "B.PNG" << 0 << "B_scanned.PNG";
        QTest::newRow("jpeg") << "photo.jpeg" << 0 << "photo_scanned.jpg";
        QTest::newRow("JPEG") << "Photo.JPEG" << 0 << "Photo_scanned.jpg";
        QTest::newRow("tif") << "scan.tif" << 0 << "scan_scanned.jpg";
        QTest::newRow("tiff") << "scan.tiff" << 0 << "scan_scanned.jpg";
        QTest::newRow("dots in the name") << "class 7.b.v2.jpeg" << 0 << "class 7.b.v2_scanned.jpg";
        QTest::newRow("dots and jpg") << "a.b.jpg" << 0 << "a.b_scanned.jpg";
        QTest::newRow("no extension") << "scan" << 0 << "scan_scanned.jpg";
        QTest::newRow("pdf page") << "stack.pdf" << 3 << "stack-p003_scanned.jpg";
        QTest::newRow("tiff page") << "stack.tiff" << 12 << "stack-p012_scanned.jpg";
        QTest::newRow("page of a dotted name") << "week.1.pdf" << 1 << "week.1-p001_scanned.jpg";
    }
    void copyPathOfEveryExtension()
    {
        QFETCH(QString, scan);
        QFETCH(int, page);
        QFETCH(QString, copy);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("in.dir"); // a dot in a directory's name is no extension
        const QString folder = dir.filePath("in.dir");
        const QString path = annotatedCopyPath(ScanItem{folder + "/" + scan, page});
        QCOMPARE(path, folder + "/" + copy);
        // The call that takes only a path has no page number, so the two can be compared only for
        // whole files.
        if (page == 0)
            QCOMPARE(annotatedCopyPath(folder + "/" + scan), path);
        QString error;
        QVERIFY2(writeAnnotatedCopy(path, picture(), &error), qPrintable(error));
        QCOMPARE(cv::imread(path.toStdString(), cv::IMREAD_COLOR).size(), picture().size());
        // Passes the bare file name, without its folder.
        QVERIFY(isAnnotatedCopy(copy));
        // The scan itself is never created, so the copy is the folder's only file and an empty
        // list means it was passed over.
        QVERIFY(sheetImageItems(folder, listSheetImages(folder)).isEmpty());
    }

    // Bytes that are neither JPEG nor PNG come back unchanged, and so does empty input.
    void otherDataIsLeftAsItIs()
    {
        QCOMPARE(withAnnotatedCopyMark("GIF89a..."), QByteArray("GIF89a..."));
        QCOMPARE(withAnnotatedCopyMark(QByteArray()), QByteArray());
    }
};

// Runs the tests without creating an application object, so a test added here cannot rely on one.
QTEST_APPLESS_MAIN(AnnotatedCopyTest)
#include "test_annotated_copy.moc"
