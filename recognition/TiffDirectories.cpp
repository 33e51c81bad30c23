/*
 * Walks the directory chain of a TIFF held in memory without decoding a picture. layoutOf settles
 * byte order and field widths from the header, and directoryAt checks that a directory lies wholly
 * inside the buffer before its entries or next offset are read. The public functions rest on these
 * two: one lists the directory offsets, and the other two take such an offset to give a page's
 * size or to make that page the first. No state is kept between calls, so the header is parsed
 * anew each time.
 */
#include "recognition/TiffDirectories.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace markvell {

namespace {
enum Tag : quint16 { imageWidth = 256, imageLength = 257, tileWidth = 322, tileLength = 323 };
enum Type : quint16 { shortType = 3, longType = 4, long8Type = 16 };

// How one file lays out its numbers and directories.
struct Layout
{
    bool littleEndian = true;
    bool big = false; // BigTIFF: 64-bit offsets and counts

    int offsetSize() const { return big ? 8 : 4; }
    int countSize() const { return big ? 8 : 2; }
    // An entry is a 2-byte tag, a 2-byte type, a count and a value field: 2 + 2 + 4 + 4 = 12 in a
    // classic file, 2 + 2 + 8 + 8 = 20 in a BigTIFF.
    int entrySize() const { return big ? 20 : 12; }
    int headerSize() const { return big ? 16 : 8; }
};

// Any width other than 2 or 4 reads 8 bytes. Nothing is checked here: the caller must know that
// the bytes lie inside the buffer.
quint64 readNumber(const uchar* at, int bytes, bool littleEndian)
{
    switch (bytes) {
    case 2:
        return littleEndian ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
    case 4:
        return littleEndian ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
    default:
        return littleEndian ? qFromLittleEndian<quint64>(at) : qFromBigEndian<quint64>(at);
    }
}

// Writes 4 or else 8 bytes, the two widths an offset can have.
void writeNumber(uchar* at, int bytes, bool littleEndian, quint64 value)
{
    if (bytes == 4) {
        if (littleEndian)
            qToLittleEndian<quint32>(quint32(value), at);
        else
            qToBigEndian<quint32>(quint32(value), at);
    } else if (littleEndian) {
        qToLittleEndian<quint64>(value, at);
    } else {
        qToBigEndian<quint64>(value, at);
    }
}

std::optional<Layout> layoutOf(TiffBytes bytes)
{
    // Eight bytes are the whole classic header, so the magic number and a classic first offset can
    // be read after this test.
    if (!bytes.data || bytes.size < 8)
        return std::nullopt;
    Layout layout;
    if (bytes.data[0] == 'I' && bytes.data[1] == 'I')
        layout.littleEndian = true;
    else if (bytes.data[0] == 'M' && bytes.data[1] == 'M')
        layout.littleEndian = false;
    else
        return std::nullopt;
    const quint64 magic = readNumber(bytes.data + 2, 2, layout.littleEndian);
    if (magic == 42)
        return layout;
    // A BigTIFF header takes 16 bytes and states its own offset size, which must be 8. Requiring
    // all 16 here lets firstOffset read bytes 8 to 15 unchecked.
    if (magic != 43 || bytes.size < 16 || readNumber(bytes.data + 4, 2, layout.littleEndian) != 8)
        return std::nullopt;
    layout.big = true;
    return layout;
}

// Where a directory's entries start and how many there are; none when the directory,
// with its next offset, does not lie wholly inside the file.
struct Directory
{
    qint64 entries = 0;
    quint64 count = 0;
    qint64 next = 0; // where its next offset is written
};

std::optional<Directory> directoryAt(TiffBytes bytes, const Layout& layout, quint64 offset)
{
    const quint64 size = quint64(bytes.size);
    // The order of the tests matters: size - offset is unsigned and would wrap if offset were past
    // the end.
    if (offset < quint64(layout.headerSize()) || offset > size || size - offset < quint64(layout.countSize()))
        return std::nullopt;
    Directory directory;
    directory.count = readNumber(bytes.data + offset, layout.countSize(), layout.littleEndian);
    directory.entries = qint64(offset) + layout.countSize();
    const quint64 room = size - quint64(directory.entries);
    // Dividing first keeps a huge count from overflowing the product. In a classic file with 84
    // bytes of room, 7 entries pass the division (84 / 12), but they leave 0 bytes for the 4-byte
    // next offset, so the directory is refused; with 90 bytes, 6 are left and it is accepted.
    if (directory.count > room / quint64(layout.entrySize()) ||
        room - directory.count * quint64(layout.entrySize()) < quint64(layout.offsetSize()))
        return std::nullopt;
    directory.next = directory.entries + qint64(directory.count) * layout.entrySize();
    return directory;
}

quint64 firstOffset(TiffBytes bytes, const Layout& layout)
{
    return readNumber(bytes.data + (layout.big ? 8 : 4), layout.offsetSize(), layout.littleEndian);
}
} // namespace

bool hasTiffSignature(TiffBytes bytes)
{
    return layoutOf(bytes).has_value();
}

std::vector<qint64> tiffDirectoryOffsets(TiffBytes bytes, int maxPages)
{
    std::vector<qint64> offsets;
    const std::optional<Layout> layout = layoutOf(bytes);
    if (!layout)
        return offsets;
    std::unordered_set<quint64> seen;
    quint64 offset = firstOffset(bytes, *layout);
    // An offset of 0 ends the chain. Inserting into seen fails for an offset already visited, so a
    // chain 8, 200, 8 yields 8 and 200 and stops.
    while (offset != 0 && int(offsets.size()) < maxPages && seen.insert(offset).second) {
        const std::optional<Directory> directory = directoryAt(bytes, *layout, offset);
        if (!directory)
            break;
        offsets.push_back(qint64(offset));
        // Within the buffer, since directoryAt has made sure that the next offset fits behind the
        // entries.
        offset = readNumber(bytes.data + directory->next, layout->offsetSize(), layout->littleEndian);
    }
    return offsets;
}

std::optional<cv::Size> tiffPageSize(TiffBytes bytes, qint64 at)
{
    const std::optional<Layout> layout = layoutOf(bytes);
    if (!layout || at < 0)
        return std::nullopt;
    const std::optional<Directory> directory = directoryAt(bytes, *layout, quint64(at));
    if (!directory)
        return std::nullopt;
    // -1 means that the tag was not met, which keeps it apart from a stated 0. The tile sides
    // start at 0 so that they change nothing in a file without tiles.
    int width = -1, length = -1, tileAcross = 0, tileDown = 0;
    for (quint64 i = 0; i < directory->count; ++i) {
        const uchar* entry = bytes.data + directory->entries + qint64(i) * layout->entrySize();
        const quint64 tag = readNumber(entry, 2, layout->littleEndian);
        const quint64 type = readNumber(entry + 2, 2, layout->littleEndian);
        const quint64 count = readNumber(entry + 4, layout->big ? 8 : 4, layout->littleEndian);
        const uchar* value = entry + (layout->big ? 12 : 8);
        if (count < 1)
            continue;
        quint64 number = 0;
        if (type == shortType)
            number = readNumber(value, 2, layout->littleEndian);
        else if (type == longType)
            number = readNumber(value, 4, layout->littleEndian);
        else if (type == long8Type && layout->big)
            number = readNumber(value, 8, layout->littleEndian);
        else
            continue;
        // Cast directly, 4294967295 would become -1 and look like a missing tag. Clamped to
        // INT_MAX it stays huge, so a caller's size limit can catch it.
        const int clamped = int(std::min<quint64>(number, INT_MAX));
        // If a tag is repeated, its last usable entry counts.
        if (tag == imageWidth)
            width = clamped;
        else if (tag == imageLength)
            length = clamped;
        else if (tag == tileWidth)
            tileAcross = clamped;
        else if (tag == tileLength)
            tileDown = clamped;
    }
    if (width < 0 || length < 0)
        return std::nullopt;
    // A picture of 100 x 100 stored in a tile of 256 x 256 is reported as 256 x 256.
    return cv::Size(std::max(width, tileAcross), std::max(length, tileDown));
}

bool makeTiffPageFirst(uchar* data, qint64 size, qint64 at)
{
    const TiffBytes bytes{data, size};
    const std::optional<Layout> layout = layoutOf(bytes);
    // All checks come before the write, so a refused call leaves the buffer as it was.
    if (!layout || at < 0 || !directoryAt(bytes, *layout, quint64(at)))
        return false;
    // Only the header changes. The chosen directory keeps its own next offset, so the pages behind
    // it stay linked, while those before it can no longer be reached from the header unless the
    // chain leads back to them.
    writeNumber(data + (layout->big ? 8 : 4), layout->offsetSize(), layout->littleEndian, quint64(at));
    return true;
}

} // namespace markvell
