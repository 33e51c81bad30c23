#include "pipeline/AnnotatedCopy.h"

#include "files/RegularFile.h"
#include "files/WholeFile.h"
#include "recognition/ImageHeader.h"
#include "recognition/SheetImageFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include <array>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace markvell {

namespace {
// The CRC-32 a PNG chunk ends with (ISO-HDLC polynomial, as zlib computes it).
quint32 pngCrc(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// A number as the file formats store it, most significant byte first.
template <typename Number>
QByteArray bigEndian(Number value)
{
    QByteArray bytes(int(sizeof(Number)), '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

const QByteArray commentMarker("\xFF\xFE", 2);
const QByteArray textChunkHead("tEXtComment\0", 12);
constexpr int pngHeaderEnd = 8 + 4 + 4 + 13 + 4; // signature, then the IHDR chunk
} // namespace

QByteArray withAnnotatedCopyMark(const QByteArray& encoded)
{
    const QByteArray mark(annotatedCopyMark);
    const ImageFormat format = imageFormatOf(encoded);
    if (format == ImageFormat::Jpeg) {
        // After the JFIF header, which readers expect right after the start of the image.
        int at = 2;
        if (encoded.size() > 6 && quint8(encoded[2]) == 0xFF && quint8(encoded[3]) == 0xE0)
            at = 4 + qFromBigEndian<quint16>(encoded.constData() + 4);
        const QByteArray comment = commentMarker + bigEndian(quint16(mark.size() + 2)) + mark;
        return encoded.left(at) + comment + encoded.mid(at);
    }
    if (format == ImageFormat::Png && encoded.size() > pngHeaderEnd && encoded.mid(12, 4) == "IHDR") {
        const QByteArray typeAndData = textChunkHead + mark;
        const QByteArray chunk =
            bigEndian(quint32(typeAndData.size() - 4)) + typeAndData + bigEndian(pngCrc(typeAndData));
        return encoded.left(pngHeaderEnd) + chunk + encoded.mid(pngHeaderEnd);
    }
    return encoded;
}

bool hasAnnotatedCopyMark(const QString& path)
{
    QFile file;
    if (!openRegularFile(&file, path, nullptr))
        return false;
    const QByteArray head = file.read(256);
    const int at = head.indexOf(annotatedCopyMark);
    // In the segment or chunk the writer puts it in, near the start of the file.
    switch (imageFormatOf(head)) {
    case ImageFormat::Jpeg:
        return at >= 6 && head.mid(at - 4, 2) == commentMarker;
    case ImageFormat::Png:
        return at == pngHeaderEnd + 16 && head.mid(at - 12, 12) == textChunkHead;
    case ImageFormat::Tiff:
    case ImageFormat::Other:
        break;
    }
    return false;
}

QString annotatedCopyRefusal(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("it is a symbolic link; nothing is written through a link");
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    if (!hasAnnotatedCopyMark(path))
        return QStringLiteral("a file of that name is there that Markvell did not write; it was left as it is");
    return QString();
}

bool writeAnnotatedCopy(const QString& path, const cv::Mat& image, QString* error)
{
    const QString refusal = annotatedCopyRefusal(path);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    const QByteArray encoded = encodeSheetImage(QFileInfo(path).suffix(), image, error);
    // The check above is a moment old; the write itself follows no link planted since.
    return !encoded.isEmpty() && replaceWholeFileNotFollowingLinks(path, withAnnotatedCopyMark(encoded), error);
}

namespace {
void removeTemporary(QString* file)
{
    if (!file->isEmpty())
        QFile::remove(*file);
    delete file;
}
} // namespace

PreparedCopy prepareAnnotatedCopy(const QString& path, const cv::Mat& image, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return PreparedCopy();
    };
    // Refused now, the sheet says so as it is read; asked again when it is taken in.
    const QString refusal = annotatedCopyRefusal(path);
    if (!refusal.isEmpty())
        return fail(refusal);
    const QByteArray encoded = encodeSheetImage(QFileInfo(path).suffix(), image, error);
    if (encoded.isEmpty())
        return PreparedCopy();
    const QByteArray marked = withAnnotatedCopyMark(encoded);
    // Created exclusively under a name of our own: never a link, never another's file.
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX.part"));
    if (!file.open())
        return fail(file.errorString());
    errno = 0;
    if (file.write(marked) != marked.size() || !file.flush())
        return fail(qt_error_string(errno ? errno : EIO));
    errno = 0;
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(qt_error_string(errno));
    if (::fchmod(file.handle(), 0644) != 0)
        return fail(qt_error_string(errno));
    file.close();
    PreparedCopy copy;
    copy.file.reset(new QString(file.fileName()), removeTemporary);
    file.setAutoRemove(false); // the handle removes it now
    return copy;
}

bool takeAnnotatedCopy(PreparedCopy& copy, const QString& path, QString* error)
{
    const auto fail = [&copy, error](const QString& why) {
        discardAnnotatedCopy(copy);
        if (error)
            *error = why;
        return false;
    };
    if (copy.isEmpty())
        return fail(QStringLiteral("the copy was not prepared"));
    const QString refusal = annotatedCopyRefusal(path);
    if (!refusal.isEmpty())
        return fail(refusal);
    if (::rename(QFile::encodeName(*copy.file).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(qt_error_string(errno));
    copy.file->clear(); // it is the file at path now
    copy.file.reset();
    return true;
}

void discardAnnotatedCopy(PreparedCopy& copy)
{
    if (!copy.file)
        return;
    if (!copy.file->isEmpty())
        QFile::remove(*copy.file);
    copy.file->clear();
    copy.file.reset();
}

} // namespace markvell
