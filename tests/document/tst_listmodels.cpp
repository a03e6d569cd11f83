/*
 * Checks that the item models keep their rows, numbers and sort order in step with a map while it
 * is edited. Each test builds a small map through child(), makes a model for a contents,
 * reference, image or table list, then changes ideas and reads the rows back as display text or
 * idea ids. Some changes reach the model through the ideas themselves; for others a model slot is
 * called by hand with one exact change. init() and cleanup() renew the map around each test and
 * put back the static word count switch, which would otherwise carry over.
 */
#include "document/ideas/IdeaBibRefsModel.h"
#include "document/ideas/IdeaCaptionListModel.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaTOCModel.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "references/model/BibFieldIds.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractItemModelTester>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using Orvan::Document::IdeaBibRefsModel;
using Orvan::Document::IdeaCaptionListModel;
using Orvan::Document::IdeaLOIModel;
using Orvan::Document::IdeaLOTModel;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaTOCModel;
using Orvan::Document::TOCStyle;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Fields = Orvan::BibRefLib::BibFieldIds;

// The table models over the table of contents, the reference list and the lists of images
// and tables, each watched by the item model tester while the test changes the map.
class tst_ListModels : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() before and cleanup() after each test function, and again for each data
    // row, so no row sees the map of another.
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row it adds.
    void contentsRowsShowCountsWithinTheLevelLimit_data();
    void contentsRowsShowCountsWithinTheLevelLimit();
    void contentsWithoutATotalLeavePercentagesEmpty();
    void contentsSortsStablyAndBackToOutlineOrder();
    void contentsFollowTitlesAndTheList();
    void contentsRenumberWhenTheOutlineChanges();
    void contentsRenumberOnlyTheRowsThatChange_data();
    void contentsRenumberOnlyTheRowsThatChange();
    void contentsWithoutWordCountsHaveThreeColumns();

    void referencesShowUnusedAndSortByIndexSize();
    void referenceFieldsBecomeColumns();
    void referenceTitlesSortWithoutCase();

    void itemListsStartInIdOrderAndFollowNumbers_data();
    void itemListsStartInIdOrderAndFollowNumbers();
    void itemListsRebuildOnTheListsSet_data();
    void itemListsRebuildOnTheListsSet();

private:
    IdeaNode *child(const QString &title, IdeaNode *parent, int kind = Kinds::Text);
    // Goes through m_map, so it can be called only between init() and cleanup().
    TOCStyle *tocStyle() const { return m_map->doc()->documentSettings()->tocStyle(); }
    // Root with the contents as its first child, then the chain A > A1 > A1a, and B.
    void buildContents();
    // Reads the display text from top to bottom, so comparing the result checks both the cell
    // texts and the row order.
    static QStringList column(const QAbstractItemModel &model, int column);
    static QList<QUuid> ids(const QVector<QUuid> &list) { return list.toList(); }
    // A template because the model classes are used here through their own rowCount() and
    // ideaIdAt(), which need no common base.
    template <typename Model>
    static QList<QUuid> rowIds(const Model &model);
    // A reference idea linked to the list, and a text citing references through anchors.
    IdeaNode *reference(const QString &title, IdeaNode *list);
    // Replaces the whole text of the idea, so a second call drops the citations made by the first.
    static void cite(IdeaNode *idea, const QList<IdeaNode *> &references);
    // Hands back the base type so that one test body can serve both the image and the table list.
    static std::unique_ptr<IdeaCaptionListModel> itemListModel(bool images, IdeaNode *list);

    // The idea pointers below point into this map and must not be used once it is reset.
    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_root = nullptr;
    // This and the four pointers after it are set by buildContents() alone; a test that does not
    // call it must not read them.
    IdeaNode *m_toc = nullptr;
    IdeaNode *m_a = nullptr;
    IdeaNode *m_a1 = nullptr;
    IdeaNode *m_a1a = nullptr;
    IdeaNode *m_b = nullptr;
    // The height given to the last child; it grows with each call of child(), so no two children
    // share a place.
    double m_nextY = 0;
};

void tst_ListModels::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_root = m_map->idea(QStringLiteral("Root"), Vec2D(0, 0));
    m_nextY = 0;
    // The switch is static and not part of the map, so a new map does not reset it.
    // contentsWithoutWordCountsHaveThreeColumns() turns it off.
    TOCStyle::setShowWordCount(true);
}

void tst_ListModels::cleanup()
{
    m_map.reset();
    // Put back here as well, so that the switch is on again even after the last test has run.
    TOCStyle::setShowWordCount(true);
}

IdeaNode *tst_ListModels::child(const QString &title, IdeaNode *parent, int kind)
{
    // The step comes before the idea is made: the first child stands at y 150, the second at 300,
    // and the root keeps 0 for itself.
    m_nextY += 150;
    IdeaNode *idea = m_map->idea(title, Vec2D(400, m_nextY), kind);
    // The idea exists unlinked for a moment and joins the parent's subtree only here, so a model
    // already listening would see two changes.
    m_map->link(parent, idea);
    return idea;
}

void tst_ListModels::buildContents()
{
    // The order of these calls gives the outline the tests count on: Root, Contents, alpha
    // section, Deeper three words, Deepest, Beta.
    m_toc = child(QStringLiteral("Contents"), m_root, Kinds::TOC);
    m_a = child(QStringLiteral("alpha section"), m_root);
    m_a1 = child(QStringLiteral("Deeper three words"), m_a);
    m_a1a = child(QStringLiteral("Deepest"), m_a1);
    m_b = child(QStringLiteral("Beta"), m_root);
    // Six entries, because the list holds the central idea and the contents idea itself beside the
    // four sections.
    QCOMPARE(m_toc->tocIdeaIds(0).size(), 6);
    // Linking does not count the joined subtrees again; a recount does.
    m_root->recalculateTreeWordCount(0);
    // Root holds all the words of A and more, so a count left over from before the links were made
    // would show up here.
    QVERIFY(m_root->subtreeWordCount(0) > m_a->subtreeWordCount(0));
}

QStringList tst_ListModels::column(const QAbstractItemModel &model, int column)
{
    // Cells without a value become empty strings, so a caller that must tell an empty cell from an
    // empty text has to ask the model itself.
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.data(model.index(row, column), Qt::DisplayRole).toString());
    return texts;
}

template <typename Model>
QList<QUuid> tst_ListModels::rowIds(const Model &model)
{
    QList<QUuid> result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.ideaIdAt(row));
    return result;
}

IdeaNode *tst_ListModels::reference(const QString &title, IdeaNode *list)
{
    return child(title, list, Kinds::BibRef);
}

void tst_ListModels::cite(IdeaNode *idea, const QList<IdeaNode *> &references)
{
    // The link target is a hash sign and the id of the cited idea. Passing both arguments in one
    // arg() call keeps a percent sign in a title from being taken for a placeholder.
    QString html;
    for (const IdeaNode *cited : references)
        html += QStringLiteral("<a href=\"#%1\">%2</a> ").arg(cited->id().toString(), cited->title());
    idea->setText(QStringLiteral("<html><body><p>%1</p></body></html>").arg(html));
    // The cited ids are collected from the text by this call, so it has to follow setText().
    idea->updateReferencedNodeIds();
}

std::unique_ptr<IdeaCaptionListModel> tst_ListModels::itemListModel(bool images, IdeaNode *list)
{
    // The choice must match the kind of the list idea the caller made: LOI for images, LOT for
    // tables.
    if (images)
        return std::make_unique<IdeaLOIModel>(list, 0, nullptr);
    return std::make_unique<IdeaLOTModel>(list, 0, nullptr);
}

void tst_ListModels::contentsRowsShowCountsWithinTheLevelLimit_data()
{
    // The limit counts levels below the central idea, which is itself level 1: limit N shows the
    // counts of levels 1 to N + 1. With limit 2, "Deeper three words" on level 3 shows its counts
    // and "Deepest" on level 4 does not.
    QTest::addColumn<int>("maxLevel");
    QTest::newRow("default limit 1: levels 1 and 2") << 1;
    QTest::newRow("limit 2: down to level 3") << 2;
    QTest::newRow("limit 0: central idea only") << 0;
}

void tst_ListModels::contentsRowsShowCountsWithinTheLevelLimit()
{
    QFETCH(int, maxLevel);
    buildContents();
    // The model is made under limit 1 and the limit of the data row is set afterwards, so rows 2
    // and 0 also check that a living model follows the style.
    tocStyle()->setShowWordCountMaxLevel(1);
    IdeaTOCModel model(m_toc, 0, nullptr);
    // In this mode the tester turns a broken model rule, such as rows removed without notice, into
    // a failure of the running test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    tocStyle()->setShowWordCountMaxLevel(maxLevel);

    QCOMPARE(model.columnCount(), 6);
    // Before any sort the rows stand in the order in which the contents idea lists its entries.
    QCOMPARE(rowIds(model), ids(m_toc->tocIdeaIds(0)));
    const int total = m_root->subtreeWordCount(0);
    QVERIFY(total > 0);
    // The total is the count of the whole tree under the central idea, and the percentages below
    // are shares of it.
    QCOMPARE(model.totalWordCount(), total);
    for (int row = 0; row < model.rowCount(); ++row) {
        const IdeaNode *idea = IdeaNode::findIdeaById(m_map->docNode(), model.ideaIdAt(row));
        QVERIFY(idea);
        // The sequence number is the place in the outline counted from 1; it equals row + 1 here
        // only because nothing has been sorted.
        QCOMPARE(model.data(model.index(row, 0), Qt::DisplayRole).toString(), QString::number(row + 1));
        // The expected heading is built with the style of the contents idea, so the test holds
        // whatever number format that style uses.
        QCOMPARE(model.data(model.index(row, 1), Qt::DisplayRole).toString(),
                 m_toc->headingIdStyle().format(idea->headingId(0), false, true));
        QCOMPARE(model.data(model.index(row, 2), Qt::EditRole).toString(), idea->title());
        // The same rule as in the data table: with limit 0 only level 1 passes, with limit 1
        // levels 1 and 2.
        const bool shown = idea->level(0) <= maxLevel + 1;
        const QVariant section = model.data(model.index(row, 3), Qt::DisplayRole);
        const QVariant percent = model.data(model.index(row, 4), Qt::DisplayRole);
        // A count beyond the limit is an invalid value and not a zero, so the view has nothing to
        // draw.
        QCOMPARE(section.isValid(), shown);
        QCOMPARE(percent.isValid(), shown);
        if (shown) {
            QCOMPARE(section.toString(), QString::number(idea->subtreeWordCount(0)));
            // The share is given with one decimal: 3 words out of 8 would read 37.5.
            QCOMPARE(percent.toString(),
                     QString::number(idea->subtreeWordCount(0) * 100.0 / total, 'f', 1));
        }
        // The idea's own count shows at every level, and only for display.
        QCOMPARE(model.data(model.index(row, 5), Qt::DisplayRole).toString(),
                 QString::number(idea->wordCount()));
        QVERIFY(!model.data(model.index(row, 5), Qt::EditRole).isValid());
    }
    // Level 4 is beyond every limit tried here.
    const int deepest = rowIds(model).indexOf(m_a1a->id());
    QVERIFY(!model.data(model.index(deepest, 3), Qt::DisplayRole).isValid());
    // The central idea is measured against itself, and its level 1 is within even limit 0, so
    // 100.0 shows in each data row.
    QCOMPARE(model.data(model.index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("100.0"));
}

void tst_ListModels::contentsWithoutATotalLeavePercentagesEmpty()
{
    buildContents();
    IdeaTOCModel model(m_toc, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // Another layer's total is not the model's.
    model.onTotalWordCountChanged(m_root->id(), 1, 0);
    // The slot was given layer 1 while the model was made for layer 0, so nothing may be
    // announced.
    QCOMPARE(changes.count(), 0);
    // A total of 0 is handed over by hand, since the map built here has words and would not report
    // it.
    model.onTotalWordCountChanged(m_root->id(), 0, 0);
    QCOMPARE(changes.count(), 1);
    const int root = rowIds(model).indexOf(m_root->id());
    QVERIFY(!model.data(model.index(root, 4), Qt::DisplayRole).isValid());
    // The count comes from the idea and not from the total, so it stays visible while the share is
    // gone.
    QCOMPARE(model.data(model.index(root, 3), Qt::DisplayRole).toString(),
             QString::number(m_root->subtreeWordCount(0)));
    for (int row = 0; row < model.rowCount(); ++row)
        QVERIFY(!model.data(model.index(row, 4), Qt::DisplayRole).isValid());
    // Sorting by the share with no total divides by 1 and does not fail.
    model.sort(4, Qt::DescendingOrder);
    // With a divisor of 1 the shares order like the plain counts, and the central idea has the
    // largest count.
    QCOMPARE(model.ideaIdAt(0), m_root->id());
}

void tst_ListModels::contentsSortsStablyAndBackToOutlineOrder()
{
    buildContents();
    IdeaTOCModel model(m_toc, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<QUuid> outline = ids(m_toc->tocIdeaIds(0));

    // Sorting ignores case: by character code "alpha section" would come after "Root", as small
    // letters follow capitals there.
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(column(model, 2), QStringList({"alpha section", "Beta", "Contents", "Deeper three words",
                                            "Deepest", "Root"}));
    // Headings in descending order break up the outline first; otherwise the sort back by column 0
    // would have nothing to restore.
    model.sort(1, Qt::DescendingOrder);
    QVERIFY(rowIds(model) != outline);
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rowIds(model), outline);

    // Ideas with the same own word count stay in outline order.
    model.sort(5, Qt::AscendingOrder);
    // The cells hold text, so the comparison below turns them into numbers; as text "10" would
    // come before "9".
    QStringList byCount = column(model, 5);
    QStringList sortedCounts = byCount;
    std::stable_sort(sortedCounts.begin(), sortedCounts.end(),
                     [](const QString &x, const QString &y) { return x.toInt() < y.toInt(); });
    QCOMPARE(byCount, sortedCounts);
    // Rows with equal counts stand next to each other after the sort, so comparing neighbours is
    // enough to prove that ties keep outline order.
    for (int row = 1; row < model.rowCount(); ++row) {
        if (byCount.at(row) == byCount.at(row - 1))
            QVERIFY(outline.indexOf(model.ideaIdAt(row - 1)) < outline.indexOf(model.ideaIdAt(row)));
    }

    // A row below zero or past the end gives a null id instead of failing, so a caller can pass
    // the row of an invalid index.
    QCOMPARE(model.ideaIdAt(-1), QUuid());
    QCOMPARE(model.ideaIdAt(model.rowCount()), QUuid());
}

void tst_ListModels::contentsFollowTitlesAndTheList()
{
    buildContents();
    IdeaTOCModel model(m_toc, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.sort(2, Qt::AscendingOrder);
    // No further sort() is called: the model has to put the row in its new place by itself, and
    // "Aardvark" goes before "alpha section".
    m_b->setTitle(QStringLiteral("Aardvark"));
    QCOMPARE(model.ideaIdAt(0), m_b->id());
    QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("Aardvark"));

    IdeaNode::deleteIdea(m_a1a);
    // The sort by title is still on, so the row to remove is not at its outline place: six rows
    // become five.
    QCOMPARE(model.rowCount(), 5);
    QVERIFY(!rowIds(model).contains(m_a1a->id()));

    // The contents idea is an entry of its own list; leaving out its type takes that row away, and
    // five rows become four.
    tocStyle()->setIncludeIdeaTypeInTOC(Kinds::TOC, false);
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!rowIds(model).contains(m_toc->id()));
}

void tst_ListModels::contentsRenumberWhenTheOutlineChanges()
{
    buildContents();
    IdeaTOCModel model(m_toc, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorted by title, row and sequence number no longer agree, so a model that numbered by row
    // would fail below.
    model.sort(2, Qt::AscendingOrder);
    const QStringList byTitle = column(model, 2);

    // B moves before A among the root's children.
    m_root->swapNeighbours(0, m_a->upLink(0)->id(), m_b->upLink(0)->id());
    const QList<QUuid> outline = ids(m_toc->tocIdeaIds(0));
    // Places count from 0: Root, Contents, then Beta, with alpha section and its two descendants
    // behind it.
    QCOMPARE(outline.indexOf(m_b->id()), 2);
    // One notice about B alone has to be enough for the model to renew the numbers of the sections
    // pushed back as well.
    model.onIdeaNodeHeadingIdChanged(m_b->id(), 0, QString());
    // The rows keep the title order; their sequence numbers follow the new outline.
    QCOMPARE(column(model, 2), byTitle);
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.data(model.index(row, 0), Qt::DisplayRole).toInt(),
                 outline.indexOf(model.ideaIdAt(row)) + 1);
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rowIds(model), outline);
    // Levels travel with their rows: the counts hide by each row's own level.
    for (int row = 0; row < model.rowCount(); ++row) {
        const IdeaNode *idea = IdeaNode::findIdeaById(m_map->docNode(), model.ideaIdAt(row));
        // The limit is at its default 1, so levels 1 and 2 show their counts.
        QCOMPARE(model.data(model.index(row, 3), Qt::DisplayRole).isValid(), idea->level(0) <= 2);
    }
}

void tst_ListModels::contentsRenumberOnlyTheRowsThatChange_data()
{
    // The order is passed as a number: 0 is Qt::AscendingOrder and 1 is Qt::DescendingOrder. Each
    // kind of change is tried with rows in outline order, in reverse heading order and in an order
    // that numbers do not affect.
    QTest::addColumn<bool>("swap");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::newRow("a level past the numbered ones, outline order") << false << 0 << 0;
    QTest::newRow("a level past the numbered ones, headings descending") << false << 1 << 1;
    QTest::newRow("a level past the numbered ones, titles") << false << 2 << 0;
    QTest::newRow("two sections swapped, outline order") << true << 0 << 0;
    QTest::newRow("two sections swapped, headings descending") << true << 1 << 1;
    QTest::newRow("two sections swapped, titles") << true << 2 << 0;
}

void tst_ListModels::contentsRenumberOnlyTheRowsThatChange()
{
    QFETCH(bool, swap);
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    buildContents();
    // Sections after the changed ones are added here, so that there are rows both before and
    // behind the change.
    IdeaNode *a2 = child(QStringLiteral("second of alpha"), m_a);
    child(QStringLiteral("third of alpha"), m_a);
    IdeaNode *c = child(QStringLiteral("Gamma"), m_root);
    child(QStringLiteral("Gamma one"), c);
    // Headings are numbered down to level 3, so the children of A have numbers and an idea put on
    // level 4 loses its own.
    m_map->doc()->documentSettings()->textViewStyle()->setLabelNumbersMaxLevel(3);
    IdeaTOCModel model(m_toc, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.sort(sortColumn, Qt::SortOrder(order));
    // Each row's numbers by idea: what a change must leave alone or renew.
    const auto numbersById = [](const IdeaTOCModel &m) {
        // Sequence number and heading are joined into one text, so a change in either makes the
        // row count as changed.
        QHash<QUuid, QString> numbers;
        for (int row = 0; row < m.rowCount(); ++row)
            numbers.insert(m.ideaIdAt(row), m.data(m.index(row, 0), Qt::DisplayRole).toString() + QLatin1Char(' ')
                                                + m.data(m.index(row, 1), Qt::DisplayRole).toString());
        return numbers;
    };
    // Numbers and rows are taken after the sort and before the change; the spies also start here,
    // so the sort is not counted.
    const QHash<QUuid, QString> before = numbersById(model);
    const QList<QUuid> rowsBefore = rowIds(model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    QUuid changedId;
    // The swap is handed to the model by calling its slot, while the level change has to reach it
    // through the idea's own signals.
    if (swap) {
        // B moves before A among the root's children: everything from A on is renumbered.
        m_root->swapNeighbours(0, m_a->upLink(0)->id(), m_b->upLink(0)->id());
        model.onIdeaNodePriorityChanged(m_b->id(), 0, m_b->priority(0));
        changedId = m_b->id();
    } else {
        // The second of A's children is no longer numbered: the third takes its number.
        a2->setLevel(0, 4);
        changedId = a2->id();
    }

    // The numbers are those of a model made afresh, in the same order, without a reset.
    IdeaTOCModel fresh(m_toc, 0, nullptr);
    fresh.sort(sortColumn, Qt::SortOrder(order));
    // Ids, sequence numbers, headings and titles are compared apart, so a failure tells which of
    // them went wrong.
    QCOMPARE(rowIds(model), rowIds(fresh));
    QCOMPARE(column(model, 0), column(fresh, 0));
    QCOMPARE(column(model, 1), column(fresh, 1));
    QCOMPARE(column(model, 2), column(fresh, 2));
    // A reset would also give right rows, but views drop their selection and current row on it.
    QCOMPARE(resets.count(), 0);
    const QHash<QUuid, QString> after = numbersById(model);
    // Guards the loop at the end: if no number had changed, a model that announced nothing would
    // pass.
    QVERIFY(after != before);
    // Titles are the sort key here, so renewed numbers must not move a row.
    if (sortColumn == 2)
        QCOMPARE(rowIds(model), rowsBefore);

    // Only rows whose numbers changed were announced (and the changed idea's own row).
    QSet<QUuid> announced;
    // One signal may cover a block of rows. Its row numbers are looked up in the order from before
    // the change, so the ids are right only if the model announces the numbers before it moves
    // rows.
    for (const QList<QVariant> &change : qAsConst(changes)) {
        const QModelIndex from = change.at(0).value<QModelIndex>();
        const QModelIndex to = change.at(1).value<QModelIndex>();
        for (int row = from.row(); row <= to.row(); ++row)
            announced.insert(rowsBefore.at(row));
    }
    // Checks both ways: a changed row must be announced and an unchanged one must not. Root and
    // Contents stand before both swapped sections, so their rows have to stay silent.
    for (const QUuid &id : rowsBefore) {
        if (id != changedId)
            QCOMPARE(announced.contains(id), after.value(id) != before.value(id));
    }
}

void tst_ListModels::contentsWithoutWordCountsHaveThreeColumns()
{
    buildContents();
    // Turned off before the model is made, which leaves the sequence number, the heading and the
    // title as columns 0 to 2.
    TOCStyle::setShowWordCount(false);
    IdeaTOCModel model(m_toc, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.columnCount(), 3);
    // The first section past the end has no header, just as a vertical header has none.
    QVERIFY(!model.headerData(3, Qt::Horizontal, Qt::DisplayRole).isValid());
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Title"));
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // The longer title also changes word counts; the tester would report a change announced for a
    // column that is not there.
    m_a->setTitle(QStringLiteral("alpha section and more words"));
    QCOMPARE(model.rowCount(QModelIndex()), 6);

    // A model without a contents idea is allowed and simply has no rows.
    IdeaTOCModel empty(nullptr, 0, nullptr);
    QCOMPARE(empty.rowCount(), 0);
    QCOMPARE(empty.ideaIdAt(0), QUuid());
}

void tst_ListModels::referencesShowUnusedAndSortByIndexSize()
{
    IdeaNode *list = child(QStringLiteral("References"), m_root, Kinds::Bib);
    IdeaNode *text = child(QStringLiteral("Text"), m_root);
    // Made first on purpose: the citing order decides the rows, so this one still has to come
    // last.
    IdeaNode *uncited = reference(QStringLiteral("Uncited"), list);
    IdeaNode *twice = reference(QStringLiteral("Twice"), list);
    IdeaNode *once = reference(QStringLiteral("Once"), list);
    // "Twice" is met first and gets index 1, "Once" gets 2; the second link to "Twice" adds a
    // citation and no new index.
    cite(text, {twice, once, twice});

    IdeaBibRefsModel model(list, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rowIds(model), (QList<QUuid>{twice->id(), once->id(), uncited->id()}));
    QCOMPARE(column(model, 0), QStringList({"1", "2", "unused"}));
    QCOMPARE(column(model, 1), QStringList({"Twice", "Once", "Uncited"}));
    // Both citations stand in the same text, so entries 0 and 1 of the first row name the same
    // idea, and entry 2 is past the end.
    QCOMPARE(model.listedIdeaIdAt(0, 1), text->id());
    QCOMPARE(model.listedIdeaIdAt(0, 2), QUuid());
    // Row 2 exists but is cited nowhere; row 3 does not exist. Both give a null id.
    QCOMPARE(model.listedIdeaIdAt(2, 0), QUuid());
    QCOMPARE(model.listedIdeaIdAt(3, 0), QUuid());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("Reference Idea Title"));

    // The unused reference's index is -3: by size it comes last going up, first going down.
    model.sort(0, Qt::DescendingOrder);
    // The sizes are 1, 2 and 3, so descending order puts the unused reference in front, although
    // -3 is the smallest value.
    QCOMPARE(rowIds(model), (QList<QUuid>{uncited->id(), once->id(), twice->id()}));
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(rowIds(model), (QList<QUuid>{twice->id(), once->id(), uncited->id()}));

    // Citing the unused one renumbers the list through the list idea's signals.
    cite(text, {uncited});
    QCOMPARE(rowIds(model).first(), uncited->id());
    // The new text no longer cites the other two, so they lose their indexes and the newly cited
    // one gets index 1.
    QCOMPARE(column(model, 0), QStringList({"1", "unused", "unused"}));
}

void tst_ListModels::referenceFieldsBecomeColumns()
{
    IdeaNode *list = child(QStringLiteral("References"), m_root, Kinds::Bib);
    IdeaNode *first = reference(QStringLiteral("First"), list);
    IdeaNode *second = reference(QStringLiteral("Second"), list);
    // Two different fields are filled in, so the model gets two columns behind its three fixed
    // ones, five in all. A field used by just one reference is enough for a column.
    first->setRefFieldValue(Fields::Year, QStringLiteral("2001"));
    second->setRefFieldValue(Fields::Year, QStringLiteral("1999"));
    first->setRefFieldValue(Fields::Author, QStringLiteral("Smith, Ann"));

    IdeaBibRefsModel model(list, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.columnCount(), 5);
    // The columns are found by their header text, so the test does not depend on the order in
    // which the fields are placed.
    int yearColumn = -1;
    int authorColumn = -1;
    for (int section = 3; section < model.columnCount(); ++section) {
        const QString name = model.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (name == Orvan::BibRefLib::BibUtils::fieldName(Fields::Year))
            yearColumn = section;
        if (name == Orvan::BibRefLib::BibUtils::fieldName(Fields::Author))
            authorColumn = section;
    }
    QVERIFY(yearColumn >= 3 && authorColumn >= 3);
    const int secondRow = rowIds(model).indexOf(second->id());
    // The second reference has no author, and the cell is empty although its column exists.
    QVERIFY(!model.data(model.index(secondRow, authorColumn), Qt::DisplayRole).isValid());

    model.sort(yearColumn, Qt::AscendingOrder);
    // 1999 comes before 2001, so the reference made second leads.
    QCOMPARE(rowIds(model), (QList<QUuid>{second->id(), first->id()}));
    // A changed value re-sorts while the rows are sorted by a field.
    second->setRefFieldValue(Fields::Year, QStringLiteral("2010"));
    QCOMPARE(rowIds(model), (QList<QUuid>{first->id(), second->id()}));
    QCOMPARE(model.data(model.index(1, yearColumn), Qt::DisplayRole).toString(), QStringLiteral("2010"));

    // While sorted by title a field change moves nothing.
    model.sort(1, Qt::DescendingOrder);
    const QList<QUuid> byTitle = rowIds(model);
    // By year 1900 would go to the other end, so rows that still followed the field column would
    // be caught here.
    first->setRefFieldValue(Fields::Year, QStringLiteral("1900"));
    QCOMPARE(rowIds(model), byTitle);
}

void tst_ListModels::referenceTitlesSortWithoutCase()
{
    IdeaNode *list = child(QStringLiteral("References"), m_root, Kinds::Bib);
    // "Same" and "same" are equal without case; "alpha" is put between them so that a sort has to
    // move rows around the tie.
    IdeaNode *upper = reference(QStringLiteral("Same"), list);
    IdeaNode *other = reference(QStringLiteral("alpha"), list);
    IdeaNode *lower = reference(QStringLiteral("same"), list);
    IdeaBibRefsModel model(list, 0, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(rowIds(model), (QList<QUuid>{other->id(), upper->id(), lower->id()}));
    model.sort(1, Qt::DescendingOrder);
    // Descending order turns the keys round but not the tie: "Same" stays before "same", so this
    // is not the ascending list read backwards.
    QCOMPARE(rowIds(model), (QList<QUuid>{upper->id(), lower->id(), other->id()}));

    // A renamed reference moves when the rows are sorted by title.
    other->setTitle(QStringLiteral("Zulu"));
    // The rows are still in descending order, so "Zulu" goes to the top and not to the end.
    QCOMPARE(rowIds(model).first(), other->id());
}

void tst_ListModels::itemListsStartInIdOrderAndFollowNumbers_data()
{
    QTest::addColumn<bool>("images");
    QTest::newRow("list of images") << true;
    QTest::newRow("list of tables") << false;
}

void tst_ListModels::itemListsStartInIdOrderAndFollowNumbers()
{
    QFETCH(bool, images);
    IdeaNode *list = child(QStringLiteral("List"), m_root, images ? Kinds::LOI : Kinds::LOT);
    QVector<IdeaNode *> items;
    for (int i = 0; i < 4; ++i)
        items.append(child(QStringLiteral("Item %1").arg(i), m_root, images ? Kinds::Image : Kinds::Table));
    // Images and tables keep their numbers in separate properties; this hides the difference from
    // the rest of the test.
    const auto number = [images](IdeaNode *idea, int value) {
        if (images)
            idea->setImageNo(0, value);
        else
            idea->setTableNo(0, value);
    };
    // The tree numbers the four from 1 in its order; here they are numbered against id order.
    QVector<int> given;
    for (const IdeaNode *item : qAsConst(items))
        given.append(images ? item->imageNo(0) : item->tableNo(0));
    // Sorted because only the set of numbers matters here, not which item received which.
    std::sort(given.begin(), given.end());
    QCOMPARE(given, (QVector<int>{1, 2, 3, 4}));
    QVector<IdeaNode *> byId = items;
    // With four items the lowest id gets number 4 and the highest gets 1, so the order by id and
    // the order by number are exact opposites.
    std::sort(byId.begin(), byId.end(), [](const IdeaNode *a, const IdeaNode *b) { return a->id() < b->id(); });
    for (int i = 0; i < byId.size(); ++i)
        number(byId.at(i), byId.size() - i);

    const std::unique_ptr<IdeaCaptionListModel> model = itemListModel(images, list);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->columnCount(), 2);
    QList<QUuid> idOrder;
    for (const IdeaNode *idea : qAsConst(byId))
        idOrder.append(idea->id());
    QCOMPARE(rowIds(*model), idOrder);
    // The first order goes by id and not by number, which is why the numbers run downwards.
    QCOMPARE(column(*model, 0), QStringList({"4", "3", "2", "1"}));
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             images ? QStringLiteral("Image Title") : QStringLiteral("Table Title"));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
             images ? QStringLiteral("Index of this image") : QStringLiteral("Index of this table"));
    QVERIFY(!model->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QCOMPARE(model->ideaIdAt(4), QUuid());

    model->sort(0, Qt::AscendingOrder);
    QCOMPARE(column(*model, 0), QStringList({"1", "2", "3", "4"}));
    // A new number re-sorts while the rows are sorted by number.
    number(byId.first(), 0);
    // The item that held 4 now holds 0 and moves from the last row to the first without another
    // sort().
    QCOMPARE(model->ideaIdAt(0), byId.first()->id());
    QCOMPARE(column(*model, 0), QStringList({"0", "1", "2", "3"}));
    // Another layer's number is not the model's.
    const auto numberSlot = [&](int layer) {
        // The slot has a different name in each class and is called on the concrete type;
        // itemListModel() makes no third kind, so the other branch can cast directly.
        if (auto *loi = qobject_cast<IdeaLOIModel *>(model.get()))
            loi->onIdeaNodeImageNoChanged(byId.last()->id(), layer, 9);
        else
            static_cast<IdeaLOTModel *>(model.get())->onIdeaNodeTableNoChanged(byId.last()->id(), layer, 9);
    };
    numberSlot(1);
    QCOMPARE(column(*model, 0), QStringList({"0", "1", "2", "3"}));
    // The idea itself still has number 1, so the 9 in the last row can only come from the slot's
    // argument, and the row has moved with it.
    numberSlot(0);
    QCOMPARE(column(*model, 0).last(), QStringLiteral("9"));

    byId.at(1)->setTitle(QStringLiteral("renamed"));
    // The row is looked up by id, since the rows are sorted by number and a fixed row would tie
    // the test to that order.
    QCOMPARE(model->data(model->index(rowIds(*model).indexOf(byId.at(1)->id()), 1), Qt::DisplayRole)
                 .toString(),
             QStringLiteral("renamed"));
}

void tst_ListModels::itemListsRebuildOnTheListsSet_data()
{
    // Both tests need the same two rows, images and tables, so the table is filled by the other
    // function.
    itemListsStartInIdOrderAndFollowNumbers_data();
}

void tst_ListModels::itemListsRebuildOnTheListsSet()
{
    QFETCH(bool, images);
    IdeaNode *list = child(QStringLiteral("List"), m_root, images ? Kinds::LOI : Kinds::LOT);
    IdeaNode *first = child(QStringLiteral("First"), m_root, images ? Kinds::Image : Kinds::Table);
    IdeaNode *second = child(QStringLiteral("Second"), m_root, images ? Kinds::Image : Kinds::Table);
    // Only the second item is moved to set 1; the first item and the list itself stay in the set
    // they were made with.
    if (images)
        second->setImageSet(1);
    else
        second->setTableSet(1);

    const std::unique_ptr<IdeaCaptionListModel> model = itemListModel(images, list);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rowIds(*model), (QList<QUuid>{first->id()}));

    // The list changes its set while the model is alive: the row of the first item has to go and
    // that of the second to come, with no new model.
    if (images)
        list->setImageSet(1);
    else
        list->setTableSet(1);
    QCOMPARE(rowIds(*model), (QList<QUuid>{second->id()}));
    QCOMPARE(column(*model, 1), QStringList({"Second"}));
}

// The .moc file is included after this because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same file.
TW_TEST_MAIN(tst_ListModels)
#include "tst_listmodels.moc"
