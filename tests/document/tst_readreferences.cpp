/*
 * Checks how identities written in a file become links between the nodes read from it. Reading
 * takes three steps in a fixed order: readElements creates nodes and records each file identity
 * with its node in an IdPairList, postLoadWithIds translates the written references through that
 * list, and restoreReferences turns the pending identities into neighbours. Some tests run all of
 * this through readXML, others call the steps themselves, with or without a ReadReferences scope
 * around them. Fixtures are XML strings with named placeholders, and results are compared as one
 * line of titles.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "document/model/RootNode.h"
#include "richtext/TextForms.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QHash>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <memory>
#include <vector>

using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdPairList;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using Orvan::Document::ReadReferences;

namespace {

// Identities written in a fixture as {A}, {L1} ...: each name stands for one identity,
// fresh per fixture, written in braces as the writer does.
class FileIds
{
public:
    // Copies the text and swaps each braced name for the identity belonging to it, so '{A},{B}'
    // becomes two braced identities with the comma kept. An opening brace without a closing one
    // ends the search, and the rest is copied as it stands. Strings that refer to one another must
    // go through the same object, since another one would give the same name a different identity.
    QString spelled(const QString &text)
    {
        QString result;
        int at = 0;
        while (at < text.size()) {
            const int open = text.indexOf(QLatin1Char('{'), at);
            // A missing opening brace is passed on as -1, so the single test below covers both a
            // missing opening and a missing closing brace.
            const int close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open);
            if (close < 0) {
                result += text.midRef(at);
                break;
            }
            result += text.midRef(at, open - at);
            result += idOf(text.mid(open + 1, close - open - 1)).toString();
            at = close + 1;
        }
        return result;
    }

    QUuid idOf(const QString &name)
    {
        // The lookup inserts a null identity for a new name, and assigning through the reference
        // stores the fresh one in the table. Later uses of the name therefore return the same
        // identity.
        QUuid &id = m_ids[name];
        if (id.isNull())
            id = QUuid::createUuid();
        return id;
    }

private:
    QHash<QString, QUuid> m_ids;
};

// A file of one layer, or of two when the document children say where each link is.
QDomDocument fileOf(const QString &documentChildren, const QString &resourceChildren = QString())
{
    QDomDocument dom;
    // Only this attribute makes a fixture two-layered; one that uses neighboursv alone would get a
    // single layer.
    const bool twoLayers = documentChildren.contains(QLatin1String("visibleonlayerv"));
    const QString xml = QStringLiteral("<Orvan><node title=\"root\"><node title=\"document\"")
        + (twoLayers ? QStringLiteral(" layernames=\"first;second\">") : QStringLiteral(">"))
        + documentChildren + QStringLiteral("</node><node title=\"resources\">") + resourceChildren
        + QStringLiteral("</node></node></Orvan>");
    QString error;
    // A parse error is only logged and the document is returned as setContent left it, so a broken
    // fixture shows up as a failed comparison in the test.
    if (!dom.setContent(xml, &error))
        qWarning("fixture does not parse: %s", qPrintable(error));
    return dom;
}

// Every drawable of the document node in child order with its neighbours' titles on the
// first two layers: "A:L|" is A linked to L on layer 0 and to nothing on layer 1.
QString neighbourTitles(const LayeredNode *documentNode)
{
    QStringList parts;
    for (Node *child : documentNode->children()) {
        const DrawableNode *drawable = DrawableNode::castFromNode(child);
        if (!drawable)
            continue;
        QStringList layers;
        // Both layers are written even for a file of one layer, so expected texts for such files
        // end each entry with a bare "|". A drawable without links reads "B:|".
        for (int layer = 0; layer < 2; ++layer) {
            QStringList titles;
            for (const DrawableNode *neighbour : drawable->neighbourView(layer))
                titles << neighbour->title();
            layers << titles.join(QLatin1Char(','));
        }
        parts << drawable->title() + QLatin1Char(':') + layers.join(QLatin1Char('|'));
    }
    return parts.join(QLatin1Char(' '));
}

// The nodes' own passes, one after the other, with nothing kept between them: what every
// reader did before the passes were held together.
void readPassByPass(DocumentObj &doc, const QDomDocument &dom)
{
    IdPairList ids;
    // The list filled here is what post-load needs to translate file identities, and
    // restoreReferences can only link what post-load has left pending. No ReadReferences object is
    // alive during these calls.
    doc.readElements(dom, ids, false, true, false);
    doc.documentNode()->postLoadWithIds(ids);
    doc.documentNode()->restoreReferences();
}

// A new document with the nodes of the fixture's document children, nothing resolved yet.
std::unique_ptr<DocumentObj> withNodesRead(const QString &documentChildren, IdPairList &ids)
{
    // The names are forgotten on return, so callers have to find the nodes by title. The list they
    // pass in must be kept for postLoadWithIds.
    FileIds fileIds;
    auto doc = std::make_unique<DocumentObj>(nullptr);
    doc->readElements(fileOf(fileIds.spelled(documentChildren)), ids, false, true, false);
    return doc;
}

} // namespace

class tst_ReadReferences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void identityTableKeepsEveryIdentity_data();
    void identityTableKeepsEveryIdentity();
    void neighboursFollowTheFile_data();
    void neighboursFollowTheFile();
    void mergedReadLinksToNodesAlreadyThere();
    void keptNodesServeOnlyTheirScope();
    void replacedPendingIdentitiesAreTheOnesLinked();
    void addressFragmentsFollowNewIdentities_data();
    void addressFragmentsFollowNewIdentities();

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_ReadReferences::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_ReadReferences::cleanup()
{
    // Deferred deletions run while the services and the sandbox still exist; those two then go in
    // the reverse order of their creation.
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_ReadReferences::identityTableKeepsEveryIdentity_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("reserved");
    // Around the table's first growth (16 places, three quarters used), and many.
    QTest::newRow("one") << 1 << 0;
    // Three quarters of 16 is 12, so this row fills the table to its limit and the next one is the
    // first that has to grow it.
    QTest::newRow("fills the first table") << 12 << 0;
    QTest::newRow("one past it") << 13 << 0;
    QTest::newRow("thousands") << 3000 << 0;
    QTest::newRow("thousands, room made first") << 3000 << 3000;
    // The reserved room runs out on the way, so growth has to work from a reserved table too.
    QTest::newRow("more than the room made") << 3000 << 100;
}

void tst_ReadReferences::identityTableKeepsEveryIdentity()
{
    QFETCH(int, count);
    QFETCH(int, reserved);
    std::vector<std::unique_ptr<Node>> nodes;
    QVector<QUuid> fileIds;
    IdPairList ids;
    ids.reserve(reserved);
    for (int i = 0; i < count; ++i) {
        // The node gets an identity of its own, different from the one recorded as its file
        // identity, so mixing up the two sides of a pair would show.
        nodes.push_back(std::make_unique<Node>(QUuid::createUuid()));
        fileIds.append(QUuid::createUuid());
        QVERIFY(ids.record(fileIds.last(), nodes.back().get()));
        // A repeat is refused whenever it comes, and changes nothing.
        QVERIFY(!ids.record(fileIds.at(i / 2), nodes.front().get()));
    }
    // A copy records on its own.
    IdPairList copy = ids;
    const QUuid added = QUuid::createUuid();
    QVERIFY(copy.record(added, nodes.front().get()));
    // If the copy shared its table with the original, the added identity would be found in both.
    QVERIFY(copy.containsFileId(added) && !ids.containsFileId(added));
    QCOMPARE(ids.size(), count);
    // Every repeat above offered the first node for an identity already held. Had one overwritten
    // an entry other than the first, the node or its identity would be wrong here.
    for (int i = 0; i < count; ++i) {
        QCOMPARE(ids.at(i), qMakePair(fileIds.at(i), nodes.at(size_t(i))->id()));
        QUuid mapped;
        Node *made = nullptr;
        // The map passed in is empty, so the answer has to come from the list itself. The last
        // argument is optional and is left out in the lookup of an unknown identity below.
        QVERIFY(ids.mapId(Orvan::Document::IdMap(), fileIds.at(i), &mapped, &made));
        QCOMPARE(mapped, nodes.at(size_t(i))->id());
        QCOMPARE(made, nodes.at(size_t(i)).get());
    }
    QUuid unknown;
    QVERIFY(!ids.mapId(Orvan::Document::IdMap(), QUuid::createUuid(), &unknown));
    QVERIFY(!ids.containsFileId(QUuid()));
    // All file identities are distinct, so turning the list into a map must not lose an entry.
    QCOMPARE(ids.toMap().size(), count);
}

void tst_ReadReferences::neighboursFollowTheFile_data()
{
    QTest::addColumn<QString>("documentChildren");
    QTest::addColumn<QString>("resourceChildren");
    QTest::addColumn<QString>("expected");

    // Expected texts list drawables in file order: A is linked to L, B to L, and L to A and then
    // B, all on the first layer.
    QTest::newRow("ideas before their link")
        << "<text id='{A}' title='A' neighbours='{L}'/><text id='{B}' title='B' neighbours='{L}'/>"
           "<link id='{L}' title='L' neighbours='{A},{B}'/>"
        << QString() << "A:L| B:L| L:A,B|";
    // Whoever links first, each list keeps the order the file gives it: a link's first end
    // is where it comes from, and an idea's order is that of its children.
    QTest::newRow("ideas before their link, ends reversed")
        << "<text id='{A}' title='A' neighbours='{L}'/><text id='{B}' title='B' neighbours='{L}'/>"
           "<link id='{L}' title='L' neighbours='{B},{A}'/>"
        << QString() << "A:L| B:L| L:B,A|";
    // A names L2 before L1 although L1 comes first in the file. Appending links in the order they
    // are met would give A:L1,L2, so the order written on A has to win.
    QTest::newRow("links before the idea that names them in another order")
        << "<link id='{L1}' title='L1' neighbours='{A},{B}'/><link id='{L2}' title='L2' neighbours='{A},{C}'/>"
           "<text id='{A}' title='A' neighbours='{L2},{L1}'/><text id='{B}' title='B' neighbours='{L1}'/>"
           "<text id='{C}' title='C' neighbours='{L2}'/>"
        << QString() << "L1:A,B| L2:A,C| A:L2,L1| B:L1| C:L2|";
    QTest::newRow("link before its ideas, ends reversed")
        << "<link id='{L}' title='L' neighbours='{B},{A}'/>"
           "<text id='{A}' title='A' neighbours='{L}'/><text id='{B}' title='B' neighbours='{L}'/>"
        << QString() << "L:B,A| A:L| B:L|";
    QTest::newRow("an idea names its links in another order")
        << "<text id='{A}' title='A' neighbours='{L2},{L1}'/><text id='{B}' title='B' neighbours='{L1}'/>"
           "<text id='{C}' title='C' neighbours='{L2}'/>"
           "<link id='{L1}' title='L1' neighbours='{A},{B}'/><link id='{L2}' title='L2' neighbours='{A},{C}'/>"
        << QString() << "A:L2,L1| B:L1| C:L2| L1:A,B| L2:A,C|";
    // No node carries {X}, so that end is dropped and the link keeps A alone.
    QTest::newRow("end missing from the file")
        << "<text id='{A}' title='A' neighbours='{L}'/><link id='{L}' title='L' neighbours='{A},{X}'/>"
        << QString() << "A:L| L:A|";
    // R is read, but under the resources node. An identity that resolves is not enough: the end
    // must share the link's parent.
    QTest::newRow("end that is no sibling")
        << "<text id='{A}' title='A' neighbours='{L}'/><link id='{L}' title='L' neighbours='{A},{R}'/>"
        << "<text id='{R}' title='R'/>" << "A:L| L:A|";
    // In neighboursv a semicolon separates the layers and a comma the neighbours, so ';{A},{B}'
    // means nothing on layer 0 and A, B on layer 1.
    QTest::newRow("link on the second layer")
        << "<text id='{A}' title='A' neighboursv=';{L}'/><text id='{B}' title='B' neighboursv=';{L}'/>"
           "<link id='{L}' title='L' visibleonlayerv='false;true' neighboursv=';{A},{B}'/>"
        << QString() << "A:|L B:|L L:|A,B";
    // L2 stands before L1 in the file and names its ends in reverse. Each layer must keep its own
    // links and its own order of ends.
    QTest::newRow("a link on each layer")
        << "<text id='{A}' title='A' neighboursv='{L1};{L2}'/><text id='{B}' title='B' neighboursv='{L1};{L2}'/>"
           "<link id='{L2}' title='L2' visibleonlayerv='false;true' neighboursv=';{B},{A}'/>"
           "<link id='{L1}' title='L1' visibleonlayerv='true;false' neighboursv='{A},{B};'/>"
        << QString() << "A:L1|L2 B:L1|L2 L2:|B,A L1:A,B|";
    // The ideas name no neighbours here, yet both get L: naming by one side is enough. The link to
    // itself and the second {A} are dropped.
    QTest::newRow("link naming itself and an end twice")
        << "<text id='{A}' title='A'/><text id='{B}' title='B'/>"
           "<link id='{L}' title='L' neighbours='{L},{A},{A},{B}'/>"
        << QString() << "A:L| B:L| L:A,B|";
}

void tst_ReadReferences::neighboursFollowTheFile()
{
    QFETCH(QString, documentChildren);
    QFETCH(QString, resourceChildren);
    QFETCH(QString, expected);
    // One object spells both strings, so a name used in the resources and in a link means the same
    // node.
    FileIds ids;
    const QDomDocument dom = fileOf(ids.spelled(documentChildren), ids.spelled(resourceChildren));

    // The document reader keeps the nodes between its passes; each pass on its own looks
    // every identity up. Both give the file's links in the same order.
    DocumentObj kept(nullptr);
    kept.readXML(dom, false, true, false);
    DocumentObj looked(nullptr);
    readPassByPass(looked, dom);
    QCOMPARE(neighbourTitles(looked.documentNode()), expected);
    QCOMPARE(neighbourTitles(kept.documentNode()), expected);
}

void tst_ReadReferences::mergedReadLinksToNodesAlreadyThere()
{
    // As a paste reads: a link whose end is an idea of the document by its own identity. The
    // pasted idea links first; the link still comes from the end it names first.
    DocumentObj doc(nullptr);
    FileIds ids;
    // The idea read here takes a new identity, so the paste below refers to it by existing->id()
    // and not by the identity behind {E}.
    doc.readXML(fileOf(ids.spelled("<text id='{E}' title='E'/>")), false, true, false);
    IdeaNode *existing = IdeaNode::castFromNode(doc.documentNode()->childByTitle(
        QStringLiteral("E"), Node::IdeaNodeType, false));
    QVERIFY(existing);

    // The existing identity is filled in only after spelled has run. It is written in braces, so
    // spelled would otherwise take it for a name and put a fresh identity in its place.
    const QString pasted = ids.spelled(QStringLiteral("<text id='{P}' title='P' neighbours='{L}'/>"
                                                      "<link id='{L}' title='L' neighbours='%1,{P}'/>"))
                               .arg(existing->id().toString());
    // The last argument is true only for this second read, which adds to the document and leaves E
    // in place. E must gain the link although its own element is not part of the pasted text.
    doc.readXML(fileOf(pasted), false, true, true);
    QCOMPARE(neighbourTitles(doc.documentNode()), QStringLiteral("E:L| P:L| L:E,P|"));
    // The pasted idea must not keep its file identity, so a search for that one finds nothing.
    QVERIFY(doc.documentNode()->findById(ids.idOf(QStringLiteral("P"))) == nullptr);
}

void tst_ReadReferences::keptNodesServeOnlyTheirScope()
{
    IdPairList ids;
    const std::unique_ptr<DocumentObj> doc = withNodesRead(
        "<link id='{L}' title='L' neighbours='{B},{A}'/>"
        "<text id='{A}' title='A' neighbours='{L}'/><text id='{B}' title='B' neighbours='{L}'/>",
        ids);
    LayeredNode *documentNode = doc->documentNode();
    {
        // Lives only to the closing brace, so the nodes kept during post-load must not be used
        // after it. The identities pending on the link stay and are resolved further down.
        const ReadReferences scope;
        documentNode->postLoadWithIds(ids);
    }
    // Outside the scope a kept node may be gone: another scope must not take it up.
    documentNode->removeChild_p(documentNode->childByTitle(QStringLiteral("B"), Node::IdeaNodeType, false));
    // Carries out deletions still waiting, so that B is really gone before the references are
    // restored and a stale pointer to it could not pass unnoticed.
    TestSupport::flushDeletions();
    const ReadReferences later;
    documentNode->restoreReferences();
    // L still names B and A, but only A can be found now, so the lost end is left out and the
    // other one is linked.
    QCOMPARE(neighbourTitles(documentNode), QStringLiteral("L:A| A:L|"));
}

void tst_ReadReferences::replacedPendingIdentitiesAreTheOnesLinked()
{
    IdPairList ids;
    const std::unique_ptr<DocumentObj> doc = withNodesRead(
        "<text id='{A}' title='A'/><text id='{B}' title='B'/><text id='{C}' title='C'/>"
        "<link id='{L}' title='L' neighbours='{A},{B}'/>",
        ids);
    LayeredNode *documentNode = doc->documentNode();
    // Unlike in the test above, this scope spans both steps, so nodes kept by post-load are still
    // at hand when the references are restored.
    const ReadReferences scope;
    documentNode->postLoadWithIds(ids);
    auto *link = DrawableNode::castFromNode(
        documentNode->childByTitle(QStringLiteral("L"), Node::LinkNodeType, false));
    Node *a = documentNode->childByTitle(QStringLiteral("A"), Node::IdeaNodeType, false);
    Node *c = documentNode->childByTitle(QStringLiteral("C"), Node::IdeaNodeType, false);
    QVERIFY(link && a && c);
    // As many identities as post-load saw, but others.
    link->setNeighbourIds_p(0, {c->id(), a->id()});
    // Post-load saw A, B and the link now holds C, A. A check of the count alone would take the
    // kept nodes as still valid and link B; the identities themselves have to decide.
    documentNode->restoreReferences();
    // B ends up without a link, and C comes before A as in the replaced list.
    QCOMPARE(neighbourTitles(documentNode), QStringLiteral("A:L| B:| C:L| L:C,A|"));
}

void tst_ReadReferences::addressFragmentsFollowNewIdentities_data()
{
    // {t} is the target's identity as the writer spells it, {T} the same in capitals,
    // {x} an identity that no node of the file has, {new} the target's new identity.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("alone") << "{t}" << "{new}";
    QTest::newRow("among text") << "see-{t}-here" << "see-{new}-here";
    QTest::newRow("twice") << "{t},{t}" << "{new},{new}";
    // Only the identity of a node in the file is replaced; the unknown one beside it has to stay
    // as written.
    QTest::newRow("with another") << "{x}/{t}" << "{x}/{new}";
    // Matching is by exact spelling, so the capitals are left alone even though they denote the
    // same identity.
    QTest::newRow("in capitals") << "{T}" << "{T}";
    QTest::newRow("unknown") << "{x}" << "{x}";
    QTest::newRow("no identity") << "top" << "top";
}

void tst_ReadReferences::addressFragmentsFollowNewIdentities()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    const QUuid target = QUuid::createUuid();
    const QString other = Orvan::UIUtil::uuidToStringWithoutBraces(QUuid::createUuid());
    // QString::replace is case-sensitive by default, so {t} and {T} are separate markers. The
    // inserted identities have no braces, so they can never be taken for a marker by a later
    // replacement.
    const auto fill = [&](QString text, const QUuid &newId) {
        const QString lower = Orvan::UIUtil::uuidToStringWithoutBraces(target);
        text.replace(QStringLiteral("{t}"), lower);
        text.replace(QStringLiteral("{T}"), lower.toUpper());
        text.replace(QStringLiteral("{x}"), other);
        text.replace(QStringLiteral("{new}"), Orvan::UIUtil::uuidToStringWithoutBraces(newId));
        return text;
    };
    // The null identity passed to fill is never used, since no written text contains {new}; the
    // real one is known only after reading. The three-argument form of arg fills all places at
    // once, so inserted text is not searched for further markers.
    const QString children = QStringLiteral("<text id='%1' title='target'/>"
                                            "<text id='%2' title='linking' url='idea://map#%3'/>")
                                 .arg(target.toString(), QUuid::createUuid().toString(),
                                      fill(written, QUuid()));
    DocumentObj doc(nullptr);
    doc.readXML(fileOf(children), false, true, false);
    // Found by title, because reading gives the target a new identity that only the node itself
    // can tell.
    const Node *made = doc.documentNode()->childByTitle(QStringLiteral("target"), Node::IdeaNodeType, false);
    const IdeaNode *linking = IdeaNode::castFromNode(
        doc.documentNode()->childByTitle(QStringLiteral("linking"), Node::IdeaNodeType, false));
    QVERIFY(made && linking);
    // The expected text is completed with the identity the target has now, so the fragment must
    // have been rewritten from the old one to exactly this one.
    QCOMPARE(linking->url().fragment(), fill(expected, made->id()));
}

TW_TEST_MAIN(tst_ReadReferences)
#include "tst_readreferences.moc"
