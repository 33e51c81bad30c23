/*
 * Moves images and truth files between disk and memory as whole byte buffers. An image is encoded
 * completely before writeBytes is called, so an encoding failure leaves the target file untouched.
 * Image writing and file copying both end in writeBytes, and errors come back as false with a
 * message naming the path.
 */
#include "tools/sheet/ImageFiles.h"

#include "simulation/SheetTruth.h"

#include "files/WholeFile.h"

#include <opencv2/imgcodecs.hpp>

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace markvell {

namespace {

// Returns false in every case, so callers can set the message and leave in one statement; a null
// error just drops the message.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    if (!writeWholeFile(path, bytes, &reason))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, reason));
    return true;
}

} // namespace

bool readImageFile(const QString& path, cv::Mat* image, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    const std::vector<uchar> buffer(bytes.cbegin(), bytes.cend());
    cv::Mat decoded;
    // Bad data can show up as an empty matrix or as an exception; releasing decoded sends both to
    // the same check, and *image is assigned only after it.
    try {
        decoded = cv::imdecode(buffer, cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
        decoded.release();
    }
    if (decoded.empty())
        return fail(error, QStringLiteral("%1 is not an image").arg(path));
    *image = decoded;
    return true;
}

bool isJpegPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

bool writeImageFile(const QString& path, const cv::Mat& image, int jpegQuality, QString* error)
{
    // The lower-cased suffix chooses the encoder: "Page.JPG" is encoded as ".jpg". Without one
    // there is nothing to choose by.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return fail(error, QStringLiteral("%1: the file name needs a suffix such as .png or .jpg").arg(path));
    std::vector<uchar> encoded;
    bool ok = false;
    // OpenCV throws for a suffix it has no encoder for; this becomes an ordinary failure.
    try {
        ok = cv::imencode("." + suffix.toStdString(), image, encoded, {cv::IMWRITE_JPEG_QUALITY, jpegQuality});
    } catch (const cv::Exception&) {
        ok = false;
    }
    if (!ok)
        return fail(error, QStringLiteral("%1: cannot encode an image as .%2").arg(path, suffix));
    return writeBytes(path, QByteArray(reinterpret_cast<const char*>(encoded.data()), static_cast<int>(encoded.size())),
                      error);
}

bool copyFileSafely(const QString& from, const QString& to, QString* error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(from, source.errorString()));
    return writeBytes(to, source.readAll(), error);
}

// An image without a truth file is no error: nothing is copied and the result is true.
bool carryTruthFile(const QString& in, const QString& out, QString* error)
{
    const QString from = truthPathBeside(in);
    const QString to = truthPathBeside(out);
    // Turning s.png into s.jpg in one folder gives both the same s.truth, so there is nothing to
    // copy. Absolute paths make a relative and a full spelling compare equal.
    if (!QFileInfo::exists(from) || QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
        return true;
    return copyFileSafely(from, to, error);
}

} // namespace markvell
