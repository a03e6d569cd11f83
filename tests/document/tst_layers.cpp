/*
 * Checks that a layered node keeps its layers, their names and the per-layer values of its
 * children in step through inserting, deleting, renaming, attaching and undo. init() builds a new
 * document whose document node serves as the layered node, and attach() and makeLayers() add
 * children and layers. Tests that count undo steps start from an emptied stack, so the count
 * covers the tested call alone. The tests for defaults and for reading XML use a free-standing
 * LayeredNode instead.
 */
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include "TestNodes.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DocumentUndoStack;
using Orvan::Document::IdPairList;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using TestSupport::ProgramServices;

class tst_Layers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newLayeredNodeHasOneDefaultLayer();
    void layerZeroAndTheOnlyLayerStay_data();
    void layerZeroAndTheOnlyLayerStay();
    void deletingALayerUndoesWithNamesAndValues();
    void insertingALayerUndoesAndKeepsTheOthers();
    void insertionAnnouncesPositionThenCount();
    void addedLayerCopiesValuesAndHidesIdeasInOneStep();
    void layerNamesSplitOnSemicolons_data();
    void layerNamesSplitOnSemicolons();
    void renamingKeepsNamesReadable();
    void attachedChildGrowsToTheLayerCount_data();
    void attachedChildGrowsToTheLayerCount();
    void nestedLayeredNodesAskTheTopMostOne();

private:
    DocumentUndoStack *stack() const { return m_doc->undoStack(); }
    TestDrawable *attach(TestDrawable *node);
    void makeLayers(int count);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
    LayeredNode *m_layers = nullptr;
};

// The document is created last, once settings and services exist. The undo stack is cleared at the
// end so that building the default structure leaves no steps in it.
void tst_Layers::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_layers = m_doc->documentNode();
    QVERIFY(m_layers);
    m_doc->clearUndoStack();
}

// Takes things down in the reverse order of init(). Pending deletions are run before the services
// go, so no object of the document is left to be deleted after them.
void tst_Layers::cleanup()
{
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

TestDrawable *tst_Layers::attach(TestDrawable *node)
{
    m_layers->attachChild(node);
    return node;
}

// Only adds layers: with a count at or below the present one it just clears the undo stack.
// Position -1 appends, and the loop ends because each insertion raises the count.
void tst_Layers::makeLayers(int count)
{
    while (m_layers->noOfLayers() < count)
        m_layers->insertLayer(-1, 0);
    m_doc->clearUndoStack();
}

void tst_Layers::newLayeredNodeHasOneDefaultLayer()
{
    LayeredNode node;
    QCOMPARE(node.noOfLayers(), 1);
    QCOMPARE(node.layerName(0), QStringLiteral("default"));
    QCOMPARE(node.layerName(1), QString());
    QCOMPARE(node.layerName(-1), QString());
    QCOMPARE(node.nodeType(), int(Node::LayeredNodeType));
}

void tst_Layers::layerZeroAndTheOnlyLayerStay_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("deleted");
    QTest::newRow("layer 0 of one") << 1 << 0;
    QTest::newRow("layer 1 of one") << 1 << 1;
    QTest::newRow("layer 0 of three") << 3 << 0;
    QTest::newRow("negative layer") << 3 << -1;
    QTest::newRow("past the last layer") << 3 << 3;
}

// A refused deletion must leave the layer count alone and also push no command, or the user would
// get an undo step that does nothing.
void tst_Layers::layerZeroAndTheOnlyLayerStay()
{
    QFETCH(int, layers);
    QFETCH(int, deleted);
    makeLayers(layers);
    m_layers->deleteLayer(deleted);
    QCOMPARE(m_layers->noOfLayers(), layers);
    QCOMPARE(stack()->count(), 0);
}

void tst_Layers::deletingALayerUndoesWithNamesAndValues()
{
    TestDrawable *idea = attach(new TestDrawable);
    TestDrawable *link = attach(new TestDrawable);
    // Both children were attached while there was one layer, so adding two more also has to extend
    // their values.
    makeLayers(3);
    m_layers->setLayerName(1, QStringLiteral("second"));
    m_layers->setLayerName(2, QStringLiteral("third"));
    // Visible on layer 2: a re-inserted layer starts hidden, so only undo brings it back.
    idea->setShowInTextView(2, false);
    idea->setCollapsed(2, true);
    link->linkToNode(2, idea);
    // Compared as a whole after the undo, so a wrong value on layer 0 or 1 shows up as well.
    const QVector<bool> visibleBefore = idea->visibleList();
    m_doc->clearUndoStack();

    QSignalSpy deleted(m_layers, &LayeredNode::layerDeleted);
    m_layers->deleteLayer(2);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(m_layers->noOfLayers(), 2);
    QCOMPARE(idea->layerValueCount(), 2);

    stack()->undo();
    QCOMPARE(m_layers->noOfLayers(), 3);
    QCOMPARE(m_layers->layerName(2), QStringLiteral("third"));
    QCOMPARE(m_layers->layerName(1), QStringLiteral("second"));
    QCOMPARE(idea->visibleList(), visibleBefore);
    QCOMPARE(idea->isVisible(2), true);
    QCOMPARE(idea->isCollapsed(2), true);
    QCOMPARE(idea->showInTextView(2), false);
    // Neighbours come back as identities, bound again by the reference pass.
    QCOMPARE(link->pendingNeighbourIds(2), QList<QUuid>{idea->id()});
    m_layers->restoreReferences();
    // linkToNode() was called on link alone, yet the link must be there from both ends again.
    QVERIFY(link->isLinkedTo(2, idea));
    QVERIFY(idea->isLinkedTo(2, link));

    stack()->redo();
    QCOMPARE(m_layers->noOfLayers(), 2);
}

void tst_Layers::insertingALayerUndoesAndKeepsTheOthers()
{
    TestDrawable *idea = attach(new TestDrawable);
    makeLayers(3);
    idea->setVisible(0, false);
    idea->setCollapsed(2, true);
    m_doc->clearUndoStack();

    // Inserting at 1 moves the collapsed mark from layer 2 to layer 3. Undo must take out the
    // layer at 1 and not the last one, which would lose the mark.
    m_layers->insertLayer(1, 0);
    QCOMPARE(m_layers->noOfLayers(), 4);
    QCOMPARE(idea->isCollapsed(3), true);
    stack()->undo();
    QCOMPARE(m_layers->noOfLayers(), 3);
    QCOMPARE(idea->layerValueCount(), 3);
    QCOMPARE(idea->isVisible(0), false);
    QCOMPARE(idea->isCollapsed(2), true);
    QCOMPARE(idea->isCollapsed(1), false);
}

void tst_Layers::insertionAnnouncesPositionThenCount()
{
    QStringList events;
    connect(m_layers, &LayeredNode::layerInserted, this,
            [&events](int before) { events << QStringLiteral("inserted %1").arg(before); });
    connect(m_layers, &LayeredNode::noOfLayersChanged, this,
            [&events](int count) { events << QStringLiteral("count %1").arg(count); });
    m_layers->insertLayer(-1, 0);
    // The first signal passes on the position as it was given, -1 for appending, and not the
    // resulting index 1. The count then goes from 1 to 2.
    QCOMPARE(events, (QStringList{QStringLiteral("inserted -1"), QStringLiteral("count 2")}));
    QCOMPARE(m_layers->layerName(1), QString());
}

void tst_Layers::addedLayerCopiesValuesAndHidesIdeasInOneStep()
{
    Orvan::Document::IdeaNode *idea = createTestIdea(m_layers);
    TestDrawable *plain = attach(new TestDrawable);
    makeLayers(2);
    idea->setShowInTextView(0, false);
    plain->setShowInTextView(0, false);
    m_doc->clearUndoStack();

    // Layer 0 is the source and the new layer gets index 2. The plain child's text view value of
    // false is copied, but visibility depends on the kind of child: the idea is hidden there, the
    // plain one is visible.
    m_layers->addLayer(0);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(m_layers->noOfLayers(), 3);
    QCOMPARE(m_layers->layerName(2), QString());
    QCOMPARE(idea->isVisible(2), false);
    QCOMPARE(plain->isVisible(2), true);
    QCOMPARE(plain->showInTextView(2), false);

    stack()->undo();
    QCOMPARE(m_layers->noOfLayers(), 2);
    QCOMPARE(idea->layerValueCount(), 2);
}

void tst_Layers::layerNamesSplitOnSemicolons_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty name between two") << QStringLiteral("a;;b")
                                            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    QTest::newRow("one name") << QStringLiteral("only") << QStringList{QStringLiteral("only")};
}

void tst_Layers::layerNamesSplitOnSemicolons()
{
    QFETCH(QString, attribute);
    QFETCH(QStringList, names);
    QDomDocument dom;
    QDomElement element = dom.createElement(QStringLiteral("node"));
    element.setAttribute(QStringLiteral("layernames"), attribute);
    LayeredNode node;
    IdPairList ids;
    // The number of layers follows from the names: a;;b gives three layers, the middle one with an
    // empty name. Dropping empty parts would lose a layer and shift the names after it.
    node.readXML(element, ids, false, false, false);
    QCOMPARE(node.noOfLayers(), names.size());
    QCOMPARE(node.layerNames(), names);
}

void tst_Layers::renamingKeepsNamesReadable()
{
    makeLayers(2);
    QSignalSpy renamed(m_layers, &LayeredNode::layerNameChanged);
    // The semicolon separates names in the stored attribute, so a;b kept as it is would be read
    // back as two layers.
    m_layers->setLayerName(1, QStringLiteral("a;b"));
    QVERIFY(!m_layers->layerName(1).contains(QLatin1Char(';')));
    QCOMPARE(m_layers->layerNames().size(), 2);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("rename layer"));
    stack()->undo();
    QCOMPARE(m_layers->layerName(1), QString());

    // With two layers the valid indexes are 0 and 1; naming layer 2 must not create it.
    m_layers->setLayerName(2, QStringLiteral("outside"));
    QCOMPARE(m_layers->noOfLayers(), 2);
}

void tst_Layers::attachedChildGrowsToTheLayerCount_data()
{
    QTest::addColumn<int>("storedValues");
    QTest::addColumn<int>("expectedValues");
    QTest::newRow("two values, four layers") << 2 << 4;
    QTest::newRow("five values, four layers") << 5 << 5;
}

// Missing values are filled with true and surplus ones are kept. Two stored values of false on
// four layers leave index 1 false and make index 3 true, while five stored values stay five.
void tst_Layers::attachedChildGrowsToTheLayerCount()
{
    QFETCH(int, storedValues);
    QFETCH(int, expectedValues);
    makeLayers(4);
    auto *child = new TestDrawable;
    child->setVisibleList(QVector<bool>(storedValues, false));
    attach(child);
    QCOMPARE(child->layerValueCount(), expectedValues);
    QCOMPARE(child->isVisible(storedValues - 1), false);
    if (expectedValues > storedValues)
        QCOMPARE(child->isVisible(expectedValues - 1), true);
}

void tst_Layers::nestedLayeredNodesAskTheTopMostOne()
{
    makeLayers(3);
    auto *inner = new LayeredNode;
    m_layers->attachChild(inner);
    auto *child = new TestDrawable;
    inner->attachChild(child);
    // A layered node has one layer when made, but below another one it answers with the outer
    // count of 3, and its child does the same.
    QCOMPARE(inner->topMostLayeredNode(), m_layers);
    QCOMPARE(inner->noOfLayers(), 3);
    QCOMPARE(child->noOfLayers(), 3);
    QCOMPARE(child->layerValueCount(), 3);

    // Called on the inner node, but the layer goes to the top-most one, whose count rises from 3
    // to 4.
    inner->insertLayer(-1, 0);
    QCOMPARE(m_layers->noOfLayers(), 4);
}

TW_TEST_MAIN(tst_Layers)
#include "tst_layers.moc"
