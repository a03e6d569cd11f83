#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "framework/undo/OperationHandle.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/ImporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "tests/support/NumberedIds.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Where two files part: the first line that differs in each.
QString reopenedDifference(const QByteArray &first, const QByteArray &second)
{
    const QList<QByteArray> a = first.split('\n');
    const QList<QByteArray> b = second.split('\n');
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a.at(i) != b.at(i))
            return QStringLiteral("line %1:\n  %2\nbecame\n  %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(a.at(i)), QString::fromUtf8(b.at(i)));
    }
    return QStringLiteral("%1 lines became %2").arg(a.size()).arg(b.size());
}

} // namespace

// Opening a native file repairs the structure of its trees. Once repaired, a document must
// come back from its file as it was saved: open and save again give the same file, however
// often, so that opening never changes what the user made.
class tst_ReopenedStructure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void randomDocumentsReopenAsSaved_data();
    void randomDocumentsReopenAsSaved();
    // A list's line runs to its last item, and its other items are ordered along that line:
    // an item lying beyond the last one must not take its place on opening, or the next
    // open would order the list along another line.
    void listKeepsItsLastItemOnEveryOpen();

private:
    DocumentObj *newDocument();
    // A new document as the program makes one, open for editing.
    DocumentObj *newEditedDocument();
    QByteArray save(DocumentObj *doc);
    DocumentObj *open(const QByteArray &bytes);
    // One random edit of the kinds given; its text for a failure message.
    QString edit(DocumentObj *doc, QRandomGenerator &random, const QStringList &kinds);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<std::unique_ptr<DocumentObj>> m_docs;
};

void tst_ReopenedStructure::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_ReopenedStructure::cleanup()
{
    m_docs.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
    m_dir.reset();
}

DocumentObj *tst_ReopenedStructure::newDocument()
{
    m_docs.push_back(std::make_unique<DocumentObj>(nullptr));
    return m_docs.back().get();
}

DocumentObj *tst_ReopenedStructure::newEditedDocument()
{
    DocumentObj *doc = newDocument();
    doc->initializeStructure();
    // Settings without a title take the first style's name on reading.
    doc->documentSettings()->setTitle(QStringLiteral("Plan style"));
    doc->documentSettings()->setDescription(QStringLiteral("For plans"));
    doc->setState(2);
    doc->clearUndoStack();
    return doc;
}

QByteArray tst_ReopenedStructure::save(DocumentObj *doc)
{
    // As the program leaves a document it has shown: shapes bound.
    doc->documentNode()->restoreReferences();
    QCoreApplication::processEvents();
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray bytes;
    exporter->exportToBuffer(&bytes, QStringLiteral("plan.ovk"), doc);
    return bytes;
}

DocumentObj *tst_ReopenedStructure::open(const QByteArray &bytes)
{
    DocumentObj *doc = newDocument();
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(
        Orvan::Persistence::createImporter(Orvan::Persistence::NativeImporterType));
    importer->import(TestSupport::writeTempFile(*m_dir, QStringLiteral("read.ovk"), bytes), &doc, 0);
    return doc;
}

QString tst_ReopenedStructure::edit(DocumentObj *doc, QRandomGenerator &random, const QStringList &kinds)
{
    Orvan::Document::LayeredNode *layered = doc->documentNode();
    QVector<IdeaNode *> ideas;
    QVector<LinkNode *> links;
    for (Node *child : layered->children()) {
        if (child->isDeleted())
            continue;
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            ideas.append(idea);
        else if (LinkNode *link = LinkNode::toLinkNode(child))
            links.append(link);
    }
    const auto anyIdea = [&]() { return ideas.at(int(random.bounded(ideas.size()))); };
    const auto anyPlace = [&]() {
        return Vec2D(std::round(random.bounded(2000.0)) - 1000.0, std::round(random.bounded(2000.0)) - 1000.0);
    };
    QString kind = kinds.at(int(random.bounded(kinds.size())));
    if (ideas.size() < 2)
        kind = QStringLiteral("add");
    else if (links.isEmpty() && (kind == QLatin1String("unlink") || kind == QLatin1String("reference")))
        kind = QStringLiteral("link");

    if (kind == QLatin1String("add")) {
        // One step, as the map's command makes it: an undo takes the idea with its title.
        const QString title = QStringLiteral("i%1").arg(random.bounded(100000));
        const Orvan::OrvanUtil::OperationHandle step = layered->beginOperation(QStringLiteral("add"));
        IdeaNode::addIdea(Kinds::Text, layered, 0, anyPlace())->setTitle(title);
        return QStringLiteral("add %1").arg(title);
    }
    if (kind == QLatin1String("link")) {
        // Between ideas of one tree, a link is a reference link.
        IdeaNode *from = anyIdea();
        IdeaNode *to = anyIdea();
        const QUuid parent = random.bounded(2) ? from->id() : QUuid();
        Orvan::Document::addLink(layered, 0, from->id(), to->id(), Vec2DList(), parent);
        return QStringLiteral("link %1 to %2").arg(from->title(), to->title());
    }
    if (kind == QLatin1String("unlink")) {
        LinkNode *link = links.at(int(random.bounded(links.size())));
        const QString text = QStringLiteral("unlink %1 from %2")
                                 .arg(link->fromIdea() ? link->fromIdea()->title() : QString(),
                                      link->toIdea() ? link->toIdea()->title() : QString());
        Orvan::Document::deleteLinkNode(link);
        return text;
    }
    if (kind == QLatin1String("delete")) {
        IdeaNode *idea = anyIdea();
        const QString text = QStringLiteral("delete %1").arg(idea->title());
        IdeaNode::deleteIdea(idea);
        return text;
    }
    if (kind == QLatin1String("move")) {
        IdeaNode *idea = anyIdea();
        idea->setPosition(0, anyPlace(), random.bounded(2) == 1, false);
        return QStringLiteral("move %1").arg(idea->title());
    }
    if (kind == QLatin1String("layout")) {
        IdeaNode *idea = anyIdea();
        const int layout = int(random.bounded(10));
        idea->setSubtreeLayout(0, layout, random.bounded(2) == 1);
        return QStringLiteral("layout %1 of %2").arg(layout).arg(idea->title());
    }
    if (kind == QLatin1String("fold")) {
        IdeaNode *idea = anyIdea();
        idea->setCollapsed(0, !idea->isCollapsed(0));
        return QStringLiteral("fold %1").arg(idea->title());
    }
    if (kind == QLatin1String("reference")) {
        LinkNode *link = links.at(int(random.bounded(links.size())));
        link->setReference(!link->isReference());
        return QStringLiteral("reference flag of a link");
    }
    Orvan::Document::DocumentUndoStack *stack = doc->undoStack();
    if (kind == QLatin1String("undo"))
        stack->undo();
    else
        stack->redo();
    stack->afterIndexChange();
    return kind;
}

void tst_ReopenedStructure::randomDocumentsReopenAsSaved_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("edits");
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("trees and reference links")
        << 61u << 120 << 40
        << QStringList{QStringLiteral("add"), QStringLiteral("link"), QStringLiteral("link"),
                       QStringLiteral("undo"), QStringLiteral("redo")};
    // Every edit leaves its trees as opening repairs them: no idea moved out of its
    // siblings' order, no tree cut off without a central idea, no idea folded away under
    // nothing that could unfold it, no list with two last items.
    QTest::newRow("every edit")
        << 62u << 200 << 40
        << QStringList{QStringLiteral("add"), QStringLiteral("link"), QStringLiteral("unlink"),
                       QStringLiteral("delete"), QStringLiteral("move"), QStringLiteral("layout"),
                       QStringLiteral("fold"), QStringLiteral("reference"), QStringLiteral("undo"),
                       QStringLiteral("redo")};
}

void tst_ReopenedStructure::randomDocumentsReopenAsSaved()
{
    QFETCH(quint32, seed);
    QFETCH(int, documents);
    QFETCH(int, edits);
    QFETCH(QStringList, kinds);

    QRandomGenerator seeds(seed);
    int references = 0;
    for (int round = 0; round < documents; ++round) {
        const quint32 documentSeed = seeds.generate();
        QRandomGenerator random(documentSeed);
        DocumentObj *built = newEditedDocument();
        QStringList done;
        for (int i = 0; i < edits; ++i)
            done.append(edit(built, random, kinds));
        for (Node *child : built->documentNode()->children()) {
            const LinkNode *link = LinkNode::toLinkNode(child);
            references += link && !link->isDeleted() && link->isReference() ? 1 : 0;
        }

        const QByteArray saved = save(built);
        const QByteArray once = save(open(saved));
        const QByteArray twice = save(open(once));
        const auto fail = [&](const QString &what, const QByteArray &before, const QByteArray &after) {
            QFAIL(qPrintable(QStringLiteral("document %1 (seed %2) %3 %4\nbuilt by: %5")
                                 .arg(round)
                                 .arg(documentSeed)
                                 .arg(what,
                                      reopenedDifference(TestSupport::withNumberedIds(before),
                                                      TestSupport::withNumberedIds(after)),
                                      done.join(QLatin1String(", ")))));
        };
        if (TestSupport::withNumberedIds(once) != TestSupport::withNumberedIds(saved))
            return fail(QStringLiteral("changed on opening:"), saved, once);
        if (TestSupport::withNumberedIds(twice) != TestSupport::withNumberedIds(once))
            return fail(QStringLiteral("changed on opening a second time:"), once, twice);
        m_docs.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Links between ideas of one tree became reference links.
    QVERIFY(references > 0);
}

void tst_ReopenedStructure::listKeepsItsLastItemOnEveryOpen()
{
    DocumentObj *built = newEditedDocument();
    Orvan::Document::LayeredNode *layered = built->documentNode();
    IdeaNode *list = IdeaNode::addIdea(Kinds::Text, layered, 0, Vec2D(-308, 711));
    list->setTitle(QStringLiteral("list"));
    const QVector<Vec2D> places{Vec2D(522, -167), Vec2D(-617, -17), Vec2D(872, -824)};
    for (int i = 0; i < places.size(); ++i) {
        IdeaNode *item = IdeaNode::addIdea(Kinds::Text, layered, 0, places.at(i));
        item->setTitle(QStringLiteral("item %1").arg(i + 1));
        QVERIFY(Orvan::Document::addLink(layered, 0, list->id(), item->id(), Vec2DList(), list->id()));
    }
    // The items were linked as a star, whose order puts item 2 last; turned into a list
    // afterwards, item 3 lies beyond item 2 on the line from the list to item 2.
    list->setSubtreeLayout(0, 7, false);

    const auto itemsOf = [](DocumentObj *doc) {
        QStringList items;
        Node *node = doc->documentNode()->childByTitle(QStringLiteral("list"), Node::IdeaNodeType, false);
        const IdeaNode *opened = IdeaNode::castFromNode(node);
        for (Orvan::Document::DrawableNode *neighbour : opened->neighbourView(0)) {
            if (const LinkNode *link = LinkNode::toLinkNode(neighbour))
                items.append(link->toIdea()->title());
        }
        return items;
    };
    DocumentObj *first = open(save(built));
    const QStringList order = itemsOf(first);
    QCOMPARE(order.size(), 3);
    QCOMPARE(order.last(), QStringLiteral("item 2"));
    const QByteArray once = save(first);
    DocumentObj *second = open(once);
    QCOMPARE(itemsOf(second), order);
    const QByteArray twice = save(second);
    QCOMPARE(itemsOf(open(twice)), order);
    const QByteArray numbered = TestSupport::withNumberedIds(once);
    QVERIFY2(TestSupport::withNumberedIds(twice) == numbered,
             qPrintable(reopenedDifference(numbered, TestSupport::withNumberedIds(twice))));
}

TW_TEST_MAIN(tst_ReopenedStructure)
#include "tst_reopenedstructure.moc"
