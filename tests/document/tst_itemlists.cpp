/*
 * Checks the ideas that list images or tables: which items get a row, in what order rows and
 * printed entries come, how figures are numbered and which signals announce a change. init() gives
 * every run a fresh map with a single root, and item() and list() fill it. A test then changes
 * sets, numbers, captions or the tree and reads the result back from the list or from the items.
 * Where a test runs for both kinds, a bool picks the image or the table half of the IdeaNode
 * interface.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using Orvan::Document::CachedListRow;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// The list of images and the list of tables: the cached rows of the listed ideas of the
// list's own set, the entries they write and the commands that make them. The two kinds
// are twins, so most cases run for both.
class tst_ItemLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsHoldTheOwnSetInIdOrder_data();
    void rowsHoldTheOwnSetInIdOrder();
    void changingTheListsSetRebuildsIt_data();
    void changingTheListsSetRebuildsIt();
    void entriesFollowTheTreeAndEscapeCaptions_data();
    void entriesFollowTheTreeAndEscapeCaptions();
    void deletedImageLeavesTheList();
    void listPassesOnItemNumbers_data();
    void listPassesOnItemNumbers();
    void commandsTitleTheLists();
    void figuresAreNumberedInTextOrder_data();
    void figuresAreNumberedInTextOrder();

private:
    // An image or table idea of the set below the parent.
    IdeaNode *item(bool images, const QString &title, int set, IdeaNode *parent);
    IdeaNode *list(bool images, int set);
    static void setItemSet(IdeaNode *idea, bool images, int set);
    static QList<CachedListRow> cache(const IdeaNode *list, bool images);
    static void addImagesColumn();

    std::unique_ptr<IdeaMapFixture> m_map;
    // Belongs to the current map, so it is stale between cleanup() and the next init().
    IdeaNode *m_root = nullptr;
};

void tst_ItemLists::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_root = m_map->idea("Root", Vec2D(0, 0));
}

void tst_ItemLists::cleanup()
{
    m_map.reset();
}

void tst_ItemLists::addImagesColumn()
{
    QTest::addColumn<bool>("images");
    QTest::newRow("list of images") << true;
    QTest::newRow("list of tables") << false;
}

// Used for items and lists alike: on an item the set says where it belongs, on a list it says
// which items to show.
void tst_ItemLists::setItemSet(IdeaNode *idea, bool images, int set)
{
    if (images)
        idea->setImageSet(set);
    else
        idea->setTableSet(set);
}

// The set is assigned before the link is made, so the idea already has its final set when it joins
// the tree. The parent need not be linked to the root yet; rowsHoldTheOwnSetInIdOrder() relies on
// that.
IdeaNode *tst_ItemLists::item(bool images, const QString &title, int set, IdeaNode *parent)
{
    IdeaNode *idea = m_map->idea(title, Vec2D(200, 100), images ? Kinds::Image : Kinds::Table);
    setItemSet(idea, images, set);
    m_map->link(parent, idea);
    return idea;
}

// The tests make the list before its items, so its rows have to follow later changes to the tree.
IdeaNode *tst_ItemLists::list(bool images, int set)
{
    IdeaNode *idea = m_map->idea("List", Vec2D(0, 300), images ? Kinds::LOI : Kinds::LOT);
    setItemSet(idea, images, set);
    m_map->link(m_root, idea);
    return idea;
}

// The bool picks the cache to read, not the kind of the list. Passing !images asks a list for the
// cache it must leave empty.
QList<CachedListRow> tst_ItemLists::cache(const IdeaNode *list, bool images)
{
    return images ? list->cachedListOfImagesTable(0) : list->cachedListOfTablesTable(0);
}

void tst_ItemLists::rowsHoldTheOwnSetInIdOrder_data()
{
    addImagesColumn();
}

void tst_ItemLists::rowsHoldTheOwnSetInIdOrder()
{
    QFETCH(bool, images);
    IdeaNode *listIdea = list(images, 0);
    IdeaNode *text = m_map->idea("Text", Vec2D(200, 0));
    m_map->link(m_root, text);
    QVector<IdeaNode *> listed;
    for (int i = 0; i < 4; ++i)
        listed.append(item(images, QStringLiteral("Listed %1").arg(i), 0, m_root));
    IdeaNode *otherSet = item(images, "Other set", 1, m_root);
    // Made after the list, linked below an idea that is linked later still.
    IdeaNode *branch = m_map->idea("Branch", Vec2D(400, 0));
    IdeaNode *deep = item(images, "Deep", 0, branch);
    m_map->link(m_root, branch);
    listed.append(deep);
    // The template holds %1 twice and both places get deep's id, so the text refers to deep twice
    // and to otherSet once. The expected row names the text twice, because repeated references are
    // kept.
    text->setText(QStringLiteral("<html><body><p><a href=\"#%1\">x</a> <a href=\"#%2\">y</a> "
                                 "<a href=\"#%1\">x</a></p></body></html>")
                      .arg(deep->id().toString(), otherSet->id().toString()));
    text->updateReferencedNodeIds();

    // Ids need not rise in the order of creation, so the expected rows are sorted by id too.
    std::sort(listed.begin(), listed.end(),
              [](const IdeaNode *a, const IdeaNode *b) { return a->id() < b->id(); });
    QList<CachedListRow> expected;
    // Five rows are expected: the four items below the root and deep. otherSet gets none although
    // the text refers to it, because it is in set 1.
    for (const IdeaNode *idea : qAsConst(listed)) {
        expected.append(CachedListRow{idea->id(), {}});
        if (idea == deep)
            expected.last().referringIdeaIds = {text->id(), text->id()};
    }
    QCOMPARE(cache(listIdea, images), expected);
    // The rows were current when just read, so an update finds nothing to change and returns
    // false.
    QVERIFY(!(images ? listIdea->updateCachedListOfImagesTables()
                     : listIdea->updateCachedListOfTablesTables()));
    // The other kind's cache stays empty.
    QVERIFY(cache(listIdea, !images).isEmpty());
}

void tst_ItemLists::changingTheListsSetRebuildsIt_data()
{
    addImagesColumn();
}

void tst_ItemLists::changingTheListsSetRebuildsIt()
{
    QFETCH(bool, images);
    IdeaNode *listIdea = list(images, 0);
    IdeaNode *first = item(images, "First", 0, m_root);
    IdeaNode *second = item(images, "Second", 1, m_root);
    QCOMPARE(cache(listIdea, images), (QList<CachedListRow>{{first->id(), {}}}));
    QVERIFY(!(images ? listIdea->isLoiBodyEmpty(0) : listIdea->isLotBodyEmpty(0)));

    QSignalSpy lists(listIdea, images ? &IdeaNode::loiIdeaListChanged : &IdeaNode::lotIdeaListChanged);
    // Set 0 holds first and set 1 holds second, so this one call swaps the whole content of the
    // list, and it must be announced exactly once.
    setItemSet(listIdea, images, 1);
    QCOMPARE(cache(listIdea, images), (QList<CachedListRow>{{second->id(), {}}}));
    QCOMPARE(lists.count(), 1);
    // An item moving to another set leaves the list.
    setItemSet(second, images, 2);
    QVERIFY(cache(listIdea, images).isEmpty());
    QVERIFY(images ? listIdea->isLoiBodyEmpty(0) : listIdea->isLotBodyEmpty(0));
    QVERIFY((images ? listIdea->loiBodyHtml(0, false) : listIdea->lotBodyHtml(0, false)).isEmpty());
}

void tst_ItemLists::entriesFollowTheTreeAndEscapeCaptions_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<bool>("hyperlinks");
    QTest::addColumn<QString>("word");
    QTest::newRow("images") << true << false << "Figure";
    QTest::newRow("images with hyperlinks") << true << true << "Figure";
    QTest::newRow("tables") << false << false << "Table";
}

void tst_ItemLists::entriesFollowTheTreeAndEscapeCaptions()
{
    QFETCH(bool, images);
    QFETCH(bool, hyperlinks);
    QFETCH(QString, word);
    IdeaNode *listIdea = list(images, 0);
    IdeaNode *first = item(images, "First", 0, m_root);
    IdeaNode *second = item(images, "Second", 0, m_root);
    item(images, "Other set", 1, m_root);
    first->setCaption(QStringLiteral("Cats & <dogs>"));
    second->setCaption(QStringLiteral("Birds"));
    // The tree numbers them in its order; numbered against it, the entries still follow the tree.
    QCOMPARE(images ? first->imageNo(0) : first->tableNo(0), 1);
    QCOMPARE(images ? second->imageNo(0) : second->tableNo(0), 2);
    // Turns the numbers round: first gets 2 and second gets 1. Entries sorted by number would put
    // second on top.
    for (const auto &numbered : {qMakePair(first, 2), qMakePair(second, 1)}) {
        if (images)
            numbered.first->setImageNo(0, numbered.second);
        else
            numbered.first->setTableNo(0, numbered.second);
    }
    // With hyperlinks the whole entry text becomes a link to the idea's id; without them the
    // paragraph holds the text alone.
    const auto entry = [&](const IdeaNode *idea, const QString &text) {
        return hyperlinks ? QStringLiteral("<p><a href=\"#%1\">%2</a></p>\n")
                                .arg(idea->id().toString(), text)
                          : QStringLiteral("<p>%1</p>\n").arg(text);
    };
    const QString html = images ? listIdea->loiBodyHtml(0, hyperlinks)
                                : listIdea->lotBodyHtml(0, hyperlinks);
    QCOMPARE(html, entry(first, word + " 2: <i>Cats &amp; &lt;dogs&gt;</i>")
                       + entry(second, word + " 1: <i>Birds</i>"));
    // The general body call has to choose the list output from the idea's type, so it must match
    // the specific call above.
    QCOMPARE(listIdea->bodyHtml(0, hyperlinks, QString()), html);
}

// The test never asks for an update: the row has to go with the deletion and come back with the
// undo by itself.
void tst_ItemLists::deletedImageLeavesTheList()
{
    IdeaNode *listIdea = list(true, 0);
    IdeaNode *kept = item(true, "Kept", 0, m_root);
    IdeaNode *gone = item(true, "Gone", 0, m_root);
    QCOMPARE(listIdea->cachedListOfImagesTable(0).size(), 2);
    IdeaNode::deleteIdea(gone);
    QCOMPARE(listIdea->cachedListOfImagesTable(0), (QList<CachedListRow>{{kept->id(), {}}}));
    m_map->doc()->undoStack()->undo();
    QCOMPARE(listIdea->cachedListOfImagesTable(0).size(), 2);
    QVERIFY(listIdea->cachedListOfImagesTable(7).isEmpty());
}

void tst_ItemLists::listPassesOnItemNumbers_data()
{
    addImagesColumn();
}

void tst_ItemLists::listPassesOnItemNumbers()
{
    QFETCH(bool, images);
    IdeaNode *listIdea = list(images, 0);
    IdeaNode *listed = item(images, "Listed", 0, m_root);
    // The list emits the item's number change again, so a listener on the list alone hears of it.
    // The arguments are the item's id, the index 0 and the new number 5.
    QSignalSpy numbers(listIdea, images ? &IdeaNode::imageNoChanged : &IdeaNode::tableNoChanged);
    QSignalSpy lists(listIdea, images ? &IdeaNode::loiIdeaListChanged : &IdeaNode::lotIdeaListChanged);
    if (images)
        listed->setImageNo(0, 5);
    else
        listed->setTableNo(0, 5);
    QCOMPARE(numbers.count(), 1);
    QCOMPARE(numbers.first().at(0).toUuid(), listed->id());
    QCOMPARE(numbers.first().at(1).toInt(), 0);
    QCOMPARE(numbers.first().at(2).toInt(), 5);
    // The rows hold no numbers: nothing to rebuild.
    QCOMPARE(lists.count(), 0);
}

void tst_ItemLists::commandsTitleTheLists()
{
    // Without a document node there is nowhere to put the idea, so both commands return null.
    QVERIFY(!IdeaNode::addLOIIdea(nullptr, 0, Vec2D(0, 0)));
    QVERIFY(!IdeaNode::addLOTIdea(nullptr, 0, Vec2D(0, 0)));
    Orvan::Document::DocumentUndoStack *stack = m_map->doc()->undoStack();
    IdeaNode *images = IdeaNode::addLOIIdea(m_map->docNode(), 0, Vec2D(500, 0));
    QCOMPARE(images->ideaType(), int(Kinds::LOI));
    QCOMPARE(images->title(), QStringLiteral("List of Images"));
    QCOMPARE(stack->undoText(), QStringLiteral("add list of images idea"));
    IdeaNode *tables = IdeaNode::addLOTIdea(m_map->docNode(), 0, Vec2D(500, 200));
    QCOMPARE(tables->ideaType(), int(Kinds::LOT));
    QCOMPARE(tables->title(), QStringLiteral("List of Tables"));
    QCOMPARE(stack->undoText(), QStringLiteral("add list of tables idea"));
}

void tst_ItemLists::figuresAreNumberedInTextOrder_data()
{
    addImagesColumn();
}

// Each tree numbers its figures of a set from 1 in text order, a captioned figure standing
// alone included, and numbers them again when one goes or changes its set.
void tst_ItemLists::figuresAreNumberedInTextOrder()
{
    QFETCH(bool, images);
    const auto number = [images](const IdeaNode *idea) { return images ? idea->imageNo(0) : idea->tableNo(0); };
    // Text order is first, section, second, otherSet, each linked below the one before. In set 0
    // that makes first 1 and second 2; otherSet counts from 1 again as the only figure in set 1.
    IdeaNode *first = item(images, "First", 0, m_root);
    IdeaNode *section = m_map->idea("Section", Vec2D(400, 100));
    m_map->link(first, section);
    IdeaNode *second = item(images, "Second", 0, section);
    if (!images)
        second->table();
    IdeaNode *otherSet = item(images, "Other set", 1, second);
    QCOMPARE(number(first), 1);
    QCOMPARE(number(second), 2);
    QCOMPARE(number(otherSet), 1);
    // A figure standing alone takes a number with its caption.
    IdeaNode *alone = m_map->idea("Alone", Vec2D(900, 900), images ? Kinds::Image : Kinds::Table);
    // alone is not linked to the root, so it forms its own tree. It has 0 while it lacks a caption
    // and then 1, although the root's tree already uses 1 and 2 in the same set.
    QCOMPARE(number(alone), 0);
    alone->setCaption(QStringLiteral("On its own"));
    QCOMPARE(number(alone), 1);

    // The caption says so.
    second->setCaption(QStringLiteral("Sunny flower"));
    const QString caption = images ? second->imageBodyHtml(0, false, QString()) : second->tableBodyHtml(0, false, QString());
    QVERIFY2(caption.contains((images ? QStringLiteral("Figure") : QStringLiteral("Table")) + QStringLiteral(" 2")),
             qPrintable(caption));

    // The first goes: the section's tree stands alone and counts from 1; undo brings both back.
    const QUuid firstId = first->id();
    IdeaNode::deleteIdea(first);
    QCOMPARE(number(second), 1);
    m_map->doc()->undoStack()->undo();
    first = IdeaNode::findIdeaById(m_map->docNode(), firstId);
    QVERIFY(first);
    QCOMPARE(number(first), 1);
    QCOMPARE(number(second), 2);
    // A figure moved to another set counts there.
    setItemSet(first, images, 1);
    // Set 0 is left with second alone, which drops to 1. In set 1 first comes before otherSet in
    // the text, so it takes 1 and pushes otherSet to 2.
    QCOMPARE(number(second), 1);
    QCOMPARE(number(first), 1);
    QCOMPARE(number(otherSet), 2);
}

TW_TEST_MAIN(tst_ItemLists)
#include "tst_itemlists.moc"
