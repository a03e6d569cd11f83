/*
 * Tests how shape nodes build, replace, store and restore their shapes, and how ideas come to wear
 * them. Shape nodes are made among the document's resources, by type name or from a short piece of
 * XML; ideas are then given a shape by object, by library id or by name, and comparing shape node
 * ids tells whether two ideas share a node. Many tests clear the undo stack after their setup, so
 * that the steps they count or take back are their own. A replaced or deleted object may linger
 * until deferred deletions are flushed, so tests flush before they look for it.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdPairList;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::Document::ShapeNode;
namespace ShapeLib = Orvan::ShapeLib;

class tst_ShapeNode : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init() before and cleanup() after each test function, and again around each row
    // of a function with a _data partner, so no test sees another's document.
    void init();
    void cleanup();

    void sameNameRecordsNothing();
    void undoRebuildsEarlierShape();
    void elementWithoutShapes();
    void lastShapeElementWins();
    void everyClassSurvivesReadingAndUndo_data();
    void everyClassSurvivesReadingAndUndo();
    void deletionIsOneStep();
    void findsShapesInResources();
    void resourcesOfTreeOutsideDocument();
    void ideaSharesEqualShapes();
    void wearersFollowANewShapeObject();
    void ideaGeometryFollowsTitle();
    void ideaKeepsOrTakesTitleLocation_data();
    void ideaKeepsOrTakesTitleLocation();
    void ideaShapeFromLibrary();
    void ideaFindsShapeAgain();
    void lockedIdeaKeepsShape();
    void imageChangeIsAnnounced();

private:
    Node *resources() const { return m_doc->resourcesNode(); }
    ShapeNode *readShapeNode(const QString &xml);
    IdeaNode *newIdea();

    // Declared in the order init() makes them. Members are destroyed in reverse, so the document
    // would still go before the services and settings if cleanup() had not run.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_ShapeNode::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // The tests ask ShapesFactory::instance() for library shapes, so the factory has to be in
    // place before the first of them runs.
    ShapeLib::ShapesFactory::createInstance(QString());
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    // Whatever making the default structure put on the undo stack is dropped here, so that tests
    // start with no steps.
    m_doc->clearUndoStack();
}

void tst_ShapeNode::cleanup()
{
    // The reverse of init(). The document goes first, and the deletions it put off are carried out
    // while the services are still there; the services and the settings follow.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Makes a node without a shape name among the resources and lets it read the root element of the
// XML. The text is parsed first, so XML that doesn't parse gives null and leaves no node behind.
ShapeNode *tst_ShapeNode::readShapeNode(const QString &xml)
{
    QDomDocument dom;
    if (!dom.setContent(xml))
        return nullptr;
    ShapeNode *node = Orvan::Document::createShapeNode(resources(), QString());
    if (!node)
        return nullptr;
    IdPairList ids;
    node->readXML(dom.documentElement(), ids, false, false, false);
    return node;
}

IdeaNode *tst_ShapeNode::newIdea()
{
    // Ideas made here have the same kind, layer and position, so two of them differ only in what a
    // test then sets on them.
    return IdeaNode::addIdea(1, m_doc->documentNode(), 0, Orvan::UIUtil::Vec2D(0, 0));
}

void tst_ShapeNode::sameNameRecordsNothing()
{
    ShapeNode *node = Orvan::Document::createShapeNode(resources(), QStringLiteral("circle"));
    QVERIFY(node);
    QCOMPARE(node->shapeTypeName(), QStringLiteral("circle"));
    // The node holds an object of its own, not the one the factory hands out to its callers.
    QVERIFY(node->shape() != ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("circle")));
    // The stack still holds the steps of making the node, so the count is compared with this value
    // rather than with zero.
    const int steps = m_doc->undoStack()->count();
    // Both ways of setting a shape are given what the node already has: its own name, then its own
    // string list. Neither may leave an undo step that changes nothing.
    node->makeShapeFromTypeName(QStringLiteral("circle"));
    node->makeShapeFromStringList(node->shapeStringList());
    QCOMPARE(m_doc->undoStack()->count(), steps);
}

void tst_ShapeNode::undoRebuildsEarlierShape()
{
    ShapeNode *node = Orvan::Document::createShapeNode(resources(), QStringLiteral("circle"));
    m_doc->clearUndoStack();
    // A QPointer turns null when its object is destroyed, so it can show that the old shape is
    // really gone.
    QPointer<ShapeLib::Shape> circle = node->shape();
    node->makeShapeFromTypeName(QStringLiteral("star"));
    QCOMPARE(node->shapeTypeName(), QStringLiteral("star"));
    TestSupport::flushDeletions();
    QVERIFY(!circle);
    // The circle object no longer exists, so undo can't put it back; the node has to build a
    // circle again from what the step recorded.
    m_doc->undoStack()->undo();
    QCOMPARE(node->shapeTypeName(), QStringLiteral("circle"));
    m_doc->undoStack()->redo();
    QCOMPARE(node->shapeTypeName(), QStringLiteral("star"));
    // A name the factory has no shape for leaves the shape as it is.
    node->makeShapeFromTypeName(QStringLiteral("no such shape"));
    QCOMPARE(node->shapeTypeName(), QStringLiteral("star"));
}

void tst_ShapeNode::elementWithoutShapes()
{
    // The element holds nothing but a space. The node must still come out usable, with a null
    // shape, and its name and string list must answer empty instead of reaching through the null
    // pointer.
    ShapeNode *node = readShapeNode(QStringLiteral("<shape title=\"s\"> </shape>"));
    QVERIFY(node);
    QVERIFY(!node->shape());
    QVERIFY(node->shapeTypeName().isEmpty());
    QVERIFY(node->shapeStringList().isEmpty());
}

void tst_ShapeNode::lastShapeElementWins()
{
    // The box is read first and the circle element after it; the node ends up with the circle, so
    // a later shape element replaces an earlier one.
    ShapeNode *node = readShapeNode(QStringLiteral("<shape><ShapeBox name=\"box\"/><shapecircle/></shape>"));
    QCOMPARE(node->shape()->typeName(), QStringLiteral("ShapeCircle"));
    // A class the program doesn't know becomes a circle, but the name in the XML is kept: the
    // shape is a ShapeCircle called "hex".
    ShapeNode *unknown = readShapeNode(QStringLiteral("<shape><ShapeHexagon name=\"hex\"/></shape>"));
    QCOMPARE(unknown->shape()->typeName(), QStringLiteral("ShapeCircle"));
    QCOMPARE(unknown->shapeTypeName(), QStringLiteral("hex"));
}

void tst_ShapeNode::everyClassSurvivesReadingAndUndo_data()
{
    // The rows come from the factory's own list of class names, so a class added to that list is
    // tested without a change here.
    QTest::addColumn<QString>("typeName");
    for (const QString &name : ShapeLib::ShapesFactory::shapeClassNames())
        QTest::newRow(qPrintable(name)) << name;
}

void tst_ShapeNode::everyClassSurvivesReadingAndUndo()
{
    QFETCH(QString, typeName);
    // The same attributes go to whichever class the row names. The polygon is a triangle about the
    // origin, and a class that has no use for it must still read the element.
    ShapeNode *node =
        readShapeNode(QStringLiteral("<shape><%1 name=\"mine\" polygon=\"0,-0.5 0.5,0.5 -0.5,0.5 \"/></shape>")
                          .arg(typeName));
    QVERIFY(node && node->shape());
    QCOMPARE(node->shape()->typeName(), typeName);
    QCOMPARE(node->shapeTypeName(), QStringLiteral("mine"));
    // The string list starts with the class name. It serves below as the record of the whole
    // shape: the clone and the restored node must write the same list.
    const QStringList written = node->shapeStringList();
    QCOMPARE(written.first(), typeName);

    // A copy of the node, and the node brought back after its deletion is undone.
    std::unique_ptr<Node> copy(node->clone());
    QCOMPARE(ShapeNode::toShapeNode(copy.get())->shapeStringList(), written);
    // The node is gone after the flush and its pointer with it, so the id is what finds it again.
    // The stack is cleared next, so that the single undo below takes back the deletion.
    const QUuid id = node->id();
    m_doc->clearUndoStack();
    Orvan::Document::deleteShapeNode(node);
    TestSupport::flushDeletions();
    QVERIFY(!resources()->childById(id));
    m_doc->undoStack()->undo();
    ShapeNode *back = ShapeNode::toShapeNode(resources()->childById(id));
    QVERIFY(back && back->shape());
    QCOMPARE(back->shape()->typeName(), typeName);
    QCOMPARE(back->shapeStringList(), written);
}

void tst_ShapeNode::deletionIsOneStep()
{
    ShapeNode *node = Orvan::Document::createShapeNode(resources(), QStringLiteral("diamond"));
    m_doc->clearUndoStack();
    Orvan::Document::deleteShapeNode(node);
    QCOMPARE(m_doc->undoStack()->count(), 1);
    QCOMPARE(m_doc->undoStack()->undoText(), QStringLiteral("delete shape"));
    // A null node has to be accepted as nothing to delete.
    Orvan::Document::deleteShapeNode(nullptr);
}

void tst_ShapeNode::findsShapesInResources()
{
    // With no shape node of that id among the resources the answer is null.
    QVERIFY(!Orvan::Document::findResourceShape(m_doc->documentNode(), QUuid::createUuid()));
    ShapeNode *node = Orvan::Document::createShapeNode(resources(), QStringLiteral("square"));
    // The two lookups take different ids: findResourceShapeNode() the node's own,
    // findResourceShape() that of the shape the node holds.
    QCOMPARE(Orvan::Document::findResourceShapeNode(m_doc->documentNode(), node->id()), node);
    QCOMPARE(Orvan::Document::findResourceShape(m_doc->documentNode(), node->shape()->id()), node->shape());
    // The lookup of an unknown id in the next line prints this warning. QTest also fails the test
    // if an ignored message doesn't come, so the warning itself is being checked.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed to find node by id .*")));
    QVERIFY(!Orvan::Document::findShapeNodeById(m_doc->rootNode(), QUuid::createUuid()));
    // This id does belong to a node, but not to a shape node, so the answer is still null.
    QVERIFY(!Orvan::Document::findShapeNodeById(m_doc->rootNode(), m_doc->documentNode()->id()));
}

// A tree read from the clipboard has no document: its resources are an ancestor's child, and
// a lookup scope must answer as the walk does, also once the resources node is gone.
void tst_ShapeNode::resourcesOfTreeOutsideDocument()
{
    Node root;
    Node *held = root.createChild_p(Node::NodeType, QUuid::createUuid());
    // The title sets this child apart from the branch beside it, which is made the same way.
    held->setTitle_p(QStringLiteral("resources"));
    Node *branch = root.createChild_p(Node::NodeType, QUuid::createUuid());
    Node *first = branch->createChild_p(Node::NodeType, QUuid::createUuid());
    Node *second = branch->createChild_p(Node::NodeType, QUuid::createUuid());
    QCOMPARE(Orvan::Document::resourcesNodeOf(first), held);
    {
        // Two scopes are open at once, so a lookup has to work under nesting as well.
        const Orvan::Document::ResourcesLookupScope scope;
        const Orvan::Document::ResourcesLookupScope nested;
        // Asked for two siblings and their parent before the removal, so that an answer remembered
        // by the scope would show below as a pointer to the removed node.
        QCOMPARE(Orvan::Document::resourcesNodeOf(first), held);
        QCOMPARE(Orvan::Document::resourcesNodeOf(second), held);
        QCOMPARE(Orvan::Document::resourcesNodeOf(branch), held);
        root.removeChild_p(held);
        QVERIFY(!Orvan::Document::resourcesNodeOf(second));
        QVERIFY(!Orvan::Document::resourcesNodeOf(first));
    }
    QVERIFY(!Orvan::Document::resourcesNodeOf(first));
    // A document's own nodes find the document's resources.
    QCOMPARE(Orvan::Document::resourcesNodeOf(newIdea()), resources());
}

void tst_ShapeNode::ideaSharesEqualShapes()
{
    IdeaNode *first = newIdea();
    IdeaNode *second = newIdea();
    ShapeLib::Shape *star = ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("star"));
    m_doc->clearUndoStack();
    // Binding the idea and making the shape node for it count together as one step.
    first->setShape(star, false);
    QCOMPARE(m_doc->undoStack()->count(), 1);
    QCOMPARE(m_doc->undoStack()->undoText(), QStringLiteral("set shape"));
    second->setShape(star, false);
    QVERIFY(!first->shapeNodeId().isNull());
    // The second idea is given an equal shape, so it is bound to the node made for the first. What
    // both wear is that node's copy, equal to the library's star but a different object.
    QCOMPARE(second->shapeNodeId(), first->shapeNodeId());
    QVERIFY(first->shape());
    QVERIFY(first->shape() != star);
    QVERIFY(first->shape()->isEqual(star));
    QCOMPARE(resources()->childrenOfType(0x81).size(), 1);

    QCOMPARE(m_doc->undoStack()->count(), 2);
    const QUuid shared = first->shapeNodeId();
    // Takes back the second binding alone; the shape node came with the first and stays for now.
    m_doc->undoStack()->undo();
    QVERIFY(second->shapeNodeId().isNull());
    QVERIFY(!second->shape());
    // Undoing the first binding takes the shape node it made along.
    m_doc->undoStack()->undo();
    TestSupport::flushDeletions();
    QVERIFY(first->shapeNodeId().isNull());
    QVERIFY(!first->shape());
    QVERIFY(!resources()->childById(shared));
    // The first redo has to bring the shape node back and the second to bind the other idea to it,
    // after which both hold the same id again.
    m_doc->undoStack()->redo();
    m_doc->undoStack()->redo();
    QCOMPARE(second->shapeNodeId(), first->shapeNodeId());
    QVERIFY(second->shape() && second->shape()->isEqual(star));
}

// A shape node makes its shape anew on a change and on its undo, deleting the old object:
// every idea wearing the node wears the new one, never a deleted object or nothing.
void tst_ShapeNode::wearersFollowANewShapeObject()
{
    IdeaNode *first = newIdea();
    IdeaNode *second = newIdea();
    first->setShape(ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("star")), true);
    second->setShape(ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("star")), true);
    ShapeNode *node = Orvan::Document::findResourceShapeNode(first, first->shapeNodeId());
    QVERIFY(node);
    m_doc->clearUndoStack();
    // Flushes first, so that a shape which was replaced is really gone by the time the pointers
    // are compared. Both ideas must then hold the node's present object, under the expected name.
    const auto wornAfterDeletions = [&](const QString &name) {
        TestSupport::flushDeletions();
        return first->shape() == node->shape() && second->shape() == node->shape() && node->shape()
            && node->shape()->name() == name;
    };
    node->makeShapeFromTypeName(QStringLiteral("diamond"));
    QVERIFY(wornAfterDeletions(QStringLiteral("diamond")));
    m_doc->undoStack()->undo();
    QVERIFY(wornAfterDeletions(QStringLiteral("star")));
    m_doc->undoStack()->redo();
    QVERIFY(wornAfterDeletions(QStringLiteral("diamond")));
}

void tst_ShapeNode::ideaGeometryFollowsTitle()
{
    IdeaNode *idea = newIdea();
    // Without a shape the idea measures 100 by 100 and has no outline, so its radius is 0.
    QCOMPARE(idea->ideaSize(0, true), QSizeF(100, 100));
    QCOMPARE(idea->outlineRadius(true), 0.0);
    idea->setShape(ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("circle")), true);
    idea->setTitle(QStringLiteral("A title far too long for a circle of the default size to hold"));
    m_doc->clearUndoStack();
    idea->updateShapeGeometry();
    // The horizontal scale has to grow past the default width of 100, since the title doesn't fit
    // a circle of that size. The fitting is recorded as one step.
    QVERIFY(idea->wMatrix().m11() > 100);
    QCOMPARE(m_doc->undoStack()->count(), 1);
    const QSizeF size = idea->ideaSize(0, false);
    QVERIFY(size.width() > 100);
    // The radius is half the diagonal of the idea's size: 300 by 400 would give a diagonal of 500
    // and a radius of 250.
    QVERIFY(qAbs(idea->outlineRadius(false) - std::hypot(size.width(), size.height()) / 2) < 1e-9);
    // Fitted once, it stays as it is.
    idea->updateShapeGeometry();
    QCOMPARE(m_doc->undoStack()->count(), 1);
}

void tst_ShapeNode::ideaKeepsOrTakesTitleLocation_data()
{
    // By the row names 0 is on top, 1 underneath and 2 above. An idea takes the shape's preferred
    // location unless it is told to keep its own or its title is above: 1 with preferred 0 becomes
    // 0, while 2 with preferred 1 stays 2.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("result");
    QTest::newRow("takes the shape's") << 0 << 1 << false << 1;
    QTest::newRow("keeps when asked") << 0 << 1 << true << 0;
    QTest::newRow("above stays above") << 2 << 1 << false << 2;
    QTest::newRow("underneath to ontop") << 1 << 0 << false << 0;
}

void tst_ShapeNode::ideaKeepsOrTakesTitleLocation()
{
    QFETCH(int, current);
    QFETCH(int, preferred);
    QFETCH(bool, keep);
    QFETCH(int, result);
    IdeaNode *idea = newIdea();
    idea->setTitleLocation(current);
    // This shape lives on the stack and ends with the function, before the document does, so the
    // idea has to wear a copy of it.
    ShapeLib::ShapePolygon shape;
    shape.setName(QStringLiteral("wedge"));
    shape.setTitleLocation(preferred);
    idea->setShape(&shape, keep);
    QCOMPARE(idea->titleLocation(), result);
    QCOMPARE(idea->shape()->name(), QStringLiteral("wedge"));
}

void tst_ShapeNode::ideaShapeFromLibrary()
{
    IdeaNode *idea = newIdea();
    ShapeLib::Shape *diamond = ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("diamond"));
    idea->setShapeFromLibrary(diamond->id(), true);
    QCOMPARE(idea->shape()->name(), QStringLiteral("diamond"));

    // A shape only the document holds is found among its resources.
    ShapeNode *own = Orvan::Document::createShapeNode(resources(), QStringLiteral("star"));
    IdeaNode *other = newIdea();
    other->setShapeFromLibrary(own->shape()->id(), true);
    // The idea is bound to the node that already holds the shape; no second node is made for it.
    QCOMPARE(other->shapeNodeId(), own->id());

    // An id that neither the library nor the document knows must leave the present binding alone.
    const QUuid before = other->shapeNodeId();
    other->setShapeFromLibrary(QUuid::createUuid(), true);
    QCOMPARE(other->shapeNodeId(), before);
}

void tst_ShapeNode::ideaFindsShapeAgain()
{
    IdeaNode *idea = newIdea();
    // Setting the name alone binds nothing: there is no shape node until RestoreShapePtr() looks
    // for one of that name or makes it.
    idea->setShapeName(QStringLiteral("ellipse"));
    QVERIFY(idea->shapeNodeId().isNull());
    idea->RestoreShapePtr();
    QVERIFY(idea->shape());
    QCOMPARE(idea->shape()->name(), QStringLiteral("ellipse"));
    QCOMPARE(Orvan::Document::findResourceShapeNode(idea, idea->shapeNodeId())->shape(), idea->shape());

    // Another idea of the same shape shares the node, as ideas given one shape do; one of
    // another shape gets its own.
    IdeaNode *same = newIdea();
    same->setShapeName(QStringLiteral("ellipse"));
    same->RestoreShapePtr();
    QCOMPARE(same->shapeNodeId(), idea->shapeNodeId());
    QCOMPARE(same->shape(), idea->shape());
    IdeaNode *star = newIdea();
    star->setShapeName(QStringLiteral("star"));
    star->RestoreShapePtr();
    QVERIFY(star->shapeNodeId() != idea->shapeNodeId());
    QCOMPARE(star->shape()->name(), QStringLiteral("star"));
    // Three ideas, two nodes: the ellipse is shared and the star stands by itself.
    QCOMPARE(resources()->childrenOfType(0x81).size(), 2);

    // A shape node that went missing is made again from the shape's name, or the circle.
    const QUuid missing = QUuid::createUuid();
    IdeaNode *other = newIdea();
    other->setShapeName(QStringLiteral("nothing known"));
    // The id points to no node, so the idea has no shape yet still reports the id it was given.
    // RestoreShapePtr() then replaces that id, and as the name is unknown too, the new node holds
    // a circle.
    other->setShapeNodeId(missing);
    QVERIFY(!other->shape());
    QCOMPARE(other->shapeNodeId(), missing);
    other->RestoreShapePtr();
    QVERIFY(other->shape());
    QCOMPARE(other->shape()->name(), QStringLiteral("circle"));
    QVERIFY(other->shapeNodeId() != missing);

    // A deleted node is not shared: the next idea of that shape gets a node of its own.
    IdeaNode *secondStar = newIdea();
    secondStar->setShapeName(QStringLiteral("star"));
    secondStar->RestoreShapePtr();
    QCOMPARE(secondStar->shapeNodeId(), star->shapeNodeId());
    Orvan::Document::deleteShapeNode(Orvan::Document::findResourceShapeNode(star, star->shapeNodeId()));
    // The deleted star must really be gone before the next idea searches the resources for one.
    TestSupport::flushDeletions();
    IdeaNode *later = newIdea();
    later->setShapeName(QStringLiteral("star"));
    later->RestoreShapePtr();
    QVERIFY(later->shape());
    QVERIFY(later->shapeNodeId() != star->shapeNodeId());
    // The id must lead to a node among the resources, not just differ from the old one.
    QVERIFY(Orvan::Document::findResourceShapeNode(later, later->shapeNodeId()));
}

void tst_ShapeNode::lockedIdeaKeepsShape()
{
    IdeaNode *idea = newIdea();
    // The square is set before the lock, because a locked idea refuses both a new shape and the
    // removal of the one it has.
    idea->setShape(ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("square")), true);
    const QUuid before = idea->shapeNodeId();
    idea->setIsLocked(true);
    idea->setShape(ShapeLib::ShapesFactory::instance()->shape(QStringLiteral("star")), true);
    idea->setShape(nullptr, true);
    QCOMPARE(idea->shapeNodeId(), before);
}

void tst_ShapeNode::imageChangeIsAnnounced()
{
    ShapeNode *node = Orvan::Document::createShapeNode(resources(), QString());
    QVERIFY(node);
    node->makeShapeFromStringList({QStringLiteral("ShapeImage")});
    node->setState(Node::StateLive);
    auto *image = dynamic_cast<ShapeLib::ShapeImage *>(node->shape());
    QVERIFY(image);
    // The spy is attached after the shape and the state are set, so it counts what the image
    // change alone sends.
    QSignalSpy changes(node, &Node::nodeChanged);
    QImage picture(QSize(8, 4), QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The image is set on the shape and not through the node, so the node has to hear of it from
    // its shape and announce it once.
    image->setImage(picture);
    QCOMPARE(changes.count(), 1);
}

TW_TEST_MAIN(tst_ShapeNode)
#include "tst_shapenode.moc"
