// The angle a tree below a list is turned by orders its children; it is worked out from what
// the document stores, so a document read back or a step redone orders them as the open map
// did.

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/model/ModelInvariants.h"

#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeNeighbourIterator;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
using TestSupport::ModelInvariants;

class tst_LayoutAngle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readBackOrdersATreeBelowAListAsTheMapDid_data();
    void readBackOrdersATreeBelowAListAsTheMapDid();
    void childrenAcrossAnUnturnedAxisFollowWhereTheyStand_data();
    void childrenAcrossAnUnturnedAxisFollowWhereTheyStand();

private:
    IdeaNode *idea(const QString &title, const Vec2D &at) { return m_map->idea(title, at); }
    LinkNode *link(IdeaNode *from, IdeaNode *to) { return m_map->link(from, to); }
    QStringList childTitles(IdeaNode *parent) const;

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_LayoutAngle::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_LayoutAngle::cleanup()
{
    m_map.reset();
}

QStringList tst_LayoutAngle::childTitles(IdeaNode *parent) const
{
    QStringList titles;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(parent, 0); !it.atEnd(); it.next())
        titles.append(it.current()->title());
    return titles;
}

void tst_LayoutAngle::readBackOrdersATreeBelowAListAsTheMapDid_data()
{
    QTest::addColumn<Vec2D>("offset");
    // Where the new child lands, from the tree's top.
    QTest::newRow("below left") << Vec2D(-150, 120);
    QTest::newRow("below right") << Vec2D(150, 120);
}

void tst_LayoutAngle::readBackOrdersATreeBelowAListAsTheMapDid()
{
    QFETCH(Vec2D, offset);
    IdeaNode *list = idea(QStringLiteral("list"), Vec2D(0, 0));
    IdeaNode *tree = idea(QStringLiteral("tree"), Vec2D(300, 200));
    link(list, tree);
    tree->setSubtreeLayout(0, 4, false);
    link(tree, idea(QStringLiteral("a"), Vec2D(100, 150)));
    link(tree, idea(QStringLiteral("b"), Vec2D(100, 250)));
    link(tree, idea(QStringLiteral("c"), Vec2D(100, 350)));
    // The list arranges its items and the right-to-left tree below, turned towards the list.
    list->changeSubtreeLayout(0, 6, false);
    QCOMPARE(tree->subtreeLayout(0), 4);
    link(tree, idea(QStringLiteral("new"), tree->position(0) + offset));

    QCOMPARE(ModelInvariants::violation(m_map->doc(), ModelInvariants::SavedForm), QString());
}

void tst_LayoutAngle::childrenAcrossAnUnturnedAxisFollowWhereTheyStand_data()
{
    QTest::addColumn<int>("parentLayout");
    QTest::addColumn<int>("treeLayout");
    QTest::addColumn<Vec2D>("parentAt");
    QTest::addColumn<Vec2D>("first");
    QTest::addColumn<Vec2D>("second");
    QTest::addColumn<bool>("secondLinkedFirst");
    // A bottom-up tree left of a star parent keeps the unturned axis: its children, arranged
    // one above the other, share a key along it.
    QTest::newRow("bottom-up left of a star, upper linked first")
        << 0 << 2 << Vec2D(190, 0) << Vec2D(-150, -55) << Vec2D(-150, 55) << false;
    QTest::newRow("bottom-up left of a star, lower linked first")
        << 0 << 2 << Vec2D(190, 0) << Vec2D(-150, -55) << Vec2D(-150, 55) << true;
    // A sideways tree below a sideways parent orders across the line to the parent: its
    // children on one line with it share a key.
    QTest::newRow("sideways below sideways, right linked first")
        << 8 << 8 << Vec2D(0, 183) << Vec2D(-190, 0) << Vec2D(190, 0) << true;
}

void tst_LayoutAngle::childrenAcrossAnUnturnedAxisFollowWhereTheyStand()
{
    // Children that share a key are ordered by where they stand, whichever was linked first,
    // so a redo and a read back order them as the map did.
    QFETCH(int, parentLayout);
    QFETCH(int, treeLayout);
    QFETCH(Vec2D, parentAt);
    QFETCH(Vec2D, first);
    QFETCH(Vec2D, second);
    QFETCH(bool, secondLinkedFirst);
    IdeaNode *parent = idea(QStringLiteral("parent"), parentAt);
    parent->setSubtreeLayout(0, parentLayout, false);
    IdeaNode *tree = idea(QStringLiteral("tree"), Vec2D(0, 0));
    link(parent, tree);
    tree->setSubtreeLayout(0, treeLayout, false);
    IdeaNode *one = idea(QStringLiteral("one"), first);
    IdeaNode *two = idea(QStringLiteral("two"), second);
    link(tree, secondLinkedFirst ? two : one);
    link(tree, secondLinkedFirst ? one : two);
    QCOMPARE(childTitles(tree), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    QCOMPARE(ModelInvariants::violation(m_map->doc(), ModelInvariants::SavedForm), QString());
}

TW_TEST_MAIN(tst_LayoutAngle)
#include "tst_layoutangle.moc"
