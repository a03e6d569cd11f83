/*
 * Builds a small outline around a table-of-contents idea and checks what that idea lists, the HTML
 * it writes and when it announces a changed list. The fixture is rebuilt before each test, so a
 * style or title changed in one test does not reach the next. Ideas are made and then linked below
 * a parent, and the order of those calls gives the outline numbers the tests expect. Settings are
 * changed on the document's own contents style, and the next query has to reflect them.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// The table-of-contents idea: the ideas it lists for its model and the table it writes,
// both computed from its parent's outline and the contents and text view styles.
class tst_ContentsIdea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void idsStartWithTheParentAndSkipListedKinds();
    void tableNumbersFromTheParentAndStopsAtTheLevel_data();
    void tableNumbersFromTheParentAndStopsAtTheLevel();
    void indentedRowsSpanTheGrid();
    void bodyIsEmptyOnlyWithoutParent();
    void siblingChangesAnnounceTheList();
    void commandMakesAnUntitledContents();

private:
    // Looks the style up through the current map, so it needs init to have run. Changes made
    // through the pointer go when cleanup drops the document.
    Orvan::Document::TOCStyle *tocStyle() const
    {
        return m_map->doc()->documentSettings()->tocStyle();
    }
    // Makes an idea on the map and links it below parent, so parent must already belong to the
    // same map.
    IdeaNode *child(const QString &title, IdeaNode *parent, const Vec2D &at,
                    int kind = Kinds::Text);

    // Owns the document and with it the ideas the raw pointers below refer to. Those pointers are
    // stale after cleanup until the next init sets them again.
    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_root = nullptr;
    IdeaNode *m_toc = nullptr;
    IdeaNode *m_a = nullptr;
    IdeaNode *m_a1 = nullptr;
    IdeaNode *m_a1a = nullptr;
    IdeaNode *m_deepest = nullptr;
    IdeaNode *m_b = nullptr;
    IdeaNode *m_table = nullptr;
};

IdeaNode *tst_ContentsIdea::child(const QString &title, IdeaNode *parent, const Vec2D &at,
                                  int kind)
{
    IdeaNode *idea = m_map->idea(title, at, kind);
    m_map->link(parent, idea);
    return idea;
}

// Root with the contents as its first child, then a chain of sections four deep and a
// last section holding a table.
void tst_ContentsIdea::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // Set explicitly so that the contents idea counts as an entry itself.
    // idsStartWithTheParentAndSkipListedKinds later turns it off to see the idea leave the list.
    tocStyle()->setIncludeIdeaTypeInTOC(Kinds::TOC, true);
    m_root = m_map->idea("Root", Vec2D(0, 0));
    // Linked before the sections, which is why A is expected as number 2 and B as number 3 in the
    // table.
    m_toc = child("Contents", m_root, Vec2D(0, -300), Kinds::TOC);
    // The ampersand and angle brackets show whether titles are escaped when they are written into
    // the HTML.
    m_a = child("A & <b>", m_root, Vec2D(300, 0));
    m_a1 = child("A1", m_a, Vec2D(600, 0));
    m_a1a = child("A1a", m_a1, Vec2D(900, 0));
    m_deepest = child("Deepest", m_a1a, Vec2D(1200, 0));
    m_b = child("B", m_root, Vec2D(0, 300));
    m_table = child("Table", m_b, Vec2D(0, 600), Kinds::Table);
}

void tst_ContentsIdea::cleanup()
{
    m_map.reset();
}

void tst_ContentsIdea::idsStartWithTheParentAndSkipListedKinds()
{
    // Depth-first order with the parent in front. Deepest belongs here although the table leaves
    // it out under a level limit of 3, so the limit does not shorten the id list. The table idea
    // is missing because of its kind.
    const QVector<QUuid> all{m_root->id(), m_toc->id(), m_a->id(), m_a1->id(),
                             m_a1a->id(), m_deepest->id(), m_b->id()};
    QCOMPARE(m_toc->tocIdeaIds(0), all);
    // Hiding A1 takes out that one idea: A1a and Deepest below it must stay in the list.
    m_a1->setShowInTOC(false);
    tocStyle()->setIncludeIdeaTypeInTOC(Kinds::TOC, false);
    QCOMPARE(m_toc->tocIdeaIds(0), (QVector<QUuid>{m_root->id(), m_a->id(), m_a1a->id(),
                                                   m_deepest->id(), m_b->id()}));
    // An ordinary text idea has no list, even with a parent and children of its own.
    QVERIFY(m_a->tocIdeaIds(0).isEmpty());
}

void tst_ContentsIdea::tableNumbersFromTheParentAndStopsAtTheLevel_data()
{
    QTest::addColumn<bool>("hyperlinks");
    QTest::newRow("page numbers") << false;
    QTest::newRow("hyperlinks") << true;
}

void tst_ContentsIdea::tableNumbersFromTheParentAndStopsAtTheLevel()
{
    QFETCH(bool, hyperlinks);
    // B alone gets a page number, so the other rows must show a blank in the last cell.
    m_b->setPageNo(7);
    // Builds one expected row. With hyperlinks the title becomes an anchor to the idea's id and
    // the page cell stays blank. The title has to be passed in already escaped.
    const auto row = [hyperlinks](const QString &label, const IdeaNode *idea,
                                  const QString &title, const QString &page) {
        const QString text = hyperlinks
            ? QStringLiteral("<a href=\"#%1\">%2</a>").arg(idea->id().toString(), title)
            : title;
        return QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td></tr>\n")
            .arg(label, text, hyperlinks ? QStringLiteral("&nbsp;") : page);
    };
    const Orvan::Document::TOCStyle *style = tocStyle();
    // The expected rows rest on this default. A, A1 and A1a lie one to three levels below the root
    // and fit; Deepest lies four below it and does not.
    QCOMPARE(style->maxTOCLevel(), 3);
    // The contents take number 1 as the parent's first child; the idea three levels below
    // them is left out; the table and the parent are never rows.
    const QString expected =
        QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100%>\n<tr>\n"
                       "<td align=\"left\" width=\"%1%\">&nbsp;</td>\n"
                       "<td align=\"left\" width=\"%2%\">&nbsp;</td>\n"
                       "<td align=\"right\" width=\"%3%\">&nbsp;</td>\n</tr>\n")
            .arg(style->labelNumberColumnWidthInTOC())
            .arg(style->titleColumnWidthInTOC())
            .arg(style->pageNumberColumnWidthInTOC())
        + row("2", m_a, "A &amp; &lt;b&gt;", "&nbsp;") + row("2.1", m_a1, "A1", "&nbsp;")
        + row("2.1.1", m_a1a, "A1a", "&nbsp;") + row("3", m_b, "B", "7")
        + QStringLiteral("</table>");
    QCOMPARE(m_toc->tocBodyHtml(0, hyperlinks), expected);
    // For a contents idea the general body must be the same HTML as the table itself.
    QCOMPARE(m_toc->bodyHtml(0, hyperlinks, QString()), expected);
}

void tst_ContentsIdea::indentedRowsSpanTheGrid()
{
    // Indenting switches the table to a grid of narrow columns, and the limit of 4 lets Deepest in
    // as 2.1.1.1.
    tocStyle()->setIndentTOCLevel(true);
    tocStyle()->setMaxTOCLevel(4);
    const QString html = m_toc->tocBodyHtml(0, false);
    // Nineteen left-aligned columns and one right-aligned page column, at 5% each, fill the full
    // width. Every row's spans have to add up to these 20: for Deepest, 3 blanks + 2 + 14 + 1.
    QVERIFY2(html.startsWith(QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100%>\n<tr>\n")
                             + QStringLiteral("<td align=\"left\" width=\"5%\">&nbsp;</td>\n").repeated(19)
                             + QStringLiteral("<td align=\"right\" width=\"5%\">&nbsp;</td>\n</tr>\n")),
             qPrintable(html));
    // Three levels below the contents, with a label of seven characters over two columns.
    QVERIFY2(html.contains(QStringLiteral("<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>"
                                          "<td colspan=\"2\">2.1.1.1</td><td colspan=\"14\">Deepest"
                                          "</td><td>&nbsp;</td></tr>\n")),
             qPrintable(html));
    // B stands on the first level, so it has no blank cells: 1 for the label and 18 for the title
    // make the 19 before the page cell.
    QVERIFY2(html.contains(QStringLiteral("<tr><td colspan=\"1\">3</td><td colspan=\"18\">B</td>")),
             qPrintable(html));

    // Without label numbers in the text, no label cell.
    m_map->doc()->documentSettings()->textViewStyle()->setIncludeLabelNumbersInText(false);
    // The title takes over the label's column, so its span grows from 18 to 19.
    QVERIFY2(m_toc->tocBodyHtml(0, false).contains(QStringLiteral("<tr><td colspan=\"19\">B</td>")),
             qPrintable(m_toc->tocBodyHtml(0, false)));
}

void tst_ContentsIdea::bodyIsEmptyOnlyWithoutParent()
{
    QVERIFY(!m_toc->isTocBodyEmpty(0));
    QVERIFY(!m_toc->isBodyEmpty(0));
    // Made without a link, so it has no parent whose outline it could list.
    IdeaNode *loose = m_map->idea("Loose", Vec2D(-900, 0), Kinds::TOC);
    QVERIFY(loose->isTocBodyEmpty(0));
    QVERIFY(loose->tocBodyHtml(0, false).isEmpty());
    QVERIFY(loose->tocIdeaIds(0).isEmpty());
    QVERIFY(m_a->isTocBodyEmpty(0));
}

void tst_ContentsIdea::siblingChangesAnnounceTheList()
{
    // The spy starts after init, so signals from building the map are not counted.
    QSignalSpy lists(m_toc, &IdeaNode::tocIdeaListChanged);
    m_a1->setTitle(QStringLiteral("Renamed"));
    QCOMPARE(lists.count(), 1);
    QCOMPARE(lists.first().at(0).toUuid(), m_toc->id());
    // A table idea is not listed, so renaming it must leave the count at 1.
    m_table->setTitle(QStringLiteral("Renamed table"));
    QCOMPARE(lists.count(), 1);
    // A new idea announces itself and then, as it goes live, its title.
    IdeaNode::addIdea(Kinds::Text, m_map->docNode(), 0, Vec2D(-300, 0));
    // The new idea is linked to nothing, yet it still has to raise the count.
    QVERIFY(lists.count() > 1);

    // Contents made after the ideas follow their renames too.
    IdeaNode *later = IdeaNode::addTOCIdea(m_map->docNode(), 0, Vec2D(-600, 600));
    QSignalSpy laterLists(later, &IdeaNode::tocIdeaListChanged);
    m_root->setTitle(QStringLiteral("Renamed root"));
    QCOMPARE(laterLists.count(), 1);
}

void tst_ContentsIdea::commandMakesAnUntitledContents()
{
    // Without a document node there is nowhere to put the idea, and the result is null.
    QVERIFY(!IdeaNode::addTOCIdea(nullptr, 0, Vec2D(0, 0)));
    IdeaNode *made = IdeaNode::addTOCIdea(m_map->docNode(), 0, Vec2D(-600, -600));
    QCOMPARE(made->ideaType(), int(Kinds::TOC));
    QVERIFY(made->title().isEmpty());
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("add table of contents idea"));
}

TW_TEST_MAIN(tst_ContentsIdea)
#include "tst_contentsidea.moc"
