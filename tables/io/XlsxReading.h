#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringRef>
#include <QVector>

class KArchiveDirectory;
class QXmlStreamReader;

namespace Orvan {
namespace TableLib {

// Package members larger than this are refused before they are inflated: an archive states
// its own sizes, and a small file can unpack to gigabytes.
constexpr qint64 MaxXlsxMemberSize = qint64(256) * 1024 * 1024;

// The formatting of one cellXfs record of a workbook's style sheet.
struct XlsxCellFormat {
    QFont font;
    bool applyFont = false;
    int alignment = 0;
    bool alignmentApplied = false;
    QColor textColor;
    QColor backgroundColor;
    bool fillApplied = false;
    bool locked = false;
};

// The sub-folder of that name, or an Util::Exception naming it.
const KArchiveDirectory *findArchiveFolder(const KArchiveDirectory *directory, const QString &name);
// The whole data of the member of that name (a path below directory), read through a bounded
// device; Util::Exception when it is missing, not a file, unreadable or too large.
QByteArray readArchiveMember(const KArchiveDirectory *directory, const QString &name);
// Whether a member of that name exists as a file.
bool hasArchiveFile(const KArchiveDirectory *directory, const QString &name);
// Throws "Error '%1' when parsing %2 file" when the reader stopped on malformed XML.
void checkXlsxXml(const QXmlStreamReader &reader, const QString &memberName);

// The 66 colours that "indexed" attributes choose from: the format's default table, then the
// palette's window-text and window colours.
const QVector<QColor> &xlsxIndexedPalette();
// An xsd:boolean attribute: "1" or "true".
bool xlsxFlag(QStringView value);
// A cell value or an index as QString::toDouble and QStringRef::toInt read them. Plain
// decimals, the bulk of a sheet, are read here at once; anything else goes to Qt's readers.
double xlsxNumber(const QString &text);
int xlsxIndex(const QStringRef &text, bool *ok);
int xlsxIndex(const QString &text, bool *ok);

// Element readers, each called at the start of its element and returning at its end.
QFont readXlsxFont(QXmlStreamReader &reader);
// Reads the xf element: its alignment flags and its locked flag.
void readXlsxAlignmentAndProtection(QXmlStreamReader &reader, int *alignment, bool *locked);
// The text of an si element: its direct t children, rich-text runs not included.
QString readXlsxSharedString(QXmlStreamReader &reader);

} // namespace TableLib
} // namespace Orvan
