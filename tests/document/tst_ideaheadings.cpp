/*
 * Tests the heading numbers that linked ideas get from their place around a central idea, and the
 * automatic colours picked from a palette by level or by branch. A fresh fixture map is made for
 * each test function and data row. The numbering tests build a central idea with three children,
 * link further ideas below where needed, and compare the texts and ids with expected values.
 * Numbers follow from position, kind and visibility together, so moving an idea in a test can
 * change the numbers of its siblings.
 */
#include "document/ideas/IdeaNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
using Orvan::Util::HeadingId;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {
using Palette = QVector<QPair<QColor, QColor>>;

// Four pairs whose fill colours tell the entries apart.
Palette fourPairs()
{
    Palette palette;
    for (int i = 0; i < 4; ++i)
        palette.append(qMakePair(QColor(10 * (i + 1), 0, 0), QColor(0, 10 * (i + 1), 0)));
    return palette;
}
} // namespace

// Qt Test runs init() before and cleanup() after each test function, once per data row; a slot
// ending in _data is not a test but supplies the rows of its namesake.
class tst_IdeaHeadings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void childrenAreNumberedInOrder();
    void unnumberedKindsTakeNoNumberOfTheirOwn();
    void hiddenIdeasLeaveTheOutline();
    void numbersKeptForABatchAreTheNumbersWithout_data();
    void numbersKeptForABatchAreTheNumbersWithout();
    void storedNumbersAreSignalledOnce();
    void sortingByNumberKeepsNullsInPlace();
    void coloursByLevel_data();
    void coloursByLevel();
    void coloursByBranch();
    void ownColoursWithoutAnAlgorithm();

private:
    // A central idea c with children at 12, 3 and 6 o'clock, the second of the given kind.
    void buildThreeChildren(int secondKind = Kinds::Text);
    IdeaNode *child(int i) const { return m_children.at(i); }

    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_c = nullptr;
    QList<IdeaNode *> m_children;
};

void tst_IdeaHeadings::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_children.clear();
}

void tst_IdeaHeadings::cleanup()
{
    m_map.reset();
}

// Fills m_c and m_children. The second child is the one whose kind varies, because a sibling comes
// after it whose number shows whether the second was counted.
void tst_IdeaHeadings::buildThreeChildren(int secondKind)
{
    m_c = m_map->idea(QStringLiteral("c"), Vec2D(0, 0));
    // y grows downwards, so -300 is above the centre. The array order is the clockwise order from
    // the top, which is the order of the numbers.
    const Vec2D places[] = {Vec2D(0, -300), Vec2D(300, 0), Vec2D(0, 300)};
    for (int i = 0; i < 3; ++i) {
        IdeaNode *node = m_map->idea(QString::number(i + 1), places[i],
                                     i == 1 ? secondKind : int(Kinds::Text));
        QVERIFY(m_map->link(m_c, node));
        m_children.append(node);
    }
    QCOMPARE(m_c->subtreeIdeas(0, true), m_children);
}

void tst_IdeaHeadings::childrenAreNumberedInOrder()
{
    buildThreeChildren();
    IdeaNode *grandchild = m_map->idea(QStringLiteral("2.1"), Vec2D(600, 0));
    QVERIFY(m_map->link(child(1), grandchild));

    QCOMPARE(child(0)->headingText(0), QStringLiteral("1."));
    QCOMPARE(child(1)->headingText(0), QStringLiteral("2."));
    QCOMPARE(child(2)->headingText(0), QStringLiteral("3."));
    QCOMPARE(grandchild->headingText(0), QStringLiteral("2.1."));
    QCOMPARE(grandchild->headingTextLastLevel(0), QStringLiteral("1."));
    // The central idea is the title of the text, not a numbered heading.
    QVERIFY(!m_c->isNumbered(0));
    QCOMPARE(m_c->headingText(0), QString());
    // A layer the idea has no entry for has no number.
    QVERIFY(child(2)->headingId(3).isEmpty());
}

void tst_IdeaHeadings::unnumberedKindsTakeNoNumberOfTheirOwn()
{
    buildThreeChildren(Kinds::Table);
    QVERIFY(!child(1)->isNumbered(0));
    QCOMPARE(child(1)->headingText(0), QString());
    // The table has an id though it shows no text: 2, the number it would have had. It does not
    // advance the count, so the next text sibling has 2 as well.
    QCOMPARE(child(1)->headingId(0), HeadingId(QVector<int>{2}));
    QCOMPARE(child(2)->headingText(0), QStringLiteral("2."));
}

void tst_IdeaHeadings::hiddenIdeasLeaveTheOutline()
{
    buildThreeChildren();
    IdeaNode *grandchild = m_map->idea(QStringLiteral("2.1"), Vec2D(600, 0));
    m_map->link(child(1), grandchild);
    child(1)->setShowInTextView(0, false);

    HeadingId counter;
    QVector<IdeaNode *> ideas;
    QVector<LinkNode *> upLinks;
    QVector<HeadingId> ids;
    m_c->collectOutline(counter, 0, ideas, upLinks, ids);
    QCOMPARE(ideas, QVector<IdeaNode *>({m_c, child(0), child(2)}));
    // The three lists run in parallel, entry i of each for the same idea. The central idea comes
    // first with a null link and an empty id; the hidden child takes its grandchild out with it.
    QCOMPARE(upLinks, QVector<LinkNode *>({nullptr, child(0)->upLink(0), child(2)->upLink(0)}));
    QCOMPARE(ids, QVector<HeadingId>({HeadingId(), HeadingId(QVector<int>{1}),
                                      HeadingId(QVector<int>{2})}));
    QVERIFY(counter.isEmpty());
    // The heading number itself skips the hidden sibling too.
    QCOMPARE(child(2)->headingText(0), QStringLiteral("2."));
}

void tst_IdeaHeadings::numbersKeptForABatchAreTheNumbersWithout_data()
{
    QTest::addColumn<int>("secondKind");
    QTest::addColumn<bool>("secondHidden");
    QTest::newRow("text siblings") << int(Kinds::Text) << false;
    QTest::newRow("a table among them") << int(Kinds::Table) << false;
    QTest::newRow("a hidden sibling") << int(Kinds::Text) << true;
}

void tst_IdeaHeadings::numbersKeptForABatchAreTheNumbersWithout()
{
    QFETCH(int, secondKind);
    QFETCH(bool, secondHidden);
    buildThreeChildren(secondKind);
    if (secondHidden)
        child(1)->setShowInTextView(0, false);
    // Grandchildren below the last child, the middle one a table: numbers at two levels that
    // skip siblings taking none.
    QList<IdeaNode *> grandchildren;
    for (int i = 0; i < 3; ++i) {
        // The x values are -300, 0 and 300, so the ideas titled 3.1, 3.2 and 3.3 stand left to
        // right below the last child. Titles have no part in the numbers: the one titled 3.3
        // becomes the first heading.
        IdeaNode *node = m_map->idea(QStringLiteral("3.%1").arg(i + 1), Vec2D(-300 + 300 * i, 600),
                                     i == 1 ? int(Kinds::Table) : int(Kinds::Text));
        QVERIFY(m_map->link(child(2), node));
        grandchildren.append(node);
    }
    const QList<IdeaNode *> all = QList<IdeaNode *>{m_c} + m_children + grandchildren;
    QStringList texts;
    QVector<HeadingId> ids;
    for (IdeaNode *idea : all) {
        texts.append(idea->headingText(0));
        ids.append(idea->headingId(0));
    }
    // Clockwise from the top the grandchildren stand last to first; the table takes no number.
    const QString parent = secondKind == int(Kinds::Text) && !secondHidden ? QStringLiteral("3") : QStringLiteral("2");
    QCOMPARE(texts.mid(4), QStringList({parent + QStringLiteral(".2."), QString(), parent + QStringLiteral(".1.")}));

    // Asked deepest first, so that the walk upwards fills what the later questions read.
    const IdeaNode::HeadingIdBatch batch;
    for (int i = all.size() - 1; i >= 0; --i) {
        QCOMPARE(all.at(i)->headingText(0), texts.at(i));
        QCOMPARE(all.at(i)->headingId(0), ids.at(i));
    }
}

void tst_IdeaHeadings::storedNumbersAreSignalledOnce()
{
    buildThreeChildren();
    QSignalSpy spy(child(2), &IdeaNode::headingIdChanged);
    // The first update stores the number 3 and signals it. The second finds the same number, so
    // nothing is sent and the count stays at 1.
    child(2)->updateHeadingId(0);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(2).toString(), QStringLiteral("3"));
    QCOMPARE(child(2)->storedHeadingId(0), HeadingId(QVector<int>{3}));
    QVERIFY(!child(2)->isHeadingIdDirty(0));
    child(2)->updateHeadingId(0);
    QCOMPARE(spy.size(), 1);

    // Marking the ideas after the central idea makes them count again.
    m_c->invalidateFollowingHeadingIds(0, true);
    QVERIFY(child(2)->isHeadingIdDirty(0));
}

void tst_IdeaHeadings::sortingByNumberKeepsNullsInPlace()
{
    buildThreeChildren();
    IdeaNode *first = child(0);
    // Clockwise from the link down to the central idea, the left idea is met before the right one,
    // hence 1.1 and 1.2.
    IdeaNode *a1 = m_map->idea(QStringLiteral("1.1"), Vec2D(-200, -600));
    IdeaNode *a2 = m_map->idea(QStringLiteral("1.2"), Vec2D(200, -600));
    m_map->link(first, a1);
    m_map->link(first, a2);
    QCOMPARE(a2->headingText(0), QStringLiteral("1.2."));

    // 2, 1.1, 1, (null), 1.2 sorts to 1, 1.1, 2, (null), 1.2.
    const QVector<IdeaNode *> sorted =
        IdeaNode::sortedByHeadingId({child(1), a1, first, nullptr, a2}, 0);
    // Over the whole list 1.2 would come before 2. It stays behind the null, so the ideas on
    // either side of the null are not mixed.
    QCOMPARE(sorted, QVector<IdeaNode *>({first, a1, child(1), nullptr, a2}));
}

// The entry is the level minus 1, held at the last index: level 4 gives 3, and level 5 would give
// 4 but stays at 3 with four pairs.
void tst_IdeaHeadings::coloursByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("entry");
    QTest::newRow("level 2") << 2 << 1;
    QTest::newRow("level 3") << 3 << 2;
    QTest::newRow("level 4") << 4 << 3;
    QTest::newRow("level 5") << 5 << 3;
    QTest::newRow("level 9") << 9 << 3;
}

void tst_IdeaHeadings::coloursByLevel()
{
    QFETCH(int, level);
    QFETCH(int, entry);
    IdeaNode *idea = m_map->idea(QStringLiteral("idea"), Vec2D(0, 0));
    idea->handleAutoFillTextColorPaletteChanged(fourPairs());
    idea->handleAutoFillTextColorAlgorithmChanged(1);
    QCOMPARE(idea->effectiveFillColor(0), fourPairs().at(0).first);
    idea->setIsCentral(0, false);
    idea->setLevel(0, level);
    QCOMPARE(idea->effectiveFillColor(0), fourPairs().at(entry).first);
    QCOMPARE(idea->effectiveTextColor(0), fourPairs().at(entry).second);
}

void tst_IdeaHeadings::coloursByBranch()
{
    buildThreeChildren();
    m_children.append(m_map->idea(QStringLiteral("4"), Vec2D(-300, 0)));
    m_map->link(m_c, m_children.last());
    QCOMPARE(m_children.last()->headingText(0), QStringLiteral("4."));
    for (IdeaNode *idea : qAsConst(m_children)) {
        idea->handleAutoFillTextColorPaletteChanged(fourPairs());
        idea->handleAutoFillTextColorAlgorithmChanged(2);
    }
    // Top numbers 1 to 4 take the entries 1, 2, 0 and 1 (the number modulo 3).
    const int entries[] = {1, 2, 0, 1};
    // 3 modulo 3 is 0 and 4 modulo 3 is 1, so the fourth branch shares its colours with the first,
    // and the last pair of the palette is not used.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(child(i)->effectiveFillColor(0), fourPairs().at(entries[i]).first);

    // A palette of one pair has nothing to choose from; it gives that pair.
    const Palette one{qMakePair(QColor(Qt::yellow), QColor(Qt::blue))};
    child(1)->handleAutoFillTextColorPaletteChanged(one);
    QCOMPARE(child(1)->effectiveFillColor(0), QColor(Qt::yellow));
}

// An idea falls back on its own fill when either part is lacking: with a palette but algorithm -1,
// and with algorithm 1 but an empty palette.
void tst_IdeaHeadings::ownColoursWithoutAnAlgorithm()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("idea"), Vec2D(0, 0));
    idea->setFillColor(Qt::cyan);
    idea->handleAutoFillTextColorAlgorithmChanged(-1);
    idea->handleAutoFillTextColorPaletteChanged(fourPairs());
    QCOMPARE(idea->effectiveFillColor(0), QColor(Qt::cyan));
    idea->handleAutoFillTextColorAlgorithmChanged(1);
    idea->handleAutoFillTextColorPaletteChanged(Palette());
    QCOMPARE(idea->effectiveFillColor(0), QColor(Qt::cyan));
}

TW_TEST_GUILESS_MAIN(tst_IdeaHeadings)
#include "tst_ideaheadings.moc"
