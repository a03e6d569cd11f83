// The window of a table idea as a person uses it beside its document window: the keys of
// both windows while the table has the keyboard, and the tools after Format Cells.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "editors/table/IdeaTableEditMainWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "persistence/print/PrintPreviewDialog.h"
#include "tables/model/Table.h"
#include "tables/ui/TableCellPropertiesDialog.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/IdeaWindowOpener.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"
#include "tests/tables/TableTestHelpers.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <vector>

using Orvan::DocUI::IdeaTableEditMainWidget;
using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::TableEditUI::TableCellPropertiesDialog;
using Orvan::TableEditUI::TableView;
using TableTests::clickCell;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Clicks the window's tool button of a command, as a person does.
bool clickCommand(QWidget *window, const QString &text)
{
    // Only a command whose button can be seen and pressed counts. An action that sits in a menu
    // alone, is disabled, or has its button hidden gives false, so callers wrap the call in
    // QVERIFY. The text is compared with its ampersand and dots, as in "&Format Cells...".
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            if (action->text() == text && button && button->isVisible() && action->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
    }
    return false;
}

// Types into the current cell through the cell editor the first key opens.
void typeIntoCell(TableView *view, const QString &text)
{
    // The widget with focus is asked for again at each character, because the first key opens a
    // cell editor that takes the keyboard from the grid. Characters outside Latin-1 become 0 in
    // toLatin1(), so texts typed here have to stay within it.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, c.toLatin1());
    // Return goes to the cell editor, which by now has the focus, and ends the edit. The wait
    // after it keeps the next step from running while the cell is still open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!view->isEditing());
}

// Finds a dialog among the owner's children once it is on screen, and gives null when the wait
// runs out. It is called after the click that opens the dialog has returned, so it suits dialogs
// that do not hold the caller in an event loop of their own.
template <class Dialog>
Dialog *shownDialog(QWidget *owner)
{
    Dialog *dialog = nullptr;
    // The lookup is repeated on each try, since the dialog may not exist yet when the wait begins
    // and may exist for a moment before it is visible.
    const bool shown = QTest::qWaitFor([&]() {
        dialog = owner->findChild<Dialog *>();
        return dialog && dialog->isVisible();
    });
    return shown ? dialog : nullptr;
}

// A style that draws as the one it stands for, and notes each entry of a list drawn like a
// menu that gets less room than the style says its name needs.
class CutEntries : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style it is given. Passing the style in use would have it
    // deleted along with this object, so a second one is created by the same name.
    explicit CutEntries(const QStyle *drawing)
        : QProxyStyle(QStyleFactory::create(drawing->objectName()))
    {
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // A combo box whose popup looks like a menu paints its entries as CE_MenuItem, and for
        // that element the option is a QStyleOptionMenuItem, which makes the cast below valid.
        if (element == CE_MenuItem) {
            const auto *entry = static_cast<const QStyleOptionMenuItem *>(option);
            drawn.append(entry->text);
            // The bare text is measured in the entry's own font, and the style then adds its
            // margins and check column. If a 70 pixel name needs 100 pixels in all, a row of 90 is
            // noted as cut, although the letters alone would fit.
            const QSize text(entry->fontMetrics.horizontalAdvance(entry->text), entry->rect.height());
            if (entry->rect.width() < sizeFromContents(CT_MenuItem, entry, text, widget).width())
                cut.append(entry->text);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Both lists are mutable because drawControl() is const in QStyle and still has to record what
    // it sees. They grow with each paint, so one object serves one reading of one list.
    mutable QStringList drawn;
    mutable QStringList cut;
};

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after every data row,
// so no row sees the windows of another. Most tests start from openTableWindow() and then work
// through clicks and keys, going to the model or the settings only to check or prepare a result.
class tst_TableIdeaWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysReachTheWindowThatHasTheKeyboard_data();
    void keysReachTheWindowThatHasTheKeyboard();
    void toolsShowTheCellAfterFormatCells_data();
    void toolsShowTheCellAfterFormatCells();
    void formatShowsItsValueAtOnce();
    void formatListShowsEveryNameWhole();
    void fileOpenedByKeyShowsInTheTools();
    void windowOpensAtTheSizeTheOptionsGive_data();
    void windowOpensAtTheSizeTheOptionsGive();
    void printPreviewShowsTheTablesPages();
    void newTableIsNamedByWhatIsTyped();

private:
    IdeaTableEditMainWidget *openTableWindow(bool ribbon);
    QAction *commandNamed(const QString &name) const;

    // Owns the surroundings of the test. Dropping it is a step of cleanup() with a fixed place:
    // after the print manager is gone and before the manager kinds are unregistered.
    std::unique_ptr<TestSupport::DocWindowFixture> m_fixture;
    // Not owned. It stays null until openTableWindow() hands it to openIdeaWindow() to be filled
    // in, so commandNamed() may be called only after that.
    DocWindow *m_docWindow = nullptr;
};

// Each row builds its own fixture and registers the managers again, which works because cleanup()
// unregisters them. All of this has to stand before a test opens its first window.
void tst_TableIdeaWindow::init()
{
    m_fixture = std::make_unique<TestSupport::DocWindowFixture>();
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
}

void tst_TableIdeaWindow::cleanup()
{
    // The print preview outlives the windows it showed.
    delete Orvan::PrintMan::PrintManagerSingleton::existingInstance();
    // The pointer to the document window is cleared along with the fixture, so that the next row
    // cannot reach a window of this one.
    m_fixture.reset();
    m_docWindow = nullptr;
    // Takes back what registerManagers() did in init(). It comes last, when the fixture no longer
    // needs the kinds.
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

// A document window whose map holds a table idea, and the idea's own window opened from the
// map, active with the keyboard in its grid.
IdeaTableEditMainWidget *tst_TableIdeaWindow::openTableWindow(bool ribbon)
{
    // The callback gives the idea's table its size, 3 columns by 3 rows, so the tests can count on
    // cells A1 to C3. A null result means that the window or the table editor in it did not
    // appear, and each caller checks for it.
    QWidget *floating = TestSupport::openIdeaWindow(
        ribbon, Kinds::Table, QStringLiteral("Crops"), [](IdeaNode *idea) { idea->table()->setSize(QSize(3, 3)); },
        m_docWindow);
    auto *window = floating ? floating->findChild<IdeaTableEditMainWidget *>() : nullptr;
    if (!window)
        return nullptr;
    TableView *view = window->tableEdit()->tableView();
    view->setFocus();
    // A real click makes A1 the current cell. Tests that type straight after opening rely on this,
    // as their first text has to land at row 0, column 0.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    return window;
}

// Looks the command up by its registered name, not by the text a person reads. The result is null
// when the name is unknown or belongs to something other than an action.
QAction *tst_TableIdeaWindow::commandNamed(const QString &name) const
{
    return qobject_cast<QAction *>(m_docWindow->container()->registry()->objectByName(name));
}

void tst_TableIdeaWindow::keysReachTheWindowThatHasTheKeyboard_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<QKeySequence>("key");
    // The document's command a key runs, or empty where the table window's own runs.
    QTest::addColumn<QString>("documentCommand");
    // Each row fills exactly one of the two command columns. Document commands are given by
    // registry name and table commands by visible text, because the test looks for them in
    // different places.
    QTest::addColumn<QString>("tableCommand");
    // Five keys for each of two kinds of window make ten rows. The kind goes into the row's name,
    // so a failure tells which window it came from.
    for (bool ribbon : {false, true}) {
        const char *kind = ribbon ? "ribbon" : "menu bar";
        QTest::addRow("%s: Ctrl+O opens into the table", kind) << ribbon << QKeySequence("Ctrl+O") << QString()
                                                               << QStringLiteral("&Open...");
        QTest::addRow("%s: Ctrl+S saves the document", kind)
            << ribbon << QKeySequence("Ctrl+S") << QStringLiteral("filesavedocman") << QString();
        QTest::addRow("%s: Ctrl+N makes a new document", kind)
            << ribbon << QKeySequence("Ctrl+N") << QStringLiteral("filenewdocman") << QString();
        QTest::addRow("%s: Ctrl+C copies cells", kind) << ribbon << QKeySequence("Ctrl+C") << QString()
                                                       << QStringLiteral("&Copy");
        // The document prints the focused table; the table window's key shows its preview.
        QTest::addRow("%s: Ctrl+P previews the table", kind) << ribbon << QKeySequence("Ctrl+P") << QString()
                                                             << QStringLiteral("&Print Preview...");
    }
}

// Puts a spy on every action in both windows that carries the key, presses the key once in the
// table, and asks that the expected action alone has fired. A key that reached the wrong window
// shows up as a run of another action.
void tst_TableIdeaWindow::keysReachTheWindowThatHasTheKeyboard()
{
    QFETCH(bool, ribbon);
    QFETCH(QKeySequence, key);
    QFETCH(QString, documentCommand);
    QFETCH(QString, tableCommand);
    // Some of these commands can bring up a dialog that would wait for a person. The answerer is
    // set to Cancel, and to go on answering, before any window opens.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    answerer.setRepeat(true);
    IdeaTableEditMainWidget *window = openTableWindow(ribbon);
    QVERIFY(window);
    QAction *expected = nullptr;
    if (!documentCommand.isEmpty())
        expected = commandNamed(documentCommand);
    // Table commands are searched among the window's own actions by text. In a row with a document
    // command tableCommand is empty, so this loop leaves the action found above as it is.
    for (QAction *action : window->actions()) {
        if (!tableCommand.isEmpty() && action->text() == tableCommand)
            expected = action;
    }
    QVERIFY(expected);
    // Every command of either window that the key could run; only the expected one runs.
    QList<QAction *> keyed;
    // findChildren() leaves out the widget it is called on, so both top windows are put in the
    // list by hand before their children.
    QList<QWidget *> widgets{m_docWindow, window->window()};
    widgets += m_docWindow->findChildren<QWidget *>() + window->window()->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        for (QAction *action : widget->actions()) {
            // One action can sit on several widgets, such as a menu and a tool bar. Taking it once
            // keeps keyed and runs in step, since the spy of keyed.at(i) is runs.at(i).
            if (action->shortcuts().contains(key) && !keyed.contains(action))
                keyed << action;
        }
    }
    // Without this check an action that had lost its shortcut would give index -1 further down,
    // and the failure would not say why.
    QVERIFY(keyed.contains(expected));
    std::vector<std::unique_ptr<QSignalSpy>> runs;
    for (QAction *action : keyed)
        runs.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
    QWidget *focus = QApplication::focusWidget();
    // The whole test rests on the keyboard being inside the table's window, so that is checked
    // before the key is sent.
    QVERIFY(focus && window->isAncestorOf(focus));
    // A key sequence holds key and modifiers in one number, which the mask splits. Ctrl+O is
    // 0x0400004F: the low part 0x4F is Key_O and the high part 0x04000000 is the Control modifier.
    QTest::keyClick(focus, Qt::Key(key[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key[0] & Qt::KeyboardModifierMask));
    // The expected run is waited for first and has to be exactly one. Only then are the other
    // spies read, as they would be empty in any case before the key was handled.
    QTRY_COMPARE(runs.at(keyed.indexOf(expected))->count(), 1);
    for (int i = 0; i < keyed.size(); ++i)
        QVERIFY2(keyed.at(i) == expected || runs.at(i)->isEmpty(), qPrintable(keyed.at(i)->text()));
}

void tst_TableIdeaWindow::toolsShowTheCellAfterFormatCells_data()
{
    // The typed text is also what the value line has to show. For "=2+3" that means the formula
    // itself, not the 5 it comes to.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("columns");
    QTest::newRow("text spread over two cells") << QStringLiteral("Beds") << 2;
    QTest::newRow("formula kept in one cell") << QStringLiteral("=2+3") << 1;
}

// The value line and the font tools show the current cell before and after Format Cells.
void tst_TableIdeaWindow::toolsShowTheCellAfterFormatCells()
{
    QFETCH(QString, typed);
    QFETCH(int, columns);
    IdeaTableEditMainWidget *window = openTableWindow(false);
    QVERIFY(window);
    Orvan::TableEditUI::TableEdit *editor = window->tableEdit();
    TableView *view = editor->tableView();
    clickCell(view, 0, 1);
    typeIntoCell(view, typed);
    // Return has ended the edit and may have moved the current cell on, so B1 is clicked again
    // before the tools are read.
    clickCell(view, 0, 1);
    QCOMPARE(editor->valueLine()->text(), typed);
    // The name is remembered and not written into the test, since the font depends on the machine.
    // An empty name is refused at once, because two empty names would compare equal later.
    const QString family = window->fontFamilyBox()->currentText();
    QVERIFY2(!family.isEmpty(), "the font box names no font");

    QVERIFY(clickCommand(window, QStringLiteral("&Format Cells...")));
    auto *dialog = shownDialog<TableCellPropertiesDialog>(window);
    QVERIFY(dialog);
    auto *span = dialog->findChild<QSpinBox *>(QStringLiteral("colSpanSB"));
    span->setFocus();
    // With the old number selected, the typed one replaces it. Otherwise a 2 typed beside a 1
    // would make 12 or 21.
    span->selectAll();
    QTest::keyClicks(span, QString::number(columns));
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    // A cell without a span counts as one column in QTableView, so the same check serves the
    // formula row, where the number entered is 1.
    QCOMPARE(view->columnSpan(0, 1), columns);

    // Nothing has been clicked in the grid since the dialog closed. The tools therefore have to
    // show the cell by themselves, with no new selection to prompt them.
    QCOMPARE(editor->valueLine()->text(), typed);
    QCOMPARE(window->fontFamilyBox()->currentText(), family);
    QVERIFY(!window->fontSizeBox()->currentText().isEmpty());
}

// Format Cells > Currency on a total: the grid is told at once and shows the amount as money,
// and goes on showing it after the numbers it adds change.
void tst_TableIdeaWindow::formatShowsItsValueAtOnce()
{
    // A QLocale made without arguments is a copy of the current default, so it has to be taken
    // before the default is changed. The guard below puts it back even when a QVERIFY leaves the
    // test early.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    IdeaTableEditMainWidget *window = openTableWindow(false);
    QVERIFY(window);
    TableView *view = window->tableEdit()->tableView();
    QAbstractItemModel *model = view->model();
    const QModelIndex total = model->index(2, 0);
    // Return moves one cell down after each entry, so the 5 lands in A1, the 7 in A2 and the sum
    // in A3, which is row 2, column 0 of the model.
    typeIntoCell(view, QStringLiteral("5"));
    typeIntoCell(view, QStringLiteral("7"));
    typeIntoCell(view, QStringLiteral("=SUM(A1:A2)"));
    QCOMPARE(total.data().toString(), QStringLiteral("12"));
    clickCell(view, 2, 0);

    QVERIFY(clickCommand(window, QStringLiteral("&Format Cells...")));
    auto *dialog = shownDialog<TableCellPropertiesDialog>(window);
    QVERIFY(dialog);
    auto *format = dialog->findChild<QComboBox *>(QStringLiteral("displayTypeCB"));
    QVERIFY(format);
    format->setFocus();
    // A letter typed on a closed combo box picks an entry that begins with it. The comparison
    // after it makes sure that this was Currency and not another name with C.
    QTest::keyClick(format, Qt::Key_C);
    QCOMPARE(format->currentText(), QStringLiteral("Currency"));
    // The spy starts after the typing and before OK, so the changes it holds come from applying
    // the format and not from the entries made earlier.
    QSignalSpy shown(model, &QAbstractItemModel::dataChanged);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QTRY_VERIFY(!dialog || !dialog->isVisible());

    // The grid draws a cell again only when the model says it changed.
    const auto toldOf = [&shown, &total]() {
        // Each change names the first and last cell of a block, and the total counts as told when
        // it lies inside. A block from A1 to C3 covers row 2, column 0, while one from B1 to B3
        // starts a column too far right.
        for (const QList<QVariant> &change : qAsConst(shown)) {
            const QModelIndex from = change.at(0).toModelIndex();
            const QModelIndex to = change.at(1).toModelIndex();
            if (from.row() <= total.row() && total.row() <= to.row() && from.column() <= total.column()
                && total.column() <= to.column())
                return true;
        }
        return false;
    };
    QVERIFY2(toldOf(), "the grid is not told that the total shows otherwise");
    QCOMPARE(total.data().toString(), QStringLiteral("$12.00"));

    // Putting 6 in place of the 5 makes the sum 6 + 7 = 13. The total itself is not touched, so
    // its format has to survive the recalculation.
    clickCell(view, 0, 0);
    typeIntoCell(view, QStringLiteral("6"));
    QCOMPARE(total.data().toString(), QStringLiteral("$13.00"));
}

// The list of formats opened from Format Cells shows every name whole ("Date & Time", not
// "Date … Time"): the list is as wide as the names it draws.
void tst_TableIdeaWindow::formatListShowsEveryNameWhole()
{
    // The program sets its font at start for every kind of widget, as a person's options ask.
    const QFont before = QApplication::font();
    // The font is set before the window opens, so the dialog and its lists are built with it. A
    // fixed family and size keep the widths from following the settings of the machine.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    IdeaTableEditMainWidget *window = openTableWindow(false);
    QVERIFY(window);
    QVERIFY(clickCommand(window, QStringLiteral("&Format Cells...")));
    auto *dialog = shownDialog<TableCellPropertiesDialog>(window);
    QVERIFY(dialog);
    auto *pages = dialog->findChild<QTabWidget *>(QStringLiteral("propertiesTW"));
    QVERIFY(pages);
    for (const char *name : {"displayTypeCB", "horizontalAlignmentCB", "verticalAlignmentCB"}) {
        auto *box = dialog->findChild<QComboBox *>(QLatin1String(name));
        QVERIFY(box);
        // A box can be opened only while its page is in front. This counts on the page being the
        // box's direct parent. For any other parent indexOf() gives -1, the page does not change
        // and the wait below fails.
        pages->setCurrentIndex(pages->indexOf(box->parentWidget()));
        QTRY_VERIFY(box->isVisible());
        // setStyle() does not take ownership, and this object lives only for one turn of the loop.
        // The popup is therefore closed and the style taken off the box before the turn ends.
        CutEntries style(box->style());
        box->setStyle(&style);
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        // Grabbing the viewport paints it at once, so the style's lists are filled without waiting
        // for a paint event.
        list->viewport()->grab();
        // Each entry has to be drawn exactly once. The check gives the next one its meaning, since
        // an empty list of cut names would also result if nothing had been drawn.
        QCOMPARE(style.drawn.size(), box->count());
        QVERIFY2(style.cut.isEmpty(), qPrintable(style.cut.join(QLatin1Char('|'))));
        box->hidePopup();
        QTRY_VERIFY(!list->isVisible());
        box->setStyle(nullptr);
    }
    dialog->reject();
}

// Ctrl+O reads a file into the table; the cell that was current shows what the file put there.
void tst_TableIdeaWindow::fileOpenedByKeyShowsInTheTools()
{
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("crops.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Two rows of two columns. The formula stands in the second row and second column, which is
    // the cell the test makes current before it opens the file.
    file.write("Crop,Rows\nBeans,=1+2\n");
    file.close();
    IdeaTableEditMainWidget *window = openTableWindow(false);
    QVERIFY(window);
    Orvan::TableEditUI::TableEdit *editor = window->tableEdit();
    clickCell(editor->tableView(), 1, 1);
    // The cell is empty before the file is read, so the text found later can only have come from
    // the file.
    QCOMPARE(editor->valueLine()->text(), QString());

    // The answerer has to be in place before the key is pressed, because the file dialog would
    // otherwise wait for a person.
    TestSupport::FileDialogAnswerer answerer({csv});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(answerer.fileDialogs(), 1);
    QTRY_VERIFY(!editor->table()->isEmpty());
    // Row 1, column 1 counted from zero is B2. The current cell has stayed where it was, and the
    // value line shows its formula "=1+2" instead of the result 3.
    QCOMPARE(editor->nameBox()->currentText(), QStringLiteral("B2"));
    QCOMPARE(editor->valueLine()->text(), QStringLiteral("=1+2"));
    QVERIFY(!window->fontFamilyBox()->currentText().isEmpty());
}

void tst_TableIdeaWindow::windowOpensAtTheSizeTheOptionsGive_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QSize>("opened");
    // QSize() is invalid, which tells the test to store nothing, so this row checks the size used
    // when no option has been set.
    QTest::newRow("as it comes") << QSize() << QSize(800, 600);
    QTest::newRow("set on the Table Editor page") << QSize(700, 450) << QSize(700, 450);
}

// The table's own window opens from the map at the size Options > Table Editor gives.
void tst_TableIdeaWindow::windowOpensAtTheSizeTheOptionsGive()
{
    QFETCH(QSize, stored);
    QFETCH(QSize, opened);
    // The size has to be stored before the window is opened. The qualified name calls the setter
    // of that one base class of AppEnv.
    if (stored.isValid())
        Orvan::OrvanBase::AppEnv::instance()->Orvan::TableEditOptionsUI::TableEditSettingsContainer::setInitialSize(stored);
    IdeaTableEditMainWidget *window = openTableWindow(true);
    QVERIFY(window);
    QCOMPARE(window->window()->size(), opened);
}

// The table window's Print Preview is the printer's: the table's landscape pages, with Print
// and Page Setup, and Escape closes it.
void tst_TableIdeaWindow::printPreviewShowsTheTablesPages()
{
    IdeaTableEditMainWidget *window = openTableWindow(false);
    QVERIFY(window);
    typeIntoCell(window->tableEdit()->tableView(), QStringLiteral("Tomatoes"));
    // The key goes to the widget that has the keyboard in the table window, so it is that window's
    // preview command that answers and not the document's print command.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    Orvan::PrintMan::PrintPreviewDialog *preview = nullptr;
    // The preview is asked for anew on every try, because its window may not exist yet when the
    // wait begins. The assignment inside the condition keeps the pointer for the steps below.
    QTRY_VERIFY((preview = Orvan::PrintMan::PrintManagerSingleton::instance()->previewWindow()) && preview->isVisible());
    QPrintPreviewWidget *pages = preview->previewWidget();
    QTRY_VERIFY(pages->pageCount() >= 1);
    QCOMPARE(pages->orientation(), QPageLayout::Landscape);
    QStringList commands;
    for (QAction *action : preview->findChildren<QAction *>())
        commands << action->text();
    QVERIFY2(commands.contains(QStringLiteral("&Print")) && commands.contains(QStringLiteral("Page &Setup")),
             qPrintable(commands.join(QLatin1Char(','))));
    // The picture is written beside the test program for a person to look at. A folder that cannot
    // be written to makes the test fail here.
    QVERIFY(preview->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("table-preview.png"))));
    // Shortcuts of a window answer only while it is the active one, so the preview is activated
    // before Escape is sent.
    QApplication::setActiveWindow(preview);
    QTRY_VERIFY(preview->isActiveWindow());
    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(!preview->isVisible());
}

// As with every new idea, what is typed right after New > Table names it.
void tst_TableIdeaWindow::newTableIsNamedByWhatIsTyped()
{
    // Here the idea is made by the map's own command and not by openTableWindow(), since what
    // happens right after creation is the point. The member for the document window stays null.
    DocWindow *docWindow = TestSupport::DocWindowFixture::openWindow();
    docWindow->resize(1000, 700);
    docWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(docWindow));
    docWindow->maximiseMindmapView();
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(docWindow->mindmapViewFrame());
    map->canvas()->newTableIdeaAt(QPointF(0, 0));
    auto *document = Orvan::Document::DocumentObj::toDocumentObj(docWindow->document());
    IdeaNode *table = nullptr;
    // The command hands back nothing that the test uses, so the new idea is looked up in the
    // document by its kind. The document is new, and one table is expected in it.
    for (Orvan::Document::Node *child : document->documentNode()->childrenOfType(Orvan::Document::Node::IdeaNodeType)) {
        IdeaNode *idea = IdeaNode::castFromNode(child);
        if (idea && idea->ideaType() == Kinds::Table)
            table = idea;
    }
    QVERIFY(table);
    // Nothing in the test opens this editor. That it exists shows that creating the table brought
    // up its window too.
    QWidget *floating = map->canvas()->canvasIdeaNodeFor(table)->floatingEditor();
    QVERIFY(floating && QTest::qWaitForWindowExposed(floating));
    auto *window = floating->findChild<IdeaTableEditMainWidget *>();
    QVERIFY(window);
    // The keyboard has to reach the title by itself, which may take a few events. The cast gives
    // both sides the same type, as the comparison needs.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->titleEdit()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Harvest"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(table->title(), QStringLiteral("Harvest"));
    // An empty A1 shows that the letters went to the title alone and that none of them reached the
    // grid.
    QVERIFY(table->table()->data(table->table()->index(0, 0)).toString().isEmpty());
}

TW_TEST_MAIN(tst_TableIdeaWindow)
#include "tst_tableideawindow.moc"
