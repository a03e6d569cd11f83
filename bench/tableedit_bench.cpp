// Measures the table editor on a table of 1,000 rows by 100 columns, every cell filled:
// showing it in the editor up to its first paint, scrolling by pages with a repaint each,
// and typing into a cell up to its commit. The same texts in a QStandardItemModel under a
// bare QTableView run beside it in the same process, so the ratio holds on a loaded
// machine. Prints the figures; asserts nothing.
#include "bench/BenchClock.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableLib::Table;

namespace {

constexpr int Rows = 1000;
constexpr int Columns = 100;
constexpr int ScrollSteps = 40;
constexpr int Keystrokes = 12;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QString textAt(int row, int column)
{
    return (row + column) % 3 == 0 ? QString::number(row * Columns + column) : QStringLiteral("cell %1").arg(row);
}

double ms(qint64 ns)
{
    return ns / 1.0e6;
}

void line(const QString &what, double value, const QString &unit = QStringLiteral("ms"))
{
    out() << what.leftJustified(56, QLatin1Char('.')) << ' ' << QString::number(value, 'f', 2) << ' ' << unit
          << Qt::endl;
}

// Shows the widget and paints it once; the time until the paint is over.
qint64 showAndPaint(QWidget *widget)
{
    BenchClock clock;
    widget->resize(1000, 700);
    widget->show();
    widget->repaint();
    QApplication::processEvents();
    return clock.wallNs();
}

struct Steps
{
    qint64 worst = 0;
    qint64 median = 0;
};

Steps summarise(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    return {times.back(), times[times.size() / 2]};
}

// Page Down as a person presses it, each followed by the repaint of the grid.
Steps scrollByPages(QTableView *view)
{
    std::vector<qint64> times;
    view->setFocus();
    for (int i = 0; i < ScrollSteps; ++i) {
        BenchClock clock;
        QTest::keyClick(view, i < ScrollSteps / 2 ? Qt::Key_PageDown : Qt::Key_PageUp);
        view->viewport()->repaint();
        times.push_back(clock.wallNs());
    }
    return summarise(times);
}

// Keys into a cell editor opened on the current cell, each with the repaint it causes, and
// the commit with Return.
Steps typeIntoCell(QTableView *view, qint64 *commitNs)
{
    view->setCurrentIndex(view->model()->index(Rows / 2, Columns / 2));
    view->setFocus();
    std::vector<qint64> times;
    for (int i = 0; i < Keystrokes; ++i) {
        BenchClock clock;
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        QTest::keyClick(target, char('a' + i));
        QApplication::processEvents();
        target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        target->repaint();
        times.push_back(clock.wallNs());
    }
    BenchClock clock;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, Qt::Key_Return);
    QApplication::processEvents();
    view->viewport()->repaint();
    *commitNs = clock.wallNs();
    return summarise(times);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    out() << "Table editor, " << Rows << " x " << Columns << " cells, every one filled" << Qt::endl;

    // The bare baseline first: a standard model and view of the same texts.
    BenchClock build;
    QStandardItemModel plain(Rows, Columns);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column)
            plain.setItem(row, column, new QStandardItem(textAt(row, column)));
    }
    const qint64 plainBuild = build.wallNs();
    QTableView bare;
    BenchClock opening;
    bare.setModel(&plain);
    const qint64 bareOpen = opening.wallNs() + showAndPaint(&bare);
    const Steps bareScroll = scrollByPages(&bare);
    qint64 bareCommit = 0;
    const Steps bareTyping = typeIntoCell(&bare, &bareCommit);
    bare.hide();

    build.restart();
    Table table(QUuid::createUuid(), nullptr, QSize(Columns, Rows));
    table.beginMacro(QStringLiteral("fill"));
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column)
            table.setData(table.index(row, column), textAt(row, column));
    }
    table.endMacro();
    const qint64 tableBuild = build.wallNs();

    TableEdit editor(nullptr, true);
    opening.restart();
    editor.setTable(&table);
    const qint64 editorOpen = opening.wallNs() + showAndPaint(&editor);
    const Steps editorScroll = scrollByPages(editor.tableView());
    qint64 editorCommit = 0;
    const Steps editorTyping = typeIntoCell(editor.tableView(), &editorCommit);

    line(QStringLiteral("filling the standard model (for reference)"), ms(plainBuild));
    line(QStringLiteral("filling the table (for reference)"), ms(tableBuild));
    line(QStringLiteral("bare view: open to first paint"), ms(bareOpen));
    line(QStringLiteral("editor: open to first paint"), ms(editorOpen));
    line(QStringLiteral("editor / bare view, opening"), double(editorOpen) / double(std::max<qint64>(bareOpen, 1)),
         QStringLiteral("x (target at most 2)"));
    line(QStringLiteral("bare view: page scroll, median"), ms(bareScroll.median));
    line(QStringLiteral("bare view: page scroll, worst"), ms(bareScroll.worst));
    line(QStringLiteral("editor: page scroll, median"), ms(editorScroll.median));
    line(QStringLiteral("editor: page scroll, worst (target 16)"), ms(editorScroll.worst));
    line(QStringLiteral("bare view: keystroke, worst"), ms(bareTyping.worst));
    line(QStringLiteral("editor: keystroke, median"), ms(editorTyping.median));
    line(QStringLiteral("editor: keystroke, worst (target 16)"), ms(editorTyping.worst));
    line(QStringLiteral("bare view: commit of the cell"), ms(bareCommit));
    line(QStringLiteral("editor: commit of the cell"), ms(editorCommit));
    const bool typed = table.data(table.index(Rows / 2, Columns / 2)).toString().startsWith(QLatin1Char('a'));
    out() << "typed text reached the table: " << (typed ? "yes" : "no") << Qt::endl;
    return 0;
}
