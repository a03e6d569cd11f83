/*
 * Checks the project task data an idea carries: its defaults, the undo steps its setters record
 * and the attributes it is stored as. The undo tests take a node from idea(), which empties the
 * undo stack, so the step counts they compare start at zero. The storage tests pass attribute
 * pairs, either from projectItemAttributes() or written by hand, through readBack() and compare
 * what the second node reports. The tests share only the map fixture, which is built anew around
 * each one.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::ProjectItemResource;
using Orvan::UIUtil::Vec2D;

// Qt Test runs the private slots as tests, with init() and cleanup() around each test function and
// each data row. A slot ending in _data fills the table for the test of the same name.
class tst_IdeaProject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newIdeaIsNoProjectItem();
    void endIsStartPlusDuration();
    void valueSettersAreOneStepEachAndUndo();
    void resourcesAddChangeAndRemoveUndoably();
    void resourcePercentageIsAStepEvenWhenUnchanged();
    void replacingTheResourcesRemovesThenAssigns();
    void projectDataRoundTripsThroughTheIdeaElement();
    void ideaWithoutProjectDataWritesNothing();
    void storedTypeReadsAsItWasMeant_data();
    void storedTypeReadsAsItWasMeant();
    void damagedResourceEntriesAreSkipped();

private:
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
    IdeaNode *idea();
    // Reads the attributes into a fresh idea of the document, as loading does.
    IdeaNode *readBack(const QVector<QPair<QString, QString>> &attributes);

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_IdeaProject::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

// Frees the map right after each test, the last one included, instead of leaving it to the next
// init() or to the destructor of the test object.
void tst_IdeaProject::cleanup()
{
    m_map.reset();
}

IdeaNode *tst_IdeaProject::idea()
{
    IdeaNode *node = m_map->idea(QStringLiteral("task"), Vec2D(0, 0));
    // Creating the idea may leave steps behind; clearing them here lets callers compare
    // stack()->count() with just their own changes.
    m_map->doc()->clearUndoStack();
    return node;
}

IdeaNode *tst_IdeaProject::readBack(const QVector<QPair<QString, QString>> &attributes)
{
    QDomDocument dom;
    QDomElement element = dom.createElement(QStringLiteral("text"));
    for (const auto &attribute : attributes)
        element.setAttribute(attribute.first, attribute.second);
    // documentElement() below returns the element only once it has been appended to the document.
    dom.appendChild(element);
    IdeaNode *read = IdeaNode::createIdeaChild(m_map->docNode(), Orvan::Document::IdeaNodeTypes::Text);
    Orvan::Document::IdPairList ids;
    read->readXML(dom.documentElement(), ids, false, true, false);
    return read;
}

void tst_IdeaProject::newIdeaIsNoProjectItem()
{
    IdeaNode *node = idea();
    QCOMPARE(node->projectItemType(), 0);
    QVERIFY(node->projectItemAutoStart());
    QVERIFY(node->projectItemStart().isNull());
    QCOMPARE(node->projectItemDuration(), 0);
    // Completion starts at 100, not 0, so an idea without project data reads as complete.
    QCOMPARE(node->projectItemCompletion(), 100.0);
    QVERIFY(node->projectItemResources().isEmpty());
}

void tst_IdeaProject::endIsStartPlusDuration()
{
    IdeaNode *node = idea();
    // Without a start there is no end either, whatever the duration. With one, 5400 seconds are 90
    // minutes, so 10:00 becomes 11:30.
    QVERIFY(node->projectItemEnd().isNull());
    const QDateTime start(QDate(2024, 3, 1), QTime(10, 0));
    node->setProjectItemStart(start);
    node->setProjectItemDuration(5400);
    QCOMPARE(node->projectItemEnd(), QDateTime(QDate(2024, 3, 1), QTime(11, 30)));
}

void tst_IdeaProject::valueSettersAreOneStepEachAndUndo()
{
    IdeaNode *node = idea();
    QSignalSpy types(node, &IdeaNode::projectItemTypeChanged);
    QSignalSpy changes(node, &IdeaNode::nodeChanged);

    node->setProjectItemType(3);
    // Repeating the type records nothing and sends no signal: four setter calls give three steps
    // and one projectItemTypeChanged.
    node->setProjectItemType(3);
    node->setProjectItemAutoStart(false);
    node->setProjectItemCompletion(40.0);
    QCOMPARE(stack()->count(), 3);
    QCOMPARE(stack()->undoText(), QStringLiteral("change project item completion percentage"));
    QCOMPARE(types.count(), 1);
    // The date of change is stamped in the same step; it adds its own bit only when the
    // clock moved on since the previous setter.
    QCOMPARE(changes.last().at(0).toInt() & ~0x100, 0x5040);

    stack()->undo();
    stack()->undo();
    stack()->undo();
    QCOMPARE(node->projectItemType(), 0);
    QVERIFY(node->projectItemAutoStart());
    QCOMPARE(node->projectItemCompletion(), 100.0);
    // The second signal comes from undoing the type step; the other two undos do not send it.
    QCOMPARE(types.count(), 2);
    // With all three steps undone, the first redo replays the oldest one, the type.
    stack()->redo();
    QCOMPARE(node->projectItemType(), 3);
}

void tst_IdeaProject::resourcesAddChangeAndRemoveUndoably()
{
    IdeaNode *node = idea();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    node->setProjectItemResource(a, 50);
    node->setProjectItemResource(b, 25);
    node->setProjectItemResource(a, 75);
    QCOMPARE(stack()->undoText(), QStringLiteral("set project item resource"));
    node->removeProjectItemResource(a);
    // Removing a resource that is already gone records nothing, so the count is three assignments
    // plus one removal.
    node->removeProjectItemResource(a);
    QCOMPARE(stack()->count(), 4);
    QVERIFY(!node->hasProjectItemResource(a));

    // Undoing the removal brings back the share the resource had then.
    stack()->undo();
    QCOMPARE(node->projectItemResources().size(), 2);
    // The list is ordered by id and the ids are random, so the share is found by id rather than by
    // position.
    for (const ProjectItemResource &resource : node->projectItemResources()) {
        if (resource.id == a)
            QCOMPARE(resource.percentage, 75.0);
    }
    stack()->undo();
    stack()->undo();
    stack()->undo();
    QVERIFY(node->projectItemResources().isEmpty());
    stack()->redo();
    // Only the first assignment is redone, so a has its first share of 50 and b is absent.
    QCOMPARE(node->projectItemResources(), (QVector<ProjectItemResource>{{a, 50}}));
}

// Unlike the type setter, assigning a share the resource already has still records a step.
void tst_IdeaProject::resourcePercentageIsAStepEvenWhenUnchanged()
{
    IdeaNode *node = idea();
    const QUuid a = QUuid::createUuid();
    node->setProjectItemResource(a, 50);
    node->setProjectItemResource(a, 50);
    QCOMPARE(stack()->count(), 2);
}

void tst_IdeaProject::replacingTheResourcesRemovesThenAssigns()
{
    IdeaNode *node = idea();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    node->setProjectItemResource(a, 50);
    node->setProjectItemResources({{b, 10}, {a, 20}});
    // The list comes back sorted by id, not in the order passed in. Here a drops from 50 to 20,
    // and the swap puts the expected values in id order, since either random id may be the
    // smaller.
    QVector<ProjectItemResource> expected{{a, 20}, {b, 10}};
    if (b < a)
        std::swap(expected[0], expected[1]);
    QCOMPARE(node->projectItemResources(), expected);
}

void tst_IdeaProject::projectDataRoundTripsThroughTheIdeaElement()
{
    IdeaNode *node = idea();
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    node->setProjectItemType(3);
    node->setProjectItemAutoStart(false);
    node->setProjectItemStart(QDateTime(QDate(2024, 5, 6), QTime(8, 15, 30)));
    node->setProjectItemDuration(7200);
    node->setProjectItemCompletion(37.5);
    node->setProjectItemResource(a, 60);
    node->setProjectItemResource(b, 12.25);

    const auto attributes = node->projectItemAttributes();
    // Seven setter calls give six attributes, because both resources are stored in one.
    QCOMPARE(attributes.size(), 6);
    IdeaNode *read = readBack(attributes);
    QCOMPARE(read->projectItemType(), 3);
    QVERIFY(!read->projectItemAutoStart());
    QCOMPARE(read->projectItemStart(), node->projectItemStart());
    QCOMPARE(read->projectItemDuration(), 7200);
    QCOMPARE(read->projectItemCompletion(), 37.5);
    QCOMPARE(read->projectItemResources(), node->projectItemResources());
}

void tst_IdeaProject::ideaWithoutProjectDataWritesNothing()
{
    // An idea still at its defaults produces no attributes at all.
    QVERIFY(idea()->projectItemAttributes().isEmpty());
}

void tst_IdeaProject::storedTypeReadsAsItWasMeant_data()
{
    using Attributes = QVector<QPair<QString, QString>>;
    QTest::addColumn<Attributes>("attributes");
    QTest::addColumn<int>("type");
    const QPair<QString, QString> start{QStringLiteral("projectitemstart"), QStringLiteral("2024-05-06T08:15:30")};
    // Files left the type out for an event: with project data beside it, it still is one.
    QTest::newRow("untyped, with a start") << Attributes{start} << 2;
    QTest::newRow("untyped, nothing else") << Attributes{} << 0;
    // An explicit 0 wins over the start beside it, whereas a missing type in the same place reads
    // as 2.
    QTest::newRow("no project item, with a start")
        << Attributes{{QStringLiteral("projectitemtype"), QStringLiteral("0")}, start} << 0;
    QTest::newRow("task") << Attributes{{QStringLiteral("projectitemtype"), QStringLiteral("3")}} << 3;
}

void tst_IdeaProject::storedTypeReadsAsItWasMeant()
{
    using Attributes = QVector<QPair<QString, QString>>;
    QFETCH(Attributes, attributes);
    QFETCH(int, type);
    IdeaNode *read = readBack(attributes);
    QCOMPARE(read->projectItemType(), type);
    // Written again, it reads back the same.
    QCOMPARE(readBack(read->projectItemAttributes())->projectItemType(), type);
}

void tst_IdeaProject::damagedResourceEntriesAreSkipped()
{
    const QUuid a = QUuid::createUuid();
    // Entries are id:share pairs separated by semicolons. The first has no share, the third has no
    // id and the trailing semicolon leaves an empty one, so only a with 30 remains.
    IdeaNode *read = readBack({{QStringLiteral("projectitemresources"),
                                QStringLiteral("nonsense;%1:30;:5;").arg(a.toString())}});
    QCOMPARE(read->projectItemResources(), (QVector<ProjectItemResource>{{a, 30}}));
}

TW_TEST_MAIN(tst_IdeaProject)
#include "tst_ideaproject.moc"
