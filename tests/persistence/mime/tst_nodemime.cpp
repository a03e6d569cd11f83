/*
 * Checks that nodes written to the clipboard as XML come back as new nodes, and that damaged or
 * too deeply nested text is refused. Ideas and links are built in a fresh document, encoded into a
 * QMimeData, and decoded into a separate target node, with a list of identity pairs tying the old
 * nodes to the new. Some tests change the encoded bytes in between or write them by hand. A long
 * text is also decoded in two ways, in runs and as a whole, and the results are compared after the
 * new identities are mapped back to the old.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "persistence/mime/NodeMime.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QMimeData>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::Node;

// Qt Test calls init and cleanup around each test function and each data row, so no test sees
// nodes left by another.
class tst_NodeMime : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void encodeWritesEachNodeOnce();
    void encodeRefusesNothingToWrite();
    void canDecodeLooksForTheFormat();
    void decodeGivesNewIdentitiesAndPairs();
    void decodeRefusesARepeatedIdentity();
    void decodeOfNoElementsReadsNothing();
    void decodeRefusesDeepNesting_data();
    void decodeRefusesDeepNesting();
    void manyIdeasReadAsTheWholeTextWould();
    void faultAnywhereRefusesTheWhole_data();
    void faultAnywhereRefusesTheWhole();

private:
    // Ideas with bodies in a tree, with their links, on the clipboard: text of many runs.
    QByteArray manyIdeas(int count);
    // What the target holds, written out with the identities the text gave them.
    static QByteArray heldAsCopied(const Node *target, const Orvan::Document::IdPairList &pairs);
    IdeaNode *addIdea(const QString &title);
    // A free node of the document to decode into, deleted with the test's document.
    Node *pasteTarget();

    // These four members are declared in the order they are built. Default destruction runs in
    // reverse, the same order that cleanup uses.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<Orvan::Document::DocumentObj> m_doc;
    std::unique_ptr<Node> m_target;
};

// The services start after the settings sandbox is in place, and the document after both. The
// structure must be initialized before a test adds ideas, since addIdea hangs them on the document
// node.
void tst_NodeMime::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<Orvan::Document::DocumentObj>(nullptr);
    m_doc->initializeStructure();
}

// Tears down in the reverse order of init, with the target going before the document it points to.
void tst_NodeMime::cleanup()
{
    m_target.reset();
    m_doc.reset();
    // Objects released with deleteLater are destroyed here, while the services still exist. Left
    // to the event loop, they could outlive them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// Every idea gets the same position, as no test here depends on placement. Callers hold a plain
// pointer and must not delete it or use it after cleanup.
IdeaNode *tst_NodeMime::addIdea(const QString &title)
{
    IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, m_doc->documentNode(), 0,
                                       Orvan::UIUtil::Vec2D(10, 20));
    idea->setTitle(title);
    return idea;
}

// A second call in the same test deletes the target of the first, and pointers to it or its
// children then dangle. A test that needs two targets at once has to make its own.
Node *tst_NodeMime::pasteTarget()
{
    m_target = std::make_unique<Node>();
    m_target->setDocument(m_doc.get());
    return m_target.get();
}

void tst_NodeMime::encodeWritesEachNodeOnce()
{
    IdeaNode *idea = addIdea(QStringLiteral("Plan"));
    IdeaNode *other = addIdea(QStringLiteral("Other"));
    QMimeData data;
    // The list repeats one node before and after the other. Expected are two elements, in the
    // order of first appearance.
    QVERIFY(Orvan::NodeMime::encode(&data, {idea, idea, other, idea}));

    const QByteArray bytes = data.data(QStringLiteral("application/orvanworks"));
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Trimming allows a newline at the end; one anywhere else would mean the XML was indented.
    QVERIFY(!bytes.trimmed().contains('\n'));
    QDomDocument document;
    QVERIFY(document.setContent(bytes));
    const QDomElement nodes = document.documentElement();
    QCOMPARE(nodes.tagName(), QStringLiteral("Nodes"));
    QVERIFY(!nodes.hasAttributes());
    QStringList titles;
    for (QDomElement child = nodes.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        titles.append(child.attribute(QStringLiteral("title")));
    QCOMPARE(titles, (QStringList{QStringLiteral("Plan"), QStringLiteral("Other")}));
    // Comparing as QUuid accepts the identity with or without braces, so the test does not fix how
    // it is spelled.
    QCOMPARE(QUuid(nodes.firstChildElement().attribute(QStringLiteral("id"))), idea->id());
}

void tst_NodeMime::encodeRefusesNothingToWrite()
{
    QMimeData data;
    data.setText(QStringLiteral("kept"));
    QVERIFY(!Orvan::NodeMime::encode(&data, {}));
    // A refused encode must leave the caller's data as it was, without an empty node format added
    // to it.
    QCOMPARE(data.formats(), QStringList{QStringLiteral("text/plain")});
    QVERIFY(!Orvan::NodeMime::encode(nullptr, {addIdea(QStringLiteral("A"))}));
}

void tst_NodeMime::canDecodeLooksForTheFormat()
{
    QMimeData data;
    QVERIFY(!Orvan::NodeMime::canDecode(nullptr));
    data.setText(QStringLiteral("text"));
    QVERIFY(!Orvan::NodeMime::canDecode(&data));
    // Nodes come before the text and HTML that other programs find beside them.
    QVERIFY(Orvan::NodeMime::encode(&data, {addIdea(QStringLiteral("A"))}));
    data.setHtml(QStringLiteral("<b>A</b>"));
    QVERIFY(Orvan::NodeMime::canDecode(&data));
}

// Pasting must not reuse identities, since the copied nodes still live in the same document. Each
// pair holds the copied identity first and the new one second, in the order of the pasted
// children.
void tst_NodeMime::decodeGivesNewIdentitiesAndPairs()
{
    IdeaNode *first = addIdea(QStringLiteral("First"));
    IdeaNode *second = addIdea(QStringLiteral("Second"));
    QMimeData data;
    QVERIFY(Orvan::NodeMime::encode(&data, {first, second}));

    Node *target = pasteTarget();
    Orvan::Document::IdPairList pairs;
    QVERIFY(Orvan::NodeMime::decode(&data, target, &pairs));

    const QVector<Node *> pasted = target->children();
    QCOMPARE(pasted.size(), 2);
    QCOMPARE(pasted.at(0)->title(), QStringLiteral("First"));
    QCOMPARE(pasted.at(1)->title(), QStringLiteral("Second"));
    QVERIFY(pasted.at(0)->id() != first->id());
    QVERIFY(pasted.at(1)->id() != second->id());

    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs.at(0).first, first->id());
    QCOMPARE(pairs.at(0).second, pasted.at(0)->id());
    QCOMPARE(pairs.at(1).first, second->id());
    QCOMPARE(pairs.at(1).second, pasted.at(1)->id());
}

void tst_NodeMime::decodeRefusesARepeatedIdentity()
{
    IdeaNode *idea = addIdea(QStringLiteral("Twice"));
    QMimeData data;
    QVERIFY(Orvan::NodeMime::encode(&data, {idea}));
    QByteArray bytes = data.data(Orvan::NodeMime::mimeType());
    // The 7 is the length of "<Nodes>", so start is the first byte within the root. Inserting the
    // root's whole content there again gives two elements with one identity.
    const int start = bytes.indexOf("<Nodes>") + 7;
    const QByteArray subtree = bytes.mid(start, bytes.indexOf("</Nodes>") - start);
    bytes.insert(start, subtree);
    data.setData(Orvan::NodeMime::mimeType(), bytes);

    Orvan::Document::IdPairList pairs;
    QVERIFY(!Orvan::NodeMime::decode(&data, pasteTarget(), &pairs));
    // A refusal must not leave half a list of pairs behind for the caller to act on.
    QVERIFY(pairs.isEmpty());
}

void tst_NodeMime::decodeOfNoElementsReadsNothing()
{
    QMimeData data;
    data.setData(Orvan::NodeMime::mimeType(), QByteArray("just words"));
    Node *target = pasteTarget();
    // Text without any element counts as decoded, with nothing added. A true result therefore does
    // not mean that nodes arrived; callers have to look at the target or the pairs.
    QVERIFY(Orvan::NodeMime::decode(&data, target));
    QVERIFY(target->children().isEmpty());
    QVERIFY(!Orvan::NodeMime::decode(&data, nullptr));
}

void tst_NodeMime::decodeRefusesDeepNesting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("decoded");
    // The levels do not count the outer Nodes element, so the real depth is one more: 255 levels
    // make 256 and pass, 256 make 257 and are refused.
    const auto nested = [](int levels, const QByteArray &open, const QByteArray &inside,
                            const QByteArray &close) -> QByteArray {
        return "<Nodes>" + open.repeated(levels) + inside + close.repeated(levels) + "</Nodes>";
    };
    // The limit is 256 elements deep, the outermost counted.
    QTest::newRow("far too deep") << nested(5000, "<Node>", "", "</Node>") << false;
    QTest::newRow("at the limit") << nested(255, "<Group>", "", "</Group>") << true;
    QTest::newRow("one past the limit") << nested(256, "<Group>", "", "</Group>") << false;
    // These are 4000 siblings at depth 2. A counter that missed the closing slash, with or without
    // a space and an attribute before it, would refuse them.
    QTest::newRow("elements closed at once do not nest")
        << QByteArray("<Nodes>" + QByteArray("<Group/><Group a='1' />").repeated(2000) + "</Nodes>") << true;
    // The real depth is 251. Counting the 300 tags inside the CDATA section or the comment would
    // bring it to 551 and wrongly refuse the text.
    QTest::newRow("markup in character data, a comment and an instruction")
        << nested(250, "<Group>",
                  QByteArray("<![CDATA[" + QByteArray("<a>").repeated(300) + "]]><!-- " + QByteArray("<a>").repeated(300)
                             + " --><?note <a><a><a>?>"),
                  "</Group>")
        << true;
    // If the 300 end tags in the comment were subtracted, they would hide the 301 levels that
    // follow.
    QTest::newRow("end tags in a comment close nothing")
        << QByteArray("<!--" + QByteArray("</Group>").repeated(300) + "-->" + nested(300, "<Group>", "", "</Group>"))
        << false;
    // Taking the quoted "/>" for the end of the tag would make these elements look closed at once,
    // and the depth would be missed.
    QTest::newRow("quoted values holding the ends of tags")
        << nested(300, "<Group t=\"/>\" u='>'>", "", "</Group>") << false;
    QTest::newRow("a document type") << QByteArray("<!DOCTYPE Nodes>" + nested(300, "<Group>", "", "</Group>"))
                                     << false;
    // A zero after each ASCII byte gives little-endian UTF-16 without a byte order mark. Tags are
    // then no longer adjacent bytes, and the nesting must still be refused.
    QByteArray wide;
    const QByteArray deep = nested(300, "<Group>", "", "</Group>");
    for (const char c : deep) {
        wide += c;
        wide += '\0';
    }
    QTest::newRow("UTF-16") << wide << false;
}

void tst_NodeMime::decodeRefusesDeepNesting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, decoded);
    QMimeData data;
    data.setData(Orvan::NodeMime::mimeType(), bytes);
    Node *target = pasteTarget();
    QCOMPARE(Orvan::NodeMime::decode(&data, target), decoded);
    // Accepted rows leave the target empty too, because their Group elements do not become child
    // nodes.
    QVERIFY(target->children().isEmpty());
}

// The ideas come first, followed by count - 1 links. The result is empty if encoding fails.
QByteArray tst_NodeMime::manyIdeas(int count)
{
    QVector<Node *> nodes;
    QVector<IdeaNode *> ideas;
    for (int i = 0; i < count; ++i) {
        // The ampersand and angle brackets must be escaped in the XML, so the titles test that as
        // well.
        IdeaNode *idea = addIdea(QStringLiteral("Idea %1 & <more>").arg(i));
        idea->setText(QStringLiteral("<p>Notes on idea %1 with <b>some</b> words.</p>").arg(i));
        ideas.append(idea);
        nodes.append(idea);
    }
    for (int i = 1; i < count; ++i) {
        // Integer division gives each idea up to four children: ideas 1 to 4 hang on idea 0, 5 to
        // 8 on idea 1, and idea 299 on 298 / 4 = 74.
        nodes.append(Orvan::Document::createLink(m_doc->documentNode(), 0, ideas.at((i - 1) / 4)->id(),
                                                 ideas.at(i)->id(), Orvan::UIUtil::Vec2DList(), QUuid()));
    }
    QMimeData data;
    return Orvan::NodeMime::encode(&data, nodes) ? data.data(Orvan::NodeMime::mimeType()) : QByteArray();
}

// Two decodes of one text give different new identities, so their output cannot be compared
// directly. Replacing each new identity by the copied one, throughout the text and so also where
// links refer to ideas, makes equal content give equal bytes.
QByteArray tst_NodeMime::heldAsCopied(const Node *target, const Orvan::Document::IdPairList &pairs)
{
    QMimeData data;
    if (!Orvan::NodeMime::encode(&data, target->children()))
        return QByteArray();
    QString text = QString::fromUtf8(data.data(Orvan::NodeMime::mimeType()));
    for (const auto &pair : pairs.pairs())
        text.replace(pair.second.toString(QUuid::WithoutBraces), pair.first.toString(QUuid::WithoutBraces));
    return text.toUtf8();
}

void tst_NodeMime::manyIdeasReadAsTheWholeTextWould()
{
    const QByteArray bytes = manyIdeas(300);
    // Several runs of the reader's size, and a text the whole parser reads for comparison:
    // one that declares a document type is never read in runs.
    QVERIFY(bytes.size() > 4 * 32 * 1024);
    // A document type must stand after the XML declaration and before the root, so it is inserted
    // right behind the first "?>".
    const int declarationEnd = bytes.indexOf("?>") + 2;
    const QByteArray typed = bytes.left(declarationEnd) + "<!DOCTYPE Nodes>" + bytes.mid(declarationEnd);

    const auto decoded = [](const QByteArray &text, Node *target, Orvan::Document::IdPairList *pairs) {
        QMimeData data;
        data.setData(Orvan::NodeMime::mimeType(), text);
        return Orvan::NodeMime::decode(&data, target, pairs);
    };
    // Both targets must be alive for the comparison, which pasteTarget cannot offer. As locals
    // they are gone before cleanup deletes the document they point to.
    Node inRuns;
    inRuns.setDocument(m_doc.get());
    Orvan::Document::IdPairList runPairs;
    QVERIFY(decoded(bytes, &inRuns, &runPairs));
    Node whole;
    whole.setDocument(m_doc.get());
    Orvan::Document::IdPairList wholePairs;
    QVERIFY(decoded(typed, &whole, &wholePairs));

    // 300 ideas and the 299 links between them.
    QCOMPARE(inRuns.children().size(), 300 + 299);
    QCOMPARE(runPairs.size(), wholePairs.size());
    // The second halves are left out because each decode makes its own new identities.
    for (int i = 0; i < runPairs.size(); ++i)
        QCOMPARE(runPairs.at(i).first, wholePairs.at(i).first);
    const QByteArray fromRuns = heldAsCopied(&inRuns, runPairs);
    // heldAsCopied returns nothing when encoding fails, and two empty results would compare equal.
    // Finding the last idea's text rules that out.
    QVERIFY(fromRuns.contains("Notes on idea 299"));
    QCOMPARE(fromRuns, heldAsCopied(&whole, wholePairs));
}

void tst_NodeMime::faultAnywhereRefusesTheWhole_data()
{
    QTest::addColumn<bool>("late");
    QTest::newRow("a mismatched end tag in a late run") << true;
    QTest::newRow("an element after the root") << false;
}

void tst_NodeMime::faultAnywhereRefusesTheWhole()
{
    QFETCH(bool, late);
    QByteArray bytes = manyIdeas(300);
    if (late) {
        // The last end tag within the root.
        const int at = bytes.lastIndexOf("</", bytes.lastIndexOf("</Nodes>") - 1);
        // At least three stretches of 32 KiB come before the fault, so much good text has been
        // passed by the time it is met.
        QVERIFY(at > 3 * 32 * 1024);
        // The letter goes in right after "</", so the name no longer matches its start tag.
        bytes.insert(at + 2, 'Q');
    } else {
        // The first root is complete and correct here; a second one after it makes the text
        // malformed as XML.
        bytes.append("<Nodes/>");
    }
    QMimeData data;
    data.setData(Orvan::NodeMime::mimeType(), bytes);
    QVERIFY(!Orvan::NodeMime::decode(&data, pasteTarget()));
}

TW_TEST_MAIN(tst_NodeMime)
#include "tst_nodemime.moc"
