/*
 * Tests the values an idea keeps for each document layer: defaults, writes to one layer, layers
 * inserted and deleted with undo and redo, the signals of a layer switch, and lists set as a
 * whole. Each test has its own settings sandbox, services and document. Tests that want several
 * layers at default values call makeLayers() before makeLiveIdea(), because a layer inserted while
 * an idea exists makes it central there and copies some of its values. Both helpers clear the undo
 * stack, so a test counts and undoes just its own steps.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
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

class tst_IdeaLayers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingLayersReadTheDefaults_data();
    void missingLayersReadTheDefaults();
    void valueOnALaterLayerLeavesTheEarlierOnes();
    void everyLayerOfANewDocumentStartsAtTheDefaults();
    void copiedLayerMakesTheIdeaATreeOfItsOwn();
    void deletedLayerComesBackWithItsValuesOnUndo();
    void insertedLayerGoesAgainOnUndo();
    void layerSwitchAnnouncesOnlyWhatDiffers();
    void listsReadFromAFileArePaddedNotCut();

private:
    DocumentUndoStack *stack() const { return m_doc->undoStack(); }
    LayeredNode *layers() const { return m_doc->documentNode(); }
    IdeaNode *makeLiveIdea();
    void makeLayers(int count);

    // The order matters: members are destroyed in reverse, so the document goes before the
    // services and these before the sandbox, as in cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_IdeaLayers::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    QVERIFY(layers());
    m_doc->clearUndoStack();
}

void tst_IdeaLayers::cleanup()
{
    m_doc.reset();
    // Objects handed to deleteLater() while the document went down are deleted now, when the
    // services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// The idea joins the document node first and is made live after that. Clearing the stack also
// discards what a test recorded before the call, so it belongs at the start of a test.
IdeaNode *tst_IdeaLayers::makeLiveIdea()
{
    auto *idea = new IdeaNode(Kinds::Text, QUuid::createUuid());
    layers()->attachChild(idea);
    idea->setState_p(Node::StateLive);
    m_doc->clearUndoStack();
    return idea;
}

void tst_IdeaLayers::makeLayers(int count)
{
    // Position -1 adds the new layer at the end, and 0 is the layer it is copied from. A document
    // that has enough layers is left as it is.
    while (layers()->noOfLayers() < count)
        layers()->insertLayer(-1, 0);
    m_doc->clearUndoStack();
}

void tst_IdeaLayers::missingLayersReadTheDefaults_data()
{
    QTest::addColumn<int>("layer");
    QTest::newRow("layer 5 of a one-layer document") << 5;
    QTest::newRow("negative layer") << -1;
}

// The idea belongs to no document, so both rows ask for a layer it has no value for. The answers
// are not all zero: priority, level and orientation read 1 and the title is shown.
void tst_IdeaLayers::missingLayersReadTheDefaults()
{
    QFETCH(int, layer);
    IdeaNode idea(Kinds::Text);
    QVERIFY(!idea.isCentral(layer));
    QCOMPARE(idea.priority(layer), 1);
    QCOMPARE(idea.level(layer), 1);
    QCOMPARE(idea.orientation(layer), 1);
    QCOMPARE(idea.subtreeLayout(layer), 0);
    QVERIFY(idea.showTitleInTextView(layer));
    QCOMPARE(idea.position(layer).x, 0.0);
    QCOMPARE(idea.position(layer).y, 0.0);
    QCOMPARE(idea.z(layer), 0.0);
    QCOMPARE(idea.subtreeWordCount(layer), 0);
    QCOMPARE(idea.requiredWordCount(layer), 0);
    QCOMPARE(idea.wordCount(), 0);
}

void tst_IdeaLayers::valueOnALaterLayerLeavesTheEarlierOnes()
{
    makeLayers(3);
    IdeaNode *idea = makeLiveIdea();
    idea->setOrientation(0, 2);
    m_doc->clearUndoStack();

    QSignalSpy orientation(idea, &IdeaNode::orientationChanged);
    idea->setOrientation(2, 2);
    idea->setPosition(2, Vec2D(40, -8), false, false);
    idea->setRequiredWordCount(2, 500);
    QCOMPARE(orientation.count(), 1);
    QCOMPARE(orientation.at(0).at(1).toInt(), 2);

    QCOMPARE(idea->orientation(0), 2);
    QCOMPARE(idea->orientation(1), 1);
    QCOMPARE(idea->orientation(2), 2);
    QCOMPARE(idea->position(1).x, 0.0);
    QCOMPARE(idea->position(2).x, 40.0);
    QCOMPARE(idea->requiredWordCount(1), 0);
    QCOMPARE(idea->requiredWordCount(2), 500);

    // One undo for each of the three setters. Layer 0 keeps orientation 2, since that write was
    // cleared from the stack before.
    stack()->undo();
    stack()->undo();
    stack()->undo();
    QCOMPARE(idea->orientation(2), 1);
    QCOMPARE(idea->orientation(0), 2);
    QCOMPARE(idea->position(2).x, 0.0);
}

void tst_IdeaLayers::everyLayerOfANewDocumentStartsAtTheDefaults()
{
    makeLayers(3);
    IdeaNode *idea = makeLiveIdea();
    QCOMPARE(idea->isCentralList().size(), 3);
    for (int layer = 0; layer < 3; ++layer) {
        QVERIFY(!idea->isCentral(layer));
        QCOMPARE(idea->priority(layer), 1);
        QCOMPARE(idea->level(layer), 1);
        QCOMPARE(idea->orientation(layer), 1);
        QCOMPARE(idea->subtreeLayout(layer), 0);
        QVERIFY(idea->showTitleInTextView(layer));
        QCOMPARE(idea->xyz(layer), IdeaNode::Xyz());
        QVERIFY(idea->isHeadingIdDirty(layer));
    }
}

void tst_IdeaLayers::copiedLayerMakesTheIdeaATreeOfItsOwn()
{
    IdeaNode *idea = makeLiveIdea();
    idea->setOrientation(0, 2);
    idea->setSubtreeLayout(0, 4, false);
    idea->setShowTitleInTextView(0, false);
    idea->setPosition(0, Vec2D(12, 34), false, false);
    idea->setZ(0, 3);
    idea->setLevel(0, 3);
    idea->setPriority(0, 2);
    idea->setRequiredWordCount(0, 90);
    m_doc->clearUndoStack();

    layers()->insertLayer(-1, 0);
    QCOMPARE(layers()->noOfLayers(), 2);
    // The new layer copies orientation, layout, title display, position and z, but the idea stands
    // there as a tree of its own: it is central, with level and priority back at 1 instead of 3
    // and 2, and a required word count of 0 instead of 90.
    QVERIFY(idea->isCentral(1));
    QCOMPARE(idea->priority(1), 1);
    QCOMPARE(idea->level(1), 1);
    QCOMPARE(idea->orientation(1), 2);
    QCOMPARE(idea->subtreeLayout(1), 4);
    QVERIFY(!idea->showTitleInTextView(1));
    QCOMPARE(idea->position(1).x, 12.0);
    QCOMPARE(idea->position(1).y, 34.0);
    QCOMPARE(idea->z(1), 3.0);
    QCOMPARE(idea->requiredWordCount(1), 0);
    // Layer 0 is untouched.
    QVERIFY(!idea->isCentral(0));
    QCOMPARE(idea->level(0), 3);
    QCOMPARE(idea->requiredWordCount(0), 90);
}

void tst_IdeaLayers::deletedLayerComesBackWithItsValuesOnUndo()
{
    makeLayers(3);
    IdeaNode *idea = makeLiveIdea();
    idea->setIsCentral(1, true);
    idea->setOrientation(1, 2);
    idea->setSubtreeLayout(1, 7, false);
    idea->setShowTitleInTextView(1, false);
    idea->setPosition(1, Vec2D(-5, 6.5), false, false);
    idea->setZ(1, 4);
    // Layer 2 gets a mark of its own, level 3, to show below that its entry moves down to index 1
    // and back.
    idea->setLevel(2, 3);
    m_doc->clearUndoStack();

    layers()->deleteLayer(1);
    QCOMPARE(layers()->noOfLayers(), 2);
    QCOMPARE(idea->isCentralList().size(), 2);
    QCOMPARE(idea->levelList().size(), 2);
    // What was layer 2 is now layer 1.
    QCOMPARE(idea->level(1), 3);
    QVERIFY(!idea->isCentral(1));
    // The deletion is one undo step, whatever number of value lists it shortens.
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(layers()->noOfLayers(), 3);
    QCOMPARE(idea->isCentralList().size(), 3);
    QVERIFY(idea->isCentral(1));
    QCOMPARE(idea->orientation(1), 2);
    QCOMPARE(idea->subtreeLayout(1), 7);
    QVERIFY(!idea->showTitleInTextView(1));
    QCOMPARE(idea->position(1).x, -5.0);
    QCOMPARE(idea->position(1).y, 6.5);
    QCOMPARE(idea->z(1), 4.0);
    QCOMPARE(idea->level(2), 3);
    QVERIFY(!idea->isCentral(0));

    stack()->redo();
    QCOMPARE(idea->isCentralList().size(), 2);
    QCOMPARE(idea->level(1), 3);
}

void tst_IdeaLayers::insertedLayerGoesAgainOnUndo()
{
    IdeaNode *idea = makeLiveIdea();
    idea->setLevel(0, 2);
    m_doc->clearUndoStack();
    // Inserting at 0 pushes the old layer to index 1: its level 2 is read from there, and from
    // index 0 again after the undo.
    layers()->insertLayer(0, 0);
    QCOMPARE(idea->levelList().size(), 2);
    QVERIFY(idea->isCentral(0));
    QCOMPARE(idea->level(1), 2);

    stack()->undo();
    QCOMPARE(idea->levelList().size(), 1);
    QCOMPARE(idea->isCentralList().size(), 1);
    QCOMPARE(idea->xyzList().size(), 1);
    QCOMPARE(idea->level(0), 2);
    QVERIFY(!idea->isCentral(0));
}

void tst_IdeaLayers::layerSwitchAnnouncesOnlyWhatDiffers()
{
    makeLayers(2);
    IdeaNode *idea = makeLiveIdea();
    idea->setOrientation(1, 2);
    QSignalSpy central(idea, &IdeaNode::isCentralChanged);
    QSignalSpy moved(idea, &IdeaNode::movedTo);
    QSignalSpy orientation(idea, &IdeaNode::orientationChanged);
    QSignalSpy changes(idea, &Node::nodeChanged);

    idea->emitLayerSwitch(0, 1);
    // The layers differ in orientation here, 1 against 2, yet a switch does not signal that.
    QCOMPARE(central.count() + moved.count() + orientation.count(), 0);

    idea->setPosition(1, Vec2D(3, 3), false, true);
    idea->setIsCentral(1, true);
    central.clear();
    changes.clear();
    idea->emitLayerSwitch(0, 1);
    QCOMPARE(central.count(), 1);
    QCOMPARE(central.at(0).at(1).toInt(), 1);
    // This spy is not cleared above, so the count of 1 takes in the setPosition() call as well as
    // the switch.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(1).toInt(), 1);
    // A layer switch alters no stored value, so nodeChanged has to stay silent.
    QCOMPARE(changes.count(), 0);
}

void tst_IdeaLayers::listsReadFromAFileArePaddedNotCut()
{
    makeLayers(3);
    IdeaNode *idea = makeLiveIdea();
    // One entry for three layers is filled up with the default priority: 4 becomes 4, 1, 1.
    idea->setPriorityList({4});
    QCOMPARE(idea->priorityList(), (QVector<int>{4, 1, 1}));
    idea->setLevelList({2, 3, 4, 5});
    QCOMPARE(idea->levelList().size(), 4);
    QCOMPARE(idea->level(2), 4);
    // An entry beyond the document's layers is kept but not read.
    QCOMPARE(idea->level(3), 1);
    idea->setXyzList({IdeaNode::Xyz{1, 2, 3}});
    QCOMPARE(idea->xyzList().size(), 3);
    QCOMPARE(idea->z(0), 3.0);
    QCOMPARE(idea->z(1), 0.0);
}

TW_TEST_MAIN(tst_IdeaLayers)
#include "tst_idealayers.moc"
