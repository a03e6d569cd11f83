/*
 * Checks a reference list idea on a small map rebuilt for each test: a root with two plain ideas,
 * First and Second, and the list beside them. Tests hang references below the list or the root,
 * write citations into the plain ideas with cite(), then read back the list's table and HTML body.
 * The table says which linked references are cited and by whom, while the body numbers the
 * citations themselves, so one map gives different rows in each. Signal spies and the undo stack
 * cover when the list announces a change and how new lists and references are made.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "references/model/BibFieldIds.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::CachedListRow;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Fields = Orvan::BibRefLib::BibFieldIds;

// The reference list idea: the references linked to it, the table of who cites them,
// its own numbered body and the commands that make lists and references.
class tst_ReferenceList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableListsCitedReferencesFirst();
    void unchangedRefreshSaysNothing();
    void linkingAReferenceAnnouncesOnce();
    void tableFollowsNewCitations();
    void bodyNumbersEveryCitationBelowTheParent_data();
    void bodyNumbersEveryCitationBelowTheParent();
    void bodyIsEmptyOnlyWithoutCitations();
    void referenceEditsReachOnlyTheirList();
    void newListTakesTheStylesTitle();
    void listOfTheTreeIsFoundOrMade();

private:
    IdeaNode *reference(const QString &title, IdeaNode *parent);
    static QString anchor(const IdeaNode *idea);
    static void cite(IdeaNode *idea, const QList<IdeaNode *> &references);
    static QList<CachedListRow> rows(const QList<QPair<IdeaNode *, QList<IdeaNode *>>> &expected);

    // The idea pointers below lead into this map, so they are stale once cleanup() resets it.
    // init() sets them afresh before the next test or data row.
    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_root = nullptr;
    IdeaNode *m_first = nullptr;
    IdeaNode *m_second = nullptr;
    IdeaNode *m_list = nullptr;
};

// The expected tables and numbers lean on First being met before Second. The list hangs from the
// same root as both, which puts their citations within its reach; a list linked to nothing has an
// empty body, as bodyIsEmptyOnlyWithoutCitations() shows.
void tst_ReferenceList::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_root = m_map->idea("Root", Vec2D(0, 0));
    m_first = m_map->idea("First", Vec2D(200, 0));
    m_map->link(m_root, m_first);
    m_second = m_map->idea("Second", Vec2D(200, 100));
    m_map->link(m_root, m_second);
    m_list = m_map->idea("References", Vec2D(0, 300), Kinds::Bib);
    m_map->link(m_root, m_list);
}

void tst_ReferenceList::cleanup()
{
    m_map.reset();
}

// The parent decides the part a reference plays: below m_list it gets a table row, below m_root it
// can be cited but stays out of the table.
IdeaNode *tst_ReferenceList::reference(const QString &title, IdeaNode *parent)
{
    IdeaNode *idea = m_map->idea(title, Vec2D(100, 400), Kinds::BibRef);
    m_map->link(parent, idea);
    return idea;
}

// The two-argument arg() fills both markers in one pass, so a title that itself holds %1 is left
// as it is. The title goes in unescaped.
QString tst_ReferenceList::anchor(const IdeaNode *idea)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(idea->id().toString(), idea->title());
}

// Replaces the idea's whole text, so a call drops what an earlier one cited, and an empty list
// withdraws every citation. A reference given twice yields two anchors, which the table and the
// body both count.
void tst_ReferenceList::cite(IdeaNode *idea, const QList<IdeaNode *> &references)
{
    QString html;
    for (const IdeaNode *reference : references)
        html += anchor(reference) + QLatin1Char(' ');
    idea->setText(QStringLiteral("<html><body><p>%1</p></body></html>").arg(html));
    idea->updateReferencedNodeIds();
}

// Row order, the order of the citing ideas and repeated ids are all kept, so a comparison with
// cachedBibTable() is strict about each of them.
QList<CachedListRow> tst_ReferenceList::rows(
    const QList<QPair<IdeaNode *, QList<IdeaNode *>>> &expected)
{
    QList<CachedListRow> result;
    for (const auto &row : expected) {
        CachedListRow made{row.first->id(), {}};
        for (const IdeaNode *citing : row.second)
            made.referringIdeaIds.append(citing->id());
        result.append(made);
    }
    return result;
}

void tst_ReferenceList::tableListsCitedReferencesFirst()
{
    IdeaNode *uncited = reference("Uncited", m_list);
    IdeaNode *twice = reference("Twice", m_list);
    IdeaNode *once = reference("Once", m_list);
    IdeaNode *elsewhere = reference("Elsewhere", m_root);
    cite(m_first, {twice, elsewhere, twice});
    cite(m_second, {once});

    // The linked ids keep the order of linking, with Uncited at the front. The table below starts
    // from the same three but moves Uncited behind the cited ones.
    QCOMPARE(m_list->connectedBibRefIds(0),
             (QList<QUuid>{uncited->id(), twice->id(), once->id()}));
    // The reference linked elsewhere is no row; the one cited twice is one row naming its
    // citing idea twice; the uncited one comes last.
    QCOMPARE(m_list->cachedBibTable(0),
             rows({{twice, {m_first, m_first}}, {once, {m_second}}, {uncited, {}}}));
    // An index outside the range, on either side, gives an empty table.
    QVERIFY(m_list->cachedBibTable(5).isEmpty());
    QVERIFY(m_list->cachedBibTable(-1).isEmpty());
}

void tst_ReferenceList::unchangedRefreshSaysNothing()
{
    IdeaNode *cited = reference("Cited", m_list);
    cite(m_first, {cited});
    // The spy starts after cite(), so nothing announced during the setup is counted. That both
    // updates return false also shows that linking and citing had already brought the cached
    // values up to date.
    QSignalSpy announced(m_list, &IdeaNode::bibIdeaListChanged);
    QVERIFY(!m_list->updateCachedConnectedBibRefIds(0));
    QVERIFY(!m_list->updateCachedBibTable(0));
    QCOMPARE(announced.count(), 0);
}

void tst_ReferenceList::linkingAReferenceAnnouncesOnce()
{
    // Made without reference(), which would link it before the spy is listening.
    IdeaNode *added = m_map->idea("Added", Vec2D(100, 400), Kinds::BibRef);
    QSignalSpy announced(m_list, &IdeaNode::bibIdeaListChanged);
    m_map->link(m_list, added);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.first().at(0).toUuid(), m_list->id());
    QCOMPARE(announced.first().at(1).toInt(), 0);
    QCOMPARE(m_list->cachedBibTable(0), rows({{added, {}}}));
}

void tst_ReferenceList::tableFollowsNewCitations()
{
    IdeaNode *a = reference("A", m_list);
    IdeaNode *b = reference("B", m_list);
    QCOMPARE(m_list->cachedBibTable(0), rows({{a, {}}, {b, {}}}));
    // The walk meets the first idea before the second, whatever order the edits came in.
    cite(m_second, {a});
    cite(m_first, {b});
    QCOMPARE(m_list->cachedBibTable(0), rows({{b, {m_first}}, {a, {m_second}}}));
    // First held the only citation of B. B keeps its row, being still linked to the list, but
    // falls behind A to the uncited end.
    cite(m_first, {});
    QCOMPARE(m_list->cachedBibTable(0), rows({{a, {m_second}}, {b, {}}}));
}

void tst_ReferenceList::bodyNumbersEveryCitationBelowTheParent_data()
{
    QTest::addColumn<bool>("hyperlinks");
    QTest::newRow("plain") << false;
    QTest::newRow("with hyperlinks") << true;
}

// First cites Smith & Jones and Elsewhere, giving rows 1 and 2, and Second cites Smith & Jones
// again, giving row 3. The table would merge the repeats and leave out Elsewhere.
void tst_ReferenceList::bodyNumbersEveryCitationBelowTheParent()
{
    QFETCH(bool, hyperlinks);
    IdeaNode *listed = reference("Smith & Jones", m_list);
    IdeaNode *elsewhere = reference("Elsewhere", m_root);
    cite(m_first, {listed, elsewhere});
    cite(m_second, {listed});
    // The number is filled in before the text, so a marker inside a title could not be taken for
    // the number's place. The title is a separate parameter because the body must show it escaped,
    // unlike the idea's own title.
    const auto row = [hyperlinks](int number, const IdeaNode *idea, const QString &title) {
        const QString text = hyperlinks
            ? QStringLiteral("<a href=\"#%1\">%2</a>").arg(idea->id().toString(), title)
            : title;
        return QStringLiteral("<tr><td align=left width=10%>%1.</td><td align=left width=80%>%2"
                              "</td></tr>\n")
            .arg(number)
            .arg(text);
    };
    // A reference not linked to the list still gets its number; one cited twice, two.
    const QString expected =
        QStringLiteral("<p><table border=0 cellpadding=0 cellspacing=0 width=100%>\n")
        + row(1, listed, "Smith &amp; Jones") + row(2, elsewhere, "Elsewhere")
        + row(3, listed, "Smith &amp; Jones") + QStringLiteral("</table></p>");
    QCOMPARE(m_list->bibBodyHtml(0, hyperlinks), expected);
    // For a list, the general body is the same HTML as the bibliography body. A plain idea such as
    // First has no bibliography body, even though it holds citations.
    QCOMPARE(m_list->bodyHtml(0, hyperlinks, QString()), expected);
    QVERIFY(m_first->bibBodyHtml(0, hyperlinks).isEmpty());
}

void tst_ReferenceList::bodyIsEmptyOnlyWithoutCitations()
{
    IdeaNode *gone = reference("Gone", m_list);
    // A linked reference alone does not fill the body; it takes a citation.
    QVERIFY(m_list->isBibBodyEmpty(0));
    QVERIFY(m_list->isBodyEmpty(0));
    cite(m_first, {gone});
    IdeaNode::deleteIdea(gone);
    TestSupport::flushDeletions();
    // A citation whose reference is gone still counts, though it writes no row.
    QVERIFY(!m_list->isBibBodyEmpty(0));
    QVERIFY(!m_list->bibBodyHtml(0, false).contains(QLatin1String("<tr>")));
    // With no idea above it, this list has no tree to gather citations from, so its HTML is an
    // empty string and not a table without rows.
    IdeaNode *loose = m_map->idea("Loose", Vec2D(900, 900), Kinds::Bib);
    QVERIFY(loose->isBibBodyEmpty(0));
    QVERIFY(loose->bibBodyHtml(0, false).isEmpty());
}

void tst_ReferenceList::referenceEditsReachOnlyTheirList()
{
    IdeaNode *listed = reference("Listed", m_list);
    IdeaNode *elsewhere = reference("Elsewhere", m_root);
    QSignalSpy contents(m_list, &IdeaNode::bibContentsChanged);
    // An edit to a reference below the root must leave the list silent; the same edit to one below
    // the list must reach it exactly once.
    elsewhere->setRefFieldValue(Fields::Year, QStringLiteral("1999"));
    QCOMPARE(contents.count(), 0);
    listed->setRefFieldValue(Fields::Year, QStringLiteral("2001"));
    QCOMPARE(contents.count(), 1);
    QCOMPARE(contents.first().at(0).toUuid(), m_list->id());
    QCOMPARE(contents.first().at(1).toInt(), 0);
}

void tst_ReferenceList::newListTakesTheStylesTitle()
{
    // Without a parent node both commands return null and make nothing.
    QVERIFY(!IdeaNode::addBibIdea(nullptr, 0, Vec2D(0, 0)));
    QVERIFY(!IdeaNode::addBibRefIdea(nullptr, 0, Vec2D(0, 0)));
    m_map->doc()->documentSettings()->bibStyle()->setBibTitle(QStringLiteral("Works Cited"));
    // Emptied after the style is changed, so that the stack holds only what addBibIdea() records.
    // A single undo must then leave nothing to undo, which proves that making, linking and titling
    // the list form one step. The list pointer is not used after that undo.
    m_map->doc()->clearUndoStack();
    IdeaNode *list = IdeaNode::addBibIdea(m_map->docNode(), 0, Vec2D(500, 500));
    QVERIFY(list);
    QCOMPARE(list->ideaType(), int(Kinds::Bib));
    QCOMPARE(list->title(), QStringLiteral("Works Cited"));
    Orvan::Document::DocumentUndoStack *stack = m_map->doc()->undoStack();
    QCOMPARE(stack->undoText(), QStringLiteral("add bibliography idea"));
    stack->undo();
    QVERIFY(!stack->canUndo());

    IdeaNode *made = IdeaNode::addBibRefIdea(m_map->docNode(), 0, Vec2D(500, 500));
    QCOMPARE(made->ideaType(), int(Kinds::BibRef));
    QCOMPARE(stack->undoText(), QStringLiteral("add bibliography reference idea"));
}

void tst_ReferenceList::listOfTheTreeIsFoundOrMade()
{
    // Asked from Second, the search finds the list that hangs from their common root. Other and
    // Leaf form a separate tree, so that list must not be found from Leaf.
    QCOMPARE(m_second->bibIdea(0, false), m_list);
    IdeaNode *other = m_map->idea("Other", Vec2D(-600, 0));
    IdeaNode *leaf = m_map->idea("Leaf", Vec2D(-600, 200));
    m_map->link(other, leaf);
    // Links are children of the document node as well as ideas, so this count would show either
    // kind being added by a mere lookup.
    const int before = m_map->docNode()->children().size();
    QVERIFY(!leaf->bibIdea(0, false));
    QCOMPARE(m_map->docNode()->children().size(), before);

    IdeaNode *made = leaf->bibIdea(0, true);
    QVERIFY(made);
    QCOMPARE(made->ideaType(), int(Kinds::Bib));
    // One idea and one link from the central idea.
    QCOMPARE(m_map->docNode()->children().size(), before + 2);
    // The new list hangs from the top of Leaf's tree, not from Leaf itself. Asking again finds it,
    // even with making allowed, so a tree does not gather a second list.
    QCOMPARE(made->upIdea(0), other);
    QCOMPARE(leaf->bibIdea(0, true), made);
}

TW_TEST_MAIN(tst_ReferenceList)
#include "tst_referencelist.moc"
