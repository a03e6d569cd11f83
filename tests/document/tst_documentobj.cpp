/*
 * Checks what a document keeps about itself: its default tree, content version, unsaved mark,
 * metadata, suggested file name and undo steps. Several tests hand change masks straight to
 * handleNodeChanged, from where a change reaches the version, the unsaved mark and the
 * documentChanged signal. Others edit real ideas or read short XML texts. Each test starts from a
 * default document with an empty undo stack, so the expected step counts cover just what the test
 * itself does.
 */
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/RootNode.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::BlobNode;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

class tst_DocumentObj : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDocumentHoldsTheDefaultTree();
    void secondDefaultStructureChangesNothing();
    void bulkChangeReportsTheUnionOnce();
    void changeWithoutContentBitsIsIgnored();
    void contentVersionFollowsEditsAndUndos_data();
    void contentVersionFollowsEditsAndUndos();
    void readingFailsWithoutTopElement();
    void readingWithMergingKeepsMetadata();
    void readingTakesMetadata();
    void emptinessAndSuggestedName();
    void unneededResourcesGoInOneStep();
    void nothingUnneededRecordsNothing();
    void comingIntoUseIsNoEdit();

private:
    IdeaNode *addLiveIdea(const QString &title);
    QString readDocument(const QString &xml, bool merging);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_DocumentObj::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    // The structure comes before the clearing, so that building it leaves no step for a test to
    // count.
    m_doc->createDefaultStructure();
    m_doc->clearUndoStack();
}

void tst_DocumentObj::cleanup()
{
    m_doc.reset();
    // Runs the deletions that were put off until the event loop, while the services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// Adds an unlinked text idea on the first layer and then names it. Being unlinked it is central,
// which emptinessAndSuggestedName relies on. Both calls are ordinary edits, so tests that count
// steps clear the undo stack afterwards.
IdeaNode *tst_DocumentObj::addLiveIdea(const QString &title)
{
    IdeaNode *idea = IdeaNode::addIdea(Kinds::Text, m_doc->documentNode(), 0, Vec2D(0, 0));
    idea->setTitle(title);
    return idea;
}

// Reads the XML text into the document; the error's message, or empty on success.
QString tst_DocumentObj::readDocument(const QString &xml, bool merging)
{
    QDomDocument dom;
    // A typing error in a test's own XML gives this text, which keeps it apart from an error
    // raised by readXML.
    if (!dom.setContent(xml))
        return QStringLiteral("bad fixture");
    try {
        // Problems with the content arrive as exceptions; their message is returned so that a test
        // can compare it.
        m_doc->readXML(dom, false, false, merging);
    } catch (const Orvan::Util::Exception &e) {
        return e.message();
    }
    return QString();
}

void tst_DocumentObj::newDocumentHoldsTheDefaultTree()
{
    auto *root = m_doc->rootNode();
    QVERIFY(root);
    QCOMPARE(root->title(), QStringLiteral("root"));
    QCOMPARE(root->nodeType(), 0x3);
    QCOMPARE(root->children().size(), 2);
    QVERIFY(m_doc->documentNode());
    QCOMPARE(m_doc->documentNode()->nodeType(), 0x5);
    QVERIFY(m_doc->resourcesNode());
    QCOMPARE(m_doc->resourcesNode()->nodeType(), 0x1);
    QVERIFY(m_doc->canvasNode());
    QCOMPARE(m_doc->canvasNode()->title(), QStringLiteral("canvas"));
    // Making the default tree does not count as a content change, so the version is still at its
    // start.
    QCOMPARE(m_doc->version().toString(), QStringLiteral("0.0.0"));
    // secondDefaultStructureChangesNothing looks for the same single watcher after a repeated
    // call; a second one would react twice to a change of settings.
    QCOMPARE(root->findChildren<QObject *>(QStringLiteral("DocumentSettingsWatcher")).size(), 1);
    QVERIFY(m_doc->isValidLayer(0));
    QVERIFY(!m_doc->isValidLayer(1));
}

void tst_DocumentObj::secondDefaultStructureChangesNothing()
{
    addLiveIdea(QStringLiteral("A"));
    const QString version = m_doc->version().toString();
    // The version must have moved first, otherwise a reset by the second call could not be seen.
    QVERIFY(version != QStringLiteral("0.0.0"));
    const int children = m_doc->rootNode()->children().size();
    const int stepsBefore = m_doc->undoStack()->count();

    m_doc->createDefaultStructure();

    QCOMPARE(m_doc->version().toString(), version);
    QCOMPARE(m_doc->rootNode()->children().size(), children);
    QCOMPARE(m_doc->undoStack()->count(), stepsBefore);
    QCOMPARE(m_doc->rootNode()->findChildren<QObject *>(QStringLiteral("DocumentSettingsWatcher")).size(), 1);
}

void tst_DocumentObj::bulkChangeReportsTheUnionOnce()
{
    // Coming into use sends a signal of its own, so this is done before the spy is set up.
    m_doc->setState(2);
    Node *docNode = m_doc->documentNode();
    QSignalSpy spy(m_doc.get(), &DocumentObj::documentChanged);

    // Between begin and end the masks are collected and nothing is sent. The end then sends their
    // union once: 0x1000 | 0x2000 | 0x4100 = 0x7100.
    docNode->beginBulkChange();
    m_doc->handleNodeChanged(0x1000);
    m_doc->handleNodeChanged(0x2000);
    m_doc->handleNodeChanged(0x4100);
    QCOMPARE(spy.count(), 0);
    docNode->endBulkChange();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 0x7100);

    // Outside a bulk change the mask goes out at once and carries nothing left over from the union
    // before it.
    m_doc->handleNodeChanged(0x2000);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 0x2000);

    // A second bulk change starts with an empty mask, so it reports 0x4000 and not 0x7100 again.
    docNode->beginBulkChange();
    m_doc->handleNodeChanged(0x4000);
    docNode->endBulkChange();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().at(0).toInt(), 0x4000);
}

void tst_DocumentObj::changeWithoutContentBitsIsIgnored()
{
    m_doc->setClean();
    QSignalSpy spy(m_doc.get(), &DocumentObj::documentChanged);
    // This mask has none of the bits 0x1000, 0x2000 and 0x4000 that the version test uses, so
    // signal, version and unsaved mark must stay as they were.
    m_doc->handleNodeChanged(0x1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_doc->version().toString(), QStringLiteral("0.0.0"));
    QVERIFY(!m_doc->isDirty());
}

void tst_DocumentObj::contentVersionFollowsEditsAndUndos_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("afterChange");
    QTest::addColumn<QString>("afterUndo");
    // Each row starts at 1.1.1. A change raises its own part and sets the parts after it to zero,
    // so structure gives 2.0.0, and two changes during an undo bring the 2 down to 0. Titles go
    // from 1.2.0 to 1.0.0 in the same way. Contents go from 1.1.2 to 1.1.0, with no later part to
    // reset.
    QTest::newRow("structure") << 0x1000 << "2.0.0" << "0.0.0";
    QTest::newRow("titles") << 0x2000 << "1.2.0" << "1.0.0";
    QTest::newRow("contents") << 0x4000 << "1.1.2" << "1.1.0";
}

void tst_DocumentObj::contentVersionFollowsEditsAndUndos()
{
    QFETCH(int, mask);
    QFETCH(QString, afterChange);
    QFETCH(QString, afterUndo);
    m_doc->setVersion(Orvan::Util::VersionId(QStringLiteral("1.1.1")));
    m_doc->setClean();

    m_doc->handleNodeChanged(mask);
    QCOMPARE(m_doc->version().toString(), afterChange);
    QVERIFY(m_doc->isDirty());

    // While an undo runs the same change lowers the number instead, never below zero.
    m_doc->undoStack()->beginUndo();
    m_doc->handleNodeChanged(mask);
    m_doc->handleNodeChanged(mask);
    m_doc->undoStack()->endUndo();
    QCOMPARE(m_doc->version().toString(), afterUndo);
}

void tst_DocumentObj::readingFailsWithoutTopElement()
{
    m_doc->setTitle(QStringLiteral("kept"));
    // The text is well-formed XML with a wrong top element, so the error has to come from readXML
    // and not from parsing.
    const QString error =
        readDocument(QStringLiteral("<Other title=\"x\"><node title=\"root\"/></Other>"), false);
    QCOMPARE(error, QStringLiteral("Failed to find 'Orvan' node when parsing XML"));
}

void tst_DocumentObj::readingWithMergingKeepsMetadata()
{
    m_doc->setTitle(QStringLiteral("mine"));
    m_doc->setAuthor(QStringLiteral("me"));
    // A merge brings content into a document that has its own identity, so the title, author and
    // tags of the text read are passed over.
    const QString error = readDocument(
        QStringLiteral("<Orvan title=\"theirs\" author=\"them\" tags=\"a;b\"/>"), true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_doc->title(), QStringLiteral("mine"));
    QCOMPARE(m_doc->author(), QStringLiteral("me"));
    QVERIFY(m_doc->tags().isEmpty());
}

void tst_DocumentObj::readingTakesMetadata()
{
    // The tags are split at the semicolons and the empty part between two of them is dropped,
    // leaving x and y. The lock is recognised in capitals, and the version comes from the text
    // instead of being counted up by the reading.
    const QString error = readDocument(
        QStringLiteral("<Orvan title=\"T\" author=\"A\" notes=\"N\" tags=\"x;;y\" locked=\"TRUE\" "
                       "contentver=\"3.4.5\"/>"),
        false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(m_doc->title(), QStringLiteral("T"));
    QCOMPARE(m_doc->author(), QStringLiteral("A"));
    QCOMPARE(m_doc->notes(), QStringLiteral("N"));
    QCOMPARE(m_doc->tags(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    QVERIFY(m_doc->isLocked());
    QCOMPARE(m_doc->version().toString(), QStringLiteral("3.4.5"));
}

void tst_DocumentObj::emptinessAndSuggestedName()
{
    m_doc->setCaption(QStringLiteral("Caption Text"));
    const QString fromCaption = Orvan::Util::toAsciiFileBaseName(QStringLiteral("Caption Text"));
    // The default tree by itself counts as empty, and the name then comes from the caption.
    QVERIFY(m_doc->isEmpty());
    QCOMPARE(m_doc->suggestedFileName(), fromCaption);

    // An idea without a title does not count as content yet.
    IdeaNode *idea = addLiveIdea(QString());
    QVERIFY(m_doc->isEmpty());

    idea->setTitle(QStringLiteral("Main Idea"));
    QVERIFY(!m_doc->isEmpty());
    QCOMPARE(m_doc->suggestedFileName(), Orvan::Util::toAsciiFileBaseName(QStringLiteral("Main Idea")));

    // Only an idea central on the first layer names the file.
    idea->setIsCentral(0, false);
    QCOMPARE(m_doc->suggestedFileName(), fromCaption);
}

void tst_DocumentObj::unneededResourcesGoInOneStep()
{
    Node *resources = m_doc->resourcesNode();
    // The returned names are kept to look the blobs up later. No idea refers to either of them,
    // which makes both unneeded.
    const QString first = Orvan::Document::addBlobResource(resources, QStringLiteral("first"),
                                                           QStringLiteral("png"), "first bytes");
    const QString second = Orvan::Document::addBlobResource(resources, QStringLiteral("second"),
                                                            QStringLiteral("png"), "other bytes");
    addLiveIdea(QStringLiteral("Idea"));
    m_doc->setState(2);
    // Clears the steps of the preparation, so that the count of 1 belongs to the removal alone.
    m_doc->clearUndoStack();

    m_doc->removeUnneededResources();
    QCOMPARE(m_doc->undoStack()->count(), 1);
    QVERIFY(!Orvan::Document::findResourceBlob(m_doc->documentNode(), first));
    QVERIFY(!Orvan::Document::findResourceBlob(m_doc->documentNode(), second));

    // Both blobs went in one step, so a single undo has to bring both back.
    m_doc->undoStack()->undo();
    QVERIFY(Orvan::Document::findResourceBlob(m_doc->documentNode(), first));
    QVERIFY(Orvan::Document::findResourceBlob(m_doc->documentNode(), second));
}

void tst_DocumentObj::nothingUnneededRecordsNothing()
{
    addLiveIdea(QStringLiteral("Only"));
    m_doc->clearUndoStack();
    // With nothing to remove there must be no empty step either, which a user would have to undo
    // without seeing an effect.
    m_doc->removeUnneededResources();
    QCOMPARE(m_doc->undoStack()->count(), 0);
}

void tst_DocumentObj::comingIntoUseIsNoEdit()
{
    IdeaNode *first = addLiveIdea(QStringLiteral("First"));
    IdeaNode *second = addLiveIdea(QStringLiteral("Second"));
    // The link makes the check below cover links as well as ideas when the children go live.
    Orvan::Document::addLink(m_doc->documentNode(), 0, first->id(), second->id(), Orvan::UIUtil::Vec2DList(),
                             first->id());
    m_doc->clearUndoStack();
    // Building the map marked the document as changed; the mark is cleared so that one set by the
    // state change would show.
    m_doc->setIsDirty(false);
    const QString version = m_doc->version().toString();
    // Set up before the state change, because here the announcement itself is being counted.
    QSignalSpy announced(m_doc.get(), &DocumentObj::documentChanged);

    m_doc->setState(2);
    QCOMPARE(m_doc->undoStack()->count(), 0);
    for (Node *child : m_doc->documentNode()->children())
        QVERIFY(child->isLive());
    // No edit: the content keeps its version and its mark; the views hear of it once.
    QCOMPARE(m_doc->version().toString(), version);
    QVERIFY(!m_doc->isDirty());
    QCOMPARE(announced.size(), 1);

    // Edits after it are recorded as ever.
    first->setTitle(QStringLiteral("Renamed"));
    // Recording must be active again: the rename makes exactly one step, and undoing it restores
    // the old title.
    QCOMPARE(m_doc->undoStack()->count(), 1);
    m_doc->undoStack()->undo();
    QCOMPARE(first->title(), QStringLiteral("First"));
}

TW_TEST_MAIN(tst_DocumentObj)
#include "tst_documentobj.moc"
