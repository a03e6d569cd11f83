// Reads one sheet of 100,000 cells (numbers, shared strings and formulas, a few styles) from
// a workbook written here, into a new table. Prints the import beside the baseline of the
// same run: KArchive opening the file and inflating every member read, plus a bare
// QXmlStreamReader pass over each of them, and beside the same cells filled into a table in
// code, the share the table model itself takes. Asserts nothing.
#include "bench/BenchClock.h"
#include "platform/desktop/LargeHeapPages.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KArchiveFile>
#include <KZip>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

using Orvan::TableLib::CellCoords;
using Orvan::TableLib::Table;

namespace {

// 5000 rows of 20 columns make the 100,000 cells.
constexpr int Rows = 5000;
constexpr int Columns = 20;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Builds the worksheet XML in memory. Column A holds shared string indexes, B to S hold numbers
// and T sums B to S of its own row; the first row thus reads 0, 1.25 up to 18.25, then SUM(B1:S1).
QByteArray sheet()
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("worksheet"));
    writer.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    writer.writeStartElement(QStringLiteral("sheetData"));
    for (int row = 0; row < Rows; ++row) {
        writer.writeStartElement(QStringLiteral("row"));
        writer.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
        for (int column = 0; column < Columns; ++column) {
            writer.writeStartElement(QStringLiteral("c"));
            writer.writeAttribute(QStringLiteral("r"), CellCoords(row, column).toString());
            // Cycles through 0, 1 and 2, the indexes of the three xf entries in kStyles; a larger
            // modulus needs more entries there.
            writer.writeAttribute(QStringLiteral("s"), QString::number(column % 3));
            if (column == 0) {
                writer.writeAttribute(QStringLiteral("t"), QStringLiteral("s"));
                // For a cell of type s the value is an index into the shared strings, so it must
                // stay below the 100 that sharedStrings() writes.
                writer.writeTextElement(QStringLiteral("v"), QString::number(row % 100));
            } else if (column == Columns - 1) {
                writer.writeTextElement(QStringLiteral("f"), QStringLiteral("SUM(B%1:S%1)").arg(row + 1));
                // The stored result is 0 although the real sum is not: 175.5 in the first row and
                // 1799815.5 in the last. The total printed at the end therefore tells a calculated
                // formula from a stored value taken over.
                writer.writeTextElement(QStringLiteral("v"), QStringLiteral("0"));
            } else {
                // The fraction is added as text: row 1, column 2 (both from 0) gives 1 * 20 + 2
                // and so 22.25. No two number cells are alike.
                writer.writeTextElement(QStringLiteral("v"), QString::number(row * Columns + column) + QStringLiteral(".25"));
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes;
}

QByteArray sharedStrings()
{
    QByteArray bytes = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int i = 0; i < 100; ++i)
        bytes += "<si><t>label " + QByteArray::number(i) + "</t></si>";
    return bytes + "</sst>";
}

// The three cell formats are a plain one, one with the bold 12 point font, and one with the solid
// fill, aligned right. fontId and fillId count from 0 in the lists above them, so inserting a font
// or fill shifts them.
const char *const kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts><font><sz val=\"11\"/><name val=\"Arial\"/></font><font><b/><sz val=\"12\"/><name val=\"Arial\"/></font></fonts>"
    "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
    "<cellXfs><xf fontId=\"0\" fillId=\"0\"/><xf fontId=\"1\" fillId=\"0\" applyFont=\"1\"/>"
    "<xf fontId=\"0\" fillId=\"2\" applyFill=\"1\" applyAlignment=\"1\"><alignment horizontal=\"right\"/></xf></cellXfs>"
    "</styleSheet>";

// The order matters: main writes each member by its index here, so a name moved in this list would
// receive another member's content.
const QStringList kMembers = {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/workbook.xml"),
                              QStringLiteral("xl/styles.xml"), QStringLiteral("xl/worksheets/sheet1.xml")};

// What the import cannot do without: open the archive, inflate the members it reads and pass
// over their XML once.
qint64 barePass(const QString &fileName)
{
    KZip zip(fileName);
    zip.open(QIODevice::ReadOnly);
    qint64 elements = 0;
    for (const QString &member : kMembers) {
        const auto *file = dynamic_cast<const KArchiveFile *>(zip.directory()->entry(member));
        // data() inflates the whole member into memory, so the reader's pass runs over plain
        // bytes.
        QXmlStreamReader reader(file->data());
        while (!reader.atEnd()) {
            // For the workbook written here the count comes to 210,229, of which 210,002 are in
            // the sheet: 2 outer elements, 5000 rows, 100,000 cells, 100,000 values and 5000
            // formulas.
            if (reader.readNext() == QXmlStreamReader::StartElement)
                ++elements;
        }
    }
    return elements;
}

QString ms(qint64 ns)
{
    return QString::number(double(ns) / 1e6, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char **argv)
{
    Orvan::Desktop::useLargeHeapPages(argv);
    // Qt picks its platform plugin while the application object is built, so this has to come
    // first; a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
    {
        KZip zip(path);
        zip.open(QIODevice::WriteOnly);
        zip.writeFile(kMembers.at(0), sharedStrings());
        zip.writeFile(kMembers.at(1), "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                      "<sheets><sheet name=\"Data\"/></sheets></workbook>");
        zip.writeFile(kMembers.at(2), kStyles);
        zip.writeFile(kMembers.at(3), sheet());
        zip.close();
    }

    // Each timed three times, alternating, keeping the best: the machine may be busy.
    BenchClock timer;
    // Starting from the largest value lets the first run always win the qMin. Wall and processor
    // time keep their minimum separately, so the two may come from different runs.
    qint64 bareNs = std::numeric_limits<qint64>::max();
    qint64 bareCpuNs = bareNs;
    qint64 importNs = bareNs;
    qint64 importCpuNs = bareNs;
    qint64 fillNs = bareNs;
    qint64 fillCpuNs = bareNs;
    qint64 elements = 0;
    int cells = 0;
    // The model's own share: the same cells' texts filled into a new table in code.
    QList<QStringList> texts;
    // Built once, ahead of the runs, so that formatting the texts is not timed as part of the
    // filling. The leading equals sign marks the last column as a formula.
    for (int row = 0; row < Rows; ++row) {
        QStringList line;
        for (int column = 0; column < Columns; ++column)
            line.append(column == Columns - 1 ? QStringLiteral("=SUM(B%1:S%1)").arg(row + 1)
                                              : QString::number(row * Columns + column) + QStringLiteral(".25"));
        texts.append(line);
    }
    QString total;
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        elements = barePass(path);
        bareNs = qMin(bareNs, timer.wallNs());
        bareCpuNs = qMin(bareCpuNs, timer.processorNs());

        // A new table for each run, made before the clock restarts: neither its construction nor
        // cells left from an earlier run enter the time.
        Table table;
        timer.restart();
        table.importXlsxSheet(path, 0);
        importNs = qMin(importNs, timer.wallNs());
        importCpuNs = qMin(importCpuNs, timer.processorNs());
        // Read after both times are taken, so counting the cells and fetching the value of T5000
        // cost the import nothing.
        cells = table.cellItemCount();
        total = table.cell(Rows - 1, Columns - 1)->valueText();

        Table filled;
        timer.restart();
        filled.setCellTexts(texts, false);
        fillNs = qMin(fillNs, timer.wallNs());
        fillCpuNs = qMin(fillCpuNs, timer.processorNs());
    }
    const auto ratio = [](qint64 a, qint64 b) { return QString::number(double(a) / double(qMax<qint64>(1, b)), 'f', 2); };
    out() << "baseline: KArchive + bare QXmlStreamReader pass (best of 3) " << ms(bareNs) << " (processor "
          << ms(bareCpuNs) << ")" << Qt::endl;
    out() << "import one sheet of " << cells << " cells (best of 3)          " << ms(importNs) << " (processor "
          << ms(importCpuNs) << ")" << Qt::endl;
    out() << "model floor: the same cells filled in code (best of 3)     " << ms(fillNs) << " (processor "
          << ms(fillCpuNs) << ")" << Qt::endl;
    // The target is only printed; missing it does not change the exit code.
    out() << "  the import takes " << ratio(importNs, bareNs) << " times the baseline (processor time: "
          << ratio(importCpuNs, bareCpuNs) << " times); target at most 2" << Qt::endl;
    out() << "  " << elements << " elements, last row total " << total << Qt::endl;
    return 0;
}
