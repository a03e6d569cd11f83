#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/undo/OperationHandle.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QHash>
#include <QPair>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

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

// What the checks read of the document, kept as values: comparing them costs far less than
// writing every line after every step. Where two differ, their lines are compared, as the
// lines are what the checks promise.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// A node as the lines name it: its title, or its id where it has none.
struct CrossCheckName
{
    QString title;
    QUuid id;

    explicit CrossCheckName(const Node *node) : title(node->title()), id(node->id()) {}
    bool operator==(const CrossCheckName &other) const { return title == other.title && id == other.id; }
    QString text() const { return title.isEmpty() ? id.toString() : title; }
};

struct CrossCheckIdea
{
    QString title;
    int level;
    int priority;
    int layout;
    bool central;
    bool folded;
    bool hidden;
    QVector<CrossCheckName> neighbours;

    bool operator==(const CrossCheckIdea &other) const
    {
        return title == other.title && level == other.level && priority == other.priority
            && layout == other.layout && central == other.central && folded == other.folded
            && hidden == other.hidden && neighbours == other.neighbours;
    }
    QString line() const
    {
        QStringList names;
        for (const CrossCheckName &name : neighbours)
            names.append(name.text());
        return QStringLiteral("%1 level %2 priority %3 layout %4%5%6%7 [%8]")
            .arg(title)
            .arg(level)
            .arg(priority)
            .arg(layout)
            .arg(central ? QStringLiteral(" central") : QString())
            .arg(folded ? QStringLiteral(" folded") : QString())
            .arg(hidden ? QStringLiteral(" hidden") : QString())
            .arg(names.join(QLatin1Char(' ')));
    }
};

struct CrossCheckLink
{
    CrossCheckName name;
    QString from;
    QString to;
    bool reference;
    bool lastItem;
    bool folded;
    bool hidden;

    bool operator==(const CrossCheckLink &other) const
    {
        return name == other.name && from == other.from && to == other.to && reference == other.reference
            && lastItem == other.lastItem && folded == other.folded && hidden == other.hidden;
    }
    QString line() const
    {
        return QStringLiteral("%1: %2 -> %3%4%5%6%7")
            .arg(name.text(), from, to)
            .arg(reference ? QStringLiteral(" reference") : QString())
            .arg(lastItem ? QStringLiteral(" last item") : QString())
            .arg(folded ? QStringLiteral(" folded") : QString())
            .arg(hidden ? QStringLiteral(" hidden") : QString());
    }
};

// Every idea's neighbour order, level, priority and flags, and every link's ends and flags.
struct CrossCheckStructure
{
    QVector<CrossCheckIdea> ideas;
    QVector<CrossCheckLink> links;

    bool operator==(const CrossCheckStructure &other) const
    {
        return ideas == other.ideas && links == other.links;
    }
    QStringList lines() const
    {
        QStringList result;
        for (const CrossCheckIdea &idea : ideas)
            result.append(idea.line());
        for (const CrossCheckLink &link : links)
            result.append(link.line());
        return result;
    }
};

// A link's ends and what it derives from them.
struct CrossCheckReaction
{
    QString from;
    QString to;
    bool folded;
    int layout;
    bool last;
    QVector<Vec2D> points;

    bool operator==(const CrossCheckReaction &other) const
    {
        if (from != other.from || to != other.to || folded != other.folded || layout != other.layout
            || last != other.last || points.size() != other.points.size())
            return false;
        for (int i = 0; i < points.size(); ++i) {
            if (!sameBits(points.at(i).x, other.points.at(i).x) || !sameBits(points.at(i).y, other.points.at(i).y))
                return false;
        }
        return true;
    }
    QString line() const
    {
        QStringList texts;
        for (const Vec2D &point : points)
            texts.append(QStringLiteral("%1,%2").arg(point.x, 0, 'g', 17).arg(point.y, 0, 'g', 17));
        return QStringLiteral("%1>%2 folded %3 layout %4 last %5 (%6)")
            .arg(from, to)
            .arg(folded)
            .arg(layout)
            .arg(last)
            .arg(texts.join(QLatin1Char(' ')));
    }
};

// One look at every link during a run, under the heading that says when it was taken.
struct CrossCheckLook
{
    QString heading;
    QVector<CrossCheckReaction> reactions;

    bool operator==(const CrossCheckLook &other) const
    {
        return heading == other.heading && reactions == other.reactions;
    }
    QString text() const
    {
        QStringList lines;
        for (const CrossCheckReaction &reaction : reactions)
            lines.append(reaction.line());
        const QString body = lines.join(QLatin1Char('\n'));
        return heading.isEmpty() ? body : heading + QLatin1Char('\n') + body;
    }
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
// step of a random run, what they leave must be what the whole structure repair gives: the
// order of every tree from its central idea, one central idea per tree, and the flags the
// repair sets.
class tst_SequenceCrossCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editsLeaveWhatTheFullPassGives_data();
    void editsLeaveWhatTheFullPassGives();
    void replayedRemovalsLeaveWhatTheFullPassGives_data();
    void replayedRemovalsLeaveWhatTheFullPassGives();
    void linksFollowTheirIdeasAsConnectionsWould_data();
    void linksFollowTheirIdeasAsConnectionsWould();

private:
    // Every link's ends and what it derives from them: collapsed, subtree layout, last down
    // link flag and layout points.
    QVector<CrossCheckReaction> linkReactions() const;
    // A random run from a start of many small trees, each step's link reactions in a look.
    QVector<CrossCheckLook> linkReactionRun(quint32 seed, int ideaCount);
    void buildStart(QRandomGenerator &random, int ideaCount);
    void newDocument();
    // Every idea's neighbour order, level, priority and flags, and every link's ends and
    // flags.
    CrossCheckStructure structure() const;
    // Where the document parts from what the whole repair then makes of it; empty when
    // the two agree.
    QString differenceFromFullPass();
    QVector<IdeaNode *> ideas() const;
    QVector<LinkNode *> links() const;
    // What a random run's steps are drawn from.
    enum StepMix {
        // Links, cuts, moves with and without the subtree, folds, subtree layouts and
        // reference flags, undos and redos.
        EveryKind,
        // Subtree layouts, undos, redos and links.
        LayoutsMostly,
        // A quarter of the steps turn an idea's orientation, the rest as EveryKind.
        WithOrientations,
    };
    // One random edit, undo or redo.
    QString step(QRandomGenerator &random, StepMix mix = EveryKind);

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

CrossCheckStructure tst_SequenceCrossCheck::structure() const
{
    CrossCheckStructure result;
    for (IdeaNode *idea : ideas()) {
        QVector<CrossCheckName> neighbours;
        for (Orvan::Document::DrawableNode *node : idea->neighbours(0))
            neighbours.append(CrossCheckName(node));
        result.ideas.append({idea->title(), idea->level(0), idea->priority(0), idea->subtreeLayout(0),
                             idea->isCentral(0), idea->isCollapsed(0), !idea->isVisible(0), neighbours});
    }
    for (LinkNode *link : links()) {
        const IdeaNode *from = link->fromIdea();
        const IdeaNode *to = link->toIdea();
        result.links.append({CrossCheckName(link), from ? from->title() : QString(), to ? to->title() : QString(),
                             link->isReference(), link->isLastDownLink(), link->isCollapsed(0),
                             !link->isVisible(0)});
    }
    return result;
}

QString tst_SequenceCrossCheck::differenceFromFullPass()
{
    const CrossCheckStructure leftStructure = structure();
    m_doc->refreshStructure(true);
    const CrossCheckStructure fullStructure = structure();
    if (leftStructure == fullStructure)
        return QString();
    const QStringList left = leftStructure.lines();
    const QStringList full = fullStructure.lines();
    if (left == full)
        return QString();
    return crossCheckDifference(left, full, QStringLiteral("the whole repair"));
}

QString tst_SequenceCrossCheck::step(QRandomGenerator &random, StepMix mix)
{
    const QVector<IdeaNode *> all = ideas();
    const auto anyIdea = [&]() { return all.at(int(random.bounded(all.size()))); };
    const auto anyPlace = [&]() {
        return Vec2D(random.bounded(2000.0) - 1000.0, random.bounded(2000.0) - 1000.0);
    };
    Orvan::Document::DocumentUndoStack *stack = m_doc->undoStack();
    if (mix == WithOrientations && random.bounded(4) == 0 && all.size() >= 2) {
        IdeaNode *idea = anyIdea();
        const int orientation = idea->orientation(0) == 1 ? 2 : 1;
        idea->setOrientation(0, orientation);
        return QStringLiteral("orientation %1 of %2").arg(orientation).arg(idea->title());
    }
    int kind = int(random.bounded(135));
    if (mix == LayoutsMostly) {
        // Two layouts, two undos, a redo and a link in six.
        static const int kinds[] = {112, 88, 96, 30, 90, 115};
        kind = kinds[random.bounded(6)];
    }
    if (kind >= 100 && all.size() >= 2) {
        IdeaNode *idea = anyIdea();
        if (kind < 110) {
            idea->setCollapsed(0, !idea->isCollapsed(0));
            return QStringLiteral("fold %1").arg(idea->title());
        }
        if (kind < 120) {
            const int layout = int(random.bounded(10));
            const bool below = random.bounded(2) == 1;
            idea->setSubtreeLayout(0, layout, below);
            return QStringLiteral("layout %1 of %2%3").arg(layout).arg(idea->title(),
                                                           below ? QStringLiteral(" and below") : QString());
        }
        const QVector<LinkNode *> present = links();
        if (kind < 127 && !present.isEmpty()) {
            LinkNode *link = present.at(int(random.bounded(present.size())));
            const bool reference = !link->isReference();
            const QString text = QStringLiteral("reference flag %1 of %2 to %3")
                                     .arg(reference ? QStringLiteral("set") : QStringLiteral("cleared"),
                                          link->fromIdea() ? link->fromIdea()->title() : QString(),
                                          link->toIdea() ? link->toIdea()->title() : QString());
            link->setReference(reference);
            return text;
        }
        idea->setPosition(0, anyPlace(), false, false);
        return QStringLiteral("move %1 alone").arg(idea->title());
    }
    if (all.size() < 2 || kind < 10) {
        // One step, as the map's command makes it: an undo never leaves an idea half made.
        const Orvan::OrvanUtil::OperationHandle operation = docNode()->beginOperation(QStringLiteral("add"));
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

QVector<CrossCheckReaction> tst_SequenceCrossCheck::linkReactions() const
{
    QVector<CrossCheckReaction> reactions;
    for (LinkNode *link : links()) {
        const IdeaNode *from = link->fromIdea();
        const IdeaNode *to = link->toIdea();
        QVector<Vec2D> points;
        const Vec2DList layoutPoints = link->layoutPoints();
        for (int i = 0; i < layoutPoints.count(); ++i)
            points.append(layoutPoints.point(i));
        reactions.append({from ? from->title() : QString(), to ? to->title() : QString(), link->isCollapsed(0),
                          link->subtreeLayoutCache(), link->isLastDownLink(), points});
    }
    return reactions;
}

QVector<CrossCheckLook> tst_SequenceCrossCheck::linkReactionRun(quint32 seed, int ideaCount)
{
    QRandomGenerator random(seed);
    buildStart(random, ideaCount);
    QVector<CrossCheckLook> run{{QString(), linkReactions()}};
    for (int i = 0; i < 400; ++i) {
        const QString done = step(random);
        run.append({QStringLiteral("step %1 (%2):").arg(i).arg(done), linkReactions()});
        // The whole repair refreshes every link, which would hide a missed reaction of the
        // step; it runs after the look, as the program runs it after an edit.
        m_doc->refreshStructure(true);
        run.append({QStringLiteral("repair after step %1:").arg(i), linkReactions()});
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
    const QVector<CrossCheckLook> alone = linkReactionRun(seed, ideaCount);
    newDocument();
    QVector<CrossCheckLook> wired;
    {
        CrossCheckLinkWiring wiring(docNode());
        wired = linkReactionRun(seed, ideaCount);
    }
    QCOMPARE(wired.size(), alone.size());
    for (int i = 0; i < alone.size(); ++i) {
        if (alone.at(i) == wired.at(i))
            continue;
        const QString aloneText = alone.at(i).text();
        const QString wiredText = wired.at(i).text();
        if (aloneText == wiredText)
            continue;
        const QStringList a = aloneText.split(QLatin1Char('\n'));
        QFAIL(qPrintable(a.first() + QLatin1Char('\n')
                         + crossCheckDifference(a, wiredText.split(QLatin1Char('\n')),
                                                QStringLiteral("the connections"))));
    }
}

void tst_SequenceCrossCheck::editsLeaveWhatTheFullPassGives_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("ideaCount");
    QTest::addColumn<int>("mix");
    QTest::newRow("seed 1, 200 ideas") << quint32(1) << 200 << int(EveryKind);
    // Its step 87 redoes an unlink: the parent the link left numbers its children again.
    QTest::newRow("seed 7, 300 ideas") << quint32(7) << 300 << int(EveryKind);
    QTest::newRow("seed 42, 250 ideas") << quint32(42) << 250 << int(EveryKind);
    // Runs in which a list lost its last item: the lines of its other items, and the order
    // below them, follow the new last one.
    QTest::newRow("seed 117, 150 ideas") << quint32(117) << 150 << int(EveryKind);
    QTest::newRow("seed 151, 150 ideas") << quint32(151) << 150 << int(EveryKind);
    // A run that turns a reference link standing before its from-idea's up link into a
    // tree link: the up link must come first again.
    QTest::newRow("seed 295, 120 ideas") << quint32(295) << 120 << int(EveryKind);
    // Runs in which a link hangs a tree below an idea of another layout, which it takes on:
    // a list or tree layout that turned the trees below gives way, and every level below is
    // keyed afresh.
    QTest::newRow("seed 1010, 100 ideas") << quint32(1010) << 100 << int(EveryKind);
    QTest::newRow("seed 1043, 250 ideas") << quint32(1043) << 250 << int(EveryKind);
    QTest::newRow("seed 1126, 150 ideas") << quint32(1126) << 150 << int(EveryKind);
    // Layouts undone and redone: step 100 undoes a tree layout given to a subtree.
    QTest::newRow("seed 1015, 100 ideas, mostly layouts") << quint32(1015) << 100 << int(LayoutsMostly);
    QTest::newRow("seed 1016, 150 ideas, mostly layouts") << quint32(1016) << 150 << int(LayoutsMostly);
    // A star family turns in its top idea's sense: a new orientation there reorders every
    // level of the family below, a one-child level too.
    QTest::newRow("seed 2001, 150 ideas, with orientations") << quint32(2001) << 150 << int(WithOrientations);
    QTest::newRow("seed 2005, 100 ideas, with orientations") << quint32(2005) << 100 << int(WithOrientations);
}

void tst_SequenceCrossCheck::editsLeaveWhatTheFullPassGives()
{
    QFETCH(quint32, seed);
    QFETCH(int, ideaCount);
    QFETCH(int, mix);
    QRandomGenerator random(seed);
    buildStart(random, ideaCount);
    QStringList done{QStringLiteral("a start of %1 ideas").arg(ideaCount)};
    const auto check = [&]() {
        const QString difference = differenceFromFullPass();
        if (difference.isEmpty())
            return true;
        // The last edits say most; the whole list replays the run.
        qWarning("seed %u, edits: %s", seed, qPrintable(done.join(QStringLiteral(", "))));
        QTest::qFail(qPrintable(QStringLiteral("step %1 (%2) ").arg(done.size() - 1).arg(done.last()) + difference),
                     __FILE__, __LINE__);
        return false;
    };
    if (!check())
        return;
    for (int i = 0; i < 400; ++i) {
        done.append(step(random, StepMix(mix)));
        if (!check())
            return;
    }
}

void tst_SequenceCrossCheck::replayedRemovalsLeaveWhatTheFullPassGives_data()
{
    QTest::addColumn<QString>("removal");
    QTest::newRow("unlink the first child") << QStringLiteral("unlink");
    QTest::newRow("delete the first child") << QStringLiteral("delete");
    QTest::newRow("delete the parent of the children") << QStringLiteral("delete parent");
}

// A removal, undone and redone twice. The redo takes a link out after its ends were
// unlinked, so the parent it leaves no longer leads to it: the siblings after it must still
// be numbered again, and each grandchild's tree must be whole.
void tst_SequenceCrossCheck::replayedRemovalsLeaveWhatTheFullPassGives()
{
    QFETCH(QString, removal);
    const auto idea = [this](const QString &title, double x, double y) {
        IdeaNode *made = IdeaNode::addIdea(Kinds::Text, docNode(), 0, Vec2D(x, y));
        made->setTitle(title);
        return made;
    };
    const auto link = [this](IdeaNode *from, IdeaNode *to) {
        Orvan::Document::addLink(docNode(), 0, from->id(), to->id(), Vec2DList(), from->id());
    };
    IdeaNode *central = idea(QStringLiteral("central"), 0, 0);
    IdeaNode *parent = idea(QStringLiteral("parent"), 200, 0);
    link(central, parent);
    QVector<IdeaNode *> children;
    for (int i = 0; i < 4; ++i) {
        IdeaNode *child = idea(QStringLiteral("child %1").arg(i), 400, -150 + 100 * i);
        link(parent, child);
        link(child, idea(QStringLiteral("grandchild %1").arg(i), 600, -150 + 100 * i));
        children.append(child);
    }
    QCOMPARE(differenceFromFullPass(), QString());
    // The child the parent numbers first, so that every sibling after it moves up.
    IdeaNode *first = nullptr;
    for (IdeaNode *child : qAsConst(children)) {
        if (child->priority(0) == 1)
            first = child;
    }
    QVERIFY(first);
    if (removal == QLatin1String("unlink")) {
        Orvan::Document::deleteLinkNode(LinkNode::toLinkNode(first->neighbour(0, 0)));
    } else {
        IdeaNode::deleteIdea(removal == QLatin1String("delete") ? first : parent);
    }
    QCOMPARE(differenceFromFullPass(), QString());
    Orvan::Document::DocumentUndoStack *stack = m_doc->undoStack();
    for (int round = 0; round < 2; ++round) {
        stack->undo();
        stack->afterIndexChange();
        QCOMPARE(differenceFromFullPass(), QString());
        stack->redo();
        stack->afterIndexChange();
        QCOMPARE(differenceFromFullPass(), QString());
    }
}

TW_TEST_MAIN(tst_SequenceCrossCheck)
#include "tst_sequencecrosscheck.moc"
