/*
 * Checks that native files whose tree links run in circles open as proper trees that every layout
 * can arrange. mapFile() writes such a file from short lists of ideas and links, open() imports
 * it, and the test then counts the tree links, climbs from each idea to its central idea and
 * arranges from every idea under a time limit. Each map is paired with each layout, so every row
 * opens its own copy of the damaged file.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TempFiles.h"
#include "tests/support/Deadline.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;

namespace {

// A native file of text ideas named by letters; each link is "from to", stored as a tree
// link. Only the ideas named in 'centrals' are central.
QByteArray mapFile(const QStringList &ideas, const QStringList &links, const QStringList &centrals)
{
    // Adding 10 keeps the number at two digits for up to 90 ideas, which completes the last group
    // of the id: the second idea ends in 11. Every name used in a link must be in 'ideas', since
    // indexOf() gives -1 for an unknown one and the id would come out a digit short.
    const auto ideaId = [&](const QString &name) {
        return QStringLiteral("00000000-0000-0000-0000-1000000000%1").arg(ideas.indexOf(name) + 10);
    };
    const auto linkId = [](int i) { return QStringLiteral("00000000-0000-0000-0000-2000000000%1").arg(i + 10); };
    // Gathered before any element is written, because the ideas come first in the file and each
    // must already list the ids of its links. For the links "A B", "B C" and "C B", idea B lists
    // all three.
    QHash<QString, QStringList> neighbours;
    for (int i = 0; i < links.size(); ++i) {
        for (const QString &end : links.at(i).split(QLatin1Char(' ')))
            neighbours[end].append(linkId(i));
    }
    QString body;
    for (int i = 0; i < ideas.size(); ++i) {
        const QString &name = ideas.at(i);
        const bool central = centrals.contains(name);
        // The arg() call with four strings fills %1 to %4 in one pass, with the name used for both
        // title and text; the two calls after it fill %5 and %6. The ideas are placed at (0, 0),
        // (200, 37), (400, 74), (600, 0) and so on, so that no two share a position.
        body += QStringLiteral("<Text id=\"%1\" title=\"%2\" neighbours=\"%3\" shapeid=\"circle\"%4"
                               " x=\"%5\" y=\"%6\" z=\"0\" matrix=\"100 0 0 100\">"
                               "<RTFText><![CDATA[<p>Text of %2</p>]]></RTFText></Text>\n")
                    .arg(ideaId(name), name, neighbours.value(name).join(QLatin1Char(',')),
                         central ? QStringLiteral(" iscentralidea=\"1\"") : QString())
                    .arg(200 * i).arg(37 * (i % 3));
    }
    // The order of the two ids gives the link its direction, from the parent to the child, so "B
    // C" followed by "C B" makes each idea the parent of the other.
    for (int i = 0; i < links.size(); ++i) {
        const QStringList ends = links.at(i).split(QLatin1Char(' '));
        body += QStringLiteral("<Link id=\"%1\" title=\"\" neighbours=\"%2,%3\" points=\"\"/>\n")
                    .arg(linkId(i), ideaId(ends.at(0)), ideaId(ends.at(1)));
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Orvan version=\"1.19\" contentver=\"10.0.0\" author=\"\" title=\"\" notes=\"\" tags=\"\">\n"
               "<Node id=\"c7710d62-2f98-4bc5-a006-f221169d94f3\" title=\"root\">\n"
               "<Node id=\"f3b7edd5-1acc-4d01-b266-8a73c59d692b\" title=\"document\" layernames=\"default\">\n"
               "%1</Node>\n"
               "<Node id=\"5735f10d-c970-426d-9e52-95a59ee0d1d6\" title=\"resources\"/>\n"
               "</Node>\n</Orvan>\n")
        .arg(body)
        .toUtf8();
}

// Keeps the ideas among the document's children, in their order there, and passes over the links.
QVector<IdeaNode *> ideasOf(DocumentObj *doc)
{
    QVector<IdeaNode *> ideas;
    for (Node *child : doc->documentNode()->children()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            ideas.append(idea);
    }
    return ideas;
}

} // namespace

// A damaged file may hold tree links that run in a circle. Opening it must leave a tree every
// walk can finish: each idea keeps one way up to a central idea, and every arrangement ends.
class tst_TreeCircles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void circlesOpenAsTreesEveryLayoutArranges_data();
    void circlesOpenAsTreesEveryLayoutArranges();

private:
    DocumentObj *open(const QByteArray &bytes);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns every document opened by a test. The pointers that open() hands out stay valid until
    // cleanup() clears the list, even when the vector grows.
    std::vector<std::unique_ptr<DocumentObj>> m_docs;
};

void tst_TreeCircles::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_TreeCircles::cleanup()
{
    // Documents go before the services, and the deletions they may have posted run while the
    // services still exist.
    m_docs.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

DocumentObj *tst_TreeCircles::open(const QByteArray &bytes)
{
    m_docs.push_back(std::make_unique<DocumentObj>(nullptr));
    DocumentObj *doc = m_docs.back().get();
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(
        Orvan::Persistence::createImporter(Orvan::Persistence::NativeImporterType));
    importer->import(TestSupport::writeTempFile(*m_dir, QStringLiteral("circle.ovk"), bytes), &doc, 0);
    return doc;
}

void tst_TreeCircles::circlesOpenAsTreesEveryLayoutArranges_data()
{
    QTest::addColumn<QStringList>("ideas");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("centrals");
    QTest::addColumn<int>("layout");
    // The position of a name is the layout number given to autoArrange(), so the order matters.
    // The names themselves only label the rows.
    const char *names[] = {"star", "topdown", "bottomup", "lefttoright", "righttoleft",
                           "simplelistleft", "simplelistright", "simplelistalternating",
                           "sideways", "sandwich"};
    struct Map
    {
        const char *name;
        QStringList ideas;
        QStringList links;
        QStringList centrals;
    };
    // In the last map E can be reached from both D and C, besides the two circles: of its seven
    // links only four can remain tree links for five ideas with one central idea.
    const QList<Map> maps{
        {"two below each other", {"A", "B", "C"}, {"A B", "B C", "C B"}, {"A"}},
        {"circle of three", {"A", "B", "C", "D"}, {"A B", "B C", "C D", "D B"}, {"A"}},
        {"circle through the central idea", {"A", "B", "C"}, {"A B", "B C", "C A"}, {"A"}},
        {"circle without a central idea", {"B", "C", "D"}, {"B C", "C D", "D B"}, {}},
        {"two circles below one idea", {"A", "B", "C", "D", "E"},
         {"A B", "B C", "C B", "A D", "D E", "E D", "C E"}, {"A"}},
    };
    for (const Map &map : maps) {
        for (int layout = 0; layout < 10; ++layout)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(map.name), QLatin1String(names[layout]))))
                << map.ideas << map.links << map.centrals << layout;
    }
}

void tst_TreeCircles::circlesOpenAsTreesEveryLayoutArranges()
{
    QFETCH(QStringList, ideas);
    QFETCH(QStringList, links);
    QFETCH(QStringList, centrals);
    QFETCH(int, layout);
    DocumentObj *doc = open(mapFile(ideas, links, centrals));
    QVector<IdeaNode *> opened = ideasOf(doc);
    // Opening may change links, but it must not drop an idea to break a circle.
    QCOMPARE(opened.size(), ideas.size());

    // A tree holds one link fewer than its ideas: the link that closed each circle is a
    // reference now.
    int treeLinks = 0;
    int centralIdeas = 0;
    for (Node *child : doc->documentNode()->children()) {
        if (const LinkNode *link = LinkNode::toLinkNode(child))
            treeLinks += link->isReference() ? 0 : 1;
    }
    for (IdeaNode *idea : qAsConst(opened))
        centralIdeas += idea->isCentral(0) ? 1 : 0;
    // One map names no central idea at all, so opening has to make one there; otherwise the climb
    // below would have nowhere to end.
    QVERIFY(centralIdeas >= 1);
    // With several central ideas there are as many trees, and each has one link fewer than its
    // ideas. For "two below each other", three ideas and one central idea leave two of the three
    // links.
    QCOMPARE(treeLinks, opened.size() - centralIdeas);

    // Every idea climbs to a central idea without meeting itself again.
    for (IdeaNode *idea : qAsConst(opened)) {
        // Starts with the idea itself, so that a climb leading back to its starting point is
        // noticed as well.
        QSet<IdeaNode *> climbed{idea};
        IdeaNode *at = idea;
        while (!at->isCentral(0)) {
            LinkNode *up = at->upLink(0);
            QVERIFY2(up, qPrintable(at->title() + QStringLiteral(" has no way up")));
            at = up->fromIdea();
            // Without the check for ideas already met, a remaining circle would keep this loop
            // running forever instead of failing the test.
            QVERIFY2(at && !climbed.contains(at), qPrintable(idea->title() + QStringLiteral(" climbs in a circle")));
            climbed.insert(at);
        }
    }

    {
        // The braces end the deadline's life once the arranging is done. Arranging starts from
        // every idea, not only the central ones, so a walk that cannot finish is found wherever it
        // begins.
        const TestSupport::Deadline deadline(std::chrono::seconds(10), "the arrangement");
        for (IdeaNode *idea : qAsConst(opened))
            idea->autoArrange(0, layout, false, 0);
    }

    QStringList titles;
    for (IdeaNode *idea : ideasOf(doc)) {
        titles.append(idea->title());
        // NaN is the only value that differs from itself, so this fails if the arrangement worked
        // out a position that is not a number.
        QVERIFY(idea->position(0).x == idea->position(0).x);
    }
    // The order of the children is not part of the check. The comparison works because each map
    // lists its ideas in alphabetical order.
    titles.sort();
    QCOMPARE(titles, ideas);
}

TW_TEST_MAIN(tst_TreeCircles)
#include "tst_treecircles.moc"
