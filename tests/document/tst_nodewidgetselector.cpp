/*
 * Checks that moving keyboard focus into an editor widget selects the node that a
 * NodeWidgetActivationSelector ties to it. Before each test, init makes a fresh map and a shown
 * window with three line edits, one of them inside a frame. A test then makes ideas, sets a known
 * selection, creates selectors for node and widget pairs, moves the focus and compares the titles
 * in the document's selection list. The window must be active before focus is moved, since a
 * widget reports focus only in an active window.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/NodeWidgetActivationSelector.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::Document::NodeWidgetActivationSelector;
using Orvan::UIUtil::Vec2D;

class tst_NodeWidgetSelector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void focusSelectsTheEditedNode_data();
    void focusSelectsTheEditedNode();
    void focusOnADeletedNodesEditorChangesNothing();

private:
    // A window with an idle field and two editors; the second holds its line edit inside a frame, so that
    // focus reaches it through a child.
    void buildWindow();
    QStringList selectedTitles() const;
    static void focusOn(QWidget *widget);

    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_first = nullptr;
    QWidget *m_secondFrame = nullptr;
    QLineEdit *m_second = nullptr;
};

void tst_NodeWidgetSelector::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    buildWindow();
}

void tst_NodeWidgetSelector::cleanup()
{
    // The window goes first, so a focus change caused by its closing still happens while the map's
    // nodes exist.
    m_window.reset();
    m_map.reset();
}

void tst_NodeWidgetSelector::buildWindow()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    // Takes the focus when the window opens, so that the editors gain it only when asked.
    auto *idle = new QLineEdit(m_window.get());
    layout->addWidget(idle);
    m_first = new QLineEdit(m_window.get());
    m_secondFrame = new QWidget(m_window.get());
    auto *inner = new QVBoxLayout(m_secondFrame);
    m_second = new QLineEdit(m_secondFrame);
    inner->addWidget(m_second);
    layout->addWidget(m_first);
    layout->addWidget(m_secondFrame);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Set only after the wait above, because hasFocus stays false until the window is active.
    idle->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(idle->hasFocus());
}

QStringList tst_NodeWidgetSelector::selectedTitles() const
{
    QStringList titles;
    for (const QPointer<Node> &entry : m_map->docNode()->selectionList()) {
        // The list holds QPointers, which turn null when their node is destroyed, so such entries
        // are skipped.
        if (entry)
            titles.append(entry->title());
    }
    // Sorting makes the result independent of the order of selection; expected lists must
    // therefore be alphabetical.
    titles.sort();
    return titles;
}

void tst_NodeWidgetSelector::focusOn(QWidget *widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->hasFocus());
}

void tst_NodeWidgetSelector::focusSelectsTheEditedNode_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::addColumn<QStringList>("afterFirst");
    QTest::addColumn<QStringList>("afterSecond");

    // "other" is selected beforehand. Shared selectors add to it, giving a, other and then a, b,
    // other; exclusive ones leave only the node last focused.
    QTest::newRow("shared") << false << QStringList({"a", "other"})
                            << QStringList({"a", "b", "other"});
    QTest::newRow("exclusive") << true << QStringList({"a"}) << QStringList({"b"});
}

void tst_NodeWidgetSelector::focusSelectsTheEditedNode()
{
    QFETCH(bool, exclusive);
    QFETCH(QStringList, afterFirst);
    QFETCH(QStringList, afterSecond);

    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    IdeaNode *other = m_map->idea(QStringLiteral("other"), Vec2D(600, 0));
    m_map->docNode()->clearSelection();
    other->setSelected(true);

    new NodeWidgetActivationSelector(m_window.get(), a, m_first, exclusive);
    // This selector is given the frame, while the test focuses the line edit inside it, so focus
    // in a descendant has to count as well.
    new NodeWidgetActivationSelector(m_window.get(), b, m_secondFrame, exclusive);

    focusOn(m_first);
    // Polls instead of comparing once, so the selection may also change later from the event loop.
    QTRY_COMPARE(selectedTitles(), afterFirst);
    focusOn(m_second);
    QTRY_COMPARE(selectedTitles(), afterSecond);
}

void tst_NodeWidgetSelector::focusOnADeletedNodesEditorChangesNothing()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    m_map->docNode()->clearSelection();
    b->setSelected(true);
    // Exclusive on purpose: if the selector still acted for the deleted node, b would drop out of
    // the selection and the comparison would show it.
    new NodeWidgetActivationSelector(m_window.get(), a, m_first, true);
    QPointer<IdeaNode> kept(a);
    IdeaNode::deleteIdea(a);
    // The deletion is undoable: the idea lives on in the deleted state.
    QVERIFY(kept && kept->isDeleted());

    focusOn(m_first);
    // No selector watches this editor here; it takes the focus away so that the first editor can
    // gain it a second time.
    focusOn(m_second);
    focusOn(m_first);
    QCOMPARE(selectedTitles(), QStringList({"b"}));
}

TW_TEST_MAIN(tst_NodeWidgetSelector)
#include "tst_nodewidgetselector.moc"
