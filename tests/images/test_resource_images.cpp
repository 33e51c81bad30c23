#include "images/InstallationDir.h"
#include "images/ResourceImage.h"

#include <QtTest>

using namespace markvell;

// The check runs on a copy of the shipped images, which each case then damages.
class ResourceImagesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir installation;

    QString imagesDir() const { return installation.path() + "/images"; }

private slots:
    void init()
    {
        QDir().mkpath(imagesDir());
        for (const ResourceImage& image : resourceImageList()) {
            const QString target = imagesDir() + "/" + image.fileName;
            QFile::remove(target);
            QVERIFY(QFile::copy(QString(MARKVELL_SOURCE_DIR) + "/images/" + image.fileName, target));
        }
    }

    void listsTheFourteenFilesInOrder()
    {
        QStringList names;
        for (const ResourceImage& image : resourceImageList())
            names << image.fileName;
        QCOMPARE(names,
                 QStringList({"zero_new.png", "one_new.png", "two_new.png", "three_new.png", "four_new.png",
                              "five_new.png", "six_new.png", "seven_new.png", "eight_new.png", "nine_new.png",
                              "variant_filled.png", "markvell-splash.jpg", "markvell-icon.png", "digit_model.yml.gz"}));
    }

    void shippedFilesPass()
    {
        QVERIFY(resourceImagesIntact(imagesDir(), resourceImageList()));
        QVERIFY(firstDamagedResourceImage(imagesDir(), resourceImageList()).isEmpty());
    }

    // Installed as a Debian package, the programs lie in bin and the images below
    // share/markvell; a build keeps them beside the programs. Either way the check finds
    // them, and a program with neither looks beside itself.
    void installedLayoutIsFound()
    {
        QTemporaryDir root;
        QVERIFY(QDir().mkpath(root.filePath("usr/bin")));
        QVERIFY(QDir().mkpath(root.filePath("usr/share/markvell")));
        const QString bin = root.filePath("usr/bin");
        QCOMPARE(installationDir(bin), bin);
        QVERIFY(!isInstalledLayout(bin));
        QVERIFY(QDir().rename(imagesDir(), root.filePath("usr/share/markvell/images")));
        QVERIFY(isInstalledLayout(bin));
        QCOMPARE(installationDir(bin), QDir::cleanPath(root.filePath("usr/share/markvell")));
        QVERIFY(resourceImagesIntact(installationDir(bin) + "/images", resourceImageList()));
        // Images beside the program win: a build run from its own directory.
        QVERIFY(QDir().mkpath(bin + "/images"));
        QCOMPARE(installationDir(bin), bin);
    }

    void missingFileFails()
    {
        QVERIFY(QFile::remove(imagesDir() + "/variant_filled.png"));
        QVERIFY(!resourceImagesIntact(imagesDir(), resourceImageList()));
        QCOMPARE(firstDamagedResourceImage(imagesDir(), resourceImageList()), QString("variant_filled.png"));
    }

    void resizedFileFails()
    {
        // Another valid image of a different size is still a damaged installation.
        QFile::remove(imagesDir() + "/seven_new.png");
        QVERIFY(QFile::copy(imagesDir() + "/one_new.png", imagesDir() + "/seven_new.png"));
        QFile seven(imagesDir() + "/seven_new.png");
        QVERIFY(seven.open(QIODevice::Append));
        seven.write("x");
        seven.close();
        QCOMPARE(firstDamagedResourceImage(imagesDir(), resourceImageList()), QString("seven_new.png"));
    }

    void sameSizeOtherContentAndExtraFilesPass()
    {
        QFile icon(imagesDir() + "/markvell-icon.png");
        QVERIFY(icon.open(QIODevice::ReadWrite));
        icon.seek(100);
        icon.write("XXXX");
        icon.close();
        QFile extra(imagesDir() + "/notes.txt");
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.write("extra");
        extra.close();
        QVERIFY(resourceImagesIntact(imagesDir(), resourceImageList()));
    }
};

QTEST_APPLESS_MAIN(ResourceImagesTest)
#include "test_resource_images.moc"
