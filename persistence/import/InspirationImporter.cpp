/*
 * Reads an Inspiration file, a stream of big-endian records behind a text header, into lists of
 * objects, links, paragraphs, pictures and other records. readRecordStream() checks the header and
 * goes from marker to marker, and readRecord() hands each data record to the reader for its name.
 * The records refer to one another by id, and these ids are resolved only after reading, so the
 * order of records in the file does not matter for them. Each reader must consume its record
 * exactly, since the next eight bytes have to be a marker. normaliseLayout() then spreads and
 * centres the coordinates, and paragraphFont() joins paragraphs to font names.
 */
#include "persistence/import/InspirationImporter.h"

#include "core/Exception.h"
#include "persistence/import/ImportedImages.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QIODevice>
#include <QRectF>
#include <QSize>
#include <QTextCodec>

#include <climits>

namespace Orvan {
namespace Persistence {

namespace {

// The importer has no meta-object of its own; its texts live with the log client.
QString isfTr(const char *text)
{
    return QCoreApplication::translate("Orvan::UIUtil::LogClient", text);
}

// The position in this table is the colour index used in the records. Indexes 0 to 65 are these
// entries and palettes found in the file follow from 66 on, so inserting or removing an entry
// would shift the colours of imported maps.
const char *const kIsfBuiltInPalette[] = {
    "white",   "white",   "white",   "black",   "#333333", "#545454", "#918787", "#B5BDB8",
    "#CAC5C5", "#E6E3E3", "#CAFDFD", "#B0E3E8", "#6ECCDC", "#0082B0", "#00EBFF", "#001E82",
    "#020073", "#0000D4", "#D4BDBD", "#CFCAE8", "#A88FCC", "#4F478F", "#70006E", "#4A00FF",
    "#4700A6", "#33006E", "#8C5E51", "#A38F7A", "#FFD9B3", "#FFC2AB", "#FF7F66", "#FF5938",
    "#FF7D96", "#FDB3A6", "#F82896", "#DE007F", "#D6005C", "#FF00FF", "#FF003A", "#D1003A",
    "#AD0000", "#E10000", "#026800", "#008738", "#00AB4F", "#B1FF80", "#42A10A", "#3AFF00",
    "#82FF00", "#D1ED05", "#FF7D21", "#FFA600", "#FFCC00", "#FFBF33", "#FFFF99", "#FFFF4C",
    "#FFFF00", "#EDFA2B", "#470000", "#541400", "#9E1C00", "#9E3000", "#997535", "#BA6300",
    "#D94C00", "#FF7A00",
};

// Zero when the stream has no device, so the length checks built on this refuse to read.
qint64 isfBytesLeft(QDataStream &stream)
{
    QIODevice *device = stream.device();
    return device ? qMax<qint64>(0, device->size() - device->pos()) : 0;
}

// Counts and lengths come from the file: data that would pass its end marks the stream as
// read past its end, which ends the reading, instead of driving a loop or an allocation.
bool isfHasBytes(QDataStream &stream, qint64 count)
{
    if (count <= isfBytesLeft(stream))
        return true;
    stream.setStatus(QDataStream::ReadPastEnd);
    return false;
}

// Zero and negative counts do nothing, so callers may pass a record length minus the bytes already
// used without testing it first.
void isfSkip(QDataStream &stream, qint64 count)
{
    if (count <= 0)
        return;
    const qint64 left = isfBytesLeft(stream);
    if (count > left) {
        stream.skipRawData(int(left));
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    while (count > 0) {
        // skipRawData() takes an int while a record length may use all 32 bits, so long skips go
        // in steps of 2^30 bytes.
        const int step = int(qMin<qint64>(count, 1 << 30));
        stream.skipRawData(step);
        count -= step;
    }
}

QByteArray isfReadBytes(QDataStream &stream, qint64 count)
{
    if (count <= 0)
        return QByteArray();
    // The buffer is never larger than what the file still holds, whatever length a record claims.
    // A short read returns the bytes there are and marks the stream.
    const qint64 available = qMin(count, isfBytesLeft(stream));
    QByteArray bytes(int(available), '\0');
    stream.readRawData(bytes.data(), bytes.size());
    if (available < count)
        stream.setStatus(QDataStream::ReadPastEnd);
    return bytes;
}

quint16 isfU16(QDataStream &stream)
{
    quint16 value = 0;
    stream >> value;
    return value;
}

quint32 isfU32(QDataStream &stream)
{
    quint32 value = 0;
    stream >> value;
    return value;
}

qint32 isfS32(QDataStream &stream)
{
    qint32 value = 0;
    stream >> value;
    return value;
}

// Big-endian word at an offset: bytes 0x12 0x34 give 4660. A word that does not fit inside the
// data reads as 0.
int isfU16At(const QByteArray &bytes, int offset)
{
    if (offset < 0 || offset + 2 > bytes.size())
        return 0;
    return (uchar(bytes.at(offset)) << 8) | uchar(bytes.at(offset + 1));
}

} // namespace

InspirationImporter::InspirationImporter()
{
    setObjectName(QStringLiteral("InspirationImporter"));
    for (const char *name : kIsfBuiltInPalette)
        m_palette.append(QColor(QLatin1String(name)));
}

QString InspirationImporter::description() const
{
    return isfTr("Inspiration(tm) 7 Document");
}

QString InspirationImporter::filterText() const
{
    return isfTr("Inspiration(tm) 7 Documents (*.isf; *.ist)");
}

QStringList InspirationImporter::suffixes() const
{
    return {QStringLiteral("isf"), QStringLiteral("ist")};
}

// Looks only at the header, so a damaged file with a good header still counts. A file that cannot
// be opened gives false, not an exception.
bool InspirationImporter::isInspirationFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    return readHeader(stream);
}

bool InspirationImporter::readHeader(QDataStream &stream)
{
    char header[128];
    const int read = stream.readRawData(header, int(sizeof header));
    if (read <= 0)
        return false;
    // The text ends at the first NUL, and only its first 25 characters, the length of the expected
    // type name, are compared; whatever follows them is ignored. The read leaves the stream after
    // the 128-byte header, where the first marker is expected.
    const int length = int(qstrnlen(header, size_t(read)));
    const QByteArray text = QByteArray(header, length).left(25);
    return text == "application/x-inspiration";
}

int InspirationImporter::readMarker(QDataStream &stream)
{
    char marker[8];
    // One to seven stray bytes at the end count as an unknown marker, which makes
    // readRecordStream() throw.
    if (stream.readRawData(marker, 8) != 8)
        return UnknownMarker;
    const QByteArray text(marker, 8);
    if (text == "$$Head$$")
        return HeadMarker;
    if (text == "$$recO$$")
        return RecordEndMarker;
    if (text == "$$Reco$$")
        return RecordMarker;
    return UnknownMarker;
}

void InspirationImporter::skipHeadBlock(QDataStream &stream)
{
    const quint32 length = isfU32(stream);
    // The length includes the 8 marker bytes and its own 4, which are already read: 40 skips 28
    // more.
    if (length > 12)
        isfSkip(stream, qint64(length) - 12);
}

InspirationImporter::RecordKind InspirationImporter::recordKind(const QByteArray &name)
{
    // The index is cast to RecordKind, so this order must follow that of the enum. Short names are
    // padded with spaces to eight characters, as in "Link    ".
    static const char *const names[] = {"Document", "FontTabl", "Link    ", "NoteCtrl", "Object  ",
                                        "Paragrap", "Resource", "TextStri", "TopicLev"};
    for (int kind = 0; kind < int(sizeof names / sizeof names[0]); ++kind) {
        if (name == names[kind])
            return RecordKind(kind);
    }
    return OtherRecord;
}

void InspirationImporter::readRecordFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Util::Exception(isfTr("Failed to open file '%1'").arg(fileName));
    QDataStream stream(&file);
    readRecordStream(stream, fileName);
}

void InspirationImporter::readRecordStream(QDataStream &stream, const QString &fileName)
{
    stream.setByteOrder(QDataStream::BigEndian);
    if (!readHeader(stream))
        throw Util::Exception(isfTr("File '%1' is not created by Inspiration").arg(fileName));

    int heads = 0;
    int ends = 0;
    int records = 0;
    // Data that breaks off inside a record sets the stream status and ends the loop quietly,
    // keeping what was read so far. Only an unknown marker throws, with the counts showing how far
    // the reading got.
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        switch (readMarker(stream)) {
        case HeadMarker:
            skipHeadBlock(stream);
            ++heads;
            break;
        case RecordEndMarker:
            isfSkip(stream, 6);
            ++ends;
            break;
        case RecordMarker:
            readRecord(stream);
            ++records;
            break;
        default:
            throw Util::Exception(
                isfTr("While parsing Inspiration file '%1': unknown record after HeadRec:%2, "
                      "EndRec:%3, DataRec:%4")
                    .arg(fileName)
                    .arg(heads)
                    .arg(ends)
                    .arg(records));
        }
    }
}

// Moves the objects and link points in place: distances grow by 30 percent while object sizes
// stay, which leaves more room between the ideas, and the whole is centred on the canvas. Returns
// the size the canvas needs, or an invalid size if there is no canvas or the layout fits. A second
// call would spread everything again.
QSize InspirationImporter::normaliseLayout(const QRectF *canvasRect)
{
    // Integer arithmetic throughout, in 64 bits: the bounds come from the file.
    qint64 minTop = 1048576;
    qint64 minLeft = 1048576;
    qint64 maxBottom = 0;
    qint64 maxRight = 0;
    for (const InspirationObject &object : qAsConst(m_objects)) {
        minTop = qMin<qint64>(minTop, object.top);
        minLeft = qMin<qint64>(minLeft, object.left);
        maxBottom = qMax<qint64>(maxBottom, qint64(object.top) + object.height);
        maxRight = qMax<qint64>(maxRight, qint64(object.left) + object.width);
    }
    // A margin of 100 is kept before the first object only where there is room for it: 200 becomes
    // 100, but 80 stays 80.
    const qint64 top0 = minTop > 100 ? minTop - 100 : minTop;
    const qint64 left0 = minLeft > 100 ? minLeft - 100 : minLeft;
    qint64 bottom = maxBottom + 100;
    bottom += (bottom - top0) * 30 / 100;
    qint64 right = maxRight + 100;
    right += (right - left0) * 30 / 100;
    const qint64 height = bottom - top0;
    const qint64 width = right - left0;
    qint64 halfH = height / 2;
    qint64 halfW = width / 2;
    QSize enlarged;
    // Without a canvas, half the layout's own size serves as the centre; with one, half the canvas
    // size does.
    if (canvasRect) {
        if (height > canvasRect->height() || width > canvasRect->width())
            enlarged = QSize(int(qBound<qint64>(0, width, INT_MAX)), int(qBound<qint64>(0, height, INT_MAX)));
        halfH = qint64(canvasRect->height() / 2);
        halfW = qint64(canvasRect->width() / 2);
    }
    const qint64 centreY = (top0 + bottom) / 2;
    const qint64 centreX = (left0 + right) / 2;
    // One object at top 200 with height 100 and no canvas: top0 is 100, bottom is 400 plus 90, so
    // 490, halfH is 195 and centreY 295. The new top is 200 + 30 + 195 - 295 = 130.
    const auto spreadV = [&](qint64 v) { return v + (v - top0) * 30 / 100 + halfH - centreY; };
    const auto spreadH = [&](qint64 h) { return h + (h - left0) * 30 / 100 + halfW - centreX; };
    for (InspirationObject &object : m_objects) {
        object.top = qint32(spreadV(object.top));
        object.left = qint32(spreadH(object.left));
    }
    for (InspirationLink &link : m_links) {
        // Even positions hold vertical values and odd ones horizontal, the order importLinks()
        // relies on. The points get the same spread as the objects, or curves would no longer fit
        // their ideas.
        for (int i = 0; i < link.points.size(); ++i)
            link.points[i] = int(i % 2 == 0 ? spreadV(link.points.at(i)) : spreadH(link.points.at(i)));
    }
    return enlarged;
}

// Reads the 52-byte record head, made of name, version, id, length and 34 skipped bytes, and
// passes the body on. The length covers the body only.
void InspirationImporter::readRecord(QDataStream &stream)
{
    char name[8] = {};
    stream.readRawData(name, 8);
    const int version = isfU16(stream);
    const quint32 id = isfU32(stream);
    const quint32 length = isfU32(stream);
    isfSkip(stream, 34);
    if (stream.status() != QDataStream::Ok)
        return;

    // The name is cut at a NUL if it has one; a name that matches no table entry has its body
    // skipped by length.
    switch (recordKind(QByteArray(name, int(qstrnlen(name, 8))))) {
    case DocumentRecord:
        readDocumentRecord(stream, id, version, length);
        break;
    case FontTableRecord:
        readFontTable(stream, id, version, length);
        break;
    case LinkRecord:
        readLinkRecord(stream, id, version, length);
        break;
    case NoteControlRecord:
        readNoteControl(stream, id, version, length);
        break;
    case ObjectRecord:
        readObjectRecord(stream, id, version, length);
        break;
    case ParagraphRecord:
        readParagraph(stream, id, version, length);
        break;
    case ResourceRecord:
        readResources(stream, id, version, length);
        break;
    case TextStringRecord:
        readTextString(stream, id, version, length);
        break;
    case TopicLevelRecord:
        readTopicLevels(stream, id, version, length);
        break;
    case OtherRecord:
        isfSkip(stream, length);
        break;
    }
}

void InspirationImporter::readDocumentRecord(QDataStream &stream, quint32, int version,
                                             quint32 length)
{
    if (version != 1) {
        isfSkip(stream, length);
        return;
    }
    isfSkip(stream, 408);
    const int index = isfU16(stream);
    if (stream.status() != QDataStream::Ok)
        return;
    m_backgroundColorIndex = index;
    // 408 skipped bytes and the 2-byte index make 410; the rest of the body is passed over.
    isfSkip(stream, qint64(length) - 410);
}

// Each 12-byte entry ties a font number to the id of the text string holding the font's name.
// paragraphFont() does the lookup later.
void InspirationImporter::readFontTable(QDataStream &stream, quint32, int, quint32)
{
    const quint32 count = isfU32(stream);
    for (quint32 i = 0; i < count && isfHasBytes(stream, 12); ++i) {
        InspirationFontEntry entry;
        entry.textStringId = isfU32(stream);
        entry.fontNumber = isfU32(stream);
        isfSkip(stream, 4);
        m_fontEntries.append(entry);
    }
}

void InspirationImporter::readLinkRecord(QDataStream &stream, quint32 id, int, quint32)
{
    // The fixed fields and skips below add up to 154 bytes, checked at once so that a cut-off
    // record adds no half-filled link. Any change to them must keep this sum.
    if (!isfHasBytes(stream, 154))
        return;
    InspirationLink link;
    link.id = id;
    isfSkip(stream, 16);
    link.startArrow = isfU16(stream);
    isfSkip(stream, 2);
    link.fromObjectId = isfU32(stream);
    isfSkip(stream, 4);
    link.endArrow = isfU16(stream);
    isfSkip(stream, 2);
    link.toObjectId = isfU32(stream);
    isfSkip(stream, 12);
    link.lineWidth = isfU32(stream);
    isfSkip(stream, 6);
    link.lineColorIndex = isfU16(stream);
    isfSkip(stream, 72);
    link.kind = isfU32(stream);
    isfSkip(stream, 8);
    link.labelParagraphId = isfU32(stream);
    const qint32 pointLength = isfS32(stream);
    isfSkip(stream, 2);
    // The stored length includes the 2 bytes just skipped, and each value takes 2 more: 22 gives
    // 10 values.
    const qint64 count = pointLength < 2 ? 0 : (qint64(pointLength) - 2) / 2;
    for (qint64 i = 0; i < count && isfHasBytes(stream, 2); ++i)
        link.points.append(isfU16(stream));
    m_links.append(link);
}

void InspirationImporter::readNoteControl(QDataStream &stream, quint32, int, quint32)
{
    const quint32 count = isfU32(stream);
    // A count with its top bit set is treated like zero: no notes.
    if (count == 0 || (count & 0x80000000u))
        return;
    for (quint32 i = 0; i < count && isfHasBytes(stream, 48); ++i) {
        InspirationNote note;
        isfSkip(stream, 4);
        note.objectId = isfU32(stream);
        isfSkip(stream, 16);
        note.paragraphId = isfU32(stream);
        isfSkip(stream, 20);
        m_notes.append(note);
    }
    // After the list come 8 more bytes for each note, so 3 notes take 144 bytes and then 24.
    isfSkip(stream, qint64(count) * 8);
}

void InspirationImporter::readObjectRecord(QDataStream &stream, quint32 id, int version,
                                           quint32 length)
{
    if (version != 1) {
        isfSkip(stream, length);
        return;
    }
    // The fields and skips below come to 286 bytes, the whole body of a version 1 object.
    if (!isfHasBytes(stream, 286))
        return;
    InspirationObject object;
    object.id = id;
    isfSkip(stream, 32);
    object.top = isfS32(stream);
    object.left = isfS32(stream);
    isfSkip(stream, 48);
    object.height = isfS32(stream);
    object.width = isfS32(stream);
    isfSkip(stream, 24 + 2 + 2 + 4);
    object.fillColorIndex = isfU16(stream);
    object.lineColorIndex = isfU16(stream);
    isfSkip(stream, 28);
    object.kind = isfU32(stream);
    object.pictureId = isfU16(stream);
    isfSkip(stream, 76);
    object.paragraphId = isfU32(stream);
    isfSkip(stream, 40);
    m_objects.append(object);
}

void InspirationImporter::readParagraph(QDataStream &stream, quint32 id, int, quint32 length)
{
    if (!isfHasBytes(stream, 106))
        return;
    InspirationParagraph paragraph;
    paragraph.id = id;
    isfSkip(stream, 76 + 2 + 12);
    paragraph.fontNumber = isfU16(stream);
    isfSkip(stream, 4);
    paragraph.textColorIndex = isfU16(stream);
    isfSkip(stream, 8);
    // The fixed part is 106 bytes and the rest is text; a record length of 106 or less gives an
    // empty text.
    paragraph.text = paragraphTextFromBytes(isfReadBytes(stream, qint64(length) - 106));
    m_paragraphs.append(paragraph);
}

// A resource body holds the picture data first, then a list of types, then a list of ids. Pictures
// are appended in data order, and the two lists are matched to them purely by position, starting
// at firstPicture so that an earlier resource record keeps its values.
void InspirationImporter::readResources(QDataStream &stream, quint32, int, quint32 length)
{
    isfSkip(stream, 8);
    const qint32 dataLength = isfS32(stream);
    isfSkip(stream, 244);
    const int firstPicture = m_pictures.size();

    qint64 used = 0;
    while (used < dataLength && stream.status() == QDataStream::Ok) {
        const qint32 entryLength = isfS32(stream);
        used += 4;
        // An empty entry uses up only its 4 length bytes and adds no picture.
        if (entryLength == 0)
            continue;
        // An entry that claims more than the data block holds ends the data; the remainder is
        // skipped so that the type list is still found.
        if (entryLength < 0 || used + entryLength > dataLength) {
            isfSkip(stream, dataLength - used);
            used = dataLength;
            break;
        }
        const QByteArray bytes = isfReadBytes(stream, entryLength);
        used += entryLength;
        if (stream.status() == QDataStream::Ok)
            addPicture(bytes);
    }

    isfSkip(stream, 28);
    // The counts are stored as one less than their value. A stored 0 means one type, and PICT with
    // 1 followed by JPEG with 0 makes the first two pictures kind 10 and the third kind 71.
    const int typeCount = isfU16(stream) + 1;
    int next = firstPicture;
    for (int t = 0; t < typeCount && isfHasBytes(stream, 8); ++t) {
        char type[4];
        stream.readRawData(type, 4);
        const int resources = isfU16(stream) + 1;
        isfSkip(stream, 2);
        const QByteArray name(type, 4);
        const int kind = name == "PICT"   ? 10
                         : name == "JPEG" ? 71
                         : name == "GIFf" ? 72
                         : name == "AGIF" ? 73
                                          : -1;
        for (int r = 0; r < resources && next < m_pictures.size(); ++r)
            m_pictures[next++].kind = kind;
    }
    const int coded = next - firstPicture;
    for (int p = firstPicture; p < next && isfHasBytes(stream, 12); ++p) {
        m_pictures[p].id = isfU16(stream);
        isfSkip(stream, 10);
    }
    // 286 is the fixed part: 256 bytes before the data, 28 after it and the 2-byte type count.
    const qint64 consumed = used + 8 * qint64(typeCount) + 12 * qint64(coded) + 286;
    if (consumed < qint64(length))
        isfSkip(stream, qint64(length) - consumed);
}

// Sorts a resource by its first bytes into palette, PICT or any other image format. An entry is
// appended in every case, even for a palette or a failed decode, because readResources() assigns
// types and ids by position.
void InspirationImporter::addPicture(QByteArray bytes)
{
    InspirationPicture picture;
    const int length = bytes.size();
    if (bytes.startsWith(QByteArray("\x00\x18\x00\x00", 4))) {
        for (int k = 0; k < 24; ++k) {
            const auto byteAt = [&bytes](int offset) {
                return offset < bytes.size() ? int(uchar(bytes.at(offset))) : 0;
            };
            // The components of colour k sit at 16, 18 and 20 plus 16 times k, so colour 1 uses
            // bytes 32, 34 and 36. Bytes past the end count as 0, and 24 colours are added
            // regardless, which keeps later indexes steady.
            m_palette.append(QColor(byteAt(16 + 16 * k), byteAt(18 + 16 * k), byteAt(20 + 16 * k)));
        }
    } else if (isfU16At(bytes, 0) == length) {
        picture.image = renderPict(bytes);
    } else {
        picture.image = decodeImportedImage(bytes);
        // The true length must fit the 16-bit word, so data of 65536 bytes or more keeps its null
        // image. Other formats are tried first, since a word below the length proves nothing by
        // itself.
        if (picture.image.isNull() && length < 65536 && isfU16At(bytes, 0) < length) {
            // A picture whose size word is stale: the resource's own length is the truth.
            bytes[0] = char((length >> 8) & 0xff);
            bytes[1] = char(length & 0xff);
            picture.image = renderPict(bytes);
        }
    }
    m_pictures.append(picture);
}

void InspirationImporter::readTextString(QDataStream &stream, quint32 id, int, quint32 length)
{
    isfSkip(stream, 4);
    QByteArray bytes = isfReadBytes(stream, qint64(length) - 4);
    // NUL bytes are removed because the text serves as a font family name, where padding would
    // spoil the match.
    bytes.replace('\0', QByteArray());
    m_textStrings.append({id, textFromBytes(bytes)});
}

void InspirationImporter::readTopicLevels(QDataStream &stream, quint32, int version,
                                          quint32 length)
{
    if (version != 1) {
        isfSkip(stream, length);
        return;
    }
    isfSkip(stream, 16);
    // Entries take 66 bytes after a 16-byte head: a length of 148 gives 2. A record shorter than
    // the head gives none, which also keeps the subtraction from going negative.
    const qint64 count = length < 16 ? 0 : (qint64(length) - 16) / 66;
    for (qint64 i = 0; i < count && isfHasBytes(stream, 66); ++i) {
        isfSkip(stream, 2 + 13 * 4);
        InspirationTopicLevel level;
        level.paragraphId = isfU32(stream);
        level.objectId = isfU32(stream);
        isfSkip(stream, 4);
        m_topicLevels.append(level);
    }
}

// Goes from the paragraph's font number to the font entry and on to the text string with the
// family name. Only the family changes; size and style stay those of the base font, which is
// returned as it is when either step finds nothing. The first entry with the number decides.
QFont InspirationImporter::paragraphFont(const QFont &base,
                                         const InspirationParagraph &paragraph) const
{
    QFont font = base;
    for (const InspirationFontEntry &entry : m_fontEntries) {
        if (entry.fontNumber != quint32(paragraph.fontNumber))
            continue;
        for (const InspirationTextString &string : m_textStrings) {
            if (string.id == entry.textStringId) {
                font.setFamily(string.text);
                return font;
            }
        }
        return font;
    }
    return font;
}

QString InspirationImporter::textFromBytes(const QByteArray &bytes)
{
    // The format comes from the Macintosh; its 8-bit text is Mac OS Roman.
    static QTextCodec *const codec = QTextCodec::codecForName("Apple Roman");
    // Latin-1 stands in when Qt has no such codec; ASCII text comes out the same either way.
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

QString InspirationImporter::paragraphTextFromBytes(const QByteArray &bytes)
{
    // NUL ends a run, 0xFC ... 0x19 starts the next; runs are separated by " \n".
    QByteArray text;
    // The text starts inside a run, so a paragraph without control bytes is taken whole. Bytes
    // between a NUL and the next 0x19 after 0xFC are dropped: "Ab", 0x00, two bytes, 0xFC, one
    // byte, 0x19, "Cd" gives "Ab \nCd".
    bool collecting = true;
    bool escaped = false;
    bool breakPending = false;
    for (const char c : bytes) {
        const uchar b = uchar(c);
        if (b == 0x00) {
            collecting = false;
        } else if (b == 0xFC) {
            escaped = true;
        } else if (escaped && b == 0x19) {
            escaped = false;
            collecting = true;
            // The break is only noted here and written with the next character, so neither an
            // empty first run nor an empty last one leaves a stray break.
            breakPending = !text.isEmpty();
        } else if (collecting) {
            if (breakPending) {
                text.append(" \n");
                breakPending = false;
            }
            text.append(char(b));
        }
    }
    return textFromBytes(text);
}

} // namespace Persistence
} // namespace Orvan
