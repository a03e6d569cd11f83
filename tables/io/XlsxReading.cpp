/*
 * Turns the members of a workbook archive into bytes, and pieces of their XML into fonts, flags,
 * colours, texts and numbers. The archive helpers look entries up in a KArchive tree and, apart
 * from the plain existence test, report failure by throwing Util::Exception with a translated
 * message. The element readers advance the caller's QXmlStreamReader and consume everything up to
 * their own end tag, so calls can follow one another on one reader. They do not report malformed
 * XML themselves: the caller has to run checkXlsxXml once its parsing loop has ended.
 */
#include "tables/io/XlsxReading.h"

#include "core/Exception.h"
#include "richtext/TextForms.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QCoreApplication>
#include <QIODevice>
#include <QXmlStreamReader>

#include <memory>

namespace Orvan {
namespace TableLib {

namespace {

QString xlsxText(const char *text)
{
    return QCoreApplication::translate("TableLib::Table", text);
}

} // namespace

const KArchiveDirectory *findArchiveFolder(const KArchiveDirectory *directory, const QString &name)
{
    // entries() lists the names directly inside the directory, so a nested path such as "a/b" is
    // refused here, unlike in readArchiveMember. A null directory gives the same message as a
    // missing name.
    if (!directory || !directory->entries().contains(name))
        throw Util::Exception(xlsxText("Failed to find '%1' folder").arg(name));
    const KArchiveEntry *entry = directory->entry(name);
    if (!entry || !entry->isDirectory())
        throw Util::Exception(xlsxText("Found '%1' but is not a folder").arg(name));
    const auto *folder = dynamic_cast<const KArchiveDirectory *>(entry);
    if (!folder)
        throw Util::Exception(xlsxText("Found '%1' but could not access as directory").arg(name));
    return folder;
}

// Never throws: a null directory, a missing name and a folder of that name all answer false, which
// suits members a package may leave out.
bool hasArchiveFile(const KArchiveDirectory *directory, const QString &name)
{
    const KArchiveEntry *entry = directory ? directory->entry(name) : nullptr;
    return entry && entry->isFile();
}

QByteArray readArchiveMember(const KArchiveDirectory *directory, const QString &name)
{
    const KArchiveEntry *entry = directory ? directory->entry(name) : nullptr;
    if (!entry)
        throw Util::Exception(xlsxText("Failed to find '%1'").arg(name));
    if (!entry->isFile())
        throw Util::Exception(xlsxText("Found %1 but is not a file").arg(name));
    const auto *file = dynamic_cast<const KArchiveFile *>(entry);
    if (!file)
        throw Util::Exception(xlsxText("Found %1 but could not access as file").arg(name));

    // Built once because both size checks below throw it; the shift by 20 turns bytes into MiB, so
    // the limit reads as 256.
    const QString tooLarge = xlsxText("The member %1 unpacks to more than %2 MiB").arg(name).arg(MaxXlsxMemberSize >> 20);
    // Refuses an honestly declared oversize before any data is unpacked; the loop below repeats
    // the test on the bytes that really arrive.
    if (file->size() > MaxXlsxMemberSize)
        throw Util::Exception(tooLarge);
    // createDevice hands over ownership, so the smart pointer frees the device on the throwing
    // paths too.
    std::unique_ptr<QIODevice> device(file->createDevice());
    if (!device || !device->isOpen())
        throw Util::Exception(xlsxText("Found %1 but could not access as file").arg(name));
    // The stated size may lie: read no further than the limit, whatever the archive says.
    QByteArray data;
    // The size was checked against the limit above, so it fits an int; a negative one counts as
    // zero. It is only a hint for the allocation, and the loop decides the real length.
    data.reserve(int(qMax<qint64>(0, file->size())));
    char buffer[65536];
    for (;;) {
        const qint64 got = device->read(buffer, sizeof buffer);
        if (got < 0)
            throw Util::Exception(xlsxText("Found %1 but could not access as file").arg(name));
        if (got == 0)
            break;
        // Tested before appending, so the array never grows past the limit, and the chunk of at
        // most 65536 bytes fits the int cast below.
        if (data.size() + got > MaxXlsxMemberSize)
            throw Util::Exception(tooLarge);
        data.append(buffer, int(got));
    }
    return data;
}

void checkXlsxXml(const QXmlStreamReader &reader, const QString &memberName)
{
    // readNextStartElement returns false on an error just as it does at an end tag, so a truncated
    // file ends a parsing loop like a complete one. This check tells the two apart.
    if (reader.hasError())
        throw Util::Exception(xlsxText("Error '%1' when parsing %2 file").arg(reader.errorString(), memberName));
}

const QVector<QColor> &xlsxIndexedPalette()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QVector<QColor> palette = [] {
        static const char *const colours[] = {
            "000000", "FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF",
            "000000", "FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF",
            "800000", "008000", "000080", "808000", "800080", "008080", "C0C0C0", "808080",
            "9999FF", "993366", "FFFFCC", "CCFFFF", "660066", "FF8080", "0066CC", "CCCCFF",
            "000080", "FF00FF", "FFFF00", "00FFFF", "800080", "800000", "008080", "0000FF",
            "00CCFF", "CCFFFF", "CCFFCC", "FFFF99", "99CCFF", "FF99CC", "CC99FF", "FFCC99",
            "3366FF", "33CCCC", "99CC00", "FFCC00", "FF9900", "FF6600", "666699", "969696",
            "003366", "339966", "003300", "333300", "993300", "993366", "333399", "333333",
        };
        QVector<QColor> list;
        list.reserve(66);
        for (const char *colour : colours)
            list.append(UIUtil::colorFromString(QLatin1Char('#') + QLatin1String(colour)));
        // The table above fills indexes 0 to 63; these two become 64 and 65, so their order
        // matters.
        list.append(UIUtil::colorFromString(QStringLiteral("Foreground")));
        list.append(UIUtil::colorFromString(QStringLiteral("Background")));
        return list;
    }();
    return palette;
}

bool xlsxFlag(QStringView value)
{
    // The comparison is exact: a missing attribute arrives empty and reads as false, and so does
    // "TRUE".
    return value == QLatin1String("1") || value == QLatin1String("true");
}

namespace {

// Up to 15 digits, "-" first or not, at most one "." with digits on both sides and no
// leading zero before it: the mantissa and the power of ten are then both exact doubles, so
// one division rounds as a correct decimal reader does and the result is the same number.
bool readPlainDecimal(const QChar *text, int size, double *number)
{
    // Fifteen digits keep the mantissa below 2^53, and the largest divisor needed is 1e14, so the
    // table covers each possible count of decimals.
    static const double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int i = 0;
    const bool negative = size > 0 && text[0] == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 mantissa = 0;
    int digits = 0;
    // Number of digits seen before the point, or -1 while there was none; a second point therefore
    // falls through to the rejection.
    int integerDigits = -1;
    const int first = i;
    for (; i < size; ++i) {
        const ushort c = text[i].unicode();
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            if (++digits > 15)
                return false;
        } else if (c == '.' && integerDigits < 0) {
            integerDigits = digits;
        } else {
            return false;
        }
    }
    // Rejects an empty text or a lone "-", then ".5", then "5.". These go to Qt's reader instead.
    if (digits == 0 || integerDigits == 0 || integerDigits == digits)
        return false;
    const int wholeDigits = integerDigits < 0 ? digits : integerDigits;
    if (wholeDigits > 1 && text[first] == QLatin1Char('0'))
        return false;
    // "-12.50" gives mantissa 1250 with 4 digits, 2 of them before the point: 1250 / 10^2 = 12.5,
    // then negated.
    const double value = double(mantissa) / powersOfTen[integerDigits < 0 ? 0 : digits - integerDigits];
    *number = negative ? -value : value;
    return true;
}

// One to nine digits and nothing else.
bool readPlainIndex(const QChar *text, int size, int *index)
{
    // Nine digits reach 999999999 at most, which fits an int, so the loop needs no overflow test.
    // Longer or signed texts are left to toInt.
    if (size < 1 || size > 9)
        return false;
    int value = 0;
    for (int i = 0; i < size; ++i) {
        const ushort c = text[i].unicode();
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    *index = value;
    return true;
}

} // namespace

// Has no way to signal failure: text that neither reader accepts comes back as 0.0.
double xlsxNumber(const QString &text)
{
    double number = 0.0;
    return readPlainDecimal(text.constData(), text.size(), &number) ? number : text.toDouble();
}

int xlsxIndex(const QStringRef &text, bool *ok)
{
    // ok must not be null, since the quick path writes through it unconditionally.
    int index = 0;
    if (readPlainIndex(text.constData(), text.size(), &index)) {
        *ok = true;
        return index;
    }
    return text.toInt(ok);
}

int xlsxIndex(const QString &text, bool *ok)
{
    return xlsxIndex(QStringRef(&text), ok);
}

QFont readXlsxFont(QXmlStreamReader &reader)
{
    // These defaults stand for elements that are absent from the record.
    QString family = QStringLiteral("Arial");
    double size = 12.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        if (name == QLatin1String("b"))
            bold = true;
        else if (name == QLatin1String("i"))
            italic = true;
        else if (name == QLatin1String("u"))
            underline = true;
        else if (name == QLatin1String("sz"))
            size = reader.attributes().value(QLatin1String("val")).toDouble();
        else if (name == QLatin1String("name"))
            family = reader.attributes().value(QLatin1String("val")).toString();
        // Moves to the end of the child. Without it the next readNextStartElement would meet the
        // child's end tag, return false and end the loop early.
        reader.skipCurrentElement();
    }
    QFont font(family);
    // A size that did not read (or reads as nothing) keeps the font's own.
    if (size > 0.0 && size < 4096.0)
        font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void readXlsxAlignmentAndProtection(QXmlStreamReader &reader, int *alignment, bool *locked)
{
    // One horizontal value (2, 4 or 8) and one vertical value (32, 64 or 128) are added up, so
    // right and top give 4 + 32 = 36. Other alignment names add nothing.
    int flags = 0;
    bool isLocked = false;
    while (reader.readNextStartElement()) {
        const QStringRef name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QLatin1String("alignment")) {
            const QStringRef horizontal = attributes.value(QLatin1String("horizontal"));
            if (horizontal == QLatin1String("left"))
                flags += 2;
            else if (horizontal == QLatin1String("right"))
                flags += 4;
            else if (horizontal == QLatin1String("center"))
                flags += 8;
            const QStringRef vertical = attributes.value(QLatin1String("vertical"));
            if (vertical == QLatin1String("top"))
                flags += 32;
            else if (vertical == QLatin1String("bottom"))
                flags += 64;
            else if (vertical == QLatin1String("center"))
                flags += 128;
        } else if (name == QLatin1String("protection")) {
            isLocked = xlsxFlag(attributes.value(QLatin1String("locked")));
        }
        reader.skipCurrentElement();
    }
    *alignment = flags;
    *locked = isLocked;
}

QString readXlsxSharedString(QXmlStreamReader &reader)
{
    QString text;
    while (reader.readNextStartElement()) {
        // readElementText already stops at the end tag of t, so only the other branch has to skip.
        // Several t children are joined in order, and for a t "ab" followed by an r holding a t
        // "cd" the result is "ab".
        if (reader.name() == QLatin1String("t"))
            text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            reader.skipCurrentElement();
    }
    return text;
}

} // namespace TableLib
} // namespace Orvan
