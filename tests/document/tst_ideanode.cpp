/*
 * Checks how ideas are created, added, found, renamed and deleted, and that undo and redo bring
 * back the same state. init() builds a sandbox, the services and a document with its default
 * structure, in that order, and cleanup() takes them down in reverse. Each test works on the
 * children of the document node, which parent() returns. Tests that count steps clear the stack
 * once their map is built. After a deletion has been undone, ideas and links are looked up again
 * by id, since the pointers held from before need not be the restored objects.
 */
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/undo/OperationHandle.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QHash>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DocumentUndoStack;
using Orvan::Document::IdeaNode;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using TestSupport::ProgramServices;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Collects warnings, so a test can tell that a look-up stayed silent.
QStringList s_warnings;
// While installed it receives the messages of all types; those that are no warnings are dropped.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        s_warnings.append(message);
}
} // namespace

class tst_IdeaNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createdChildCarriesTheKindsCode_data();
    void createdChildCarriesTheKindsCode();
    void addedIdeaIsCentralAndOnTopOnEveryLayer();
    void addedIdeaWithoutSiblingsStaysAtZeroZ();
    void findingByIdTellsMissingFromOtherNodes();
    void findingByTitleKeepsToTheKind();
    void sameTitleKeepsWhatCanBeRedone();
    void deletingAnIdeaIsOneStepThatUndoes();
    void deletingAnIdeaWithoutParentRecordsNothing();
    void deletingAnIdeaTakesItsLinksOnEveryLayerAlong();
    void undoingADeletionGivesBackTheOrderOfLinks_data();
    void undoingADeletionGivesBackTheOrderOfLinks();

private:
    DocumentUndoStack *stack() const { return m_doc->undoStack(); }
    LayeredNode *parent() const { return m_doc->documentNode(); }
    IdeaNode *liveIdeaAtZ(double z);
    // The identities of the idea's neighbours on layer 0, in list order.
    static QList<QUuid> neighbourIdsOf(const IdeaNode *idea);

    // Declared in the order they are built: members are destroyed in reverse, so the document goes
    // before the services it was made with, as in cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_IdeaNode::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    QVERIFY(parent());
    m_doc->clearUndoStack();
}

void tst_IdeaNode::cleanup()
{
    m_doc.reset();
    // Objects handed to deleteLater() while the document went down are destroyed here, while the
    // services still exist. Without this they would wait for an event loop and could outlive them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// Sets z on layer 0 only, so on a second layer the idea keeps z 0. It does not go through
// addIdea(), which would choose a z of its own.
IdeaNode *tst_IdeaNode::liveIdeaAtZ(double z)
{
    IdeaNode *idea = IdeaNode::createIdeaChild(parent(), Kinds::Text);
    idea->setZ(0, z);
    idea->setState(Node::StateLive);
    return idea;
}

// The codes below all contain 0x309, and each kind adds a bit to it: 0x0B09 is 0x309 + 0x800 and
// 0x80309 is 0x309 + 0x80000.
void tst_IdeaNode::createdChildCarriesTheKindsCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::newRow("hyperlink") << int(Kinds::Hyperlink) << 0x0B09;
    QTest::newRow("list of images") << int(Kinds::LOI) << 0x80309;
    // A number that is no kind still yields an idea, not null: 3 and -1 both end at the same code,
    // 0x1309.
    QTest::newRow("no kind has bits 1 and 2") << 3 << 0x1309;
    QTest::newRow("negative") << -1 << 0x1309;
}

void tst_IdeaNode::createdChildCarriesTheKindsCode()
{
    QFETCH(int, type);
    QFETCH(int, code);
    IdeaNode *idea = IdeaNode::createIdeaChild(parent(), type);
    QVERIFY(idea);
    QCOMPARE(idea->nodeType(), code);
    // QCOMPARE needs both sides to be of one type, hence the cast from LayeredNode to Node.
    QCOMPARE(idea->parentNode(), static_cast<Node *>(parent()));
    QCOMPARE(IdeaNode::findIdeaById(parent(), idea->id()), idea);
    QVERIFY(!IdeaNode::createIdeaChild(nullptr, type));
}

void tst_IdeaNode::addedIdeaIsCentralAndOnTopOnEveryLayer()
{
    // The second layer has to exist before the ideas are made, as the checks below read values for
    // layers 0 and 1.
    parent()->insertLayer(-1, 0);
    liveIdeaAtZ(3.5);
    liveIdeaAtZ(7);
    m_doc->clearUndoStack();

    // Added on layer 0, the idea gets its position, level and priority on both layers but is
    // visible on layer 0 alone.
    IdeaNode *idea = IdeaNode::addIdea(Kinds::Table, parent(), 0, Vec2D(20, -10));
    QVERIFY(idea);
    QVERIFY(idea->isLive());
    QCOMPARE(idea->nodeType(), 0x10309);
    // The new idea takes the highest z among its siblings, the larger of 3.5 and 7, and not a
    // value above it.
    QCOMPARE(idea->z(0), 7.0);
    // The siblings lie at z 0 on the second layer.
    QCOMPARE(idea->z(1), 0.0);
    for (int layer = 0; layer < 2; ++layer) {
        QVERIFY(idea->isCentral(layer));
        QCOMPARE(idea->level(layer), 1);
        QCOMPARE(idea->priority(layer), 1);
        QCOMPARE(idea->position(layer).x, 20.0);
        QCOMPARE(idea->position(layer).y, -10.0);
    }
    QVERIFY(idea->isVisible(0));
    QVERIFY(!idea->isVisible(1));
}

void tst_IdeaNode::addedIdeaWithoutSiblingsStaysAtZeroZ()
{
    IdeaNode *idea = IdeaNode::addIdea(Kinds::Text, parent(), 0, Vec2D(0, 0));
    QVERIFY(idea);
    QCOMPARE(idea->z(0), 0.0);
    QCOMPARE(idea->position(0).x, 0.0);
    QVERIFY(idea->isCentral(0));
}

void tst_IdeaNode::findingByIdTellsMissingFromOtherNodes()
{
    const QUuid unknown = QUuid::createUuid();
    // The message is expected as well as silenced: the test fails if the look-up does not send it.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("failed to find node by id %1")
                                        .arg(unknown.toString())));
    QVERIFY(!IdeaNode::findIdeaById(parent(), unknown));

    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    Node *resources = m_doc->resourcesNode();
    QVERIFY(resources);
    IdeaNode *found = IdeaNode::findIdeaById(parent(), resources->id());
    // Put back before the checks, since a failing check leaves the function at once and the
    // collecting handler would stay installed for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY(!found);
    QVERIFY2(s_warnings.isEmpty(), qPrintable(s_warnings.join(QLatin1Char('\n'))));
}

void tst_IdeaNode::findingByTitleKeepsToTheKind()
{
    IdeaNode *text = IdeaNode::createIdeaChild(parent(), Kinds::Text);
    text->setTitle_p(QStringLiteral("Budget"));
    IdeaNode *image = IdeaNode::createIdeaChild(parent(), Kinds::Image);
    image->setTitle_p(QStringLiteral("Budget"));
    text->setState(Node::StateLive);
    image->setState(Node::StateLive);

    QCOMPARE(IdeaNode::findChildIdeaByTitle(parent(), QStringLiteral("Budget"), Kinds::Image),
             image);
    QCOMPARE(IdeaNode::findChildIdeaByTitle(parent(), QStringLiteral("Budget"), Kinds::Text), text);
    QVERIFY(!IdeaNode::findChildIdeaByTitle(parent(), QStringLiteral("Budget"), Kinds::Table));
    // Upper and lower case count: "budget" does not find "Budget".
    QVERIFY(!IdeaNode::findChildIdeaByTitle(parent(), QStringLiteral("budget"), Kinds::Text));
}

void tst_IdeaNode::deletingAnIdeaIsOneStepThatUndoes()
{
    IdeaNode *idea = IdeaNode::addIdea(Kinds::Image, parent(), 0, Vec2D(5, 5));
    // Status, z and matrix get values that differ from those of a new idea where possible, so that
    // the checks after the undo show them restored and not merely set up anew.
    idea->setStatus(2);
    idea->setZ(0, 1.5);
    idea->setWMatrix(QMatrix(0, 50, -50, 0, 0, 0));
    // Listed in tables of contents again once it gets its own title back.
    idea->setHasSeparateTitle(false);
    QVERIFY(idea->storedShowInTOC());
    const QUuid id = idea->id();
    m_doc->clearUndoStack();

    IdeaNode::deleteIdea(idea);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("delete idea"));
    QVERIFY(!parent()->childById(id));

    stack()->undo();
    IdeaNode *back = IdeaNode::castFromNode(parent()->childById(id));
    QVERIFY(back);
    QCOMPARE(back->ideaType(), int(Kinds::Image));
    QCOMPARE(back->position(0).x, 5.0);
    QCOMPARE(back->z(0), 1.5);
    QVERIFY(back->isCentral(0));
    QCOMPARE(back->status(), 2);
    QCOMPARE(back->wMatrix(), QMatrix(0, 50, -50, 0, 0, 0));
    QVERIFY(back->storedShowInTOC());
}

void tst_IdeaNode::deletingAnIdeaWithoutParentRecordsNothing()
{
    // The idea has no parent and lives on the stack, so deleteIdea() has to leave it alone: it
    // must neither free it nor mark it as deleted.
    IdeaNode loose(Kinds::Text);
    IdeaNode::deleteIdea(&loose);
    IdeaNode::deleteIdea(nullptr);
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!loose.isDeleted());
}

void tst_IdeaNode::deletingAnIdeaTakesItsLinksOnEveryLayerAlong()
{
    // Links are deleted undoably only in a live document, as in the program.
    m_doc->setState(2);
    parent()->insertLayer(-1, 0);
    IdeaNode *top = IdeaNode::addIdea(Kinds::Text, parent(), -1, Vec2D(0, 0));
    IdeaNode *middle = IdeaNode::addIdea(Kinds::Text, parent(), -1, Vec2D(100, 0));
    IdeaNode *bottom = IdeaNode::addIdea(Kinds::Text, parent(), -1, Vec2D(200, 0));
    using Orvan::Document::LinkNode;
    LinkNode *up = Orvan::Document::addLink(parent(), 0, top->id(), middle->id(),
                                            Orvan::UIUtil::Vec2DList(), QUuid());
    LinkNode *down = Orvan::Document::addLink(parent(), 0, middle->id(), bottom->id(),
                                              Orvan::UIUtil::Vec2DList(), QUuid());
    LinkNode *second = Orvan::Document::addLink(parent(), 1, top->id(), middle->id(),
                                                Orvan::UIUtil::Vec2DList(), QUuid());
    QVERIFY(up && down && second);
    const QVector<QUuid> linkIds{up->id(), down->id(), second->id()};
    const QUuid middleId = middle->id();
    m_doc->clearUndoStack();

    IdeaNode::deleteIdea(middle);
    QCOMPARE(stack()->count(), 1);
    for (const QUuid &id : linkIds)
        QVERIFY(!parent()->childById(id));
    // Top loses one link on each layer, up on layer 0 and second on layer 1, while bottom loses
    // only down. The undo must give back exactly these, so each count returns to 1.
    QCOMPARE(top->noOfNeighbours(0), 0);
    QCOMPARE(top->noOfNeighbours(1), 0);
    QCOMPARE(bottom->noOfNeighbours(0), 0);

    stack()->undo();
    QVERIFY(parent()->childById(middleId));
    for (const QUuid &id : linkIds)
        QVERIFY(parent()->childById(id));
    QCOMPARE(top->noOfNeighbours(0), 1);
    QCOMPARE(top->noOfNeighbours(1), 1);
    QCOMPARE(bottom->noOfNeighbours(0), 1);

    stack()->redo();
    QVERIFY(!parent()->childById(middleId));
    QCOMPARE(top->noOfNeighbours(1), 0);
}

void tst_IdeaNode::sameTitleKeepsWhatCanBeRedone()
{
    IdeaNode *idea = IdeaNode::addTextIdea(parent(), 0, Orvan::UIUtil::Vec2D(0, 0));
    idea->setTitle(QStringLiteral("Plan"));
    idea->setTitle(QStringLiteral("Plan B"));
    m_doc->clearUndoStack();
    // The one step on the stack. Recording anything new after its undo would throw it away, so
    // canRedo() below tells whether setTitle() recorded a step.
    idea->setTitle(QStringLiteral("Plan C"));
    stack()->undo();
    QCOMPARE(idea->title(), QStringLiteral("Plan B"));
    QVERIFY(stack()->canRedo());

    // Giving the idea the title it has is no change: the step undone stays to be redone.
    idea->setTitle(QStringLiteral("Plan B"));
    QVERIFY(stack()->canRedo());
    stack()->redo();
    QCOMPARE(idea->title(), QStringLiteral("Plan C"));
}

// Compares by id because a restored link may be another object than the one deleted. A null
// neighbour gives a null id, so that it still takes its place in the list.
QList<QUuid> tst_IdeaNode::neighbourIdsOf(const IdeaNode *idea)
{
    QList<QUuid> ids;
    for (const Orvan::Document::DrawableNode *neighbour : idea->neighbours(0))
        ids.append(neighbour ? neighbour->id() : QUuid());
    return ids;
}

void tst_IdeaNode::undoingADeletionGivesBackTheOrderOfLinks_data()
{
    // Which ideas of the map below go, in one step: a centre with four children, the second
    // with two children of its own.
    QTest::addColumn<QStringList>("deleted");
    QTest::newRow("first child") << QStringList{QStringLiteral("a")};
    QTest::newRow("middle child") << QStringList{QStringLiteral("c")};
    // Deleting b takes its links to centre, b1 and b2 along, so b1 and b2 have no links left when
    // their turn comes. The undo has to restore both ends all the same.
    QTest::newRow("branch, parent first") << QStringList{QStringLiteral("b"), QStringLiteral("b1"), QStringLiteral("b2")};
    QTest::newRow("two apart") << QStringList{QStringLiteral("d"), QStringLiteral("a")};
    QTest::newRow("grandchild") << QStringList{QStringLiteral("b1")};
}

void tst_IdeaNode::undoingADeletionGivesBackTheOrderOfLinks()
{
    QFETCH(QStringList, deleted);
    // A document in use, as the program's: deleting an idea deletes its links.
    m_doc->setState(2);
    QHash<QString, IdeaNode *> ideas;
    const QStringList names{QStringLiteral("centre"), QStringLiteral("a"), QStringLiteral("b"),
                            QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("b1"),
                            QStringLiteral("b2")};
    for (int i = 0; i < names.size(); ++i) {
        // The x value grows with i, so no two ideas share a place: d, with i = 4, lies at (400,
        // 40).
        IdeaNode *idea = IdeaNode::addIdea(Kinds::Text, parent(), 0, Vec2D(100.0 * i, 40.0 * (i % 3)));
        idea->setTitle_p(names.at(i));
        ideas.insert(names.at(i), idea);
    }
    const auto link = [&](const char *from, const char *to) {
        QVERIFY(Orvan::Document::addLink(parent(), 0, ideas.value(QLatin1String(from))->id(),
                                         ideas.value(QLatin1String(to))->id(),
                                         Orvan::UIUtil::Vec2DList(), QUuid()));
    };
    link("centre", "a");
    link("centre", "b");
    link("centre", "c");
    link("centre", "d");
    link("b", "b1");
    link("b", "b2");
    // As in the program, the edits leave a repaired document.
    m_doc->refreshStructure(true);
    QHash<QString, QList<QUuid>> before;
    for (auto it = ideas.cbegin(); it != ideas.cend(); ++it)
        before.insert(it.key(), neighbourIdsOf(it.value()));
    QHash<QString, QUuid> ids;
    for (auto it = ideas.cbegin(); it != ideas.cend(); ++it)
        ids.insert(it.key(), it.value()->id());
    m_doc->clearUndoStack();

    {
        // The handle holds the operation open until the closing brace, which makes the deletions a
        // single step. Without the block a row with several names would need more than one undo.
        Orvan::OrvanUtil::OperationHandle step = parent()->beginOperation(QStringLiteral("delete"));
        for (const QString &name : deleted)
            IdeaNode::deleteIdea(ideas.value(name));
    }
    // Looks the idea up anew on each call, as the pointers in ideas are stale for those that were
    // deleted.
    const auto ideaNamed = [&](const QString &name) {
        return IdeaNode::castFromNode(parent()->childById(ids.value(name)));
    };
    const auto checkOrder = [&]() {
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const IdeaNode *idea = ideaNamed(it.key());
            QVERIFY2(idea, qPrintable(it.key()));
            QCOMPARE(neighbourIdsOf(idea), it.value());
        }
    };

    // The undo puts every link back where it stood, and the repair it ends with keeps that;
    // the undo command's own call of the repair finds nothing left to do.
    stack()->undo();
    checkOrder();
    stack()->afterIndexChange();
    checkOrder();
    // A second round: the places of the links must also come back after a redo and a repair of the
    // smaller map in between, not just straight after the first deletion.
    stack()->redo();
    stack()->afterIndexChange();
    stack()->undo();
    checkOrder();
}

TW_TEST_MAIN(tst_IdeaNode)
#include "tst_ideanode.moc"
