#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QHash>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace IdeaTree = Orvan::Document::IdeaTree;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace NeighbourOrder = Orvan::Document::NeighbourOrder;

namespace {
// Qt connections from each end idea's collapsedChanged, movedTo, subtreeLayoutChanged and
// lastDownLinkNodeMoved to the link's reactions, made while the two are linked and broken
// when either unlinks: the wiring with which links once followed their ideas.
class CrossCheckLinkWiring
{
public:
    explicit CrossCheckLinkWiring(Node *parent)
    {
        QObject::connect(parent, &Node::childRegistered, &m_context, [this, parent](const QUuid &id) {
            if (auto *drawable = qobject_cast<DrawableNode *>(parent->childById(id)))
                watch(drawable);
        });
    }

private:
    void watch(DrawableNode *node)
    {
        QObject::connect(node, &DrawableNode::linkedToNode, &m_context, [this, node](const QUuid &other, int layer) {
            pair(node, other, layer, true);
        });
        QObject::connect(node, &DrawableNode::unlinkedFromNode, &m_context, [this, node](const QUuid &other, int layer) {
            pair(node, other, layer, false);
        });
    }

    void pair(DrawableNode *node, const QUuid &otherId, int layer, bool linked)
    {
        Node *parent = node->parentNode();
        DrawableNode *other = parent ? DrawableNode::castFromNode(parent->childById(otherId)) : nullptr;
        LinkNode *link = LinkNode::toLinkNode(node);
        IdeaNode *idea = IdeaNode::castFromNode(other);
        if (!link) {
            link = LinkNode::toLinkNode(other);
            idea = IdeaNode::castFromNode(node);
        }
        if (!link || !idea)
            return;
        const QPair<LinkNode *, IdeaNode *> key(link, idea);
        if (!linked) {
            for (const QMetaObject::Connection &connection : m_connections.take(key))
                QObject::disconnect(connection);
            return;
        }
        if (m_connections.contains(key) || !link->isLinkedTo(layer, idea) || !idea->isLinkedTo(layer, link))
            return;
        m_connections.insert(key, {
            QObject::connect(idea, &DrawableNode::collapsedChanged, link, &LinkNode::handleCollapsedChanged),
            QObject::connect(idea, &IdeaNode::movedTo, link, &LinkNode::handleNeighbourMovedTo),
            QObject::connect(idea, &IdeaNode::subtreeLayoutChanged, link, &LinkNode::handleSubtreeLayoutChanged),
            QObject::connect(idea, &IdeaNode::lastDownLinkNodeMoved, link, &LinkNode::handleLastDownLinkNodeMoved),
        });
    }

    QObject m_context;
    QHash<QPair<LinkNode *, IdeaNode *>, QVector<QMetaObject::Connection>> m_connections;
};

// Where two lists of lines part: the first differing pair, else their lengths.
QString crossCheckDifference(const QStringList &left, const QStringList &reference,
                             const QString &referenceName)
{
    for (int line = 0; line < qMin(left.size(), reference.size()); ++line) {
        if (left.at(line) != reference.at(line))
            return QStringLiteral("left\n  %1\nwhere %2 gives\n  %3")
                .arg(left.at(line), referenceName, reference.at(line));
    }
    return QStringLiteral("left %1 lines, %2 %3").arg(left.size()).arg(referenceName).arg(reference.size());
}
} // namespace

// Edits keep each tree in order by re-sequencing only around what they change. After every
// step of a random run, the order they leave must be the one that re-sequencing every tree
// from its central idea gives.
class tst_SequenceCrossCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editsLeaveWhatTheFullPassGives_data();
    void editsLeaveWhatTheFullPassGives();
    void linksFollowTheirIdeasAsConnectionsWould_data();
    void linksFollowTheirIdeasAsConnectionsWould();

private:
    // Every link's ends and what it derives from them: collapsed, subtree layout, last down
    // link flag and layout points.
    QString linkReactions() const;
    // A random run from a start of many small trees, each step's link reactions in a line.
    QStringList linkReactionRun(quint32 seed, int ideaCount);
    void buildStart(QRandomGenerator &random, int ideaCount);
    void newDocument();
    // Every idea's neighbour order, level and central flag, and each tree link's parent end.
    QStringList structure() const;
    // Re-sequences every tree from its central idea; no tree may have two. (A tree can be
    // left without one when a link joins trees that reference links also join; the
    // structure repair gives it one.)
    QString recomputeFully();
    QVector<IdeaNode *> ideas() const;
    QVector<LinkNode *> links() const;
    // One random edit, undo or redo; with 'followed' also folding and subtree layouts.
    QString step(QRandomGenerator &random, bool followed = false);

    Orvan::Document::LayeredNode *docNode() const { return m_doc->documentNode(); }

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_SequenceCrossCheck::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    newDocument();
}

void tst_SequenceCrossCheck::newDocument()
{
    m_doc.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_doc->setState(2);
    m_doc->clearUndoStack();
}

void tst_SequenceCrossCheck::cleanup()
{
    m_doc.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

QVector<IdeaNode *> tst_SequenceCrossCheck::ideas() const
{
    return IdeaNode::toIdeaVector(docNode()->children());
}

QVector<LinkNode *> tst_SequenceCrossCheck::links() const
{
    QVector<LinkNode *> result;
    for (Node *child : docNode()->children()) {
        if (LinkNode *link = LinkNode::toLinkNode(child))
            result.append(link);
    }
    return result;
}

QStringList tst_SequenceCrossCheck::structure() const
{
    QStringList lines;
    for (IdeaNode *idea : ideas()) {
        QStringList neighbours;
        for (Orvan::Document::DrawableNode *node : idea->neighbours(0))
            neighbours.append(node->title().isEmpty() ? node->id().toString() : node->title());
        lines.append(QStringLiteral("%1 level %2%3 [%4]")
                         .arg(idea->title())
                         .arg(idea->level(0))
                         .arg(idea->isCentral(0) ? QStringLiteral(" central") : QString())
                         .arg(neighbours.join(QLatin1Char(' '))));
    }
    for (LinkNode *link : links()) {
        if (!link->isReference() && link->fromIdea() && link->toIdea())
            lines.append(QStringLiteral("%1 -> %2").arg(link->fromIdea()->title(), link->toIdea()->title()));
    }
    return lines;
}

QString tst_SequenceCrossCheck::recomputeFully()
{
    QSet<const IdeaNode *> walked;
    for (IdeaNode *idea : ideas()) {
        if (walked.contains(idea))
            continue;
        int centrals = 0;
        for (IdeaNode *member : IdeaTree::connectedIdeas(idea, 0, true)) {
            walked.insert(member);
            centrals += member->isCentral(0) ? 1 : 0;
        }
        if (centrals > 1)
            return QStringLiteral("the tree of %1 has %2 central ideas").arg(idea->title()).arg(centrals);
    }
    for (IdeaNode *idea : ideas()) {
        if (idea->isCentral(0))
            NeighbourOrder::updateNeighbourSequenceRecursive(idea, 0, true);
    }
    return QString();
}

QString tst_SequenceCrossCheck::step(QRandomGenerator &random, bool followed)
{
    const QVector<IdeaNode *> all = ideas();
    const auto anyIdea = [&]() { return all.at(int(random.bounded(all.size()))); };
    const auto anyPlace = [&]() {
        return Vec2D(random.bounded(2000.0) - 1000.0, random.bounded(2000.0) - 1000.0);
    };
    Orvan::Document::DocumentUndoStack *stack = m_doc->undoStack();
    const int kind = int(random.bounded(followed ? 120 : 100));
    if (kind >= 100 && all.size() >= 2) {
        IdeaNode *idea = anyIdea();
        if (kind < 110) {
            idea->setCollapsed(0, !idea->isCollapsed(0));
            return QStringLiteral("fold %1").arg(idea->title());
        }
        const int layout = int(random.bounded(10));
        idea->setSubtreeLayout(0, layout, false);
        return QStringLiteral("layout %1 of %2").arg(layout).arg(idea->title());
    }
    if (all.size() < 2 || kind < 10) {
        IdeaNode *idea = IdeaNode::addIdea(Kinds::Text, docNode(), 0, anyPlace());
        idea->setTitle(QStringLiteral("i%1").arg(random.generate() % 100000));
        return QStringLiteral("add %1").arg(idea->title());
    }
    if (kind < 45) {
        IdeaNode *from = anyIdea();
        IdeaNode *to = anyIdea();
        Orvan::Document::addLink(docNode(), 0, from->id(), to->id(), Vec2DList(), QUuid());
        return QStringLiteral("link %1 to %2").arg(from->title(), to->title());
    }
    if (kind < 55) {
        const QVector<LinkNode *> present = links();
        if (present.isEmpty())
            return QStringLiteral("no link to remove");
        LinkNode *link = present.at(int(random.bounded(present.size())));
        const QString text = QStringLiteral("unlink %1 from %2")
                                 .arg(link->fromIdea() ? link->fromIdea()->title() : QString(),
                                      link->toIdea() ? link->toIdea()->title() : QString());
        Orvan::Document::deleteLinkNode(link);
        return text;
    }
    if (kind < 62) {
        IdeaNode *idea = anyIdea();
        const QString text = QStringLiteral("delete %1").arg(idea->title());
        IdeaNode::deleteIdea(idea);
        return text;
    }
    if (kind < 82) {
        IdeaNode *idea = anyIdea();
        idea->setPosition(0, anyPlace(), true, false);
        return QStringLiteral("move %1").arg(idea->title());
    }
    if (kind < 94) {
        stack->undo();
        stack->afterIndexChange();
        return QStringLiteral("undo");
    }
    stack->redo();
    stack->afterIndexChange();
    return QStringLiteral("redo");
}

void tst_SequenceCrossCheck::buildStart(QRandomGenerator &random, int ideaCount)
{
    // Many trees of a few levels.
    QVector<IdeaNode *> start;
    for (int i = 0; i < ideaCount; ++i) {
        IdeaNode *idea = IdeaNode::addIdea(Kinds::Text, docNode(), 0,
                                           Vec2D(random.bounded(2000.0), random.bounded(2000.0)));
        idea->setTitle(QStringLiteral("s%1").arg(i));
        start.append(idea);
    }
    for (int i = 1; i < ideaCount; ++i) {
        if (random.bounded(10) < 8) {
            IdeaNode *parent = start.at(int(random.bounded(i)));
            Orvan::Document::addLink(docNode(), 0, parent->id(), start.at(i)->id(), Vec2DList(),
                                     parent->id());
        }
    }
}

QString tst_SequenceCrossCheck::linkReactions() const
{
    QStringList lines;
    for (LinkNode *link : links()) {
        const IdeaNode *from = link->fromIdea();
        const IdeaNode *to = link->toIdea();
        QStringList points;
        const Vec2DList layoutPoints = link->layoutPoints();
        for (int i = 0; i < layoutPoints.count(); ++i)
            points.append(QStringLiteral("%1,%2").arg(layoutPoints.point(i).x, 0, 'g', 17)
                              .arg(layoutPoints.point(i).y, 0, 'g', 17));
        lines.append(QStringLiteral("%1>%2 folded %3 layout %4 last %5 (%6)")
                         .arg(from ? from->title() : QString(), to ? to->title() : QString())
                         .arg(link->isCollapsed(0))
                         .arg(link->subtreeLayoutCache())
                         .arg(link->isLastDownLink())
                         .arg(points.join(QLatin1Char(' '))));
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList tst_SequenceCrossCheck::linkReactionRun(quint32 seed, int ideaCount)
{
    QRandomGenerator random(seed);
    buildStart(random, ideaCount);
    QStringList run{linkReactions()};
    for (int i = 0; i < 400; ++i) {
        const QString done = step(random, true);
        run.append(QStringLiteral("step %1 (%2):\n%3").arg(i).arg(done, linkReactions()));
        // The whole repair refreshes every link, which would hide a missed reaction of the
        // step; it runs after the look, as the program runs it after an edit.
        m_doc->refreshStructure(true);
        run.append(QStringLiteral("repair after step %1:\n%2").arg(i).arg(linkReactions()));
    }
    return run;
}

void tst_SequenceCrossCheck::linksFollowTheirIdeasAsConnectionsWould_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("ideaCount");
    QTest::newRow("seed 3, 150 ideas") << quint32(3) << 150;
    QTest::newRow("seed 11, 200 ideas") << quint32(11) << 200;
    QTest::newRow("seed 5, 100 ideas") << quint32(5) << 100;
}

// The same random run twice: once as the links follow their ideas by themselves, once with
// the connections added. The reactions recompute from the ideas, so an extra call changes
// nothing unless the link had missed a change it should have followed.
void tst_SequenceCrossCheck::linksFollowTheirIdeasAsConnectionsWould()
{
    QFETCH(quint32, seed);
    QFETCH(int, ideaCount);
    const QStringList alone = linkReactionRun(seed, ideaCount);
    newDocument();
    QStringList wired;
    {
        CrossCheckLinkWiring wiring(docNode());
        wired = linkReactionRun(seed, ideaCount);
    }
    QCOMPARE(wired.size(), alone.size());
    for (int i = 0; i < alone.size(); ++i) {
        if (alone.at(i) == wired.at(i))
            continue;
        const QStringList a = alone.at(i).split(QLatin1Char('\n'));
        QFAIL(qPrintable(a.first() + QLatin1Char('\n')
                         + crossCheckDifference(a, wired.at(i).split(QLatin1Char('\n')),
                                                QStringLiteral("the connections"))));
    }
}

void tst_SequenceCrossCheck::editsLeaveWhatTheFullPassGives_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("ideaCount");
    QTest::newRow("seed 1, 200 ideas") << quint32(1) << 200;
    QTest::newRow("seed 7, 300 ideas") << quint32(7) << 300;
    QTest::newRow("seed 42, 250 ideas") << quint32(42) << 250;
}

void tst_SequenceCrossCheck::editsLeaveWhatTheFullPassGives()
{
    QFETCH(quint32, seed);
    QFETCH(int, ideaCount);
    QRandomGenerator random(seed);
    buildStart(random, ideaCount);
    QVERIFY(recomputeFully().isEmpty());

    for (int i = 0; i < 400; ++i) {
        const QString done = step(random);
        const QStringList left = structure();
        const QString problem = recomputeFully();
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3").arg(i).arg(done, problem)));
        const QStringList full = structure();
        if (left != full)
            QFAIL(qPrintable(QStringLiteral("step %1 (%2) ").arg(i).arg(done)
                             + crossCheckDifference(left, full, QStringLiteral("the full pass"))));
        // The repair after an undo or redo runs around what the step changed; the whole
        // pass must then find nothing left to do. After an edit the whole pass runs, so
        // every undo starts from a repaired document, as it does in the program.
        const bool undoOrRedo = done == QLatin1String("undo") || done == QLatin1String("redo");
        m_doc->refreshStructure(true);
        if (undoOrRedo && structure() != full)
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): the whole repair changed what the repair around the step left")
                                 .arg(i)
                                 .arg(done)));
    }
}

TW_TEST_MAIN(tst_SequenceCrossCheck)
#include "tst_sequencecrosscheck.moc"
