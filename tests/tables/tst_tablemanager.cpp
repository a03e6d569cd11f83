// The window's table commands in a real document window: enabled from the table that has the
// keyboard in the text view, placed in the Edit menu and the ribbon, refused while another
// holder locks the document.

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/docs/DocGuard.h"
#include "tables/manager/TableManager.h"
#include "tables/model/Table.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::DocUI::IdeaTableEditWidget;
using Orvan::TableMan::TableManager;
using Orvan::TView::IdeaBodyEditor;
using TextViewTest::TextWindowFixture;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// The names lack the ending that tableCommand() adds. Their order matters as well:
// enabledTableCommands() reports in this order, and the tests compare whole lists, so each
// expected list has to follow it.
const QStringList TableCommandNames{"tablerowadd",        "tablerowremove",      "tablerowmoveup",     "tablerowmovedown",
                              "tablecolumnadd",     "tablecolumnremove",   "tablecolumnmoveleft",
                              "tablecolumnmoveright", "tablecellproperties", "tableproperties"};

// "tablerowadd" is looked up as "tablerowaddtableman". The result is null when there is no such
// command or when the object is not an action, as with the ribbon's tool button.
QAction *tableCommand(DocWindow *window, const QString &name)
{
    return qobject_cast<QAction *>(TextWindowFixture::command(window, name + QLatin1String("tableman")));
}

// A command that does not exist is left out just like a disabled one. That all of them exist is
// therefore checked on its own in commandsAreRegisteredAndPlaced().
QStringList enabledTableCommands(DocWindow *window)
{
    QStringList enabled;
    for (const QString &name : TableCommandNames) {
        QAction *action = tableCommand(window, name);
        if (action && action->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

TableManager *tableManagerOf(DocWindow *window)
{
    return window->container()->tableManager();
}

// Clicks a header section as a person does, Shift held to extend.
void managerClickSection(QHeaderView *header, int section, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The middle is taken along the header and the other coordinate is half its thickness. A
    // section that starts at 100 and is 60 long is clicked at 130. The position already allows for
    // scrolling, and callers show the header first.
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    const QPoint at = header->orientation() == Qt::Vertical ? QPoint(header->width() / 2, middle)
                                                            : QPoint(middle, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
}

void managerClickCell(Orvan::TableEditUI::TableView *view, int row, int column)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(row, column)).center());
}

} // namespace

// Every test gets a new window with the table manager in it. The tests select something in a table
// as a person would and then read which commands are enabled, waiting where the change may take a
// few events to arrive.
class tst_TableManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsAreRegisteredAndPlaced();
    void noTableLeavesOnlyTheStyleSettings();
    void commandsFollowTheSelection_data();
    void commandsFollowTheSelection();
    void commandActsOnTheFocusedTable();
    void anotherHoldersLockDisablesTheCommands();
    void focusMovingOnLeavesTheFirstTableUnheard();

private:
    // A shown window whose text view holds a table idea of 4 rows and 3 columns, its table
    // editor with the keyboard.
    IdeaTableEditWidget *openTable(const QString &title = QStringLiteral("Prices"));

    std::unique_ptr<TextWindowFixture> m_fixture;
    // Belongs to the window's surroundings and is not deleted here. cleanup() clears it before the
    // fixture goes.
    DocWindow *m_window = nullptr;
    // The idea of the latest openTable() call. A test that opens two tables has to keep the first
    // pointer itself before the second call replaces it.
    IdeaNode *m_idea = nullptr;
};

// The kind is registered before the window opens, and the last check proves that the window has
// its manager. If a check fails here, Qt Test does not run the test function.
void tst_TableManager::init()
{
    m_fixture = std::make_unique<TextWindowFixture>();
    TableManager::registerKind();
    m_window = TextWindowFixture::openTextWindow();
    QVERIFY(m_window);
    QVERIFY(tableManagerOf(m_window));
}

void tst_TableManager::cleanup()
{
    m_window = nullptr;
    m_fixture.reset();
    // Undoes registerKind() from init(), once the fixture with its window is gone.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Tables);
}

// Adds the idea, waits until the text view has made an editor for it, and then gives its table the
// keyboard. It returns null at the first step that fails, and each caller checks for that. QSize
// names the width first, so 3 and 4 are columns and rows.
IdeaTableEditWidget *tst_TableManager::openTable(const QString &title)
{
    // The count runs on through the whole program and not just one test. The ideas are placed at
    // heights 0, 200, 400 and so on, so two tables in one window do not share a place.
    static int placed = 0;
    m_idea = IdeaEditorTest::addIdea(TextWindowFixture::documentOf(m_window), title,
                                     Orvan::UIUtil::Vec2D(0, 200 * placed++), Kinds::Table);
    Orvan::TableLib::Table *table = m_idea->table();
    if (!table)
        return nullptr;
    // A small table, so that whole rows and columns are what a click on a header selects.
    table->setSize(QSize(3, 4));
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(m_window);
    // The text view may build the editor some events after the idea is added, so it is waited for
    // and not expected at once.
    if (!QTest::qWaitFor([&]() { return text->editorForIdea(m_idea->id()) != nullptr; }))
        return nullptr;
    IdeaBodyEditor *body = text->editorForIdea(m_idea->id())->bodyEditor();
    if (!body || !body->tableEditor())
        return nullptr;
    IdeaTableEditWidget *editor = body->tableEditor();
    // A widget gets the keyboard only in the active window, so the window is activated before the
    // grid is given the focus.
    QApplication::setActiveWindow(m_window);
    if (!QTest::qWaitForWindowActive(m_window))
        return nullptr;
    editor->tableView()->setFocus(Qt::MouseFocusReason);
    // The click leaves one single cell selected. Tests that select nothing further start from this
    // state, in which only the two properties commands are enabled.
    managerClickCell(editor->tableView(), 1, 1);
    return editor;
}

void tst_TableManager::commandsAreRegisteredAndPlaced()
{
    for (const QString &name : TableCommandNames)
        QVERIFY2(tableCommand(m_window, name), qPrintable(name));
    QCOMPARE(tableCommand(m_window, QStringLiteral("tablerowadd"))->text(), QStringLiteral("&Insert Row"));
    QCOMPARE(tableCommand(m_window, QStringLiteral("tableproperties"))->text(), QStringLiteral("&Properties..."));
    // The ribbon's Table group holds the commands under their keys.
    QVERIFY(tableCommand(m_window, QStringLiteral("tablestylesettings")));
    // This one is a tool button and no action, so tableCommand() would give null for it. It is
    // fetched by its full name instead.
    auto *button = qobject_cast<QToolButton *>(TextWindowFixture::command(m_window, QStringLiteral("tablemenutableman")));
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), tableCommand(m_window, QStringLiteral("tablerowadd")));
    QCOMPARE(button->menu()->actions().size(), 8);

    // A window with menus in place of the ribbon: no style settings, a "&Table" menu in Edit.
    m_fixture.reset();
    // The kind is taken back before it is registered again below, in the same order as cleanup()
    // and init() use.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Tables);
    m_fixture = std::make_unique<TextWindowFixture>();
    // The choice between ribbon and menus is made after the new fixture exists and before the
    // window opens, so that the window is built with menus.
    TestSupport::DocWindowFixture::setShowRibbon(false);
    TableManager::registerKind();
    m_window = TextWindowFixture::openActiveWindow();
    QVERIFY(!tableCommand(m_window, QStringLiteral("tablestylesettings")));
    QMenu *tableMenu = nullptr;
    // Menus are told apart by title, ampersand included. The pointer stays null when there is no
    // such menu.
    for (QMenu *menu : m_window->findChildren<QMenu *>()) {
        if (menu->title() == QLatin1String("&Table"))
            tableMenu = menu;
    }
    QVERIFY(tableMenu);
    // The order of the entries is checked too. It is the menu's own order and differs from that of
    // TableCommandNames.
    QCOMPARE(TestSupport::DocWindowFixture::menuTexts(tableMenu),
             (QStringList{"&Properties...", "&Format Cells...", "&Insert Row", "&Remove Row", "&Insert Column",
                          "&Remove Column", "&Move Row Up", "&Move Row Down", "&Move Column Left",
                          "&Move Column Right"}));
}

void tst_TableManager::noTableLeavesOnlyTheStyleSettings()
{
    QCOMPARE(enabledTableCommands(m_window), QStringList());
    // This command is not in TableCommandNames, so the empty list above says nothing about it and
    // it needs a check of its own.
    QVERIFY(tableCommand(m_window, QStringLiteral("tablestylesettings"))->isEnabled());
    // A text idea with the keyboard is no table either.
    IdeaNode *notes = IdeaEditorTest::addIdea(TextWindowFixture::documentOf(m_window), QStringLiteral("Notes"),
                                              Orvan::UIUtil::Vec2D(0, 0));
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(m_window);
    QTRY_VERIFY(text->editorForIdea(notes->id()));
    QVERIFY(TextViewTest::clickInto(text->editorForIdea(notes->id())->bodyTextEdit()));
    QCOMPARE(enabledTableCommands(m_window), QStringList());
}

void tst_TableManager::commandsFollowTheSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("enabled");
    // The last column names the command the ribbon's button should offer afterwards. It is the
    // first of the row or column commands that are enabled: with two rows selected, inserting is
    // off and the button falls to removing.
    QTest::addColumn<QString>("buttonEntry");
    QTest::newRow("one whole row") << "row" << QStringList{"tablerowadd", "tablerowremove", "tablerowmoveup",
                                                           "tablerowmovedown", "tablecellproperties",
                                                           "tableproperties"}
                                   << "tablerowadd";
    QTest::newRow("two whole rows") << "rows"
                                    << QStringList{"tablerowremove", "tablecellproperties", "tableproperties"}
                                    << "tablerowremove";
    QTest::newRow("one whole column") << "column" << QStringList{"tablecolumnadd", "tablecolumnremove",
                                                                 "tablecolumnmoveleft", "tablecolumnmoveright",
                                                                 "tablecellproperties", "tableproperties"}
                                      << "tablecolumnadd";
    // One cell offers nothing for the button, which keeps what it showed.
    QTest::newRow("one cell") << "cell" << QStringList{"tablecellproperties", "tableproperties"}
                              << "tablecolumnadd";
}

void tst_TableManager::commandsFollowTheSelection()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, enabled);
    QFETCH(QString, buttonEntry);
    IdeaTableEditWidget *editor = openTable();
    QVERIFY(editor);
    // The manager keeps the parent of the table editor as its current view, not the editor itself.
    // Waiting for it makes sure that the manager has noticed the table before anything is
    // selected.
    QTRY_COMPARE(tableManagerOf(m_window)->currentView(), editor->parentWidget());
    auto *view = editor->tableView();
    auto *button = qobject_cast<QToolButton *>(TextWindowFixture::command(m_window, QStringLiteral("tablemenutableman")));
    // A whole column first, so that the button shows something other than its first entry.
    view->verticalHeader()->show();
    view->horizontalHeader()->show();
    managerClickSection(view->horizontalHeader(), 1);
    QTRY_COMPARE(button->defaultAction(), tableCommand(m_window, QStringLiteral("tablecolumnadd")));

    // Row 1 lies between others in a table of four, so it has a neighbour to change places with on
    // either side.
    if (selection == QLatin1String("row")) {
        managerClickSection(view->verticalHeader(), 1);
    } else if (selection == QLatin1String("rows")) {
        managerClickSection(view->verticalHeader(), 1);
        // Shift extends the selection from row 1 to row 2, which makes two whole rows.
        managerClickSection(view->verticalHeader(), 2, Qt::ShiftModifier);
    } else if (selection == QLatin1String("column")) {
        // Column 2 is the last of three, and a different one from the column clicked above, so the
        // selection does change.
        managerClickSection(view->horizontalHeader(), 2);
    } else {
        managerClickCell(view, 2, 2);
    }
    // The commands may follow the selection after some events, so they are waited for. The button
    // is read once they have settled.
    QTRY_COMPARE(enabledTableCommands(m_window), enabled);
    QCOMPARE(button->defaultAction(), tableCommand(m_window, buttonEntry));
}

void tst_TableManager::commandActsOnTheFocusedTable()
{
    IdeaTableEditWidget *editor = openTable();
    QVERIFY(editor);
    auto *view = editor->tableView();
    view->verticalHeader()->show();
    // The text marks row 1, so the test can follow that row when others are inserted or moved
    // around it.
    m_idea->table()->setData(m_idea->table()->index(1, 0), QStringLiteral("pears"));
    managerClickSection(view->verticalHeader(), 1);
    QAction *add = tableCommand(m_window, QStringLiteral("tablerowadd"));
    // trigger() does nothing on a disabled action, so the test waits until the selection has
    // enabled it.
    QTRY_VERIFY(add->isEnabled());
    add->trigger();
    // Four rows and the new one make five.
    QCOMPARE(m_idea->table()->rowCount(), 5);
    // The new row stands where the selected one stood, which moved down.
    QCOMPARE(m_idea->table()->data(m_idea->table()->index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("pears"));

    // The marked row is now at index 2. It is selected again there, and moving it up brings
    // "pears" back to index 1.
    managerClickSection(view->verticalHeader(), 2);
    QAction *up = tableCommand(m_window, QStringLiteral("tablerowmoveup"));
    QTRY_VERIFY(up->isEnabled());
    up->trigger();
    QCOMPARE(m_idea->table()->data(m_idea->table()->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("pears"));
}

void tst_TableManager::anotherHoldersLockDisablesTheCommands()
{
    IdeaTableEditWidget *editor = openTable();
    QVERIFY(editor);
    editor->tableView()->verticalHeader()->show();
    managerClickSection(editor->tableView()->verticalHeader(), 1);
    const QStringList rowCommands{"tablerowadd",      "tablerowremove",      "tablerowmoveup",
                                  "tablerowmovedown", "tablecellproperties", "tableproperties"};
    QTRY_COMPARE(enabledTableCommands(m_window), rowCommands);

    // A second holder on the same document, under another name, stands in for someone else who is
    // at work in it.
    Orvan::DocLib::DocGuard other(m_window->container(), QStringLiteral("Someone else"));
    QVERIFY(other.lockDoc());
    QTRY_COMPARE(enabledTableCommands(m_window), QStringList());
    // The style settings stay enabled under the other holder's lock, just as they do when there is
    // no table.
    QVERIFY(tableCommand(m_window, QStringLiteral("tablestylesettings"))->isEnabled());
    QVERIFY(other.unlockDoc());
    // The row is still selected, so giving up the lock has to bring back the same six commands
    // without another click.
    QTRY_COMPARE(enabledTableCommands(m_window), rowCommands);

    // The manager's own lock leaves the commands as the table answers.
    TableManager *manager = tableManagerOf(m_window);
    QVERIFY(manager->lockDoc());
    // The update is asked for directly, so the comparison below shows what the manager decides
    // under its own lock and not a state left from before.
    manager->updateButtons();
    QCOMPARE(enabledTableCommands(m_window), rowCommands);
    QVERIFY(manager->unlockDoc());
}

void tst_TableManager::focusMovingOnLeavesTheFirstTableUnheard()
{
    IdeaTableEditWidget *first = openTable(QStringLiteral("First"));
    QVERIFY(first);
    // Kept here because the next openTable() points m_idea at the second table.
    IdeaNode *firstIdea = m_idea;
    IdeaTableEditWidget *second = openTable(QStringLiteral("Second"));
    QVERIFY(second);
    QTRY_COMPARE(tableManagerOf(m_window)->currentView(), second->parentWidget());
    // The second table has one cell selected, which gives only the two properties commands. This
    // is the state the rest of the test has to leave unchanged.
    QCOMPARE(enabledTableCommands(m_window), (QStringList{"tablecellproperties", "tableproperties"}));

    // A change of the first table's selection no longer reaches the commands.
    first->tableView()->selectRow(0);
    // A whole row selected in the table that has the keyboard would enable the row commands too.
    // The list stays at two, so the first table is no longer listened to.
    QCOMPARE(enabledTableCommands(m_window), (QStringList{"tablecellproperties", "tableproperties"}));
    // And its removal leaves the manager with the second.
    firstIdea->convertTo(Kinds::Text);
    // As a text idea the first no longer has a table, and the manager still has to point at the
    // second one's view.
    QCOMPARE(tableManagerOf(m_window)->currentView(), second->parentWidget());
}

TW_TEST_MAIN(tst_TableManager)
#include "tst_tablemanager.moc"
