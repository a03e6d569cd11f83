/*
 * Checks that edits to a document's node tree can be taken back and repeated through the
 * document's undo stack. Tests add nodes under the document node, clear the stack so that only the
 * edits under test count, and compare titles, states, identities, child order or connections after
 * undo and redo. A deleted node comes back as a new object under its old id, so after such an undo
 * nodes are looked up by id. Some tests run both with the removed objects still pending
 * destruction and with them destroyed.
 */
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/Node.h"
#include "document/model/NodeOps.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DocumentUndoStack;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using Orvan::Document::NodeNopOp;
using TestSupport::ProgramServices;

namespace {


// The shape of a subtree: identity, state and title of every node, depth first.
QStringList describe(const Node *node)
{
    QStringList lines;
    // The title is filled in last, so a percent sign in it cannot be taken for a place marker by a
    // later arg call. The id holds no space and can be cut off at the first one.
    lines << QStringLiteral("%1 %2 %3").arg(node->id().toString()).arg(node->state()).arg(node->title());
    for (const Node *child : node->children())
        lines += describe(child);
    return lines;
}

} // namespace

class tst_NodeOperations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void titleChangesRecordOneStepOrNothing();
    void nodeWithoutDocumentAppliesAtOnce();
    void operationHandleGroupsSteps();
    void deletingASubtreeAndUndoingRestoresIt_data();
    void deletingASubtreeAndUndoingRestoresIt();
    void undoneDeletionsStandWhereTheyStood_data();
    void undoneDeletionsStandWhereTheyStood();
    void earlierOperationsFollowTheRecreatedNode_data();
    void earlierOperationsFollowTheRecreatedNode();
    void identityChangeUndoes();
    void stateStepIsRecordedEvenWhenUnchanged();
    void emptyStepTravelsWithTheStepBelow();
    void lonelyEmptyStepIsUndoneAlone();
    void consecutiveEmptyStepsMerge();
    void undoableConnectionsFollowUndo();
    void changesDuringUndoAreNotRecorded();

private:
    // A plain node under the document node, live, with its creation cleared from the stack.
    Node *addLiveChild(Node *under, const QString &title);
    DocumentUndoStack *stack() const { return m_doc->undoStack(); }

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
    // Borrowed from m_doc and not deleted here; init sets it again for each new document.
    LayeredNode *m_documentNode = nullptr;
};

void tst_NodeOperations::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_documentNode = m_doc->documentNode();
    // A failed check in init makes Qt Test skip the test function, so no test runs with a null
    // document node or stack.
    QVERIFY(m_documentNode);
    QVERIFY(stack());
    m_doc->clearUndoStack();
}

void tst_NodeOperations::cleanup()
{
    // The document goes first, and the deletions it leaves pending are carried out while the
    // services still exist; then the rest goes in reverse order of creation.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Leaves on the stack whatever its three calls record, so a test that counts steps has to call
// clearUndoStack after its last setup call. The parent may be any node, which is how deeper trees
// are built.
Node *tst_NodeOperations::addLiveChild(Node *under, const QString &title)
{
    Node *child = under->createPlainChild();
    child->setTitle(title);
    child->setState(Node::StateLive);
    return child;
}

void tst_NodeOperations::titleChangesRecordOneStepOrNothing()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("same"));
    m_doc->clearUndoStack();

    // Setting the title a node already has must push nothing; only a title that differs makes a
    // step.
    node->setTitle(QStringLiteral("same"));
    QCOMPARE(stack()->count(), 0);

    node->setTitle(QStringLiteral("new"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change title"));

    stack()->undo();
    QCOMPARE(node->title(), QStringLiteral("same"));
    stack()->redo();
    QCOMPARE(node->title(), QStringLiteral("new"));
}

// A node outside a document has no stack to record on, so setTitle changes it directly and
// beginOperation gives an empty handle. The fixture's stack must stay untouched.
void tst_NodeOperations::nodeWithoutDocumentAppliesAtOnce()
{
    Node loose;
    loose.setTitle(QStringLiteral("applied"));
    QCOMPARE(loose.title(), QStringLiteral("applied"));
    QCOMPARE(stack()->count(), 0);
    QVERIFY(loose.beginOperation(QStringLiteral("nothing")).isEmpty());
}

void tst_NodeOperations::operationHandleGroupsSteps()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("t"));
    m_doc->clearUndoStack();
    {
        // The group stays open as long as the handle lives, so it needs a name: a discarded
        // temporary would close it before the first title. One undo then goes from two straight
        // back to t.
        const auto handle = node->beginOperation(QStringLiteral("rename twice"));
        node->setTitle(QStringLiteral("one"));
        node->setTitle(QStringLiteral("two"));
    }
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("rename twice"));
    stack()->undo();
    QCOMPARE(node->title(), QStringLiteral("t"));
}

void tst_NodeOperations::deletingASubtreeAndUndoingRestoresIt_data()
{
    QTest::addColumn<bool>("destroyBetweenSteps");
    QTest::newRow("removed objects still pending destruction") << false;
    QTest::newRow("removed objects destroyed") << true;
}

void tst_NodeOperations::deletingASubtreeAndUndoingRestoresIt()
{
    QFETCH(bool, destroyBetweenSteps);
    Node *top = addLiveChild(m_documentNode, QStringLiteral("top"));
    Node *left = addLiveChild(top, QStringLiteral("left"));
    Node *right = addLiveChild(top, QStringLiteral("right"));
    addLiveChild(left, QStringLiteral("left.1"));
    addLiveChild(left, QStringLiteral("left.2"));
    Node *prepared = addLiveChild(right, QStringLiteral("right.1"));
    // One node differs in state from the rest, so an undo that made every node live would be
    // noticed.
    prepared->setState(Node::StatePrepared);
    const QUuid topId = top->id();
    const QStringList before = describe(top);
    QStringList ids;
    for (const QString &line : before)
        ids << line.section(QLatin1Char(' '), 0, 0);
    m_doc->clearUndoStack();

    m_documentNode->deleteChild(top);
    QCOMPARE(stack()->count(), 1);
    if (destroyBetweenSteps)
        TestSupport::flushDeletions();
    for (const QString &id : ids)
        QCOMPARE(m_documentNode->findById(QUuid(id)), nullptr);

    // The first redo deletes nodes that the undo created, not the originals. The second undo must
    // rebuild the subtree from that, which a step tied to the first objects could not do.
    for (int round = 0; round < 2; ++round) {
        stack()->undo();
        Node *restored = m_documentNode->findById(topId);
        QVERIFY(restored);
        QCOMPARE(restored->parentNode(), m_documentNode);
        QCOMPARE(describe(restored), before);
        for (const QString &id : ids)
            QVERIFY(m_documentNode->findById(QUuid(id)));

        stack()->redo();
        if (destroyBetweenSteps)
            TestSupport::flushDeletions();
        QCOMPARE(m_documentNode->findById(topId), nullptr);
    }
}

void tst_NodeOperations::undoneDeletionsStandWhereTheyStood_data()
{
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<bool>("destroyBetweenSteps");
    QTest::newRow("the middle one") << QStringList{QStringLiteral("b")} << false;
    QTest::newRow("the first, destroyed") << QStringList{QStringLiteral("a")} << true;
    QTest::newRow("both ends") << QStringList{QStringLiteral("a"), QStringLiteral("d")} << false;
    // Deleted out of child order and undone in reverse: d, b, a, c. The list grows as d, then b d,
    // then a b d, and c must go back between b and d.
    QTest::newRow("all, destroyed") << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")} << true;
    // The places left empty at the end are dropped as b comes back: d then returns beyond
    // the list, before c.
    QTest::newRow("the last two, then another, destroyed")
        << QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("b")} << true;
}

void tst_NodeOperations::undoneDeletionsStandWhereTheyStood()
{
    // The order of children is the order of the file and of every "first in child order"
    // rule of the structure repair: an undo gives each child its place back, and a redone
    // creation its own.
    QFETCH(QStringList, deleted);
    QFETCH(bool, destroyBetweenSteps);
    const QStringList titles{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    for (const QString &title : titles)
        addLiveChild(m_documentNode, title);
    // Only one-letter titles count, which keeps children of the default structure with longer
    // titles out of the comparison.
    const auto order = [this] {
        QStringList found;
        for (const Node *child : m_documentNode->children()) {
            if (child->title().size() == 1)
                found << child->title();
        }
        return found;
    };
    QCOMPARE(order(), titles);
    m_doc->clearUndoStack();

    {
        // All deletions of a row form one step and the addition below a second, so two undos take
        // back everything, however many titles are deleted.
        const auto step = m_documentNode->beginOperation(QStringLiteral("delete"));
        for (const QString &title : deleted)
            m_documentNode->deleteChild(m_documentNode->childByTitle(title, Node::NodeType, true));
    }
    {
        const auto step = m_documentNode->beginOperation(QStringLiteral("add"));
        QVERIFY(addLiveChild(m_documentNode, QStringLiteral("e")));
    }
    if (destroyBetweenSteps)
        TestSupport::flushDeletions();
    stack()->undo();
    stack()->undo();
    if (destroyBetweenSteps)
        TestSupport::flushDeletions();
    QCOMPARE(order(), titles);
    stack()->redo();
    stack()->redo();
    QCOMPARE(m_documentNode->children().constLast()->title(), QStringLiteral("e"));
    stack()->undo();
    stack()->undo();
    QCOMPARE(order(), titles);
}

void tst_NodeOperations::earlierOperationsFollowTheRecreatedNode_data()
{
    QTest::addColumn<bool>("destroyBetweenSteps");
    QTest::newRow("stale copy still alive") << false;
    QTest::newRow("stale copy destroyed") << true;
}

void tst_NodeOperations::earlierOperationsFollowTheRecreatedNode()
{
    QFETCH(bool, destroyBetweenSteps);
    Node *top = addLiveChild(m_documentNode, QStringLiteral("top"));
    Node *leaf = addLiveChild(addLiveChild(top, QStringLiteral("mid")), QStringLiteral("before"));
    const QUuid leafId = leaf->id();
    m_doc->clearUndoStack();

    // The title step lies below the deletion on the stack. Undoing the deletion alone must
    // therefore give a leaf titled after, and only the next undo takes it back to before.
    leaf->setTitle(QStringLiteral("after"));
    m_documentNode->deleteChild(top);
    if (destroyBetweenSteps)
        TestSupport::flushDeletions();
    stack()->undo();

    Node *recreated = m_documentNode->findById(leafId);
    QVERIFY(recreated);
    QCOMPARE(recreated->title(), QStringLiteral("after"));

    // The title step was recorded on the old object; it must reach the new one.
    stack()->undo();
    QCOMPARE(recreated->title(), QStringLiteral("before"));
    stack()->redo();
    QCOMPARE(recreated->title(), QStringLiteral("after"));
}

void tst_NodeOperations::identityChangeUndoes()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("n"));
    const QUuid original = node->id();
    const QUuid changed = QUuid::createUuid();
    m_doc->clearUndoStack();

    // The parent's lookup by id has to follow the change and its undo, so the parent is asked as
    // well as the node.
    node->setId(changed);
    QCOMPARE(m_documentNode->childById(changed), node);
    stack()->undo();
    QCOMPARE(node->id(), original);
    QCOMPARE(m_documentNode->childById(original), node);
    stack()->redo();
    QCOMPARE(node->id(), changed);
}

void tst_NodeOperations::stateStepIsRecordedEvenWhenUnchanged()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("n"));
    m_doc->clearUndoStack();
    // Unlike a title, a state set to its present value still makes a step; its undo goes from live
    // to live.
    node->setState(Node::StateLive);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change state"));
    stack()->undo();
    QCOMPARE(node->state(), int(Node::StateLive));
}

void tst_NodeOperations::emptyStepTravelsWithTheStepBelow()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("a"));
    m_doc->clearUndoStack();

    node->setTitle(QStringLiteral("b"));
    // The empty step is a command of its own, so count and index are 2, but undo and redo pass it
    // together with the title step: the index goes from 2 to 0 and back to 2.
    node->pushOp(new NodeNopOp(node), true);
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(stack()->index(), 2);
    // The step that undo takes with it is the one named, not the empty step.
    QCOMPARE(stack()->undoText(), QStringLiteral("change title"));

    stack()->undo();
    QCOMPARE(stack()->index(), 0);
    QCOMPARE(node->title(), QStringLiteral("a"));
    QCOMPARE(stack()->redoText(), QStringLiteral("change title"));

    stack()->redo();
    QCOMPARE(stack()->index(), 2);
    QCOMPARE(node->title(), QStringLiteral("b"));
}

void tst_NodeOperations::lonelyEmptyStepIsUndoneAlone()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("a"));
    m_doc->clearUndoStack();
    // With no step below it to travel with, the empty step is named itself, and one undo takes the
    // index from 1 to 0.
    node->pushOp(new NodeNopOp(node), true);
    QCOMPARE(stack()->undoText(), QStringLiteral("nop"));
    stack()->undo();
    QCOMPARE(stack()->index(), 0);
    // At the last command an empty step names nothing to redo after it.
    QCOMPARE(stack()->redoText(), QString());
}

void tst_NodeOperations::consecutiveEmptyStepsMerge()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("a"));
    m_doc->clearUndoStack();
    node->pushOp(new NodeNopOp(node), true);
    // The second empty step joins the first, so the count is 1 and not 2.
    node->pushOp(new NodeNopOp(node), true);
    QCOMPARE(stack()->count(), 1);
}

void tst_NodeOperations::undoableConnectionsFollowUndo()
{
    Node *sender = addLiveChild(m_documentNode, QStringLiteral("sender"));
    Node *receiver = addLiveChild(m_documentNode, QStringLiteral("receiver"));
    // The leading 2 and 1 are what Qt's SIGNAL and SLOT macros put before a signature, so these
    // strings have the form that string-based connections use.
    const QString signal = QStringLiteral("2nodeChanged( int )");
    const QString slot = QStringLiteral("1handleNodeChanged( int )");
    // Both already hold the record of their own link to the parent.
    const int senderRecords = sender->connectionRecords().size();
    const int receiverRecords = receiver->connectionRecords().size();
    m_doc->clearUndoStack();
    // The spy listens to the receiver, so it counts the changes at the sender that are passed on
    // through the connection.
    QSignalSpy relayed(receiver, &Node::nodeChanged);

    receiver->connectTo(sender, signal, receiver, slot);
    QCOMPARE(stack()->undoText(), QStringLiteral("connect node signals"));
    QCOMPARE(receiver->connectionRecords().size(), receiverRecords + 1);
    QCOMPARE(sender->connectionRecords().size(), senderRecords + 1);
    // The sender is changed through setTitle_p to leave the stack alone: a step recorded between
    // the undo and the redo below would discard the connection step. Over the three titles the
    // count goes 1, 1, 2.
    sender->setTitle_p(QStringLiteral("one"));
    QCOMPARE(relayed.count(), 1);
    // Connecting again records nothing: one undo breaks the connection.
    const int steps = stack()->count();
    receiver->connectTo(sender, signal, receiver, slot);
    QCOMPARE(stack()->count(), steps);
    QCOMPARE(receiver->connectionRecords().size(), receiverRecords + 1);

    stack()->undo();
    QCOMPARE(receiver->connectionRecords().size(), receiverRecords);
    QCOMPARE(sender->connectionRecords().size(), senderRecords);
    sender->setTitle_p(QStringLiteral("two"));
    QCOMPARE(relayed.count(), 1);

    stack()->redo();
    sender->setTitle_p(QStringLiteral("three"));
    QCOMPARE(relayed.count(), 2);
}

void tst_NodeOperations::changesDuringUndoAreNotRecorded()
{
    Node *node = addLiveChild(m_documentNode, QStringLiteral("a"));
    Node *observer = addLiveChild(m_documentNode, QStringLiteral("observer"));
    m_doc->clearUndoStack();
    // Done before the observer is connected, so that it reacts to the undo and not to this change.
    node->setTitle(QStringLiteral("b"));
    // An observer that edits the model while the undo runs.
    connect(node, qOverload<const QString &>(&Node::titleChanged), observer,
            [observer](const QString &title) { observer->setTitle(title + QStringLiteral("!")); });

    // The undo sets a again and the observer answers with a! at once. Its setTitle takes effect
    // without a step, so the stack still holds one command, now undone.
    stack()->undo();
    QCOMPARE(observer->title(), QStringLiteral("a!"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->index(), 0);
}

// The test class is declared in this source file, so its moc output has to be included here too.
TW_TEST_MAIN(tst_NodeOperations)
#include "tst_nodeoperations.moc"
