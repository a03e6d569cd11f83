/*
 * Checks helpers that fit a widget's minimum and maximum size to its content, for text edits and
 * for tables, and a splitter that reacts to the left button only. A resizer is attached to its
 * widget, then the text or model is changed and the new limits are read straight after, since they
 * have to follow without an event loop turn. Tests that need real geometry wait first until the
 * window is exposed; others rely on the widget staying hidden.
 */
#include "tests/support/TestRegistry.h"
#include "tests/widgets/WidgetTestEvents.h"
#include "widgets/controls/GrowingSplitter.h"
#include "widgets/controls/TableViewAutoResizer.h"
#include "widgets/controls/TextEditAutoResizer.h"

#include <QFont>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Orvan::UIUtil;
using WidgetTest::sendMouse;

class tst_AutoResizers : public QObject
{
    Q_OBJECT
private slots:
    void textEditFollowsItsText();
    void hiddenTextEditIsLeftAlone();
    void hiddenUnwrappedTextIsMeasuredAsShown();
    void tableFollowsItsRows();
    void tableInsideScrollAreaStopsGrowing();
    void emptyTableInsideScrollArea();
    void splitterMovesOnlyWithLeftButton();
};

void tst_AutoResizers::textEditFollowsItsText()
{
    QTextEdit edit;
    edit.resize(300, 200);
    edit.show();
    // The resizer is created after this wait because text that wraps is measured only while the
    // edit is shown, as the next test proves.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // As the text view's title editor: minimum and maximum height, at least 2 pixels.
    new TextEditAutoResizer(&edit, &edit, false, true, false, true, 2, 50, "titleresizer");

    // Read right after construction: the resizer sizes the edit at once, without waiting for a
    // change of text. Being above 2, the height comes from the document and not from the lower
    // bound.
    const int empty = edit.minimumHeight();
    QVERIFY(empty > 2);
    QCOMPARE(edit.maximumHeight(), empty);
    // What the frame takes above and below the contents; the document's own height does not
    // include it.
    const int margins = edit.frameRect().height() - edit.contentsRect().height();
    QCOMPARE(empty, qRound(edit.document()->size().height()) + margins);

    edit.setPlainText(QStringLiteral("one\ntwo\nthree\nfour"));
    const int fourLines = edit.minimumHeight();
    QVERIFY(fourLines > empty);
    QCOMPARE(edit.maximumHeight(), fourLines);
    QCOMPARE(fourLines, qRound(edit.document()->size().height()) + margins);
    // The whole text fits: no scroll range is left, so no scroll bar shows.
    QTRY_COMPARE(edit.height(), fourLines);
    QCOMPARE(edit.verticalScrollBar()->maximum(), 0);

    edit.setPlainText(QStringLiteral("one"));
    // The height has to shrink with the text too, back to exactly what an empty edit needed.
    QCOMPARE(edit.minimumHeight(), empty);
    // The width was never asked for.
    QCOMPARE(edit.minimumWidth(), 0);
}

void tst_AutoResizers::hiddenTextEditIsLeftAlone()
{
    QTextEdit edit;
    new TextEditAutoResizer(&edit, &edit, true, true, true, true, 2, 50);
    // Wrapped text has no settled width before showing, so the minimum sizes stay at Qt's default
    // of 0.
    edit.setPlainText(QStringLiteral("a\nb\nc"));
    QCOMPARE(edit.minimumHeight(), 0);
    QCOMPARE(edit.minimumWidth(), 0);
}

// Text that never wraps (a heading's number) measures the same hidden and shown, so its
// size is known before the first showing lays out what stands beside it.
void tst_AutoResizers::hiddenUnwrappedTextIsMeasuredAsShown()
{
    QTextEdit edit;
    // Wrapping is switched off before the resizer is attached, since this is what permits
    // measuring a hidden edit.
    edit.setLineWrapMode(QTextEdit::NoWrap);
    edit.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    new TextEditAutoResizer(&edit, &edit, true, true, true, false, 2, 10);
    edit.setPlainText(QStringLiteral("12.3.14"));
    const int hiddenWidth = edit.minimumWidth();
    const int hiddenHeight = edit.minimumHeight();
    QVERIFY(hiddenWidth > 10);
    QCOMPARE(edit.maximumWidth(), hiddenWidth);

    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // A different text goes in first, so that setting the original again is a real change and is
    // measured anew, this time shown.
    edit.setPlainText(QStringLiteral("12.3.1"));
    edit.setPlainText(QStringLiteral("12.3.14"));
    QCOMPARE(edit.minimumWidth(), hiddenWidth);
    QCOMPARE(edit.minimumHeight(), hiddenHeight);
}

void tst_AutoResizers::tableFollowsItsRows()
{
    QStandardItemModel model(3, 2);
    QTableView view;
    view.setModel(&model);
    new TableViewAutoResizer(&view, false, true, false, false, true, false, false, false, false, 50, 50, 4, 0);
    // The height already holds the rows, so the vertical bar is switched off; the horizontal
    // policy keeps Qt's default.
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // A lambda, because the row lengths are read again after each change of the model. The closing
    // 4 is the extra height passed to the constructor.
    auto expected = [&]() {
        QHeaderView *header = view.horizontalHeader();
        return 2 * view.frameWidth() + qMax(header->minimumHeight(), header->sizeHint().height())
            + view.verticalHeader()->length() + 4;
    };
    QCOMPARE(view.minimumHeight(), expected());
    const int threeRows = view.minimumHeight();
    model.appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(QStringLiteral("y"))});
    QCOMPARE(view.minimumHeight(), threeRows + view.rowHeight(3));
    // Four rows less two leaves two, fewer than at the start, so the table must have shrunk below
    // its first height.
    model.removeRows(0, 2);
    QCOMPARE(view.minimumHeight(), expected());
    QVERIFY(view.minimumHeight() < threeRows);
}

namespace {

// A table view on a page of a shown scroll area, as the idea editors embed tables.
QTableView *tableInScrollArea(QScrollArea &area, QStandardItemModel &model)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *view = new QTableView(content);
    view->setModel(&model);
    layout->addWidget(view);
    layout->addStretch();
    // The area takes ownership of the page, and with it of the view, so the caller deletes
    // neither.
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(400, 350);
    // Showing only begins here; the caller has to wait for exposure before it trusts the viewport
    // height.
    area.show();
    return view;
}

} // namespace

void tst_AutoResizers::tableInsideScrollAreaStopsGrowing()
{
    QScrollArea area;
    QStandardItemModel model(1, 3);
    QTableView *view = tableInScrollArea(area, model);
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    new TableViewAutoResizer(view, false, true, false, false, true, false, false, false, true, 50, 50, 0, 0);
    // The 50 is also passed to the constructor, as room to leave free in the viewport.
    const int limit = area.viewport()->height() - 50;

    int last = view->minimumHeight();
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Rows are added until the vertical bar comes on. The bound of 40 ends the loop if that does
    // not happen, and the policy check below then fails.
    for (int i = 0; i < 40 && view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff; ++i) {
        model.appendRow(new QStandardItem(QString::number(i)));
        QVERIFY(view->minimumHeight() >= last);
        last = view->minimumHeight();
        QVERIFY(last <= limit);
    }
    // Past the viewport height less 50 the table keeps that height and scrolls.
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The height settles on the limit itself, not on the last whole row that fitted below it.
    QCOMPARE(view->minimumHeight(), limit);
    model.appendRow(new QStandardItem(QStringLiteral("more")));
    QCOMPARE(view->minimumHeight(), limit);
}

void tst_AutoResizers::emptyTableInsideScrollArea()
{
    QScrollArea area;
    QStandardItemModel model(0, 3);
    QTableView *view = tableInScrollArea(area, model);
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Header and an always counted horizontal scroll bar, plus 7 extra pixels.
    new TableViewAutoResizer(view, false, true, false, false, true, false, true, false, true, 50, 50, 7, 0);
    QHeaderView *header = view->horizontalHeader();
    // With no rows the header stands alone. The bar's size hint is used because its height counts
    // whether or not it is visible.
    const int expected = 2 * view->frameWidth() + qMax(header->minimumHeight(), header->sizeHint().height())
        + view->horizontalScrollBar()->sizeHint().height() + 7;
    QCOMPARE(view->minimumHeight(), expected);
}

void tst_AutoResizers::splitterMovesOnlyWithLeftButton()
{
    GrowingSplitter splitter(Qt::Horizontal);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    // With opaque resizing the sizes follow the move event itself, so the release that ends a drag
    // is not what moves the handle.
    splitter.setOpaqueResize(true);
    splitter.resize(400, 100);
    splitter.setSizes({200, 200});
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    QSplitterHandle *handle = splitter.handle(1);
    // The button rule depends on the splitter creating its own handle type, so that is confirmed
    // before dragging.
    QVERIFY(qobject_cast<GrowingSplitterHandle *>(handle));
    // Read back after showing: the handle takes part of the 400 pixels, so the halves are not
    // exactly 200.
    const QList<int> before = splitter.sizes();

    const QPoint middle(handle->width() / 2, handle->height() / 2);
    // Built like a real drag: the move names no button of its own but reports the held one, and
    // the release reports none held.
    auto drag = [&](Qt::MouseButton button) {
        sendMouse(handle, QEvent::MouseButtonPress, middle, button, button);
        sendMouse(handle, QEvent::MouseMove, middle + QPoint(60, 0), Qt::NoButton, button);
        sendMouse(handle, QEvent::MouseButtonRelease, middle + QPoint(60, 0), button, Qt::NoButton);
    };
    drag(Qt::RightButton);
    QCOMPARE(splitter.sizes(), before);
    drag(Qt::LeftButton);
    // The left drag starts from the same sizes, as the right one changed nothing, and shifts the
    // edge by the full 60 pixels.
    QCOMPARE(splitter.sizes().at(0), before.at(0) + 60);
}

TW_TEST_MAIN(tst_AutoResizers)
#include "tst_autoresizers.moc"
