#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/ConsumingRead.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "document/model/RootNode.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QTest>

#include <memory>

using Orvan::Document::ConsumingRead;
using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::IdPairList;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using TestSupport::ProgramServices;

namespace {


QString braced(const QUuid &id)
{
    return id.toString();
}

// A document with its default tree, reading the children of a "root" element through
// the node readers, as the document reader does.
struct Reader
{
    Reader()
    {
        doc.createDefaultStructure();
        doc.clearUndoStack();
    }

    // Reads the text as the root's element; the caller catches the error object.
    void read(const QString &xml)
    {
        QDomDocument dom;
        QString error;
        QVERIFY2(dom.setContent(xml, &error), qPrintable(error));
        read(dom);
    }

    void read(const QDomDocument &dom)
    {
        Node *root = doc.documentNode()->parentNode();
        root->readXML(dom.documentElement(), ids, false, true, false);
        doc.documentNode()->postLoadWithIds(ids);
        doc.documentNode()->restoreReferences();
    }

    QVector<Node *> ideas() const { return doc.documentNode()->childrenOfType(Node::IdeaNodeType); }
    QVector<Node *> links() const { return doc.documentNode()->childrenOfType(Node::LinkNodeType); }

    DocumentObj doc{nullptr};
    IdPairList ids;
};

QString documentElement(const QString &children)
{
    return QStringLiteral("<root><node title=\"document\">") + children
        + QStringLiteral("</node></root>");
}

} // namespace

class tst_NodeReading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readNodesGetFreshIdentities();
    void linkReadBeforeItsIdeasResolves();
    void twoReadsGiveDifferentTrees();
    void duplicateIdentityFailsNamingTheLaterNode();
    void textElementsWithoutContentAreSkipped_data();
    void textElementsWithoutContentAreSkipped();
    void nodesWrapperIsTransparent();
    void fixedNodesAreFoundNotCreated();
    void missingFixedNodeFails_data();
    void missingFixedNodeFails();
    void unknownElementsAreSkipped();
    void deepNestingFailsCleanly();
    void consumingReadTakesOutWhatItRead_data();
    void consumingReadTakesOutWhatItRead();

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
};

void tst_NodeReading::init()
{
    // Per test, so that no test sees settings or services another one left.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<ProgramServices>();
}

void tst_NodeReading::cleanup()
{
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_NodeReading::readNodesGetFreshIdentities()
{
    const QUuid fileId = QUuid::createUuid();
    Reader reader;
    reader.read(documentElement(
        QStringLiteral("<text id=\"%1\" title=\"first\"/>").arg(braced(fileId))));
    const QVector<Node *> ideas = reader.ideas();
    QCOMPARE(ideas.size(), 1);
    QVERIFY(ideas.first()->id() != fileId);
    QCOMPARE(ideas.first()->title(), QStringLiteral("first"));
    QCOMPARE(ideas.first()->state(), int(Node::StatePrepared));
    QCOMPARE(ideas.first()->nodeType(), 0x1309);
    QCOMPARE(reader.ids.size(), 1);
    QCOMPARE(reader.ids.at(0).first, fileId);
    QCOMPARE(reader.ids.at(0).second, ideas.first()->id());
}

void tst_NodeReading::linkReadBeforeItsIdeasResolves()
{
    const QUuid from = QUuid::createUuid();
    const QUuid to = QUuid::createUuid();
    Reader reader;
    reader.read(documentElement(
        QStringLiteral("<link id=\"%3\" neighbours=\"%1,%2\"/>"
                       "<text id=\"%1\" title=\"from\"/><text id=\"%2\" title=\"to\"/>")
            .arg(braced(from), braced(to), braced(QUuid::createUuid()))));
    QCOMPARE(reader.links().size(), 1);
    auto *link = DrawableNode::castFromNode(reader.links().first());
    const QVector<DrawableNode *> ends = link->neighbours(0);
    QCOMPARE(ends.size(), 2);
    QCOMPARE(ends.at(0)->title(), QStringLiteral("from"));
    QCOMPARE(ends.at(1)->title(), QStringLiteral("to"));
    QVERIFY(ends.at(0)->isLinkedTo(0, link));
    QVERIFY(link->pendingNeighbourIds(0).isEmpty());
}

void tst_NodeReading::twoReadsGiveDifferentTrees()
{
    const QString xml = documentElement(
        QStringLiteral("<text id=\"%1\" title=\"same\"/>").arg(braced(QUuid::createUuid())));
    Reader first;
    Reader second;
    first.read(xml);
    second.read(xml);
    QVERIFY(first.ideas().first()->id() != second.ideas().first()->id());
}

void tst_NodeReading::duplicateIdentityFailsNamingTheLaterNode()
{
    const QUuid shared = QUuid::createUuid();
    Reader reader;
    try {
        reader.read(documentElement(
            QStringLiteral("<text id=\"%1\" title=\"idea\"/><link id=\"%1\"/>").arg(braced(shared))));
        QFAIL("a file with one identity twice was read");
    } catch (const Orvan::Util::Exception &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Document contains multiple instances of the same UUID %1 of type Link")
                     .arg(braced(shared)));
        QCOMPARE(error.code(), Orvan::Util::Exception::GeneralFailure);
    }
}

void tst_NodeReading::textElementsWithoutContentAreSkipped_data()
{
    const QString id = braced(QUuid::createUuid());
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("ideas");
    QTest::newRow("nothing") << QStringLiteral("<text/>") << 0;
    QTest::newRow("empty per-layer neighbours") << QStringLiteral("<text neighboursv=\";;\"/>") << 0;
    QTest::newRow("title") << QStringLiteral("<text title=\"t\"/>") << 1;
    QTest::newRow("neighbours") << QStringLiteral("<text neighbours=\"%1\"/>").arg(id) << 1;
    QTest::newRow("neighbours on another layer only")
        << QStringLiteral("<text neighboursv=\";%1\"/>").arg(id) << 1;
    QTest::newRow("a body only") << QStringLiteral("<text><body>words</body></text>") << 1;
    QTest::newRow("other kinds need no title") << QStringLiteral("<image/><loi/>") << 2;
}

void tst_NodeReading::textElementsWithoutContentAreSkipped()
{
    QFETCH(QString, element);
    QFETCH(int, ideas);
    Reader reader;
    reader.read(documentElement(element));
    QCOMPARE(reader.ideas().size(), ideas);
}

void tst_NodeReading::nodesWrapperIsTransparent()
{
    Reader reader;
    reader.read(documentElement(
        QStringLiteral("<text title=\"a\"/><nodes><text title=\"b\"/><nodes><text title=\"c\"/>"
                       "</nodes></nodes><text title=\"d\"/>")));
    QStringList titles;
    for (Node *idea : reader.ideas())
        titles << idea->title();
    QCOMPARE(titles, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                  QStringLiteral("d")}));
}

void tst_NodeReading::fixedNodesAreFoundNotCreated()
{
    Reader reader;
    LayeredNode *documentNode = reader.doc.documentNode();
    const QUuid documentId = documentNode->id();
    const int canvases = documentNode->countOfType(Node::CanvasNodeType);
    reader.read(QStringLiteral("<root><node title=\"document\" layernames=\"x;y\"><canvas/></node>"
                               "<node title=\"resources\"/></root>"));
    QCOMPARE(reader.doc.documentNode(), documentNode);
    QCOMPARE(documentNode->id(), documentId);
    QCOMPARE(documentNode->noOfLayers(), 2);
    QCOMPARE(documentNode->countOfType(Node::CanvasNodeType), qMax(canvases, 1));
}

void tst_NodeReading::missingFixedNodeFails_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("document") << QStringLiteral("document") << QStringLiteral("Failed to find 'document' node");
    QTest::newRow("resources") << QStringLiteral("resources") << QStringLiteral("Failed to find 'resources' node");
}

void tst_NodeReading::missingFixedNodeFails()
{
    QFETCH(QString, title);
    QFETCH(QString, message);
    Node bare;
    QDomDocument dom;
    dom.setContent(QStringLiteral("<root><node title=\"%1\"/></root>").arg(title));
    IdPairList ids;
    try {
        bare.readXML(dom.documentElement(), ids, false, false, false);
        QFAIL("a missing fixed node was not reported");
    } catch (const Orvan::Util::Exception &error) {
        QCOMPARE(error.message(), message);
    }
}

void tst_NodeReading::unknownElementsAreSkipped()
{
    Reader reader;
    const int children = reader.doc.documentNode()->children().size();
    reader.read(documentElement(QStringLiteral("<drawable title=\"x\"/><idea title=\"y\"/><unknown/>"
                                               "<node title=\"elsewhere\"><text title=\"z\"/></node>")));
    QCOMPARE(reader.doc.documentNode()->children().size(), children);
}

void tst_NodeReading::deepNestingFailsCleanly()
{
    QString xml;
    const int depth = 5000;
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<nodes>");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</nodes>");
    Reader reader;
    bool refused = false;
    try {
        reader.read(documentElement(xml));
    } catch (const Orvan::Util::Exception &) {
        refused = true;
    }
    QVERIFY(refused);
}

void tst_NodeReading::consumingReadTakesOutWhatItRead_data()
{
    QTest::addColumn<bool>("consuming");
    QTest::newRow("a plain read keeps the tree") << false;
    QTest::newRow("a consuming read takes the document's elements out") << true;
}

// The document is read the same either way; only a consuming read empties the document
// element, and only after each idea has read its own content elements.
void tst_NodeReading::consumingReadTakesOutWhatItRead()
{
    QFETCH(bool, consuming);
    const QUuid from = QUuid::createUuid();
    const QUuid to = QUuid::createUuid();
    QDomDocument dom;
    QVERIFY(dom.setContent(documentElement(
        QStringLiteral("<text id=\"%1\" title=\"from\"><rtftext><![CDATA[<p>body</p>]]></rtftext></text>"
                       "<link id=\"%3\" neighbours=\"%1,%2\"/>"
                       "<!-- a comment -->"
                       "<nodes><text id=\"%2\" title=\"to\"/></nodes>"
                       "<unknown/>")
            .arg(braced(from), braced(to), braced(QUuid::createUuid())))));
    Reader reader;
    {
        const std::unique_ptr<ConsumingRead> guard(consuming ? new ConsumingRead : nullptr);
        reader.read(dom);
    }
    QVERIFY(!ConsumingRead::isActive());

    const QVector<Node *> ideas = reader.ideas();
    QCOMPARE(ideas.size(), 2);
    QCOMPARE(ideas.at(0)->title(), QStringLiteral("from"));
    QVERIFY(static_cast<Orvan::Document::IdeaNode *>(ideas.at(0))->text().contains(QStringLiteral("body")));
    QCOMPARE(ideas.at(1)->title(), QStringLiteral("to"));
    QCOMPARE(reader.links().size(), 1);
    QCOMPARE(DrawableNode::castFromNode(reader.links().first())->neighbours(0).size(), 2);

    const QDomElement root = dom.documentElement();
    QCOMPARE(root.childNodes().count(), 1);
    QCOMPARE(root.firstChildElement().childNodes().count(), consuming ? 0 : 5);
}

TW_TEST_MAIN(tst_NodeReading)
#include "tst_nodereading.moc"
