// The table editor's context menu, opened with the right mouse button on the cells and on
// the headers: what it offers for each selection, and that its entries act.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <memory>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;

namespace EditMenus {

// An editor with something to undo, as a holder with a history answers.
class UndoableEdit : public TableEdit
{
public:
    // The editor gets no parent, so whoever creates it owns it; the undo test hands it to m_editor
    // for that reason.
    UndoableEdit()
        : TableEdit(nullptr, true)
    {
    }
    bool canUndo() const override { return true; }
    QString undoText() const override { return QStringLiteral("typing"); }
    // Only counts the call and leaves the table alone, so a test can tell that the menu entry
    // reached this override.
    void undo() override { ++undone; }
    int undone = 0;
};

// Target for the string-based SLOT(act()) connection. The slot is looked up by name in the
// meta-object, so the class needs Q_OBJECT and the moc include at the end of the file.
class Receiver : public QObject
{
    Q_OBJECT
public slots:
    void act() { ++acted; }

public:
    int acted = 0;
};

// Returns the middle of a header section in the coordinates of the header's viewport. For a
// section starting at 100 and 60 wide in a horizontal header, the middle is 130, paired with half
// the header's height.
QPoint sectionMiddle(QHeaderView *header, int section)
{
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    return header->orientation() == Qt::Vertical ? QPoint(header->width() / 2, middle)
                                                 : QPoint(middle, header->height() / 2);
}

// A right click as the window system reports it: the press, then the menu request.
QMenu *rightClick(TableEdit *editor, QWidget *target, const QPoint &at)
{
    // The click delivers only mouse events. The menu request is an event of its own, so it is
    // built and sent separately.
    QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    // sendEvent() returns after the handler has run, so the menu must already be open by then. A
    // handler that ran the menu with exec() would hold the test here until the menu closed.
    QApplication::sendEvent(target, &event);
    // The search goes through all descendants of the editor, so the menu has to be parented
    // somewhere below it to be found. Visibility then tells the open menu from others that exist
    // but are hidden.
    const QList<QMenu *> menus = editor->findChildren<QMenu *>();
    for (QMenu *menu : menus) {
        if (menu->isVisible())
            return menu;
    }
    // Null means that no menu opened; callers check this with QVERIFY before using the result.
    return nullptr;
}

QMenu *rightClickCell(TableEdit *editor, int row, int column)
{
    TableView *view = editor->tableView();
    // visualRect() answers in viewport coordinates, so the viewport and not the view itself must
    // receive the click.
    return rightClick(editor, view->viewport(), view->visualRect(view->model()->index(row, column)).center());
}

QMenu *rightClickHeader(TableEdit *editor, Qt::Orientation orientation, int section)
{
    QHeaderView *header = orientation == Qt::Vertical ? editor->tableView()->verticalHeader()
                                                      : editor->tableView()->horizontalHeader();
    return rightClick(editor, header->viewport(), sectionMiddle(header, section));
}

// Flattens a menu to a list that can be compared in one step. Separators become "-", and the
// ampersands of the mnemonics stay in the texts, so expectations must spell them out.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Clicks the entry where it is drawn instead of triggering the action, so the menu must be open.
// The text must match exactly, mnemonic ampersand included.
void clickEntry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            // Leave at once: the click has run the entry's action, and the search has nothing more
            // to do.
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only; the calling test carries on
    // with its next line.
    QFAIL(qPrintable(QStringLiteral("no entry ") + text));
}

void closeMenus(TableEdit *editor)
{
    for (QMenu *menu : editor->findChildren<QMenu *>())
        menu->close();
}

} // namespace EditMenus

// Each test works on a table and a shown editor built afresh by init(), so it may add rows or
// remove columns without affecting the next one.
class tst_TableEditMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cellMenuOffersWhatTheSelectionAllows_data();
    void cellMenuOffersWhatTheSelectionAllows();
    void emptySelectionStartsWithTableProperties();
    void undoGroupLeadsWithItsSeparator();
    void rowHeaderSelectsTheRowAndItsEntriesAct();
    void columnHeaderKeepsASelectionOfWholeColumns();
    void extraEntriesComeLastWhileTheirReceiverLives();

private:
    void showEditor(TableEdit *editor);

    // Declared before the editor, which is given a plain pointer to it, so that member destruction
    // also takes the editor first.
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEdit> m_editor;
};

void tst_TableEditMenus::init()
{
    // The size is columns by rows: 5 by 6 gives columns A to E and rows 1 to 6, so a whole row
    // reads A3:E3 and a whole column A1:A6.
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(5, 6));
    m_table->setData(m_table->index(0, 0), QStringLiteral("1"));
    // Indexes are zero-based with the row first, so (2, 3) is cell D3.
    m_table->setData(m_table->index(2, 3), QStringLiteral("7"));
    m_table->cell(2, 3)->setName(QStringLiteral("total"));
    m_editor = std::make_unique<TableEdit>(nullptr, true);
    showEditor(m_editor.get());
    // The clipboard outlives a single test. Cells left there by an earlier copy would put a Paste
    // entry into menus whose expected lists have none.
    QApplication::clipboard()->clear();
}

// Kept apart from init() so that a test can replace the editor and show its own on the same table.
// A failing QVERIFY in here returns to the caller, which goes on.
void tst_TableEditMenus::showEditor(TableEdit *editor)
{
    editor->setTable(m_table.get());
    editor->resize(640, 420);
    editor->show();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
}

void tst_TableEditMenus::cleanup()
{
    // Runs after failed tests too, so a menu that was opened but never clicked is closed while the
    // editor that owns it still exists.
    EditMenus::closeMenus(m_editor.get());
    // The editor goes before the table because it was given the table as a plain pointer.
    m_editor.reset();
    m_table.reset();
}

void tst_TableEditMenus::cellMenuOffersWhatTheSelectionAllows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    // The part shared by all three rows. Each expected list also ends in "-": the closing
    // separator stands there even when no extra entries follow it.
    const QStringList clipboard{"Cu&t", "&Copy", "&Delete", "-", "&Format Cells..."};
    // Row 1, column 1 is B2: the column gives the letter, and the row is counted from one in the
    // text.
    QTest::newRow("empty position") << 1 << 1
                                    << clipboard + QStringList{"Define &Name for cell B2", "-", "&Table Properties...",
                                                               "-"};
    QTest::newRow("unnamed cell") << 0 << 0
                                  << clipboard + QStringList{"Define &Name for cell A1", "-", "&Table Properties...",
                                                             "-"};
    // This is D3, which init() named; the entry then shows the name in place of the position.
    QTest::newRow("named cell") << 2 << 3
                                << clipboard + QStringList{"Edit cell &name (currently 'total')", "-",
                                                           "&Table Properties...", "-"};
}

void tst_TableEditMenus::cellMenuOffersWhatTheSelectionAllows()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    TableView *view = m_editor->tableView();
    // The left click makes the cell the selection first, so that the right click lands inside an
    // existing selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(m_table->index(row, column)).center());

    QMenu *menu = EditMenus::rightClickCell(m_editor.get(), row, column);

    QVERIFY(menu);
    QCOMPARE(EditMenus::entries(menu), expected);
}

void tst_TableEditMenus::emptySelectionStartsWithTableProperties()
{
    // Nothing selected yet, and the clipboard holds nothing a table takes.
    QApplication::clipboard()->setText(QStringLiteral("plain words"));
    // Built directly, without a click, because a right click on a cell could change the empty
    // selection. The test deletes the menu itself.
    QMenu *menu = m_editor->buildContextMenu(QPoint());
    // value(0) yields an empty string for an empty menu, so the comparison fails cleanly where an
    // index access would be out of range.
    QCOMPARE(EditMenus::entries(menu).value(0), QStringLiteral("&Table Properties..."));
    delete menu;

    // With cells on the clipboard, pasting leads.
    m_editor->setSelection(Orvan::TableLib::TableSelection(QStringLiteral("A1")));
    // Copying needs a selection, so A1 is selected just for this step and the selection is emptied
    // again before the menu is built.
    m_editor->editCopy();
    m_editor->setSelection(Orvan::TableLib::TableSelection());
    menu = m_editor->buildContextMenu(QPoint());
    QCOMPARE(EditMenus::entries(menu).mid(0, 3), (QStringList{"&Paste", "-", "&Table Properties..."}));
    delete menu;
}

void tst_TableEditMenus::undoGroupLeadsWithItsSeparator()
{
    auto *editor = new EditMenus::UndoableEdit;
    // Destroys the editor from init() and takes over the new one. The typed local pointer stays in
    // use to read the counter.
    m_editor.reset(editor);
    showEditor(editor);
    QMenu *menu = EditMenus::rightClickCell(editor, 0, 0);
    QVERIFY(menu);
    // The word from undoText() is worked into the entry's label; the usual cell entries follow
    // after the separator.
    QCOMPARE(EditMenus::entries(menu).mid(0, 3), (QStringList{"&Undo typing", "-", "Cu&t"}));

    EditMenus::clickEntry(menu, QStringLiteral("&Undo typing"));
    QCOMPARE(editor->undone, 1);
}

void tst_TableEditMenus::rowHeaderSelectsTheRowAndItsEntriesAct()
{
    // Section 2 is the third row. Nothing was selected before, so the right click itself must
    // select A3:E3.
    QMenu *menu = EditMenus::rightClickHeader(m_editor.get(), Qt::Vertical, 2);
    QVERIFY(menu);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("A3:E3"));
    const QStringList texts = EditMenus::entries(menu);
    const QStringList rowEntries{"Fit row to contents", "&Add Row", "&Remove Row", "&Move Row Up", "M&ove Row Down"};
    // Compares only the tail of the menu: the five row entries must come last, whatever precedes
    // them.
    QCOMPARE(texts.mid(texts.size() - rowEntries.size()), rowEntries);
    QVERIFY(!texts.contains(QStringLiteral("&Add Column")));

    EditMenus::clickEntry(menu, QStringLiteral("&Add Row"));
    QCOMPARE(m_table->rowCount(), 7);
    // The new row goes in above the selected one, so the named cell moves from row index 2 to 3.
    // The selection keeps its address and now covers the new row.
    QCOMPARE(m_table->cell(3, 3)->name(), QStringLiteral("total"));
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("A3:E3"));
}

void tst_TableEditMenus::columnHeaderKeepsASelectionOfWholeColumns()
{
    QHeaderView *header = m_editor->tableView()->horizontalHeader();
    // A click on section 1 and a shift click on section 3 select columns B to D over all six rows.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, EditMenus::sectionMiddle(header, 1));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, EditMenus::sectionMiddle(header, 3));
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("B1:D6"));

    // Section 2 is column C, inside the selection, so the right click must leave all three columns
    // selected.
    QMenu *menu = EditMenus::rightClickHeader(m_editor.get(), Qt::Horizontal, 2);
    QVERIFY(menu);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("B1:D6"));
    QVERIFY(EditMenus::entries(menu).contains(QStringLiteral("Fit columns to contents")));
    EditMenus::clickEntry(menu, QStringLiteral("&Remove Columns"));
    // Removing B, C and D from five columns leaves two.
    QCOMPARE(m_table->columnCount(), 2);

    // Outside the selection the click takes the one column.
    menu = EditMenus::rightClickHeader(m_editor.get(), Qt::Horizontal, 0);
    QVERIFY(menu);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("A1:A6"));
    // With one column selected the label is in the singular, unlike the entry clicked above.
    QVERIFY(EditMenus::entries(menu).contains(QStringLiteral("&Remove Column")));
}

void tst_TableEditMenus::extraEntriesComeLastWhileTheirReceiverLives()
{
    // Destroyed when this function returns, which is before cleanup() destroys the editor holding
    // the entry.
    EditMenus::Receiver kept;
    auto *gone = new EditMenus::Receiver;
    m_editor->addExtraContextMenuAction(QStringLiteral("Print Table"), &kept, SLOT(act()));
    m_editor->addExtraContextMenuAction(QStringLiteral("Gone"), gone, SLOT(act()));
    // Deleted after its entry was added but before the menu is built, so the entry has to be
    // dropped when the menu is put together.
    delete gone;

    QMenu *menu = EditMenus::rightClickCell(m_editor.get(), 0, 0);
    QVERIFY(menu);
    const QStringList texts = EditMenus::entries(menu);
    QCOMPARE(texts.mid(texts.size() - 2), (QStringList{"-", "Print Table"}));
    EditMenus::clickEntry(menu, QStringLiteral("Print Table"));
    QCOMPARE(kept.acted, 1);
}

TW_TEST_MAIN(tst_TableEditMenus)
#include "tst_tableeditmenus.moc"
