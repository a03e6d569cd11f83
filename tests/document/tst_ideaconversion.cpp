/*
 * Checks what happens when an idea becomes another kind, when it takes over another idea's
 * properties, when the operations that would re-create it are listed, and when it sends its place
 * signals again. Several tests insert a second layer first, so that whatever is kept for each
 * layer has to show up for both 0 and 1. Where steps are counted, the undo stack is cleared just
 * before the action, so they belong to that action alone. What must hold during a conversion is
 * recorded by lambdas on the idea's signals, as the final state would not show it.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeContentOps.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/DocumentUndoStack.h"
#include "references/model/BibUtils.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QPointF>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::NodeOp;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Bib = Orvan::BibRefLib;

class tst_IdeaConversion : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void convertingToTheSameKindDoesNothing();
    void imageToTextClosesEditorsAndUndoesWithThePicture();
    void textToImageEmptiesTheTextAndUndoBringsItBack();
    void copyTakesEveryPropertyAsUndoableSteps();
    void copyOfAReferenceTakesOnlyTheFieldsOfItsType();
    void creationOperationsRebuildEveryLayer();
    void reEmittingPlacesReportsEveryLayer();
    // The table of contents and the lists of references, tables and images lay their
    // children out as anything but a simple list, whether the layout or the kind comes
    // second, so that opening the document changes nothing.
    void listKindsTakeNoSimpleList_data();
    void listKindsTakeNoSimpleList();

private:
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_IdeaConversion::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_IdeaConversion::cleanup()
{
    m_map.reset();
}

void tst_IdeaConversion::convertingToTheSameKindDoesNothing()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    m_map->doc()->clearUndoStack();
    idea->convertTo(Kinds::Image);
    // A step that changes nothing would still cost the user an undo, so no command may be pushed
    // at all.
    QCOMPARE(stack()->count(), 0);
}

void tst_IdeaConversion::imageToTextClosesEditorsAndUndoesWithThePicture()
{
    // With a second layer present, the conversion has to ask for editors to be closed on layer 0
    // and on layer 1.
    m_map->docNode()->insertLayer(-1, 0);
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::green);
    idea->setImage(picture);
    m_map->doc()->clearUndoStack();

    // Filled by the three connections below while convertTo() runs, so the sequence of the signals
    // can be compared and not just their number.
    QStringList order;
    QList<int> closedLayers;
    connect(idea, &IdeaNode::closeActionSignal, this,
            [&](const QUuid &, int layer, const QUuid &) {
                order.append(QStringLiteral("close"));
                closedLayers.append(layer);
            });
    connect(idea, &IdeaNode::typeConverted, this, [&] { order.append(QStringLiteral("type")); });
    connect(idea, &IdeaNode::nodeChanged, this, [&](int mask) {
        // Only a mask of exactly 0x1020 is noted. Reports with other masks would add entries and
        // upset the comparison of the order.
        if (mask == 0x1020)
            order.append(QStringLiteral("changed"));
    });

    idea->convertTo(Kinds::Text);
    QCOMPARE(idea->ideaType(), int(Kinds::Text));
    QCOMPARE(closedLayers, (QList<int>{0, 1}));
    // Both requests to close come before typeConverted announces the new kind, so an editor made
    // for the old kind is told to go first. The general change report comes last.
    QCOMPARE(order, (QStringList{QStringLiteral("close"), QStringLiteral("close"),
                                 QStringLiteral("type"), QStringLiteral("changed")}));
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(idea->ideaType(), int(Kinds::Image));
    // The single step has to restore the pixels along with the kind; undoing the kind alone would
    // give an image idea without its picture.
    QCOMPARE(idea->image(), picture);
}

void tst_IdeaConversion::textToImageEmptiesTheTextAndUndoBringsItBack()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    idea->setText(QStringLiteral("<p>body words</p>"));
    m_map->doc()->clearUndoStack();

    // A start value that is not empty, so the check below also fails if typeConverted is never
    // sent.
    QString textAtConversion = QStringLiteral("unset");
    // Reads the text while the signal is being delivered. Listeners must already find it empty
    // then, not only after convertTo() has returned.
    connect(idea, &IdeaNode::typeConverted, this,
            [&] { textAtConversion = idea->plainText(); });
    idea->convertTo(Kinds::Image);
    QVERIFY(textAtConversion.isEmpty());
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(idea->ideaType(), int(Kinds::Text));
    QCOMPARE(idea->plainText(), QStringLiteral("body words"));
    // Redo has to empty the text again as well as change the kind, just as the first conversion
    // did.
    stack()->redo();
    QCOMPARE(idea->ideaType(), int(Kinds::Image));
    QVERIFY(idea->plainText().isEmpty());
}

void tst_IdeaConversion::copyTakesEveryPropertyAsUndoableSteps()
{
    m_map->docNode()->insertLayer(-1, 0);
    IdeaNode *source = m_map->idea(QStringLiteral("source"), Vec2D(10, 20), Kinds::Table);
    // Layer 1 gets a place of its own, different from the (10, 20) the idea was created at, so a
    // copy that took only the first layer's place would be noticed.
    source->setPosition(1, Vec2D(30, 40), false, false);
    source->setStatus(3);
    source->setTaskDone(true);
    source->setCaption(QStringLiteral("numbers"));
    source->setTableSet(2);
    source->setProjectItemType(3);
    source->setProjectItemResource(QUuid::createUuid(), 40);
    IdeaNode *copy = m_map->idea(QStringLiteral("copy"), Vec2D(0, 0));
    m_map->doc()->clearUndoStack();

    copy->copyFrom(source);
    QCOMPARE(copy->ideaType(), int(Kinds::Table));
    QCOMPARE(pointOf(copy->position(1)), QPointF(30, 40));
    QCOMPARE(copy->status(), 3);
    QVERIFY(copy->taskDone());
    QCOMPARE(copy->caption(), QStringLiteral("numbers"));
    QCOMPARE(copy->tableSet(), 2);
    QCOMPARE(copy->projectItemType(), 3);
    // The resource was made with a random id, so the copy is compared with the source and not with
    // a fixed value.
    QCOMPARE(copy->projectItemResources(), source->projectItemResources());
    // Unlike a conversion, a copy is spread over several steps. The loop below undoes them all,
    // and because the stack was cleared just before copyFrom(), it stops at the state the copy had
    // before.
    QVERIFY(stack()->count() > 1);

    while (stack()->canUndo())
        stack()->undo();
    QCOMPARE(copy->ideaType(), int(Kinds::Text));
    QCOMPARE(pointOf(copy->position(1)), QPointF(0, 0));
    QVERIFY(copy->caption().isEmpty());
    QVERIFY(copy->projectItemResources().isEmpty());
}

void tst_IdeaConversion::copyOfAReferenceTakesOnlyTheFieldsOfItsType()
{
    const Bib::BibUtils::RefType book = Bib::BibUtils::refTypeFromKey(QStringLiteral("book"));
    const QList<Bib::BibUtils::FieldType> bookFields = Bib::BibUtils::refTypeFields(book, false);
    // Holds 0 until a suitable field is found, and the check after the loop fails if none was.
    // Suitable is an id from 1 to 49 that has a key, so it is a known field, but is not among the
    // fields of a book.
    Bib::BibUtils::FieldType foreign = 0;
    for (int field = 1; field < 50 && foreign == 0; ++field) {
        if (!bookFields.contains(field) && !Bib::BibUtils::fieldKey(field).isEmpty())
            foreign = field;
    }
    QVERIFY(foreign != 0);
    const Bib::BibUtils::FieldType author = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("author"));
    QVERIFY(bookFields.contains(author));

    IdeaNode *source = m_map->idea(QStringLiteral("source"), Vec2D(0, 0), Kinds::BibRef);
    source->setRefType(book);
    source->setRefFieldValue(author, QStringLiteral("Smith, John"));
    // The source is given this value although its type does not list the field. The copy has to
    // leave it behind while still taking the author.
    source->setRefFieldValue(foreign, QStringLiteral("not of a book"));
    IdeaNode *copy = m_map->idea(QStringLiteral("copy"), Vec2D(0, 0));

    copy->copyFrom(source);
    QCOMPARE(copy->refType(), book);
    QCOMPARE(copy->refFieldValue(author).toString(), QStringLiteral("Smith, John"));
    QVERIFY(copy->refFieldValue(foreign).isNull());
}

void tst_IdeaConversion::creationOperationsRebuildEveryLayer()
{
    m_map->docNode()->insertLayer(-1, 0);
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    idea->setProjectItemResource(QUuid::createUuid(), 10);
    QVector<NodeOp *> ops;
    // The operations are only appended to the list, not run or pushed on the undo stack, so the
    // test keeps the pointers and has to delete them.
    idea->appendCreationOps(ops);

    int layeredOps = 0;
    QList<int> moveLayers;
    int separateTitleOps = 0;
    int imageOps = 0;
    int resourceOps = 0;
    for (NodeOp *op : qAsConst(ops)) {
        const QString name = op->className();
        if (name == QLatin1String("IdeaNodeHasSeparateTitleOp"))
            ++separateTitleOps;
        // Counted by the beginning of the class name, so the 6 expected below covers all
        // operations whose names start this way, whatever each one sets.
        if (name.startsWith(QLatin1String("ImageNode")))
            ++imageOps;
        if (name == QLatin1String("IdeaProjectItemAddResourceOp"))
            ++resourceOps;
        // Seven operations that are needed once for each layer. With two layers that makes the 14
        // expected below; an operation missing for one layer would give 13.
        static const QStringList layered{
            QStringLiteral("IdeaNodeCentralIdeaOp"), QStringLiteral("IdeaNodeOrientationOp"),
            QStringLiteral("IdeaNodeSubtreeLayoutOp"), QStringLiteral("IdeaNodeShowTitleInTextViewOp"),
            QStringLiteral("IdeaNodeXYOp"), QStringLiteral("IdeaNodeZOp"),
            QStringLiteral("IdeaNodeRequiredWordCountOp")};
        if (layered.contains(name))
            ++layeredOps;
        // The count alone would not notice two moves made for the same layer, so the layer of each
        // move is kept too, in the order of the list.
        if (const auto *xy = dynamic_cast<const Orvan::Document::IdeaNodeXYOp *>(op))
            moveLayers.append(xy->layer());
    }
    // Done before the comparisons, because a failing QCOMPARE returns from the function at once
    // and the operations would then be leaked.
    qDeleteAll(ops);
    QCOMPARE(separateTitleOps, 2);
    QCOMPARE(imageOps, 6);
    QCOMPARE(resourceOps, 1);
    QCOMPARE(layeredOps, 14);
    QCOMPARE(moveLayers, (QList<int>{0, 1}));
}

void tst_IdeaConversion::reEmittingPlacesReportsEveryLayer()
{
    m_map->docNode()->insertLayer(-1, 0);
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QSignalSpy vxy(idea, &IdeaNode::vxyChanged);
    QSignalSpy moved(idea, &IdeaNode::movedTo);
    QSignalSpy rects(idea, &IdeaNode::rectChanged);
    QSignalSpy zs(idea, &IdeaNode::zChanged);
    QSignalSpy texts(idea, &IdeaNode::textChanged);

    const int mask = idea->emitChanges(0x80);
    // The returned mask has to keep the requested 0x80 and add 0x5000. Other bits are masked off,
    // so they may be set without failing the test.
    QCOMPARE(mask & 0x5080, 0x5080);
    QCOMPARE(vxy.count(), 1);
    // Two layers give two signals of each of these kinds, while vxyChanged above is sent once for
    // the whole idea. The text was not asked for in the mask, so textChanged must stay silent.
    QCOMPARE(moved.count(), 2);
    QCOMPARE(rects.count(), 2);
    QCOMPARE(zs.count(), 2);
    QCOMPARE(texts.count(), 0);
}

void tst_IdeaConversion::listKindsTakeNoSimpleList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    // Decides which comes second, the conversion or the layout. Both orders are tried because the
    // rule has to hold in convertTo() as well as in setSubtreeLayout().
    QTest::addColumn<bool>("convertedLast");
    QTest::addColumn<int>("expected");
    QTest::newRow("list layout on a table of contents") << int(Kinds::TOC) << 5 << false << 0;
    // Layouts 5 and 7 are not kept by these list kinds and become 0, while 1 on a reference list
    // and 6 on a text idea stay as they were set.
    QTest::newRow("list of images made from a list") << int(Kinds::LOI) << 7 << true << 0;
    QTest::newRow("reference list keeps a tree layout") << int(Kinds::Bib) << 1 << true << 1;
    QTest::newRow("text idea keeps its list") << int(Kinds::Text) << 6 << false << 6;
}

void tst_IdeaConversion::listKindsTakeNoSimpleList()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(bool, convertedLast);
    IdeaNode *idea = m_map->idea(QStringLiteral("list"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(100, 0));
    QVERIFY(m_map->link(idea, child));
    if (convertedLast) {
        idea->setSubtreeLayout(0, layout, true);
        // The layout is already set here, so the one step counted at the end is the conversion
        // together with any change of layout it brings.
        m_map->doc()->clearUndoStack();
        idea->convertTo(kind);
    } else {
        idea->convertTo(kind);
        m_map->doc()->clearUndoStack();
        idea->setSubtreeLayout(0, layout, true);
    }
    // QTEST compares with the named column of the current row, which is why "expected" is not
    // fetched above.
    QTEST(idea->subtreeLayout(0), "expected");
    // The child has to end with the layout its parent really took, not with the one that was asked
    // for.
    QTEST(child->subtreeLayout(0), "expected");
    // Goes over the document's structure once more. The layout must come out the same, and the
    // step count below shows that the pass pushed nothing either.
    m_map->doc()->refreshStructure(true);
    QTEST(idea->subtreeLayout(0), "expected");

    if (convertedLast) {
        // One step undoes the conversion with the layout it took.
        QCOMPARE(stack()->count(), 1);
        stack()->undo();
        // In the row that converts a list with layout 7, undo has to lead from 0 back to 7. In the
        // reference list row the layout was 1 all along, and only the kind changes back.
        QCOMPARE(idea->subtreeLayout(0), layout);
        QCOMPARE(idea->ideaType(), int(Kinds::Text));
    }
}

TW_TEST_MAIN(tst_IdeaConversion)
#include "tst_ideaconversion.moc"
