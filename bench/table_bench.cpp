// Measures the table model on a 200 x 50 sheet: one macro that edits every cell (numbers,
// and a row total in the last column), a recalculation, a round trip through the XML
// form, then a row insert, a 1,000-cell paste and a 1,000-formula chain. Prints the
// times, reading beside a bare DOM parse of the same text; asserts nothing.
#include "bench/BenchClock.h"
#include "platform/desktop/LargeHeapPages.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QDomDocument>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>
#include <QUuid>

#include <limits>
#include <memory>

using Orvan::TableLib::CellCoords;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;

namespace {

constexpr int Rows = 200;
constexpr int Columns = 50;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

void reportNs(const QString &what, qint64 wallNs, qint64 processorNs)
{
    out() << what.leftJustified(52, QLatin1Char('.')) << ' ' << QString::number(wallNs / 1.0e6, 'f', 1)
          << " ms (processor " << QString::number(processorNs / 1.0e6, 'f', 1) << " ms)" << Qt::endl;
}

void report(const QString &what, const BenchClock &timer)
{
    reportNs(what, timer.wallNs(), timer.processorNs());
}

QString name(int row, int column)
{
    return CellCoords(row, column).toString();
}

// Numbers everywhere except the last column, which sums its row.
QString inputFor(int row, int column)
{
    if (column < Columns - 1)
        return QString::number(row * Columns + column) + QStringLiteral(".5");
    return QStringLiteral("=SUM(") + name(row, 0) + QLatin1Char(':') + name(row, Columns - 2) + QLatin1Char(')');
}

} // namespace

int main(int argc, char **argv)
{
    // The heap the program runs with.
    Orvan::Desktop::useLargeHeapPages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    int recordings = 0;
    Table table(QUuid::createUuid(), nullptr, QSize(Columns, Rows));
    QObject::connect(&table, &Table::tableChanged, [&recordings](const QString &) { ++recordings; });
    BenchClock timer;

    timer.restart();
    table.beginMacro(QStringLiteral("edit every cell"));
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column)
            table.createTableCell(row, column)->setValueFromInput(inputFor(row, column));
    }
    table.endMacro();
    report(QStringLiteral("edit 10,000 cells (200 row totals) in one macro"), timer);
    out() << "  recordings of that macro: " << recordings << Qt::endl;

    timer.restart();
    const QPair<bool, QString> analysis = table.analyseDependencies();
    report(QStringLiteral("dependency analysis"), timer);

    timer.restart();
    table.recalculate();
    report(QStringLiteral("recalculate"), timer);

    timer.restart();
    table.cell(0, 0)->setValueFromInput(QStringLiteral("1000.5"));
    report(QStringLiteral("change one value read by a total"), timer);

    timer.restart();
    const QString xml = table.toXml();
    report(QStringLiteral("write XML"), timer);

    // The baseline: the same text parsed into a bare DOM, which the reader builds on. Both
    // are timed three times, alternating, and the best of each is kept: the machine may be
    // busy with other work.
    qint64 bareNs = std::numeric_limits<qint64>::max();
    qint64 bareCpuNs = bareNs;
    qint64 readNs = bareNs;
    qint64 readCpuNs = bareNs;
    Table copy;
    for (int run = 0; run < 3; ++run) {
        timer.restart();
        {
            QDomDocument bare;
            bare.setContent(xml);
        }
        bareNs = qMin(bareNs, timer.wallNs());
        bareCpuNs = qMin(bareCpuNs, timer.processorNs());
        Table reader;
        timer.restart();
        (run == 2 ? copy : reader).setXml(xml);
        readNs = qMin(readNs, timer.wallNs());
        readCpuNs = qMin(readCpuNs, timer.processorNs());
    }
    reportNs(QStringLiteral("baseline: bare DOM parse of that XML (best of 3)"), bareNs, bareCpuNs);
    reportNs(QStringLiteral("read XML into a new table (best of 3)"), readNs, readCpuNs);
    const auto ratio = [](qint64 a, qint64 b) { return QString::number(double(a) / double(qMax<qint64>(1, b)), 'f', 2); };
    out() << "  reading takes " << ratio(readNs, bareNs) << " times the bare parse (processor time: "
          << ratio(readCpuNs, bareCpuNs) << " times)" << Qt::endl;
    const TableCell *total = copy.cell(Rows - 1, Columns - 1);
    out() << "  " << copy.cellItemCount() << " cells, " << xml.size() / 1024 << " KiB of XML, analysis "
          << (analysis.first ? QStringLiteral("ok") : analysis.second) << ", last total "
          << (total ? total->valueText() : QStringLiteral("none")) << Qt::endl;

    timer.restart();
    table.insertTableRows(0, 1);
    report(QStringLiteral("insert a row above 10,000 cells"), timer);

    // 1,000 cells: twenty rows of the first fifty columns, pasted below the sheet.
    QModelIndexList indexes;
    for (int row = 1; row <= 20; ++row) {
        for (int column = 0; column < Columns; ++column)
            indexes.append(table.index(row, column));
    }
    timer.restart();
    std::unique_ptr<QMimeData> data(table.mimeData(indexes));
    report(QStringLiteral("copy 1,000 cells"), timer);
    timer.restart();
    const int before = table.cellItemCount();
    table.dropMimeData(data.get(), Qt::CopyAction, -1, -1, table.index(Rows, 0));
    report(QStringLiteral("paste 1,000 cells"), timer);
    out() << "  cells added by the paste: " << table.cellItemCount() - before << Qt::endl;

    Table chain(QUuid::createUuid(), nullptr, QSize(1, 1000));
    timer.restart();
    chain.beginMacro(QStringLiteral("chain"));
    chain.createTableCell(0, 0)->setValueFromInput(QStringLiteral("1"));
    for (int row = 1; row < 1000; ++row)
        chain.createTableCell(row, 0)->setValueFromInput(QString(QStringLiteral("=") + name(row - 1, 0) + QStringLiteral("+1")));
    chain.endMacro();
    report(QStringLiteral("enter a 1,000-formula chain in one macro"), timer);
    timer.restart();
    chain.cell(0, 0)->setValueFromInput(QStringLiteral("2"));
    report(QStringLiteral("change the head of the chain"), timer);
    out() << "  chain end " << chain.cell(999, 0)->valueText() << Qt::endl;

    // Every cell a formula: each row a chain from its first cell.
    Table formulas(QUuid::createUuid(), nullptr, QSize(Columns, Rows));
    timer.restart();
    formulas.beginMacro(QStringLiteral("formulas everywhere"));
    for (int row = 0; row < Rows; ++row) {
        formulas.createTableCell(row, 0)->setValueFromInput(QStringLiteral("1"));
        for (int column = 1; column < Columns; ++column) {
            const QString text = QStringLiteral("=") + name(row, column - 1) + QStringLiteral("+1");
            formulas.createTableCell(row, column)->setValueFromInput(text);
        }
    }
    formulas.endMacro();
    report(QStringLiteral("edit 10,000 cells (9,800 formulas) in one macro"), timer);
    timer.restart();
    formulas.recalculate();
    report(QStringLiteral("recalculate 9,800 formulas"), timer);
    out() << "  last cell " << formulas.cell(Rows - 1, Columns - 1)->valueText() << Qt::endl;
    return 0;
}
