/*
 * Builds a small source document, imports its node tree into a second document with importNodes,
 * and checks where the copied ideas land, which links and shapes come along and what the returned
 * ids list. The tests of pasting fill m_source through sourceIdea, or build bare nodes by hand,
 * and read the result back by id through pastedIdeas. For undo and redo, one helper runs the paste
 * as a single step and records the pasted link after each stage. The picture tests leave both
 * shared documents alone and call importSvg on a local one.
 */
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"
#include "framework/undo/OperationHandle.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapePicture.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::ImportedIdea;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// Pasting copied idea trees into a document, and documents made of one SVG picture.
class tst_DocumentPaste : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function and every data row, so no
    // test sees ideas or undo steps left by another.
    void init();
    void cleanup();

    void pastedIdeasKeepTheirArrangementAroundTheTarget_data();
    void pastedIdeasKeepTheirArrangementAroundTheTarget();
    void oneIdeaLandsExactlyOnThePoint();
    void pastingTwiceGivesIndependentCopies();
    void linksToIdeasLeftBehindAreSkipped();
    void redoneOnAnotherLayerKeepsTheLinksEnds();
    void redoneOnAnotherLayerKeepsATurnedLinksPoints();
    void onlyShapesPasteNothing();
    void copiedShapeNodesAreUsed();
    void svgPictureBecomesTheShape_data();
    void svgPictureBecomesTheShape();
    void missingSvgFileLeavesAnIdeaWithoutPicture();

private:
    // Adds a text idea to layer 0 of m_source and titles it. The title is what later tells the
    // copies apart, since pasted ideas get ids of their own.
    IdeaNode *sourceIdea(const QString &title, const Vec2D &at);
    // Pastes the source map onto a new second layer of the map in one step, undoes and redoes
    // it: what describe says of the pasted link after each ("none" where there is none).
    QStringList pasteOntoTheSecondLayerUndoAndRedo(const std::function<QString(const LinkNode *)> &describe);
    // Keeps the order of ids and drops those that name no idea, such as links and shape nodes. The
    // result can therefore be shorter than ids, and tests compare both sizes.
    QVector<IdeaNode *> pastedIdeas(const QList<QUuid> &ids) const;

    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<DocumentObj> m_source;
};

// The source needs its default structure before sourceIdea can add anything, because ideas are
// placed under its documentNode.
void tst_DocumentPaste::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_source = std::make_unique<DocumentObj>(nullptr);
    m_source->createDefaultStructure();
    m_source->setState(2);
}

void tst_DocumentPaste::cleanup()
{
    m_source.reset();
    m_map.reset();
}

// Returns strings instead of comparing here, because QCOMPARE leaves the enclosing function with a
// plain return and so needs one that returns void. The caller compares all three stages at once.
QStringList tst_DocumentPaste::pasteOntoTheSecondLayerUndoAndRedo(
    const std::function<QString(const LinkNode *)> &describe)
{
    m_map->docNode()->addLayer(-1);
    // Adding the layer may not stay on the stack: the single undo below has to take back the paste
    // and nothing else.
    m_map->doc()->clearUndoStack();
    {
        // The handle lives only inside this block, so the step has ended before undo is called.
        // With the handle still open, undo would run in the middle of the operation it is meant to
        // take back.
        const Orvan::OrvanUtil::OperationHandle step = m_map->docNode()->beginOperation(QStringLiteral("paste"));
        m_map->doc()->importNodes(m_source->rootNode(), 1, 0, 0, nullptr);
    }
    // Searches the document's children afresh on each call instead of keeping the link's pointer,
    // since undo takes the link out of the document. It describes the first link it meets, which
    // is enough for sources holding a single link.
    const auto pastedLink = [this, &describe]() -> QString {
        for (Orvan::Document::Node *child : m_map->docNode()->children()) {
            if (const LinkNode *link = LinkNode::toLinkNode(child))
                return describe(link);
        }
        return QStringLiteral("none");
    };
    QStringList seen{pastedLink()};
    Orvan::Document::DocumentUndoStack *stack = m_map->doc()->undoStack();
    stack->undo();
    seen << pastedLink();
    stack->redo();
    return seen << pastedLink();
}

IdeaNode *tst_DocumentPaste::sourceIdea(const QString &title, const Vec2D &at)
{
    IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text,
                                       m_source->documentNode(), 0, at);
    idea->setTitle(title);
    return idea;
}

QVector<IdeaNode *> tst_DocumentPaste::pastedIdeas(const QList<QUuid> &ids) const
{
    QVector<IdeaNode *> ideas;
    for (const QUuid &id : ids) {
        if (IdeaNode *idea = IdeaNode::findIdeaById(m_map->docNode(), id))
            ideas.append(idea);
    }
    return ideas;
}

// The null point is a row of its own because importNodes treats a target of (0, 0) as "use the
// canvas centre", not as a position.
void tst_DocumentPaste::pastedIdeasKeepTheirArrangementAroundTheTarget_data()
{
    QTest::addColumn<QPointF>("target");
    QTest::newRow("at a point") << QPointF(500, -40);
    QTest::newRow("at the canvas centre") << QPointF(0, 0);
}

void tst_DocumentPaste::pastedIdeasKeepTheirArrangementAroundTheTarget()
{
    QFETCH(QPointF, target);
    // This rectangle has its centre at (100 + 400/2, 100 + 200/2) = (300, 200), the point expected
    // for the row with the null target.
    m_map->doc()->canvasNode()->setRect(0, QRectF(100, 100, 400, 200));
    IdeaNode *a = sourceIdea("a", Vec2D(10, 10));
    IdeaNode *b = sourceIdea("b", Vec2D(110, 50));
    Orvan::Document::addLink(m_source->documentNode(), 0, a->id(), b->id(),
                             Orvan::UIUtil::Vec2DList(), a->id());

    const QList<QUuid> ids = m_map->doc()->importNodes(m_source->rootNode(), 0, target.x(),
                                                       target.y(), nullptr);
    const QVector<IdeaNode *> ideas = pastedIdeas(ids);
    QCOMPARE(ideas.size(), 2);
    // The midpoint of a (10, 10) and b (110, 50) is (60, 30), so a lies (-50, -20) from it and b
    // (50, 20). For the target (500, -40) that puts a at (450, -60) and b at (550, -20).
    const QPointF centre = target.isNull() ? QPointF(300, 200) : target;
    QCOMPARE(pointOf(ideas.at(0)->position(0)), centre + QPointF(-50, -20));
    QCOMPARE(pointOf(ideas.at(1)->position(0)), centre + QPointF(50, 20));
    QCOMPARE(ideas.at(1)->upIdea(0), ideas.at(0));
    // Two ideas and their link. The link's id comes after those of the ideas it joins, which is
    // why the next check takes the last one.
    QCOMPARE(ids.size(), 3);
    QVERIFY(LinkNode::toLinkNode(m_map->docNode()->findById(ids.last())));
    for (IdeaNode *idea : ideas)
        QVERIFY(idea->isLive());
}

void tst_DocumentPaste::redoneOnAnotherLayerKeepsTheLinksEnds()
{
    // Copied from a map of one layer, pasted onto the second layer of another, in one step.
    IdeaNode *a = sourceIdea("a", Vec2D(0, 0));
    IdeaNode *b = sourceIdea("b", Vec2D(100, 0));
    Orvan::Document::addLink(m_source->documentNode(), 0, a->id(), b->id(), Orvan::UIUtil::Vec2DList(), a->id());
    // Both ends are checked for null before their titles are read, so a link that lost an end
    // gives a readable mismatch instead of a crash.
    const auto describe = [](const LinkNode *link) {
        return QStringLiteral("layer %1, %2 ends there, from '%3' to '%4'")
            .arg(link->linkLayer())
            .arg(link->noOfNeighbours(1))
            .arg(link->fromIdea() ? link->fromIdea()->title() : QString(),
                 link->toIdea() ? link->toIdea()->title() : QString());
    };
    const QString pasted = QStringLiteral("layer 1, 2 ends there, from 'a' to 'b'");
    QCOMPARE(pasteOntoTheSecondLayerUndoAndRedo(describe), QStringList({pasted, QStringLiteral("none"), pasted}));
}

void tst_DocumentPaste::redoneOnAnotherLayerKeepsATurnedLinksPoints()
{
    // Copied with the second layer's central idea at the link's child end: pasted onto that
    // layer, the tree turns the link, and its points with it, in the same step. A redo
    // gives the line that step drew, not its mirror.
    IdeaNode *a = sourceIdea("a", Vec2D(0, 0));
    IdeaNode *b = sourceIdea("b", Vec2D(100, 0));
    LinkNode *copied = Orvan::Document::addLink(m_source->documentNode(), 0, a->id(), b->id(),
                                                Orvan::UIUtil::Vec2DList(), a->id());
    Orvan::UIUtil::Vec2DList drawn;
    // The point lies off the middle in both coordinates, so a link turned without its points, or
    // turned twice, gives a different text from the expected one.
    drawn.append(Vec2D(0.25, 0.1));
    copied->setPoints(drawn);
    m_source->documentNode()->addLayer(0);
    // On layer 1 the centre moves from a to b, while the link was made on layer 0 running from a
    // to b. This is what forces the turn when the paste goes to layer 1.
    a->setIsCentral(1, false);
    b->setIsCentral(1, true);
    const auto describe = [](const LinkNode *link) {
        QStringList points;
        const Orvan::UIUtil::Vec2DList stored = link->storedPoints();
        for (int i = 0; i < stored.count(); ++i)
            points << QStringLiteral("(%1, %2)").arg(stored.point(i).x).arg(stored.point(i).y);
        return QStringLiteral("from '%1' to '%2' through %3")
            .arg(link->fromIdea() ? link->fromIdea()->title() : QString(),
                 link->toIdea() ? link->toIdea()->title() : QString(), points.join(QLatin1Char(' ')));
    };
    // Turning the link negates the first coordinate and takes the second from the other end:
    // (0.25, 0.1) becomes (-0.25, 1 - 0.1) = (-0.25, 0.9).
    const QString pasted = QStringLiteral("from 'b' to 'a' through (-0.25, 0.9)");
    QCOMPARE(pasteOntoTheSecondLayerUndoAndRedo(describe), QStringList({pasted, QStringLiteral("none"), pasted}));
}

// A single idea is its own midpoint, so its source position (-73, 41) drops out and the copy sits
// on the target itself.
void tst_DocumentPaste::oneIdeaLandsExactlyOnThePoint()
{
    sourceIdea("one", Vec2D(-73, 41));
    const QVector<IdeaNode *> ideas =
        pastedIdeas(m_map->doc()->importNodes(m_source->rootNode(), 0, 300, 200, nullptr));
    QCOMPARE(ideas.size(), 1);
    QCOMPARE(pointOf(ideas.at(0)->position(0)), QPointF(300, 200));
    QCOMPARE(ideas.at(0)->title(), QString("one"));
}

void tst_DocumentPaste::pastingTwiceGivesIndependentCopies()
{
    IdeaNode *original = sourceIdea("one", Vec2D(0, 0));
    // Both pastes read the same unchanged source and use the same point, so only fresh ids can
    // keep the two copies apart.
    const QList<QUuid> first = m_map->doc()->importNodes(m_source->rootNode(), 0, 10, 10, nullptr);
    const QList<QUuid> second = m_map->doc()->importNodes(m_source->rootNode(), 0, 10, 10, nullptr);
    QCOMPARE(pastedIdeas(first).size(), 1);
    QCOMPARE(pastedIdeas(second).size(), 1);
    QVERIFY(pastedIdeas(first).at(0) != pastedIdeas(second).at(0));
    QVERIFY(!first.contains(original->id()));
    // Changing one copy must reach neither the source nor the other copy, which would happen if
    // they shared a node or its title.
    pastedIdeas(first).at(0)->setTitle("changed");
    QCOMPARE(original->title(), QString("one"));
    QCOMPARE(pastedIdeas(second).at(0)->title(), QString("one"));
}

void tst_DocumentPaste::linksToIdeasLeftBehindAreSkipped()
{
    // What was copied: idea a and its link to b, while b stayed behind.
    using Orvan::Document::Node;
    // Two separate roots stand for the copied part and the rest. Only the first is handed to
    // importNodes, so b can be reached through the link but not through the tree being pasted.
    auto copied = std::make_unique<Node>(QUuid::createUuid());
    auto behind = std::make_unique<Node>(QUuid::createUuid());
    auto *a = new IdeaNode(Orvan::Document::IdeaNodeTypes::Text, QUuid::createUuid());
    auto *b = new IdeaNode(Orvan::Document::IdeaNodeTypes::Text, QUuid::createUuid());
    auto *link = new LinkNode(QUuid::createUuid());
    copied->attachChild(a);
    behind->attachChild(b);
    copied->attachChild(link);
    // The order of the calls sets the direction: the first node linked becomes the start and the
    // second the end, as the check on toIdea confirms.
    link->linkToNode_p(0, a);
    link->linkToNode_p(0, b);
    QCOMPARE(link->toIdea(), b);

    const QList<QUuid> ids = m_map->doc()->importNodes(copied.get(), 0, 0, 0, nullptr);
    // One id, for idea a: the skipped link leaves no entry, and the last check makes sure that a
    // does not hold on to a link either.
    QCOMPARE(ids.size(), 1);
    QCOMPARE(pastedIdeas(ids).size(), 1);
    QVERIFY(!pastedIdeas(ids).at(0)->firstLink(0));
}

// Shape nodes come along only for the sake of ideas. With no idea in the source, importNodes
// returns an empty list and leaves the target's resources as they were; a null source also gives
// an empty list.
void tst_DocumentPaste::onlyShapesPasteNothing()
{
    Orvan::Document::createShapeNode(m_source->resourcesNode(), QStringLiteral("circle"));
    const int before = m_map->doc()->resourcesNode()->childList().size();
    QVERIFY(m_map->doc()->importNodes(m_source->rootNode(), 0, 0, 0, nullptr).isEmpty());
    QCOMPARE(m_map->doc()->resourcesNode()->childList().size(), before);
    QVERIFY(m_map->doc()->importNodes(nullptr, 0, 0, 0, nullptr).isEmpty());
}

void tst_DocumentPaste::copiedShapeNodesAreUsed()
{
    IdeaNode *worn = sourceIdea("worn", Vec2D(0, 0));
    IdeaNode *bare = sourceIdea("bare", Vec2D(50, 0));
    Orvan::ShapeLib::Shape *library = Orvan::ShapeLib::listedShapes().value(0);
    QVERIFY(library);
    worn->setShape(library, true);
    QVERIFY(!worn->shapeNodeId().isNull());
    // An id that belongs to no node. The paste must not carry it over, so the copy of this idea
    // ends up with a different shape node id.
    bare->setShapeNodeId(QUuid::createUuid());

    const QList<QUuid> ids = m_map->doc()->importNodes(m_source->rootNode(), 0, 0, 0, nullptr);
    const QVector<IdeaNode *> ideas = pastedIdeas(ids);
    QCOMPARE(ideas.size(), 2);
    // The first entries are the copied shape nodes, and the worn shape is one of them.
    QVERIFY(ids.indexOf(ideas.at(0)->id()) > 0);
    QVERIFY(ids.mid(0, ids.indexOf(ideas.at(0)->id())).contains(ideas.at(0)->shapeNodeId()));
    QVERIFY(ideas.at(0)->shape());
    // Compared by content, because the pasted idea may hold a copy of the library shape and not
    // the same object.
    QVERIFY(ideas.at(0)->shape()->isEqual(library));
    QVERIFY(ideas.at(1)->shapeNodeId() != bare->shapeNodeId());
}

void tst_DocumentPaste::svgPictureBecomesTheShape_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("pictured");
    QTest::newRow("svg") << "drawing.svg" << true;
    QTest::newRow("upper-case SVG") << "drawing.SVG" << true;
    // Ending in ".svg" is not enough: "drawing.b.svg" is expected to come in without its drawing,
    // just like a file with another suffix, whereas the case of the suffix makes no difference.
    QTest::newRow("two dots before the suffix") << "drawing.b.svg" << false;
    QTest::newRow("another suffix") << "drawing.txt" << false;
}

void tst_DocumentPaste::svgPictureBecomesTheShape()
{
    QFETCH(QString, fileName);
    QFETCH(bool, pictured);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
               "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>");
    // Closing writes out the buffered bytes, so importSvg finds the whole picture when it opens
    // the path.
    file.close();

    DocumentObj doc(nullptr);
    ImportedIdea record;
    record.title = "  Drawing ";
    record.url = QUrl::fromLocalFile(path);
    // The import succeeds for all rows, even those whose drawing is not taken over. The idea is
    // then looked up through record.id, and the blanks around its title are gone.
    QVERIFY(doc.importSvg(0, record, 0, nullptr));
    IdeaNode *idea = IdeaNode::findIdeaById(doc.documentNode(), record.id);
    QVERIFY(idea);
    QCOMPARE(idea->title(), QString("Drawing"));
    QVERIFY(idea->isCentral(0));
    QVERIFY(idea->isLive());
    auto *picture = dynamic_cast<Orvan::ShapeLib::ShapePicture *>(idea->shape());
    QVERIFY(picture);
    // Each row gives the idea a picture shape, so its type says nothing about the suffix. The fill
    // colour written above tells whether the file's own drawing is inside.
    QCOMPARE(picture->svgText().contains("#00ff00"), pictured);
}

void tst_DocumentPaste::missingSvgFileLeavesAnIdeaWithoutPicture()
{
    DocumentObj doc(nullptr);
    ImportedIdea record;
    record.title = "gone";
    record.url = QUrl::fromLocalFile("/nonexistent/picture.svg");
    // A failed import reports false yet still leaves the idea in the document, so a caller cannot
    // take false to mean that nothing was added.
    QVERIFY(!doc.importSvg(0, record, 0, nullptr));
    IdeaNode *idea = IdeaNode::findIdeaById(doc.documentNode(), record.id);
    QVERIFY(idea);
    // The cast gives null both for another kind of shape and for no shape at all, and either is
    // accepted here.
    QVERIFY(!dynamic_cast<Orvan::ShapeLib::ShapePicture *>(idea->shape()));
}

TW_TEST_MAIN(tst_DocumentPaste)
#include "tst_documentpaste.moc"
