// The window's reference commands and the reference selection dialog in a real document
// window: enabled from the focused view, refused while another holder locks the document, and
// the dialog's pages, texts and the choice it hands back.

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LinkNode.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "editors/table/IdeaTableEditMainWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "framework/docs/DocGuard.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "tables/model/Table.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "framework/views/RefView.h"
#include "references/commands/ReferenceManager.h"
#include "references/dialogs/RefSelectionDialog.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibRefStruct.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextViewFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::RefMan::RefSelectionDialog;
using Orvan::RefMan::ReferenceManager;
using TextViewTest::TextWindowFixture;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Finds a command by its short name plus the "refman" ending: "addreference" is looked up as
// "addreferencerefman". The result is null when nothing is found or the object is not a QAction.
QAction *refCommand(DocWindow *window, const char *name)
{
    return qobject_cast<QAction *>(TextWindowFixture::command(window, QLatin1String(name) + QLatin1String("refman")));
}

// Returns the short names of the enabled commands in the fixed order of the loop, so tests can
// compare the whole list. A command that is not found is left out just like a disabled one, so an
// empty list alone does not prove that the commands exist.
QStringList enabledRefCommands(DocWindow *window)
{
    QStringList enabled;
    for (const char *name : {"addreference", "editbibref"}) {
        QAction *action = refCommand(window, name);
        if (action && action->isEnabled())
            enabled.append(QLatin1String(name));
    }
    return enabled;
}

// Creates the idea first, because the link is made from the ids of both ends, then links it from
// the parent. The tests use it to build the trees which the dialog walks.
IdeaNode *linkedChild(Orvan::Document::DocumentObj *doc, IdeaNode *parent, const QString &title, int kind)
{
    IdeaNode *child = IdeaEditorTest::addIdea(doc, title, Orvan::UIUtil::Vec2D(0, 0), kind);
    Orvan::Document::addLink(doc->documentNode(), 0, parent->id(), child->id(), Orvan::UIUtil::Vec2DList(),
                             parent->id());
    return child;
}

// Runs the event loop until a visible RefSelectionDialog is the active modal widget. The result is
// null after a timeout, so callers check it before use.
RefSelectionDialog *openSelectionDialog()
{
    RefSelectionDialog *dialog = nullptr;
    const bool shown = QTest::qWaitFor([&dialog]() {
        dialog = qobject_cast<RefSelectionDialog *>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible();
    });
    // The last poll may have found a dialog that was not yet visible, so the outcome of the wait
    // decides and not the pointer alone.
    return shown ? dialog : nullptr;
}

// A person's double click: a click, then the second press that makes it double.
void doubleClickAt(QAbstractItemView *view, const QPoint &at)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Collects one column from the whole tree, parents before their children, including items under
// collapsed parents.
QStringList treeTexts(const QTreeWidget *tree, int column = 0)
{
    QStringList texts;
    // The iterator takes only a non-const tree. The cast is for its sake, and nothing is changed
    // through it.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        texts.append((*it)->text(column));
    return texts;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// A view that takes every reference and records which of its operations the dialog's choice
// reached, as "kind id" (the id empty for "make a new one").
class RecordingRefView : public QObject, public Orvan::RefMan::RefView
{
public:
    // The view is built without a wrapped object, as the tests need only the overridden
    // operations.
    RecordingRefView()
        : RefView(nullptr)
    {
    }
    // The number at the start of each entry is a label that tells the operations apart. The
    // expected texts in dialogHandsBackTheChoice_data use the same labels, so both have to change
    // together.
    void refIdea(const QUuid &id) override { calls.append(QStringLiteral("1 ") + id.toString()); }
    void refBibRef(const QUuid &id) override { calls.append(QStringLiteral("16 ") + id.toString()); }
    void refImage(const QUuid &id) override { calls.append(QStringLiteral("128 ") + id.toString()); }
    void refTable(const QUuid &id) override { calls.append(QStringLiteral("32 ") + id.toString()); }
    QUuid newBibRef() override { return record(QStringLiteral("16 ")); }
    QUuid newImage() override { return record(QStringLiteral("128 ")); }
    QUuid newTable() override { return record(QStringLiteral("32 ")); }

    // Entries stand in the order of the calls. Tests compare the whole list, so a second or
    // unwanted call fails as well as a missing one.
    QStringList calls;

private:
    QUuid record(const QString &call)
    {
        // Nothing is created here, so the caller gets a null id back.
        calls.append(call);
        return QUuid();
    }
};

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so every one starts with a
// newly opened window and its own registration of the reference manager.
class tst_ReferenceCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsAreRegisteredAndPlaced();
    void commandsFollowTheFocusedView();
    void anotherHoldersLockDisablesTheCommands();
    void addReferenceInsertsTheChosenIdea();
    void newReferenceJoinsTheReferenceList();
    void tableWindowEditsItsReference();
    void dialogListsWhatCanBeReferred();
    void dialogHandsBackTheChoice_data();
    void dialogHandsBackTheChoice();
    void dialogWithoutNewButtons();

private:
    // Clicks into the body of a new text idea; its editor has the keyboard afterwards.
    QTextEdit *focusTextIdea(IdeaNode **idea = nullptr);

    // Owns the surroundings of the window. m_window is a plain pointer and is cleared before the
    // fixture is reset, so it does not outlast it.
    std::unique_ptr<TextWindowFixture> m_fixture;
    DocWindow *m_window = nullptr;
};

void tst_ReferenceCommands::init()
{
    m_fixture = std::make_unique<TextWindowFixture>();
    // The manager kind is registered before the window is opened, so that the new window gets a
    // reference manager. The last check below confirms that it did.
    ReferenceManager::registerKind();
    m_window = TextWindowFixture::openTextWindow();
    QVERIFY(m_window);
    QVERIFY(m_window->container()->referenceManager());
}

void tst_ReferenceCommands::cleanup()
{
    // A failed check returns from the test at once and can leave the selection dialog open. It is
    // closed here, before the window it belongs to goes away.
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
    m_window = nullptr;
    m_fixture.reset();
    // The registration lives in a static table and not in the fixture, so it has to be taken back
    // by hand before the next init registers the kind again.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::References);
}

// Adds a text idea named Essay, waits for its editor in the text view and clicks into the body.
// Returns null if the editor does not appear or the click does not succeed, so callers check the
// result before typing.
QTextEdit *tst_ReferenceCommands::focusTextIdea(IdeaNode **created)
{
    IdeaNode *idea = IdeaEditorTest::addIdea(TextWindowFixture::documentOf(m_window), QStringLiteral("Essay"),
                                             Orvan::UIUtil::Vec2D(0, 0));
    // Handed out before the waiting starts, so the caller has the idea even when null is returned.
    if (created)
        *created = idea;
    Orvan::TView::TextEditImpl *text = TextWindowFixture::textOf(m_window);
    // The editor is not expected right after the idea is added; the wait lets the event loop run
    // until the text view has one for this id.
    if (!QTest::qWaitFor([&]() { return text->editorForIdea(idea->id()) != nullptr; }))
        return nullptr;
    QTextEdit *body = text->editorForIdea(idea->id())->bodyTextEdit();
    return TextViewTest::clickInto(body) ? body : nullptr;
}

void tst_ReferenceCommands::commandsAreRegisteredAndPlaced()
{
    QAction *add = refCommand(m_window, "addreference");
    QAction *edit = refCommand(m_window, "editbibref");
    QVERIFY(add && edit);
    // The ampersand marks the shortcut letter and is part of the action's text, so the comparison
    // has to include it.
    QCOMPARE(add->text(), QStringLiteral("Add &Ref..."));
    QCOMPARE(edit->text(), QStringLiteral("Edit &Ref..."));
    QCOMPARE(add->toolTip(), QStringLiteral("Click to add a reference to another section of text, bibliographic "
                                            "reference, image or table."));
    // No editor has been clicked into yet, so neither command is enabled.
    QCOMPARE(enabledRefCommands(m_window), QStringList());

    // With menus in place of the ribbon the Edit menu offers Add Ref (not Edit Ref).
    m_fixture.reset();
    // The steps of cleanup and init are repeated by hand, because the ribbon setting has to be
    // changed between creating the fixture and opening the window. Until m_window is set again
    // below it still holds the old address and must not be used.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::References);
    m_fixture = std::make_unique<TextWindowFixture>();
    TestSupport::DocWindowFixture::setShowRibbon(false);
    ReferenceManager::registerKind();
    m_window = TextWindowFixture::openActiveWindow();
    bool inEditMenu = false;
    // The menu is recognised by holding Add Ref and not by its title. Each menu that has it must
    // be without Edit Ref, and at least one such menu must exist.
    for (QMenu *menu : m_window->findChildren<QMenu *>()) {
        const QStringList texts = TestSupport::DocWindowFixture::menuTexts(menu);
        if (texts.contains(QStringLiteral("Add &Ref..."))) {
            inEditMenu = true;
            QVERIFY(!texts.contains(QStringLiteral("Edit &Ref...")));
        }
    }
    QVERIFY(inEditMenu);
}

void tst_ReferenceCommands::commandsFollowTheFocusedView()
{
    QVERIFY(focusTextIdea());
    // A text idea takes a new reference but has no reference data of its own to edit, so only the
    // first command comes on. The check polls, as the update may follow the click through the
    // event loop.
    QTRY_COMPARE(enabledRefCommands(m_window), QStringList{"addreference"});

    // The map takes no references: with it focused both commands are off, and the command
    // opens nothing.
    Orvan::MMView::MindmapViewImpl *map = TestSupport::MapWindowFixture::mapOf(m_window);
    QVERIFY(map);
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Both sides of the comparison need the same type. The cast to QObject also adjusts the
    // address if that base is not the first one of the view class.
    QTRY_COMPARE(m_window->container()->referenceManager()->currentView(), static_cast<QObject *>(map));
    QCOMPARE(enabledRefCommands(m_window), QStringList());
    // Calls the manager directly, since triggering the disabled action would do nothing and prove
    // nothing about the manager.
    m_window->container()->referenceManager()->addReference();
    // That something does not happen cannot be polled for, so the dialog gets a short fixed time
    // in which it could appear.
    QTest::qWait(50);
    QVERIFY(!qobject_cast<RefSelectionDialog *>(QApplication::activeModalWidget()));
}

void tst_ReferenceCommands::anotherHoldersLockDisablesTheCommands()
{
    QTextEdit *body = focusTextIdea();
    QVERIFY(body);
    QTRY_COMPARE(enabledRefCommands(m_window), QStringList{"addreference"});

    // A guard on the same document container under another name plays the second holder. No real
    // second user or process is needed.
    Orvan::DocLib::DocGuard other(m_window->container(), QStringLiteral("Someone else"));
    QVERIFY(other.lockDoc());
    QTRY_COMPARE(enabledRefCommands(m_window), QStringList());
    QVERIFY(other.unlockDoc());
    // The editor still has the focus, so the command has to come back without another click.
    QTRY_COMPARE(enabledRefCommands(m_window), QStringList{"addreference"});

    // A lock or unlock announced under the manager's own name runs no update: a command
    // switched off by hand stays off until another holder's announcement.
    ReferenceManager *manager = m_window->container()->referenceManager();
    // The next calls pass this same text as the holder's name. If the manager were renamed, they
    // would count as announcements from someone else and the test would lose its point.
    QCOMPARE(manager->name(), QStringLiteral("Reference Manager"));
    // Switching the command off by hand makes an update visible: the focused view still accepts
    // references, so an update would switch it on again.
    refCommand(m_window, "addreference")->setEnabled(false);
    manager->docLocked(QStringLiteral("Reference Manager"));
    manager->docUnlocked(QStringLiteral("Reference Manager"));
    QCOMPARE(enabledRefCommands(m_window), QStringList());
    // The announcement is a direct call, and its effect is expected at once, so this check does
    // not poll.
    manager->docUnlocked(QStringLiteral("Someone else"));
    QCOMPARE(enabledRefCommands(m_window), QStringList{"addreference"});

    // A change of the clipboard asks the view again.
    refCommand(m_window, "addreference")->setEnabled(false);
    // The text differs from what the test put there before, so the clipboard really changes and
    // announces it.
    QApplication::clipboard()->setText(QStringLiteral("new clipboard text"));
    QTRY_COMPARE(enabledRefCommands(m_window), QStringList{"addreference"});
    // So does typing in the editor.
    refCommand(m_window, "addreference")->setEnabled(false);
    QTest::keyClicks(body, QStringLiteral("x"));
    QTRY_COMPARE(enabledRefCommands(m_window), QStringList{"addreference"});
}

void tst_ReferenceCommands::addReferenceInsertsTheChosenIdea()
{
    IdeaNode *essay = nullptr;
    QTextEdit *body = focusTextIdea(&essay);
    QVERIFY(body);
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    // An image idea linked below the essay gives the document a second kind of idea beside the
    // text idea that is chosen later.
    IdeaNode *figure = linkedChild(doc, essay, QStringLiteral("Figure"), Kinds::Image);
    Q_UNUSED(figure)
    QVERIFY(TextViewTest::clickInto(body));
    QTest::keyClicks(body, QStringLiteral("See "));
    QAction *add = refCommand(m_window, "addreference");
    // Triggering a disabled action does nothing, so the test first waits until the command is
    // enabled.
    QTRY_VERIFY(add->isEnabled());
    // The test goes on while the dialog is open, so the command has to return after showing it. A
    // dialog run with exec() would hold the test at this line.
    add->trigger();
    RefSelectionDialog *dialog = openSelectionDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->windowModality() == Qt::WindowModal);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Reference Selection"));
    // The edited idea's own text idea tree shows it with the heading it has.
    QVERIFY(treeTexts(dialog->textIdeasTree()).contains(QStringLiteral("Essay")));
    const QUuid essayId = essay->id();
    // The essay is expected as the first top-level item. The last check would fail for another
    // idea, as it looks for the essay's own id.
    QTreeWidgetItem *item = dialog->textIdeasTree()->topLevelItem(0);
    QVERIFY(item);
    // visualItemRect is given in viewport coordinates, which is what doubleClickAt expects.
    doubleClickAt(dialog->textIdeasTree(), dialog->textIdeasTree()->visualItemRect(item).center());
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    // The reference is recognised by the id stored in the essay's text, here a reference of the
    // essay to itself. Either way of writing the id is accepted, with or without braces.
    QTRY_VERIFY(essay->text().contains(essayId.toString(QUuid::WithoutBraces)) || essay->text().contains(essayId.toString()));
}

void tst_ReferenceCommands::newReferenceJoinsTheReferenceList()
{
    IdeaNode *essay = nullptr;
    QTextEdit *body = focusTextIdea(&essay);
    QVERIFY(body);
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    // The new reference is to be filed in this list, so it has to hang below the essay before the
    // dialog is used.
    IdeaNode *list = linkedChild(doc, essay, QStringLiteral("References"), Kinds::Bib);
    QVERIFY(TextViewTest::clickInto(body));
    QAction *add = refCommand(m_window, "addreference");
    QTRY_VERIFY(add->isEnabled());
    add->trigger();
    RefSelectionDialog *dialog = openSelectionDialog();
    QVERIFY(dialog);
    QTabBar *tabs = dialog->tabWidget()->tabBar();
    // The button for a new reference is on page 1, which has to be in front before it can be
    // clicked.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // Counted just before the click, so that adding the ideas and the link above is not part of
    // the difference.
    const int before = doc->undoStack()->count();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("newBibRefPB")), Qt::LeftButton);
    // The click must also close the dialog, and the results are looked at only after that.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // One step: the new reference, filed in the reference list and cited in the text.
    QCOMPARE(doc->undoStack()->count(), before + 1);
    IdeaNode *created = nullptr;
    // Searching below the list, and not in the whole document, shows that the reference was filed
    // there and not merely created.
    for (IdeaNode *child : list->subtreeIdeas(0, true)) {
        if (child->ideaType() == Kinds::BibRef)
            created = child;
    }
    QVERIFY(created);
    QCOMPARE(created->title(), QStringLiteral("[Reference Title]"));
    // The citation may reach the text later than the idea is created, so this check polls. The id
    // is compared without braces and without regard to case.
    QTRY_VERIFY(essay->text().contains(created->id().toString(QUuid::WithoutBraces), Qt::CaseInsensitive));
}

void tst_ReferenceCommands::tableWindowEditsItsReference()
{
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *prices = IdeaEditorTest::addIdea(doc, QStringLiteral("Prices"), Orvan::UIUtil::Vec2D(0, 0), Kinds::Table);
    // The cell clicked later is row 1, column 1, so the table needs at least two rows and two
    // columns.
    prices->table()->setSize(QSize(3, 3));
    // The map alone: a double click opens the table's own window.
    m_window->maximiseMindmapView();
    Orvan::MMView::MindmapViewImpl *map = TestSupport::MapWindowFixture::mapOf(m_window);
    // The position of the item is worked out below and would be out of date if the canvas were
    // still moving.
    QTRY_VERIFY(!map->canvas()->isAnimating());
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(prices);
    // Aims below the item's position by 45 percent of its height: for an item 100 high, 45 units
    // down. The result is mapped to the viewport, where the clicks are sent.
    const QPoint at = map->canvasView()->mapFromScene(item->pos() + QPointF(0, item->boundingRect().height() * 0.45));
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(item->floatingEditor() && item->floatingEditor()->isVisible());
    // The cast gives null if the floating editor is of another kind, and the check below stops the
    // test before it is used.
    auto *sub = dynamic_cast<Orvan::DocUI::IdeaTableEditSubWindowWidget *>(item->floatingEditor());
    QVERIFY(sub);
    Orvan::DocUI::IdeaTableEditMainWidget *tableWindow = sub->tableWindow();
    Orvan::TableEditUI::TableView *grid = tableWindow->tableEdit()->tableView();
    // The click into the grid should also move the keyboard focus, which needs the table's window
    // to be the active one.
    QApplication::setActiveWindow(sub);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    // The manager's current view has to be the table window itself and no longer the map, because
    // the commands act on that view.
    QTRY_COMPARE(m_window->container()->referenceManager()->currentView(), static_cast<QObject *>(tableWindow));
    // Asks only for Edit Ref and leaves open whether Add Ref is enabled too.
    QTRY_VERIFY(enabledRefCommands(m_window).contains(QStringLiteral("editbibref")));

    // Edit Ref shows the table's reference data below the grid.
    refCommand(m_window, "editbibref")->trigger();
    // The editor is looked up again at each poll, as it may be created only after the command has
    // run. Being there is not enough, so the next line also waits until it is visible.
    QTRY_VERIFY(tableWindow->findChild<Orvan::DocUI::IdeaBibRefEdit *>());
    QTRY_VERIFY(tableWindow->findChild<Orvan::DocUI::IdeaBibRefEdit *>()->isVisible());
}

void tst_ReferenceCommands::dialogListsWhatCanBeReferred()
{
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *chapter = IdeaEditorTest::addIdea(doc, QStringLiteral("Chapter"), Orvan::UIUtil::Vec2D(0, 0));
    IdeaNode *section = linkedChild(doc, chapter, QStringLiteral("Section"), Kinds::Text);
    IdeaNode *link = linkedChild(doc, chapter, QStringLiteral("Web"), Kinds::Hyperlink);
    // This text idea would qualify by its own kind, but it hangs below a hyperlink idea. The
    // checks below expect the link and what is under it to be left out.
    linkedChild(doc, link, QStringLiteral("Below the link"), Kinds::Text);
    IdeaNode *bibliography = linkedChild(doc, chapter, QStringLiteral("References"), Kinds::Bib);
    IdeaNode *reference = IdeaEditorTest::addIdea(doc, QStringLiteral("Smith01"), Orvan::UIUtil::Vec2D(400, 0),
                                                  Kinds::BibRef);
    Orvan::BibRefLib::BibRefStruct record;
    record.setRefType(1);
    // The author has 31 characters and the title below has 30, one on each side of the limit at
    // which the dialog shortens a text.
    record.setFieldFromText(Orvan::BibRefLib::BibFieldIds::Author, QString(31, QLatin1Char('a')), true);
    record.setFieldFromText(Orvan::BibRefLib::BibFieldIds::Title, QString(30, QLatin1Char('t')), true);
    record.setFieldFromText(Orvan::BibRefLib::BibFieldIds::Year, QStringLiteral("2001"), true);
    reference->setBibRef(record);
    IdeaNode *picture = IdeaEditorTest::addIdea(doc, QStringLiteral("Picture"), Orvan::UIUtil::Vec2D(0, 400),
                                                Kinds::Image);
    IdeaEditorTest::addIdea(doc, QStringLiteral("Prices"), Orvan::UIUtil::Vec2D(400, 400), Kinds::Table);
    Q_UNUSED(bibliography)

    RecordingRefView view;
    // The picture is the referring idea here, which decides what the image and table lists may
    // hold.
    RefSelectionDialog dialog(&view, m_window, picture, 0, true, true, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Pictures of the window beside the test, to look at.
    const QDir folder(QCoreApplication::applicationDirPath());
    // The folder of the test program must be writable, since a picture that cannot be saved fails
    // the test.
    QVERIFY(dialog.grab().save(folder.filePath(QStringLiteral("ref-selection-ideas.png"))));
    dialog.tabWidget()->setCurrentIndex(1);
    QVERIFY(dialog.grab().save(folder.filePath(QStringLiteral("ref-selection-references.png"))));
    const QStringList ideas = treeTexts(dialog.textIdeasTree());
    QVERIFY(ideas.contains(QStringLiteral("Chapter")));
    // The expected heading number is formatted by the section's own style, so the test does not
    // depend on how headings are numbered by default.
    QVERIFY(ideas.contains(section->headingIdStyle().format(section->headingId(0), false, true)
                           + QStringLiteral(" Section")));
    // Joining the texts turns this into a search for a part of any item, so the idea would be
    // found even with a heading number in front of its title.
    QVERIFY(!ideas.join(QLatin1Char('|')).contains(QStringLiteral("Below the link")));
    QVERIFY(!ideas.join(QLatin1Char('|')).contains(QStringLiteral("Web")));

    // Bibliographies stand at the top of the reference tree whether central or not.
    QTreeWidget *refs = dialog.bibRefsTree();
    // The columns checked below are the idea's title, then author, year and title from the
    // reference record.
    QCOMPARE(refs->columnCount(), 4);
    QStringList top;
    for (int i = 0; i < refs->topLevelItemCount(); ++i)
        top.append(refs->topLevelItem(i)->text(0));
    // This list is linked below the chapter and yet has to be a top-level item.
    QVERIFY(top.contains(QStringLiteral("References")));
    QVERIFY(top.contains(QStringLiteral("Smith01")));
    const int row = top.indexOf(QStringLiteral("Smith01"));
    // Of the 31 characters 30 are kept and three dots added. The title in column 3 has exactly 30
    // and stays whole.
    QCOMPARE(refs->topLevelItem(row)->text(1), QString(30, QLatin1Char('a')) + QStringLiteral("..."));
    QCOMPARE(refs->topLevelItem(row)->text(2), QStringLiteral("2001"));
    QCOMPARE(refs->topLevelItem(row)->text(3), QString(30, QLatin1Char('t')));

    // The image and table lists hold the siblings of the referring idea, never itself.
    QCOMPARE(listTexts(dialog.imageList()), QStringList());
    QCOMPARE(listTexts(dialog.tableList()), QStringList{"Prices"});
    // The lists are read without showing this dialog, so they have to be filled by the time the
    // constructor returns.
    RefSelectionDialog fromChapter(&view, m_window, chapter, 0, true, true, true);
    QCOMPARE(listTexts(fromChapter.imageList()), QStringList{"Picture"});
}

void tst_ReferenceCommands::dialogHandsBackTheChoice_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");
    // A double click on an existing idea is expected to reach refIdea, labelled "1 ", whatever the
    // kind. The words image, table and reference stand for ids that exist only once the test runs.
    QTest::newRow("double-clicked image") << 2 << "double" << "1 image";
    QTest::newRow("double-clicked table") << 3 << "double" << "1 table";
    QTest::newRow("double-clicked reference") << 1 << "double" << "1 reference";
    // A "new" row expects the label of the matching creating operation with nothing after the
    // blank, as no id is passed.
    QTest::newRow("new image") << 2 << "new" << "128 ";
    QTest::newRow("new table") << 3 << "new" << "32 ";
    QTest::newRow("new reference") << 1 << "new" << "16 ";
    // An empty text means that the view must not be called at all.
    QTest::newRow("closed with Escape") << 2 << "escape" << "";
}

void tst_ReferenceCommands::dialogHandsBackTheChoice()
{
    QFETCH(int, page);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *essay = IdeaEditorTest::addIdea(doc, QStringLiteral("Essay"), Orvan::UIUtil::Vec2D(0, 0));
    IdeaNode *image = IdeaEditorTest::addIdea(doc, QStringLiteral("Photo"), Orvan::UIUtil::Vec2D(0, 300), Kinds::Image);
    IdeaNode *table = IdeaEditorTest::addIdea(doc, QStringLiteral("Prices"), Orvan::UIUtil::Vec2D(300, 300), Kinds::Table);
    IdeaNode *reference = IdeaEditorTest::addIdea(doc, QStringLiteral("Smith01"), Orvan::UIUtil::Vec2D(300, 0),
                                                  Kinds::BibRef);
    const QMap<QString, QUuid> ids{{"image", image->id()}, {"table", table->id()}, {"reference", reference->id()}};
    // Puts the real ids in place of the words, so "1 image" becomes "1 " and the id of Photo. An
    // id holds only hexadecimal digits, hyphens and braces, so a later word cannot match inside
    // one already put in. The "new" rows hold none of the words and stay as they are.
    for (auto it = ids.begin(); it != ids.end(); ++it)
        expected.replace(it.key(), it.value().toString());

    RecordingRefView view;
    auto *dialog = new RefSelectionDialog(&view, m_window, essay, 0, true, true, true);
    // The dialog deletes itself on closing, so it has to be on the heap, and the raw pointer must
    // not be used after the choice. The guarded pointer turns null at that moment and shows the
    // end of the dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<RefSelectionDialog> guard(dialog);
    // open() returns at once, so the test can work the dialog; exec() would block here.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTabBar *tabs = dialog->tabWidget()->findChild<QTabBar *>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    QCOMPARE(dialog->tabWidget()->currentIndex(), page);

    if (action == QLatin1String("double")) {
        if (page == 1) {
            QTreeWidget *tree = dialog->bibRefsTree();
            QTreeWidgetItem *item = nullptr;
            // The item is looked up by its text, so the test does not rely on its place in the
            // tree.
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                if (tree->topLevelItem(i)->text(0) == QLatin1String("Smith01"))
                    item = tree->topLevelItem(i);
            }
            QVERIFY(item);
            doubleClickAt(tree, tree->visualItemRect(item).center());
        } else {
            QListWidget *list = page == 2 ? dialog->imageList() : dialog->tableList();
            // Exactly one entry makes sure that item 0 is the idea whose id is expected.
            QCOMPARE(list->count(), 1);
            doubleClickAt(list, list->visualItemRect(list->item(0)).center());
        }
    } else if (action == QLatin1String("new")) {
        // Indexed by page. Page 0, with the text ideas, has no such button in this test, so an
        // empty name keeps the other places in step with the page numbers.
        const char *names[] = {"", "newBibRefPB", "newImagePB", "newTablePB"};
        auto *button = dialog->findChild<QPushButton *>(QLatin1String(names[page]));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QTest::keyClick(dialog, Qt::Key_Escape);
    }
    // Waits for the deletion and not just for the dialog to be hidden, so the recorded calls are
    // final when they are compared.
    QTRY_VERIFY(!guard);
    QCOMPARE(view.calls, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void tst_ReferenceCommands::dialogWithoutNewButtons()
{
    Orvan::Document::DocumentObj *doc = TextWindowFixture::documentOf(m_window);
    IdeaNode *essay = IdeaEditorTest::addIdea(doc, QStringLiteral("Essay"), Orvan::UIUtil::Vec2D(0, 0));
    RecordingRefView view;
    RefSelectionDialog dialog(&view, m_window, essay, 0, false, false, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // isHidden() is true only for a widget hidden itself. Asking for isVisible() would prove
    // nothing, since buttons on pages that are not in front are invisible anyway.
    for (const char *name : {"newBibRefPB", "newImagePB", "newTablePB"})
        QVERIFY(dialog.findChild<QPushButton *>(QLatin1String(name))->isHidden());
    // Without the buttons, each message speaks only of inserting an existing item by double click.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("bibRefMessageL"))->text(),
             QStringLiteral("Double-click to insert bibliographic reference."));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("imageMessageL"))->text(),
             QStringLiteral("Double-click to insert reference to the selected image."));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("tableMessageL"))->text(),
             QStringLiteral("Double-click to insert reference to the selected table."));
}

TW_TEST_MAIN(tst_ReferenceCommands)
#include "tst_referencecommands.moc"
