// What the map shows of the selection, the marks on items and the rules that grow the
// selection, through the map frame's commands.

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// Drives the map frame's commands against a small tree and reads the outcome back from the ideas,
// the links, the undo stack and the selection signal. init() runs before each test function and
// each data row, so every run starts with a new framed map and an empty pair of name lookups,
// which idea() and buildTree() then fill. Setup is done directly on the nodes and is expected to
// leave the undo stack at index 0. An index of 1 after a command therefore means that the whole
// change went in as one undo step.
class tst_VisibilityCommands : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init();
    void cleanup();

    void collapsingAndHidingSubtrees_data();
    void collapsingAndHidingSubtrees();
    void showAllIdeasNeedsNoSelection();
    void textViewHidesTheWholeSubtreeAndRenumbers();
    void titleInTextViewFollowsTheSelectedIdeas();
    void untitledLinksAreNotStyleLinks();
    void freeStandingStyleIdeasLeaveTheText();
    void lockingEndsTheTitleEditFirst();
    void textFillsOnlyEmptyIdeas();
    void requiredWordCountShowsTheCounts();
    void selectionRules_data();
    void selectionRules();
    void sameColourNeedsExactlyOneIdea();

private:
    // The title doubles as the lookup key, so titles within one test must differ: a second insert
    // under the same title would replace the first entry and hide that idea from named() and
    // selectedTitles().
    IdeaNode *idea(const QString &title, double x, double y = 0)
    {
        IdeaNode *node = m_map->idea(title, Vec2D(x, y));
        m_ideas.insert(title, node);
        return node;
    }
    // root → a → {a1, a2}, root → b → b1, and "lone" apart; a1 and b1 are red.
    void buildTree()
    {
        IdeaNode *root = idea(QStringLiteral("root"), 0);
        IdeaNode *a = idea(QStringLiteral("a"), 200, -100);
        IdeaNode *b = idea(QStringLiteral("b"), 200, 100);
        // Link keys have the form "from-to"; the expected link lists in selectionRules_data() use
        // the same spelling.
        m_links.insert(QStringLiteral("root-a"), m_map->link(root, a));
        m_links.insert(QStringLiteral("root-b"), m_map->link(root, b));
        m_links.insert(QStringLiteral("a-a1"), m_map->link(a, idea(QStringLiteral("a1"), 400, -150)));
        m_links.insert(QStringLiteral("a-a2"), m_map->link(a, idea(QStringLiteral("a2"), 400, -50)));
        m_links.insert(QStringLiteral("b-b1"), m_map->link(b, idea(QStringLiteral("b1"), 400, 100)));
        idea(QStringLiteral("lone"), -400);
        m_ideas.value(QStringLiteral("a1"))->setFillColor(Qt::red);
        m_ideas.value(QStringLiteral("b1"))->setFillColor(Qt::red);
    }
    // An unknown title gives a null pointer, so only titles already registered through idea() may
    // be asked for.
    IdeaNode *named(const QString &title) const { return m_ideas.value(title); }
    // QMap iterates in key order, not in order of creation or selection, so the names come out
    // sorted. Expected lists must be sorted too: after "b1" comes "image", then "lone", "picture"
    // and "root".
    template <typename Item>
    static QStringList selectedNames(const QMap<QString, Item *> &items)
    {
        QStringList names;
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            if (it.value()->isSelected())
                names.append(it.key());
        }
        return names;
    }
    QStringList selectedTitles() const { return selectedNames(m_ideas); }
    QStringList selectedLinkNames() const { return selectedNames(m_links); }

    // Lookups only, which never delete the nodes. They are meant to be used between init() and
    // cleanup(), while the framed map exists.
    QMap<QString, IdeaNode *> m_ideas;
    QMap<QString, LinkNode *> m_links;
};

void tst_VisibilityCommands::init()
{
    newFramedMap();
    // One test object serves all the test functions, so without clearing, selectedNames() would
    // still walk the nodes of the previous test's map.
    m_ideas.clear();
    m_links.clear();
}

void tst_VisibilityCommands::cleanup()
{
    // A failed QVERIFY returns from the test at once and can leave a message box open; removing it
    // here keeps it from being found by a later test. topLevelWidgets() returns a list of its own,
    // so deleting while looping does not disturb the iteration.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget))
            delete widget;
    }
    dropFramedMap();
}

// Both rows run the same checks: folding by expansion and by visibility must each show up in
// isCollapsed(), and differ only in the command called and the undo texts.
void tst_VisibilityCommands::collapsingAndHidingSubtrees_data()
{
    QTest::addColumn<bool>("byVisibility");
    QTest::addColumn<QString>("hideStep");
    QTest::addColumn<QString>("showStep");
    QTest::newRow("collapse and expand") << false << QStringLiteral("Collapse ideas") << QStringLiteral("Expand ideas");
    QTest::newRow("hide and show") << true << QStringLiteral("Hide ideas") << QStringLiteral("Show ideas");
}

void tst_VisibilityCommands::collapsingAndHidingSubtrees()
{
    QFETCH(bool, byVisibility);
    QFETCH(QString, hideStep);
    QFETCH(QString, showStep);
    buildTree();
    MindmapViewImpl *map = frame();
    QSignalSpy announced(map, &MindmapViewImpl::selectionChanged);
    select({named(QStringLiteral("a"))});
    announced.clear();
    // True opens and false closes for both commands, so the steps below read the same in either
    // row.
    const auto fold = [map, byVisibility](bool open) {
        if (byVisibility)
            map->setSubtreeIdeasVisibility(open);
        else
            map->setSubtreeIdeasExpanded(open);
    };

    fold(false);
    QVERIFY(named(QStringLiteral("a1"))->isCollapsed(0));
    QVERIFY(named(QStringLiteral("a2"))->isCollapsed(0));
    // Only the descendants fold. The selected idea itself stays in view, and the neighbouring
    // branch is untouched.
    QVERIFY(!named(QStringLiteral("a"))->isCollapsed(0));
    QVERIFY(!named(QStringLiteral("b1"))->isCollapsed(0));
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), hideStep);
    fold(true);
    QVERIFY(!named(QStringLiteral("a1"))->isCollapsed(0));
    QCOMPARE(stack()->undoText(), showStep);
    // Undoing the second step brings back the state after the first, in which a2 was folded; the
    // index goes from 2 back to 1.
    stack()->undo();
    QVERIFY(named(QStringLiteral("a2"))->isCollapsed(0));

    // Without a selection there is nothing to fold.
    docNode()->clearSelection();
    // The index is 1 here, after two steps and one undo. A step pushed by mistake would make it 2,
    // even though it would also discard the step waiting to be redone.
    const int steps = stack()->index();
    fold(false);
    QCOMPARE(stack()->index(), steps);
}

void tst_VisibilityCommands::showAllIdeasNeedsNoSelection()
{
    buildTree();
    // Folding on the nodes themselves bypasses the undo stack, so the command below is the first
    // step and undoing it must return to this folded state.
    named(QStringLiteral("a"))->collapseSubtree(0, true);
    named(QStringLiteral("b"))->collapseSubtree(0, true);
    MindmapViewImpl *map = frame();
    QVERIFY(!map->hasSelection());

    map->showAllIdeas();

    for (IdeaNode *node : qAsConst(m_ideas))
        QVERIFY2(!node->isCollapsed(0), qPrintable(node->title()));
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Show ideas"));
    stack()->undo();
    QVERIFY(named(QStringLiteral("b1"))->isCollapsed(0));
}

void tst_VisibilityCommands::textViewHidesTheWholeSubtreeAndRenumbers()
{
    buildTree();
    IdeaNode *b = named(QStringLiteral("b"));
    MindmapViewImpl *map = frame();
    // Has to be read before the command runs, since hiding the branch of a changes the number of
    // b.
    const QString numberBefore = b->headingId(0).toString();
    select({named(QStringLiteral("a"))});

    map->setSelectedItemsShowInTextView(false);

    // Unlike folding, this command includes the selected idea along with its descendants.
    for (const QString &title : {QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("a2")})
        QVERIFY2(!named(title)->showInTextView(0), qPrintable(title));
    QVERIFY(b->showInTextView(0));
    QVERIFY(named(QStringLiteral("root"))->showInTextView(0));
    // The branch after the hidden one moves up in the numbering.
    QVERIFY(b->storedHeadingId(0).toString() != numberBefore);
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Hide items in text view"));
    stack()->undo();
    QVERIFY(named(QStringLiteral("a2"))->showInTextView(0));
    QVERIFY(named(QStringLiteral("a"))->showInTextView(0));
}

void tst_VisibilityCommands::titleInTextViewFollowsTheSelectedIdeas()
{
    buildTree();
    MindmapViewImpl *map = frame();
    // The link makes this a mixed selection, which the command must cope with while still reaching
    // the idea.
    select({named(QStringLiteral("a")), m_links.value(QStringLiteral("root-b"))});

    map->setSelectedItemsShowTitleInTextView(false);

    QVERIFY(!named(QStringLiteral("a"))->showTitleInTextView(0));
    // The title setting stops at the selected idea and does not pass down to its children, in
    // contrast to hiding the items themselves.
    QVERIFY(named(QStringLiteral("a1"))->showTitleInTextView(0));
    QCOMPARE(stack()->undoText(), QStringLiteral("Hide items title in text view"));
    map->showSelectedItemsTitleInTextView();
    QVERIFY(named(QStringLiteral("a"))->showTitleInTextView(0));
}

void tst_VisibilityCommands::untitledLinksAreNotStyleLinks()
{
    buildTree();
    LinkNode *first = m_links.value(QStringLiteral("root-a"));
    LinkNode *second = m_links.value(QStringLiteral("root-b"));
    LinkNode *untitled = m_links.value(QStringLiteral("a-a1"));
    // Two of the three links get a title; the third stays without one and accounts for the "1
    // links" in the warning text.
    first->setTitle(QStringLiteral("leads to"));
    second->setTitle(QStringLiteral("needs"));
    MindmapViewImpl *map = frame();
    select({first, second, untitled});

    map->setIsStyleLinks();

    QVERIFY(first->isStyle());
    QVERIFY(second->isStyle());
    QVERIFY(!untitled->isStyle());
    // Both titled links are marked in a single step, and the refused one does not hold them back.
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("define as style"));
    QMessageBox *warning = nullptr;
    // QTRY_VERIFY keeps processing events until the box turns up or the wait runs out. The active
    // modal widget is tried first; if that is no message box, the lambda searches the visible
    // top-level widgets and stores its find in the same pointer, which the checks below use.
    QTRY_VERIFY((warning = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                || [&warning]() {
                       for (QWidget *widget : QApplication::topLevelWidgets()) {
                           if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                               warning = box;
                       }
                       return warning != nullptr;
                   }());
    QCOMPARE(warning->windowTitle(), QStringLiteral("Failed to define link style"));
    QCOMPARE(warning->text(), QStringLiteral("Failed to define link style for 1 links.<br>Style links must have a title."));

    // Undefining takes every selected link, titled or not, and warns of nothing.
    delete warning;
    // Set directly on the node because the command refuses untitled links; otherwise the undefine
    // step would have nothing to clear on this one.
    untitled->setIsStyle(true);
    map->unsetIsStyleLinks();
    QVERIFY(!first->isStyle());
    QVERIFY(!untitled->isStyle());
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(widget) || !widget->isVisible());
}

void tst_VisibilityCommands::freeStandingStyleIdeasLeaveTheText()
{
    buildTree();
    IdeaNode *lone = named(QStringLiteral("lone"));
    IdeaNode *linked = named(QStringLiteral("a"));
    MindmapViewImpl *map = frame();
    select({lone, linked});

    map->setIsStyleIdeas();

    QVERIFY(lone->isStyle());
    QVERIFY(linked->isStyle());
    // The idea with no link leaves both the table of contents and the text, while the linked one
    // becomes a style and keeps its place in both.
    QVERIFY(!lone->showInTOC());
    QVERIFY(!lone->showInTextView(0));
    QVERIFY(linked->showInTOC());
    QVERIFY(linked->showInTextView(0));
    // The style marks on two ideas and the changes to contents and text for the unlinked one share
    // one undo step.
    QCOMPARE(stack()->index(), 1);
    map->unsetIsStyleIdeas();
    QVERIFY(lone->showInTOC());
    QVERIFY(lone->showInTextView(0));
    QCOMPARE(stack()->undoText(), QStringLiteral("undefine as style"));
}

void tst_VisibilityCommands::lockingEndsTheTitleEditFirst()
{
    buildTree();
    IdeaNode *a = named(QStringLiteral("a"));
    MindmapViewImpl *map = frame();
    QVERIFY(showFrame());
    select({a});
    map->selectedItemsTitleEditAction();
    // The wait lets events run until the title editor is open; hasOwnUndo() tells that the frame
    // has an undo of its own, apart from the document's stack.
    QTRY_VERIFY(map->hasOwnUndo());

    map->lockItems();

    // The edit must be over once lockItems() returns, hence a plain check with no waiting.
    QVERIFY(!map->hasOwnUndo());
    QVERIFY(a->isLocked());
    QCOMPARE(stack()->undoText(), QStringLiteral("lock items"));
    map->unlockItems();
    QVERIFY(!a->isLocked());
    QCOMPARE(stack()->undoText(), QStringLiteral("unlock items"));
    map->taskDoneItems();
    QVERIFY(a->taskDone());
    QCOMPARE(stack()->undoText(), QStringLiteral("set task done"));

    // A read-only map keeps its marks.
    map->setReadOnly(true);
    map->lockItems();
    // The idea was unlocked above, so a lock that got through in spite of the read-only state
    // would show here.
    QVERIFY(!a->isLocked());
}

void tst_VisibilityCommands::textFillsOnlyEmptyIdeas()
{
    IdeaNode *empty = idea(QStringLiteral("empty"), 0);
    IdeaNode *written = idea(QStringLiteral("written"), 300);
    written->setText(QStringLiteral("<p>Kept</p>"));
    // Read back after setting, so that the later comparison is with the text as the idea returns
    // it and not with the literal passed in.
    const QString kept = written->text();
    MindmapViewImpl *map = frame();
    select({empty, written});

    map->setText(QStringLiteral("<p>Filled</p>"));

    QVERIFY(empty->plainText().contains(QStringLiteral("Filled")));
    QCOMPARE(written->text(), kept);
    // One step, although two ideas were selected and only one was filled.
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("set idea text"));
}

void tst_VisibilityCommands::requiredWordCountShowsTheCounts()
{
    buildTree();
    IdeaNode *a = named(QStringLiteral("a"));
    a->setRequiredWordCount(0, 250);
    Orvan::Document::IdeaMapStyle *style = m_map->doc()->documentSettings()->ideaMapStyle();
    // Switched off first, so that a later true can only come from the command.
    style->setShowWordCount(false);
    MindmapViewImpl *map = frame();

    // Two selected items are one too many.
    select({a, named(QStringLiteral("b"))});
    // With two ideas selected the call must do nothing at all: the count stays at 250 instead of
    // 100, and the display stays off.
    map->setSelectedIdeaRequiredWordCount(100);
    QCOMPARE(a->requiredWordCount(0), 250);
    QVERIFY(!style->showWordCount());

    // The same count again still turns the display on.
    select({a});
    map->setSelectedIdeaRequiredWordCount(250);
    QCOMPARE(a->requiredWordCount(0), 250);
    QVERIFY(style->showWordCount());
    map->setSelectedIdeaRequiredWordCount(400);
    QCOMPARE(a->requiredWordCount(0), 400);
}

// Each row names a command, the titles selected beforehand, and the complete selection expected
// afterwards. Starting ideas that stay selected must therefore be listed as well.
void tst_VisibilityCommands::selectionRules_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("ideas");
    QTest::addColumn<QStringList>("links");
    // The ideas joined by links, which leaves out "lone" and the two image ideas that
    // selectionRules() adds.
    const QStringList tree{QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b"),
                           QStringLiteral("b1"), QStringLiteral("root")};
    QTest::newRow("subtree ideas") << QStringLiteral("selectSubtreeIdeas") << QStringList{QStringLiteral("a")}
                                   << QStringList{QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("a2")}
                                   << QStringList();
    // Starting from a, the link root-a leads up and is not part of the subtree, so only a-a1 and
    // a-a2 are selected.
    QTest::newRow("subtree links leave the up link")
        << QStringLiteral("selectSubtreeLinks") << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("a")}
        << QStringList{QStringLiteral("a-a1"), QStringLiteral("a-a2")};
    QTest::newRow("subtree links of a central idea")
        << QStringLiteral("selectSubtreeLinks") << QStringList{QStringLiteral("root")}
        << QStringList{QStringLiteral("root")}
        << QStringList{QStringLiteral("a-a1"), QStringLiteral("a-a2"), QStringLiteral("b-b1"), QStringLiteral("root-a"),
                       QStringLiteral("root-b")};
    // Level is counted across branches: a1, a2 and b1 all lie two links from root, so b1 joins
    // though it hangs under b.
    QTest::newRow("same level") << QStringLiteral("selectSameLevelIdeas") << QStringList{QStringLiteral("a1")}
                                << QStringList{QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1")}
                                << QStringList();
    QTest::newRow("connected") << QStringLiteral("selectConnectedIdeas") << QStringList{QStringLiteral("a2")} << tree
                               << QStringList();
    QTest::newRow("same type") << QStringLiteral("selectSameTypeIdeas") << QStringList{QStringLiteral("image")}
                               << QStringList{QStringLiteral("image"), QStringLiteral("picture")} << QStringList();
    // Only b and a2 are given status 2 in selectionRules(), and they sit in different branches.
    QTest::newRow("same status") << QStringLiteral("selectSameStatusIdeas") << QStringList{QStringLiteral("b")}
                                 << QStringList{QStringLiteral("a2"), QStringLiteral("b")} << QStringList();
    QTest::newRow("all ideas") << QStringLiteral("selectAllIdeas") << QStringList()
                               << QStringList(tree) + QStringList{QStringLiteral("image"), QStringLiteral("lone"), QStringLiteral("picture")}
                               << QStringList();
}

void tst_VisibilityCommands::selectionRules()
{
    QFETCH(QString, command);
    QFETCH(QStringList, from);
    QFETCH(QStringList, ideas);
    QFETCH(QStringList, links);
    buildTree();
    idea(QStringLiteral("image"), 0, 400)->convertTo(Kinds::Image);
    idea(QStringLiteral("picture"), 300, 400)->convertTo(Kinds::Image);
    named(QStringLiteral("b"))->setStatus(2);
    named(QStringLiteral("a2"))->setStatus(2);
    // Brings the expected titles into the key order of selectedTitles(); the "all ideas" row
    // appends its extra titles after "root". The links are not sorted here, so rows must list them
    // in order.
    ideas.sort();
    MindmapViewImpl *map = frame();
    docNode()->clearSelection();
    for (const QString &title : from)
        named(title)->setSelected(true);
    // Created after the starting selection is made, so that only signals from the command are
    // counted.
    QSignalSpy announced(map, &MindmapViewImpl::selectionChanged);

    // The command is looked up by name in the meta-object. A misspelt name, or a method that is
    // neither a slot nor invokable, makes the call return false and fails the row.
    QVERIFY(QMetaObject::invokeMethod(map, command.toLatin1().constData()));

    QCOMPARE(selectedTitles(), ideas);
    QCOMPARE(selectedLinkNames(), links);
    // One announcement for the whole command, however many items it selects; the check below holds
    // that selecting is no undo step.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(stack()->index(), 0);
}

void tst_VisibilityCommands::sameColourNeedsExactlyOneIdea()
{
    buildTree();
    IdeaNode *hiddenRed = idea(QStringLiteral("hidden"), 0, 600);
    hiddenRed->setFillColor(Qt::red);
    hiddenRed->setVisible(0, false);
    MindmapViewImpl *map = frame();

    // Had the command taken the red of a1 despite the second idea, b1 would have joined the
    // selection.
    select({named(QStringLiteral("a1")), named(QStringLiteral("a2"))});
    map->selectSameColorIdeas();
    QCOMPARE(selectedTitles(), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));

    // An idea hidden on the layer shown is out of reach of every command.
    select({named(QStringLiteral("a1"))});
    map->selectSameColorIdeas();
    // b1 is found by its red fill in another branch, while the equally red hidden idea stays
    // unselected.
    QCOMPARE(selectedTitles(), (QStringList{QStringLiteral("a1"), QStringLiteral("b1")}));
}

TW_TEST_MAIN(tst_VisibilityCommands)
#include "tst_visibilitycommands.moc"
