// The grid of the table editor against its table: hidden rows, sizes and spans read from the
// table, a resize written back once, and the frame and inset of a painted cell.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableCellDelegate.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

using Orvan::TableEditUI::TableCellDelegate;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;

namespace Grid {

TableCell *filled(Table &table, int row, int column)
{
    table.setData(table.index(row, column), QStringLiteral("x"));
    return table.cell(row, column);
}

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace Grid

class tst_TableGrid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resetReadsHiddenRowsAndSizes_data();
    void resetReadsHiddenRowsAndSizes();
    void oneDragStepIsOneChangeOfTheTable();
    void spansFollowInsertedRows();
    void sameModelAgainKeepsTheView();
    void otherModelsAreShownAsTheyAre();
    void thickSidesInsetTheContent_data();
    void thickSidesInsetTheContent();
    void emptyPositionsShowTheStrokedOutline_data();
    void emptyPositionsShowTheStrokedOutline();

private:
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableView> m_view;
};

void tst_TableGrid::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(5, 8));
    m_view = std::make_unique<TableView>(nullptr);
    m_view->setModel(m_table.get());
    m_view->resize(500, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_TableGrid::cleanup()
{
    m_view.reset();
    m_table.reset();
}

void tst_TableGrid::resetReadsHiddenRowsAndSizes_data()
{
    // The height that row 3 holds when the table is read again: none at all, or a stored
    // 0 that would fold the row away if the grid took it.
    QTest::addColumn<int>("storedHeight");

    QTest::newRow("unset height") << -1;
    QTest::newRow("height 0") << 0;
}

void tst_TableGrid::resetReadsHiddenRowsAndSizes()
{
    QFETCH(int, storedHeight);

    m_table->setRowVisibility(2, false);
    m_table->setRowHeight(1, 40);
    QVERIFY(m_view->isRowHidden(2));
    QCOMPARE(m_view->rowHeight(1), 40);
    // Shown by hand, hidden again by the table at the next reset.
    m_view->showRow(2);
    const int plainHeight = m_view->rowHeight(3);
    QVERIFY(plainHeight > 0);

    // The same table as a document holds it, row 3 with the height of this case; a table
    // being read announces no sizes one by one, so only the reset can bring them to the grid.
    Table stored(QUuid::createUuid(), nullptr, QSize(5, 8));
    stored.setXml(m_table->toXml());
    if (storedHeight >= 0)
        stored.setRowHeight(3, storedHeight);
    m_table->setXml(stored.toXml());
    QCOMPARE(m_table->rowHeight(3), storedHeight);

    QVERIFY(m_view->isRowHidden(2));
    QVERIFY(!m_view->isRowHidden(1));
    QCOMPARE(m_view->rowHeight(1), 40);
    // A height the table does not know, or one of 0, is not forced on the grid.
    QCOMPARE(m_view->rowHeight(3), plainHeight);
}

void tst_TableGrid::oneDragStepIsOneChangeOfTheTable()
{
    QHeaderView *header = m_view->verticalHeader();
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    QSignalSpy toTable(m_view.get(), &TableView::tableRowHeightChanged);
    const int before = header->sectionSize(1);
    const int width = header->width();
    const QPoint edge(width / 2, header->sectionViewportPosition(1) + before - 1);

    Grid::sendMouse(header->viewport(), QEvent::MouseButtonPress, edge, Qt::LeftButton);
    Grid::sendMouse(header->viewport(), QEvent::MouseMove, edge + QPoint(0, 20), Qt::LeftButton);
    Grid::sendMouse(header->viewport(), QEvent::MouseButtonRelease, edge + QPoint(0, 20), Qt::NoButton);

    QVERIFY(header->sectionSize(1) > before);
    QCOMPARE(m_table->rowHeight(1), header->sectionSize(1));
    // The table's answer comes back to the grid without another round.
    QCOMPARE(toTable.count(), 1);
    QCOMPARE(recorded.count(), 1);
}

void tst_TableGrid::spansFollowInsertedRows()
{
    TableCell *spanning = Grid::filled(*m_table, 1, 1);
    spanning->setRowSpan(2);
    spanning->setColSpan(2);
    QCOMPARE(m_view->rowSpan(1, 1), 2);
    QCOMPARE(m_view->columnSpan(1, 1), 2);

    m_table->insertTableRows(0, 1);

    QCOMPARE(m_table->cell(2, 1), spanning);
    QCOMPARE(m_view->rowSpan(2, 1), 2);
    QCOMPARE(m_view->columnSpan(2, 1), 2);
    // Nothing spans at the old place any more.
    QCOMPARE(m_view->rowSpan(1, 1), 1);
    QCOMPARE(m_view->columnSpan(1, 1), 1);
}

void tst_TableGrid::sameModelAgainKeepsTheView()
{
    Grid::filled(*m_table, 0, 0)->setColSpan(3);
    m_table->setRowVisibility(4, false);
    m_view->setModel(m_table.get());
    QCOMPARE(m_view->columnSpan(0, 0), 3);
    QVERIFY(m_view->isRowHidden(4));

    // Another table clears what the first one set.
    Table other(QUuid::createUuid(), nullptr, QSize(5, 8));
    m_view->setModel(&other);
    QCOMPARE(m_view->columnSpan(0, 0), 1);
    QVERIFY(!m_view->isRowHidden(4));
    m_table->setRowVisibility(5, false);
    QVERIFY(!m_view->isRowHidden(5));
}

void tst_TableGrid::otherModelsAreShownAsTheyAre()
{
    QStandardItemModel plain(4, 4);
    m_view->setModel(&plain);
    m_view->hideRow(1);
    m_view->setSpan(0, 0, 1, 2);
    QSignalSpy toTable(m_view.get(), &TableView::tableColWidthChanged);

    m_view->handleModelReset();
    m_view->horizontalHeader()->resizeSection(2, 90);

    QVERIFY(m_view->isRowHidden(1));
    QCOMPARE(m_view->columnSpan(0, 0), 2);
    QCOMPARE(toTable.count(), 1);
    QCOMPARE(m_table->columnWidth(2), -1);
}

void tst_TableGrid::thickSidesInsetTheContent_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("leftInset");
    QTest::addColumn<bool>("leftFramed");
    QTest::newRow("no frame") << 0 << 1 << false;
    QTest::newRow("thin left") << 0x002 << 1 << true;
    QTest::newRow("thick left") << 0x004 << 3 << true;
    QTest::newRow("both left bits") << 0x006 << 3 << true;
    QTest::newRow("thick right only") << 0x010 << 1 << false;
}

void tst_TableGrid::thickSidesInsetTheContent()
{
    QFETCH(int, style);
    QFETCH(int, leftInset);
    QFETCH(bool, leftFramed);
    TableCell *cell = Grid::filled(*m_table, 0, 0);
    cell->setFrameStyle(style);
    cell->setBackgroundColor(Qt::red);
    TableCellDelegate delegate(m_table.get(), nullptr);
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(10, 5, 40, 20);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, m_table->index(0, 0));
    }
    const int y = 15;
    const int left = option.rect.left();
    const QColor frame = QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(image.pixelColor(left + leftInset, y), QColor(Qt::red));
    QVERIFY(image.pixelColor(left + leftInset - 1, y) != QColor(Qt::red));
    QCOMPARE(image.pixelColor(left, y) == frame, leftFramed);
    if (leftInset == 3)
        QCOMPARE(image.pixelColor(left + 1, y), frame);
}

void tst_TableGrid::emptyPositionsShowTheStrokedOutline_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QColor>("under");
    QTest::newRow("cell on white") << QRect(10, 5, 40, 20) << QColor(Qt::white);
    QTest::newRow("wide cell on dark") << QRect(3, 1, 90, 12) << QColor(20, 40, 90);
    QTest::newRow("same size again") << QRect(10, 5, 40, 20) << QColor(200, 10, 10);
}

// A position without a cell shows the faint outline a 1-pixel antialiased pen strokes round
// it, however it is drawn: every pixel as the pen leaves it (the partly covered corners
// within one step of 255), nothing outside the pen's half pixel, the inside untouched.
void tst_TableGrid::emptyPositionsShowTheStrokedOutline()
{
    QFETCH(QRect, rect);
    QFETCH(QColor, under);
    TableCellDelegate delegate(m_table.get(), nullptr);
    QImage painted(100, 40, QImage::Format_RGB32);
    painted.fill(under);
    QImage stroked = painted;
    QStyleOptionViewItem option;
    option.rect = rect;
    const QModelIndex empty = m_table->index(2, 3);
    QVERIFY(!m_table->cell(2, 3));
    for (int twice = 0; twice < 2; ++twice) {
        QPainter painter(&painted);
        delegate.paint(&painter, option, empty);
    }
    {
        QPainter painter(&stroked);
        QStyleOptionViewItem content(option);
        content.rect = rect.adjusted(1, 1, -1, -1);
        QStyledItemDelegate().paint(&painter, content, empty);
        for (int twice = 0; twice < 2; ++twice) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(QApplication::palette().color(QPalette::Window), 1.0, Qt::SolidLine, Qt::SquareCap,
                                Qt::BevelJoin));
            painter.drawRect(rect);
        }
    }
    int differing = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb a = painted.pixel(x, y);
            const QRgb b = stroked.pixel(x, y);
            if (a == b)
                continue;
            ++differing;
            QVERIFY2(qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1,
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Only the corners' partly covered pixels may round the other way.
    QVERIFY(differing <= 8 * 2);
    QCOMPARE(painted.pixel(rect.center()), stroked.pixel(rect.center()));
    QCOMPARE(painted.pixel(rect.left() - 2, rect.center().y()), under.rgb());
}

TW_TEST_MAIN(tst_TableGrid)
#include "tst_tablegrid.moc"
