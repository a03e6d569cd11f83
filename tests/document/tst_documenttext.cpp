/*
 * Lays out small idea maps, turns them into text and checks headings, citations, reference lists
 * and the HTML page. Tests put ideas under m_root, or leave them unlinked as trees of their own,
 * and write bodies containing anchors with cite. They then call assembleText, which leaves its
 * results on the ideas, or toHtml, which returns a page. The first argument of both is the layer
 * and the second a set of bit flags, so what an idea reports depends on the flags of the latest
 * pass.
 */
#include "document/ideas/IdeaNode.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "references/model/BibFieldIds.h"
#include "references/model/BibUtils.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QTextDocument>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Fields = Orvan::BibRefLib::BibFieldIds;

// The document as one text: assembled headings and bodies with their citations, the
// HTML page and its style sheet.
class tst_DocumentText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void citationGroupsFollowTheSeparators_data();
    void citationGroupsFollowTheSeparators();
    void citedTwiceIsListedOnceByFirstCitation();
    void anchorToATableIsItsReference();
    void outlineOnlyLeavesAnchorsAsWritten();
    void hyperlinksAndTablesShowNoHeading();
    void textOrderIsTheAssembledOrderWithNothingAssembled();
    void deepHeadingsCountOnlyNumberedSiblings();
    void pageWithoutStylesHasNoBodyStartTag();
    void styledPageCarriesSheetAndEscapedMeta();
    void styleSheetRulesAndLineHeight_data();
    void styleSheetRulesAndLineHeight();
    void embeddedImagesBecomeData();
    void textDocumentGetsThePage();
    void exportersCollectReferencesOfEveryTree();
    void referencesOfOtherTreesAreCitedAndListed();

private:
    Orvan::Document::DocumentSettings *settings() const { return m_map->doc()->documentSettings(); }
    // Makes a book reference with an author and a year and links it below parent. The author also
    // serves as its title.
    IdeaNode *reference(const QString &author, const QString &year, IdeaNode *parent);
    static QString anchor(const IdeaNode *idea, const QString &label);
    // Replaces the whole body of the idea, so a test passes all its anchors in one call.
    void cite(IdeaNode *idea, const QString &html);

    std::unique_ptr<IdeaMapFixture> m_map;
    // Points into the map held by m_map, so it is usable only from init to cleanup; each init sets
    // it again.
    IdeaNode *m_root = nullptr;
};

void tst_DocumentText::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // Several tests use the settings without a check of their own. When this fails in init, Qt
    // Test skips the test function, so they never meet a null pointer.
    QVERIFY(settings());
    m_root = m_map->idea("Root", Vec2D(0, 0));
}

void tst_DocumentText::cleanup()
{
    m_map.reset();
}

IdeaNode *tst_DocumentText::reference(const QString &author, const QString &year, IdeaNode *parent)
{
    IdeaNode *idea = m_map->idea(author, Vec2D(0, 200), Kinds::BibRef);
    idea->setRefType(Orvan::BibRefLib::BibUtils::refTypeFromKey(QStringLiteral("book")));
    idea->setRefFieldValue(Fields::Author, author);
    idea->setRefFieldValue(Fields::Year, year);
    m_map->link(parent, idea);
    return idea;
}

// The target is "#" followed by the idea's id in braces, as QUuid::toString writes it. The label
// is only a placeholder that the citation replaces, so tests pass labels that differ from the
// expected output.
QString tst_DocumentText::anchor(const IdeaNode *idea, const QString &label)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(idea->id().toString(), label);
}

void tst_DocumentText::cite(IdeaNode *idea, const QString &html)
{
    idea->setText(QStringLiteral("<html><body><p>%1</p></body></html>").arg(html));
    // Has to follow setText, because the ids to be noted stand in the anchors of the new text.
    idea->updateReferencedNodeIds();
}

void tst_DocumentText::citationGroupsFollowTheSeparators_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("bracketed");
    QTest::addColumn<QStringList>("expected");
    // The bracket at the start comes from the text itself. Inside it the two citations merge, the
    // comma between them gives way to "and", and the years lose their own brackets.
    QTest::newRow("comma in brackets: one indirect")
        << ", " << true << QStringList{"(Brown, 2001 and Adams, 1999"};
    // A word between the anchors keeps them apart, so each citation has its year in brackets and
    // the word stays where it was.
    QTest::newRow("a word between: two direct")
        << " then " << false << QStringList{"Brown (2001) then Adams (1999)"};
}

void tst_DocumentText::citationGroupsFollowTheSeparators()
{
    QFETCH(QString, between);
    QFETCH(bool, bracketed);
    QFETCH(QStringList, expected);
    // With this style citations read as author and year. The tests that leave the style alone
    // expect numbers such as [1].
    settings()->bibStyle()->setRefStyle(2);
    IdeaNode *text = m_map->idea("Text", Vec2D(200, 0));
    m_map->link(m_root, text);
    IdeaNode *brown = reference("Brown", "2001", m_root);
    IdeaNode *adams = reference("Adams", "1999", m_root);
    const QString anchors = anchor(brown, "B") + between + anchor(adams, "A");
    cite(text, bracketed ? "(" + anchors + ")" : anchors);

    m_map->doc()->assembleText(0, 1);
    const QString plain = text->textBodyPlain();
    // Each piece is searched for from the end of the one before, so the pieces must occur in the
    // given order and without overlap.
    int at = 0;
    for (const QString &piece : expected) {
        const int found = plain.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(plain));
        at = found + piece.size();
    }
    // No anchor may be left over in the body, and the count below shows that Adams was not written
    // twice, once in the group and once alone.
    QVERIFY2(!text->assembledBodyHtml().contains("<a href"), qPrintable(text->assembledBodyHtml()));
    QCOMPARE(plain.count("Adams"), 1);
}

void tst_DocumentText::citedTwiceIsListedOnceByFirstCitation()
{
    // Under this sort order the list follows the first citations. Zed is cited before Adams, so it
    // must come first although the alphabet would put it last.
    settings()->bibStyle()->setSortOrder(1);
    IdeaNode *text = m_map->idea("Text", Vec2D(200, 0));
    m_map->link(m_root, text);
    IdeaNode *list = m_map->idea("References", Vec2D(0, 300), Kinds::Bib);
    m_map->link(m_root, list);
    IdeaNode *zed = reference("Zed", "2005", list);
    IdeaNode *adams = reference("Adams", "1999", list);
    cite(text, anchor(zed, "Z") + " first, " + anchor(adams, "A") + " then " + anchor(zed, "Z")
                   + " again.");

    m_map->doc()->assembleText(0, 0);
    // Zed is met first and takes 1, Adams takes 2, and the second anchor to Zed reuses 1 instead
    // of opening a number 3.
    QCOMPARE(text->textBodyPlain().trimmed(), QString("[1] first, [2] then [1] again."));
    const QString bibliography = list->textBodyPlain();
    // The counts come before the comparison of positions because indexOf gives -1 for a missing
    // name, which would pass as standing in front.
    QCOMPARE(bibliography.count("Zed"), 1);
    QCOMPARE(bibliography.count("Adams"), 1);
    QVERIFY2(bibliography.indexOf("Zed") < bibliography.indexOf("Adams"), qPrintable(bibliography));
}

void tst_DocumentText::anchorToATableIsItsReference()
{
    IdeaNode *text = m_map->idea("Text", Vec2D(200, 0));
    m_map->link(m_root, text);
    IdeaNode *table = m_map->idea("Table", Vec2D(400, 0), Kinds::Table);
    m_map->link(m_root, table);
    table->table();
    table->setTableNo(0, 4);
    // A table naming its source is still referred to, not cited, from the text.
    table->setRefFieldValue(Fields::Author, "Source");
    table->setRefFieldValue(Fields::Year, "2010");
    cite(text, "see " + anchor(table, "the table") + ".");

    m_map->doc()->assembleText(0, 0);
    // The expected wording is asked of the table after the pass, so the check holds whatever
    // number the pass leaves on the table.
    const QString reference = table->inTextReference(0, false);
    QVERIFY(!reference.isEmpty());
    QVERIFY2(text->assembledBodyHtml().contains("see " + reference + "."),
             qPrintable(text->assembledBodyHtml()));
    // The author's name in the text would mean that the table was cited like a reference.
    QVERIFY(!text->textBodyPlain().contains("Source"));
}

void tst_DocumentText::outlineOnlyLeavesAnchorsAsWritten()
{
    IdeaNode *text = m_map->idea("Text", Vec2D(200, 0));
    m_map->link(m_root, text);
    IdeaNode *ref = reference("Adams", "1999", m_root);
    cite(text, "as " + anchor(ref, "A") + " says");

    // Flag 4 keeps the anchors as they were typed. The body is still assembled, without the html
    // and body tags that cite put around it, though the page made with the same flag leaves it
    // out.
    m_map->doc()->assembleText(0, 4);
    QVERIFY(text->assembledBodyHtml().contains(anchor(ref, "A")));
    QVERIFY(!text->assembledBodyHtml().contains("<body"));
    QVERIFY(text->assembledHeadingHtml().contains("Text"));
    // The outline-only page writes headings alone.
    const QString page = m_map->doc()->toHtml(0, 4);
    QVERIFY(page.contains("Text"));
    QVERIFY(!page.contains("says"));
}

void tst_DocumentText::hyperlinksAndTablesShowNoHeading()
{
    IdeaNode *link = m_map->idea("Link", Vec2D(200, 0), Kinds::Hyperlink);
    m_map->link(m_root, link);
    IdeaNode *table = m_map->idea("Table", Vec2D(400, 0), Kinds::Table);
    m_map->link(m_root, table);
    IdeaNode *hidden = m_map->idea("Hidden", Vec2D(600, 0));
    m_map->link(m_root, hidden);
    // Hides only the title in the text; the idea itself remains part of it. Flag 8 further down
    // overrides this setting.
    hidden->setShowTitleInTextView(0, false);

    m_map->doc()->assembleText(0, 0);
    QVERIFY(m_root->showsAssembledHeading());
    QVERIFY(!link->showsAssembledHeading());
    QVERIFY(link->assembledBodyHtml().isEmpty());
    QVERIFY(!table->showsAssembledHeading());
    QVERIFY(!hidden->showsAssembledHeading());
    QVERIFY(m_map->doc()->toHtml(0, 0).contains("<br>\n"));
    // Each pass sets the heading state anew, so the checks after it speak of these flags and not
    // of the pass before.
    m_map->doc()->assembleText(0, 8);
    QVERIFY(hidden->showsAssembledHeading());

    // The plain pass shows a table's heading, and leaves a hyperlink's empty but shown.
    m_map->doc()->assembleText(0, 4);
    QVERIFY(table->showsAssembledHeading());
    QVERIFY(!table->assembledHeadingHtml().isEmpty());
    QVERIFY(link->showsAssembledHeading());
    QVERIFY(link->assembledHeadingHtml().isEmpty());
}

void tst_DocumentText::textOrderIsTheAssembledOrderWithNothingAssembled()
{
    // Two trees, one of them left out of the text, and a hidden idea that stays in the order.
    IdeaNode *first = m_map->idea("First", Vec2D(200, 0));
    m_map->link(m_root, first);
    IdeaNode *hidden = m_map->idea("Hidden", Vec2D(400, 0));
    m_map->link(first, hidden);
    hidden->setShowInTextView(0, false);
    IdeaNode *second = m_map->idea("Second", Vec2D(0, 400));
    IdeaNode *below = m_map->idea("Below", Vec2D(200, 400));
    m_map->link(second, below);
    IdeaNode *leftOut = m_map->idea("Left out", Vec2D(0, 800));
    m_map->link(leftOut, m_map->idea("Under it", Vec2D(200, 800)));
    leftOut->setShowInTextView(0, false);

    // Asked for before any assembly on purpose: the empty heading of m_root checked below shows
    // that textOrder works the order out by itself and writes nothing to the ideas.
    const QVector<IdeaNode *> order = m_map->doc()->textOrder(0);
    QVERIFY(order.contains(m_root) && order.contains(hidden) && order.contains(below));
    // Hiding a central idea takes it out of the order, while an idea hidden further down its tree,
    // like the one above, keeps its place.
    QVERIFY(!order.contains(leftOut));
    QVERIFY(order.indexOf(m_root) < order.indexOf(first) && order.indexOf(first) < order.indexOf(hidden));
    QVERIFY(m_root->assembledHeadingHtml().isEmpty());
    // The assembling call comes last because it fills in the headings that had to be empty a line
    // earlier. Its return value is the order it used.
    QCOMPARE(order, m_map->doc()->assembleText(0, 2));
}

void tst_DocumentText::deepHeadingsCountOnlyNumberedSiblings()
{
    // A table between the ideas takes no number; the numbers of the levels above come from
    // the same pass as those of their children, each level its own.
    IdeaNode *first = m_map->idea("First", Vec2D(200, -200));
    m_map->link(m_root, first);
    // Placed between First and Second: if it took a number, Second would be 3 and everything below
    // it would start with 3 as well.
    m_map->link(m_root, m_map->idea("Table", Vec2D(200, 0), Kinds::Table));
    IdeaNode *second = m_map->idea("Second", Vec2D(200, 200));
    m_map->link(m_root, second);
    IdeaNode *inner = m_map->idea("Inner", Vec2D(400, 100));
    m_map->link(second, inner);
    IdeaNode *deep = m_map->idea("Deep", Vec2D(400, 300));
    m_map->link(second, deep);
    IdeaNode *deepest = m_map->idea("Deepest", Vec2D(600, 300));
    m_map->link(deep, deepest);
    IdeaNode *last = m_map->idea("Last", Vec2D(600, 400));
    m_map->link(deep, last);

    const QString page = m_map->doc()->toHtml(0, 0);
    // The numbers leave out the root, so its children start at "1." and Deepest, three levels
    // down, has the three parts 2, 2 and 1. The "<" after each title pins the end of the heading
    // text.
    for (const char *heading : {"1. First<", "2. Second<", "2.1. Inner<", "2.2. Deep<", "2.2.1. Deepest<", "2.2.2. Last<"})
        QVERIFY2(page.contains(QLatin1String(heading)), heading);
}

void tst_DocumentText::pageWithoutStylesHasNoBodyStartTag()
{
    m_map->doc()->setTitle("A & B");
    m_map->doc()->setAuthor("Me & You");
    // With no flags the title is written and escaped, while the author stays out. The page has no
    // body start tag but still closes the body at its end.
    const QString page = m_map->doc()->toHtml(0, 0);
    QVERIFY(page.startsWith("<html><head><title>A &amp; B</title><meta http-equiv=\"Content-Type\" "
                            "content=\"text/html; charset=utf-8\" /></head>"));
    QVERIFY(!page.contains("<body"));
    QVERIFY(!page.contains("author"));
    QVERIFY(page.endsWith("</body></html>"));
}

void tst_DocumentText::styledPageCarriesSheetAndEscapedMeta()
{
    m_map->doc()->setAuthor("Me & You");
    m_map->doc()->setNotes("notes");
    // Flag 16 alone adds the style sheet and the styled body tag. No title was set here, so there
    // is no title element, and the author is not written yet.
    const QString styled = m_map->doc()->toHtml(0, 16);
    QVERIFY(!styled.contains("<title>"));
    QVERIFY(!styled.contains("name=\"author\""));
    QVERIFY(styled.contains("<style type=\"text/css\">" + m_map->doc()->textExportStyleSheet(false)
                            + "</style>"));
    QVERIFY(styled.contains("<body style=\"" + m_map->doc()->textBodyStyle() + "\">"));
    // Without this check, an empty style would satisfy the line above with an empty style
    // attribute.
    QVERIFY(!m_map->doc()->textBodyStyle().isEmpty());

    // With 32 and 1 added, the page also names the author and the notes, escaped for use in an
    // attribute, and its sheet gains the link colour that textExportStyleSheet(false) leaves out.
    const QString meta = m_map->doc()->toHtml(0, 16 | 32 | 1);
    QVERIFY(meta.contains("<meta name=\"author\" content=\"Me &amp; You\" />"));
    QVERIFY(meta.contains("<meta name=\"description\" content=\"notes\" />"));
    QVERIFY(meta.contains("a { color: #0000FF; }"));
}

void tst_DocumentText::styleSheetRulesAndLineHeight_data()
{
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<QString>("rule");
    // 99 and 100 lie on either side of the limit: a height of exactly 100 percent is still written
    // out, and one below it gives no rule at all.
    QTest::newRow("99 writes no rule") << 99 << QString();
    QTest::newRow("100 writes the rule") << 100 << QString("line-height: 100%;");
    QTest::newRow("150") << 150 << QString("line-height: 150%;");
}

void tst_DocumentText::styleSheetRulesAndLineHeight()
{
    QFETCH(int, lineHeight);
    QFETCH(QString, rule);
    settings()->textViewStyle()->setTextViewLineHeight(lineHeight);
    const QString sheet = m_map->doc()->textExportStyleSheet(false);
    // An empty rule in the data means that no line height may appear anywhere in the sheet,
    // whatever its value.
    QCOMPARE(sheet.contains("line-height"), !rule.isEmpty());
    // The same height is written in two places of the sheet, so a change that reaches only one of
    // them fails here.
    if (!rule.isEmpty())
        QCOMPARE(sheet.count(rule), 2);
    // Counts the lines that start with "h", one for each heading level. The sheet goes on to h9,
    // past the six levels of HTML, so that deeper ideas have a rule too.
    int headings = 0;
    for (const QString &line : sheet.split('\n')) {
        if (line.startsWith('h'))
            ++headings;
    }
    QCOMPARE(headings, 9);
    QVERIFY(sheet.contains("h9 {"));
    QVERIFY(!sheet.contains("color: #0000FF"));
}

void tst_DocumentText::embeddedImagesBecomeData()
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The returned name goes into the HTML, since the document decides under which name it keeps
    // the image.
    const QString name = m_map->doc()->addImage("pic.png", picture);
    const QString html = "<img src=\"https://example.org/x.png\"><img src=\"" + name
        + "\"><img src=\"unknown.png\">";
    const QString embedded = m_map->doc()->embedImages(html);
    // Only the image the document knows turns into data. The web address before it and the unknown
    // name after it stay exactly as written, which the checks on the start and the end of the text
    // show together.
    QVERIFY(embedded.startsWith("<img src=\"https://example.org/x.png\"><img src=\"data:image/png;base64,"));
    QVERIFY(embedded.endsWith("\"><img src=\"unknown.png\">"));
}

void tst_DocumentText::textDocumentGetsThePage()
{
    IdeaNode *text = m_map->idea("Chapter", Vec2D(200, 0));
    m_map->link(m_root, text);
    cite(text, "Body words");
    QTextDocument document;
    // Old content shows that filling replaces the document's text and does not append to it.
    document.setHtml("old");
    m_map->doc()->fillTextDocument(&document, 0, QSize(), 0);
    const QString plain = document.toPlainText();
    QVERIFY(!plain.contains("old"));
    QVERIFY(plain.contains("Chapter"));
    QVERIFY(plain.contains("Body words"));
    // A new QTextDocument has undo switched on, so this can only hold if fillTextDocument switched
    // it off.
    QVERIFY(!document.isUndoRedoEnabled());
    QCOMPARE(document.defaultStyleSheet(), m_map->doc()->textExportStyleSheet(false));
}

void tst_DocumentText::exportersCollectReferencesOfEveryTree()
{
    IdeaNode *cited = reference("Adams", "1999", m_root);
    IdeaNode *table = m_map->idea("Table", Vec2D(300, 0), Kinds::Table);
    m_map->link(m_root, table);
    table->setRefFieldValue(Fields::Author, QStringLiteral("Source, Sam"));
    // Hidden from the text view, still collected.
    IdeaNode *hidden = reference("Brown", "2001", m_root);
    hidden->setShowInTextView(0, false);
    // Not linked to m_root, so it begins a second tree; the exporters have to go through both.
    IdeaNode *other = m_map->idea("Other", Vec2D(-900, 0));
    // A reference without any field filled in. It is left out of collectBibRefs but listed by
    // referenceIdeaIds, which goes by the kind of idea.
    IdeaNode *empty = m_map->idea("Empty", Vec2D(-900, 200), Kinds::BibRef);
    m_map->link(other, empty);
    IdeaNode *plain = m_map->idea("Plain", Vec2D(-900, 400));
    m_map->link(other, plain);

    const auto references = m_map->doc()->collectBibRefs(0);
    QList<QUuid> collected;
    for (const auto &entry : references)
        collected.append(entry.first);
    // The size is compared before the sets, because a set would hide an id collected twice. The
    // sets themselves leave the order open.
    QCOMPARE(collected.size(), 3);
    QCOMPARE(QSet<QUuid>(collected.begin(), collected.end()),
             (QSet<QUuid>{cited->id(), table->id(), hidden->id()}));
    for (const auto &entry : references) {
        const IdeaNode *idea = IdeaNode::findIdeaById(m_map->docNode(), entry.first);
        QCOMPARE(entry.second.field(Fields::Author), idea->refFieldValue(Fields::Author));
    }
    // Ideas follow their trees: the root's tree holds all three, the other none.
    const QList<QUuid> ids = m_map->doc()->referenceIdeaIds(0);
    QCOMPARE(ids.size(), 3);
    // The table is missing here although it names an author: it is not a reference idea, only an
    // idea with a source.
    QCOMPARE(QSet<QUuid>(ids.begin(), ids.end()),
             (QSet<QUuid>{cited->id(), hidden->id(), empty->id()}));
    const int emptyAt = ids.indexOf(empty->id());
    // The two references of the root's tree stay together, so the empty one comes before or after
    // both and never at index 1. Which tree goes first is left open.
    QVERIFY(emptyAt == 0 || emptyAt == 2);
    // The map has no layer 3, and asking for one gives an empty list.
    QVERIFY(m_map->doc()->collectBibRefs(3).isEmpty());
}

// Imported references are central ideas of their own: citing one from an essay formats it and
// lists it under the essay's list, as the references of the essay's own tree are; a reference
// cited nowhere is listed nowhere.
void tst_DocumentText::referencesOfOtherTreesAreCitedAndListed()
{
    IdeaNode *text = m_map->idea("Text", Vec2D(200, 0));
    m_map->link(m_root, text);
    IdeaNode *list = m_map->idea("References", Vec2D(0, 300), Kinds::Bib);
    m_map->link(m_root, list);
    IdeaNode *linked = reference("Zed", "2005", list);
    // Does the same as reference but makes no link, so the idea stays its own centre, as the check
    // on centralIdea below confirms.
    auto standingAlone = [this](const QString &author, const QString &year) {
        IdeaNode *idea = m_map->idea(author, Vec2D(-900, 0), Kinds::BibRef);
        idea->setRefType(Orvan::BibRefLib::BibUtils::refTypeFromKey(QStringLiteral("book")));
        idea->setRefFieldValue(Fields::Author, author);
        idea->setRefFieldValue(Fields::Year, year);
        return idea;
    };
    IdeaNode *imported = standingAlone("Adams", "1999");
    IdeaNode *uncited = standingAlone("Brown", "2001");
    QCOMPARE(imported->centralIdea(0), imported);
    cite(text, anchor(imported, "Adam99") + " and " + anchor(linked, "Zed05") + " agree.");

    m_map->doc()->assembleText(0, 0);
    // Numbers follow the order of citing, not the tree: the imported reference takes 1 although
    // only the other one is linked to the list.
    QCOMPARE(text->textBodyPlain().trimmed(), QString("[1] and [2] agree."));
    const QString bibliography = list->textBodyPlain();
    // Adams comes before Zed both by first citation and by alphabet, so this holds under either
    // order. The test for 0 or more is needed because a missing Adams would give -1 and count as
    // earlier.
    QVERIFY2(bibliography.indexOf("Adams") >= 0 && bibliography.indexOf("Adams") < bibliography.indexOf("Zed"),
             qPrintable(bibliography));
    QVERIFY2(!bibliography.contains("Brown"), qPrintable(bibliography));

    // The exporters that let an office program list the references hand it the same ones.
    QList<QUuid> cited;
    for (const auto &entry : m_map->doc()->citedBibRefs(0))
        cited.append(entry.first);
    // Compared as lists, so the order matters too: the ids must come in the order of the numbers
    // [1] and [2] in the text.
    QCOMPARE(cited, (QList<QUuid>{imported->id(), linked->id()}));
    QVERIFY(!cited.contains(uncited->id()));
}

TW_TEST_MAIN(tst_DocumentText)
#include "tst_documenttext.moc"
