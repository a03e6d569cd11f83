/*
 * Checks how document XML becomes a node tree. A test hands XML to a Reader, which owns a document
 * with its default tree, reads the elements into that tree from the root down and then resolves
 * the references between nodes. The test then looks at the ideas, the links, the list of id pairs
 * or the exception that came out. Further tests compare the attributes collected from an element
 * with plain lookups by name, and check which strings still share memory with the XML tree after a
 * read.
 */
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "document/model/ReadAttribute.h"
#include "document/model/RootNode.h"
#include "document/model/SeparateHeapRead.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QTest>

#include <algorithm>
#include <memory>

using Orvan::Document::SeparateHeapRead;
using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::ElementAttributes;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdPairList;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using Orvan::Document::NodeAttribute;
using TestSupport::ProgramServices;

namespace {


// The form with braces is used both for ids in the XML and for the id expected in the error
// message.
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
        // The reader looks up the document and resources nodes by title and fails without them, so
        // the default tree must exist before the first read.
        doc.createDefaultStructure();
        doc.clearUndoStack();
    }

    // Reads the text as the root's element; the caller catches the error object.
    void read(const QString &xml)
    {
        QDomDocument dom;
        QString error;
        // On malformed XML this marks the test as failed and returns from read only. The macro's
        // bare return is why the function has to be void.
        QVERIFY2(dom.setContent(xml, &error), qPrintable(error));
        read(dom);
    }

    void read(const QDomDocument &dom)
    {
        // The outer XML element stands for the parent of the document node, so reading starts
        // there. The whole tree is read before postLoadWithIds gets the collected id pairs,
        // because a link may name ideas that come after it in the file. An exception from readXML
        // skips both later steps.
        Node *root = doc.documentNode()->parentNode();
        root->readXML(dom.documentElement(), ids, false, true, false);
        doc.documentNode()->postLoadWithIds(ids);
        doc.documentNode()->restoreReferences();
    }

    // Ideas come in file order. Elements named text, image and loi all count as ideas here, not
    // only text.
    QVector<Node *> ideas() const { return doc.documentNode()->childrenOfType(Node::IdeaNodeType); }
    QVector<Node *> links() const { return doc.documentNode()->childrenOfType(Node::LinkNodeType); }

    DocumentObj doc{nullptr};
    // Each pair holds the id from the file first and the id of the node made from it second.
    // read() does not clear the list itself, so the tests use a new Reader for each read.
    IdPairList ids;
};

// The attributes of an idea as the writer gives them.
const char WrittenIdeaAttributes[] =
    "id=\"7822b48c-68ec-4942-bea6-f8919f000001\" title=\"Idea 0\" linecolor=\"transparent\" "
    "fillcolor=\"#fd8a5e\" datemodified=\"2026-12-15T07:27:48\" neighbours=\"ba68f909-1906-42e2-8bdf-2845b0000001\" "
    "visibleonlayerv=\"true\" visiblev=\"true\" showtextv=\"true\" neighboursv=\"ba68f909-1906-42e2-8bdf-2845b0000001\" "
    "shapeid=\"circle\" priority=\"0\" shapenodeid=\"00000000-0000-0000-0000-000000000000\" x=\"120\" y=\"0\" "
    "z=\"0\" matrix=\"100 0 0 100\" xyzv=\"120,0,0\" iscentralv=\"false\" priorityv=\"0\" levelv=\"1\" "
    "subtreestylev=\"star\" orientationv=\"clockwise\" showtitleintextviewv=\"true\" requiredwordcountv=\"0\"";

// The same attributes, last first.
QString reversedAttributes(const QString &attributes)
{
    // Splitting at a quote and a space takes the closing quote from every piece but the last, and
    // the loop puts it back: a="1" b="2" becomes a="1 and b="2", and then b="2" a="1". Values must
    // not be empty, since such a piece would already end in a quote.
    QStringList pairs = attributes.split(QLatin1String("\" "), Qt::SkipEmptyParts);
    for (QString &pair : pairs) {
        if (!pair.endsWith(QLatin1Char('"')))
            pair += QLatin1Char('"');
    }
    std::reverse(pairs.begin(), pairs.end());
    return pairs.join(QLatin1Char(' '));
}

// The title is what leads the reader to the existing document node, so the children given here
// land under that node.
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
    void textElementsAreReadWithoutTitle_data();
    void textElementsAreReadWithoutTitle();
    void nodesWrapperIsTransparent();
    void fixedNodesAreFoundNotCreated();
    void missingFixedNodeFails_data();
    void missingFixedNodeFails();
    void unknownElementsAreSkipped();
    void deepNestingFailsCleanly();
    void separateHeapReadCopiesKeptText_data();
    void separateHeapReadCopiesKeptText();
    void elementAttributesAnswerAsLookupsByName_data();
    void elementAttributesAnswerAsLookupsByName();
    void ideaAttributesInAnyOrderReadAlike_data();
    void ideaAttributesInAnyOrderReadAlike();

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
    // A Reader is local to its test and already gone here. What it left pending is destroyed
    // before the services go.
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
    // Reading leaves the node prepared; nothing in Reader::read makes it live.
    QCOMPARE(ideas.first()->state(), int(Node::StatePrepared));
    QCOMPARE(ideas.first()->nodeType(), 0x1309);
    // Only the text element carries an id. The wrapping document element has none and adds no
    // pair, so the count is 1.
    QCOMPARE(reader.ids.size(), 1);
    QCOMPARE(reader.ids.at(0).first, fileId);
    QCOMPARE(reader.ids.at(0).second, ideas.first()->id());
}

void tst_NodeReading::linkReadBeforeItsIdeasResolves()
{
    const QUuid from = QUuid::createUuid();
    const QUuid to = QUuid::createUuid();
    Reader reader;
    // The link stands before both ideas, so neither neighbour exists when the link is read. The
    // arg call with three strings replaces all markers in one pass: %1 and %2 are the ideas, %3
    // the link's own id.
    reader.read(documentElement(
        QStringLiteral("<link id=\"%3\" neighbours=\"%1,%2\"/>"
                       "<text id=\"%1\" title=\"from\"/><text id=\"%2\" title=\"to\"/>")
            .arg(braced(from), braced(to), braced(QUuid::createUuid()))));
    QCOMPARE(reader.links().size(), 1);
    auto *link = DrawableNode::castFromNode(reader.links().first());
    const QVector<DrawableNode *> ends = link->neighbours(0);
    QCOMPARE(ends.size(), 2);
    // The ends keep the order of the neighbours attribute, from before to.
    QCOMPARE(ends.at(0)->title(), QStringLiteral("from"));
    QCOMPARE(ends.at(1)->title(), QStringLiteral("to"));
    // The ideas name no neighbours in the XML, so the link alone must make the connection known on
    // both sides.
    QVERIFY(ends.at(0)->isLinkedTo(0, link));
    QVERIFY(link->pendingNeighbourIds(0).isEmpty());
}

void tst_NodeReading::twoReadsGiveDifferentTrees()
{
    const QString xml = documentElement(
        QStringLiteral("<text id=\"%1\" title=\"same\"/>").arg(braced(QUuid::createUuid())));
    // Two documents read the same text, so the ids can differ only because every read gives out
    // new ones.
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
        // The text element takes the id first and the link repeats it, so the message has to name
        // the type Link. It quotes the id as the file has it, not one given out during the read.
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

void tst_NodeReading::textElementsAreReadWithoutTitle_data()
{
    // No element in these rows carries this id, so a reference to it leads nowhere, and the idea
    // must still be kept.
    const QString id = braced(QUuid::createUuid());
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("ideas");
    // An untitled idea is the user's even with nothing else: no link, no body.
    QTest::newRow("nothing") << QStringLiteral("<text/>") << 1;
    // Semicolons separate the layers in this list, so here each layer's entry is empty; below, the
    // id stands in the second entry.
    QTest::newRow("empty per-layer neighbours") << QStringLiteral("<text neighboursv=\";;\"/>") << 1;
    QTest::newRow("title") << QStringLiteral("<text title=\"t\"/>") << 1;
    QTest::newRow("neighbours") << QStringLiteral("<text neighbours=\"%1\"/>").arg(id) << 1;
    QTest::newRow("neighbours on another layer only")
        << QStringLiteral("<text neighboursv=\";%1\"/>").arg(id) << 1;
    QTest::newRow("a body only") << QStringLiteral("<text><body>words</body></text>") << 1;
    // Two elements, so two ideas are expected.
    QTest::newRow("other kinds need no title") << QStringLiteral("<image/><loi/>") << 2;
}

void tst_NodeReading::textElementsAreReadWithoutTitle()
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
    // b sits one wrapper deep and c two, yet all four must come out in file order as if the
    // wrappers were not there.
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
    // One layer for each name in x;y.
    QCOMPARE(documentNode->noOfLayers(), 2);
    // A canvas element uses a canvas that is already there. If the default tree has one, the count
    // stays 1; only if it had none would the read bring it to 1.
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
    // A node without children: neither title can be found below it, and the reader must report
    // that rather than create the node or skip the element.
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
    // The first three names are no elements the reader knows. The last is a node element whose
    // title fits no fixed node, so it is skipped together with the text inside it. Unlike a
    // missing document node, none of this is an error.
    reader.read(documentElement(QStringLiteral("<drawable title=\"x\"/><idea title=\"y\"/><unknown/>"
                                               "<node title=\"elsewhere\"><text title=\"z\"/></node>")));
    QCOMPARE(reader.doc.documentNode()->children().size(), children);
}

void tst_NodeReading::deepNestingFailsCleanly()
{
    QString xml;
    // The wrappers create no nodes, so depth is the only thing that can make this read fail. It
    // has to end in an exception, not in exhausted stack space.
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

void tst_NodeReading::separateHeapReadCopiesKeptText_data()
{
    QTest::addColumn<bool>("separateHeap");
    QTest::newRow("a plain read shares the tree's text") << false;
    QTest::newRow("a read of a tree in a heap of its own copies it out") << true;
}

// The document is read the same either way; only a read of a tree in a heap of its own leaves
// no idea's title or body sharing the tree's memory, which would keep that heap's pages.
void tst_NodeReading::separateHeapReadCopiesKeptText()
{
    QFETCH(bool, separateHeap);
    const QUuid from = QUuid::createUuid();
    const QUuid to = QUuid::createUuid();
    QDomDocument dom;
    // One body is CDATA and the other plain text, and the second idea sits in a wrapper, so both
    // forms of body and nested reading are covered.
    QVERIFY(dom.setContent(documentElement(
        QStringLiteral("<text id=\"%1\" title=\"from\"><rtftext><![CDATA[<p>body</p>]]></rtftext></text>"
                       "<link id=\"%3\" neighbours=\"%1,%2\"/>"
                       "<nodes><text id=\"%2\" title=\"to\"><rtftext>plain body</rtftext></text></nodes>")
            .arg(braced(from), braced(to), braced(QUuid::createUuid())))));
    Reader reader;
    {
        // The guard marks the read for as long as it lives; in the plain row the pointer is null
        // and nothing is marked. The block ends it before the checks, and isActive must then be
        // false in both rows.
        const std::unique_ptr<SeparateHeapRead> guard(separateHeap ? new SeparateHeapRead : nullptr);
        reader.read(dom);
    }
    QVERIFY(!SeparateHeapRead::isActive());

    const QVector<Node *> ideas = reader.ideas();
    QCOMPARE(ideas.size(), 2);
    QCOMPARE(reader.links().size(), 1);
    QCOMPARE(DrawableNode::castFromNode(reader.links().first())->neighbours(0).size(), 2);
    // elementsByTagName lists the elements in document order, the same order as the ideas, so
    // index i means the same idea in both lists.
    const QDomNodeList elements = dom.elementsByTagName(QStringLiteral("text"));
    QCOMPARE(elements.size(), 2);
    const QStringList bodies = {QStringLiteral("<p>body</p>"), QStringLiteral("plain body")};
    for (int i = 0; i < 2; ++i) {
        const QDomElement element = elements.at(i).toElement();
        const auto *idea = static_cast<Orvan::Document::IdeaNode *>(ideas.at(i));
        const QString fileTitle = element.attribute(QStringLiteral("title"));
        const QString fileBody = element.firstChildElement().text();
        QCOMPARE(idea->title(), fileTitle);
        QCOMPARE(idea->text(), bodies.at(i));
        // QString shares its data between copies, so a plain read must leave the title on the very
        // buffer the tree holds, and a separate heap read must not. The tree is still alive here,
        // which makes the comparison possible.
        QCOMPARE(idea->title().isSharedWith(fileTitle), !separateHeap);
        // For the body only the copied case is checked; a plain read may share it or not.
        if (separateHeap)
            QVERIFY(!idea->text().isSharedWith(fileBody));
    }
}

void tst_NodeReading::elementAttributesAnswerAsLookupsByName_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("kind");
    const int idea = ElementAttributes::IdeaElement;
    const int link = ElementAttributes::LinkElement;
    const QString written = QString::fromLatin1(WrittenIdeaAttributes);
    QTest::newRow("idea as written") << QStringLiteral("<text %1/>").arg(written) << idea;
    QTest::newRow("idea, last attribute first")
        << QStringLiteral("<text %1/>").arg(reversedAttributes(written)) << idea;
    QTest::newRow("no attributes") << QStringLiteral("<text/>") << idea;
    QTest::newRow("only names rarely written")
        << QStringLiteral("<text projectitemresources=\"a:1\" tableset=\"2\" url=\"u\" islocked=\"true\"/>")
        << idea;
    QTest::newRow("an attribute no reader asks for")
        << QStringLiteral("<text %1 foreign=\"1\"/>").arg(written) << idea;
    // The kind must not limit the answers: names that belong to links have to be found on an idea
    // too.
    QTest::newRow("a link's names on an idea")
        << QStringLiteral("<text title=\"t\" direction=\"forward\" points=\"0,0\" islastitem=\"true\"/>")
        << idea;
    // An attribute written with an empty value is present and must not be taken for a missing one.
    QTest::newRow("empty values and defaults written anyway")
        << QStringLiteral("<text title=\"\" id=\"\" priority=\"0\" priorityv=\"0\" visible=\"true\" "
                          "visiblev=\"\" neighbours=\"\" x=\"0\" y=\"0\"/>")
        << idea;
    // XML names are case sensitive, so title, id and x are all missing here.
    QTest::newRow("names in other case")
        << QStringLiteral("<text Title=\"a\" ID=\"b\" X=\"1\"/>") << idea;
    // setContent is called without namespace processing, so o:title stays a name of its own and
    // title has to answer b.
    QTest::newRow("prefixed names")
        << QStringLiteral("<text xmlns:o=\"urn:o\" o:title=\"a\" title=\"b\"/>") << idea;
    QTest::newRow("link as written")
        << QStringLiteral("<link id=\"ba68f909-1906-42e2-8bdf-2845b0000001\" title=\"\" linewidth=\"4\" "
                          "fillcolor=\"#ff00ff\" neighbours=\"a\" visibleonlayerv=\"true\" visiblev=\"true\" "
                          "showtextv=\"true\" neighboursv=\"a\" titlelocation=\"center\" points=\"\" "
                          "linecoloralgorithm=\"gradientcolor\" usegraduatedlinewidth=\"true\" "
                          "titlefillcoloralgorithm=\"canvascolor\"/>")
        << link;
    QTest::newRow("an idea's names on a link")
        << QStringLiteral("<link %1/>").arg(written) << link;
}

// Whatever an element carries and in whatever order, the attributes found once answer every
// name as a lookup by that name does: present or not, and the same value.
void tst_NodeReading::elementAttributesAnswerAsLookupsByName()
{
    QFETCH(QString, element);
    QFETCH(int, kind);
    QDomDocument dom;
    QString error;
    QVERIFY2(dom.setContent(element, &error), qPrintable(error));
    const QDomElement e = dom.documentElement();
    const ElementAttributes attributes(e, ElementAttributes::Kind(kind));
    // While attributes exists, of() finds it through its element; an element for which none was
    // built gives null.
    QCOMPARE(ElementAttributes::of(e), &attributes);
    QVERIFY(!ElementAttributes::of(dom.createElement(QStringLiteral("other"))));
    for (int index = 0; index < int(NodeAttribute::Count); ++index) {
        const NodeAttribute attribute = NodeAttribute(index);
        const QString &name = Orvan::Document::nodeAttributeName(attribute);
        // Both strings start with the same marker, so the comparison also shows whether a read
        // left its output alone or wrote an empty value.
        QString byName = QStringLiteral("untouched");
        QString found = QStringLiteral("untouched");
        const bool presentByName = Orvan::Document::readAttribute(e, name, byName);
        const bool present = attributes.read(attribute, found);
        QVERIFY2(present == presentByName, qPrintable(name));
        QCOMPARE(found, byName);
        QCOMPARE(present, e.hasAttribute(name));
    }
}

void tst_NodeReading::ideaAttributesInAnyOrderReadAlike_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("priority");
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("shape");
    const QString written = QString::fromLatin1(WrittenIdeaAttributes);
    QTest::newRow("as written") << written << 0 << 120.0 << QStringLiteral("circle");
    QTest::newRow("last first") << reversedAttributes(written) << 0 << 120.0 << QStringLiteral("circle");
    // Without per-layer lists the single values count.
    QTest::newRow("single values, odd order")
        << QStringLiteral("shapeid=\"rect\" foreign=\"1\" priority=\"3\" y=\"6\" title=\"t\" x=\"5\"")
        << 3 << 5.0 << QStringLiteral("rect");
    // Without y the x alone makes no position, so x is expected as 0 and not 5. The priority of 2
    // is still taken.
    QTest::newRow("one coordinate only")
        << QStringLiteral("title=\"t\" x=\"5\" priority=\"2\"") << 2 << 0.0 << QString();
}

// An idea read through the document's reader takes the same values whatever the order of its
// attributes, and whether or not it carries any the reader never asks for.
void tst_NodeReading::ideaAttributesInAnyOrderReadAlike()
{
    QFETCH(QString, attributes);
    QFETCH(int, priority);
    QFETCH(double, x);
    QFETCH(QString, shape);
    Reader reader;
    reader.read(documentElement(QStringLiteral("<text %1/>").arg(attributes)));
    const QVector<Node *> ideas = reader.ideas();
    QCOMPARE(ideas.size(), 1);
    const IdeaNode *idea = IdeaNode::castFromNode(ideas.first());
    QVERIFY(idea);
    QCOMPARE(idea->priority(0), priority);
    QCOMPARE(idea->position(0).x, x);
    QCOMPARE(idea->shapeName(), shape);
    // A null element has no collected attributes either.
    QVERIFY(!ElementAttributes::of(QDomElement()));
}

// Q_OBJECT in a source file needs its moc output included in that same file.
TW_TEST_MAIN(tst_NodeReading)
#include "tst_nodereading.moc"
