/*
 * Checks how a MainWidget stacks its menu bar, frames, tool-bar rows, central widget and status
 * bar in one column, and how it reacts to settings, captions and focus. The layout cases build a
 * widget, name its parts, cause a relayout and compare the names read back by layoutRows() with
 * the expected rows. Entries of a known width make the wrapping something one can work out by
 * hand. The other cases look at parents, visibility, geometry or the layout pointer. Each case
 * builds its own widgets, so the order of the cases does not matter.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/windows/MainWidget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using Orvan::OrvanWidgets::MainWidget;

namespace {

// A stand-in tool bar with a preferred width of its own.
class SizedEntry : public QWidget
{
    Q_OBJECT
public:
    SizedEntry(const QString &name, int width)
        : m_width(width)
    {
        // layoutRows() reads this name back, so one-letter names turn a row into a short text such
        // as "[PQ]".
        setObjectName(name);
    }
    QSize sizeHint() const override { return QSize(m_width, 20); }

private:
    int m_width;
};

// The layout from top to bottom: object names of the widgets, a tool-bar row as its
// entries' names in brackets.
QStringList layoutRows(QWidget *widget)
{
    // A widget without a layout gives an empty list, the same result as a layout without widgets
    // or rows.
    QStringList rows;
    QLayout *column = widget->layout();
    if (!column)
        return rows;
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem *item = column->itemAt(i);
        // A layout item is a widget, a nested layout or a spacer. Spacers in the column match
        // neither branch and are left out.
        if (QWidget *w = item->widget()) {
            rows.append(w->objectName());
        } else if (QLayout *row = item->layout()) {
            QString names;
            for (int j = 0; j < row->count(); ++j) {
                // The stretch at the end of a row has no widget, so it leaves no trace in the
                // names.
                if (QWidget *entry = row->itemAt(j)->widget())
                    names += entry->objectName();
            }
            // A row without entries would come out as "[]", which is how a superfluous row would
            // show up in a comparison.
            rows.append(QLatin1Char('[') + names + QLatin1Char(']'));
        }
    }
    return rows;
}

// Returns the widget it was given, so that naming can be done inside another call such as
// setCentralWidget().
QWidget *named(QWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Qt Test runs the private slots as test functions and finds the data for toolBarRows() by the
// "_data" suffix, so the two names must change together.
class tst_MainWidget : public QObject
{
    Q_OBJECT
private slots:
    void toolBarRows_data();
    void toolBarRows();
    void partsInOrder_data();
    void partsInOrder();
    void nothingLaidOutBeforeTheFirstResize();
    void firstShowPlacesTheChildren();
    void settingsChangesRelayoutOnce();
    void barsMadeOnRequest();
    void createdToolBarTakesIconSize();
    void captionGoesToTheParent();
    void autoHideFollowsFocus();
};

// Width 0 keeps the explicit breaks, a positive width ignores them and fills rows up to that
// width, and a negative width puts everything in one row.
void tst_MainWidget::toolBarRows_data()
{
    QTest::addColumn<QString>("entries"); // letter: entry of the width below; "|": row break
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("rows");

    // The three widths add up to 310. At 250, P and Q take 100 + 120 = 220 and R would bring the
    // row to 310, so R starts the second row.
    const QList<int> three{100, 120, 90};
    QTest::newRow("explicit breaks") << "PQ|R" << three << 0 << QStringList{"[PQ]", "[R]"};
    QTest::newRow("repeated and edge breaks make no empty rows")
        << "|PQ||R|" << three << 0 << QStringList{"[PQ]", "[R]"};
    QTest::newRow("wrap to 250") << "PQR" << three << 250 << QStringList{"[PQ]", "[R]"};
    QTest::newRow("all fit in 400") << "PQR" << three << 400 << QStringList{"[PQR]"};
    QTest::newRow("breaks ignored by width") << "P|QR" << three << 400 << QStringList{"[PQR]"};
    // P and Q add up to exactly 220, which still counts as fitting; a strict comparison would push
    // Q down a row.
    QTest::newRow("exactly full row") << "PQR" << three << 220 << QStringList{"[PQ]", "[R]"};
    // P alone is wider than 200 and still gets a row, with no empty row before it. Q and R share
    // the next one at 50 + 60 = 110.
    QTest::newRow("wider than the width sits alone")
        << "PQR" << QList<int>{300, 50, 60} << 200 << QStringList{"[P]", "[QR]"};
    QTest::newRow("negative width: one row") << "P|Q|R" << three << -1 << QStringList{"[PQR]"};
}

void tst_MainWidget::toolBarRows()
{
    QFETCH(QString, entries);
    QFETCH(QList<int>, widths);
    MainWidget widget(nullptr, false, false, true);
    // Counts letters and not characters: a break takes no width, so in "P|QR" the Q still gets the
    // second one.
    int next = 0;
    for (const QChar c : entries) {
        if (c == QLatin1Char('|'))
            widget.addToolBarBreak();
        else
            widget.addToolBar(new SizedEntry(c, widths.value(next++)));
    }
    QFETCH(int, width);
    // The widget is not shown, so the width given here decides the rows and no resize event
    // interferes.
    widget.relayout(width);
    QFETCH(QStringList, rows);
    QCOMPARE(layoutRows(&widget), rows);
    // Every row ends in a stretch, so tool bars keep their own width at the left.
    QLayout *firstRow = widget.layout()->itemAt(0)->layout();
    QVERIFY(firstRow->itemAt(firstRow->count() - 1)->spacerItem());
}

void tst_MainWidget::partsInOrder_data()
{
    QTest::addColumn<bool>("atTop");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("tool bars at top") << true
                                      << QStringList{"menu", "top", "[T]", "central", "bottom", "status"};
    QTest::newRow("tool bars at bottom") << false
                                         << QStringList{"menu", "top", "central", "[T]", "bottom", "status"};
}

// The parts are asked for in an order unlike the expected one, status bar first and menu bar last,
// so the result shows that positions do not depend on when a part was made.
void tst_MainWidget::partsInOrder()
{
    QFETCH(bool, atTop);
    MainWidget widget(nullptr, true, false, atTop);
    named(widget.statusBar(), "status");
    named(widget.bottomFrame(), "bottom");
    widget.setCentralWidget(named(new QTextEdit(&widget), "central"));
    widget.addToolBar(new SizedEntry(QStringLiteral("T"), 50));
    named(widget.topFrame(), "top");
    named(widget.menuBar(), "menu");
    widget.relayout(0);
    QFETCH(QStringList, rows);
    QCOMPARE(layoutRows(&widget), rows);
    auto *column = static_cast<QBoxLayout *>(widget.layout());
    // The stretch of 1 gives spare height to the central widget. With no spacing and no margins
    // the parts touch each other and the window's edges.
    QCOMPARE(column->stretch(column->indexOf(widget.centralWidget())), 1);
    QCOMPARE(column->spacing(), 0);
    QCOMPARE(column->contentsMargins(), QMargins());
}

// The status bar is switched on in the constructor but nobody asks for it, so the expected rows
// have no entry for it.
void tst_MainWidget::nothingLaidOutBeforeTheFirstResize()
{
    MainWidget widget(nullptr, true, false, true);
    widget.setCentralWidget(named(new QTextEdit, "central"));
    widget.addToolBar(new SizedEntry(QStringLiteral("P"), 100));
    widget.addToolBarBreak();
    widget.addToolBar(new SizedEntry(QStringLiteral("Q"), 100));
    QVERIFY(!widget.layout());
    // Both entries need 100 + 100 = 200, which fits in 400, so they end up in one row.
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // A resize fills rows by width, so the explicit break no longer counts.
    QCOMPARE(layoutRows(&widget), (QStringList{"[PQ]", "central"}));
    // The editor was created without a parent; being laid out makes it a child, so it is destroyed
    // with the widget.
    QCOMPARE(widget.centralWidget()->parentWidget(), &widget);
}

void tst_MainWidget::firstShowPlacesTheChildren()
{
    MainWidget widget(nullptr, false, false, true);
    auto *central = new QTextEdit;
    widget.setCentralWidget(central);
    widget.addToolBar(new SizedEntry(QStringLiteral("P"), 100));
    widget.resize(400, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Geometry is set while events are processed, hence the retry. A width of 400 also shows that
    // there are no side margins.
    QTRY_COMPARE(central->width(), 400);
    QVERIFY(central->y() > 0);
    // Nothing lies below the central widget here, so it must reach the last pixel row of the
    // window.
    QCOMPARE(central->geometry().bottom(), widget.rect().bottom());
}

// The layout pointer serves as the sign of a relayout: a setting that repeats the current value
// must leave the same object in place.
void tst_MainWidget::settingsChangesRelayoutOnce()
{
    MainWidget widget(nullptr, true, false, true);
    named(widget.statusBar(), "status");
    widget.setCentralWidget(named(new QTextEdit, "central"));
    widget.relayout(0);
    QLayout *before = widget.layout();

    widget.setEnableStatusBar(true);
    QCOMPARE(widget.layout(), before);

    widget.setEnableStatusBar(false);
    QCOMPARE(layoutRows(&widget), QStringList{"central"});
    // A status bar that is switched off leaves the column but stays a child of the widget, so the
    // same bar can be put back later.
    QVERIFY(widget.statusBar()->parent() == &widget);

    widget.setEnableStatusBar(true);
    QCOMPARE(layoutRows(&widget), (QStringList{"central", "status"}));
    QVERIFY(!widget.statusBar()->isHidden());

    // Both calls repeat what the constructor was given, so neither may touch the layout.
    before = widget.layout();
    widget.setToolBarsAtTop(true);
    widget.setAutoHideToolBars(false);
    QCOMPARE(widget.layout(), before);
}

void tst_MainWidget::barsMadeOnRequest()
{
    MainWidget widget(nullptr, true, false, true);
    // Hiding a bar that does not exist must not create it, which findChild() proves by finding
    // none.
    widget.hideMenuBar();
    widget.hideStatusBar();
    QVERIFY(!widget.findChild<QMenuBar *>());
    QVERIFY(!widget.findChild<QStatusBar *>());
    // A null menu bar is accepted, and a real one is still made when it is asked for afterwards.
    widget.setMenuBar(nullptr);
    widget.showMenuBar();
    widget.showStatusBar();
    QVERIFY(qobject_cast<QMenuBar *>(widget.menuBar()));
    QVERIFY(qobject_cast<QStatusBar *>(widget.statusBar()));
    QCOMPARE(widget.menuBar()->parentWidget(), &widget);
    QVERIFY(qobject_cast<QFrame *>(widget.topFrame()));
    // The frame is made once; a second request returns the same one.
    QCOMPARE(widget.topFrame(), widget.topFrame());
}

void tst_MainWidget::createdToolBarTakesIconSize()
{
    MainWidget widget(nullptr, false, false, true);
    widget.setToolBarIconSize(22);
    QToolBar *toolBar = widget.createToolBar(QStringLiteral("Format"));
    QCOMPARE(toolBar->windowTitle(), QStringLiteral("Format"));
    QCOMPARE(toolBar->iconSize(), QSize(22, 22));
    // The new tool bar has no parent until a relayout places it, so until then it is not destroyed
    // along with the widget by way of Qt's parent and child rule.
    QVERIFY(!toolBar->parent());
    widget.relayout(0);
    QCOMPARE(toolBar->parentWidget(), &widget);
}

void tst_MainWidget::captionGoesToTheParent()
{
    QDockWidget dock;
    // Having the dock as parent is enough for the caption to go there; the widget is not set as
    // the dock's content.
    auto *docked = new MainWidget(&dock, false, false, true);
    docked->setCaption(QStringLiteral("Notes"));
    QCOMPARE(dock.windowTitle(), QStringLiteral("Notes"));

    MainWidget alone(nullptr, false, false, true);
    alone.setCaption(QStringLiteral("Table"));
    QCOMPARE(alone.windowTitle(), QStringLiteral("Table"));
}

void tst_MainWidget::autoHideFollowsFocus()
{
    // Two editors side by side: focus moving from one to the other is what the activation
    // switchers report.
    QWidget window;
    auto *other = new MainWidget(&window, false, false, true);
    other->setCentralWidget(new QTextEdit);
    // Only this widget has auto-hide on, the third argument. The other one merely gives the focus
    // a place to go.
    auto *widget = new MainWidget(&window, false, true, true);
    widget->setCentralWidget(new QTextEdit);
    QToolBar *toolBar = widget->createToolBar(QStringLiteral("Edit"));
    // The action makes the tool bar create a QToolButton, which the focus step further down looks
    // for.
    toolBar->addAction(QStringLiteral("Bold"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(widget);
    window.resize(400, 300);
    window.show();
    // Focus changes take effect only in the active window, so the test waits for activation before
    // it moves the focus.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->centralWidget()->setFocus();
    QTRY_VERIFY(toolBar->isHidden());

    widget->centralWidget()->setFocus();
    QTRY_VERIFY(!toolBar->isHidden());
    // Using the tool bar's own buttons does not hide it.
    toolBar->findChild<QToolButton *>()->setFocus();
    QVERIFY(!toolBar->isHidden());
    other->centralWidget()->setFocus();
    QTRY_VERIFY(toolBar->isHidden());

    // The tool bar is hidden at this point, so it must be shown again before the last focus change
    // can prove that it stays.
    widget->setAutoHideToolBars(false);
    widget->showToolBars();
    widget->centralWidget()->setFocus();
    other->centralWidget()->setFocus();
    QVERIFY(!toolBar->isHidden());
}

TW_TEST_MAIN(tst_MainWidget)
#include "tst_mainwidget.moc"
