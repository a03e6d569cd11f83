#include "tables/model/Table.h"

#include "core/Exception.h"
#include "richtext/AlignmentEnum.h"
#include "richtext/TextForms.h"
#include "tables/io/XlsxReading.h"
#include "tables/model/CellRange.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableFormula.h"
#include "tables/model/TableLimits.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KZip>

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QVector>
#include <QRandomGenerator>
#include <QStringList>
#include <QUuid>
#include <QXmlStreamReader>

#include <array>

namespace Orvan {
namespace TableLib {

namespace {

QString xlsxTableText(const char *text)
{
    return QCoreApplication::translate("TableLib::Table", text);
}

// One sheet of the workbook: its name and its member below "xl".
struct XlsxSheetRef {
    QString name;
    QString member;
};

// One cell of a sheet as read, applied to the table only once the whole sheet has parsed.
// Texts are not copied into it: a text cell names its shared string and a formula cell its
// entry in the sheet's formula list.
struct XlsxCellRecord {
    enum Kind : quint8 { NoValue, Text, Number, FormulaValue };
    CellCoords at;
    Kind kind = NoValue;
    int format = -1;
    int text = -1;
    double number = 0.0;
};

// The cells of one sheet and the formulas they carry, each with its leading "=".
struct XlsxSheetCells {
    QVector<XlsxCellRecord> cells;
    QStringList formulas;
};

struct XlsxSharedFormula {
    QString text;
    CellRange range;
    CellCoords master;
};

// The shared-formula masters of one sheet, in the order met. A cell names its group ("si"),
// so normally only that group's masters are looked at; a cell without one is matched against
// every master, within a budget that keeps a hostile sheet from running for hours.
struct XlsxSharedFormulas {
    QVector<XlsxSharedFormula> masters;
    QHash<QString, QVector<int>> byGroup;
    qint64 budget = 50 * 1000 * 1000;

    void add(const QString &group, const XlsxSharedFormula &master)
    {
        byGroup[group].append(masters.size());
        masters.append(master);
    }

    // The master's formula moved to the cell, or an empty text.
    QString formulaFor(const QString &group, const CellCoords &here, const QString &member)
    {
        const auto moved = [&here](const XlsxSharedFormula &master) {
            return TableFormula::shiftReferences(master.text, here.row - master.master.row,
                                                 here.column - master.master.column);
        };
        const auto found = byGroup.constFind(group);
        if (found != byGroup.constEnd()) {
            for (int index : found.value()) {
                if (masters.at(index).range.contains(here))
                    return moved(masters.at(index));
            }
        }
        for (const XlsxSharedFormula &master : qAsConst(masters)) {
            if (--budget < 0) {
                throw Util::Exception(
                    QCoreApplication::translate("TableLib::Table", "Too many shared formulas in %1").arg(member));
            }
            if (master.range.contains(here))
                return moved(master);
        }
        return QString();
    }
};

// The archive and its "xl" folder, open for one call.
class XlsxPackage
{
public:
    explicit XlsxPackage(const QString &fileName)
        : m_zip(fileName)
    {
        if (!m_zip.open(QIODevice::ReadOnly))
            throw Util::Exception(Table::tr("Failed to open file '%1' for reading").arg(fileName));
        m_xl = findArchiveFolder(m_zip.directory(), QStringLiteral("xl"));
    }
    ~XlsxPackage() { m_zip.close(); }
    XlsxPackage(const XlsxPackage &) = delete;
    XlsxPackage &operator=(const XlsxPackage &) = delete;

    const KArchiveDirectory *xl() const { return m_xl; }

private:
    KZip m_zip;
    const KArchiveDirectory *m_xl = nullptr;
};

// A workbook that keeps every text in its cells has no shared strings at all.
QStringList readXlsxSharedStrings(const KArchiveDirectory *xl)
{
    const QString member = QStringLiteral("sharedStrings.xml");
    QStringList strings;
    if (!hasArchiveFile(xl, member))
        return strings;
    const QByteArray data = readArchiveMember(xl, member);
    QXmlStreamReader reader(data);
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement())
            strings.append(readXlsxSharedString(reader));
    }
    checkXlsxXml(reader, member);
    return strings;
}

// The relationship ids of the workbook and the members they lead to, as paths below "xl".
QHash<QString, QString> readXlsxWorkbookTargets(const KArchiveDirectory *xl)
{
    QHash<QString, QString> targets;
    const QString member = QStringLiteral("_rels/workbook.xml.rels");
    if (!hasArchiveFile(xl, member))
        return targets;
    const QByteArray data = readArchiveMember(xl, member);
    QXmlStreamReader reader(data);
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Relationship")) {
                const QXmlStreamAttributes attributes = reader.attributes();
                QString target = attributes.value(QLatin1String("Target")).toString();
                if (target.startsWith(QLatin1String("/xl/")))
                    target.remove(0, 4);
                // Only members inside "xl" are taken; anything that climbs out is ignored.
                if (!target.isEmpty() && !target.startsWith(QLatin1Char('/')) && !target.contains(QLatin1Char('\\'))
                    && !target.split(QLatin1Char('/')).contains(QStringLiteral("..")))
                    targets.insert(attributes.value(QLatin1String("Id")).toString(), target);
            }
            reader.skipCurrentElement();
        }
    }
    // Without usable relationships the sheets are taken by position.
    return reader.hasError() ? QHash<QString, QString>() : targets;
}

QVector<XlsxSheetRef> readXlsxWorkbook(const KArchiveDirectory *xl)
{
    const QString member = QStringLiteral("workbook.xml");
    const QByteArray data = readArchiveMember(xl, member);
    const QHash<QString, QString> targets = readXlsxWorkbookTargets(xl);
    QVector<XlsxSheetRef> sheets;
    QXmlStreamReader reader(data);
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("sheets")) {
                reader.skipCurrentElement();
                continue;
            }
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("sheet")) {
                    XlsxSheetRef sheet;
                    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                        if (attribute.name() == QLatin1String("name") && attribute.namespaceUri().isEmpty())
                            sheet.name = attribute.value().toString();
                        else if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
                            sheet.member = targets.value(attribute.value().toString());
                    }
                    if (sheet.member.isEmpty())
                        sheet.member = QStringLiteral("worksheets/sheet%1.xml").arg(sheets.size() + 1);
                    sheets.append(sheet);
                }
                reader.skipCurrentElement();
            }
        }
    }
    checkXlsxXml(reader, member);
    return sheets;
}

// The foreground and background colour of one patternFill.
void readXlsxPatternFill(QXmlStreamReader &reader, QColor *foreground, QColor *background)
{
    const QVector<QColor> &palette = xlsxIndexedPalette();
    *foreground = palette.at(65);
    *background = palette.at(64);
    while (reader.readNextStartElement()) {
        const bool isForeground = reader.name() == QLatin1String("fgColor");
        if (isForeground || reader.name() == QLatin1String("bgColor")) {
            QColor *target = isForeground ? foreground : background;
            const QXmlStreamAttributes attributes = reader.attributes();
            bool ok = false;
            const int index = attributes.value(QLatin1String("indexed")).toInt(&ok);
            if (ok && index >= 0 && index < palette.size())
                *target = palette.at(index);
            if (attributes.hasAttribute(QLatin1String("rgb")))
                *target = UIUtil::colorFromString(attributes.value(QLatin1String("rgb")).toString());
        }
        reader.skipCurrentElement();
    }
}

QVector<XlsxCellFormat> readXlsxStyles(const KArchiveDirectory *xl)
{
    const QString member = QStringLiteral("styles.xml");
    const QByteArray data = readArchiveMember(xl, member);
    QVector<QFont> fonts;
    QVector<QColor> fillForegrounds;
    QVector<QColor> fillBackgrounds;
    QVector<XlsxCellFormat> formats;
    QXmlStreamReader reader(data);
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            const QStringRef part = reader.name();
            if (part == QLatin1String("fonts")) {
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("font"))
                        fonts.append(readXlsxFont(reader));
                    else
                        reader.skipCurrentElement();
                }
            } else if (part == QLatin1String("fills")) {
                while (reader.readNextStartElement()) {
                    if (reader.name() != QLatin1String("fill")) {
                        reader.skipCurrentElement();
                        continue;
                    }
                    while (reader.readNextStartElement()) {
                        if (reader.name() != QLatin1String("patternFill")) {
                            reader.skipCurrentElement();
                            continue;
                        }
                        QColor foreground;
                        QColor background;
                        readXlsxPatternFill(reader, &foreground, &background);
                        fillForegrounds.append(foreground);
                        fillBackgrounds.append(background);
                    }
                }
            } else if (part == QLatin1String("cellXfs")) {
                while (reader.readNextStartElement()) {
                    if (reader.name() != QLatin1String("xf")) {
                        reader.skipCurrentElement();
                        continue;
                    }
                    const QXmlStreamAttributes attributes = reader.attributes();
                    XlsxCellFormat format;
                    format.applyFont = xlsxFlag(attributes.value(QLatin1String("applyFont")));
                    bool ok = false;
                    const int fontId = attributes.value(QLatin1String("fontId")).toInt(&ok);
                    if (ok && fontId >= 0 && fontId < fonts.size())
                        format.font = fonts.at(fontId);
                    int alignment = 0;
                    bool locked = false;
                    readXlsxAlignmentAndProtection(reader, &alignment, &locked);
                    if (xlsxFlag(attributes.value(QLatin1String("applyAlignment")))) {
                        format.alignment = alignment;
                        format.alignmentApplied = true;
                    }
                    if (xlsxFlag(attributes.value(QLatin1String("applyProtection"))))
                        format.locked = locked;
                    // Writers leave "applyFill" out of a format that does carry a fill of its own;
                    // fills 0 and 1 are the format's reserved "none" and "gray125".
                    const int fillId = attributes.value(QLatin1String("fillId")).toInt(&ok);
                    const bool applyFill = attributes.hasAttribute(QLatin1String("applyFill"))
                                               ? xlsxFlag(attributes.value(QLatin1String("applyFill")))
                                               : ok && fillId >= 2;
                    if (applyFill) {
                        if (ok && fillId >= 0 && fillId < fillForegrounds.size()) {
                            format.textColor = fillBackgrounds.at(fillId);
                            format.backgroundColor = fillForegrounds.at(fillId);
                            format.fillApplied = true;
                        }
                    }
                    formats.append(format);
                }
            } else {
                reader.skipCurrentElement();
            }
        }
    }
    checkXlsxXml(reader, member);
    return formats;
}

// One c element, read token by token: the texts of its v elements gather in value (a buffer
// the caller keeps, so a cell's value costs no allocation of its own) and only a formula's
// text is kept. False for a cell without a usable position.
bool readXlsxCell(QXmlStreamReader &reader, int stringCount, int formatCount, XlsxSharedFormulas &shared,
                  const QString &member, QString &value, XlsxSheetCells &sheet, XlsxCellRecord &record)
{
    // The attributes are read into plain values at once: a copy of the reader's attributes
    // kept while it reads on makes it copy every attribute of every later element.
    enum CellType { TypeNumber, TypeShared, TypeOther };
    CellType cellType = TypeNumber;
    CellCoords here;
    QString outsideText;
    int format = -1;
    {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes) {
            const QStringRef name = attribute.qualifiedName();
            if (name.size() != 1)
                continue;
            const QStringRef text = attribute.value();
            switch (name.at(0).unicode()) {
            case 'r':
                here = CellCoords::fromString(QStringView(text.constData(), text.size()));
                // The text as written, for the message about a cell outside the largest table.
                if (here.isValid()
                    && (here.row < 0 || here.row >= MaxTableRows || here.column < 0 || here.column >= MaxTableColumns))
                    outsideText = text.toString();
                break;
            case 't':
                // "n" is the format's default type, written out by some programs.
                if (text == QLatin1String("s"))
                    cellType = TypeShared;
                else if (!text.isEmpty() && text != QLatin1String("n"))
                    cellType = TypeOther;
                break;
            case 's': {
                bool ok = false;
                const int index = xlsxIndex(text, &ok);
                format = ok && index >= 0 && index < formatCount ? index : -1;
                break;
            }
            default:
                break;
            }
        }
    }

    value.resize(0);
    QString formula;
    bool haveFormula = false;
    bool inValue = false;
    bool inFormula = false;
    bool isShared = false;
    QString group;
    QString ref;
    // Depth below the c element; text anywhere inside a v (or the first f) counts, as the
    // text of its child elements does.
    int depth = 0;
    bool ended = false;
    while (!ended && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth++ == 0) {
                const QStringRef name = reader.name();
                inValue = name == QLatin1String("v");
                inFormula = !inValue && !haveFormula && name == QLatin1String("f");
                if (inFormula) {
                    haveFormula = true;
                    const QXmlStreamAttributes fAttributes = reader.attributes();
                    isShared = fAttributes.value(QLatin1String("t")) == QLatin1String("shared");
                    ref = fAttributes.value(QLatin1String("ref")).toString();
                    group = fAttributes.value(QLatin1String("si")).toString();
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0) {
                ended = true;
                break;
            }
            if (--depth == 0) {
                if (inFormula && isShared) {
                    if (ref.isEmpty() && formula.isEmpty())
                        formula = shared.formulaFor(group, here, member);
                    else
                        shared.add(group, {formula, CellRange::fromString(ref), here});
                }
                inValue = false;
                inFormula = false;
            }
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (inValue)
                value.append(reader.text());
            else if (inFormula)
                formula.append(reader.text());
            break;
        default:
            break;
        }
    }

    record.at = here;
    if (!record.at.isValid())
        return false;
    if (record.at.row < 0 || record.at.row >= MaxTableRows || record.at.column < 0 || record.at.column >= MaxTableColumns) {
        throw Util::Exception(xlsxTableText("Cell '%1' in %2 lies outside the largest table (%3 rows, %4 columns)")
                                  .arg(outsideText, member)
                                  .arg(MaxTableRows)
                                  .arg(MaxTableColumns));
    }

    record.kind = XlsxCellRecord::NoValue;
    record.text = -1;
    record.number = 0.0;
    if (cellType == TypeShared) {
        bool ok = false;
        const int index = xlsxIndex(value, &ok);
        if (ok && index >= 0 && index < stringCount) {
            record.kind = XlsxCellRecord::Text;
            record.text = index;
        }
    } else if (cellType == TypeNumber) {
        record.kind = XlsxCellRecord::Number;
        record.number = xlsxNumber(value);
    }
    if (!formula.isEmpty()) {
        record.kind = XlsxCellRecord::FormulaValue;
        record.number = xlsxNumber(value);
        record.text = sheet.formulas.size();
        sheet.formulas.append(QLatin1Char('=') + formula);
    }

    record.format = format;
    return true;
}

XlsxSheetCells readXlsxSheet(const KArchiveDirectory *xl, const QString &member, int stringCount, int formatCount)
{
    // The sheet's folder and name as the messages give them.
    const int slash = member.lastIndexOf(QLatin1Char('/'));
    const KArchiveDirectory *folder = xl;
    if (slash > 0)
        folder = findArchiveFolder(xl, member.left(slash));
    const QString name = member.mid(slash + 1);
    const QByteArray data = readArchiveMember(folder, name);

    XlsxSheetCells sheet;
    // About one cell per 40 bytes of sheet: reserved once instead of grown step by step.
    sheet.cells.reserve(int(qMin<qint64>(data.size() / 40, 4 * 1024 * 1024)));
    XlsxSharedFormulas shared;
    QString value;
    XlsxCellRecord record;
    QXmlStreamReader reader(data);
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("sheetData")) {
                reader.skipCurrentElement();
                continue;
            }
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("row")) {
                    reader.skipCurrentElement();
                    continue;
                }
                while (reader.readNextStartElement()) {
                    if (reader.name() != QLatin1String("c")) {
                        reader.skipCurrentElement();
                        continue;
                    }
                    if (readXlsxCell(reader, stringCount, formatCount, shared, name, value, sheet, record))
                        sheet.cells.append(record);
                }
            }
        }
    }
    checkXlsxXml(reader, name);
    return sheet;
}

// Numbers sit at the right, as the table puts numbers typed into it; an alignment of the
// workbook's own goes over this.
const TableCell::Alignment kXlsxNumberAlignment =
    TableCell::Alignment(UIUtil::AlignmentEnum::Right | UIUtil::AlignmentEnum::VCenter);

// Written like the table's own file reader writes cells while loading: the import is one
// change of the table, reported once at its end. For a cell the table had already.
void applyXlsxCell(TableCell *cell, const XlsxCellRecord &record, const QStringList &strings,
                   const QStringList &formulas, const QVector<XlsxCellFormat> &formats)
{
    switch (record.kind) {
    case XlsxCellRecord::Text:
        cell->applyValueType(TableCell::ValueString);
        cell->applyDisplayType(TableCell::DisplayString);
        cell->applyFormula(QString());
        cell->applyValue(strings.at(record.text));
        break;
    case XlsxCellRecord::Number:
        cell->applyValueType(TableCell::ValueDouble);
        cell->applyDisplayType(TableCell::DisplayDouble);
        cell->applyFormula(QString());
        cell->applyValue(record.number);
        cell->applyAlignment(kXlsxNumberAlignment);
        break;
    case XlsxCellRecord::FormulaValue:
        cell->applyValueType(TableCell::ValueFormula);
        cell->applyDisplayType(TableCell::DisplayDouble);
        cell->applyValue(record.number);
        cell->applyFormula(formulas.at(record.text));
        cell->applyAlignment(kXlsxNumberAlignment);
        break;
    case XlsxCellRecord::NoValue:
        break;
    }
    if (record.format < 0)
        return;
    const XlsxCellFormat &format = formats.at(record.format);
    if (format.applyFont)
        cell->applyFont(format.font);
    if (format.alignmentApplied)
        cell->applyAlignment(TableCell::Alignment(format.alignment));
    if (format.fillApplied) {
        cell->applyColor(format.textColor);
        cell->applyBackgroundColor(format.backgroundColor);
    }
    if (format.locked)
        cell->applyIsLocked(true);
}

// Ids for the cells an import makes: random bits drawn once from the system's source, with
// the first field counting on from a random start. Asking the system for each id of a large
// sheet takes longer than reading the sheet, and ids that follow one another fall into
// neighbouring places of the table's id lookup instead of scattering through memory.
class XlsxCellIds
{
public:
    XlsxCellIds()
    {
        QRandomGenerator::system()->fillRange(m_bits.data(), qsizetype(m_bits.size()));
        m_next = m_bits[0];
    }

    QUuid next()
    {
        const quint32 middle = m_bits[1];
        const quint32 high = m_bits[2];
        const quint32 low = m_bits[3];
        return QUuid(m_next++, ushort(middle >> 16), ushort((middle & 0x0fff) | 0x4000), uchar(((high >> 24) & 0x3f) | 0x80),
                     uchar(high >> 16), uchar(high >> 8), uchar(high), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8),
                     uchar(low));
    }

private:
    std::array<quint32, 4> m_bits;
    quint32 m_next = 0;
};

} // namespace

QStringList Table::xlsxSheetNames(const QString &fileName)
{
    XlsxPackage package(fileName);
    readXlsxSharedStrings(package.xl());
    QStringList names;
    for (const XlsxSheetRef &sheet : readXlsxWorkbook(package.xl()))
        names.append(sheet.name);
    return names;
}

bool Table::importXlsxSheet(const QString &fileName, int sheetIndex)
{
    XlsxSheetCells sheet;
    QStringList strings;
    QVector<XlsxCellFormat> formats;
    {
        XlsxPackage package(fileName);
        strings = readXlsxSharedStrings(package.xl());
        const QVector<XlsxSheetRef> sheets = readXlsxWorkbook(package.xl());
        formats = readXlsxStyles(package.xl());
        const QString member = sheetIndex >= 0 && sheetIndex < sheets.size()
                                   ? sheets.at(sheetIndex).member
                                   : QStringLiteral("worksheets/sheet%1.xml").arg(qint64(sheetIndex) + 1);
        sheet = readXlsxSheet(package.xl(), member, strings.size(), formats.size());
    }
    const QVector<XlsxCellRecord> &records = sheet.cells;

    // The whole sheet has been read: a damaged file has changed nothing by now. The cells are
    // written silently and the table made live again whatever happens, recalculating once.
    const QString description = tr("import sheet");
    beginBatch(description);
    beginReset();
    auto live = qScopeGuard([this, &description] {
        setState(StateLive);
        endReset();
        noteTableChange(description);
        endBatch();
    });
    // The table grows to show every imported cell; it never shrinks.
    QSize size = tableSize();
    for (const XlsxCellRecord &record : records)
        size = size.expandedTo(QSize(record.at.column + 1, record.at.row + 1));
    if (size != tableSize())
        setSize(size);
    setState(StateLoading);
    reserveCells(m_cells.size() + records.size());

    // A cell the import makes is written directly, as a new cell would take each value (none
    // of them equals what a new cell holds). While the sheet's cells come in their order
    // into a table that had none, no cell can be there before them, so none is looked up.
    XlsxCellIds ids;
    bool noneBefore = m_cells.isEmpty();
    CellCoords previous;
    for (const XlsxCellRecord &record : records) {
        noneBefore = noneBefore && (!previous.isValid() || previous < record.at);
        previous = record.at;
        if (TableCell *target = noneBefore ? nullptr : cell(record.at)) {
            applyXlsxCell(target, record, strings, sheet.formulas, formats);
            continue;
        }
        TableCell *made = addCellItem(ids.next(), record.at.row, record.at.column);
        switch (record.kind) {
        case XlsxCellRecord::Text:
            made->m_valueType = TableCell::ValueString;
            made->m_displayType = TableCell::DisplayString;
            made->m_value = strings.at(record.text);
            made->updateWordCount();
            break;
        case XlsxCellRecord::Number:
            made->m_valueType = TableCell::ValueDouble;
            made->m_displayType = TableCell::DisplayDouble;
            made->m_value = record.number;
            made->m_alignment = kXlsxNumberAlignment;
            break;
        case XlsxCellRecord::FormulaValue:
            made->m_valueType = TableCell::ValueFormula;
            made->m_displayType = TableCell::DisplayDouble;
            made->m_value = record.number;
            made->applyFormula(sheet.formulas.at(record.text));
            made->m_alignment = kXlsxNumberAlignment;
            break;
        case XlsxCellRecord::NoValue:
            break;
        }
        if (record.format < 0)
            continue;
        const XlsxCellFormat &format = formats.at(record.format);
        if (format.applyFont)
            made->m_font = format.font;
        if (format.alignmentApplied)
            made->applyAlignment(TableCell::Alignment(format.alignment));
        if (format.fillApplied) {
            made->m_color = format.textColor;
            made->m_backgroundColor = format.backgroundColor;
        }
        if (format.locked)
            made->m_isLocked = true;
    }
    return true;
}

} // namespace TableLib
} // namespace Orvan
